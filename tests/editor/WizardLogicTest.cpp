// The wizards' decisions without windows: names, paths, page flow, menus to
// pack and command strings.
#include <gtest/gtest.h>

#include "editor/wizards/WizardLogic.h"

namespace {

using namespace editor::wizards;

// WithExeSuffix appends .exe unless the name already ends in it in any case, so Start.EXE is kept.
// BrowsedDestination instead swaps a trailing lowercase .mnf on the last path part for .exe:
// /cd/Menu.mnf gives /cd/Menu.exe, while Menu.MNF and a folder named a.mnf fall back to the plain
// suffix rule.
TEST(AutorunWizardLogic, DestinationNamesAndBrowse) {
    struct Case {
        const char* typed;
        const char* typedResult;
        const char* browsedResult;
    };
    const Case cases[] = {
        {"/cd/Setup", "/cd/Setup.exe", "/cd/Setup.exe"},
        {"/cd/Start.EXE", "/cd/Start.EXE", "/cd/Start.EXE"},
        {"/cd/Autorun1.exe", "/cd/Autorun1.exe", "/cd/Autorun1.exe"},
        {"/cd/Menu.mnf", "/cd/Menu.mnf.exe", "/cd/Menu.exe"},
        {"/x/cd.mnfs/Menu.mnf", "/x/cd.mnfs/Menu.mnf.exe", "/x/cd.mnfs/Menu.exe"},
        {"/x/a.mnf/b", "/x/a.mnf/b.exe", "/x/a.mnf/b.exe"},
        {"Menu.MNF", "Menu.MNF.exe", "Menu.MNF.exe"},
    };
    // Each name goes through both functions, and streaming c.typed into the expectation names the
    // failing input in the report.
    for (const Case& c : cases) {
        EXPECT_EQ(WithExeSuffix(c.typed), c.typedResult) << c.typed;
        EXPECT_EQ(BrowsedDestination(c.typed), c.browsedResult) << c.typed;
    }
}

// Length is raised when the name before .exe is longer than eight characters (Autorun1 has eight,
// Autorun12 nine), Spaces for any space; when both apply they come in that order.
TEST(AutorunWizardLogic, NameQuestions) {
    using Q = std::vector<NameQuestion>;
    EXPECT_EQ(NameQuestions("Autorun1.exe"), Q{});
    EXPECT_EQ(NameQuestions("Autorun12.exe"), Q{NameQuestion::Length});
    EXPECT_EQ(NameQuestions("a b.exe"), Q{NameQuestion::Spaces});
    EXPECT_EQ(NameQuestions("My Autorun.exe"), (Q{NameQuestion::Length, NameQuestion::Spaces}));
    // The question texts break lines with bare \r characters, two of them for a blank line.
    EXPECT_EQ(NameQuestionText(NameQuestion::Length),
              "For compatibility with all Microsoft\xAE Windows\xAE operating systems we recommend\rthe "
              "application name is no longer than eight characters.\r\rWould you like to continue?");
    EXPECT_EQ(NameQuestionText(NameQuestion::Spaces),
              "For compatibility with all Microsoft\xAE Windows\xAE operating systems we recommend\rthe "
              "application name does not contain spaces.\r\rWould you like to continue?");
    // BareNameDestination puts the name in the given folder when there is one, else in the second
    // argument, joining with one slash so the root gives /Setup.exe rather than a doubled slash.
    EXPECT_EQ(BareNameDestination(std::string("/media/cd"), "/", "Setup.exe"), "/media/cd/Setup.exe");
    EXPECT_EQ(BareNameDestination(std::nullopt, "/", "Setup.exe"), "/Setup.exe");
    EXPECT_EQ(BareNameDestination(std::nullopt, "/home", "Setup.exe"), "/home/Setup.exe");
}

// AutorunNextPage takes the page and 1 for Next or 0 for Back: Back from page 1 stays there,
// otherwise the page moves by one. Page 1 hides Back and shows the create caption, the last page,
// 4, disables Next, and each & marks a caption's keyboard accelerator.
TEST(AutorunWizardLogic, PagesAndButtons) {
    EXPECT_EQ(AutorunNextPage(1, 0), 1);
    EXPECT_EQ(AutorunNextPage(1, 1), 2);
    EXPECT_EQ(AutorunNextPage(3, 0), 2);
    EXPECT_EQ(AutorunNextPage(3, 1), 4);
    const AutorunButtons first = AutorunButtonsFor(1), third = AutorunButtonsFor(3),
                         last = AutorunButtonsFor(4);
    EXPECT_FALSE(first.backVisible);
    EXPECT_EQ(first.nextCaption, "&Create Autorun >");
    EXPECT_TRUE(first.nextEnabled);
    EXPECT_TRUE(third.backVisible);
    EXPECT_EQ(third.nextCaption, "N&ext >");
    EXPECT_TRUE(third.nextEnabled);
    EXPECT_FALSE(last.nextEnabled);
}

// MenuBoxFiles and PackOrder put the chosen menu first by trading places with the first entry, so
// C among A, B, C gives C, B, A with B kept in the middle. The match ignores case, and an empty or
// absent choice or an empty list leaves the order as it is.
TEST(AutorunWizardLogic, MenuBoxesAndPackOrder) {
    using V = std::vector<std::string>;
    const V folder{"A.mnf", "B.mnf", "C.mnf"};
    EXPECT_EQ(MenuBoxFiles(folder, "C.mnf"), (V{"C.mnf", "B.mnf", "A.mnf"}));
    EXPECT_EQ(MenuBoxFiles(folder, ""), folder);
    EXPECT_EQ(MenuBoxFiles(folder, "A.mnf"), folder);
    EXPECT_EQ(MenuBoxFiles(V{"a.mnf", "MENU.MNF"}, "menu.mnf"), (V{"MENU.MNF", "a.mnf"}));
    EXPECT_EQ(MenuBoxFiles(V{}, "C.mnf"), V{});

    // MenuCaption drops the extension whatever its case and doubles each &, so the caption shows
    // the character instead of an accelerator.
    EXPECT_EQ(MenuCaption("Tom & Jerry.mnf"), "Tom && Jerry");
    EXPECT_EQ(MenuCaption("MENU.MNF"), "MENU");

    // The default offered: the one chosen before, else the open menu, else the first.
    EXPECT_EQ(DefaultMenuIndex(V{"C.mnf", "A.mnf"}, "A.mnf", "C.mnf"), 1u);
    // The earlier choice B.mnf is not in the list, so the open menu A.mnf decides, giving index 1.
    EXPECT_EQ(DefaultMenuIndex(V{"C.mnf", "A.mnf"}, "B.mnf", "A.mnf"), 1u);
    // With no exact match, the open menu is matched ignoring case: a.MNF finds A.mnf.
    EXPECT_EQ(DefaultMenuIndex(V{"C.mnf", "A.mnf"}, "", "a.MNF"), 1u);
    // An exact match wins over one that differs only in case, so Menu.mnf picks index 1 although
    // MENU.mnf at 0 also matches ignoring case.
    EXPECT_EQ(DefaultMenuIndex(V{"MENU.mnf", "Menu.mnf"}, "", "Menu.mnf"), 1u);
    // With no match at all, or nothing to match, the first entry is offered.
    EXPECT_EQ(DefaultMenuIndex(V{"C.mnf", "A.mnf"}, "", "B.mnf"), 0u);
    EXPECT_EQ(DefaultMenuIndex(V{"C.mnf", "A.mnf"}, "", ""), 0u);

    EXPECT_EQ(PackOrder(V{"A.mnf", "C.mnf"}, "C.mnf"), (V{"C.mnf", "A.mnf"}));
    EXPECT_EQ(PackOrder(V{"A.mnf", "B.mnf", "C.mnf"}, "C.mnf"), (V{"C.mnf", "B.mnf", "A.mnf"}));
    EXPECT_EQ(PackOrder(V{"A.mnf", "B.mnf"}, "A.mnf"), (V{"A.mnf", "B.mnf"}));

    // An empty selection is refused with this text and kind 1.
    EXPECT_EQ(MenuSelectionRefusal(V{})->text, "You must select your saved settings file.");
    EXPECT_EQ(MenuSelectionRefusal(V{})->kind, 1);
    EXPECT_FALSE(MenuSelectionRefusal(V{"a.mnf", "b.mnf"}));
    // Names that differ only in case are refused, and the text quotes both in the order they were
    // selected.
    EXPECT_NE(
        MenuSelectionRefusal(V{"Menu.mnf", "b.mnf", "MENU.mnf"})->text.find("\"Menu.mnf\" and \"MENU.mnf\""),
        std::string::npos);
    // 99 menus pass; adding the 100th brings the refusal with the limit text.
    V many;
    for (int i = 0; i < 99; ++i) many.push_back("m" + std::to_string(i) + ".mnf");
    EXPECT_FALSE(MenuSelectionRefusal(many));
    many.push_back("m99.mnf");
    EXPECT_EQ(MenuSelectionRefusal(many)->text,
              "An autorun application can hold at most 99 menus.\r\rPlease select fewer menus.");
}

// CommandNextStep takes the action, the step (0 to 2) and 1 for Next or 0 for Back. SubMenu skips
// step 1, the menu-action page, both ways, so Next from 0 lands on 2 and Back from 2 on 0;
// NoAction and NoActionSound skip step 2, so Next from 1 lands on 3; Back from step 0 stays at 0.
TEST(CommandWizardLogic, StepsAndPages) {
    // Next from each step, then Back from each step, as "next|back" per action.
    struct Case {
        ButtonAction action;
        int next[3];
        int back[3];
    };
    using A = ButtonAction;
    const Case cases[] = {
        {A::Document, {1, 2, 3}, {0, 0, 1}}, {A::SubMenu, {2, 2, 3}, {0, 0, 0}},
        {A::NoAction, {1, 3, 3}, {0, 0, 1}}, {A::NoActionSound, {1, 3, 3}, {0, 0, 1}},
        {A::Email, {1, 2, 3}, {0, 0, 1}},
    };
    for (const Case& c : cases)
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(CommandNextStep(c.action, step, 1), c.next[step]) << int(c.action) << " " << step;
            EXPECT_EQ(CommandNextStep(c.action, step, 0), c.back[step]) << int(c.action) << " " << step;
        }
    // The third page depends on the action: documents, applications, folders and submenus ask for
    // a target, sites and e-mail for an address, and a message for its text. Steps 1 and 3 are
    // checked here for Document only.
    const std::pair<A, CommandPage> thirdPages[] = {
        {A::Document, CommandPage::Target},      {A::Application, CommandPage::Target},
        {A::Folder, CommandPage::Target},        {A::SubMenu, CommandPage::Target},
        {A::InternetSite, CommandPage::Address}, {A::Email, CommandPage::Address},
        {A::Message, CommandPage::Message},
    };
    for (const auto& [action, page] : thirdPages) EXPECT_EQ(CommandPageFor(action, 2), page);
    EXPECT_EQ(CommandPageFor(A::Document, 1), CommandPage::MenuAction);
    EXPECT_EQ(CommandPageFor(A::Document, 3), CommandPage::Finish);
}

// CommandFor uses only the fields its action needs. Folder adds a missing trailing backslash;
// SubMenu turns Help into Help.mnf but keeps Help.MNF; Message prefixes $ and turns each line
// break, whether \r\n, \n or \r, into one separator byte, keeping empty lines; NoActionSound gives
// * and NoAction nothing; Email adds ?Subject= only for a non-empty subject, with spaces kept as
// typed.
TEST(CommandWizardLogic, CommandStrings) {
    struct Case {
        ButtonAction action;
        const char* target;
        const char* address;
        const char* message;
        const char* subject;
        const char* command;
    };
    using A = ButtonAction;
    // The message expectations split their string literals before four and b because a hex escape
    // would otherwise take those hex-digit letters into its byte value.
    const Case cases[] = {
        {A::Document, "\\Docs\\Guide.pdf", "", "", "", "\\Docs\\Guide.pdf"},
        {A::Application, "\\bin\\run.exe", "", "", "", "\\bin\\run.exe"},
        {A::Folder, "\\Docs\\", "", "", "", "\\Docs\\"},
        {A::Folder, "\\Docs", "", "", "", "\\Docs\\"},
        {A::InternetSite, "", "https://example.com/", "", "", "https://example.com/"},
        {A::SubMenu, "Help.MNF", "", "", "", "Help.MNF"},
        {A::SubMenu, "Help", "", "", "", "Help.mnf"},
        {A::Message, "", "", "one\r\ntwo\nthree\rfour", "",
         "$one\xB6two\xB6three\xB6"
         "four"},
        {A::Message, "", "", "a\n\nb", "",
         "$a\xB6\xB6"
         "b"},
        {A::NoActionSound, "x", "y", "z", "", "*"},
        {A::NoAction, "x", "y", "z", "", ""},
        {A::Email, "", "me@example.com", "", "", "mailto:me@example.com"},
        {A::Email, "", "me@example.com", "", "Hello there", "mailto:me@example.com?Subject=Hello there"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandFor(c.action, c.target, c.address, c.message, c.subject), c.command) << c.command;

    // MenuFlagsFor maps option 0 to neither flag, 1 to minimising the menu and 2 to exiting it.
    EXPECT_EQ(MenuFlagsFor(0).exitMenu || MenuFlagsFor(0).minimiseMenu, false);
    EXPECT_TRUE(MenuFlagsFor(1).minimiseMenu && !MenuFlagsFor(1).exitMenu);
    EXPECT_TRUE(MenuFlagsFor(2).exitMenu && !MenuFlagsFor(2).minimiseMenu);
    // Path advice is shown only for the action values 0, 1 and 2, checked over every value below
    // kButtonActions.
    for (int a = 0; a < kButtonActions; ++a) EXPECT_EQ(ShowsPathAdvice(A(a)), a <= 2) << a;
}

// Each action gets its own browser: Folder picks folders, SubMenu is nameOnly to match submenu
// commands that hold just a file name, and each filter takes the form description|patterns.
TEST(CommandWizardLogic, BrowsersAndDiscPaths) {
    EXPECT_TRUE(TargetBrowserFor(ButtonAction::Folder).folder);
    EXPECT_EQ(TargetBrowserFor(ButtonAction::Folder).title, "Open Target Folder");
    const TargetBrowser menu = TargetBrowserFor(ButtonAction::SubMenu);
    EXPECT_TRUE(menu.nameOnly);
    EXPECT_EQ(menu.title, "Open Target Menu");
    EXPECT_EQ(menu.filter, "Lorikeet Menu (*.mnf)|*.MNF");
    EXPECT_EQ(TargetBrowserFor(ButtonAction::Application).filter, "Applications (*.exe)|*.EXE");
    EXPECT_EQ(TargetBrowserFor(ButtonAction::Document).title, "Open Target File");
    EXPECT_EQ(TargetBrowserFor(ButtonAction::Document).filter, "All Files (*.*)|*.*");

    struct Case {
        const char* path;
        const char* mount;
        const char* disc;
    };
    // DiscPath strips the mount folder, with or without its trailing slash, and turns the rest
    // into a backslash path from the disc root. The mount itself gives a lone backslash, and a
    // path outside it, including /media/u/CDX beside /media/u/CD, is converted whole.
    const Case cases[] = {
        {"/media/u/CD/Docs/a.pdf", "/media/u/CD", "\\Docs\\a.pdf"},
        {"/media/u/CD/Docs/a.pdf", "/media/u/CD/", "\\Docs\\a.pdf"},
        {"/media/u/CD", "/media/u/CD", "\\"},
        {"/home/u/a.pdf", "/", "\\home\\u\\a.pdf"},
        {"/media/u/CDX/a.pdf", "/media/u/CD", "\\media\\u\\CDX\\a.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(DiscPath(c.path, c.mount), c.disc) << c.path;

    // PathOnDisc resolves . and .. before checking, then gives a backslash path only for files
    // inside the folder. spring/./docs/../Catalogue.pdf becomes \Catalogue.pdf, while
    // spring/../a.pdf ends outside and yields nothing, as do springtime beside spring and an empty
    // folder.
    const struct {
        const char* path;
        const char* folder;
        std::optional<std::string> onDisc;
    } onDisc[] = {
        {"/srv/discs/spring/docs/Catalogue.pdf", "/srv/discs/spring/", "\\docs\\Catalogue.pdf"},
        {"/srv/discs/spring/docs/Catalogue.pdf", "/srv/discs/spring", "\\docs\\Catalogue.pdf"},
        {"/srv/discs/spring/./docs/../Catalogue.pdf", "/srv/discs/spring/", "\\Catalogue.pdf"},
        {"/srv/discs/spring", "/srv/discs/spring/", "\\"},
        {"/srv/discs/springtime/a.pdf", "/srv/discs/spring/", std::nullopt},
        {"/srv/discs/a.pdf", "/srv/discs/spring/", std::nullopt},
        {"/srv/discs/spring/../a.pdf", "/srv/discs/spring/", std::nullopt},
        {"/srv/discs/spring/a.pdf", "", std::nullopt},
    };
    for (const auto& c : onDisc) EXPECT_EQ(PathOnDisc(c.path, c.folder), c.onDisc) << c.path;

    // A name is missing when nothing but spaces remains after one trailing .mnf in any case is
    // removed; a .mnf keeps its a, and x.mnf.mnf loses only the last suffix.
    for (const char* missing : {"", "  ", ".mnf", " .MNF"}) EXPECT_TRUE(MenuNameMissing(missing)) << missing;
    for (const char* named : {"Help", "Help.mnf", "a .mnf", "x.mnf.mnf"})
        EXPECT_FALSE(MenuNameMissing(named)) << named;
}

}  // namespace
