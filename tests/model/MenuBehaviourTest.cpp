// How a menu behaves on screen, as tables: layout (the player's and the
// preview's), placement, expiry, one animation step, one scroll step, the
// choice of a sound file, files beside the program, numbered controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <vector>

#include "model/MenuBehaviour.h"
#include "tests/support/TestSupport.h"

using namespace model;

namespace {

// A button with only Height and DividerAfter set; every other field keeps its default.
TMenuButton buttonOf(int height, int divider) {
    TMenuButton b;
    b.Height = height;
    b.DividerAfter = divider;
    return b;
}

}  // namespace

// Writes a Rect as "(x, y) width x height" for failure messages.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

// Tracing the first case: the panel is the 270 x 220 picture plus 2 on each side, so 274 x 224
// from (2, 2). The first button starts 2 below it at 228 and ends at 252. Its divider sits at 252
// + gap 8 + 3 = 263 and is 4 high, so button 2 starts at 267. The client height is the last
// bottom, 291, plus 2. The preview puts the first button 2 lower, at 230.
TEST(MenuLayout, PlayerAndPreviewAsDesigned) {
    struct Case {
        const char* name;
        Size frame;
        std::vector<TMenuButton> buttons;
        int gap;
        LayoutOptions options;
        Rect panel, image;
        std::vector<Rect> buttonRects, dividerRects;  // of the buttons given; empty rect: hidden
        Size client;
    };
    // A default Rect marks a button or divider that is not shown.
    const Rect hidden;
    const std::vector<TMenuButton> designed = {buttonOf(24, 1), buttonOf(24, 0)};
    const std::vector<Case> cases = {
        {"player: frame 1 as stored, buttons 2 below the panel",
         Size{270, 220},
         designed,
         8,
         LayoutOptions::player(),
         Rect{2, 2, 274, 224},
         Rect{2, 2, 270, 220},
         {Rect{2, 228, 274, 24}, Rect{2, 267, 274, 24}},
         {Rect{4, 263, 270, 4}, hidden},
         Size{278, 293}},
        {"preview: frame 1 stretched to the image size, buttons 4 below",
         Size{800, 600},
         designed,
         8,
         LayoutOptions::preview({270, 220}),
         Rect{2, 2, 274, 224},
         Rect{2, 2, 270, 220},
         {Rect{2, 230, 274, 24}, Rect{2, 269, 274, 24}},
         {Rect{4, 265, 270, 4}, hidden},
         Size{278, 295}},
        // -1 and 2 are "on" for other flags, but a divider needs exactly 1; the
        // last divider is the lowest control.
        {"player: divider only for exactly 1",
         Size{100, 50},
         {buttonOf(30, -1), buttonOf(20, 2), buttonOf(20, 1)},
         0,
         LayoutOptions::player(),
         Rect{2, 2, 104, 54},
         Rect{2, 2, 100, 50},
         {Rect{2, 58, 104, 30}, Rect{2, 88, 104, 20}, Rect{2, 108, 104, 20}},
         {hidden, hidden, Rect{4, 131, 100, 4}},
         Size{108, 137}},
        {"preview: divider only for exactly 1",
         Size{},
         {buttonOf(30, -1), buttonOf(20, 2), buttonOf(20, 1)},
         0,
         LayoutOptions::preview({100, 50}),
         Rect{2, 2, 104, 54},
         Rect{2, 2, 100, 50},
         {Rect{2, 60, 104, 30}, Rect{2, 90, 104, 20}, Rect{2, 110, 104, 20}},
         {hidden, hidden, Rect{4, 133, 100, 4}},
         Size{108, 139}},
        // Damaged values: no picture, heights, the gap and the picture held
        // within the editor's ranges (0 to 100, 32, 800 x 600).
        {"player: no picture, damaged heights",
         Size{-1, -1},
         {buttonOf(-50, 0), buttonOf(2'000'000'000, 0), buttonOf(2'000'000'000, 0)},
         2'000'000'000,
         LayoutOptions::player(),
         Rect{2, 2, 4, 4},
         Rect{2, 2, 0, 0},
         {Rect{2, 8, 4, 0}, Rect{2, 40, 4, 100}, Rect{2, 172, 4, 100}},
         {hidden, hidden, hidden},
         Size{8, 274}},
        {"preview: damaged image size",
         Size{270, 220},
         {buttonOf(24, 1)},
         -3,
         LayoutOptions::preview({-5, 2'000'000'000}),
         Rect{2, 2, 4, 604},
         Rect{2, 2, 0, 600},
         {Rect{2, 610, 4, 24}},
         {Rect{4, 637, 0, 4}},
         Size{8, 643}},
    };
    // In the damaged player case the -1 picture becomes 0 x 0, a height of -50 becomes 0, and
    // 2'000'000'000 becomes 100 for a height and 32 for the gap. The buttons therefore start at 8,
    // 8 + 32 = 40 and 140 + 32 = 172. In the damaged preview the gap of -3 counts as 0, so the
    // divider sits at 634 + 3 = 637.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuLayout l = layoutMenu(c.frame, c.buttons, c.gap, c.options);
        EXPECT_EQ(l.panel, c.panel);
        EXPECT_EQ(l.image, c.image);
        // Every slot past the given buttons must stay hidden, so a layout that filled unused slots
        // fails here.
        for (std::size_t i = 0; i < kMaxButtons; ++i) {
            EXPECT_EQ(l.buttons[i], i < c.buttonRects.size() ? c.buttonRects[i] : hidden)
                << "button " << i + 1;
            EXPECT_EQ(l.dividers[i], i < c.dividerRects.size() ? c.dividerRects[i] : hidden)
                << "divider " << i + 1;
        }
        EXPECT_EQ(l.client, c.client);
    }
}

// With a 10 x 10 picture the panel ends at 16 and buttons start at 18. The twentieth button (index
// 19) is the last one placed, and the client height stops 2 below it, so the five extra buttons
// add nothing.
TEST(MenuLayout, ButtonsPastTwentyAreNotLaidOut) {
    const std::vector<TMenuButton> buttons(25, buttonOf(10, 0));
    const MenuLayout l = layoutMenu(Size{10, 10}, buttons, 0);
    EXPECT_EQ(l.buttons[19], (Rect{2, 18 + 19 * 10, 14, 10}));
    EXPECT_EQ(l.client, (Size{18, 18 + 20 * 10 + 2}));
}

// With a 1024 x 768 screen and a 300 x 400 window, position 0 centres the window at ((1024 - 300)
// / 2, (768 - 400) / 2) = (362, 184). Positions 1 to 4 are the corners, 9 puts the left edge at
// 724 / 3 = 241, and any other number falls back to the centre. For the 1030 x 100 window at
// position 10, the top is (384 - 100) / 2 = 142.
TEST(SetPos, PlacesAndCorrectsOnTheScreen) {
    struct Case {
        int position;
        Size screen, outer;
        Point expected;
    };
    const Size s{1024, 768}, w{300, 400};
    const std::vector<Case> cases = {
        {0, s, w, {362, 184}},
        {1, s, w, {0, 0}},
        {2, s, w, {724, 0}},
        {3, s, w, {0, 368}},
        {4, s, w, {724, 368}},
        {5, s, w, {106, 0}},    // top (384 - 400) / 2 = -8, corrected to 0
        {6, s, w, {618, 0}},    // 512 + 106
        {7, s, w, {106, 368}},  // 384 - 8 = 376; 376 + 400 > 768: 368
        {8, s, w, {618, 368}},
        {9, s, w, {241, 0}},
        {10, s, w, {436, 0}},  // 724 / 1.66 = 436.1; top -8 corrected to 0
        {11, s, w, {362, 184}},
        {-1, s, w, {362, 184}},
        {0, s, Size{100, 100}, {462, 334}},
        // Larger than the screen: left and top are corrected first, then
        // pulled back by the overhang, ending negative.
        {4, s, Size{1100, 800}, {-76, -32}},
        {0, s, Size{1100, 800}, {-76, -32}},
        {1, s, Size{1100, 800}, {-76, -32}},
        {10, s, Size{1030, 100}, {-6, 142}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeWindow(c.position, c.screen, c.outer), c.expected) << "position " << c.position;
}

// A notice is due only on a day strictly after the stored date. A year that is 0, empty or not a
// number, or an empty message, turns the notice off whatever the date. A month of 0, or one that
// is not a number, counts as 0, so the date falls before every day of its year.
TEST(Expiry, NoticeOnlyAfterTheDate) {
    struct Case {
        const char *year, *month, *day, *message;
        CalendarDate today;
        bool due;
    };
    const std::vector<Case> cases = {
        {"2026", "12", "13", "Expired", {2026, 12, 13}, false},  // today
        {"2026", "12", "13", "Expired", {2026, 12, 14}, true},   // tomorrow
        {"2026", "12", "13", "Expired", {2027, 1, 1}, true},
        {"2026", "12", "13", "Expired", {2026, 11, 30}, false},
        {"2026", "12", "13", "Expired", {2025, 12, 31}, false},
        {"0", "1", "1", "Expired", {2030, 1, 1}, false},     // year 0
        {"", "1", "1", "Expired", {2030, 1, 1}, false},      // empty year
        {"20x6", "1", "1", "Expired", {2030, 1, 1}, false},  // not numeric
        {"2020", "1", "1", "", {2030, 1, 1}, false},         // no message
        {"2026", "0", "0", "Expired", {2026, 1, 1}, true},   // month 0: every month is later
        {"2026", "0", "0", "Expired", {2025, 12, 31}, false},
        {"2026", "abc", "5", "Expired", {2026, 1, 1}, true},     // a bad month counts as 0
        {" 2026", "$C", "13", "Expired", {2026, 12, 14}, true},  // IsInteger's forms
    };
    for (const Case& c : cases)
        EXPECT_EQ(expiryNoticeDue(c.year, c.month, c.day, c.message, c.today), c.due)
            << c.year << "-" << c.month << "-" << c.day << " on " << c.today.year << "-" << c.today.month
            << "-" << c.today.day;
}

namespace {

// The frames a mode shows over `ticks` ticks; "|" marks where the timer stops.
std::string run(int mode, int frames, int ticks, AnimationState state = {}) {
    // The state is a copy, so each call of run starts from the state it is given.
    std::string shown;
    for (int i = 0; i < ticks; ++i) {
        // A fixed random value of 0.5 makes mode 1 repeatable.
        AnimationStep step = animationStep(state, mode, frames, 0.5);
        // A show of 0 leaves the picture as it is, so it adds nothing to the string.
        if (step.show != 0) shown += std::to_string(step.show);
        // The stopping tick may still show a frame, which is written before the "|".
        if (step.stop) return shown + "|";
    }
    return shown;
}

}  // namespace

// Read from the table: mode 0 shows frame 1 twice and stops; mode 2 plays once and stops on the
// last frame; mode 3 loops forward; mode 4 goes up, comes back to 1 and stops; mode 5 bounces
// without repeating its ends, as 3, 2, 1, 2, 3.
TEST(Animation, EveryModeSequence) {
    struct Case {
        int mode, frames, ticks;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, 5, 5, "11|"},  // frame 1, then stops at the second tick
        // The stopping tick shows the last frame again.
        {2, 5, 9, "123455|"},
        {2, 3, 9, "1233|"},
        {3, 3, 8, "12312312"},
        {4, 3, 9, "123211|"},
        {5, 3, 11, "12321232123"},
        {4, 2, 9, "1211|"},
        {5, 2, 6, "121212"},
        // One frame, no frames, or a mode the editor never writes: stop at the
        // first tick and leave the picture alone.
        {2, 1, 3, "|"},
        {5, 1, 3, "|"},
        {2, 0, 3, "|"},
        {3, -4, 3, "|"},
        {6, 5, 3, "|"},
        {-1, 5, 3, "|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.mode, c.frames, c.ticks), c.expected)
            << "mode " << c.mode << ", " << c.frames << " frames";
}

// Worked: 0.19 * 5 = 0.95 floors to 0 and 0.2 * 5 = 1 floors to 1, and both give frame 1. 0.9999 *
// 5 = 4.9995 floors to 4, the last frame. Mode 1 never stops the timer.
TEST(Animation, RandomFramesStayInRangeWithFrameOneTwiceAsLikely) {
    struct Case {
        double random;
        int expected;
    };
    // N = 4: floor(r * 5) gives 0..4; 0 becomes 1.
    for (Case c :
         std::vector<Case>{{0.0, 1}, {0.19, 1}, {0.2, 1}, {0.4, 2}, {0.6, 3}, {0.8, 4}, {0.9999, 4}}) {
        AnimationState s;
        AnimationStep step = animationStep(s, 1, 4, c.random);
        EXPECT_EQ(step.show, c.expected) << c.random;
        EXPECT_FALSE(step.stop);
    }
}

// Each string uses only frames 1 to 3. Mode 1 gives floor(0.5 * 4) = 2 throughout, mode 2 shows
// the last frame and stops at once, mode 3 starts again from 1, and modes 4 and 5 first show frame
// 2 and run backward.
TEST(Animation, CounterFromAnotherMenuNeverShowsOutOfRange) {
    // A counter left at 9, running backward, by a longer menu, now on 3 frames.
    const std::vector<std::string> expected = {
        "11|", "2222222222", "3|", "1231231231", "211|", "2123212321",
    };
    for (int mode = 0; mode <= 5; ++mode)
        EXPECT_EQ(run(mode, 3, 10, AnimationState{9, true}), expected[static_cast<std::size_t>(mode)])
            << "mode " << mode;
}

// The title is padded with five spaces to nine characters. Each step shows them from the current
// position plus one wrapped character, ten in all. The tenth tick matches the first because the
// position has gone round all nine.
TEST(TitleScroll, MenuTickByTick) {
    TitleScrollState s;
    const std::vector<std::string> expected = {
        "Menu     M", "enu     Me", "nu     Men", "u     Menu", "     Menu ",
        "    Menu  ", "   Menu   ", "  Menu    ", " Menu     ", "Menu     M",
    };
    for (std::size_t tick = 0; tick < expected.size(); ++tick)
        EXPECT_EQ(titleScrollStep(s, "Menu"), expected[tick]) << "tick " << tick + 1;
    // The state keeps the padded title, not the one passed in.
    EXPECT_EQ(s.text, "Menu     ");
}

// "été" pads to eight characters, and each step moves by one character rather than one byte, so no
// two-byte sequence is ever split.
TEST(TitleScroll, ACharacterOfSeveralBytesMovesAsOne) {
    TitleScrollState s;
    EXPECT_EQ(titleScrollStep(s, "\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9     \xC3\xA9");  // "été"
    EXPECT_EQ(titleScrollStep(s, "\xC3\xA9t\xC3\xA9"), "t\xC3\xA9     \xC3\xA9t");
    EXPECT_EQ(titleScrollStep(s, "\xC3\xA9t\xC3\xA9"), "\xC3\xA9     \xC3\xA9t\xC3\xA9");
}

// A position of 12 is past the seven characters of "Ab" and its padding. The step shows from the
// start and leaves the position at 1, not at 12 taken modulo 7.
TEST(TitleScroll, PositionCarriedBeyondANewShorterTitleWraps) {
    TitleScrollState s{"", 12};  // left by a longer title
    EXPECT_EQ(titleScrollStep(s, "Ab"), "Ab     A");
    EXPECT_EQ(s.pos, 1);
}

// The menu's own name is its file name up to the first dot, so "a.b.mnf" gives "a". For select and
// click, "s" or "c" and the button number follow it. Change uses the bare name, and start, exit
// and no-action each have one fixed file.
TEST(Sounds, CandidatesInOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(soundCandidates(SoundEvent::Select, "main.mnf", 3),
              (V{"mains3.wav", "select3.wav", "select.wav"}));
    EXPECT_EQ(soundCandidates(SoundEvent::Click, "main.mnf", 2),
              (V{"mainc2.wav", "click2.wav", "click.wav"}));
    EXPECT_EQ(soundCandidates(SoundEvent::Click, "a.b.mnf", 12), (V{"ac12.wav", "click12.wav", "click.wav"}));
    EXPECT_EQ(soundCandidates(SoundEvent::Change, "help.mnf", 0), (V{"help.wav", "change.wav"}));
    EXPECT_EQ(soundCandidates(SoundEvent::Start, "main.mnf", 0), (V{"start.wav"}));
    EXPECT_EQ(soundCandidates(SoundEvent::Exit, "main.mnf", 0), (V{"exit.wav"}));
    EXPECT_EQ(soundCandidates(SoundEvent::NoAction, "main.mnf", 0), (V{"noaction.wav"}));
}

// Each file written comes earlier in the candidate list than the one found before it, so it
// replaces that one; with no file present the result is empty.
TEST(Sounds, FileBesideThePlayerReplacesTheBuiltInOneInOrder) {
    testsupport::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    auto click = [&] {
        return chooseSoundFile(SoundEvent::Click, folder, "main.mnf", 2).value_or("built-in");
    };
    auto change = [&] {
        return chooseSoundFile(SoundEvent::Change, folder, "help.mnf", 0).value_or("built-in");
    };

    EXPECT_EQ(click(), "built-in");
    testsupport::writeFile(folder + "click.wav", "x");
    EXPECT_EQ(click(), folder + "click.wav");
    testsupport::writeFile(folder + "click2.wav", "x");
    EXPECT_EQ(click(), folder + "click2.wav");
    testsupport::writeFile(folder + "mainc2.wav", "x");
    EXPECT_EQ(click(), folder + "mainc2.wav");

    EXPECT_EQ(change(), "built-in");
    testsupport::writeFile(folder + "change.wav", "x");
    EXPECT_EQ(change(), folder + "change.wav");
    testsupport::writeFile(folder + "help.wav", "x");
    EXPECT_EQ(change(), folder + "help.wav");
}

TEST(Sounds, WhichEntriesCountAsExisting) {
    testsupport::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    // Folders are made under the candidate names, not files.
    std::filesystem::create_directory(dir.path() / "click.wav");
    std::filesystem::create_directory(dir.path() / "select.wav");
    std::filesystem::create_directory(dir.path() / "exit.wav");
    // A folder counts for select and exit, not for click.
    EXPECT_FALSE(chooseSoundFile(SoundEvent::Click, folder, "main.mnf", 1));
    EXPECT_EQ(chooseSoundFile(SoundEvent::Select, folder, "main.mnf", 1), folder + "select.wav");
    EXPECT_EQ(chooseSoundFile(SoundEvent::Exit, folder, "main.mnf", 0), folder + "exit.wav");
    // A hidden file does not count for a change sound.
    testsupport::writeFile(folder + ".wav", "x");
    EXPECT_FALSE(chooseSoundFile(SoundEvent::Change, folder, ".mnf", 0));
    // Names on a disc are found without regard to letter case.
    testsupport::writeFile(folder + "CHANGE.WAV", "x");
    EXPECT_EQ(chooseSoundFile(SoundEvent::Change, folder, "help.mnf", 0), folder + "CHANGE.WAV");
}

// Only the last extension is replaced by ".ico"; a name with no extension gets ".ico" appended.
TEST(SidelineFiles, IconNameFollowsTheProgramFile) {
    EXPECT_EQ(iconFileName("Autorun.exe"), "Autorun.ico");
    EXPECT_EQ(iconFileName("Setup.exe"), "Setup.ico");
    EXPECT_EQ(iconFileName("Lorikeet Menu Editor.exe"), "Lorikeet Menu Editor.ico");
    EXPECT_EQ(iconFileName("my.menu.exe"), "my.menu.ico");
    EXPECT_EQ(iconFileName("autorun"), "autorun.ico");
}

// When no name matches exactly, a match that ignores case is returned with the case it has in the
// folder. An empty name, or a folder that does not exist, gives "".
TEST(SidelineFiles, FoundWithoutRegardToLetterCase) {
    testsupport::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    testsupport::writeFile(folder + "Autorun.ICO", "x");
    testsupport::writeFile(folder + "err.txt", "x");
    testsupport::writeFile(folder + "ERR.TXT", "x");
    struct Case {
        const char* name;
        std::string found;
    };
    const std::vector<Case> cases = {
        {"autorun.ico", folder + "Autorun.ICO"},
        {"Autorun.ICO", folder + "Autorun.ICO"},
        {"err.txt", folder + "err.txt"},  // the exact name wins over another case
        {"ERR.TXT", folder + "ERR.TXT"},
        {"missing.wav", ""},
        {"", ""},
        {"sub/err.txt", ""},  // names only, never a path
    };
    for (const Case& c : cases) EXPECT_EQ(findInFolder(folder, c.name), c.found) << c.name;
    EXPECT_EQ(findInFolder(folder + "missing/", "err.txt"), "");
}

// The last three characters must all be digits, so "Option1000" gives 0 and "Option1123" gives
// 123. Fewer than three characters, a sign, or any other character gives -1.
TEST(NumberedControls, NumberIsTheLastThreeCharacters) {
    struct Case {
        const char* name;
        int number;
    };
    const std::vector<Case> cases = {
        {"WinBtn007", 7},      {"MenDiv020", 20}, {"WinBtn021", 21},   {"imgPalBtn001", 1},
        {"mnuMenuName007", 7}, {"Option1000", 0}, {"Option1123", 123}, {"WinBtnABC", -1},
        {"WinBtn0x7", -1},     {"WinBtn-07", -1}, {"07", -1},          {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(controlNumber(c.name), c.number) << c.name;
}
