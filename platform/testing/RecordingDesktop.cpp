/*
 * Each call is logged before any scripted result is applied, so tests also see the calls that
 * fail. Shortcuts become two-line text files holding the target and the arguments.
 */
#include "platform/testing/RecordingDesktop.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/Services.h"

namespace platform {

std::string RecordingDesktop::CreateShortcut(const std::string& target, const std::string& link,
                                             const std::string& description, const std::string& arguments) {
    m_shortcuts.push_back({target, link, description, arguments});
    // The call was appended just above, so the size is its number counted from 1; the default of 0
    // never matches.
    if (m_shortcuts.size() == m_shortcutFailsAt) return m_shortcutError;
    if (std::string error = keepEarlier(link); !error.empty()) return error;
    std::error_code ec;
    // Any file already at the link is removed before a new one is written.
    std::filesystem::remove(link, ec);
    std::ofstream out(link, std::ios::binary | std::ios::trunc);
    out << target << '\n' << arguments << '\n';
    return out ? std::string() : std::string("Unable to save link");
}

ShellCreated RecordingDesktop::CreateGroupFolder(const std::string& group) {
    m_groups.push_back(group);
    std::string applications = folders().specialFolder(SpecialFolder::Applications);
    if (!applications.empty()) {
        std::error_code ec;
        // Errors are ignored through the error code. When the applications folder is not pinned,
        // only the group name is logged.
        std::filesystem::create_directories(applications + "/" + group, ec);
    }
    return m_groupMade;
}

ShellCreated RecordingDesktop::CreateStarter(const std::string& program) {
    m_starters.push_back(program);
    return {};
}

std::string RecordingDesktop::AssociateFileType(const std::string& extension, const std::string& program,
                                                const std::string& description) {
    m_associations.push_back({extension, program, description});
    // std::exchange clears the hook and the error as they are used, so a scripted failure covers
    // one call only. The hook runs before the error is returned.
    if (auto meanwhile = std::exchange(m_associationMeanwhile, {})) meanwhile();
    return std::exchange(m_associationError, {});
}

bool RecordingDesktop::RemoveFileType(const std::string& extension) {
    m_removed.push_back(extension);
    for (const auto& a : m_associations)
        if (a.extension == extension) return false;
    return true;
}

}  // namespace platform
