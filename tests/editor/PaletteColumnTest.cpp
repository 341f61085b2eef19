// The column of tool palettes run headless: stacking, toggling by mouse and
// View item, one-palette mode, the start-up sequence, the fitted width and
// the mouse wheel, with exact geometry.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <string>

#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteArt.h"
#include "editor/palettes/PaletteColumn.h"

using editor::kPaletteCount;
using editor::kPaletteOpenHeights;
using editor::PaletteColumn;

namespace {

// The 700-pixel box leaves a 696-pixel viewport inside its frame. The scrolling and width tests
// measure against that figure.
constexpr int kColumnHeight = 700;

QString numbered(const char* stem, int n) {
    // Pads the number to three digits: numbered("View", 4) gives "View004", the form of every
    // palette control's object name.
    return QString::fromLatin1(stem) + QString::number(n).rightJustified(3, QLatin1Char('0'));
}

// Gives each test a fresh column. The View and one-palette actions are parented to the column, so
// replacing the column deletes them with it.
class PaletteColumnTest : public ::testing::Test {
protected:
    void SetUp() override {
        column = std::make_unique<PaletteColumn>(document);
        for (int n = 1; n <= kPaletteCount; ++n) {
            // Each View action is named View001 to View006 after its palette, the name the View
            // items go by.
            views[static_cast<std::size_t>(n - 1)] = new QAction(column.get());
            views[static_cast<std::size_t>(n - 1)]->setObjectName(numbered("View", n));
        }
        column->setViewActions(views);
        onePaletteItem = new QAction(column.get());
        column->setOnePaletteAction(onePaletteItem);
        // 221 wide is the 217-pixel client plus the 4-pixel frame. Showing the column and
        // processing events gives it real geometry and visibility before any test reads them.
        column->resize(221, kColumnHeight);
        column->show();
        QApplication::processEvents();
    }

    // The settings file's flags, then the start-up's opening of them.
    void startWith(const std::string& marked, bool onePalette) {
        // Character n−1 of marked is palette n's flag, '0' or '1' read as 0 or 1. marked must hold
        // at least kPaletteCount characters.
        for (int n = 1; n <= kPaletteCount; ++n)
            column->setPalOpen(n, marked[static_cast<std::size_t>(n - 1)] - '0');
        // The mode is set before openMarkedPalettes so that start-up opening obeys it. With the
        // mode on, "111111" ends as "100000".
        column->setOnePalette(onePalette);
        column->openMarkedPalettes();
        QApplication::processEvents();
    }

    std::string openFlags() const {
        std::string flags;
        // The reverse of startWith: one digit per palette, so "000000" means all collapsed.
        for (int n = 1; n <= kPaletteCount; ++n) flags += static_cast<char>('0' + column->PalOpen(n));
        return flags;
    }

    // The toggle button is a QLabel named imgPalBtn plus the padded palette number, found anywhere
    // below the column.
    QLabel* toggle(int n) const { return column->findChild<QLabel*>(numbered("imgPalBtn", n)); }

    // Both glyphs are converted to RGB32 so the comparison checks pixels and not pixmap formats.
    QImage glyph(int n) const { return toggle(n)->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

    QImage expectedGlyph(int open, bool pressed) const {
        // Cuts the glyph for a state out of the column's glyph strip. The comments in the toggle
        // test place these at x = 0, 17, 34 and 51 for closed, closed pressed, open and open
        // pressed.
        return editor::toggleGlyph(column->glyphStrip(), open, pressed).convertToFormat(QImage::Format_RGB32);
    }

    // Every palette where its state puts it: open height or 21, one pixel
    // below the one above, body shown only when open, View item and glyph
    // matching.
    void expectStacked() const {
        // Tops accumulate height + 1. With all collapsed, palette n starts at (n − 1) × 22, so
        // palette 6 starts at 110.
        int top = 0;
        for (int n = 1; n <= kPaletteCount; ++n) {
            SCOPED_TRACE("palette " + std::to_string(n));
            const bool open = column->PalOpen(n) == 1;
            const int height = open ? kPaletteOpenHeights[static_cast<std::size_t>(n - 1)] : 21;
            EXPECT_EQ(column->panel(n)->geometry(), QRect(0, top, 217, height));
            EXPECT_EQ(column->body(n)->isVisible(), open);
            EXPECT_EQ(views[static_cast<std::size_t>(n - 1)]->isChecked(), open);
            EXPECT_EQ(glyph(n), expectedGlyph(open, false));
            top += height + 1;
        }
    }

    // The document is declared before the column, so it is destroyed after the column that was
    // built on it.
    editor::EditorDocument document;
    std::unique_ptr<PaletteColumn> column;
    std::array<QAction*, kPaletteCount> views{};
    QAction* onePaletteItem = nullptr;
};

}  // namespace

TEST_F(PaletteColumnTest, PalettesAsDesigned) {
    // The titles are listed in palette order, so titles[n − 1] belongs to palette n.
    const char* titles[] = {"Menu Settings",   "Menu Images",       "Menu Position",
                            "Expiry Settings", "Button Properties", "Advanced Button Properties"};
    EXPECT_EQ(column->objectName(), "ScrollBox2");
    for (int n = 1; n <= kPaletteCount; ++n) {
        SCOPED_TRACE(titles[n - 1]);
        QWidget* panel = column->panel(n);
        EXPECT_EQ(panel->objectName(), numbered("pnlPalCon", n));
        EXPECT_EQ(panel->findChild<QLabel*>(numbered("imgPalBar", n))->geometry(), QRect(1, 1, 215, 19));
        auto* title = panel->findChild<QLabel*>(numbered("lblPalTitle", n));
        auto* shadow = panel->findChild<QLabel*>(numbered("lblPalShadow", n));
        EXPECT_EQ(title->text(), titles[n - 1]);
        EXPECT_EQ(shadow->text(), titles[n - 1]);
        EXPECT_EQ(title->pos(), QPoint(6, 2));
        EXPECT_EQ(shadow->pos(), QPoint(7, 3));
        EXPECT_TRUE(title->font().bold());
        EXPECT_EQ(title->font().pixelSize(), 11);
        EXPECT_EQ(title->palette().color(title->foregroundRole()), QColor(Qt::white));
        EXPECT_EQ(shadow->palette().color(shadow->foregroundRole()), QColor(0, 0, 128));
        EXPECT_EQ(toggle(n)->geometry(), QRect(196, 4, 17, 13));
        EXPECT_EQ(column->body(n)->objectName(), numbered("pnlPalBck", n));
        // The body starts at y = 20 below the bar and ends one pixel short of the open height.
        // With an open height of 145 it is 124 high.
        EXPECT_EQ(column->body(n)->geometry(),
                  QRect(1, 20, 215, kPaletteOpenHeights[static_cast<std::size_t>(n - 1)] - 21));
        auto* strip = panel->findChild<QLabel*>(numbered("imgPalShd", n));
        EXPECT_EQ(strip->geometry(), QRect(0, 0, 215, 5));
        // Every palette shows the same shading strip picture the column holds.
        EXPECT_EQ(strip->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  column->shadingStrip().convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(PaletteColumnTest, StartsCollapsedAsSixBarsInA221PixelBox) {
    EXPECT_EQ(openFlags(), "000000");
    EXPECT_FALSE(column->OnePalette());
    expectStacked();
    // Six 21-pixel bars and five 1-pixel gaps make 131 rows. bottom() is inclusive, so the last
    // row is 130, well inside 696 and so with no scroll bar.
    EXPECT_EQ(column->panel(6)->geometry().bottom(), 6 * 21 + 5 - 1);
    EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    EXPECT_EQ(column->width(), 221);
    EXPECT_EQ(column->viewport()->width(), 217);
}

TEST_F(PaletteColumnTest, StartUpOpensEveryMarkedPaletteWithTheModeOff) {
    // The spy is set up before start-up so that it records each width the column fits itself to.
    QSignalSpy fitted(column.get(), &PaletteColumn::widthFitted);
    startWith("111111", false);
    EXPECT_EQ(openFlags(), "111111");
    expectStacked();
    // 1622 pixels of palettes in a 700-pixel box: the scroll bar shows and
    // the box widens so that its client stays 217 wide.
    EXPECT_TRUE(column->verticalScrollBar()->isVisible());
    EXPECT_EQ(column->viewport()->width(), 217);
    EXPECT_EQ(column->width(), 217 + 4 + column->verticalScrollBar()->width());
    ASSERT_FALSE(fitted.isEmpty());
    // The signal's argument is the width the column took, so the last one must match the column's
    // current width.
    EXPECT_EQ(fitted.last().at(0).toInt(), column->width());
    EXPECT_EQ(column->verticalScrollBar()->value(), 0);

    // Collapsing all six again gives the bare column of bars.
    for (int n = 1; n <= kPaletteCount; ++n) column->TogglePalState(n);
    QApplication::processEvents();
    EXPECT_EQ(openFlags(), "000000");
    expectStacked();
    EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    EXPECT_EQ(column->width(), 221);
    EXPECT_EQ(fitted.last().at(0).toInt(), 221);
}

TEST_F(PaletteColumnTest, StartUpWithTheModeOnKeepsOnlyTheFirstMarkedPalette) {
    startWith("111111", true);
    // Only the first marked palette stays open, and the menu item shows the mode as ticked.
    EXPECT_EQ(openFlags(), "100000");
    EXPECT_TRUE(onePaletteItem->isChecked());
    expectStacked();
    // The editor's start-up then opens Menu Images, which leaves it alone.
    column->openPalette(2);
    EXPECT_EQ(openFlags(), "010000");
    expectStacked();
    // Opening an open palette changes nothing.
    column->openPalette(2);
    EXPECT_EQ(openFlags(), "010000");
}

TEST_F(PaletteColumnTest, OnePaletteMode) {
    // One row per scenario. The steps are replayed in order, and the flags and mode are checked
    // afterwards.
    struct Case {
        const char* name;
        const char* marked;  // palettes open before
        bool modeOn;         // one-palette mode before the steps
        const char* steps;   // digit: toggle that palette; "M": switch the mode
        const char* expected;
        bool modeAfter;
    };
    const Case cases[] = {
        {"opening Menu Position collapses Menu Images", "010000", true, "3", "001000", true},
        {"collapsing it then leaves all collapsed", "010000", true, "33", "000000", true},
        {"switching on keeps the first open palette", "011010", false, "M", "010000", true},
        {"switching on with none open changes nothing", "000000", false, "M", "000000", true},
        {"switching off leaves the palettes", "001000", true, "M", "001000", false},
        {"with the mode off palettes open side by side", "100000", false, "46", "100101", false},
        {"the mode applies to the last palette too", "100000", true, "6", "000001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TEST_F sets the fixture up only once, so SetUp runs again per case. It replaces the
        // column and its actions with new ones.
        SetUp();
        // The marked palettes are opened with the mode off, so all of them are open before the
        // case's own mode applies.
        startWith(c.marked, false);
        column->setOnePalette(c.modeOn);
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'M')
                onePaletteItem->trigger();
            else
                column->TogglePalState(*s - '0');
        }
        QApplication::processEvents();
        EXPECT_EQ(openFlags(), c.expected);
        EXPECT_EQ(column->OnePalette(), c.modeAfter);
        EXPECT_EQ(onePaletteItem->isChecked(), c.modeAfter);
        expectStacked();
    }
}

TEST_F(PaletteColumnTest, ToggleButtonShowsPressedGlyphAndTogglesOnRelease) {
    QLabel* button = toggle(3);
    const QPoint inside(8, 6);
    // A press alone only changes the glyph; the flag stays 0 until release.
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(glyph(3), expectedGlyph(0, true));  // x = 17
    EXPECT_EQ(column->PalOpen(3), 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(column->PalOpen(3), 1);
    EXPECT_EQ(glyph(3), expectedGlyph(1, false));  // x = 34
    EXPECT_TRUE(views[2]->isChecked());

    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(glyph(3), expectedGlyph(1, true));  // x = 51
    QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(column->PalOpen(3), 0);
    EXPECT_EQ(glyph(3), expectedGlyph(0, false));  // x = 0

    // Released away from the button: no click, the glyph comes back up.
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    // x = 40 lies outside the 17-pixel-wide button, so the release is not a click.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_EQ(column->PalOpen(3), 0);
    EXPECT_EQ(glyph(3), expectedGlyph(0, false));
    expectStacked();
}

TEST_F(PaletteColumnTest, ViewItemsTogglePalettesAndFollowThem) {
    // Triggering a View item toggles its palette. Toggling the palette directly unticks the item
    // again.
    views[3]->trigger();  // View004
    EXPECT_EQ(openFlags(), "000100");
    EXPECT_TRUE(views[3]->isChecked());
    column->TogglePalState(4);
    EXPECT_FALSE(views[3]->isChecked());
    views[0]->trigger();
    views[5]->trigger();
    EXPECT_EQ(openFlags(), "100001");
    expectStacked();
}

TEST_F(PaletteColumnTest, OpeningAPaletteScrollsItIntoView) {
    startWith("111110", false);
    column->TogglePalState(6);
    // Palette 6 (277 high) ends at 1622; the view is 696 high.
    EXPECT_EQ(column->verticalScrollBar()->value(), 1622 - 696);
    // Palette 1 begins at 0, so bringing it into view scrolls back to the top.
    column->scrollPaletteIntoView(1);
    EXPECT_EQ(column->verticalScrollBar()->value(), 0);
}

TEST_F(PaletteColumnTest, WidthFollowsTheHeightOfTheBox) {
    startWith("110000", false);
    // 145 + 392 + 4 x 21 + 5 = 626 fits in 696.
    EXPECT_EQ(column->width(), 221);
    // At 500 high the view is 496, less than 626. The bar appears while the client stays 217 wide.
    column->resize(column->width(), 500);
    QApplication::processEvents();
    EXPECT_TRUE(column->verticalScrollBar()->isVisible());
    EXPECT_EQ(column->viewport()->width(), 217);
    column->resize(column->width(), kColumnHeight);
    QApplication::processEvents();
    EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    EXPECT_EQ(column->width(), 221);
}

TEST_F(PaletteColumnTest, MouseWheelScrolls15PixelsAStep) {
    startWith("111111", false);
    // Sends a wheel event straight to the widget with only an angle delta. 120 is one notch.
    auto wheel = [&](QWidget* over, int delta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    };
    QScrollBar* bar = column->verticalScrollBar();
    wheel(column->viewport(), -120);
    // Each 120 notch scrolls 15 pixels: −120 gives 15, −240 adds 30 to give 45, and +120 takes it
    // back to 30.
    EXPECT_EQ(bar->value(), 15);
    wheel(column->viewport(), -240);
    EXPECT_EQ(bar->value(), 45);
    wheel(column->viewport(), 120);
    EXPECT_EQ(bar->value(), 30);
    column->ScrollBox2MouseWheelUp();
    column->ScrollBox2MouseWheelUp();
    column->ScrollBox2MouseWheelUp();
    // From 30, the wheel-up calls bring the value to 0 and no lower.
    EXPECT_EQ(bar->value(), 0);
}
