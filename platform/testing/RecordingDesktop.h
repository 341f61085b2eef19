// A recording double of the desktop integration. Shortcuts are written as
// small text files naming their call, so the installer finds them made (an
// earlier one handed to the keeper and replaced, not written over); the
// group folder is made in the applications folder the seam names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ShellLinks.h"

namespace platform {

class RecordingDesktop final : public DesktopIntegration {
public:
    struct Shortcut {
        std::string target, link, description, arguments;
    };
    struct Association {
        std::string extension, program, description;
    };

    // Scripting: the error the `call`-th CreateShortcut of this object gives
    // (counted from 1), and the error of the next AssociateFileType, with
    // what happens meanwhile.
    void failShortcut(std::size_t call, std::string error) {
        m_shortcutFailsAt = call;
        m_shortcutError = std::move(error);
    }
    void failNextAssociation(std::string error, std::function<void()> meanwhile = {}) {
        m_associationError = std::move(error);
        m_associationMeanwhile = std::move(meanwhile);
    }
    // What CreateGroupFolder reports as made besides the group folder.
    void setGroupFiles(ShellCreated made) { m_groupMade = std::move(made); }

    const std::vector<Shortcut>& shortcuts() const { return m_shortcuts; }
    const std::vector<std::string>& groups() const { return m_groups; }
    const std::vector<Association>& associations() const { return m_associations; }
    const std::vector<std::string>& removedTypes() const { return m_removed; }
    const std::vector<std::string>& starters() const { return m_starters; }
    int refreshes() const { return m_refreshes; }

    std::string CreateShortcut(const std::string& target, const std::string& link,
                               const std::string& description, const std::string& arguments) override;
    ShellCreated CreateGroupFolder(const std::string& group) override;
    // Records the program and makes nothing.
    ShellCreated CreateStarter(const std::string& program) override;
    std::string AssociateFileType(const std::string& extension, const std::string& program,
                                  const std::string& description) override;
    // Fails, as the design's does, when nothing was associated in this run.
    bool RemoveFileType(const std::string& extension) override;
    void RefreshFileTypes() override { ++m_refreshes; }

private:
    std::size_t m_shortcutFailsAt = 0;
    std::string m_shortcutError;
    std::string m_associationError;
    std::function<void()> m_associationMeanwhile;
    int m_refreshes = 0;
    std::vector<std::string> m_starters;
    ShellCreated m_groupMade;
    std::vector<Shortcut> m_shortcuts;
    std::vector<std::string> m_groups;
    std::vector<Association> m_associations;
    std::vector<std::string> m_removed;
};

}  // namespace platform
