/*
 * Holds the one Services set in force in a function-local static. filled replaces each null member
 * with a shared null object, so services() never hands out a null pointer. install swaps in a
 * whole set at once. ScopedServices copies the set in force and writes it back when it ends. The
 * null objects keep no state, so one instance of each serves every set.
 */
#include "platform/Services.h"

#include "platform/ShellLinks.h"

namespace platform {
namespace {

// Answers as a machine without a desktop would: questions are refused,
// notices acknowledged, nothing is heard or shown.
class NullMessages final : public MessageBoxes {
public:
    // Cancel comes first, then OK, else No: OK|Cancel gives ResCancel, Yes|No gives ResNo, and
    // buttons 0 gives ResNo.
    int show(const MessageRequest& request) override {
        return (request.buttons & BtnCancel) ? ResCancel : (request.buttons & BtnOK) ? ResOK : ResNo;
    }
};

class NullEvents final : public EventLoop {
public:
    void processEvents() override {}
    void beep() override {}
};

class NullTrace final : public Trace {
public:
    void write(const std::string&) override {}
};

class NullResources final : public Resources {
public:
    std::optional<std::vector<std::uint8_t>> load(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class NullSystem final : public System {
public:
    std::string programFile() override { return {}; }
    // A fixed nonzero size rather than 0 by 0.
    ScreenSize primaryScreen() override { return {1024, 768}; }
};

class NullVersions final : public VersionRecords {
public:
    std::optional<VersionRecord> read(const std::string&) override { return std::nullopt; }
};

class NullSound final : public Sound {
public:
    // Reports success: with nothing to play the sound plays silently, which the Sound contract
    // does not count as failure.
    bool playMemory(std::span<const std::uint8_t>, bool) override { return true; }
    bool playFile(const std::string&, bool) override { return true; }
    void stop() override {}
};

class NullDialogs final : public Dialogs {
public:
    std::optional<std::string> browseForFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
};

class NullClipboard final : public Clipboard {
public:
    bool setPicture(const ClipboardPicture&) override { return false; }
    std::optional<ClipboardPicture> picture() override { return std::nullopt; }
};

class NullFolders final : public Folders {
public:
    std::string specialFolder(SpecialFolder) override { return {}; }
};

// No desktop to integrate with: nothing can be made or removed.
class NullDesktop final : public DesktopIntegration {
public:
    std::string CreateShortcut(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {
        // The same error text the interface names for a failed save.
        return "Unable to save link";
    }
    ShellCreated CreateGroupFolder(const std::string&) override { return {}; }
    ShellCreated CreateStarter(const std::string&) override { return {}; }
    std::string AssociateFileType(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    // True here means failure, per the interface: nothing of ours was there to remove.
    bool RemoveFileType(const std::string&) override { return true; }
    void RefreshFileTypes() override {}
};

// No desktop: nothing is associated, every file lies on the root file system.
class NullShell final : public Shell {
public:
    // 31, the code the launcher reads as no associated program.
    int execute(const ShellRequest&) override { return ShellNoAssociation; }
    std::string findExecutable(const std::string&, const std::string&) override { return {}; }
    std::string findBrowser() override { return {}; }
    // Every path is taken to lie on the file system mounted at "/".
    std::string mountPointOf(const std::string&) override { return "/"; }
    bool onRemovableMedia(const std::string&) override { return false; }
};

NullMessages g_nullMessages;
NullShell g_nullShell;
NullDialogs g_nullDialogs;
NullEvents g_nullEvents;
NullTrace g_nullTrace;
NullResources g_nullResources;
NullSystem g_nullSystem;
NullVersions g_nullVersions;
NullSound g_nullSound;
NullClipboard g_nullClipboard;
NullFolders g_nullFolders;
NullDesktop g_nullDesktop;

// Takes the set by value, so the caller's copy stays as it was; all twelve members are checked.
Services filled(Services set) {
    if (!set.messages) set.messages = &g_nullMessages;
    if (!set.events) set.events = &g_nullEvents;
    if (!set.trace) set.trace = &g_nullTrace;
    if (!set.resources) set.resources = &g_nullResources;
    if (!set.system) set.system = &g_nullSystem;
    if (!set.versions) set.versions = &g_nullVersions;
    if (!set.sound) set.sound = &g_nullSound;
    if (!set.dialogs) set.dialogs = &g_nullDialogs;
    if (!set.shell) set.shell = &g_nullShell;
    if (!set.clipboard) set.clipboard = &g_nullClipboard;
    if (!set.folders) set.folders = &g_nullFolders;
    if (!set.desktop) set.desktop = &g_nullDesktop;
    return set;
}

Services& current() {
    // Built on the first call, so services() before any install gives all null services; the
    // language makes that first initialisation happen once, even across threads.
    static Services set = filled({});
    return set;
}

}  // namespace

const Services& services() {
    return current();
}

void install(const Services& set) {
    // Assigns the whole set: a member left null reverts to the null service, not to the one
    // installed before.
    current() = filled(set);
}

// m_previous is copied before install runs, so the destructor restores the earlier set; nested
// scopes must end in reverse order.
ScopedServices::ScopedServices(const Services& set) : m_previous(current()) {
    install(set);
}

ScopedServices::~ScopedServices() {
    // Also undoes any install made inside the scope.
    current() = m_previous;
}

}  // namespace platform
