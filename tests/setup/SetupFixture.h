// A setup folder in a temporary sandbox with the special folders pinned
// inside it, and helpers that drive the wizard through its buttons.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/testing/RecordingDesktop.h"
#include "platform/testing/RecordingServices.h"
#include "setup/form1.h"
#include "tests/support/TestSupport.h"

namespace setuptest {

namespace fs = std::filesystem;
using platform::SpecialFolder;

// Splits at '\n' with getline, keeping any '\r'. For example, "a\nb\n" gives {"a","b"} and
// "a\n\nb" gives {"a","","b"}; empty text gives an empty vector.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every entry below `root` with its kind and bytes, for comparing trees.
inline std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // Any iteration error ends the walk quietly, so a missing root gives an empty map. By default
    // the iterator does not descend into symlinked folders.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string rel = fs::relative(it->path(), root).string();
        // The symlink test comes first because is_directory follows links, which would record a
        // link to a folder as "folder".
        if (it->is_symlink()) {
            out[rel] = "link:" + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            out[rel] = "folder";
        } else {
            // Storing a file's bytes as the value means two equal maps have equal contents as well
            // as equal names.
            out[rel] = testsupport::readFile(it->path().string());
        }
    }
    return out;
}

// The services are installed from the constructor until m_scope is destroyed. m_scope is declared
// last, so it goes first, before rec, recordingDesktop and the temporary folder it points into.
class SetupSandbox {
public:
    // `desktop` null: the recording double.
    explicit SetupSandbox(platform::DesktopIntegration* desktop = nullptr) {
        root = m_dir.path().string();
        source = root + "/media";
        fs::create_directories(source);
        // Each item is written as "<name> bytes", so a copied file can be matched to its source by
        // its contents.
        for (auto item : setup::kInstallItems)
            testsupport::writeFile(source + "/" + std::string(item), std::string(item) + " bytes");
        for (const auto& icon : setup::iconItems()) {
            const std::string path = source + "/" + std::string(setup::kSetupIcons) + icon;
            fs::create_directories(fs::path(path).parent_path());
            testsupport::writeFile(path, icon + " bytes");
        }
        // Config and MenuConfig both map to home/.config. Only Desktop and run are created here;
        // the other folders are left for setup to make and log.
        places = {{SpecialFolder::ProgramFiles, root + "/home/.local/opt"},
                  {SpecialFolder::Applications, root + "/home/.local/share/applications"},
                  {SpecialFolder::DataHome, root + "/home/.local/share"},
                  {SpecialFolder::Desktop, root + "/home/Desktop"},
                  {SpecialFolder::Config, root + "/home/.config"},
                  {SpecialFolder::MenuConfig, root + "/home/.config"},
                  {SpecialFolder::Scratch, root + "/run"},
                  {SpecialFolder::Commands, root + "/home/.local/bin"}};
        fs::create_directories(root + "/home/Desktop");
        fs::create_directories(root + "/run");
        for (const auto& [folder, path] : places) rec.setSpecialFolder(folder, path);
        // Setup runs as if from the media folder, so that folder is where it installs from.
        setProgram(source + "/" + std::string(setup::kSetupProgram));
        platform::Services set = rec.all();
        // A null `desktop` selects the recording double.
        set.desktop = desktop ? desktop : &recordingDesktop;
        m_scope = std::make_unique<platform::ScopedServices>(set);
    }

    // With LORIKEET_SETUP_LOG_CORPUS set, the logs the tests leave behind
    // become seeds for the log reader's fuzzer.
    ~SetupSandbox() {
        const char* corpus = std::getenv("LORIKEET_SETUP_LOG_CORPUS");
        if (!corpus) return;
        std::error_code ec;
        // The destructor body runs before any member is destroyed, so the temporary folder still
        // exists here. Naming each seed by the hash of its bytes makes identical logs one file.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().filename() != "setup.log" || !it->is_regular_file()) continue;
            std::string bytes = testsupport::readFile(it->path().string());
            testsupport::writeFile(
                std::string(corpus) + "/" + std::to_string(std::hash<std::string>{}(bytes)), bytes);
        }
    }

    void setProgram(const std::string& path) {
        rec.setProgramFile(path);
        platform::VersionRecord version;
        version.fileVersion = "6.0.0.1";
        version.major = 6;
        version.build = 1;
        rec.setVersionRecord(path, version);
    }

    std::unique_ptr<setup::TForm1Cls> wizard(std::vector<std::string> arguments = {}) {
        auto w = std::make_unique<setup::TForm1Cls>(std::move(arguments));
        // Form_Load runs before show, so arguments such as {"/U"} are read before the first page
        // appears.
        w->Form_Load();
        w->show();
        return w;
    }

    template <typename T>
    static T* find(setup::TForm1Cls& w, const char* name) {
        T* found = w.findChild<T*>(name);
        // A missing control is recorded as a failure without stopping the test, and null is
        // returned.
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void click(setup::TForm1Cls& w, const char* button) {
        // The click is sent through Qt as a mouse event, so a disabled button ignores it, as it
        // would for a user.
        QTest::mouseClick(find<QPushButton>(w, button), Qt::LeftButton);
    }
    static void next(setup::TForm1Cls& w, int times = 1) {
        for (int i = 0; i < times; ++i) click(w, "Command2000");
    }

    // Installs with the wizard's defaults, `path` typed on stage 1 when given.
    std::unique_ptr<setup::TForm1Cls> install(const std::string& path = {}, bool associate = true) {
        // There are five clicks of Command2000 in all: one to reach stage 1, three after the path,
        // and one after Check2 is set. An empty path keeps the wizard's own folder.
        auto w = wizard();
        next(*w);
        if (!path.empty()) find<QLineEdit>(*w, "Text1")->setText(QString::fromStdString(path));
        next(*w, 3);
        find<QCheckBox>(*w, "Check2")->setChecked(associate);
        next(*w);
        return w;
    }

    // This holds only when the default folder was kept. The trailing slash lets callers append
    // file names such as "setup.log".
    std::string installFolder() const { return places.at(SpecialFolder::ProgramFiles) + "/Lorikeet 6/"; }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        // The texts come in the order the messages were shown.
        for (const auto& m : rec.shownMessages()) out.push_back(m.text);
        return out;
    }

    platform::RecordingServices rec;
    platform::RecordingDesktop recordingDesktop;
    std::map<SpecialFolder, std::string> places;
    std::string root, source;

private:
    testsupport::TempDir m_dir;
    std::unique_ptr<platform::ScopedServices> m_scope;
};

}  // namespace setuptest
