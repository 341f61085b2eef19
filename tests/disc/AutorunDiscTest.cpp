// From the editor to a running disc: a menu and its sub-menu made and saved in
// the real editor, their commands set by the Button Command wizard, built by
// the Create Autorun Application wizard into an application, which is then
// started as a person starting the disc would start it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "editor/Unit1.h"
#include "editor/palettes/PaletteColumn.h"
#include "editor/wizards/frmexewiz.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "player/LaunchWindow.h"
#include "player/MenuSession.h"
#include "player/frmMenu.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;

// Runs `open`, which shows a modal window, and drives that window with `drive`
// once its event loop runs.
void withModal(const std::function<void()>& open, const std::function<void(QWidget&)>& drive) {
    bool driven = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            driven = true;
            drive(*shown);
        }
    });
    open();
    EXPECT_TRUE(driven);
}

void press(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

void type(QWidget& window, const char* name, const char* text) {
    auto* box = window.findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    box->setText(QString::fromLatin1(text));
}

class AutorunDisc : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.file("prog"));
        fs::create_directories(dir.file("disc/Docs"));
        std::ofstream(dir.file("disc/Docs/Guide.pdf")) << "guide";
        fs::copy_file(LORIKEET_EDITOR_CONTAINER, dir.file("prog/Lorikeet Menu Editor.exe"));
        rec->setProgramFile(dir.file("prog/Lorikeet Menu Editor.exe"));
        rec->setMountPoint(disc());
        editor = std::make_unique<editor::TForm1>(session);
        editor->Timer3Timer();
        editor->palettes()->openPalette(static_cast<int>(editor::Palette::ButtonProperties));
        QApplication::processEvents();
    }

    std::string disc() const { return dir.file("disc"); }

    // Captions the selected button, or a new one after it, and sets its
    // command with the wizard.
    void setButton(bool add, const char* caption, const std::function<void(QWidget&)>& wizard) {
        if (add) press(*editor, "ToolButton35");
        type(*editor, "Edit2", caption);
        withModal([&] { press(*editor, "Button3"); }, wizard);
    }

    // Button 1, "Guide": the document Docs/Guide.pdf on the disc, chosen with
    // the Command wizard's Browse.
    void setGuideButton() {
        setButton(false, "Guide", [this](QWidget& w) {
            press(w, "Option1000");
            press(w, "Command2001");
            press(w, "Command2001");
            rec->chooseNextFile(disc() + "/Docs/Guide.pdf");
            press(w, "Button1");
            press(w, "Command2001");
        });
    }

    void saveAs(const std::string& name) {
        rec->chooseNextFile(disc() + "/" + name);
        ASSERT_TRUE(editor->SaveAs1Click());
    }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("prog/Lorikeet Menu Editor.exe")};
    editor::EditorSession session;
    std::unique_ptr<editor::TForm1> editor;
};

TEST_F(AutorunDisc, MadeInTheEditorBuiltByTheWizardAndStartedFromTheDisc) {
    // The sub-menu: one button back to the main menu.
    // A new menu's one button becomes the way back.
    setButton(false, "Back", [](QWidget& w) {
        press(w, "Option1004");
        press(w, "Command2001");
        type(w, "Text1", "main");
        press(w, "Command2001");
    });
    saveAs("help.mnf");

    // The main menu: a document on the disc, chosen with Browse, and the sub-menu.
    editor->NewMenu();
    press(*editor, "ToolButton30");  // Next: the first button
    ASSERT_EQ(editor->document().CurrentButton, 1);
    // Saved in the disc's folder first, so Browse writes paths from there.
    saveAs("main.mnf");
    setGuideButton();
    setButton(true, "Help", [](QWidget& w) {
        press(w, "Option1004");
        press(w, "Command2001");
        type(w, "Text1", "help");
        press(w, "Command2001");
    });
    EXPECT_EQ(editor->document().doc.button(1).Command, "\\Docs\\Guide.pdf");
    EXPECT_EQ(editor->document().doc.button(2).Command, "help.mnf");
    EXPECT_EQ(editor->document().doc.ButtonCount, 2);
    saveAs("main.mnf");

    // The wizard: the default destination, both menus, main first.
    std::string finished;
    withModal([&] { editor->ToolButton23Click(); },
              [&](QWidget& w) {
                  press(w, "Command3001");
                  EXPECT_EQ(w.findChild<QCheckBox*>(QStringLiteral("ChkOptn1"))->text().toStdString(),
                            "main");
                  w.findChild<QCheckBox*>(QStringLiteral("ChkOptn2"))->setChecked(true);
                  press(w, "Command3001");
                  press(w, "Command3001");
                  for (const char* label : {"Label4", "Label5", "Label6"})
                      finished += w.findChild<QLabel*>(QLatin1String(label))->text().toStdString() + " ";
                  press(w, "Command1");
              });
    EXPECT_EQ(finished, "Autorun.exe Autorun.inf autorun.sh ");
    EXPECT_EQ(readFile(disc() + "/Autorun.inf"), "[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n");
    editor.reset();

    // Started from the disc: the main menu first, its document opened from
    // the disc, then the sub-menu.
    platform::ScopedRecording user;
    for (const char* sound : {"start_wav", "select_wav", "click_wav", "change_wav", "exit_wav"})
        user->addResource(sound, "wave", {1});
    user->setProgramFile(disc() + "/Autorun.exe");
    user->setMountPoint(disc());
    testsupport::ScopedProgramValues started{player::MenuSession::PlayerValues()};
    player::TfrmMenuCls player;
    player::ConnectLauncher(player);
    player.FormCreate();
    EXPECT_TRUE(user->shownMessages().empty());
    EXPECT_EQ(player.CurrentMenu, "main.mnf");
    EXPECT_EQ(player.button(1)->text().toStdString(), "Guide");
    EXPECT_EQ(player.button(2)->text().toStdString(), "Help");
    player.button(1)->click();
    ASSERT_EQ(user->executed().size(), 1u);
    EXPECT_EQ(user->executed()[0].file, disc() + "/Docs/Guide.pdf");
    player.button(2)->click();
    EXPECT_EQ(player.CurrentMenu, "help.mnf");
    EXPECT_EQ(player.button(1)->text().toStdString(), "Back");
    player.button(1)->click();
    EXPECT_EQ(player.CurrentMenu, "main.mnf");
    EXPECT_TRUE(user->shownMessages().empty());
}

// The editor carrying a stand-in Windows player makes a disc for both
// desktops: the Linux player beside Autorun.exe shows the menus packed at
// Autorun.exe's end, on the disc folder and on the tree its disc image gives.
TEST_F(AutorunDisc, ADiscForBothDesktopsStartsOnLinuxFromThePackageOfAutorunExe) {
    const std::string container = dir.file("prog/Lorikeet Menu Editor.exe");
    const std::string bytes = readFile(container);
    const std::uint32_t m = testsupport::le32At(bytes, bytes.size() - 4);
    const std::string inner =
        bytes.substr(0, m) + "ApEX" + "MZ stand-in Windows player" + testsupport::le32(m);
    testsupport::writeFile(container, inner + "ApEX" + bytes.substr(m + 4, bytes.size() - m - 8) +
                                          testsupport::le32(static_cast<std::uint32_t>(inner.size())));
    saveAs("main.mnf");
    setGuideButton();
    EXPECT_EQ(editor->document().doc.button(1).Command, "\\Docs\\Guide.pdf");
    saveAs("main.mnf");

    withModal([&] { editor->ToolButton23Click(); },
              [&](QWidget& w) {
                  EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
                  press(w, "Command3001");
                  press(w, "Command3001");
                  rec->answerNextMessage(platform::ResYes);  // include help.mnf, which a button opens
                  press(w, "Command3001");
                  rec->chooseNextFile(dir.file("disc.iso"));
                  press(w, "Command4");
                  press(w, "Command1");
              });
    // The editor's own advice aside, nothing was said about the image.
    for (const auto& m : rec->shownMessages())
        EXPECT_EQ(m.text.find("disc image"), std::string::npos) << m.text;
    editor.reset();
    EXPECT_EQ(readFile(disc() + "/Autorun.exe").substr(0, 2), "MZ");
    ASSERT_TRUE(fs::exists(disc() + "/autorun.bin"));
    ASSERT_TRUE(fs::exists(dir.file("disc.iso")));
    ASSERT_EQ(std::system(("osirrox -indev '" + dir.file("disc.iso") + "' -extract / '" + dir.file("image") +
                           "' >/dev/null 2>&1")
                              .c_str()),
              0);

    for (const std::string& root : {disc(), dir.file("image")}) {
        platform::ScopedRecording user;
        for (const char* sound : {"start_wav", "select_wav", "click_wav", "change_wav", "exit_wav"})
            user->addResource(sound, "wave", {1});
        user->setProgramFile(root + "/autorun.bin");
        user->setMountPoint(root);
        testsupport::ScopedProgramValues started{player::MenuSession::PlayerValues()};
        EXPECT_EQ(model::Program().PlayerFileName, "Autorun.exe");
        EXPECT_EQ(model::Program().ProgramFolder, root + "/");
        player::TfrmMenuCls player;
        player::ConnectLauncher(player);
        player.FormCreate();
        EXPECT_TRUE(user->shownMessages().empty()) << root;
        EXPECT_EQ(player.CurrentMenu, "main.mnf") << root;
        player.button(1)->click();
        ASSERT_EQ(user->executed().size(), 1u) << root;
        EXPECT_EQ(user->executed()[0].file, root + "/Docs/Guide.pdf");
    }
}

// autorun.sh starts the application beside it from wherever it is run; here
// the application is the stand-in player that lists the package it carries.
TEST_F(AutorunDisc, AutorunScriptStartsTheApplicationBesideIt) {
    // Real menus: the wizard packs only what reads whole.
    for (const char* name : {"main.mnf", "help.mnf"})
        ASSERT_TRUE(model::WriteMenu(model::NewMenuDoc(24), name, disc() + "/", {}).saved) << name;
    fs::create_directories(dir.file("probe"));
    fs::copy_file(LORIKEET_TEST_CONTAINER, dir.file("probe/Lorikeet Menu Editor.exe"));
    testsupport::ScopedProgramValues probe{dir.file("probe/Lorikeet Menu Editor.exe")};
    editor::EditorDocument document;
    document.MenuFileFolder = disc() + "/";
    document.MenuFileName = "main.mnf";
    editor::TfrmEXEWizCls wizard(document);
    type(wizard, "Text11", (disc() + "/My Disc.exe").c_str());
    rec->answerNextMessage(platform::ResYes);  // the long name
    rec->answerNextMessage(platform::ResYes);  // the space
    press(wizard, "Command3001");
    wizard.findChild<QCheckBox*>(QStringLiteral("ChkOptn2"))->setChecked(true);
    press(wizard, "Command3001");
    press(wizard, "Command3001");
    ASSERT_EQ(wizard.page(), 4);

    const std::string command = "cd / && '" + disc() + "/autorun.sh' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << output;
    // Each member: its name, where it starts, its first line.
    std::istringstream lines(output);
    std::vector<std::string> members;
    for (std::string name, offset, rest; lines >> name >> offset && std::getline(lines, rest);)
        members.push_back(name + rest);
    // (the stand-in player prints a member's start up to its first zero byte)
    EXPECT_EQ(members, (std::vector<std::string>{"main.mnf MENU\x05\x06", "help.mnf MENU\x05\x06"}))
        << output;
}

}  // namespace
