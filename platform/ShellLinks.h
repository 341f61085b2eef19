// The desktop integration the setup program asks for: shortcuts, the program
// group and the file type of menus, with its removal. The Linux
// implementation writes desktop entries, menu files and a shared-mime-info
// package (platform/linux/LinuxDesktopIntegration); tests use the recording
// double (platform/testing/RecordingDesktop) or the real one in a sandbox.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// What a call made, for the installation log: folders in the order they
// were created (parents first) and files.
struct ShellCreated {
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

class DesktopIntegration {
public:
    virtual ~DesktopIntegration() = default;

    // Writes the shortcut `link` (a desktop entry) that starts `target` with
    // `arguments` (one command line, split as a shell would; empty: none),
    // named `description`. A program is started itself, a document through
    // the desktop's opener, an Internet shortcut file opens its address. The
    // design's error text on failure ("Unable to save link"), else empty.
    virtual std::string CreateShortcut(const std::string& target, const std::string& link,
                                       const std::string& description, const std::string& arguments) = 0;

    // Creates the folder of program group `group` in the applications folder,
    // and the menu files that show it as a submenu. Failures are ignored; the
    // result names what was created, for the log.
    virtual ShellCreated CreateGroupFolder(const std::string& group) = 0;

    // Makes the starter of `program` (a program file): a link to it in the
    // user's commands folder, named starterName(program), whose path holds
    // nothing an Exec line must quote. Openers that split Exec at blanks
    // (xdg-open without a known desktop) can run it where they cannot run a
    // path such as ".../Lorikeet 6/Lorikeet Menu Editor.exe"; CreateShortcut
    // and AssociateFileType start the program through its starter when there
    // is one. Nothing is made when the folder's own path would need quoting
    // or a file of that name that is not a link is in the way. The result
    // names what was made, for the log.
    virtual ShellCreated CreateStarter(const std::string& program) = 0;

    // Makes `program` the default for files ending in `extension` (with its
    // dot, matched without regard to case), the type described as
    // `description`. An error text when a file could not be written, else
    // empty.
    virtual std::string AssociateFileType(const std::string& extension, const std::string& program,
                                          const std::string& description) = 0;

    // Removes what AssociateFileType wrote for `extension`, and only that.
    // True when the removal failed, also when nothing of ours was there.
    virtual bool RemoveFileType(const std::string& extension) = 0;

    // Brings the desktop's file-type and entry databases up to date with
    // the files in place, after an undo put earlier ones back.
    virtual void RefreshFileTypes() = 0;

    // Called with every existing file the calls above are about to replace,
    // before they do, so an installation can keep the earlier one for its
    // undo. An error text stops the call with that file untouched. None by
    // default.
    using Keeper = std::function<std::string(const std::string& path)>;
    void setKeeper(Keeper keeper) { m_keeper = std::move(keeper); }

protected:
    std::string keepEarlier(const std::string& path) const {
        return m_keeper ? m_keeper(path) : std::string();
    }

private:
    Keeper m_keeper;
};

}  // namespace platform
