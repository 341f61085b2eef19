// A whole installation and uninstallation with the real desktop integration,
// in a sandbox: HOME and the XDG folders in a temporary folder and the
// special folders pinned there. The desktop's own tools check what was
// written: desktop-file-validate, and GIO for types, defaults and launching.
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "platform/linux/LinuxDesktopIntegration.h"
#include "tests/setup/SetupFixture.h"

namespace setuptest {
namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

class DesktopSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        root = box.root;
        // A home as desktops leave it: the data folder is there, the
        // applications and configuration folders are not yet.
        fs::create_directories(root + "/home/.local/share");
        fs::create_directories(root + "/sys");
        fs::create_directory_symlink("/usr/share/mime", root + "/sys/mime");
        fs::create_directories(root + "/etc");
        fs::create_directories(root + "/bin");
        fs::create_directories(root + "/docs");
        writeFile(root + "/docs/a.mnf", "MNF");
        writeFile(root + "/docs/B.MNF", "MNF");
        for (const char* program :
             {"Lorikeet Menu Editor.exe", "Tourbook.exe", "Lorikeet Software Setup.exe"})
            fs::copy_file(LORIKEET_SETUP_PROBE, box.source + "/" + program,
                          fs::copy_options::overwrite_existing);
        fs::copy_file(LORIKEET_SETUP_PROBE, root + "/bin/xdg-open");
        writeFile(box.source + "/Lorikeet Help.html", "<html><title>Lorikeet Help</title></html>");
        writeFile(box.source + "/Lorikeet Online.url",
                  "[InternetShortcut]\r\nURL=https://lorikeet.example/?a=1&b=2\r\n");
        probeOut = m_out.file("probe.txt");
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env;
        env.insert("HOME", QString::fromStdString(root + "/home"));
        env.insert("XDG_DATA_HOME", QString::fromStdString(root + "/home/.local/share"));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(root + "/home/.config"));
        env.insert("XDG_DATA_DIRS", QString::fromStdString(root + "/sys"));
        env.insert("XDG_CONFIG_DIRS", QString::fromStdString(root + "/etc"));
        env.insert("XDG_CACHE_HOME", QString::fromStdString(m_out.file("cache")));
        env.insert("PATH", QString::fromStdString(root + "/bin:") + qEnvironmentVariable("PATH"));
        env.insert("PROBE_OUT", QString::fromStdString(probeOut));
        env.insert("GIO_USE_VFS", "local");
        // A display, but no desktop that xdg-open knows: its generic mode.
        env.insert("DISPLAY", ":0");
        return env;
    }

    ToolRun run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        ToolRun result;
        if (!p.waitForFinished(60000)) return result;
        result.exitCode = p.exitCode();
        result.output = p.readAll().toStdString();
        return result;
    }

    // What the probes wrote for `launches` launches (they may still be
    // starting when the launcher returns).
    std::vector<std::vector<std::string>> probed(std::size_t launches) {
        testsupport::waitUntil([&] {
            const std::string text = readFile(probeOut);
            std::size_t ends = 0;
            for (std::size_t at = text.find("--end\n"); at != std::string::npos;
                 at = text.find("--end\n", at + 1))
                ++ends;
            return ends >= launches;
        });
        std::vector<std::vector<std::string>> out(1);
        for (const auto& line : lines(readFile(probeOut))) {
            if (line == "--end") {
                out.emplace_back();
            } else {
                out.back().push_back(line);
            }
        }
        out.pop_back();
        fs::remove(probeOut);
        return out;
    }

    std::string contentType(const std::string& file) {
        ToolRun r = run("gio", {"info", "-a", "standard::content-type", QString::fromStdString(file)});
        auto at = r.output.find("standard::content-type: ");
        if (at == std::string::npos) return r.output;
        return lines(r.output.substr(at + 24)).front();
    }

    // Uninstalls from the installed copy of setup, answering Yes; the text
    // of the wizard's list of failures (empty when none).
    std::string uninstallFrom(const std::string& installed) {
        box.setProgram(installed + std::string(setup::kSetupProgram));
        auto u = box.wizard({"/U"});
        box.rec.answerNextMessage(platform::ResYes);
        SetupSandbox::next(*u);
        return u->findChild<QPlainTextEdit*>("Memo1")->toPlainText().toStdString();
    }

    platform::LinuxDesktopIntegration linux;
    SetupSandbox box{&linux};
    std::string root, probeOut;

private:
    testsupport::TempDir m_out;
};

TEST_F(DesktopSandbox, InstallLaunchAndUninstall) {
    auto before = snapshot(root);
    // Characters a shell or an Exec line would take for its own, "%" too.
    const std::string installed = root + "/t/a $b`c\\d %f/";
    auto w = box.install(installed.substr(0, installed.size() - 1));
    ASSERT_EQ(w->stage(), 6) << (box.messages().empty() ? "" : box.messages().back());

    const std::string home = root + "/home";
    const std::string apps = home + "/.local/share/applications";
    const std::string group = apps + "/Lorikeet/";
    const std::string log = readFile(installed + "setup.log");
    // The missing applications folder and the menu folders were made and logged.
    for (const std::string& folder : {apps, home + "/.local/share/desktop-directories", home + "/.config",
                                      home + "/.config/menus", home + "/.config/menus/applications-merged"})
        EXPECT_NE(log.find("): " + folder + "\r\n"), std::string::npos) << folder;
    for (const std::string& file : {home + "/.local/share/desktop-directories/lorikeet-Lorikeet.directory",
                                    home + "/.config/menus/applications-merged/lorikeet-Lorikeet.menu"})
        EXPECT_NE(log.find("): " + file + "\r\n"), std::string::npos) << file;

    // Every entry written is valid.
    std::vector<std::string> entries = {
        home + "/.local/share/desktop-directories/lorikeet-Lorikeet.directory",
        apps + "/lorikeet-open-mnf.desktop"};
    for (const auto& s : setup::kShortcuts) entries.push_back(group + std::string(s.name) + ".desktop");
    for (const char* name : {"Lorikeet Menu Editor", "Lorikeet Help"})
        entries.push_back(home + "/Desktop/" + name + ".desktop");
    for (const auto& entry : entries) {
        ASSERT_TRUE(fs::exists(entry)) << entry;
        ToolRun r = run("desktop-file-validate", {QString::fromStdString(entry)});
        EXPECT_EQ(r.exitCode, 0) << entry << "\n" << r.output;
        EXPECT_EQ(r.output.find("error:"), std::string::npos) << entry << "\n" << r.output;
        EXPECT_EQ(r.output.find("warning:"), std::string::npos) << entry << "\n" << r.output;
    }
    EXPECT_FALSE(fs::exists(home + "/Desktop/Tourbook.desktop"));
    EXPECT_FALSE(fs::exists(home + "/Desktop/Lorikeet Software Uninstall.desktop"));

    // The programs start through starters whose paths need no quoting, made
    // and logged by setup; the group's entries carry a main category too.
    const std::string commands = home + "/.local/bin/";
    for (const char* name : {"lorikeet-menu-editor", "lorikeet-tourbook", "lorikeet-software-setup"}) {
        ASSERT_TRUE(fs::is_symlink(commands + name)) << name;
        EXPECT_NE(log.find("): " + commands + name + "\r\n"), std::string::npos) << name;
    }
    EXPECT_EQ(fs::read_symlink(commands + "lorikeet-menu-editor"), installed + "Lorikeet Menu Editor.exe");
    EXPECT_NE(log.find("): " + home + "/.local/bin\r\n"), std::string::npos);
    const std::string editorEntry = readFile(group + "Lorikeet Menu Editor.desktop");
    EXPECT_NE(editorEntry.find("\nExec=" + commands + "lorikeet-menu-editor\n"), std::string::npos)
        << editorEntry;
    EXPECT_NE(editorEntry.find("\nCategories=Graphics;X-lorikeet-Lorikeet;\n"), std::string::npos)
        << editorEntry;
    EXPECT_NE(readFile(apps + "/lorikeet-open-mnf.desktop")
                  .find("\nExec=" + commands + "lorikeet-menu-editor %f\n"),
              std::string::npos);

    // Menus of either letter case are ours, and open in our editor.
    EXPECT_EQ(contentType(root + "/docs/a.mnf"), "application/x-lorikeet-mnf");
    EXPECT_EQ(contentType(root + "/docs/B.MNF"), "application/x-lorikeet-mnf");
    ToolRun mime = run("gio", {"mime", "application/x-lorikeet-mnf"});
    EXPECT_NE(mime.output.find(": lorikeet-open-mnf.desktop\n"), std::string::npos) << mime.output;

    // Each shortcut starts the installed program, or the opener, with exactly
    // the arguments it should.
    struct Launch {
        std::string entry;
        std::vector<std::string> received;
    } launches[] = {
        {group + "Lorikeet Menu Editor.desktop", {installed + "Lorikeet Menu Editor.exe"}},
        {group + "Lorikeet Help.desktop", {root + "/bin/xdg-open", installed + "Lorikeet Help.html"}},
        {group + "Tourbook.desktop", {installed + "Tourbook.exe"}},
        {group + "Lorikeet Software Uninstall.desktop", {installed + "Lorikeet Software Setup.exe", "/U"}},
        {group + "Lorikeet Online.desktop", {root + "/bin/xdg-open", "https://lorikeet.example/?a=1&b=2"}},
        {home + "/Desktop/Lorikeet Help.desktop", {root + "/bin/xdg-open", installed + "Lorikeet Help.html"}},
    };
    for (const auto& l : launches) {
        ToolRun r = run("gio", {"launch", QString::fromStdString(l.entry)});
        EXPECT_EQ(r.exitCode, 0) << l.entry << "\n" << r.output;
        auto got = probed(1);
        ASSERT_EQ(got.size(), 1u) << l.entry;
        EXPECT_EQ(got[0], l.received) << l.entry;
    }
    ToolRun open = run("gio", {"open", QString::fromStdString(root + "/docs/B.MNF")});
    EXPECT_EQ(open.exitCode, 0) << open.output;
    auto got = probed(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0],
              (std::vector<std::string>{installed + "Lorikeet Menu Editor.exe", root + "/docs/B.MNF"}));

    // xdg-open with no desktop it knows (a lightweight one) splits the Exec
    // line at blanks itself, and still starts the editor.
    ASSERT_TRUE(fs::exists("/usr/bin/xdg-open")) << "xdg-utils is needed (tools/install-deps.sh)";
    ToolRun generic = run("/usr/bin/xdg-open", {QString::fromStdString(root + "/docs/a.mnf")});
    EXPECT_EQ(generic.exitCode, 0) << generic.output;
    got = probed(1);
    ASSERT_EQ(got.size(), 1u) << generic.output;
    EXPECT_EQ(got[0],
              (std::vector<std::string>{installed + "Lorikeet Menu Editor.exe", root + "/docs/a.mnf"}));

    // Uninstalled from the installed copy, the tree is as before: the MIME
    // database, which describes nothing once the type is gone, goes too.
    EXPECT_EQ(uninstallFrom(installed), "");
    EXPECT_EQ(snapshot(root), before);
    EXPECT_EQ(contentType(root + "/docs/a.mnf").find("lorikeet"), std::string::npos);
}

// A re-install that fails at its last step, after the file type was written
// and the databases updated: the earlier installation's files, entries,
// starters and file type are as they were, the databases included, and it
// still uninstalls completely.
TEST_F(DesktopSandbox, AFailedReinstallKeepsTheEarlierInstallationAndFileType) {
    auto before = snapshot(root);
    const std::string installed = root + "/t/Lorikeet 6/";
    ASSERT_EQ(box.install(installed.substr(0, installed.size() - 1))->stage(), 6);
    const std::string help = readFile(box.source + "/Lorikeet Help.html");
    writeFile(box.source + "/Lorikeet Help.html", "<html><title>Other Help</title></html>");
    // A folder in place of the log's copy makes the last step fail.
    const std::string log = installed + "setup.log";
    fs::rename(log, root + "/earlier.log");
    fs::create_directories(log + "/x");
    const auto earlier = snapshot(root);
    box.rec.clear();
    auto w = box.install(installed.substr(0, installed.size() - 1));
    EXPECT_EQ(w->stage(), 5);
    EXPECT_EQ(box.messages(), std::vector<std::string>{"Setup could not copy its log to \"" + log +
                                                       "\": Is a directory\r\rNothing was installed."});
    EXPECT_EQ(snapshot(root), earlier);
    EXPECT_EQ(contentType(root + "/docs/a.mnf"), "application/x-lorikeet-mnf");

    fs::remove_all(log);
    fs::rename(root + "/earlier.log", log);
    writeFile(box.source + "/Lorikeet Help.html", help);
    EXPECT_EQ(uninstallFrom(installed), "");
    EXPECT_EQ(snapshot(root), before);
}

// Installed with the defaults into a home that has its data folder and an
// empty commands folder of its own, and uninstalled: every folder setup made
// goes, the commands folder that was there stays, and so do the folders setup
// made that now hold another program's files, without a word.
TEST_F(DesktopSandbox, UninstallLeavesNoEmptyFolderItMade) {
    const std::string home = root + "/home";
    fs::create_directories(home + "/.local/bin");
    const auto before = snapshot(root);
    ASSERT_EQ(box.install()->stage(), 6);
    const std::string log = readFile(box.installFolder() + "setup.log");
    for (const std::string& folder :
         {home + "/.local/opt", home + "/.local/share/icons/hicolor/48x48/apps",
          home + "/.local/share/applications", home + "/.local/share/desktop-directories",
          home + "/.config/menus/applications-merged"})
        EXPECT_NE(log.find("): " + folder + "\r\n"), std::string::npos) << folder;
    EXPECT_EQ(log.find("): " + home + "/.local/bin\r\n"), std::string::npos);

    fs::create_directories(home + "/.local/opt/Other");
    writeFile(home + "/.local/opt/Other/run", "another program");
    writeFile(home + "/.config/menus/other.menu", "another program");
    EXPECT_EQ(uninstallFrom(box.installFolder()), "");
    auto expected = before;
    for (const char* folder :
         {"home/.local/opt", "home/.local/opt/Other", "home/.config", "home/.config/menus"})
        expected[folder] = "folder";
    expected["home/.local/opt/Other/run"] = "another program";
    expected["home/.config/menus/other.menu"] = "another program";
    EXPECT_EQ(snapshot(root), expected);
}

// Installed twice into the same folder, the second time with the sample's
// desktop shortcut too and without the file type: the log keeps what the
// first made, each entry once, and one uninstallation removes everything.
TEST_F(DesktopSandbox, OneUninstallationRemovesWhatTwoInstallationsMade) {
    const auto before = snapshot(root);
    ASSERT_EQ(box.install()->stage(), 6);
    const std::string installed = box.installFolder();
    const setup::SetupLogText first(readFile(installed + "setup.log"));
    auto w = box.wizard();
    SetupSandbox::next(*w, 4);
    SetupSandbox::find<QCheckBox>(*w, "Check1003")->setChecked(true);
    SetupSandbox::find<QCheckBox>(*w, "Check2")->setChecked(false);
    SetupSandbox::next(*w);
    ASSERT_EQ(w->stage(), 6);
    EXPECT_EQ(box.messages(), std::vector<std::string>{});

    const std::string desktopCopy = root + "/home/Desktop/Tourbook.desktop";
    ASSERT_TRUE(fs::exists(desktopCopy));
    const setup::SetupLogText second(readFile(installed + "setup.log"));
    EXPECT_TRUE(second.entriesReadWhole());
    EXPECT_EQ(second.createdFolders(), first.createdFolders());
    auto files = first.createdFiles();
    files.push_back(desktopCopy);
    EXPECT_EQ(second.createdFiles(), files);

    EXPECT_EQ(uninstallFrom(installed), "");
    EXPECT_EQ(snapshot(root), before);
    EXPECT_EQ(contentType(root + "/docs/a.mnf").find("lorikeet"), std::string::npos);
}

}  // namespace
}  // namespace setuptest
