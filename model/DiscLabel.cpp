/*
 * Picks a disc folder's volume label: first the title stored in the first member of the package of
 * the application Autorun.inf names, converted from ANSI to UTF-8, else the folder's own name.
 * Each candidate goes through platform::VolumeLabel, and "DISC" is used when both come out empty.
 */
#include "model/DiscLabel.h"

#include <cstdio>
#include <filesystem>

#include "model/AnsiText.h"
#include "model/DiscCheck.h"
#include "model/MenuBehaviour.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "platform/AsciiText.h"
#include "platform/DiscImage.h"
#include "platform/FilePaths.h"
#include "platform/WholeFiles.h"

namespace model {

namespace {

// The title of the first member of the package of `app`.
std::string defaultMenuTitle(const std::string& app) {
    auto file = MenuFile::openRead(PackageHolder(app));
    if (!file) return {};
    PackageIndex index;
    std::string message;
    // No title when the index cannot be read or the package's first member has no name.
    if (!ReadPackageIndex(*file, index, message) || index.PackNames[0].empty()) return {};
    // The header's 11 bytes, then the title, within the member.
    file->endAt(static_cast<std::uint64_t>(index.PackEnds[0]));
    if (!file->seek(static_cast<std::uint64_t>(index.PackOffsets[0]) + 11)) return {};
    const std::string title = ReadTaggedText(*file);
    return file->failed() ? std::string() : AnsiToUtf8(title);
}

}  // namespace

std::string DefaultVolumeLabel(const std::string& folder) {
    std::string label;
    if (const std::string app = disc::AutorunInfApplication(folder); !app.empty())
        label = platform::VolumeLabel(defaultMenuTitle(app));
    std::error_code ec;
    // weakly_canonical turns "/media/disc/." or "/media/disc/" into "/media/disc", so filename()
    // gives "disc". On an error it yields an empty path, and the label falls back to "DISC".
    if (label.empty())
        label = platform::VolumeLabel(
            platform::utf8Path(std::filesystem::weakly_canonical(platform::fsPath(folder), ec).filename()));
    return label.empty() ? "DISC" : label;
}

}  // namespace model
