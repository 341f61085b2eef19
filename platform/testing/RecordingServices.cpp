/*
 * Each service call is logged first and then answered from a queue the test filled, in order, with
 * a fixed default once that queue is empty. Hooks run after the request is logged and before the
 * answer is taken, so a hook can still queue the answer it wants. all() hands out this one object
 * for every service slot.
 */
#include "platform/testing/RecordingServices.h"

#include "platform/AsciiText.h"

namespace platform {

RecordingServices::RecordingServices() = default;
RecordingServices::~RecordingServices() = default;

// Scripted queues, resources, version records, pins and the folder-request log are kept. Only the
// other logs and the counters are reset.
void RecordingServices::clear() {
    m_messages.clear();
    m_trace.clear();
    m_sounds.clear();
    m_beeps = 0;
    m_processEvents = 0;
    m_stops = 0;
    m_executed.clear();
    m_lastFailure.clear();
    m_executableRequests.clear();
    m_fileRequests.clear();
}

int RecordingServices::show(const MessageRequest& request) {
    m_messages.push_back(request);
    if (m_onMessage) m_onMessage(request);
    if (!m_answers.empty()) {
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // This is the default once m_answers is empty. For example, OK|Cancel buttons give ResOK and
    // Cancel alone gives ResCancel.
    if (request.buttons & BtnOK) return ResOK;
    if (request.buttons & BtnCancel) return ResCancel;
    return ResNo;
}

void RecordingServices::processEvents() {
    ++m_processEvents;
    if (m_onProcessEvents) m_onProcessEvents();
}

void RecordingServices::addResource(const std::string& name, const std::string& type,
                                    std::vector<std::uint8_t> bytes) {
    // Name and type are lowered as ASCII, so lookups ignore case. Adding the same pair again
    // replaces its bytes.
    m_resources[{asciiLower(name), asciiLower(type)}] = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> RecordingServices::load(const std::string& name,
                                                                 const std::string& type) {
    auto it = m_resources.find({asciiLower(name), asciiLower(type)});
    if (it == m_resources.end()) return std::nullopt;
    return it->second;
}

std::optional<VersionRecord> RecordingServices::read(const std::string& path) {
    // The path must match exactly as stored; it is not normalized.
    auto it = m_versions.find(path);
    if (it == m_versions.end()) return std::nullopt;
    return it->second;
}

bool RecordingServices::playMemory(std::span<const std::uint8_t> wave, bool wait) {
    PlayedSound played;
    played.source = PlayedSound::Memory;
    played.bytes.assign(wave.begin(), wave.end());
    played.wait = wait;
    // The sound is logged even when setSoundFails makes the call return false.
    m_sounds.push_back(std::move(played));
    return !m_soundFails;
}

bool RecordingServices::playFile(const std::string& path, bool wait) {
    PlayedSound played;
    played.source = PlayedSound::File;
    played.file = path;
    played.wait = wait;
    m_sounds.push_back(std::move(played));
    return !m_soundFails;
}

std::optional<std::string> RecordingServices::browseForFolder(const std::string& title,
                                                              const std::string& folder) {
    // The request is logged even when it ends as a Cancel. An empty queue also gives nullopt.
    m_folderRequests.push_back({title, folder});
    if (m_folders.empty()) return std::nullopt;
    auto chosen = m_folders.front();
    m_folders.pop_front();
    return chosen;
}

namespace {
// Open and save share m_files, so they take answers in the order the dialogs are shown.
std::optional<std::string> nextAnswer(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) return std::nullopt;
    auto chosen = answers.front();
    answers.pop_front();
    return chosen;
}
}  // namespace

std::optional<std::string> RecordingServices::openFile(const FileDialogRequest& request) {
    m_fileRequests.push_back({false, request});
    return nextAnswer(m_files);
}

std::optional<std::string> RecordingServices::saveFile(const FileDialogRequest& request) {
    m_fileRequests.push_back({true, request});
    return nextAnswer(m_files);
}

int RecordingServices::execute(const ShellRequest& request) {
    m_executed.push_back(request);
    if (m_onExecute) m_onExecute(request);
    // Cleared on every call, so a default ShellOK does not report the reason left by an earlier
    // failure.
    m_lastFailure.clear();
    if (m_executeAnswers.empty()) return ShellOK;
    ExecuteAnswer answer = m_executeAnswers.front();
    m_executeAnswers.pop_front();
    m_lastFailure = answer.reason;
    return answer.result;
}

std::string RecordingServices::findExecutable(const std::string& file, const std::string& folder) {
    m_executableRequests.push_back({file, folder});
    // Only the file is the key. Two requests for the same file in different folders get the same
    // program.
    auto it = m_executables.find(file);
    return it == m_executables.end() ? std::string() : it->second;
}

// Each slot points at this object, so it must outlive the returned set.
Services RecordingServices::all() {
    Services set;
    set.messages = this;
    set.events = this;
    set.trace = this;
    set.resources = this;
    set.system = this;
    set.versions = this;
    set.sound = this;
    set.dialogs = this;
    set.shell = this;
    set.clipboard = this;
    set.folders = this;
    return set;
}

}  // namespace platform
