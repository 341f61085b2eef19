// The editor's session without any window: its button, frame, undo, open,
// save and settings commands, driven on the recording services. This suite
// links the window-free core alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/core/EditorCommands.h"
#include "editor/core/EditorSession.h"
#include "editor/core/FrameCommands.h"
#include "editor/core/MenuFileIO.h"
#include "model/MenuFormat.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "tests/editor/core/NumberedButtons.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

using editor::EditorSession;
using editor::Outcome;
namespace fs = std::filesystem;

namespace {

// What the session asked of its windows, in order; Save As is given
// `saveName`. Messages go on to the recording services.
class AskedWindows : public editor::SessionWindows {
public:
    // The answer the Save As dialog gives; nullopt makes chooseSaveName report a cancelled dialog.
    std::optional<std::string> saveName;
    // Every request in call order, so tests compare whole sequences such as Loading Menu...
    // followed by closed.
    std::vector<std::string> asked;

    // Records the file name the session proposes, so tests see Disc Menu.mnf made from the title,
    // and returns saveName as the chosen path.
    std::optional<std::string> chooseSaveName(const platform::FileDialogRequest& request) override {
        asked.push_back("Save As " + request.fileName);
        return saveName;
    }
    // Indicator texts are recorded as given, a close as closed and status lines with a status:
    // prefix, so all kinds share one list.
    void showIndicator(const std::string& text) override { asked.push_back(text); }
    void finishIndicator(const std::string& text, int) override { asked.push_back(text); }
    void closeIndicator() override { asked.push_back("closed"); }
    void showStatus(const std::string& text) override { asked.push_back("status: " + text); }
    // Always reports true, so a createAutorun that reaches the wizard completes.
    bool autorunWizard() override {
        asked.push_back("autorun wizard");
        return true;
    }
};

class EditorSessionTest : public ::testing::Test {
protected:
    // Points the program file and the scratch and documents folders into the temporary directory,
    // so settings and undo files land there. The recording windows are installed before newMenu so
    // its requests are caught, and what setup recorded is cleared so each test sees only its own
    // messages.
    void SetUp() override {
        rec->setProgramFile(dir.file("prog/Lorikeet Menu Editor.exe"));
        rec->setSpecialFolder(platform::SpecialFolder::Scratch, dir.file("run"));
        rec->setSpecialFolder(platform::SpecialFolder::Documents, dir.file("documents"));
        fs::create_directories(dir.file("prog"));
        fs::create_directories(dir.file("menus"));
        session.setWindows(&windows);
        session.newMenu();
        rec->clear();
    }

    editor::EditorDocument& document() { return session.document(); }
    model::TMenuDoc& doc() { return session.document().doc; }

    // A menu of buttons captioned "1", "2", ... with `current` selected.
    void showButtons(int count, int current) {
        // Modified is cleared after building the buttons so a test can tell whether the command
        // under test set it.
        testsupport::makeButtons(document(), count, current);
        document().Modified = false;
    }
    std::string captions() { return testsupport::captions(document()); }
    std::vector<std::string> messageTexts() {
        std::vector<std::string> out;
        for (const auto& m : rec->shownMessages()) out.push_back(m.text);
        return out;
    }
    // With a trailing slash, the form in which the session's MenuFolder setting is compared.
    std::string menus() const { return dir.file("menus") + "/"; }
    std::string caption(const std::string& name, const std::string& title) const {
        return name + " (" + title + ") - " + model::Program().AppTitle;
    }

    // Members are built in declaration order and destroyed in reverse: the recording services
    // exist before the session, and the session, destroyed first, never outlives the windows it
    // was given.
    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("prog/Lorikeet Menu Editor.exe")};
    AskedWindows windows;
    EditorSession session;
};

// Each case gives the start (count and current), the command and what must follow. An empty
// captions string checks only the count, as for the twenty-button menu.
TEST_F(EditorSessionTest, ButtonCommands) {
    using Command = std::function<Outcome(EditorSession&)>;
    const struct {
        const char* name;
        int count, current;
        Command command;
        std::string captions;
        int currentAfter;
        bool done;
        std::string message;
        int snapshots;
    } cases[] = {
        {"add", 2, 1, &EditorSession::addButton, "1 2 Button 3", 3, true, "", 1},
        {"add to twenty", 20, 1, &EditorSession::addButton, "", 1, false, "", 0},
        {"delete", 3, 2, &EditorSession::deleteButton, "1 3", 1, true, "", 1},
        {"delete the first", 3, 1, &EditorSession::deleteButton, "2 3", 2, true, "", 1},
        {"delete the only one", 1, 1, &EditorSession::deleteButton, "1", 1, false,
         "You must have at least one button on your menu.", 0},
        {"delete none", 3, 0, &EditorSession::deleteButton, "1 2 3", 0, false,
         "You must first select a button to delete.", 0},
        {"delete none after an undo", 3, -1, &EditorSession::deleteButton, "1 2 3", -1, false,
         "You must first select a button to delete.", 0},
        {"move up", 3, 2, &EditorSession::moveButtonUp, "2 1 3", 1, true, "", 1},
        {"move the first up", 3, 1, &EditorSession::moveButtonUp, "1 2 3", 1, false, "", 0},
        {"move none up", 3, -1, &EditorSession::moveButtonUp, "1 2 3", -1, false,
         "You must first select a button to move.", 0},
        {"move down", 3, 2, &EditorSession::moveButtonDown, "1 3 2", 3, true, "", 1},
        {"move none", 3, 0, &EditorSession::moveButtonDown, "1 2 3", 0, false,
         "You must first select a button to move.", 0},
        {"cut", 3, 2, &EditorSession::cutButton, "1 3", 1, true, "", 2},
        {"cut the only one", 1, 1, &EditorSession::cutButton, "1", 1, false,
         "You must have at least one button on your menu.", 0},
        {"cut none", 3, -1, &EditorSession::cutButton, "1 2 3", -1, false, "You must first select a button.",
         0},
        {"copy", 3, 2, &EditorSession::copyButton, "1 2 3", 2, true, "", 0},
        {"copy none", 3, 0, &EditorSession::copyButton, "1 2 3", 0, false, "You must first select a button.",
         0},
        {"copy none after an undo", 3, -1, &EditorSession::copyButton, "1 2 3", -1, false,
         "You must first select a button.", 0},
        {"the command wizard for none", 3, -1, &EditorSession::commandWizardAllowed, "1 2 3", -1, false,
         "You must first select a button to add the command for.", 0},
        {"previous from the first", 3, 1, &EditorSession::previousButton, "1 2 3", 3, true, "", 0},
        {"next from the last", 3, 3, &EditorSession::nextButton, "1 2 3", 1, true, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showButtons(c.count, c.current);
        int snapshots = 0;
        // The connection counts snapshotTaken signals for this command alone and is cut before the
        // next case.
        const auto counting =
            QObject::connect(&session, &EditorSession::snapshotTaken, [&snapshots] { ++snapshots; });
        const Outcome outcome = c.command(session);
        QObject::disconnect(counting);
        // Cleared after each command, so nothing the command left set carries into the next case.
        document().Updating = false;
        if (c.captions.empty()) {
            EXPECT_EQ(doc().ButtonCount, c.count);
        } else {
            EXPECT_EQ(captions(), c.captions);
        }
        EXPECT_EQ(document().CurrentButton, c.currentAfter);
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(snapshots, c.snapshots);
        // A command marks the document modified exactly when it took a snapshot, so Copy and
        // moving the selection do not mark it.
        EXPECT_EQ(bool(document().Modified), c.snapshots > 0);
    }
}

// With nothing copied, Paste appends the clipboard's empty button and still reports done. After
// copying button 2, Paste appends a second button captioned 2, selects it and names the button
// list as the changed part.
TEST_F(EditorSessionTest, PasteAddsTheCopiedButtonAtTheEnd) {
    showButtons(3, 2);
    EXPECT_EQ(session.pasteButton().done, true);  // the empty clipboard's button
    document().Updating = false;
    EXPECT_EQ(doc().ButtonCount, 4);
    showButtons(3, 2);
    ASSERT_TRUE(session.copyButton().done);
    const Outcome pasted = session.pasteButton();
    document().Updating = false;
    EXPECT_TRUE(pasted.done);
    EXPECT_EQ(pasted.changed, editor::DocumentPart::Buttons);
    EXPECT_EQ(captions(), "1 2 3 2");
    EXPECT_EQ(document().CurrentButton, 4);
    EXPECT_EQ(session.clipboard().button.Caption, "2");
}

// UndoMake snapshots the document before each title change, so two changes give two steps back to
// the new menu's title. Undo and redo each move one step between the counts and report not done
// once their stack is empty.
TEST_F(EditorSessionTest, UndoAndRedoWalkTheSnapshots) {
    const std::string first = doc().Title;
    const auto change = [this](const char* title) {
        session.UndoMake();
        doc().Title = title;
    };
    change("a");
    change("b");
    const struct {
        const char* step;
        bool redo;
        bool done;
        std::string title;
        int undoCount, redoCount;
    } steps[] = {
        {"undo b", false, true, "a", 1, 1},
        {"undo a", false, true, first, 0, 2},
        {"nothing to undo", false, false, first, 0, 2},
        {"redo a", true, true, "a", 1, 1},
        {"redo b", true, true, "b", 2, 0},
        {"nothing to redo", true, false, "b", 2, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        const Outcome outcome = s.redo ? session.redo() : session.undo();
        EXPECT_EQ(outcome.done, s.done);
        EXPECT_EQ(doc().Title, s.title);
        EXPECT_EQ(document().UndoCount, s.undoCount);
        EXPECT_EQ(document().RedoCount, s.redoCount);
    }
    // The undo snapshots live in a folder that close removes; Modified is cleared first, so close
    // goes ahead without asking about saving.
    const std::string folder = session.undoStack().folder();
    EXPECT_TRUE(fs::is_directory(folder));
    document().Modified = false;
    EXPECT_TRUE(session.close());
    EXPECT_FALSE(fs::exists(folder));
}

// Frames do not wrap: previous from the first and next from the last beep and leave the selection.
// Back and forward swap with the neighbour and the selection follows; add inserts after the
// current frame and selects it; delete keeps the index unless it was the last.
TEST_F(EditorSessionTest, FrameCommands) {
    const auto frames = [this] {
        std::string text;
        for (int k = 0; k < doc().FrameCount; ++k)
            text += (k ? " " : "") + doc().FrameSources[static_cast<std::size_t>(k)];
        return text;
    };
    const auto picture = [] { return testsupport::solidPicture(4, 4, 9); };
    const struct {
        const char* name;
        int count, current;
        std::function<Outcome(EditorSession&)> run;
        std::string frames;
        int currentAfter;
        bool done, beep;
        std::string message;
        int snapshots;
    } cases[] = {
        {"previous", 3, 2, &EditorSession::previousFrame, "a b c", 1, true, false, "", 0},
        {"previous from the first", 3, 1, &EditorSession::previousFrame, "a b c", 1, false, true, "", 0},
        {"next from the last", 3, 3, &EditorSession::nextFrame, "a b c", 3, false, true, "", 0},
        {"back", 3, 2, &EditorSession::moveFrameBack, "b a c", 1, true, false, "", 0},
        {"back from the first", 3, 1, &EditorSession::moveFrameBack, "a b c", 1, false, false,
         "Image at beginning of list.", 0},
        {"forward", 3, 2, &EditorSession::moveFrameForward, "a c b", 3, true, false, "", 0},
        {"forward from the last", 3, 3, &EditorSession::moveFrameForward, "a b c", 3, false, false,
         "Image at end of list.", 0},
        {"delete", 3, 2, &EditorSession::deleteFrame, "a c", 2, true, false, "", 1},
        {"delete the last", 3, 3, &EditorSession::deleteFrame, "a b", 2, true, false, "", 1},
        {"delete the only one", 1, 1, &EditorSession::deleteFrame, "a", 1, false, false,
         "You must have at least one image for your menu", 0},
        {"add", 3, 1, [&](EditorSession& s) { return s.addFrame(picture(), "n"); }, "a n b c", 2, true, false,
         "", 1},
        {"add to a hundred", model::kMaxFrames, 1,
         [&](EditorSession& s) { return s.addFrame(picture(), "n"); }, "", 1, false, true, "", 0},
        {"replace", 3, 2, [&](EditorSession& s) { return s.replaceFrame(picture(), "n"); }, "a n c", 2, true,
         false, "", 1},
    };
    // Each case rebuilds count frames named a, b, c and so on, letters repeating after z, so
    // kMaxFrames of them still get one-letter names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().FrameCount = c.count;
        for (int k = 0; k < c.count; ++k) {
            doc().Frames[static_cast<std::size_t>(k)] =
                testsupport::solidPicture(4, 4, static_cast<std::uint32_t>(k));
            doc().FrameSources[static_cast<std::size_t>(k)] = std::string(1, static_cast<char>('a' + k % 26));
        }
        document().CurrentFrame = c.current;
        document().Modified = false;
        const std::string before = frames();
        int snapshots = 0;
        const auto counting =
            QObject::connect(&session, &EditorSession::snapshotTaken, [&snapshots] { ++snapshots; });
        const Outcome outcome = c.run(session);
        QObject::disconnect(counting);
        // A change to the frames is unsaved work, so closing asks; moving through them is not.
        EXPECT_EQ(static_cast<bool>(document().Modified), frames() != before);
        if (c.frames.empty()) {
            EXPECT_EQ(doc().FrameCount, c.count);
        } else {
            EXPECT_EQ(frames(), c.frames);
        }
        EXPECT_EQ(document().CurrentFrame, c.currentAfter);
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(outcome.beep, c.beep);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(snapshots, c.snapshots);
    }
    // The first picture added takes the place of a new menu's placeholder.
    session.newMenu();
    // FrameCount stays 1 because the placeholder is replaced, not kept beside the new picture.
    ASSERT_TRUE(session.addFrame(picture(), "first.bmp").done);
    EXPECT_EQ(doc().FrameCount, 1);
    EXPECT_EQ(doc().FrameSources[0], "first.bmp");
    // A snapshot of frames keeps them for undo.
    EXPECT_TRUE(session.undo().done);
    EXPECT_TRUE(editor::OnlyPlaceholder(doc()));
}

// "Lock Aspect Ratio": a snapshot, then the image size in frame 1's
// proportions, the longer side for them leading, within the size limits.
TEST_F(EditorSessionTest, TheAspectLockKeepsFrameOnesProportions) {
    // For a 200 by 100 frame shown at 270 by 220, keeping the height gives 440 wide while keeping
    // the width would give 135 high, and the larger result wins. A width of 2000 is first brought
    // down to 800, giving 400 high. A frame of zero size, or the lock off, leaves the size alone.
    const struct {
        const char* name;
        bool on;
        QSize frame, shown, want;
    } cases[] = {
        {"height leads", true, {200, 100}, {270, 220}, {440, 220}},
        {"width leads", true, {100, 200}, {270, 220}, {270, 540}},
        {"the follower within its range", true, {400, 300}, {800, 100}, {800, 600}},
        {"the leader brought within its range first", true, {200, 100}, {2000, 220}, {800, 400}},
        {"a frame without a size", true, {0, 0}, {270, 220}, {270, 220}},
        {"unlocked", false, {200, 100}, {270, 220}, {270, 220}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().Frames[0] = testsupport::solidPicture(c.frame.width(), c.frame.height(), 0);
        doc().ImageWidth = c.shown.width();
        doc().ImageHeight = c.shown.height();
        document().Modified = false;
        int snapshots = 0;
        const auto counting =
            QObject::connect(&session, &EditorSession::snapshotTaken, [&snapshots] { ++snapshots; });
        // Every case, even one whose size stays the same, takes one snapshot and marks the
        // document modified.
        EXPECT_TRUE(session.lockAspect(c.on).done);
        QObject::disconnect(counting);
        EXPECT_EQ(QSize(doc().ImageWidth, doc().ImageHeight), c.want);
        EXPECT_EQ(doc().LockAspect, c.on ? 1 : 0);
        EXPECT_EQ(snapshots, 1);
        EXPECT_TRUE(document().Modified);
    }
    // While the editor fills its own controls, the snapshot alone.
    document().Updating = true;
    // Refused while Updating, so LockAspect keeps the 0 that the unlocked case left.
    EXPECT_FALSE(session.lockAspect(true).done);
    document().Updating = false;
    EXPECT_EQ(doc().LockAspect, 0);
}

// Open Image and Add Image once the file is chosen: a picture that cannot be
// read is told and changes nothing, not even the image folder.
TEST_F(EditorSessionTest, PictureFilesBecomeFrames) {
    // In the menu's proportions (270 x 220), and in others.
    QImage blue(27, 22, QImage::Format_RGB32), wide(8, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    wide.fill(Qt::blue);
    fs::create_directories(dir.file("pics"));
    const std::string good = dir.file("pics/blue.bmp"), bad = dir.file("bad.bmp"),
                      png = dir.file("pics/blue.png"), stretched = dir.file("pics/wide.bmp");
    ASSERT_TRUE(blue.save(QString::fromStdString(good), "BMP"));
    ASSERT_TRUE(blue.save(QString::fromStdString(png), "PNG"));
    ASSERT_TRUE(wide.save(QString::fromStdString(stretched), "BMP"));
    // Text under a .bmp name, so the file exists but cannot be read as a picture.
    std::ofstream(bad) << "not a picture";
    // Open replaces the current frame 2 and Add inserts after it. On success the image folder
    // becomes the picture's folder with a trailing slash and a status line is shown, empty when
    // the proportions match. On failure one message is shown, nothing is asked of the windows and
    // the folder stays /start/.
    const struct {
        const char* name;
        Outcome (EditorSession::*command)(const std::string&);
        std::string path, sources, folder;
        std::vector<std::string> asked;
        std::size_t messages;
    } cases[] = {
        {"open", &EditorSession::openImage, good, "a " + good + " c", dir.file("pics/"), {"status: "}, 0},
        {"add", &EditorSession::addImage, good, "a b " + good + " c", dir.file("pics/"), {"status: "}, 0},
        {"open a PNG", &EditorSession::openImage, png, "a " + png + " c", dir.file("pics/"), {"status: "}, 0},
        {"open a picture of other proportions",
         &EditorSession::openImage,
         stretched,
         "a " + stretched + " c",
         dir.file("pics/"),
         {"status: The picture is 8 x 4 and the menu's image 270 x 220: its proportions differ, so it is "
          "shown "
          "stretched."},
         0},
        {"open unreadable", &EditorSession::openImage, bad, "a b c", "/start/", {}, 1},
        {"add unreadable", &EditorSession::addImage, bad, "a b c", "/start/", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().FrameCount = 3;
        for (int k = 0; k < 3; ++k) {
            doc().Frames[static_cast<std::size_t>(k)] = testsupport::solidPicture(4, 4, 0);
            doc().FrameSources[static_cast<std::size_t>(k)] = std::string(1, static_cast<char>('a' + k));
        }
        document().CurrentFrame = 2;
        // Reset each case, so a failure can be seen to leave it unchanged.
        session.settings().ImageFolder = "/start/";
        windows.asked.clear();
        rec->clear();
        const Outcome outcome = (session.*c.command)(c.path);
        // A command reports done exactly when it showed no message.
        EXPECT_EQ(outcome.done, c.messages == 0);
        std::string sources;
        for (int k = 0; k < doc().FrameCount; ++k)
            sources += (k ? " " : "") + doc().FrameSources[static_cast<std::size_t>(k)];
        EXPECT_EQ(sources, c.sources);
        EXPECT_EQ(session.settings().ImageFolder, c.folder);
        EXPECT_EQ(windows.asked, c.asked);
        EXPECT_EQ(rec->shownMessages().size(), c.messages);
    }
    // The dialog starts in ImageFolder, still /start/ after the failing cases that end the table.
    const platform::FileDialogRequest dialog = session.imageDialog();
    EXPECT_EQ(dialog.title, "Open Image...");
    // Every kind the editor reads is offered.
    EXPECT_EQ(dialog.filter, "Image (*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.JPG;*.JPEG;*.PNG;*.BMP;*.GIF");
    EXPECT_EQ(dialog.folder, "/start/");
}

TEST_F(EditorSessionTest, OpenOutcomes) {
    model::TMenuDoc one = doc();
    one.Title = "One";
    // Written with the session's own writer, so this file is one the reader accepts.
    ASSERT_TRUE(editor::WriteMenuFile(one, "One.mnf", menus(), {}).saved);
    // A folder under a menu's name, which opening must refuse as not a menu file.
    fs::create_directories(menus() + "Folder.mnf");
    for (const char* name : {"version5.mnf", "damaged-block.mnf"})
        fs::copy_file(testsupport::fixture(std::string("menus/") + name), menus() + name);
    model::TMenuDoc none = one;
    none.ButtonCount = 0;
    // A well-formed file whose menu has no buttons, refused when opened.
    ASSERT_TRUE(editor::WriteMenuFile(none, "None.mnf", menus(), {}).saved);
    // Nobody ever writes to the pipe: reading it would wait for ever.
    ASSERT_EQ(::mkfifo((menus() + "Pipe.mnf").c_str(), 0600), 0);
    // Wraps one text as the whole list of messages expected for a refusal.
    const auto refused = [](std::string message) { return std::vector<std::string>{std::move(message)}; };
    const struct {
        std::string path;
        bool done;
        std::vector<std::string> messages;
        std::vector<std::string> asked;
        std::string title;
    } cases[] = {
        // A refused file is told by its reason alone.
        {menus() + "version5.mnf",
         false,
         refused(model::kNotVersion6Message),
         {"Loading Menu...", "closed"},
         "Disc Menu"},
        {menus() + "damaged-block.mnf",
         false,
         // with what the reader found damaged
         refused(
             "Menu file could not be read.\r\rframe 1: its picture data does not inflate to its 48 bytes"),
         {"Loading Menu...", "closed"},
         "Disc Menu"},
        {menus() + "None.mnf",
         false,
         refused("This menu has no buttons, so it cannot be edited."),
         {"Loading Menu...", "closed"},
         "Disc Menu"},
        {menus() + "Pipe.mnf",
         false,
         refused(model::NotAMenuFileMessage(menus() + "Pipe.mnf")),
         {"Loading Menu...", "closed"},
         "Disc Menu"},
        {menus() + "Gone.mnf",
         false,
         {"The menu \"" + menus() + "Gone.mnf\" could not be found."},
         {"Loading Menu...", "closed"},
         "Disc Menu"},
        {menus() + "Folder.mnf",
         false,
         {model::NotAMenuFileMessage(menus() + "Folder.mnf")},
         {"Loading Menu...", "closed"},
         "Disc Menu"},
        {menus() + "One.mnf", true, {}, {"Loading Menu...", "Menu Loaded."}, "One"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        rec->clear();
        windows.asked.clear();
        // Every attempt shows Loading Menu... and then either closes the indicator or finishes it
        // with Menu Loaded. A failure leaves the new menu's title in place, and MenuFolder must
        // equal the menus folder after each attempt.
        const Outcome outcome = session.openMenu(c.path);
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_EQ(windows.asked, c.asked);
        EXPECT_EQ(doc().Title, c.title);
        EXPECT_EQ(session.settings().MenuFolder, menus());
    }
    // The last case opened One.mnf, so the caption, the file name and the clean state are its.
    EXPECT_EQ(session.caption(), caption("One.mnf", "One"));
    EXPECT_EQ(document().MenuFileName, "One.mnf");
    EXPECT_FALSE(document().Modified);
    // The recent menus are the folder's menu files, read or not.
    EXPECT_EQ(session.RecentNames(), (std::vector<std::string>{"damaged-block.mnf", "None.mnf", "One.mnf",
                                                               "Pipe.mnf", "version5.mnf"}));
    // RecentPaths runs parallel to RecentNames: entry 2 is One.mnf with its folder.
    EXPECT_EQ(session.RecentPaths()[2], menus() + "One.mnf");
    // A start that names no menu, or one that cannot be read, leaves a new one.
    EXPECT_FALSE(session.startMenu(std::nullopt).done);
    // With no menu named, the caption falls back to the bare editor caption.
    EXPECT_EQ(session.caption(), editor::kEditorCaption);
    EXPECT_TRUE(session.startMenu(menus() + "One.mnf").done);
    EXPECT_EQ(doc().Title, "One");
}

// A new menu has no file name, so Save goes through Save As, which proposes the title as Disc
// Menu.mnf. A cancel stops before any indicator, a name without .mnf is saved with it added, and a
// missing folder closes the indicator and tells the failure.
TEST_F(EditorSessionTest, SaveOutcomes) {
    const struct {
        const char* name;
        std::optional<std::string> saveName;
        bool done;
        std::string file;  // the menu file written; empty: none
        std::vector<std::string> asked;
        bool messageOfFailure;
    } cases[] = {
        {"Save As cancelled", std::nullopt, false, "", {"Save As Disc Menu.mnf"}, false},
        {"a name without .mnf",
         menus() + "Two",
         true,
         "Two.mnf",
         {"Save As Disc Menu.mnf", "Saving...", "Saved!"},
         false},
        {"a folder that is not there",
         menus() + "none/Three.mnf",
         false,
         "",
         {"Save As Disc Menu.mnf", "Saving...", "closed"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.newMenu();
        document().Modified = true;
        rec->clear();
        windows.asked.clear();
        windows.saveName = c.saveName;
        const Outcome outcome = session.saveMenu();
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(windows.asked, c.asked);
        // Modified is cleared only by a save that succeeded.
        EXPECT_EQ(bool(document().Modified), !c.done);
        if (!c.file.empty()) {
            EXPECT_TRUE(fs::is_regular_file(menus() + c.file));
            EXPECT_EQ(document().MenuFileName, c.file);
            EXPECT_EQ(session.caption(), caption(c.file, "Disc Menu"));
            EXPECT_EQ(session.settings().MenuFolder, menus());
        } else {
            EXPECT_EQ(document().MenuFileName, "");
        }
        const auto texts = messageTexts();
        // rfind(text, 0) == 0 tests whether the last message shown starts with the failure text.
        const bool failureTold =
            !texts.empty() && texts.back().rfind("A problem occurred when saving the menu.", 0) == 0;
        EXPECT_EQ(failureTold, c.messageOfFailure);
    }
    // Once named, Save writes there without asking.
    session.newMenu();
    // saveMenuAs takes the path directly, without a dialog, and gives the menu its file name.
    ASSERT_TRUE(session.saveMenuAs(menus() + "Four.mnf").done);
    windows.asked.clear();
    document().Modified = true;
    EXPECT_TRUE(session.saveMenu().done);
    EXPECT_EQ(windows.asked, (std::vector<std::string>{"Saving...", "Saved!"}));
}

// Targets chosen before the menu had a folder are full paths; saved into the
// folder that holds them, they become paths on the disc once the person agrees.
TEST_F(EditorSessionTest, SavingIntoTheDiscFolderOffersDiscPaths) {
    // The menu is saved into this folder, which holds docs/Catalogue.pdf; elsewhere.pdf lies
    // outside it.
    const std::string disc = dir.file("disc") + "/";
    fs::create_directories(disc + "docs");
    testsupport::writeFile(disc + "docs/Catalogue.pdf", "%PDF");
    testsupport::writeFile(dir.file("elsewhere.pdf"), "%PDF");
    // Turns a path into the backslash form that the buttons' commands use.
    auto full = [](std::string path) {
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    };
    // Each answer is tried: ResNo keeps the full path and ResYes rewrites it to
    // \docs\Catalogue.pdf. Only button 1 is listed, since button 2 is outside the folder, button 3
    // is already a disc path and button 4 is a message.
    for (const int answer : {platform::ResNo, platform::ResYes}) {
        SCOPED_TRACE(answer);
        session.newMenu();
        doc().ButtonCount = 4;
        doc().button(1).Caption = "&Catalogue";
        doc().button(1).Command = full(disc + "docs/Catalogue.pdf");
        doc().button(2).Command = full(dir.file("elsewhere.pdf"));  // not on the disc: left alone
        doc().button(3).Command = "\\docs\\Catalogue.pdf";          // already a disc path
        doc().button(4).Command = "$Hello";
        rec->clear();
        // The reply is queued before the save, because the question is shown during saveMenuAs.
        rec->answerNextMessage(answer);
        ASSERT_TRUE(session.saveMenuAs(disc + "main.mnf").done);
        EXPECT_EQ(
            messageTexts().front(),
            "These buttons name files in the menu's folder by their full paths, which the disc will not "
            "have:\r\rButton 1 \"&Catalogue\": " +
                full(disc + "docs/Catalogue.pdf") +
                "\r\rWrite them as paths on the disc, as the player will find them?");
        EXPECT_EQ(doc().button(1).Command,
                  answer == platform::ResYes ? "\\docs\\Catalogue.pdf" : full(disc + "docs/Catalogue.pdf"));
        EXPECT_EQ(doc().button(2).Command, full(dir.file("elsewhere.pdf")));
        // Reading the saved file back shows that any rewrite happened before the file was written.
        const editor::MenuFileRead saved = editor::ReadMenuFile(disc + "main.mnf");
        EXPECT_EQ(saved.doc.button(1).Command, doc().button(1).Command);
        // Saved again in its folder: asked no more.
        rec->clear();
        EXPECT_TRUE(session.saveMenu().done);
        // No message may start with the question's opening words.
        for (const std::string& text : messageTexts())
            EXPECT_EQ(text.rfind("These buttons", 0), std::string::npos);
    }
}

// askSaveChanges returns whether the caller may go on. An unmodified menu goes on unasked, Cancel
// stops, No goes on unsaved, and Yes saves through Save As, whose cancel stops unless goOnUnsaved
// is true.
TEST_F(EditorSessionTest, TheQuestionAboutUnsavedChanges) {
    const struct {
        const char* name;
        bool modified;
        int answer;
        std::optional<std::string> saveName;
        bool goOnUnsaved;
        bool goesOn;
        bool asked;
    } cases[] = {
        {"nothing to save", false, 0, std::nullopt, false, true, false},
        {"cancel", true, platform::ResCancel, std::nullopt, false, false, true},
        {"no", true, platform::ResNo, std::nullopt, false, true, true},
        {"yes, saved", true, platform::ResYes, menus() + "Saved.mnf", false, true, true},
        {"yes, Save As cancelled", true, platform::ResYes, std::nullopt, false, false, true},
        {"yes, Save As cancelled, for Open", true, platform::ResYes, std::nullopt, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.newMenu();
        document().Modified = c.modified;
        rec->clear();
        // An answer is queued only when a question is expected, and the count check below fails if
        // one comes anyway.
        if (c.asked) rec->answerNextMessage(c.answer);
        windows.saveName = c.saveName;
        // Built before the call, while the menu still has no file name, so it names the title as
        // the shown question must.
        const std::string question = editor::SaveChangesQuestion(document().MenuFileName, "Disc Menu");
        EXPECT_EQ(session.askSaveChanges(c.goOnUnsaved), c.goesOn);
        ASSERT_EQ(rec->shownMessages().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(rec->shownMessages()[0].text, question);
            EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgWarning);
        }
    }
    // Written by the yes, saved case.
    EXPECT_TRUE(fs::is_regular_file(menus() + "Saved.mnf"));
}

// Each stored text is read by a fresh session. Nothing stored means defaults without a message;
// any damage brings one message naming the file beside the program, with the application title as
// its caption.
TEST_F(EditorSessionTest, Settings) {
    // The settings file sits beside the program, its name made from the player's file name.
    const std::string beside = dir.file("prog/") + editor::SettingsFileName(model::Program().PlayerFileName);
    const std::string good = editor::FormatSettings(editor::DefaultSettings(menus()));
    const std::vector<std::string> damaged{"Some settings in \"" + beside +
                                           "\" could not be read; they have been given their usual values."};
    const struct {
        const char* name;
        std::optional<std::string> stored;
        std::vector<std::string> messages;
    } cases[] = {
        {"none stored", std::nullopt, {}},
        {"stored", good, {}},
        {"a word for a number",
         good.substr(0, good.find("0\r\n")) + "zero\r\n" + good.substr(good.find("0\r\n") + 3), damaged},
        {"too few lines", good.substr(0, 40), damaged},
        {"palette flag 2",
         [&] {
             std::string t = good;
             // Turns the 1 that begins the last run of a 1 and four 0 lines into 2, a value the
             // reader rejects.
             return t.replace(t.rfind("1\r\n0\r\n0\r\n0\r\n0\r\n"), 1, "2");
         }(),
         damaged},
        {"oversized", good + std::string(100 * 1024, 'z'), damaged},
        {"binary", std::string("\0\xff\r\n\x01", 5), damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so the none-stored case finds no file.
        fs::remove(beside);
        if (c.stored) testsupport::writeFile(beside, *c.stored);
        rec->clear();
        EditorSession fresh;
        fresh.INILoad();
        EXPECT_EQ(fresh.settingsPath(), beside);
        EXPECT_EQ(messageTexts(), c.messages);
        for (const auto& m : rec->shownMessages()) EXPECT_EQ(m.caption, model::Program().AppTitle);
    }
    // What is saved is read back.
    session.INILoad();
    session.settings().MenuFolder = menus();
    ASSERT_TRUE(session.INISave());
    EditorSession again;
    again.INILoad();
    EXPECT_EQ(again.settings().MenuFolder, menus());
    // A write that fails is told once.
    fs::remove(beside);
    // A folder in the settings file's place makes every write fail.
    fs::create_directories(beside);
    rec->clear();
    EXPECT_FALSE(session.INISave());
    // Two failing saves and only one message: the failure is told once.
    EXPECT_FALSE(session.INISave());
    // with the system's reason
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(
        messageTexts()[0].rfind("The editor's settings could not be saved to \"" + beside + "\".\r\r", 0),
        0u);
    // The message is longer than its fixed opening, so the reason follows the blank line.
    EXPECT_GT(messageTexts()[0].size(),
              ("The editor's settings could not be saved to \"" + beside + "\".\r\r").size());
}

// Beside the program only in a folder of the user's that nobody else may
// write into, and never through a link there: another user could otherwise
// make this user's save replace a file of theirs.
TEST_F(EditorSessionTest, SettingsBesideTheProgramOnlyInAFolderOfTheUsersOwn) {
    const std::string program = dir.file("prog");
    const std::string beside = program + "/" + editor::SettingsFileName(model::Program().PlayerFileName);
    // A config folder is given so the session has a folder of the user's own to fall back to.
    rec->setSpecialFolder(platform::SpecialFolder::Config, dir.file("config"));
    const std::string own =
        dir.file("config/Lorikeet/") + editor::SettingsFileName(model::Program().PlayerFileName);
    const std::string victim = dir.file("victim.txt");
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string why;
    } cases[] = {
        {"others may write into the program's folder", [&] { fs::permissions(program, fs::perms(0777)); },
         "other users may write into the program's folder"},
        {"a link beside the program", [&] { fs::create_symlink(victim, beside); },
         "the settings file beside the program is a link"},
    };
    // In both cases the session must pick the config path, say why once, save there and leave
    // victim untouched, so nothing was written through the link. A later session then finds the
    // settings there and says nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(program);
        // Reset each case, so the first case's 0777 does not carry into the link case.
        fs::permissions(program, fs::perms(0755));
        fs::remove(beside);
        // Removed so each case starts with no settings in the config folder and the message is
        // due.
        fs::remove_all(dir.file("config"));
        testsupport::writeFile(victim, "precious");
        c.arrange();
        rec->clear();
        EditorSession fresh;
        fresh.INILoad();
        EXPECT_EQ(fresh.settingsPath(), own);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{"The editor keeps its settings in \"" + own +
                                                           "\": " + c.why + ", so it is not used."});
        ASSERT_TRUE(fresh.INISave());
        EXPECT_EQ(testsupport::readFile(victim), "precious");
        // Said once: the settings are where they go from now on.
        rec->clear();
        EditorSession later;
        later.INILoad();
        EXPECT_TRUE(messageTexts().empty());
    }
    fs::permissions(program, fs::perms(0755));
}

// A save killed before its rename left a hidden temporary as large as the
// menu; opening the menu gives its space back, and leaves a live writer's.
TEST_F(EditorSessionTest, OpeningAMenuRemovesWhatAKilledSaveLeft) {
    // Big.mnf is written first, since the leftovers are removed when a menu is opened.
    ASSERT_TRUE(editor::WriteMenuFile(doc(), "Big.mnf", menus(), {}).saved);
    const std::string dead = menus() + ".Big.mnf.lorikeet-Dead0123";
    testsupport::writeFile(dead, std::string(4096, 'x'));
    const std::string other = menus() + ".Other.mnf.lorikeet-Dead0123";
    testsupport::writeFile(other, "another menu's");
    // Only the temporary named after Big.mnf goes; the one named after Other.mnf belongs to
    // another menu and stays.
    ASSERT_TRUE(session.openMenu(menus() + "Big.mnf").done);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(other));
}

// With unsaved changes, createAutorun first asks a confirmation question. Cancel stops before the
// wizard; No goes on unsaved and opens it, and the wizard's true answer makes the command done.
// Each attempt shows one question.
TEST_F(EditorSessionTest, CreateAutorunOffersToSaveFirst) {
    document().Modified = true;
    rec->answerNextMessage(platform::ResCancel);
    EXPECT_FALSE(session.createAutorun().done);
    EXPECT_TRUE(windows.asked.empty());
    rec->answerNextMessage(platform::ResNo);
    EXPECT_TRUE(session.createAutorun().done);
    EXPECT_EQ(windows.asked, std::vector<std::string>{"autorun wizard"});
    ASSERT_EQ(rec->shownMessages().size(), 2u);
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgConfirmation);
}

}  // namespace
