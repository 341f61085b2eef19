#include "platform/linux/LinuxShell.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <gio/gunixmounts.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/AsciiText.h"

namespace platform {
namespace {

// Owners for GLib objects and strings.
struct GObjectFree {
    void operator()(gpointer p) const {
        if (p) g_object_unref(p);
    }
};
template <typename T>
using GRef = std::unique_ptr<T, GObjectFree>;
struct GFreeString {
    void operator()(gchar* p) const { g_free(p); }
};
using GString_ = std::unique_ptr<gchar, GFreeString>;
struct GErrorFree {
    void operator()(GError* e) const {
        if (e) g_error_free(e);
    }
};

bool hasScheme(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':') return i > 1;  // "C:" is a drive, not a scheme
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

std::string joined(const std::string& file, const std::string& folder) {
    if (file.empty() || file.front() == '/' || folder.empty()) return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

std::string contentType(const std::string& path) {
    GRef<GFile> file(g_file_new_for_path(path.c_str()));
    GRef<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                           G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (!info) return {};
    const char* type = g_file_info_get_content_type(info.get());
    return type ? type : "";
}

GAppInfo* defaultAppFor(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return g_app_info_get_default_for_type("inode/directory", FALSE);
    std::string type = contentType(path);
    return type.empty() ? nullptr : g_app_info_get_default_for_type(type.c_str(), FALSE);
}

// The full path of the program an application runs; empty when not found.
std::string programOf(GAppInfo* app) {
    if (!app) return {};
    const char* exe = g_app_info_get_executable(app);
    if (!exe || !*exe) return {};
    GString_ full(g_find_program_in_path(exe));
    return full ? std::string(full.get()) : std::string();
}

// The system's words for a failure, kept for Shell::lastFailure.
int failed(const GError* error, std::string& reason) {
    if (error && error->message) reason = error->message;
    return ShellFailed;
}

int launchUri(const std::string& uri, std::string& reason) {
    GError* raw = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw)) return ShellOK;
    std::unique_ptr<GError, GErrorFree> error(raw);
    if (error && error->domain == G_IO_ERROR) {
        if (error->code == G_IO_ERROR_NOT_FOUND) return ShellFileNotFound;
        if (error->code == G_IO_ERROR_NOT_SUPPORTED) return ShellNoAssociation;
    }
    return failed(error.get(), reason);
}

// Starts a program with its argument text split as a command line is, in
// `directory`. The desktop decides how a new program's window is shown, so the
// show mode cannot be passed on.
int spawnProgram(const std::string& path, const std::string& parameters, const std::string& directory,
                 std::string& reason) {
    gchar** args = nullptr;
    gint argc = 0;
    if (!parameters.empty() && !g_shell_parse_argv(parameters.c_str(), &argc, &args, nullptr)) {
        // Only blanks, or quotes left open: the first is no argument at all.
        bool blank = parameters.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!blank) {
            reason = "Its arguments leave a quotation mark open.";
            return ShellFailed;
        }
    }
    std::vector<gchar*> argv;
    argv.push_back(const_cast<gchar*>(path.c_str()));
    for (gint i = 0; i < argc; ++i) argv.push_back(args[i]);
    argv.push_back(nullptr);
    GError* raw = nullptr;
    gboolean ok = g_spawn_async(directory.empty() ? nullptr : directory.c_str(), argv.data(), nullptr,
                                G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &raw);
    g_strfreev(args);
    std::unique_ptr<GError, GErrorFree> error(raw);
    if (ok) return ShellOK;
    if (error && error->domain == G_SPAWN_ERROR && error->code == G_SPAWN_ERROR_NOENT)
        return ShellFileNotFound;
    return failed(error.get(), reason);
}

int launchWith(GAppInfo* app, const std::string& path, std::string& reason) {
    GRef<GFile> file(g_file_new_for_path(path.c_str()));
    GList list = {file.get(), nullptr, nullptr};
    GError* raw = nullptr;
    gboolean ok = g_app_info_launch(app, &list, nullptr, &raw);
    std::unique_ptr<GError, GErrorFree> error(raw);
    return ok ? ShellOK : failed(error.get(), reason);
}

std::string canonical(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Runs a program (found on PATH) and returns its standard output; nullopt
// when it cannot run or fails.
std::optional<std::string> capture(std::vector<std::string> argv) {
    std::vector<gchar*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    gchar* out = nullptr;
    gint status = 0;
    if (!g_spawn_sync(nullptr, args.data(), nullptr,
                      GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL), nullptr, nullptr, &out,
                      nullptr, &status, nullptr))
        return std::nullopt;
    GString_ owned(out);
    if (!g_spawn_check_wait_status(status, nullptr)) return std::nullopt;
    return std::string(out ? out : "");
}

// The version of the package that installed `path`: "1:7.0.5-2" gives 7.0.5.
std::string packageVersion(const std::string& path) {
    auto owner = capture({"dpkg-query", "-S", path});
    if (!owner) return {};
    auto colon = owner->find(": ");
    if (colon == std::string::npos) return {};
    std::string package = owner->substr(0, colon);
    package = package.substr(0, package.find(','));
    auto version = capture({"dpkg-query", "-W", "-f=${Version}", package});
    if (!version) return {};
    std::string v = *version;
    if (auto epoch = v.find(':'); epoch != std::string::npos) v = v.substr(epoch + 1);
    std::size_t end = 0;
    while (end < v.size() && (std::isdigit(static_cast<unsigned char>(v[end])) || v[end] == '.')) ++end;
    v = v.substr(0, end);
    while (!v.empty() && v.back() == '.') v.pop_back();
    return v;
}

}  // namespace

// A file the system can run itself: executable, and an ELF image or a script
// with its interpreter line. Documents on discs mounted without permissions
// often carry the executable bit too; they are opened, not run.
bool isRunnableProgram(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return false;
    char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    return (in.gcount() >= 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') ||
           (in.gcount() >= 2 && head[0] == '#' && head[1] == '!');
}

int GioShell::execute(const ShellRequest& request) {
    m_lastFailure.clear();
    const std::string& file = request.file;
    if (file.empty()) return ShellFileNotFound;
    if (asciiStartsWithNoCase(file, "www")) return launchUri("http://" + file, m_lastFailure);
    if (file.front() != '/' && hasScheme(file)) return launchUri(file, m_lastFailure);

    const std::string path = joined(file, request.directory);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return ShellFileNotFound;
    const bool folder = S_ISDIR(st.st_mode);
    if (!folder && request.verb != "explore" && isRunnableProgram(path))
        return spawnProgram(path, request.parameters, request.directory, m_lastFailure);
    // Documents and folders go to their default application, which takes the
    // file alone: arguments are for programs.
    GRef<GAppInfo> app(folder || request.verb == "explore"
                           ? g_app_info_get_default_for_type("inode/directory", FALSE)
                           : defaultAppFor(path));
    if (!app) return ShellNoAssociation;
    return launchWith(app.get(), path, m_lastFailure);
}

std::string GioShell::findExecutable(const std::string& file, const std::string& folder) {
    const std::string path = joined(file, folder);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    if (isRunnableProgram(path)) return canonical(path);
    GRef<GAppInfo> app(defaultAppFor(path));
    return programOf(app.get());
}

std::string GioShell::findBrowser() {
    GRef<GAppInfo> app(g_app_info_get_default_for_uri_scheme("http"));
    // A browser takes addresses. A program that opens only files (an editor
    // that claims text/html through text/plain) would be handed the address
    // as a file name and show nothing.
    if (!app) app.reset(g_app_info_get_default_for_type("text/html", TRUE));
    return programOf(app.get());
}

namespace {

// The nearest existing folder of a path stands for it; empty when none does.
std::string nearestExisting(const std::string& path) {
    std::string at = canonical(path);
    for (std::string p = path; at.empty() && !p.empty() && p != "/";) {
        auto slash = p.find_last_of('/');
        p = slash == std::string::npos || slash == 0 ? "/" : p.substr(0, slash);
        at = canonical(p);
    }
    return at;
}

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

bool isRemovableMedia(const MediaFacts& facts) {
    const std::string& type = facts.fileSystemType;
    const std::string& device = facts.device;
    return type == "iso9660" || type == "udf" || device.rfind("/dev/sr", 0) == 0 ||
           device.rfind("/dev/loop", 0) == 0 || facts.removableFlag || facts.onUsb;
}

bool GioShell::onRemovableMedia(const std::string& path) {
    const std::string at = nearestExisting(path);
    if (at.empty()) return false;
    GUnixMountEntry* entry = g_unix_mount_for(at.c_str(), nullptr);
    if (!entry) return false;
    MediaFacts facts;
    facts.fileSystemType = g_unix_mount_get_fs_type(entry);
    facts.device = g_unix_mount_get_device_path(entry);
    g_unix_mount_free(entry);
    struct stat st;
    if (::stat(facts.device.c_str(), &st) == 0 && S_ISBLK(st.st_mode)) {
        // The device's folder in sysfs; a partition's disc is its parent.
        const std::string link =
            "/sys/dev/block/" + std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev));
        const std::string sys = canonical(link);
        if (!sys.empty()) {
            facts.onUsb = sys.find("/usb") != std::string::npos;
            std::string flag = firstLine(sys + "/removable");
            if (flag.empty()) flag = firstLine(sys + "/../removable");
            facts.removableFlag = flag == "1";
        }
    }
    return isRemovableMedia(facts);
}

std::string GioShell::mountPointOf(const std::string& path) {
    std::string at = nearestExisting(path);
    if (at.empty()) return "/";
    if (GUnixMountEntry* entry = g_unix_mount_for(at.c_str(), nullptr)) {
        std::string mount = g_unix_mount_get_mount_path(entry);
        g_unix_mount_free(entry);
        return mount;
    }
    // Without a mount table: climb while the device stays the same.
    struct stat st, up;
    if (::stat(at.c_str(), &st) != 0) return "/";
    while (at != "/") {
        auto slash = at.find_last_of('/');
        std::string parent = slash == 0 ? "/" : at.substr(0, slash);
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
        at = parent;
    }
    return at;
}

std::optional<VersionRecord> readDesktopVersion(const std::string& path) {
    const std::string target = canonical(path);
    if (target.empty()) return std::nullopt;
    GList* apps = g_app_info_get_all();
    std::optional<VersionRecord> record;
    for (GList* l = apps; l && !record; l = l->next) {
        auto* app = static_cast<GAppInfo*>(l->data);
        std::string program = programOf(app);
        if (program.empty() || canonical(program) != target) continue;
        VersionRecord r;
        if (const char* name = g_app_info_get_name(app)) r.productName = name;
        if (const char* comment = g_app_info_get_description(app)) r.fileDescription = comment;
        // dpkg knows the path it installed, which may be a link to the program.
        r.fileVersion = packageVersion(program);
        if (r.fileVersion.empty()) r.fileVersion = packageVersion(target);
        std::uint16_t* parts[4] = {&r.major, &r.minor, &r.release, &r.build};
        std::size_t at = 0;
        for (int i = 0; i < 4 && at < r.fileVersion.size(); ++i) {
            *parts[i] = static_cast<std::uint16_t>(std::strtoul(r.fileVersion.c_str() + at, nullptr, 10));
            at = r.fileVersion.find('.', at);
            if (at == std::string::npos) break;
            ++at;
        }
        record = r;
    }
    g_list_free_full(apps, g_object_unref);
    return record;
}

}  // namespace platform
