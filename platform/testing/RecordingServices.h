// A recording double of every platform service. Tests install it, script the
// answers a person or the desktop would give, and assert on what was asked.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace platform {

struct PlayedSound {
    enum Source { Memory, File } source = Memory;
    std::string file;                 // the path, for a file
    std::vector<std::uint8_t> bytes;  // the image, for memory
    bool wait = false;
};

class RecordingServices final : public MessageBoxes,
                                public EventLoop,
                                public Trace,
                                public Resources,
                                public System,
                                public VersionRecords,
                                public Sound,
                                public Dialogs,
                                public Shell,
                                public Clipboard,
                                public Folders {
public:
    RecordingServices();
    ~RecordingServices() override;

    // Scripting ---------------------------------------------------------
    // Answers of the next message boxes, in order; without one a box answers
    // OK when it has an OK button, else Cancel, else No.
    void answerNextMessage(int result) { m_answers.push_back(result); }
    // Called when a message box is shown, before it answers (for example to
    // click something while a box of a launch is open).
    void onMessage(std::function<void(const MessageRequest&)> hook) { m_onMessage = std::move(hook); }
    void onProcessEvents(std::function<void()> hook) { m_onProcessEvents = std::move(hook); }
    void setProgramFile(std::string path) { m_programFile = std::move(path); }
    void setScreen(ScreenSize size) { m_screen = size; }
    void addResource(const std::string& name, const std::string& type, std::vector<std::uint8_t> bytes);
    void setVersionRecord(const std::string& path, VersionRecord record) {
        m_versions[path] = std::move(record);
    }
    void setSoundFails(bool fails) { m_soundFails = fails; }
    // The folder the next folder browser returns; nullopt is a Cancel.
    void chooseNextFolder(std::optional<std::string> folder) { m_folders.push_back(std::move(folder)); }
    // The file the next open or save dialog returns; nullopt is a Cancel.
    // Without one a dialog is cancelled.
    void chooseNextFile(std::optional<std::string> path) { m_files.push_back(std::move(path)); }
    // Pins a special folder; unpinned ones are empty.
    void setSpecialFolder(SpecialFolder folder, std::string path) { m_special[folder] = std::move(path); }

    // Results of the next shell executions, in order; ShellOK without one.
    void answerNextExecute(int result, std::string reason = {}) {
        m_executeAnswers.push_back({result, std::move(reason)});
    }
    void onExecute(std::function<void(const ShellRequest&)> hook) { m_onExecute = std::move(hook); }
    // The program findExecutable names for a file (matched on the file as
    // asked; the folder is recorded only).
    void setExecutable(const std::string& file, std::string program) {
        m_executables[file] = std::move(program);
    }
    void setBrowser(std::string program) { m_browser = std::move(program); }
    void setMountPoint(std::string path) { m_mountPoint = std::move(path); }
    // Whether the mount point is removable media; a disc unless told.
    void setRemovableMedia(bool removable) { m_removable = removable; }

    // What was asked ------------------------------------------------------
    const std::vector<MessageRequest>& shownMessages() const { return m_messages; }
    const std::vector<std::string>& traceLines() const { return m_trace; }
    const std::vector<PlayedSound>& playedSounds() const { return m_sounds; }
    int beeps() const { return m_beeps; }
    int processEventsCalls() const { return m_processEvents; }
    int soundStops() const { return m_stops; }
    void clear();

    // The services ----------------------------------------------------------
    int show(const MessageRequest& request) override;
    void processEvents() override;
    void beep() override { ++m_beeps; }
    void write(const std::string& line) override { m_trace.push_back(line); }
    std::optional<std::vector<std::uint8_t>> load(const std::string& name, const std::string& type) override;
    std::string programFile() override { return m_programFile; }
    ScreenSize primaryScreen() override { return m_screen; }
    std::optional<VersionRecord> read(const std::string& path) override;
    bool playMemory(std::span<const std::uint8_t> wave, bool wait) override;
    bool playFile(const std::string& path, bool wait) override;
    void stop() override { ++m_stops; }
    std::optional<std::string> browseForFolder(const std::string& title, const std::string& folder) override;
    int execute(const ShellRequest& request) override;
    std::string lastFailure() override { return m_lastFailure; }
    std::string findExecutable(const std::string& file, const std::string& folder) override;
    std::string findBrowser() override { return m_browser; }
    std::string mountPointOf(const std::string&) override { return m_mountPoint; }
    bool onRemovableMedia(const std::string&) override { return m_removable; }
    const std::vector<ShellRequest>& executed() const { return m_executed; }
    struct ExecutableRequest {
        std::string file, folder;
    };
    const std::vector<ExecutableRequest>& executableRequests() const { return m_executableRequests; }
    struct FolderRequest {
        std::string title, folder;
    };
    const std::vector<FolderRequest>& folderRequests() const { return m_folderRequests; }
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    struct FileRequest {
        bool save = false;
        FileDialogRequest request;
    };
    const std::vector<FileRequest>& fileRequests() const { return m_fileRequests; }
    // The clipboard is held in the double.
    bool setPicture(const ClipboardPicture& picture) override {
        m_clipboard = picture;
        return true;
    }
    std::optional<ClipboardPicture> picture() override { return m_clipboard; }
    std::string specialFolder(SpecialFolder folder) override {
        auto it = m_special.find(folder);
        return it == m_special.end() ? std::string() : it->second;
    }

    // All services of this double, for install() or ScopedServices.
    Services all();

private:
    std::deque<int> m_answers;
    std::function<void(const MessageRequest&)> m_onMessage;
    std::function<void()> m_onProcessEvents;
    std::string m_programFile;
    ScreenSize m_screen{1024, 768};
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> m_resources;
    std::map<std::string, VersionRecord> m_versions;
    bool m_soundFails = false;
    std::deque<std::optional<std::string>> m_folders;
    std::vector<FolderRequest> m_folderRequests;
    std::deque<std::optional<std::string>> m_files;
    std::vector<FileRequest> m_fileRequests;
    std::optional<ClipboardPicture> m_clipboard;
    std::map<SpecialFolder, std::string> m_special;
    struct ExecuteAnswer {
        int result;
        std::string reason;
    };
    std::deque<ExecuteAnswer> m_executeAnswers;
    std::string m_lastFailure;
    std::function<void(const ShellRequest&)> m_onExecute;
    std::map<std::string, std::string> m_executables;
    std::string m_browser;
    std::string m_mountPoint = "/";
    bool m_removable = true;
    std::vector<ShellRequest> m_executed;
    std::vector<ExecutableRequest> m_executableRequests;

    std::vector<MessageRequest> m_messages;
    std::vector<std::string> m_trace;
    std::vector<PlayedSound> m_sounds;
    int m_beeps = 0;
    int m_processEvents = 0;
    int m_stops = 0;
};

// Installs a RecordingServices for the scope of a test.
class ScopedRecording {
public:
    ScopedRecording() : m_scope(m_services.all()) {}
    RecordingServices& operator*() { return m_services; }
    RecordingServices* operator->() { return &m_services; }

private:
    RecordingServices m_services;
    ScopedServices m_scope;
};

}  // namespace platform
