// The launcher carrying out buttons against a menu window stand-in and the
// recording desktop, on a disc in a temporary folder.
#include "tests/player/LauncherFixture.h"

namespace {

using V = std::vector<std::string>;

// A "*" command plays noaction.wav from the program folder, waited for, only when that file
// exists; either way ExitMenu is not applied, the host gets no call and the launch is no longer
// busy afterwards.
TEST_F(LauncherTest, StarPlaysNoActionSoundAndNeverAppliesTheMenuAction) {
    button(1, "*").ExitMenu = 1;
    click(1);
    EXPECT_TRUE(rec->playedSounds().empty());
    EXPECT_TRUE(host.calls.empty());

    put("Menus/noaction.wav");
    click(1);
    ASSERT_EQ(rec->playedSounds().size(), 1u);
    EXPECT_EQ(rec->playedSounds()[0].file, root + "/Menus/noaction.wav");
    EXPECT_TRUE(rec->playedSounds()[0].wait);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(host.state.LaunchBusy);
}

TEST_F(LauncherTest, MessageOfTwoLinesThenTheExitAction) {
    // The 0xB6 byte in a "$" command splits the text into lines, and the message shows it as "\r".
    button(1, "$Welcome\xb6Please insert disc 2").ExitMenu = 1;
    // Logging the message into host.calls places it in the host's sequence: the click sound is
    // waited for, the message is shown, and only then does ExitMenu hide, play the exit sound and
    // end.
    rec->onMessage([&](const platform::MessageRequest&) { host.calls.push_back("message"); });
    click(1);
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    const auto& m = rec->shownMessages()[0];
    EXPECT_EQ(m.text, "Welcome\rPlease insert disc 2");
    EXPECT_EQ(m.kind, platform::MsgInformation);
    EXPECT_EQ(m.buttons, platform::BtnOK);
    EXPECT_EQ(m.caption, "Autorun");
    EXPECT_EQ(host.calls, (V{"click 1 waiting", "message", "hide", "exit sound", "end"}));
    EXPECT_TRUE(rec->executed().empty());
}

TEST_F(LauncherTest, SubMenusByPackageName) {
    // A command naming a package member is matched without regard to case: "Help.MNF" opens
    // help.mnf and plays its change sound.
    button(1, "Help.MNF").ExitMenu = 1;
    click(1);
    EXPECT_EQ(host.calls, (V{"click 1 waiting", "menu help.mnf", "change help.mnf"}));

    host.calls.clear();
    // A ".mnf" name that is no package member gives a warning with the lower-cased name, and
    // nothing after the click sound.
    button(2, "Extra.mnf").ExitMenu = 1;
    click(2);
    EXPECT_EQ(host.calls, (V{"click 2 waiting"}));
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, "Could not find menu:\rextra.mnf");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgWarning);

    // With a folder it is a file path, opened by the desktop.
    put("menus/help.mnf");
    button(3, "menus\\help.mnf");
    click(3);
    ASSERT_EQ(rec->executed().size(), 1u);
}

// An empty command has nothing to wait for, so its click sound is not waited for; ExitMenu then
// hides, plays the exit sound and ends, MinimiseMenu minimises, and nothing is executed.
TEST_F(LauncherTest, EmptyCommandWithExitEndsThePlayerAfterItsExitSound) {
    button(1, "").ExitMenu = 1;
    click(1);
    EXPECT_EQ(host.calls, (V{"click 1", "hide", "exit sound", "end"}));
    button(2, "").MinimiseMenu = 1;
    host.calls.clear();
    click(2);
    EXPECT_EQ(host.calls, (V{"click 2", "minimise"}));
    EXPECT_TRUE(rec->executed().empty());
}

TEST_F(LauncherTest, FilePathsOpenedFromThePlayersDrive) {
    // Docs/Guide.pdf exists both under the disc root and under Menus, so each case shows which
    // base its command resolves against.
    put("Docs/Guide.pdf");
    put("Menus/Docs/Guide.pdf");
    struct Case {
        const char* command;
        std::string verb, file, directory;
    };
    // Each case gives the resolved file and, as working directory, its folder with a trailing "/":
    // a leading separator or a drive letter means the disc root, "%" and relative paths the
    // program folder, letter case follows the disc, and a trailing separator opens the folder with
    // "explore".
    const Case cases[] = {
        {"\\Docs\\Guide.pdf", "open", root + "/Docs/Guide.pdf", root + "/Docs/"},
        {"/docs/guide.PDF", "open", root + "/Docs/Guide.pdf", root + "/Docs/"},  // case as on the disc
        {"%Docs\\Guide.pdf", "open", root + "/Menus/Docs/Guide.pdf", root + "/Menus/Docs/"},
        {"\\Docs\\", "explore", root + "/Docs/", root + "/Docs/"},
        {"E:\\Docs\\Guide.pdf", "open", root + "/Docs/Guide.pdf", root + "/Docs/"},
        {"Docs/Guide.pdf", "open", root + "/Menus/Docs/Guide.pdf", root + "/Menus/Docs/"},  // relative
    };
    for (const auto& c : cases) {
        // MaximiseWindow 1 gives ShowMode::Maximised in every case.
        button(1, c.command).MaximiseWindow = 1;
        click(1);
        const auto& r = lastExecuted();
        EXPECT_EQ(r.verb, c.verb) << c.command;
        EXPECT_EQ(r.file, c.file) << c.command;
        EXPECT_EQ(r.directory, c.directory) << c.command;
        EXPECT_EQ(r.parameters, "") << c.command;
        EXPECT_EQ(r.show, platform::ShowMode::Maximised);
    }
    // One execute per case and no message means each form resolved to an existing target.
    EXPECT_EQ(rec->executed().size(), std::size(cases));
    EXPECT_TRUE(rec->shownMessages().empty());
}

TEST_F(LauncherTest, ArgumentsAndShowModes) {
    put("setup.exe");
    struct Case {
        const char* args;
        int maximise;
        std::string parameters;
        platform::ShowMode show;
    };
    // "%CD%" in the arguments becomes the disc root and the arguments are then quoted whole: "run
    // %CD%" gives "\"run <root>\"", and "%CD%:\\setup.ini" gives "\"<root>/setup.ini\"". Arguments
    // without it pass as they are. MaximiseWindow 0 shows normally, -1 maximised, 2 hidden.
    const Case cases[] = {
        {"%CD%:\\setup.ini", 0, "\"" + root + "/setup.ini\"", platform::ShowMode::Normal},
        {"run %CD%", -1, "\"run " + root + "\"", platform::ShowMode::Maximised},
        {"/quiet", 2, "/quiet", platform::ShowMode::Hidden},
        {"-x a", 0, "-x a", platform::ShowMode::Normal},
    };
    for (const auto& c : cases) {
        // button() resets the slot, so each case starts from a fresh button.
        auto& b = button(1, "\\setup.exe");
        b.CommandArgs = c.args;
        b.MaximiseWindow = c.maximise;
        click(1);
        EXPECT_EQ(lastExecuted().file, root + "/setup.exe");
        EXPECT_EQ(lastExecuted().parameters, c.parameters) << c.args;
        EXPECT_EQ(lastExecuted().show, c.show) << c.args;
    }
}

TEST_F(LauncherTest, WebAddressesThroughTheBrowserAndMailThroughTheDesktop) {
    button(1, "www.example.com/Page.html").CommandArgs = "ignored";
    rec->setBrowser("/usr/bin/browser");
    click(1);
    EXPECT_EQ(lastExecuted().file, "/usr/bin/browser");
    EXPECT_EQ(lastExecuted().parameters, "\"www.example.com/Page.html\"");
    EXPECT_EQ(lastExecuted().directory, "");

    // With no browser set, the address itself is executed, with no parameters.
    rec->setBrowser("");
    click(1);
    EXPECT_EQ(lastExecuted().file, "www.example.com/Page.html");
    EXPECT_EQ(lastExecuted().parameters, "");

    // A mailto: link is handed over as the file with the "open" verb and no working directory.
    button(2, "mailto:someone@example.com?Subject=Disc");
    click(2);
    EXPECT_EQ(lastExecuted().file, "mailto:someone@example.com?Subject=Disc");
    EXPECT_EQ(lastExecuted().verb, "open");
    EXPECT_EQ(lastExecuted().directory, "");
}

TEST_F(LauncherTest, PdxFilesAreHandedToTheirProgram) {
    // put returns the generic path, the same form the launcher passes on, so the parameter can be
    // compared whole.
    std::string file = put("Data/Tour.pdx");
    // The .pdx file's associated program is executed instead of the file, with the quoted file as
    // its parameter and the program's own folder as working directory.
    rec->setExecutable(file, "/opt/tour/bin/tourviewer");
    button(1, "\\Data\\Tour.pdx");
    click(1);
    EXPECT_EQ(lastExecuted().file, "/opt/tour/bin/tourviewer");
    EXPECT_EQ(lastExecuted().parameters, "\"" + file + "\"");
    EXPECT_EQ(lastExecuted().directory, "/opt/tour/bin/");
}

class ViewerTest : public LauncherTest {
protected:
    // Associates doc with a reader whose version record carries the given product name and major
    // version.
    void installReader(const std::string& product, std::uint16_t major) {
        rec->setExecutable(doc, "/opt/reader/reader");
        platform::VersionRecord r;
        r.productName = product;
        r.major = major;
        r.fileVersion = std::to_string(major) + ".0.0.0";
        rec->setVersionRecord("/opt/reader/reader", r);
    }
    model::TMenuButton& viewerButton(const char* name, const char* version, int orAbove) {
        auto& b = button(1, "\\Docs\\Guide.pdf");
        b.NeedsViewer = 1;
        b.ViewerName = name;
        b.ViewerVersion = version;
        b.ViewerOrAbove = orAbove;
        return b;
    }
    // A default member initializer runs after LauncherTest's constructor, so the disc and its
    // folders exist when the file is written.
    std::string doc = put("Docs/Guide.pdf");
};

TEST_F(ViewerTest, ReaderSevenPassesAcrobatFiveOrAbove) {
    installReader("Adobe Reader", 7);
    // Needs Acrobat 5.0 or above; the reader's version 7 meets it, so the document itself is
    // executed, not the reader.
    viewerButton("Adobe Acrobat", "5.0", 1);
    click(1);
    ASSERT_EQ(rec->executed().size(), 1u);
    // The check shortens the command to its lower-case name, opened in its folder.
    EXPECT_EQ(lastExecuted().file, doc);
    EXPECT_EQ(lastExecuted().directory, root + "/Docs/");
    // The association was looked up for the document itself.
    EXPECT_EQ(rec->executableRequests().at(0).file, doc);
}

TEST_F(ViewerTest, ReaderFourFailsAndShowsTheViewerMenuOrTheMessage) {
    installReader("Adobe Reader", 4);
    // Version 4 falls short: no execute, a warning naming the command as stored, and ExitMenu is
    // not applied.
    viewerButton("Adobe Acrobat", "5.0", 1).ExitMenu = 1;
    click(1);
    EXPECT_TRUE(rec->executed().empty());
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text,
              "You do not appear to have a suitable viewer (or version) able to open the file:\r\n\r\n"
              "\\Docs\\Guide.pdf");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgWarning);
    EXPECT_EQ(host.calls, V{});  // no menu action

    // Once the package has pdf.mnf, the failed check opens that menu instead of the message, so
    // the message count stays at one.
    host.index.PackNames[2] = "pdf.mnf";
    click(1);
    EXPECT_EQ(host.calls, (V{"menu pdf.mnf", "change pdf.mnf"}));
    EXPECT_EQ(rec->shownMessages().size(), 1u);

    // Without "or above" any version passes.
    viewerButton("Adobe Acrobat", "5.0", 0);
    click(1);
    EXPECT_EQ(rec->executed().size(), 1u);
}

TEST_F(ViewerTest, NothingAssociatedIsNamedNA) {
    // "N/A" passes with no program associated at all.
    viewerButton("N/A", "0", 1);
    click(1);
    EXPECT_EQ(rec->executed().size(), 1u);
    // Without "or above" the check still fails when no viewer is associated; with ShowNoViewerMsg
    // off it fails without a message.
    viewerButton("Adobe Acrobat", "5.0", 0);
    host.state.ShowNoViewerMsg = false;
    click(1);
    EXPECT_EQ(rec->executed().size(), 1u);
    EXPECT_TRUE(rec->shownMessages().empty());
}

// A desktop entry that no package owns names the program but gives no
// version: the viewer counts as none at all, not as version 0.0.
TEST_F(ViewerTest, ANamedProgramWithoutVersionIsNA) {
    rec->setExecutable(doc, "/opt/reader/reader");
    platform::VersionRecord r;
    r.productName = "Acme Reader";
    rec->setVersionRecord("/opt/reader/reader", r);
    viewerButton("N/A", "0", 1);
    click(1);
    EXPECT_EQ(rec->executed().size(), 1u);
    // A viewer named "Acme" at 0.0 fails here too, since a program without a version counts as
    // none.
    viewerButton("Acme", "0.0", 1);
    host.state.ShowNoViewerMsg = false;
    click(1);
    EXPECT_EQ(rec->executed().size(), 1u);
}

TEST_F(LauncherTest, ShellOutcomes) {
    put("Docs/Guide.pdf");
    auto& b = button(1, "/Docs/Guide.pdf");
    b.ExitMenu = 1;

    // File not found: the message with the command as stored, no menu action.
    rec->answerNextExecute(platform::ShellFileNotFound);
    click(1);
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, "Autorun cannot find the specified file:\r\r/Docs/Guide.pdf");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgInformation);
    EXPECT_EQ(rec->shownMessages()[0].caption, "Autorun");
    EXPECT_EQ(host.calls, (V{"click 1 waiting"}));
    // ShowNotFoundMsg off silences that message, so the count stays at one.
    host.state.ShowNotFoundMsg = false;
    rec->answerNextExecute(platform::ShellFileNotFound);
    click(1);
    EXPECT_EQ(rec->shownMessages().size(), 1u);

    // No association: the viewer menu named after the extension, else the message.
    host.calls.clear();
    rec->answerNextExecute(platform::ShellNoAssociation);
    click(1);
    EXPECT_EQ(rec->shownMessages().back().text,
              "You do not appear to have a suitable viewer (or version) able to open the file:\r\n\r\n"
              "/Docs/Guide.pdf");
    // ShowNoViewerMsg off silences the no-viewer message, so the count stays at two.
    host.state.ShowNoViewerMsg = false;
    rec->answerNextExecute(platform::ShellNoAssociation);
    click(1);
    EXPECT_EQ(rec->shownMessages().size(), 2u);
    // With pdf.mnf in the package the third refusal opens that menu; the three clicks before it
    // each recorded only their waited click sound.
    host.index.PackNames[2] = "pdf.mnf";
    rec->answerNextExecute(platform::ShellNoAssociation);
    click(1);
    EXPECT_EQ(host.calls,
              (V{"click 1 waiting", "click 1 waiting", "click 1 waiting", "menu pdf.mnf", "change pdf.mnf"}));

    // Any other failure is said, with the system's reason when it gave one,
    // and the menu stays as it was: neither closed nor minimised.
    for (const std::string reason : {"Access is denied.", ""}) {
        SCOPED_TRACE(reason);
        host.calls.clear();
        rec->answerNextExecute(platform::ShellFailed, reason);
        click(1);
        EXPECT_EQ(rec->shownMessages().back().text, "Autorun could not open the file:\r\r/Docs/Guide.pdf" +
                                                        (reason.empty() ? "" : "\r\r" + reason));
        EXPECT_EQ(rec->shownMessages().back().kind, platform::MsgWarning);
        EXPECT_EQ(host.calls, (V{"click 1 waiting"}));
        EXPECT_FALSE(host.state.LaunchBusy);
    }
    // MinimiseMenu is not applied after a failure either.
    b.ExitMenu = 0;
    b.MinimiseMenu = 1;
    host.calls.clear();
    rec->answerNextExecute(platform::ShellFailed);
    click(1);
    EXPECT_EQ(host.calls, (V{"click 1 waiting"}));
}

TEST_F(LauncherTest, SecondClickDuringALaunchDoesNothing) {
    // Button 1's message box clicks button 2 by its sender name while the first launch is still
    // busy; that click records no click sound and executes nothing.
    button(1, "$Hello");
    put("Docs/Guide.pdf");
    button(2, "\\Docs\\Guide.pdf");
    rec->onMessage([&](const platform::MessageRequest&) { player::MenBtnClick(host, "WinBtn002"); });
    click(1);
    EXPECT_TRUE(rec->executed().empty());
    EXPECT_EQ(host.calls, (V{"click 1 waiting"}));
    // With the launch finished, the same click executes the document.
    rec->onMessage(nullptr);
    player::MenBtnClick(host, "WinBtn002");
    EXPECT_EQ(rec->executed().size(), 1u);
}

TEST_F(LauncherTest, FailuresInsideALaunchLeaveLaterClicksWorking) {
    button(1, "help.mnf");
    // The launcher catches an exception from the menu change: its text is shown as an error,
    // LaunchBusy is cleared and later clicks still work.
    host.onMenuOpen = [](const std::string&) { throw std::runtime_error("Stream read error"); };
    click(1);
    EXPECT_FALSE(host.state.LaunchBusy);
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, "Stream read error");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgError);

    button(2, "").MinimiseMenu = 1;
    host.calls.clear();
    click(2);
    EXPECT_EQ(host.calls, (V{"click 2", "minimise"}));
}

TEST_F(LauncherTest, MissingTargetIsSearchedAfterTheClickSound) {
    std::string found = put("docs/guide.pdf");
    // The command's folders are not on the disc; the launcher searches and executes docs/guide.pdf
    // under the disc root, in the disc's own case, from its folder.
    button(1, "C:\\Work\\CD\\Docs\\Guide.pdf");
    // The hook runs whenever the launcher pumps events; it marks "searching" only while just the
    // click sound is recorded and nothing is executed, which places the search after the click
    // sound and before the execute.
    rec->onProcessEvents([&] {
        if (host.calls.size() == 1 && rec->executed().empty()) host.calls.push_back("searching");
    });
    click(1);
    // The click sound plays once a launch: not again after the shell.
    EXPECT_EQ(host.calls, (V{"click 1 waiting", "searching"}));
    EXPECT_EQ(lastExecuted().file, found);
    EXPECT_EQ(lastExecuted().directory, root + "/docs/");
    // The next launch plays it again.
    click(1);
    EXPECT_EQ(host.calls, (V{"click 1 waiting", "searching", "click 1 waiting"}));
}

TEST_F(LauncherTest, ButtonNumberFromTheSendersName) {
    // The number is read from the sender's name: WinBtn007 is button 7, while WinBtnABC and
    // WinBtn021 record nothing.
    button(7, "").MinimiseMenu = 1;
    player::MenBtnClick(host, "WinBtn007");
    player::MenBtnClick(host, "WinBtnABC");
    player::MenBtnClick(host, "WinBtn021");
    EXPECT_EQ(host.calls, (V{"click 7", "minimise"}));
}

}  // namespace
