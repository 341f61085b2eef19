// The Create Autorun Application wizard driven headless through its buttons,
// with the stand-in player container in place of the editor's program file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/Unit1.h"
#include "editor/core/EditorDocument.h"
#include "editor/wizards/frmexewiz.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/SampleMenus.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

class AutorunWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.file("prog"));
        fs::create_directories(dir.file("menus"));
        fs::copy_file(LORIKEET_TEST_CONTAINER, dir.file("prog/Lorikeet Menu Editor.exe"));
        rec->setProgramFile(dir.file("prog/Lorikeet Menu Editor.exe"));
        for (const char* name : {"A.mnf", "B.mnf", "C.mnf"}) writeBlankMenu(name);
        document.MenuFileFolder = menus();
        document.MenuFileName = "C.mnf";
    }

    std::string menus() const { return dir.file("menus") + "/"; }
    std::string menu(const std::string& name) const { return menus() + name; }

    void open() { wizard = std::make_unique<editor::TfrmEXEWizCls>(document); }

    template <typename T>
    T* control(const QString& name) const {
        T* found = wizard->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* text11() const { return control<QLineEdit>(QStringLiteral("Text11")); }
    void next() { control<QPushButton>(QStringLiteral("Command3001"))->click(); }
    void back() { control<QPushButton>(QStringLiteral("Command3000"))->click(); }
    std::string visiblePage() const {
        std::string shown;
        for (const char* name : {"pnlEXE01", "pnlEXE02", "pnlEXE03", "pnlEXE04"})
            if (control<QWidget>(QLatin1String(name))->isVisibleTo(wizard.get())) shown += name;
        return shown;
    }

    // "C* B A": the boxes' captions in order, ticked ones starred.
    std::string boxes() const {
        std::string list;
        for (int i = 1;; ++i) {
            auto* box = wizard->findChild<QCheckBox*>(QStringLiteral("ChkOptn%1").arg(i));
            if (!box) break;
            list += (i > 1 ? " " : "") + box->text().toStdString() + (box->isChecked() ? "*" : "");
        }
        return list;
    }
    void tick(int n, bool on) { control<QCheckBox>(QStringLiteral("ChkOptn%1").arg(n))->setChecked(on); }

    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& m : rec->shownMessages()) texts.push_back(m.text);
        return texts;
    }

    // The members of the package at the end of `path`, in index order, with
    // their letter case.
    std::vector<std::string> packedMembers(const std::string& path) {
        auto file = model::MenuFile::openRead(path);
        model::PackageIndex index;
        std::string why;
        EXPECT_TRUE(file && model::ReadPackageIndex(*file, index, why)) << why;
        std::vector<std::string> names;
        for (const std::string& name : index.storedNames)
            if (!name.empty()) names.push_back(name);
        return names;
    }

    // A menu of no title, buttons or frames in the menus' folder: the least
    // the player shows.
    void writeBlankMenu(const std::string& name) {
        model::TMenuDoc doc;
        doc.Title.clear();
        doc.ButtonCount = 0;
        ASSERT_TRUE(model::WriteMenu(doc, name, menus()).saved) << name;
    }
    // A real menu in the menus' folder, its buttons {caption, command}.
    void writeMenu(const std::string& name, const std::vector<std::pair<std::string, std::string>>& buttons) {
        std::vector<model::TMenuButton> list;
        for (const auto& [caption, command] : buttons) {
            model::TMenuButton b;
            b.Caption = caption;
            b.Command = command;
            list.push_back(b);
        }
        const model::TMenuDoc doc = testsupport::sampleMenu({.buttons = list, .frames = 1});
        ASSERT_TRUE(model::WriteMenu(doc, name, menus()).saved) << name;
    }
    // A file below the menus' folder, its folders made.
    void putFile(const std::string& relative, const std::string& bytes) {
        fs::create_directories(fs::path(menu(relative)).parent_path());
        writeFile(menu(relative), bytes);
    }
    // Ticks (or clears) the box of the menu `caption`.
    void tickMenu(const std::string& caption, bool on = true) {
        for (int i = 1;; ++i) {
            auto* box = wizard->findChild<QCheckBox*>(QStringLiteral("ChkOptn%1").arg(i));
            ASSERT_NE(box, nullptr) << caption;
            if (box->text().toStdString() == caption) return box->setChecked(on);
        }
    }
    std::string radios() const {
        std::string list;
        for (int i = 1;; ++i) {
            auto* radio = wizard->findChild<QRadioButton*>(QStringLiteral("RadOptn%1").arg(i));
            if (!radio) break;
            list += (i > 1 ? " " : "") + radio->text().toStdString() + (radio->isChecked() ? "*" : "");
        }
        return list;
    }
    // Back to page 3 and on again: a disc that is whole asks nothing more.
    void buildAgainAsksNothing() {
        back();
        rec->clear();
        next();
        EXPECT_EQ(messages(), std::vector<std::string>{});
        EXPECT_EQ(wizard->page(), 4);
    }
    // Walks to page 3 with `destination` (none: the default), the open menu
    // and `ticked` chosen.
    void toPage3With(const std::vector<std::string>& ticked, const std::string& destination = {}) {
        open();
        if (!destination.empty()) text11()->setText(QString::fromStdString(destination));
        next();
        for (const std::string& caption : ticked) tickMenu(caption);
        next();
        ASSERT_EQ(wizard->page(), 3);
    }

    // Walks to page 3 with the default destination.
    void toPage3() {
        open();
        next();
        next();
        ASSERT_EQ(wizard->page(), 3);
    }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{
        {.ProgramFolder = dir.file("prog") + "/", .AppTitle = "Lorikeet Menu Editor", .PlayerFileName = {}}};
    editor::EditorDocument document;
    std::unique_ptr<editor::TfrmEXEWizCls> wizard;
};

TEST_F(AutorunWizardTest, OpensOnPage1WithTheDefaultDestination) {
    open();
    EXPECT_EQ(wizard->windowTitle().toStdString(), "Create Autorun Application");
    EXPECT_EQ(text11()->text().toStdString(), menu("Autorun.exe"));
    EXPECT_EQ(wizard->menuFiles(), (std::vector<std::string>{"A.mnf", "B.mnf", "C.mnf"}));
    EXPECT_EQ(visiblePage(), "pnlEXE01");
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("Command3000"))->isVisibleTo(wizard.get()));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("Command3001"))->text().toStdString(), "&Create Autorun >");
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label4"))->text().toStdString(), "Autorun.exe");
}

TEST_F(AutorunWizardTest, Page1NamesSuffixesAndQuestions) {
    struct Case {
        const char* typed;
        std::vector<int> answers;  // to the questions, in order
        int questions;
        int page;
        const char* result;
    };
    // The suffix and the questions asked are WithExeSuffix's and
    // NameQuestions' tables; these show them and the answers' pages.
    const Case cases[] = {
        {"Setup", {}, 0, 2, "Setup.exe"},
        {"Autorun12.exe", {platform::ResNo}, 1, 1, "Autorun12.exe"},
        {"Autorun12.exe", {platform::ResCancel}, 1, 1, "Autorun12.exe"},
        {"Autorun12.exe", {platform::ResYes}, 1, 2, "Autorun12.exe"},
        {"My app.exe", {platform::ResNo}, 1, 1, "My app.exe"},
        {"My app.exe", {platform::ResYes}, 1, 2, "My app.exe"},
        {"My long app.exe", {platform::ResYes, platform::ResYes}, 2, 2, "My long app.exe"},
    };
    for (const Case& c : cases) {
        open();
        rec->clear();
        for (int answer : c.answers) rec->answerNextMessage(answer);
        text11()->setText(QString::fromStdString(menu(c.typed)));
        next();
        EXPECT_EQ(wizard->page(), c.page) << c.typed;
        EXPECT_EQ(text11()->text().toStdString(), menu(c.result)) << c.typed;
        EXPECT_EQ(static_cast<int>(rec->shownMessages().size()), c.questions) << c.typed;
        for (const auto& m : rec->shownMessages()) {
            EXPECT_EQ(m.kind, platform::MsgConfirmation);
            EXPECT_EQ(m.buttons, platform::BtnYes | platform::BtnNo | platform::BtnCancel);
            EXPECT_EQ(m.caption, "Lorikeet Menu Editor");
        }
        if (c.page == 2) {
            EXPECT_EQ(visiblePage(), "pnlEXE02") << c.typed;
            EXPECT_EQ(control<QLabel>(QStringLiteral("Label4"))->text().toStdString(), c.result);
        }
    }
}

// Enter in the destination box goes on, as Next does; it does not browse.
TEST_F(AutorunWizardTest, EnterInTheDestinationIsNext) {
    open();
    wizard->show();
    QTest::keyClick(text11(), Qt::Key_Return);
    EXPECT_TRUE(rec->fileRequests().empty());
    EXPECT_EQ(wizard->page(), 2);
}

TEST_F(AutorunWizardTest, Page1RefusalsAndTheBareName) {
    open();
    text11()->clear();
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{"You must specify a filename."});
    EXPECT_EQ(rec->shownMessages().back().kind, platform::MsgWarning);
    EXPECT_EQ(wizard->page(), 1);

    // A bare name asks where; a cancelled browser gives the root of the
    // file system holding the current folder.
    rec->clear();
    text11()->setText(QStringLiteral("Setup"));
    rec->chooseNextFolder(dir.file("menus"));
    next();
    EXPECT_EQ(text11()->text().toStdString(), menu("Setup.exe"));
    ASSERT_EQ(rec->folderRequests().size(), 1u);
    EXPECT_EQ(rec->folderRequests()[0].title, "Create Autorun EXE in...");
    EXPECT_EQ(rec->folderRequests()[0].folder, "");
    EXPECT_EQ(wizard->page(), 2);

    open();
    rec->setMountPoint("/media/disc");
    text11()->setText(QStringLiteral("Setup"));
    rec->chooseNextFolder(std::nullopt);
    next();
    EXPECT_EQ(text11()->text().toStdString(), "/media/disc/Setup.exe");

    // An empty folder has nothing to pack.
    document.MenuFileFolder = dir.file("prog") + "/";
    open();
    rec->clear();
    next();
    EXPECT_EQ(messages(),
              std::vector<std::string>{"No saved menus could be found.\r\rPlease open or save the menu "
                                       "you wish to use to create your autorun EXE"});
    EXPECT_EQ(wizard->page(), 1);
}

TEST_F(AutorunWizardTest, MenuBoxesOpenMenuFirst) {
    writeFile(menu("Tom & Jerry.mnf"), "x");
    open();
    next();
    EXPECT_EQ(boxes(), "C* B A Tom && Jerry");
    EXPECT_EQ(control<QCheckBox>(QStringLiteral("ChkOptn2"))->geometry().topLeft(), QPoint(8, 30));
    EXPECT_EQ(control<QWidget>(QStringLiteral("pnlChkCon"))->height(), 20 * 4 + 16);

    rec->clear();
    tick(1, false);
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{"You must select your saved settings file."});
    EXPECT_EQ(rec->shownMessages().back().kind, platform::MsgError);
    EXPECT_EQ(wizard->page(), 2);

    tick(3, true);
    tick(4, true);
    next();
    EXPECT_EQ(visiblePage(), "pnlEXE03");
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("RadOptn1"))->text().toStdString(), "A");
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("RadOptn1"))->isChecked());
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("RadOptn2"))->text().toStdString(), "Tom && Jerry");
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("RadOptn2"))->geometry().topLeft(), QPoint(8, 30));
    EXPECT_EQ(wizard->findChild<QRadioButton*>(QStringLiteral("RadOptn3")), nullptr);

    // A menu never opened or saved offers the folder's first file.
    document.MenuFileName.clear();
    open();
    next();
    EXPECT_EQ(boxes(), "A* B C Tom && Jerry");
}

// What was chosen stays chosen when the person goes back and forth.
TEST_F(AutorunWizardTest, ChoicesSurviveBackAndNext) {
    open();
    next();
    tick(3, true);  // A
    next();
    control<QRadioButton>(QStringLiteral("RadOptn2"))->click();  // A
    back();
    EXPECT_EQ(boxes(), "C* B A*");
    next();
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("RadOptn2"))->isChecked());
    back();
    back();
    ASSERT_EQ(wizard->page(), 1);
    next();
    EXPECT_EQ(boxes(), "C* B A*");
    tick(2, true);  // B
    next();
    // C B A: the default chosen before is kept.
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("RadOptn3"))->text().toStdString(), "A");
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("RadOptn3"))->isChecked());
    back();
    tick(3, false);  // A no longer chosen: the menu open in the editor again
    next();
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("RadOptn1"))->isChecked());
    next();
    EXPECT_EQ(wizard->page(), 4);
    EXPECT_EQ(packedMembers(menu("Autorun.exe")), (std::vector<std::string>{"C.mnf", "B.mnf"}));
}

// The default menu offered is the one open in the editor, else the first
// chosen.
TEST_F(AutorunWizardTest, TheMenuOpenInTheEditorIsTheDefault) {
    auto radios = [this] {
        std::string list;
        for (int i = 1;; ++i) {
            auto* radio = wizard->findChild<QRadioButton*>(QStringLiteral("RadOptn%1").arg(i));
            if (!radio) break;
            list += (i > 1 ? " " : "") + radio->text().toStdString() + (radio->isChecked() ? "*" : "");
        }
        return list;
    };
    struct Case {
        const char* open;
        std::vector<int> ticks;  // boxes ticked besides the first
        std::vector<int> unticks;
        std::string radios;  // captions, the selected one starred
    };
    const Case cases[] = {
        {"B.mnf", {2, 3}, {}, "B* A C"},
        {"b.MNF", {2}, {}, "B* A"},
        {"B.mnf", {3}, {1}, "C*"},
        {"", {2, 3}, {}, "A* B C"},
    };
    for (const Case& c : cases) {
        document.MenuFileName = c.open;
        open();
        next();
        for (int n : c.ticks) tick(n, true);
        for (int n : c.unticks) tick(n, false);
        next();
        EXPECT_EQ(radios(), c.radios) << c.open;
    }

    // A default offered but not picked is no choice: with the open menu
    // chosen again, it is offered again.
    document.MenuFileName = "C.mnf";
    open();
    next();
    tick(1, false);  // C
    tick(3, true);   // A
    next();
    EXPECT_EQ(radios(), "A*");
    back();
    tick(1, true);
    next();
    EXPECT_EQ(radios(), "C* A");
}

// Missing folders of the destination are made, and the last page says so.
TEST_F(AutorunWizardTest, MakesTheDestinationsMissingFolders) {
    open();
    text11()->setText(QString::fromStdString(dir.file("discs/spring/Autorun.exe")));
    next();
    next();
    rec->clear();
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{});
    ASSERT_EQ(wizard->page(), 4);
    EXPECT_EQ(packedMembers(dir.file("discs/spring/Autorun.exe")), std::vector<std::string>{"C.mnf"});
    EXPECT_TRUE(fs::exists(dir.file("discs/spring/Autorun.inf")));
    auto* made = control<QLabel>(QStringLiteral("Label13"));
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isHidden());
    EXPECT_EQ(made->text().toStdString(),
              "The folder " + dir.file("discs/spring") + " was created for these files.");

    // An existing folder: nothing to say.
    open();
    next();
    next();
    next();
    ASSERT_EQ(wizard->page(), 4);
    EXPECT_TRUE(control<QLabel>(QStringLiteral("Label13"))->isHidden());

    // A folder that cannot be made: the reason, and nothing left behind.
    writeFile(dir.file("blocker"), "a file");
    open();
    text11()->setText(QString::fromStdString(dir.file("blocker/cd/Autorun.exe")));
    next();
    next();
    rec->clear();
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{"Could not create the folder " + dir.file("blocker/cd") +
                                                   ": Not a directory"});
    EXPECT_EQ(wizard->page(), 3);
    EXPECT_EQ(readFile(dir.file("blocker")), "a file");
}

// A file chosen in Browse's dialog was asked about there; any other existing
// application is asked about once.
TEST_F(AutorunWizardTest, AsksOnceBeforeReplacingAnApplication) {
    writeFile(menu("Autorun.exe"), "the old application");
    writeFile(menu("Start.exe"), "the old application");
    struct Case {
        std::optional<std::string> chosen;  // in Browse's dialog; nullopt: the default path
        std::vector<std::string> questions;
    };
    const std::string replace = "File exists, do you wish to overwrite it?";
    const Case cases[] = {
        {menu("Autorun.exe"), {}},
        {menu("Start"), {replace}},  // the dialog asked about another name
        {std::nullopt, {replace}},
    };
    for (const Case& c : cases) {
        writeFile(menu("Autorun.exe"), "the old application");
        open();
        if (c.chosen) {
            rec->chooseNextFile(*c.chosen);
            control<QPushButton>(QStringLiteral("Button3"))->click();
        }
        next();
        next();
        rec->clear();
        rec->answerNextMessage(platform::ResYes);
        next();
        EXPECT_EQ(messages(), c.questions) << c.chosen.value_or("default");
        ASSERT_EQ(wizard->page(), 4);
        const std::string built = text11()->text().toStdString();
        EXPECT_NE(readFile(built), "the old application");
        // Building again in the same wizard asks no more.
        buildAgainAsksNothing();
    }
}

TEST_F(AutorunWizardTest, BuildsTheDefaultMenuFirstAndNamesTheFiles) {
    toPage3();
    back();
    tick(3, true);  // A, with C ticked
    next();
    control<QRadioButton>(QStringLiteral("RadOptn1"))->setChecked(true);  // C
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(wizard->page(), 4);
    EXPECT_EQ(visiblePage(), "pnlEXE04");
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("Command3001"))->isEnabled());
    EXPECT_EQ(packedMembers(menu("Autorun.exe")), (std::vector<std::string>{"C.mnf", "A.mnf"}));
    EXPECT_EQ(readFile(menu("Autorun.inf")), "[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n");
    EXPECT_TRUE((fs::status(menu("autorun.sh")).permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_TRUE((fs::status(menu("Autorun.exe")).permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label4"))->text().toStdString(), "Autorun.exe");
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label5"))->text().toStdString(), "Autorun.inf");
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label6"))->text().toStdString(), "autorun.sh");

    // Default A this time, with C ticked after it.
    toPage3();
    back();
    tick(3, true);
    next();
    control<QRadioButton>(QStringLiteral("RadOptn2"))->setChecked(true);  // A
    rec->answerNextMessage(platform::ResYes);                             // replace the application
    next();
    EXPECT_EQ(wizard->page(), 4);
    EXPECT_EQ(packedMembers(menu("Autorun.exe")), (std::vector<std::string>{"A.mnf", "C.mnf"}));
}

// A failed build says so and keeps the old application; declining to replace
// it is no failure, and Next asks again.
TEST_F(AutorunWizardTest, FailedBuildsKeepTheOldApplication) {
    writeFile(menu("Autorun.exe"), "the old application");
    struct Case {
        const char* name;
        std::function<void()> spoil;
        int answer;
        std::vector<std::string> messages;
        bool nextEnabled;
    };
    const Case cases[] = {
        {"deleted menu",
         [this] { fs::remove(menu("C.mnf")); },
         platform::ResYes,
         {"C.mnf cannot be opened.\r\rThe autorun application was not created."},
         false},
        {"overwrite declined", [] {}, platform::ResNo, {"File exists, do you wish to overwrite it?"}, true},
    };
    for (const Case& c : cases) {
        toPage3();
        c.spoil();
        rec->clear();
        rec->answerNextMessage(c.answer);
        next();
        EXPECT_EQ(messages(), c.messages) << c.name;
        EXPECT_EQ(wizard->page(), 3) << c.name;
        EXPECT_EQ(visiblePage(), "pnlEXE03") << c.name;
        EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command3000"))->isVisibleTo(wizard.get()));
        EXPECT_EQ(control<QPushButton>(QStringLiteral("Command3001"))->isEnabled(), c.nextEnabled) << c.name;
        EXPECT_EQ(readFile(menu("Autorun.exe")), "the old application") << c.name;
        EXPECT_FALSE(fs::exists(menu("Autorun.inf"))) << c.name;
        EXPECT_FALSE(fs::exists(menu("autorun.sh"))) << c.name;
        // Next comes back by way of page 2.
        back();
        EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command3001"))->isEnabled());
        writeBlankMenu("C.mnf");
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.file("menus")))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"A.mnf", "Autorun.exe", "B.mnf", "C.mnf"}));

    toPage3();
    rec->answerNextMessage(platform::ResNo);
    next();
    rec->answerNextMessage(platform::ResYes);
    next();
    EXPECT_EQ(wizard->page(), 4);
    EXPECT_NE(readFile(menu("Autorun.exe")), "the old application");
}

// A menu the player could not show is refused with the reader's reason (as
// lorikeet-menu pack gives it) before anything is asked or written, whether
// it was ticked or the disc check added it.
TEST_F(AutorunWizardTest, RefusesAMenuThatDoesNotReadWhole) {
    const std::string cut = readFile(menu("A.mnf")).substr(0, 14);
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", "is not a menu file this version reads: the file ends inside the header"},
        {"cut short", cut,
         "is damaged: Title at byte 11: its length is impossible or runs past the end of the file"},
    };
    writeFile(menu("Autorun.exe"), "the old application");
    for (const Case& c : cases) {
        writeFile(menu("B.mnf"), c.bytes);
        toPage3With({"B"});
        rec->clear();
        next();
        EXPECT_EQ(messages(), std::vector<std::string>{"B.mnf " + c.reason +
                                                       ".\r\rThe autorun application was not created."})
            << c.what;
        EXPECT_EQ(wizard->page(), 3) << c.what;
        EXPECT_EQ(readFile(menu("Autorun.exe")), "the old application") << c.what;
        EXPECT_FALSE(fs::exists(menu("Autorun.inf"))) << c.what;
    }

    // Added by the check as a sub-menu a button opens: refused the same way.
    writeMenu("main.mnf", {{"&Help", "b.mnf"}});
    document.MenuFileName = "main.mnf";
    toPage3();
    rec->clear();
    rec->answerNextMessage(platform::ResYes);  // include B.mnf
    next();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].rfind("These buttons open menus that are not among the menus to include:", 0),
              0u);
    EXPECT_EQ(messages()[1], "B.mnf " + cases[1].reason + ".\r\rThe autorun application was not created.");
    EXPECT_EQ(readFile(menu("Autorun.exe")), "the old application");
    EXPECT_FALSE(fs::exists(menu("Autorun.inf")));
}

TEST_F(AutorunWizardTest, AnAutorunInfThatCannotBeWrittenFailsTheBuild) {
    fs::create_directories(menu("Autorun.inf"));
    toPage3();
    rec->clear();
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{"Could not write " + menu("Autorun.inf") + "."});
    EXPECT_EQ(wizard->page(), 3);
    EXPECT_EQ(visiblePage(), "pnlEXE03");
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("Command3001"))->isEnabled());
    EXPECT_TRUE(fs::is_directory(menu("Autorun.inf")));
}

TEST_F(AutorunWizardTest, RefusesTheEditorsOwnProgramAndCaseTwins) {
    document.MenuFileFolder = dir.file("prog") + "/";
    document.MenuFileName = "Main.mnf";
    writeFile(dir.file("prog/Main.mnf"), "menu");
    const std::string editor = readFile(dir.file("prog/Lorikeet Menu Editor.exe"));
    open();
    text11()->setText(QString::fromStdString(dir.file("prog/Lorikeet Menu Editor.exe")));
    rec->answerNextMessage(platform::ResYes);  // the long name
    rec->answerNextMessage(platform::ResYes);  // the spaces
    next();
    next();
    rec->clear();
    next();
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text,
              "Lorikeet Menu Editor could not create the destination EXE.\r\rThe Menu Editor's own program "
              "cannot be replaced by an autorun application.");
    EXPECT_EQ(wizard->page(), 3);
    EXPECT_EQ(readFile(dir.file("prog/Lorikeet Menu Editor.exe")), editor);

    writeFile(dir.file("prog/MAIN.mnf"), "menu");
    open();
    next();
    tick(2, true);
    rec->clear();
    next();
    EXPECT_EQ(wizard->page(), 2);
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_NE(rec->shownMessages()[0].text.find("differ only in letter case"), std::string::npos);
}

TEST_F(AutorunWizardTest, BrowseTakesTheChosenPath) {
    struct Case {
        std::optional<std::string> chosen;
        const char* result;
    };
    // The chosen name's rules are BrowsedDestination's table.
    const Case cases[] = {
        {std::string("/x/cd.mnfs/Menu.mnf"), "/x/cd.mnfs/Menu.exe"},
        {std::nullopt, "/y/Menu.exe"},
    };
    for (const Case& c : cases) {
        open();
        text11()->setText(QStringLiteral("/y/Menu.mnf"));
        rec->clear();
        rec->chooseNextFile(c.chosen);
        control<QPushButton>(QStringLiteral("Button3"))->click();
        EXPECT_EQ(text11()->text().toStdString(), c.result);
        ASSERT_EQ(rec->fileRequests().size(), 1u);
        EXPECT_TRUE(rec->fileRequests()[0].save);
        EXPECT_EQ(rec->fileRequests()[0].request.title, "Create Autorun Application");
        EXPECT_EQ(rec->fileRequests()[0].request.filter, "Autorun Application (*.exe)|*.EXE");
        EXPECT_TRUE(rec->fileRequests()[0].request.overwritePrompt);
    }
}

TEST_F(AutorunWizardTest, TheEditorsCommandOpensTheWizard) {
    rec->setProgramFile(dir.file("prog/Lorikeet Menu Editor.exe"));
    editor::EditorSession session;
    editor::TForm1 window(session);
    window.document().MenuFileFolder = menus();
    window.document().MenuFileName = "C.mnf";
    std::string seen = "not shown";
    QTimer::singleShot(0, [&] {
        if (auto* shown = qobject_cast<editor::TfrmEXEWizCls*>(QApplication::activeModalWidget())) {
            seen = shown->findChild<QLineEdit*>(QStringLiteral("Text11"))->text().toStdString();
            shown->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        }
    });
    window.ToolButton23Click();
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(seen, menu("Autorun.exe"));
}

}  // namespace

namespace {

// The stand-in container with a stand-in Windows player inside, as the build
// makes the editor's once it has the Windows player.
std::string windowsPlayer() {
    return "MZ stand-in Windows player";
}
void carryWindowsPlayer(const std::string& containerPath) {
    const std::string bytes = readFile(containerPath);
    const std::uint32_t m = testsupport::le32At(bytes, bytes.size() - 4);
    const std::string editor = bytes.substr(0, m), player = bytes.substr(m + 4, bytes.size() - m - 8);
    const std::string inner = editor + "ApEX" + windowsPlayer() + testsupport::le32(m);
    writeFile(containerPath,
              inner + "ApEX" + player + testsupport::le32(static_cast<std::uint32_t>(inner.size())));
}

// The disc starts on both desktops when the editor carries the Windows
// player: it is the application, the Linux player goes beside it. Without
// it, or when the publisher says so, the disc is for Linux alone.
TEST_F(AutorunWizardTest, TheDiscStartsOnBothDesktopsWhenTheEditorCarriesTheWindowsPlayer) {
    open();
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label14"))->text().toStdString(),
              "Start the menu of the disc on:");
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1"))->text().toStdString(),
              "Windows and Linux desktops");
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option2"))->text().toStdString(), "Linux desktops only");
    EXPECT_FALSE(control<QRadioButton>(QStringLiteral("Option1"))->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("Option2"))->isChecked());

    carryWindowsPlayer(dir.file("prog/Lorikeet Menu Editor.exe"));
    open();
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("Option1"))->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("Option1"))->isChecked());
    next();
    next();
    next();
    ASSERT_EQ(wizard->page(), 4);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    const std::string app = readFile(menu("Autorun.exe"));
    EXPECT_EQ(app.substr(0, windowsPlayer().size() + 4), windowsPlayer() + "FPAK");
    EXPECT_EQ(packedMembers(menu("Autorun.exe")), (std::vector<std::string>{"C.mnf"}));
    model::CarriedPlayers players;
    ASSERT_TRUE(model::ReadCarriedPlayers(dir.file("prog/Lorikeet Menu Editor.exe"), players));
    EXPECT_EQ(readFile(menu("autorun.bin")),
              std::string(players.linuxPlayer.begin(), players.linuxPlayer.end()));
    EXPECT_TRUE((fs::status(menu("autorun.bin")).permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_NE(readFile(menu("autorun.sh")).find("exec ./'autorun.bin'\n"), std::string::npos);
    EXPECT_EQ(readFile(menu("Autorun.inf")), "[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n");
    auto* linuxLabel = control<QLabel>(QStringLiteral("Label15"));
    EXPECT_EQ(linuxLabel->text().toStdString(), "autorun.bin");
    EXPECT_TRUE(linuxLabel->isVisibleTo(wizard.get()));
    // Nothing overlaps on the last page.
    EXPECT_LE(linuxLabel->geometry().bottom(), control<QLabel>(QStringLiteral("Label12"))->geometry().top());

    // Linux alone: today's layout.
    fs::remove(menu("autorun.bin"));
    open();
    control<QRadioButton>(QStringLiteral("Option2"))->setChecked(true);
    next();
    next();
    rec->answerNextMessage(platform::ResYes);  // replace the application
    next();
    ASSERT_EQ(wizard->page(), 4);
    EXPECT_EQ(readFile(menu("Autorun.exe")).substr(0, players.linuxPlayer.size()),
              std::string(players.linuxPlayer.begin(), players.linuxPlayer.end()));
    EXPECT_FALSE(fs::exists(menu("autorun.bin")));
    EXPECT_NE(readFile(menu("autorun.sh")).find("exec ./'Autorun.exe'\n"), std::string::npos);
    EXPECT_FALSE(control<QLabel>(QStringLiteral("Label15"))->isVisibleTo(wizard.get()));
}

// The last page writes the disc image of the destination folder where the
// publisher chooses, with a progress bar, and tells what it left out.
TEST_F(AutorunWizardTest, TheLastPageMakesTheDiscImage) {
    toPage3();
    next();
    ASSERT_EQ(wizard->page(), 4);
    auto* make = control<QPushButton>(QStringLiteral("Command4"));
    auto* bar = control<QProgressBar>(QStringLiteral("ProgressBar1"));
    auto* done = control<QLabel>(QStringLiteral("Label16"));
    EXPECT_EQ(make->text().toStdString(), "Make a disc image");
    EXPECT_TRUE(make->isVisibleTo(wizard.get()));
    EXPECT_FALSE(bar->isVisibleTo(wizard.get()));

    // Cancelled: nothing written, nothing said.
    rec->chooseNextFile(std::nullopt);
    make->click();
    ASSERT_EQ(rec->fileRequests().size(), 1u);
    EXPECT_EQ(rec->fileRequests()[0].request.title, "Make a Disc Image");
    EXPECT_EQ(rec->fileRequests()[0].request.filter, "Disc Image (*.iso)|*.ISO");
    EXPECT_EQ(rec->fileRequests()[0].request.folder, dir.path().string());
    EXPECT_EQ(rec->fileRequests()[0].request.fileName, "menus.iso");
    EXPECT_FALSE(done->isVisibleTo(wizard.get()));

    fs::create_symlink("/etc/hostname", menu("elsewhere"));
    rec->chooseNextFile(dir.file("Disc"));
    make->click();
    ASSERT_TRUE(fs::is_regular_file(dir.file("Disc.iso")));
    EXPECT_EQ(fs::file_size(dir.file("Disc.iso")) % 2048, 0u);
    EXPECT_TRUE(bar->isVisibleTo(wizard.get()));
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(done->isVisibleTo(wizard.get()));
    // The stand-in menus have no title: the folder names the disc.
    EXPECT_EQ(done->text().toStdString(),
              "The disc image " + dir.file("Disc.iso") + " was written, labelled MENUS.");
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"The disc image was written, but not every file of the folder "
                                        "went into it as it is:\r\relsewhere: a link out of the folder; "
                                        "left out"}));
    EXPECT_TRUE(make->isEnabled());
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command1"))->isEnabled());
    EXPECT_LE(done->geometry().bottom(), control<QWidget>(QStringLiteral("pnlEXE04"))->height());

    // A failure says why and leaves no image.
    rec->chooseNextFile(menu("inside.iso"));
    make->click();
    EXPECT_EQ(messages().back(), "The disc image could not be written.\r\r" + menu("inside.iso") +
                                     ": the image cannot be written inside the folder it holds");
    EXPECT_FALSE(fs::exists(menu("inside.iso")));
}

}  // namespace

namespace {

// Before writing, the wizard looks for every button's target on the disc as
// the player would, and lists what it misses, one button a line.
TEST_F(AutorunWizardTest, ListsTheTargetsTheDiscMisses) {
    writeMenu("main.mnf", {{"&Read me", "%docs\\readme.txt"},
                           {"&Catalogue", "\\docs\\Catalogue.pdf"},
                           {"&Web", "http://www.example.com/"},
                           {"&Help", "help.mnf"}});
    putFile("docs/readme.txt", "read me");
    document.MenuFileName = "main.mnf";
    const std::string question =
        "These buttons open what is not on the disc in " + dir.file("menus") +
        ":\r"
        "\rmain.mnf, button 2 \"&Catalogue\": \\docs\\Catalogue.pdf is not on the disc"
        "\rmain.mnf, button 4 \"&Help\": help.mnf is not on the disc"
        "\r\rCreate the autorun application anyway?";
    // No: nothing is written, and Next asks again.
    toPage3With({});
    rec->clear();
    rec->answerNextMessage(platform::ResNo);
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{question});
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgConfirmation);
    EXPECT_EQ(rec->shownMessages()[0].buttons, platform::BtnYes | platform::BtnNo);
    EXPECT_EQ(wizard->page(), 3);
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command3001"))->isEnabled());
    EXPECT_FALSE(fs::exists(menu("Autorun.exe")));
    EXPECT_FALSE(fs::exists(menu("Autorun.inf")));

    rec->clear();
    rec->answerNextMessage(platform::ResYes);
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{question});
    EXPECT_EQ(wizard->page(), 4);
    EXPECT_EQ(packedMembers(menu("Autorun.exe")), std::vector<std::string>{"main.mnf"});

    // The file put in place: nothing to ask.
    putFile("docs/CATALOGUE.PDF", "pdf");
    writeMenu("help.mnf", {{"&Back", "main.mnf"}});
    toPage3With({"help"});
    rec->clear();
    rec->answerNextMessage(platform::ResYes);  // replace the application
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{"File exists, do you wish to overwrite it?"});
    EXPECT_EQ(wizard->page(), 4);
}

// Building elsewhere, the files the buttons need come from the menus' folder
// to the same place on the disc, folders whole (and what they hold once);
// the wizard says what it copied.
TEST_F(AutorunWizardTest, GathersTheFilesTheButtonsNeedKeepingTheirPaths) {
    writeMenu("main.mnf", {{"&Catalogue", "\\docs\\Catalogue.pdf"},
                           {"&Guides", "%docs\\guides\\"},
                           {"&Tours", "tours.txt"},
                           {"&Moved", "C:\\Work\\price list.pdf"},
                           {"&Birds", "\\docs\\guides\\deep\\birds.txt"}});
    for (const char* file : {"docs/Catalogue.pdf", "docs/guides/walks.txt", "docs/guides/deep/birds.txt",
                             "tours.txt", "lists/Price List.pdf", "unused.txt"})
        putFile(file, file);
    document.MenuFileName = "main.mnf";
    const std::string disc = dir.file("discs/spring");
    const std::string question =
        "These buttons open what is not on the disc in " + disc +
        ":\r"
        "\rmain.mnf, button 1 \"&Catalogue\": \\docs\\Catalogue.pdf is not on the disc"
        "\rmain.mnf, button 2 \"&Guides\": %docs\\guides\\ is not on the disc"
        "\rmain.mnf, button 3 \"&Tours\": tours.txt is not on the disc"
        "\rmain.mnf, button 4 \"&Moved\": C:\\Work\\price list.pdf is not on the disc"
        "\rmain.mnf, button 5 \"&Birds\": \\docs\\guides\\deep\\birds.txt is not on the disc"
        "\r\rThe menus' folder has these; they can be copied to the same place on the disc:\r"
        "\rdocs/Catalogue.pdf\rdocs/guides/\rtours.txt\rlists/Price List.pdf"
        "\r\rCopy them? No creates the autorun application without them.";

    // No: built without them.
    toPage3With({}, disc + "/Autorun.exe");
    rec->clear();
    rec->answerNextMessage(platform::ResNo);
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{question});
    EXPECT_EQ(rec->shownMessages()[0].buttons, platform::BtnYes | platform::BtnNo | platform::BtnCancel);
    ASSERT_EQ(wizard->page(), 4);
    EXPECT_FALSE(fs::exists(disc + "/docs"));

    // Cancel: nothing more is written.
    toPage3With({}, disc + "/Autorun.exe");
    rec->clear();
    rec->answerNextMessage(platform::ResCancel);
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{question});
    EXPECT_EQ(wizard->page(), 3);
    EXPECT_FALSE(fs::exists(disc + "/docs"));

    rec->clear();
    rec->answerNextMessage(platform::ResYes);  // copy
    rec->answerNextMessage(platform::ResYes);  // replace the application
    next();
    ASSERT_EQ(wizard->page(), 4);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              question, "File exists, do you wish to overwrite it?",
                              "Copied to " + disc +
                                  ":\r\rdocs/Catalogue.pdf\rdocs/guides/\rtours.txt\rlists/Price List.pdf"}));
    EXPECT_EQ(rec->shownMessages().back().kind, platform::MsgInformation);
    for (const char* file : {"docs/Catalogue.pdf", "docs/guides/walks.txt", "docs/guides/deep/birds.txt",
                             "tours.txt", "lists/Price List.pdf"})
        EXPECT_EQ(readFile(disc + "/" + file), file) << file;
    EXPECT_FALSE(fs::exists(disc + "/unused.txt"));
    EXPECT_FALSE(fs::exists(disc + "/main.mnf"));
    // The copy's progress, by bytes, ended full.
    EXPECT_EQ(wizard->findChild<QProgressBar*>("ProgressBar1")->value(), 100);
    EXPECT_FALSE(wizard->findChild<QProgressBar*>("ProgressBar1")->isVisibleTo(wizard.get()));

    // The disc is whole now: building again asks nothing about it.
    buildAgainAsksNothing();
}

// A file the buttons reach outside the menus' folder is named, never copied.
TEST_F(AutorunWizardTest, NamesAFileOutsideTheMenusFolderAndLeavesIt) {
    writeMenu("main.mnf", {{"&Catalogue", "\\docs\\Catalogue.pdf"}, {"&Prices", "..\\shared\\Prices.pdf"}});
    putFile("docs/Catalogue.pdf", "pdf");
    fs::create_directories(dir.file("shared"));
    writeFile(dir.file("shared/Prices.pdf"), "prices");
    document.MenuFileName = "main.mnf";
    const std::string disc = dir.file("discs/spring");
    toPage3With({}, disc + "/Autorun.exe");
    rec->clear();
    rec->answerNextMessage(platform::ResYes);
    next();
    ASSERT_EQ(wizard->page(), 4);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0],
              "These buttons open what is not on the disc in " + disc +
                  ":\r"
                  "\rmain.mnf, button 1 \"&Catalogue\": \\docs\\Catalogue.pdf is not on the disc"
                  "\rmain.mnf, button 2 \"&Prices\": ..\\shared\\Prices.pdf is not on the disc"
                  "\r\rThe menus' folder has these; they can be copied to the same place on the disc:\r"
                  "\rdocs/Catalogue.pdf"
                  "\r\rThese are not copied:\r\r" +
                  dir.file("shared/Prices.pdf") +
                  " (outside the menus' folder)"
                  "\r\rCopy them? No creates the autorun application without them.");
    EXPECT_EQ(messages()[1], "Copied to " + disc + ":\r\rdocs/Catalogue.pdf");
    EXPECT_TRUE(fs::exists(disc + "/docs/Catalogue.pdf"));
    EXPECT_FALSE(fs::exists(dir.file("discs/shared")));
    EXPECT_FALSE(fs::exists(disc + "/shared"));

    // Nothing to copy but an outside file: only the question whether to go on.
    writeMenu("main.mnf", {{"&Prices", "..\\shared\\Prices.pdf"}});
    toPage3With({}, disc + "/Autorun.exe");
    rec->clear();
    rec->answerNextMessage(platform::ResNo);
    next();
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "These buttons open what is not on the disc in " + disc +
                              ":\r\rmain.mnf, button 1 \"&Prices\": ..\\shared\\Prices.pdf is not on the disc"
                              "\r\rThese are not copied:\r\r" +
                              dir.file("shared/Prices.pdf") +
                              " (outside the menus' folder)\r\rCreate the autorun application anyway?"});
    EXPECT_EQ(wizard->page(), 3);
}

// A sub-menu a button opens but the person left out is offered; once ticked,
// its own buttons are checked too.
TEST_F(AutorunWizardTest, OffersTheSubMenusLeftOut) {
    writeMenu("main.mnf", {{"&Tours", "Tours.mnf"}, {"&Help", "help.mnf"}, {"E&xit", ""}});
    writeMenu("tours.mnf", {{"&Walks", "walks.mnf"}, {"&Back", "main.mnf"}});
    writeMenu("walks.mnf", {{"&Back", "tours.mnf"}});
    document.MenuFileName = "main.mnf";
    toPage3With({});
    EXPECT_EQ(boxes(), "main* B C A tours walks");

    // Cancel: as it was.
    rec->clear();
    rec->answerNextMessage(platform::ResCancel);
    next();
    EXPECT_EQ(messages(),
              std::vector<std::string>{
                  "These buttons open menus that are not among the menus to include:\r"
                  "\rmain.mnf, button 1 \"&Tours\": Tours.mnf is not on the disc\r\rInclude this menu?"});
    EXPECT_EQ(wizard->page(), 3);
    EXPECT_FALSE(fs::exists(menu("Autorun.exe")));

    rec->clear();
    rec->answerNextMessage(platform::ResYes);  // tours
    rec->answerNextMessage(platform::ResYes);  // walks, which tours opens
    rec->answerNextMessage(platform::ResYes);  // help.mnf is nowhere: build anyway
    next();
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "These buttons open menus that are not among the menus to include:\r"
                  "\rmain.mnf, button 1 \"&Tours\": Tours.mnf is not on the disc\r\rInclude this menu?",
                  "These buttons open menus that are not among the menus to include:\r"
                  "\rtours.mnf, button 1 \"&Walks\": walks.mnf is not on the disc\r\rInclude this menu?",
                  "These buttons open what is not on the disc in " + dir.file("menus") +
                      ":\r\rmain.mnf, button 2 \"&Help\": help.mnf is not on the disc"
                      "\r\rCreate the autorun application anyway?"}));
    ASSERT_EQ(wizard->page(), 4);
    EXPECT_EQ(packedMembers(menu("Autorun.exe")),
              (std::vector<std::string>{"main.mnf", "tours.mnf", "walks.mnf"}));
    back();
    back();
    EXPECT_EQ(boxes(), "main* B C A tours* walks*");
}

// The default offered is the menu the others are opened from, not the
// sub-menu that happens to be open in the editor; the last page names it.
TEST_F(AutorunWizardTest, TheMenuTheOthersOpenFromIsTheDefault) {
    writeMenu("main.mnf", {{"&Tours", "tours.mnf"}, {"&Help", "help.mnf"}});
    writeMenu("tours.mnf", {{"&Back", "main.mnf"}});
    writeMenu("help.mnf", {{"&Back", "main.mnf"}});
    document.MenuFileName = "tours.mnf";
    toPage3With({"main", "help"});
    EXPECT_EQ(radios(), "tours help main*");
    next();
    ASSERT_EQ(wizard->page(), 4);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(packedMembers(menu("Autorun.exe")),
              (std::vector<std::string>{"main.mnf", "help.mnf", "tours.mnf"}));
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label17"))->text().toStdString(),
              "The disc starts with the menu main.mnf.");

    // No menu above the others among those chosen: the one open in the editor.
    toPage3With({"help"});
    EXPECT_EQ(radios(), "tours* help");
    // What the person picks stays picked.
    control<QRadioButton>(QStringLiteral("RadOptn2"))->click();
    back();
    tickMenu("main");
    next();
    EXPECT_EQ(radios(), "tours help* main");
}

}  // namespace
