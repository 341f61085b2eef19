// The desktop integration on Linux, in the folders the seam's special folders
// name (so a test pinned to a sandbox writes only there):
//   shortcut      a desktop entry at the link path, mode 0755
//   starter       <commands>/<starterName>, a link to the program
//   group         <applications>/<group>/, <data home>/desktop-directories/
//                 lorikeet-<group>.directory, <config>/menus/
//                 applications-merged/lorikeet-<group>.menu
//   file type     <data home>/mime/packages/lorikeet-<ext>.xml,
//                 <applications>/lorikeet-open-<ext>.desktop and its line in
//                 <applications>/mimeapps.list; the MIME and desktop
//                 databases refreshed by their tools
// The default is recorded in the applications folder's mimeapps.list rather
// than the user's configuration, so a system-wide installation (root) sets it
// for every user, as the design's registry key does.
#pragma once

#include <string_view>

#include "platform/ShellLinks.h"
#include "platform/WholeFiles.h"

namespace platform {

class LinuxDesktopIntegration final : public DesktopIntegration {
public:
    std::string CreateShortcut(const std::string& target, const std::string& link,
                               const std::string& description, const std::string& arguments) override;
    ShellCreated CreateGroupFolder(const std::string& group) override;
    ShellCreated CreateStarter(const std::string& program) override;
    std::string AssociateFileType(const std::string& extension, const std::string& program,
                                  const std::string& description) override;
    bool RemoveFileType(const std::string& extension) override;
    void RefreshFileTypes() override;

private:
    // replaceFile, the earlier file handed to the keeper first.
    std::string replaceKept(const std::string& path, std::string_view bytes,
                            const ReplaceOptions& how = {}) const;
};

// The address of an Internet shortcut file ("URL=" of "[InternetShortcut]");
// empty when the file has none.
std::string internetShortcutAddress(const std::string& path);

}  // namespace platform
