#include "platform/DiscImage.h"

// libburn is not used: libisofs then declares the data source it hands out.
#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "platform/AsciiText.h"
#include "platform/WholeFiles.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Joliet names with libisofs's long-name option: 103 UTF-16 units.
constexpr std::size_t kJolietNameLength = 103;
// Reads of whole sectors from the image's generator.
constexpr int kBlock = 2048 * 32;

void initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        iso_init();
        // Nothing printed: failures are queued and told in our words.
        char queue[] = "SORRY", print[] = "NEVER", id[] = "";
        iso_set_msgs_severities(queue, print, id);
    });
}

// The last queued failure of libisofs, or "" when none; the queue is emptied.
std::string queuedFailure() {
    std::string last;
    char severity[80];
    std::vector<char> text(ISO_MSGS_MESSAGE_LEN);
    int code = 0, imageId = 0;
    char minimum[] = "SORRY";
    while (iso_obtain_msgs(minimum, &code, &imageId, text.data(), severity) > 0) last = text.data();
    return last;
}

std::string isoReason(int code) {
    const std::string queued = queuedFailure();
    return queued.empty() ? std::string(iso_error_to_msg(code)) : queued;
}

struct ImageFree {
    void operator()(IsoImage* image) const { iso_image_unref(image); }
};
struct OptsFree {
    void operator()(IsoWriteOpts* opts) const { iso_write_opts_free(opts); }
};
struct SourceFree {
    void operator()(burn_source* source) const {
        source->free_data(source);
        std::free(source);
    }
};

bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// UTF-16 units of a UTF-8 text: four-byte sequences take two.
std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++units;
        if ((c >> 3) == 30) ++units;
    }
    return units;
}

bool inside(const fs::path& path, const fs::path& root) {
    auto p = path.begin(), r = root.begin();
    for (; r != root.end(); ++p, ++r)
        if (p == path.end() || *p != *r) return false;
    return true;
}

class TreeBuilder {
public:
    // `shownRoot`: the folder as it was named, before the paths of errors.
    TreeBuilder(IsoImage* image, fs::path root, fs::path skip, std::string shownRoot, DiscImageResult& result)
        : m_image(image),
          m_root(std::move(root)),
          m_skip(std::move(skip)),
          m_shownRoot(std::move(shownRoot)),
          m_result(result) {}

    // False when the tree cannot be built; the reason is in the result.
    bool add(const fs::path& folder, IsoDir* into, const std::string& shown) {
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(*it);
        if (ec) return fail(shown.empty() ? "." : shown, "cannot read the folder: " + ec.message());
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });

        std::map<std::string, std::string> byLowerName;
        for (const auto& entry : entries) {
            const std::string name = entry.path().filename().string();
            const std::string path = shown.empty() ? name : shown + "/" + name;
            if (!validUtf8(name)) {
                note(path, "its name is not UTF-8 text, which a disc cannot hold; left out");
                continue;
            }
            const fs::file_status status = entry.symlink_status(ec);
            fs::path source = entry.path();
            if (fs::is_symlink(status)) {
                // Followed only within the folder, and only to a file.
                const fs::path target = fs::canonical(entry.path(), ec);
                if (ec) {
                    note(path, ec == std::errc::too_many_symbolic_link_levels
                                   ? "a link loop; left out"
                                   : "a link to nothing; left out");
                    continue;
                }
                if (!inside(target, m_root)) {
                    note(path, "a link out of the folder; left out");
                    continue;
                }
                if (!fs::is_regular_file(target, ec)) {
                    note(path, "a link to a folder or other non-file; left out");
                    continue;
                }
                source = target;
            } else if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
                note(path, "neither a file nor a folder; left out");
                continue;
            }
            if (!m_skip.empty() && fs::equivalent(source, m_skip, ec)) {
                note(path, "the image itself; left out");
                continue;
            }

            const std::string lower = asciiLower(name);
            if (auto same = byLowerName.find(lower); same != byLowerName.end())
                note(path, "differs from " + same->second +
                               " only in letter case; Windows and the player open only one of them");
            else
                byLowerName.emplace(lower, name);
            if (utf16Length(name) > kJolietNameLength)
                note(path,
                     "its name is longer than the 103 characters Windows reads from a disc; Windows sees it "
                     "cut short");
            if (name.find_first_of("*:;?\\") != std::string::npos ||
                std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20; }))
                note(path,
                     "its name holds characters Windows cannot read from a disc (* : ; ? \\ or control "
                     "characters); Windows sees \"_\" for them");

            if (fs::is_directory(status)) {
                IsoNode* node = nullptr;
                const int added = iso_tree_add_new_node(m_image, into, name.c_str(), source.c_str(), &node);
                if (added < 0) return fail(path, isoReason(added));
                if (!add(source, reinterpret_cast<IsoDir*>(node), path)) return false;
                continue;
            }
            // A file that cannot be read would be written as zeros.
            if (std::FILE* in = openOrdinaryFile(source.string())) {
                std::fclose(in);
            } else {
                return fail(path, std::string("cannot read it: ") + std::strerror(errno));
            }
            const int added = iso_tree_add_new_node(m_image, into, name.c_str(), source.c_str(), nullptr);
            if (added < 0) return fail(path, isoReason(added));
            struct stat st {};
            if (::stat(source.c_str(), &st) == 0) m_files.push_back({source.string(), path, st});
        }
        return true;
    }

    // The first file that is no longer what was taken into the tree (its
    // size, time or identity changed while the image was written), as an
    // error; empty when all are as they were. A file cut short would be
    // padded with zeros, one grown or rewritten would be half old, half new.
    std::string changedFile() const {
        for (const TakenFile& f : m_files) {
            struct stat now {};
            if (::stat(f.source.c_str(), &now) != 0 || now.st_size != f.taken.st_size ||
                now.st_ino != f.taken.st_ino || now.st_dev != f.taken.st_dev ||
                now.st_mtim.tv_sec != f.taken.st_mtim.tv_sec ||
                now.st_mtim.tv_nsec != f.taken.st_mtim.tv_nsec)
                return m_shownRoot + "/" + f.shown + ": it changed while the image was written";
        }
        return {};
    }

private:
    void note(const std::string& path, const std::string& why) {
        m_result.notes.push_back(path + ": " + why);
    }
    // Errors name the whole path, as the notes are shown.
    bool fail(const std::string& path, const std::string& why) {
        m_result.error = m_shownRoot + "/" + path + ": " + why;
        return false;
    }

    struct TakenFile {
        std::string source, shown;
        struct stat taken;
    };

    IsoImage* m_image;
    fs::path m_root, m_skip;
    std::string m_shownRoot;
    DiscImageResult& m_result;
    std::vector<TakenFile> m_files;
};

}  // namespace

DiscImageResult WriteDiscImage(const std::string& folder, const std::string& imagePath,
                               const std::string& label, const DiscImageProgress& progress) {
    initialise();
    queuedFailure();
    DiscImageResult result;
    std::error_code ec;
    const fs::path root = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(root, ec)) {
        result.error = folder + ": not a folder";
        return result;
    }
    // The temporary file is made beside the image: inside the folder it
    // would be read into itself.
    const fs::path imageFolder = fs::weakly_canonical(fs::absolute(imagePath, ec).parent_path(), ec);
    if (inside(imageFolder, root)) {
        result.error = imagePath + ": the image cannot be written inside the folder it holds";
        return result;
    }
    result.label = VolumeLabel(label);
    if (result.label.empty()) result.label = "DISC";

    IsoImage* rawImage = nullptr;
    if (const int made = iso_image_new(result.label.c_str(), &rawImage); made < 0) {
        result.error = isoReason(made);
        return result;
    }
    std::unique_ptr<IsoImage, ImageFree> image(rawImage);
    iso_tree_set_follow_symlinks(image.get(), 0);
    iso_tree_set_ignore_hidden(image.get(), 0);
    IsoDir* top = iso_image_get_root(image.get());
    struct stat rootStat {};
    if (::stat(root.c_str(), &rootStat) == 0)
        iso_node_set_permissions(reinterpret_cast<IsoNode*>(top), rootStat.st_mode & 07777);
    std::string shownRoot = folder;
    while (shownRoot.size() > 1 && shownRoot.back() == '/') shownRoot.pop_back();
    TreeBuilder builder(image.get(), root, fs::path(imagePath), shownRoot, result);
    if (!builder.add(root, top, "")) return result;

    IsoWriteOpts* rawOpts = nullptr;
    if (const int made = iso_write_opts_new(&rawOpts, 0); made < 0) {
        result.error = isoReason(made);
        return result;
    }
    std::unique_ptr<IsoWriteOpts, OptsFree> opts(rawOpts);
    iso_write_opts_set_iso_level(opts.get(), 3);
    iso_write_opts_set_rockridge(opts.get(), 1);
    iso_write_opts_set_joliet(opts.get(), 1);
    iso_write_opts_set_joliet_longer_paths(opts.get(), 1);
    iso_write_opts_set_joliet_long_names(opts.get(), 1);
    iso_write_opts_set_joliet_utf16(opts.get(), 1);
    iso_write_opts_set_always_gmt(opts.get(), 1);
    // Modes as they are; owners are the publisher's, of no use on a disc.
    iso_write_opts_set_replace_mode(opts.get(), 0, 0, 2, 2);
    iso_write_opts_set_default_uid(opts.get(), 0);
    iso_write_opts_set_default_gid(opts.get(), 0);

    std::string why;
    auto out = FileReplacement::begin(imagePath, {.writeBackEarly = true}, &why);
    if (!out) {
        result.error = imagePath + ": " + why;
        return result;
    }
    burn_source* rawSource = nullptr;
    if (const int made = iso_image_create_burn_source(image.get(), opts.get(), &rawSource); made < 0) {
        out->abandon();
        result.error = isoReason(made);
        return result;
    }
    std::unique_ptr<burn_source, SourceFree> source(rawSource);
    const auto total = static_cast<std::uint64_t>(source->get_size(source.get()));
    std::vector<unsigned char> block(kBlock);
    std::uint64_t written = 0;
    for (;;) {
        // The generator gives only whole requests: the last one is cut to
        // what is left (the size is whole sectors).
        const int want = static_cast<int>(std::min<std::uint64_t>(kBlock, total - written));
        const int got = want == 0 ? 0 : source->read_xt(source.get(), block.data(), want);
        if (got < 0) {
            result.error = imagePath + ": " + isoReason(got);
            break;
        }
        if (got == 0) break;
        if (!out->write(block.data(), static_cast<std::size_t>(got))) {
            result.error = imagePath + ": " + out->error();
            break;
        }
        written += static_cast<std::uint64_t>(got);
        if (progress && !progress(written, total)) {
            result.error = imagePath + ": stopped before the image was complete";
            break;
        }
    }
    if (!result.error.empty()) {
        // The generator waits for a reader: it ends only when told.
        source->cancel(source.get());
        out->abandon();
        queuedFailure();
        return result;
    }
    // A file that changed or failed while it was read is written padded:
    // libisofs says so for some changes, the files' own state for the rest,
    // and such an image is no copy of the folder.
    const std::string failure = queuedFailure();
    if (const std::string changed = builder.changedFile(); !changed.empty()) {
        out->abandon();
        result.error = changed;
        return result;
    }
    if (!failure.empty() || written != total) {
        out->abandon();
        result.error = imagePath + ": " + (failure.empty() ? "the image came out short" : failure);
        return result;
    }
    if (const std::string committed = out->commit(); !committed.empty()) {
        result.error = imagePath + ": " + committed;
        return result;
    }
    result.size = written;
    return result;
}

}  // namespace platform
