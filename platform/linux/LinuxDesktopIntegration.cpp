/*
 * Integrates with the freedesktop desktop by writing files: desktop entries for shortcuts and
 * file-type openers, directory and menu-merge files for groups, symbolic-link starters in the
 * commands folder, and MIME packages with defaults in mimeapps.list. Every folder comes from
 * folders().specialFolder, and an empty result makes a method stop or report an error. Most files
 * are written through replaceKept, which hands the earlier file to keepEarlier before replaceFile
 * overwrites it. After file-type changes, update-mime-database and update-desktop-database run
 * synchronously so the desktop's caches match the files. Progress and failures go to
 * services().trace.
 */
#include "platform/linux/LinuxDesktopIntegration.h"

#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/DesktopEntry.h"
#include "platform/Services.h"
#include "platform/WholeFiles.h"
#include "platform/linux/LinuxShell.h"

namespace platform {
namespace {

// The only error text CreateShortcut returns; the detail goes to the trace alone.
constexpr const char* kSaveError = "Unable to save link";
// The group in mimeapps.list that holds the default opener of each MIME type.
constexpr const char* kDefaults = "Default Applications";

// Lets KeyFile free the GKeyFile on every return path.
struct KeyFileFree {
    void operator()(GKeyFile* k) const { g_key_file_free(k); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

void trace(const std::string& line) {
    services().trace->write(line);
}

// Without a slash the parent is empty, so a relative link such as "a.desktop" never matches the
// applications folder.
std::string parentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "/a/b.desktop" gives "b.desktop"; a path without a slash is returned whole.
std::string nameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs a database tool on a folder; a missing tool leaves the cache as it
// was, which the desktop reads as before.
void refresh(const char* tool, const std::string& folder) {
    const gchar* argv[] = {tool, folder.c_str(), nullptr};
    gint status = 0;
    GError* error = nullptr;
    // false only when the tool cannot be started; the exit status is collected but not examined.
    if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr,
                      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                               G_SPAWN_STDERR_TO_DEV_NULL),
                      nullptr, nullptr, nullptr, nullptr, &status, &error)) {
        trace(std::string(tool) + ": " + (error ? error->message : "failed"));
        g_clear_error(&error);
    }
}

// The starter of `program` when there is one: a link in the commands folder
// that leads to the program; else the program itself.
std::string runnerOf(const std::string& program) {
    // The starter is used only when its link target equals the program string exactly; a starter
    // pointing elsewhere gives the program itself.
    std::string commands = folders().specialFolder(SpecialFolder::Commands);
    if (commands.empty()) return program;
    std::string starter = commands + "/" + starterName(program);
    return linkTarget(starter) == program ? starter : program;
}

// The command line of a shortcut: a program runs itself (through its starter), an Internet
// shortcut opens its address and any other document opens through the
// desktop's opener. Empty when there is nothing to run.
std::vector<std::string> commandFor(const std::string& target, const std::string& arguments) {
    std::vector<std::string> argv;
    if (isRunnableProgram(target)) {
        argv.push_back(runnerOf(target));
        // Blank arguments add nothing. Others are split by shell quoting rules, so -v "my file"
        // gives "-v" and "my file"; a parse error leaves no command and so no shortcut.
        if (arguments.find_first_not_of(" \t") != std::string::npos) {
            gchar** parsed = nullptr;
            if (!g_shell_parse_argv(arguments.c_str(), nullptr, &parsed, nullptr)) return {};
            for (gchar** a = parsed; *a; ++a) argv.emplace_back(*a);
            g_strfreev(parsed);
        }
        return argv;
    }
    std::size_t dot = target.rfind('.');
    // The suffix test ignores case, so "Site.URL" is an Internet shortcut too.
    if (dot != std::string::npos && g_ascii_strcasecmp(target.c_str() + dot, ".url") == 0) {
        std::string address = internetShortcutAddress(target);
        if (address.empty()) return {};
        return {"xdg-open", address};
    }
    return {"xdg-open", target};
}

// Removes `path` when it is a file; true when it was there and is gone.
bool removeFile(const std::string& path, bool* failed) {
    // A file already missing is not a failure; any other error sets *failed, which is never
    // cleared here.
    if (::unlink(path.c_str()) == 0) return true;
    if (errno != ENOENT) *failed = true;
    return false;
}

// A user's MIME database without packages describes nothing: the files
// update-mime-database generated from none go, then its empty folders. A
// database with a package of anyone's is left as it is.
void dropEmptyMimeDatabase(const std::string& mime) {
    struct stat st;
    // Any entry named packages, even a plain file, keeps the whole database.
    if (::lstat((mime + "/packages").c_str(), &st) == 0) return;
    // The files update-mime-database writes at the top level; unlink errors are ignored.
    for (const char* name : {"XMLnamespaces", "aliases", "generic-icons", "globs", "globs2", "icons", "magic",
                             "mime.cache", "subclasses", "treemagic", "types", "version"})
        ::unlink((mime + "/" + name).c_str());
    // rmdir removes only empty subfolders, so one still holding files stays, and with it the MIME
    // folder itself; names starting with a dot, . and .. included, are skipped.
    if (DIR* dir = ::opendir(mime.c_str())) {
        while (dirent* e = ::readdir(dir))
            if (e->d_name[0] != '.') ::rmdir((mime + "/" + e->d_name).c_str());
        ::closedir(dir);
    }
    ::rmdir(mime.c_str());
}

// Empty when the data home is unknown; every caller tests for that.
std::string mimeFolder() {
    std::string dataHome = folders().specialFolder(SpecialFolder::DataHome);
    return dataHome.empty() ? std::string() : dataHome + "/mime";
}

}  // namespace

// A file that fails to load, or has no URL key in InternetShortcut, gives an empty address.
std::string internetShortcutAddress(const std::string& path) {
    KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr)) return {};
    gchar* url = g_key_file_get_value(file.get(), "InternetShortcut", "URL", nullptr);
    std::string out = url ? url : "";
    g_free(url);
    while (!out.empty() && (out.back() == '\r' || out.back() == ' ')) out.pop_back();
    return out;
}

std::string LinuxDesktopIntegration::CreateShortcut(const std::string& target, const std::string& link,
                                                    const std::string& description,
                                                    const std::string& arguments) {
    trace("Starting Create Shortcut");
    trace("TargetPath: " + target);
    trace("LinkPath: " + link);
    trace("Description: " + description);
    DesktopEntry entry;
    entry.name = description;
    entry.comment = description;
    // The icon is chosen from the target, not from the command that runs it.
    entry.icon = shortcutIcon(target);
    entry.exec = commandFor(target, arguments);
    // An empty command means nothing is written.
    if (entry.exec.empty()) return kSaveError;
    std::string applications = folders().specialFolder(SpecialFolder::Applications);
    std::string folder = parentOf(link);
    // An entry in a group folder belongs in the group's submenu; menus that
    // do not read the group's merge file file it under Graphics.
    if (!applications.empty() && parentOf(folder) == applications)
        entry.categories = {"Graphics", groupCategory(nameOf(folder))};
    std::string error = replaceKept(link, desktopEntryText(entry), {.executable = true});
    if (!error.empty()) {
        trace(std::string(kSaveError) + ": " + error);
        return kSaveError;
    }
    return {};
}

ShellCreated LinuxDesktopIntegration::CreateGroupFolder(const std::string& group) {
    // Records the folders and files made so they can be undone; each early return hands back what
    // was made so far.
    ShellCreated made;
    std::string applications = folders().specialFolder(SpecialFolder::Applications);
    if (applications.empty()) return made;
    std::string folder = applications + "/" + group;
    trace("FolderLoc: " + folder);
    // makeFolders records the folders it creates. The group folder is made by mkdir with its
    // result ignored, so one already there is fine, and it is not recorded.
    if (!makeFolders(applications, &made.folders)) return made;
    ::mkdir(folder.c_str(), 0755);

    const std::string stem = groupFileStem(group);
    std::string dataHome = folders().specialFolder(SpecialFolder::DataHome);
    std::string config = folders().specialFolder(SpecialFolder::MenuConfig);
    // Without data home or menu configuration the group folder stays, but no menu files are
    // written.
    if (dataHome.empty() || config.empty()) return made;
    std::string directories = desktopDirectoriesFolder(dataHome);
    std::string merges = menuMergeFolder(config);
    std::string directoryFile = directories + "/" + stem + ".directory";
    std::string mergeFile = merges + "/" + stem + ".menu";
    // Each file is recorded only when written, and a failure with one does not stop the other.
    if (makeFolders(directories, &made.folders) &&
        replaceKept(directoryFile, directoryEntryText(group)).empty())
        made.files.push_back(directoryFile);
    if (makeFolders(merges, &made.folders) &&
        replaceKept(mergeFile, menuMergeText(group, stem + ".directory", groupCategory(group))).empty())
        made.files.push_back(mergeFile);
    return made;
}

ShellCreated LinuxDesktopIntegration::CreateStarter(const std::string& program) {
    ShellCreated made;
    std::string commands = folders().specialFolder(SpecialFolder::Commands);
    // Built before the emptiness test; an empty commands folder gives "/name", which the next test
    // rejects.
    const std::string starter = commands + "/" + starterName(program);
    if (commands.empty() || !isPlainCommandPath(starter)) {
        trace("No starter for " + program);
        return made;
    }
    struct stat st;
    const bool there = ::lstat(starter.c_str(), &st) == 0;
    // Only a link is replaced; a real file or folder at that name is never touched.
    if (there && !S_ISLNK(st.st_mode)) {
        trace("Not replaced, not a link: " + starter);
        return made;
    }
    if (!makeFolders(commands, &made.folders)) return made;
    // An earlier starter (a link) makes way for the new one.
    if (there) {
        // The earlier link goes to keepEarlier before it is unlinked; if keeping fails, it stays.
        if (std::string error = keepEarlier(starter); !error.empty()) {
            trace("Starter not kept: " + starter + ": " + error);
            return made;
        }
        ::unlink(starter.c_str());
    }
    // The link holds the program path as given, so a relative path stays relative.
    if (::symlink(program.c_str(), starter.c_str()) != 0) {
        trace("Starter not made: " + starter);
        return made;
    }
    made.files.push_back(starter);
    return made;
}

std::string LinuxDesktopIntegration::AssociateFileType(const std::string& extension,
                                                       const std::string& program,
                                                       const std::string& description) {
    std::string mime = mimeFolder();
    std::string applications = folders().specialFolder(SpecialFolder::Applications);
    if (mime.empty() || applications.empty()) return "The desktop's data folder could not be found.";
    const std::string type = mimeTypeForExtension(extension);
    std::string error;
    if (!makeFolders(mime + "/packages", nullptr, &error) || !makeFolders(applications, nullptr, &error))
        return error;
    // The glob is "*" followed by the extension as passed in.
    error = replaceKept(mime + "/packages/" + mimePackageName(extension),
                        mimePackageText(type, description, "*" + extension));
    if (!error.empty()) return error;

    DesktopEntry entry;
    std::string name = nameOf(program);
    // Strips ".exe" in any case: "Paint.EXE" becomes "Paint"; a name of exactly four characters is
    // kept.
    if (name.size() > 4 && g_ascii_strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0)
        name.resize(name.size() - 4);
    entry.name = name;
    entry.comment = description;
    entry.icon = shortcutIcon(program);
    entry.exec = {runnerOf(program)};
    // The desktop passes the chosen file as one path; the entry carries no other arguments.
    entry.fieldCode = "%f";
    entry.mimeTypes = {type};
    // Keeps the opener out of the menus while it still handles its type.
    entry.noDisplay = true;
    error = replaceKept(applications + "/" + openerEntryName(extension), desktopEntryText(entry));
    if (!error.empty()) return error;

    // The default, in the applications folder's list, kept with whatever
    // else the list holds.
    std::string listPath = applications + "/mimeapps.list";
    KeyFile list(g_key_file_new());
    // The load result is ignored: a missing list starts empty, and existing comments are kept.
    g_key_file_load_from_file(list.get(), listPath.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
    // Replaces any earlier default for the type.
    g_key_file_set_string(list.get(), kDefaults, type.c_str(), openerEntryName(extension).c_str());
    gsize size = 0;
    gchar* text = g_key_file_to_data(list.get(), &size, nullptr);
    error = replaceKept(listPath, std::string_view(text, size));
    g_free(text);
    if (!error.empty()) return error;

    // Runs only after all three files are written.
    refresh("update-mime-database", mime);
    refresh("update-desktop-database", applications);
    return {};
}

bool LinuxDesktopIntegration::RemoveFileType(const std::string& extension) {
    std::string mime = mimeFolder();
    std::string applications = folders().specialFolder(SpecialFolder::Applications);
    // Missing folders give true as if nothing were removed.
    if (mime.empty() || applications.empty()) return true;
    const std::string type = mimeTypeForExtension(extension);
    bool failed = false, removed = false;
    // |= lets both removals run even when the first finds nothing.
    removed |= removeFile(mime + "/packages/" + mimePackageName(extension), &failed);
    removed |= removeFile(applications + "/" + openerEntryName(extension), &failed);

    std::string listPath = applications + "/mimeapps.list";
    KeyFile list(g_key_file_new());
    if (g_key_file_load_from_file(list.get(), listPath.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
        gchar* value = g_key_file_get_string(list.get(), kDefaults, type.c_str(), nullptr);
        // The default is dropped only when it names this extension's opener; another program's
        // default stays.
        bool ours = value && openerEntryName(extension) == value;
        g_free(value);
        if (ours) {
            g_key_file_remove_key(list.get(), kDefaults, type.c_str(), nullptr);
            gsize keys = 0;
            // The keys are fetched only to count them.
            g_strfreev(g_key_file_get_keys(list.get(), kDefaults, &keys, nullptr));
            if (keys == 0) g_key_file_remove_group(list.get(), kDefaults, nullptr);
            gsize groups = 0;
            g_strfreev(g_key_file_get_groups(list.get(), &groups));
            // A list left with no groups is deleted rather than written empty.
            if (groups == 0) {
                removeFile(listPath, &failed);
            } else {
                gsize size = 0;
                gchar* text = g_key_file_to_data(list.get(), &size, nullptr);
                // This rewrite goes straight through replaceFile, without handing the earlier list
                // to keepEarlier.
                if (!replaceFile(listPath, std::string_view(text, size)).empty()) failed = true;
                g_free(text);
            }
            // Set even when rewriting the list failed, which failed then reports.
            removed = true;
        }
    }
    if (removed) {
        refresh("update-mime-database", mime);
        refresh("update-desktop-database", applications);
        // The package folder is ours to drop once it is empty, and with it a
        // database that describes nothing. A desktop cache that names nothing
        // would keep the applications folder from being removed.
        ::rmdir((mime + "/packages").c_str());
        dropEmptyMimeDatabase(mime);
        std::string cache = applications + "/mimeinfo.cache";
        gchar* text = nullptr;
        if (g_file_get_contents(cache.c_str(), &text, nullptr, nullptr)) {
            // g_strstrip trims in place; a cache holding only its header is removed.
            if (g_strcmp0(g_strstrip(text), "[MIME Cache]") == 0) ::unlink(cache.c_str());
            g_free(text);
        }
    }
    // false only when something was removed and nothing failed.
    return failed || !removed;
}

// Each tool runs only when its folder exists; the MIME database is refreshed only when it has a
// packages entry.
void LinuxDesktopIntegration::RefreshFileTypes() {
    std::string mime = mimeFolder();
    std::string applications = folders().specialFolder(SpecialFolder::Applications);
    struct stat st;
    if (!mime.empty() && ::lstat((mime + "/packages").c_str(), &st) == 0)
        refresh("update-mime-database", mime);
    if (!applications.empty() && ::lstat(applications.c_str(), &st) == 0)
        refresh("update-desktop-database", applications);
}

// A keeper error stops the write, so a file is replaced only after its earlier copy was kept.
std::string LinuxDesktopIntegration::replaceKept(const std::string& path, std::string_view bytes,
                                                 const ReplaceOptions& how) const {
    if (std::string error = keepEarlier(path); !error.empty()) return error;
    return replaceFile(path, bytes, how);
}

}  // namespace platform
