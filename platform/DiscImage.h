// The disc image of a disc folder: an ISO 9660 image with Joliet names (long,
// mixed-case, for Windows) and Rock Ridge (names and permissions, so the
// Linux player and "autorun.sh" keep their run bit), made by libisofs.
//
// The image is written through the platform's whole-file writer: a temporary
// file beside it, renamed over it only when every byte is out, so a failure
// (a full disk among them) leaves no half image and an old image as it was.
//
// What the folder holds is taken on purpose:
//   - a symbolic link is never followed out of the folder; a link to a file
//     inside it is stored as that file (both desktops read it), a link to a
//     folder, out of the folder or to nothing is left out;
//   - pipes, devices and sockets are left out;
//   - names that Windows reads otherwise (too long for Joliet, characters
//     Joliet cannot hold, names differing only in letter case) are stored
//     and told; names that are not UTF-8 text are left out.
// Each of these is one note naming the path inside the folder.
//
// The label is the caller's: the model reads the default menu's title for it
// (model/DiscLabel.h). The Linux implementation is platform/linux/DiscImage.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The ISO 9660 volume label a text gives: letters upper-cased, other
// characters than A-Z, 0-9 and "_" made "_" (runs of them one, none at the
// ends), cut to 32 characters. "" when nothing is left.
std::string VolumeLabel(const std::string& text);

// Called as the image is written: bytes written so far of `total`. Returning
// false stops the writing; the old image stays.
using DiscImageProgress = std::function<bool(std::uint64_t written, std::uint64_t total)>;

struct DiscImageResult {
    std::string error;               // empty on success; a file named by its whole path
    std::vector<std::string> notes;  // "PATH: what happened to it", PATH inside the folder
    std::string label;               // as written
    std::uint64_t size = 0;          // the image's bytes
};

// Writes the image of `folder` to `imagePath` with the volume label
// VolumeLabel(label), "DISC" when that is empty.
DiscImageResult WriteDiscImage(const std::string& folder, const std::string& imagePath,
                               const std::string& label, const DiscImageProgress& progress = {});

}  // namespace platform
