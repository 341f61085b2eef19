// The editor's plain document commands and naming rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/core/EditorCommands.h"
#include "editor/core/EditorDocument.h"
#include "tests/support/TestSupport.h"

using namespace editor;

// MenuSaveName replaces only the last extension of the file name with lowercase .mnf, or appends
// it when there is none. Dots in folder names do not count, and a name whose only dot comes first,
// like .hidden, is taken as having no extension.
TEST(EditorNames, SaveAsGivesTheMenuExtensionOnlyToTheFileName) {
    const struct {
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"/m/Menu1", "/m/Menu1.mnf"},
        {"/m/Menu1.txt", "/m/Menu1.mnf"},
        {"/m/Menu1.MNF", "/m/Menu1.mnf"},
        {"/m/Menu1.mnf", "/m/Menu1.mnf"},
        {"/m/my.menus/Menu1", "/m/my.menus/Menu1.mnf"},
        {"/m/my.menus/Menu1.old.txt", "/m/my.menus/Menu1.old.mnf"},
        {"/m/.hidden", "/m/.hidden.mnf"},
        {"Menu1", "Menu1.mnf"},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuSaveName(c.chosen), c.saved) << c.chosen;
}

TEST(EditorNames, PathsCaptionsAndNumberedNames) {
    // SplitPath keeps the trailing slash on the folder and gives an empty folder for a bare name,
    // so folder followed by name rebuilds the path.
    EXPECT_EQ(SplitPath("/a/b.c/Menu1.mnf").folder, "/a/b.c/");
    EXPECT_EQ(SplitPath("/a/b.c/Menu1.mnf").name, "Menu1.mnf");
    EXPECT_EQ(SplitPath("Menu1.mnf").folder, "");
    EXPECT_EQ(SplitPath("Menu1.mnf").name, "Menu1.mnf");
    // A menu file name needs the .mnf extension in any case; a bare mnf without the dot is
    // refused.
    EXPECT_TRUE(HasMenuFileName("Menu1.MNF"));
    EXPECT_FALSE(HasMenuFileName(""));
    EXPECT_FALSE(HasMenuFileName("mnf"));
    EXPECT_EQ(WindowCaption("Menu1.mnf", "Disc Menu", "Lorikeet menu editor"),
              "Menu1.mnf (Disc Menu) - Lorikeet menu editor");
}

// The file name wins when there is one, else the title, else the words the new menu.
TEST(EditorNames, TheQuestionAboutUnsavedChangesNamesTheFileElseTheTitle) {
    const struct {
        std::string title, fileName, question;
    } cases[] = {
        {"Disc Menu", "Menu1.mnf", "Do you want to save the changes you made to Menu1.mnf"},
        {"Spring Catalogue", "", "Do you want to save the changes you made to Spring Catalogue"},
        {"", "", "Do you want to save the changes you made to the new menu"},
        {"Spring Catalogue", "Spring.mnf", "Do you want to save the changes you made to Spring.mnf"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveChangesQuestion(c.fileName, c.title), c.question) << c.title;
}

TEST(EditorNames, SaveAsProposesANameMadeFromTheTitle) {
    const struct {
        const char* title;
        const char* name;
    } names[] = {
        {"Disc Menu", "Disc Menu.mnf"},
        {"Spring/Summer: \"Tour\"", "Spring Summer Tour.mnf"},
        {"  ..hidden  ", "hidden.mnf"},
        {"a\\b*c?d<e>f|g", "a b c d e f g.mnf"},
        {"\"\"", ""},
        {"", ""},
    };
    for (const auto& n : names) EXPECT_EQ(MenuNameFromTitle(n.title), n.name) << n.title;
    // Long titles are cut to 100 characters before the extension: 300 x's give 100 of them plus
    // .mnf.
    EXPECT_EQ(MenuNameFromTitle(std::string(300, 'x')), std::string(100, 'x') + ".mnf");
}

// No argument, an empty one or a bare pair of quotes names no menu. An absolute path is used as
// given, and a relative one is joined to the folder passed second.
TEST(EditorNames, StartupArgument) {
    const struct {
        std::optional<std::string> argument;
        std::optional<std::string> menu;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"\"\"", std::nullopt},
        {"/discs/main.mnf", "/discs/main.mnf"},
        {"main.mnf", "/home/publisher/menus/main.mnf"},
        {"sub/main.mnf", "/home/publisher/menus/sub/main.mnf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupMenuPath(c.argument, "/home/publisher/menus"), c.menu)
            << c.argument.value_or("(none)");
}

// ListMenus returns only regular files ending in .mnf in any case, sorted ignoring case and cut to
// the first 20. a.txt, amnf and the folder A.mnf are left out, and a missing folder gives an empty
// list.
TEST(EditorMenuList, FirstTwentyMenuFilesInCaseInsensitiveOrder) {
    testsupport::TempDir dir;
    std::vector<std::string> expected;
    for (int i = 0; i < 25; ++i) {
        // Alternate letter cases, so a case-sensitive sort would put them apart.
        char name[16];
        std::snprintf(name, sizeof name, i % 2 ? "menu%02d.MNF" : "Menu%02d.mnf", i);
        testsupport::writeFile(dir.file(name), "x");
        // Only the first 20 of the 25 names are expected, since the names sort by their two-digit
        // numbers.
        if (i < 20) expected.push_back(name);
    }
    testsupport::writeFile(dir.file("a.txt"), "x");
    testsupport::writeFile(dir.file("amnf"), "x");
    std::filesystem::create_directory(dir.file("A.mnf"));
    EXPECT_EQ(ListMenus(dir.path().string() + "/"), expected);
    EXPECT_TRUE(ListMenus(dir.file("missing/")).empty());
}

// NewMenu rebuilds the menu: one &Close Menu button with ExitMenu -1 at DefaultHeight, the title
// Disc Menu, no gap and one 270 by 220 frame, and it forgets the file name and folder. Position,
// ExpiryYear, AnimationMode and the undo count survive.
TEST(EditorDocumentCommands, NewMenuKeepsPaletteSettingsAndForgetsTheFile) {
    EditorDocument d;
    d.doc.Position = 4;
    d.doc.ExpiryYear = "2030";
    d.doc.AnimationMode = 3;
    d.doc.ButtonCount = 3;
    d.doc.Title = "Old";
    d.doc.ButtonGap = 9;
    d.MenuFileName = "Old.mnf";
    d.MenuFileFolder = "/m/";
    d.DefaultHeight = 30;
    d.UndoCount = 2;
    NewMenu(d);
    EXPECT_EQ(d.doc.ButtonCount, 1);
    EXPECT_EQ(d.doc.button(1).Caption, "&Close Menu");
    EXPECT_EQ(d.doc.button(1).ExitMenu, -1);
    EXPECT_EQ(d.doc.button(1).Height, 30);
    EXPECT_EQ(d.doc.Title, "Disc Menu");
    EXPECT_EQ(d.doc.ButtonGap, 0);
    EXPECT_EQ(d.doc.FrameCount, 1);
    EXPECT_EQ(d.doc.Frames[0].width, 270);
    EXPECT_EQ(d.doc.Frames[0].height, 220);
    EXPECT_EQ(d.doc.Position, 4);
    EXPECT_EQ(d.doc.ExpiryYear, "2030");
    EXPECT_EQ(d.doc.AnimationMode, 3);
    EXPECT_EQ(d.MenuFileName, "");
    EXPECT_EQ(d.MenuFileFolder, "");
    EXPECT_EQ(d.UndoCount, 2);
}

// CompleteOpenedMenu fills out a menu read from a file. A frame count of 0 becomes one placeholder
// frame; frames missing past those present get placeholders while present frames keep their
// pixels; and a menu with no buttons gives false.
TEST(EditorDocumentCommands, AnOpenedMenuAlwaysHasButtonsAndPictures) {
    model::TMenuDoc noFrames;
    noFrames.ButtonCount = 2;
    noFrames.FrameCount = 0;
    ASSERT_TRUE(CompleteOpenedMenu(noFrames));
    EXPECT_EQ(noFrames.FrameCount, 1);
    EXPECT_EQ(noFrames.Frames[0], PlaceholderFrame());

    model::TMenuDoc missingFrame;
    missingFrame.FrameCount = 2;
    missingFrame.Frames[0] = PlaceholderFrame();
    missingFrame.Frames[0].pixels.edit()[0] = 0x123456;
    ASSERT_TRUE(CompleteOpenedMenu(missingFrame));
    EXPECT_EQ(missingFrame.Frames[0].pixels[0], 0x123456u);
    EXPECT_EQ(missingFrame.Frames[1], PlaceholderFrame());

    model::TMenuDoc noButtons;
    noButtons.ButtonCount = 0;
    EXPECT_FALSE(CompleteOpenedMenu(noButtons));
}
