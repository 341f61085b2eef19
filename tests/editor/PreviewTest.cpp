// The preview window TfrmMenu in the started editor: its layout with exact
// geometry, its place on the screen, its buttons selecting and their context
// menu, and its refusal to close.
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QTest>

#include "gui/Frames.h"
#include "model/AnsiText.h"
#include "model/Limits.h"
#include "model/MenuBehaviour.h"
#include "model/MenuFormat.h"
#include "tests/editor/ButtonEditingFixture.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/Pictures.h"

namespace {

using PreviewTest = ButtonEditingFixture;

QRect geometryOf(const QWidget* w) {
    return w ? w->geometry() : QRect();
}

}  // namespace

TEST_F(PreviewTest, LaysTheMenuOutBelowItsStretchedPicture) {
    doc().Title = "Tour Menu";
    doc().ImageWidth = 270;
    doc().ImageHeight = 220;
    doc().ButtonGap = 8;
    showButtons(2, 1);
    doc().button(1).DividerAfter = 1;
    preview()->DrawMenu();

    EXPECT_TRUE(preview()->isVisible());
    EXPECT_EQ(preview()->windowTitle(), "Tour Menu");
    EXPECT_EQ(geometryOf(preview()->findChild<QFrame*>("Panel1")), QRect(2, 2, 274, 224));
    EXPECT_EQ(geometryOf(preview()->findChild<QWidget*>("Image1")), QRect(2, 2, 270, 220));
    EXPECT_EQ(preview()->button(1)->geometry(), QRect(2, 230, 274, 24));
    EXPECT_EQ(preview()->divider(1)->geometry(), QRect(4, 265, 270, 4));
    EXPECT_EQ(preview()->button(2)->geometry(), QRect(2, 269, 274, 24));
    EXPECT_EQ(preview()->button(1)->text(), "1");
    EXPECT_FALSE(preview()->divider(2)->isVisible());
    for (int i = 3; i <= 20; ++i) EXPECT_FALSE(preview()->button(i)->isVisible()) << i;
    // Two pixels free inside the border; centred on the 1024 x 768 screen.
    EXPECT_EQ(preview()->size(), QSize(278, 295));
    EXPECT_EQ(preview()->pos(), QPoint((1024 - 278) / 2, (768 - 295) / 2));

    // The picture is frame 1 stretched to the image size of the palettes,
    // made once: redraws reuse it until frame 1 or the size changes.
    doc().ImageWidth = 400;
    doc().ImageHeight = 100;
    preview()->DrawMenu();
    auto* image = preview()->findChild<gui::ImageView*>("Image1");
    EXPECT_EQ(image->geometry(), QRect(2, 2, 400, 100));
    EXPECT_TRUE(image->stretched());
    EXPECT_EQ(image->image().size(), QSize(400, 100));
    EXPECT_EQ(image->image().pixel(0, 0), 0xFF000000u | testsupport::pixelAt(doc().Frames[0], 0, 0));
    EXPECT_EQ(preview()->button(1)->geometry(), QRect(2, 110, 404, 24));
    const qint64 made = image->image().cacheKey();
    preview()->DrawMenu();
    EXPECT_EQ(image->image().cacheKey(), made);
    doc().Frames[0].pixels.edit()[0] ^= 0x00FFFFFFu;
    preview()->DrawMenu();
    EXPECT_NE(image->image().cacheKey(), made);
    EXPECT_EQ(image->image().pixel(0, 0), 0xFF000000u | testsupport::pixelAt(doc().Frames[0], 0, 0));
}

// The player lays the same menu out by the same function: the buttons and
// dividers differ only by the 2 pixels the preview leaves below its picture.
TEST_F(PreviewTest, MatchesThePlayersLayoutButForTheGapBelowThePicture) {
    showButtons(5, 1);
    const int heights[] = {24, 40, 20, 100, 33};
    for (int i = 1; i <= 5; ++i) {
        doc().button(i).Height = heights[i - 1];
        doc().button(i).DividerAfter = i % 2;
    }
    doc().ButtonGap = 6;
    preview()->DrawMenu();
    // The player shows a frame already scaled to the image size.
    const model::MenuLayout player =
        model::layoutMenu({doc().ImageWidth, doc().ImageHeight}, std::span(doc().Buttons.data(), 5),
                          doc().ButtonGap, model::LayoutOptions::player());
    for (int i = 1; i <= 5; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        EXPECT_EQ(preview()->button(i)->geometry(), gui::toQRect(player.buttons[at]).translated(0, 2)) << i;
        if (!player.dividers[at].isEmpty()) {
            EXPECT_EQ(preview()->divider(i)->geometry(), gui::toQRect(player.dividers[at]).translated(0, 2))
                << i;
        }
        EXPECT_EQ(preview()->divider(i)->isVisible(), !player.dividers[at].isEmpty()) << i;
    }
    EXPECT_EQ(preview()->size(), gui::toQSize(player.client) + QSize(0, 2));
}

TEST_F(PreviewTest, DamagedHeightsAndGapsAreHeldAsThePlayerHoldsThem) {
    showButtons(2, 1);
    doc().button(1).Height = -50;
    doc().ButtonGap = 1 << 30;
    preview()->DrawMenu();
    EXPECT_EQ(preview()->button(1)->geometry(), QRect(2, 230, 274, 0));
    EXPECT_EQ(preview()->button(2)->y(), 230 + model::limits::kMaxButtonGap);
}

TEST_F(PreviewTest, RedrawsFollowTheButtonsAndReturnToTheCentre) {
    showButtons(3, 3);
    doc().button(2).DividerAfter = 1;
    preview()->DrawMenu();
    preview()->move(5, 7);
    EXPECT_EQ(preview()->pos(), QPoint(5, 7));
    click("ToolButton36");  // deleting redraws
    EXPECT_FALSE(preview()->button(3)->isVisible());
    EXPECT_TRUE(preview()->divider(2)->isVisible());
    EXPECT_EQ(preview()->pos(), QPoint((1024 - preview()->width()) / 2, (768 - preview()->height()) / 2));

    // Unticking the divider box removes the line at once.
    document().CurrentButton = 2;
    document().announce(editor::DocumentPart::Buttons);
    check("CheckBox2")->click();
    EXPECT_FALSE(preview()->divider(2)->isVisible());
}

TEST_F(PreviewTest, APressSelectsAndARightPressSelectsBeforeTheMenuOpens) {
    showButtons(3, 1);
    const int buttonProperties = static_cast<int>(editor::Palette::ButtonProperties);
    window->palettes()->TogglePalState(buttonProperties);
    ASSERT_EQ(window->palettes()->PalOpen(buttonProperties), 0);
    QTest::mouseClick(preview()->button(2), Qt::LeftButton);
    EXPECT_EQ(document().CurrentButton, 2);
    EXPECT_EQ(box("Edit2")->text(), "2");
    EXPECT_FALSE(document().Updating);
    EXPECT_FALSE(document().Modified);
    // A click brings the Button Properties palette forward with the caption box.
    EXPECT_EQ(window->palettes()->PalOpen(buttonProperties), 1);

    QPushButton* third = preview()->button(3);
    QTest::mousePress(third, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(document().CurrentButton, 3);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), third->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(third, &menuEvent);
    QTest::mouseRelease(third, Qt::RightButton, {}, QPoint(5, 5));
    QMenu* menu = preview()->popupMenu();
    ASSERT_TRUE(menu->isVisible());
    QStringList items;
    for (QAction* a : menu->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, QStringList({"Add Button", "Delete Button", "-", "Move Up", "Move Down", "-",
                                  "Launch Command Wizard"}));
    menu->findChild<QAction*>("DeleteButton1")->trigger();
    menu->hide();
    EXPECT_EQ(captions(), "1 2");
    EXPECT_EQ(document().CurrentButton, 2);

    menu->findChild<QAction*>("AddButton3")->trigger();
    menu->findChild<QAction*>("MoveUp1")->trigger();
    EXPECT_EQ(captions(), "1 Button 3 2");
    menu->findChild<QAction*>("MoveDown1")->trigger();
    EXPECT_EQ(captions(), "1 2 Button 3");
    int wizards = 0;
    watched(*window).commandWizard = [&] { ++wizards; };
    menu->findChild<QAction*>("LaunchCommandWizard1")->trigger();
    EXPECT_EQ(wizards, 1);
    // The window itself offers no menu.
    EXPECT_EQ(preview()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(PreviewTest, TheCloseBoxDoesNothing) {
    EXPECT_FALSE(preview()->close());
    EXPECT_TRUE(preview()->isVisible());
    // The editor's end closes it.
    preview()->allowClose();
    EXPECT_TRUE(preview()->close());
}

// The current button is marked whichever window is active; a click on a
// preview button sends the keyboard to its caption, selected for typing over.
TEST_F(PreviewTest, MarksTheCurrentButtonAndAClickGoesOnInCaption) {
    window->show();
    showButtons(3, 2);
    preview()->DrawMenu();
    window->activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(preview()->isActiveWindow());
    // Nor does a window manager ever activate it: the keys typed next go on
    // in the editor's window.
    EXPECT_TRUE(preview()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // A point of each button's face away from its caption.
    auto face = [this](int n) {
        QPushButton* b = preview()->button(n);
        return b->grab().toImage().pixel(8, b->height() / 2);
    };
    EXPECT_NE(face(2), face(1));
    EXPECT_EQ(face(3), face(1));

    QTest::mouseClick(preview()->button(3), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(document().CurrentButton, 3);
    EXPECT_NE(face(3), face(1));
    EXPECT_EQ(face(2), face(1));
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), box("Edit2"));
    EXPECT_EQ(box("Edit2")->selectedText(), "3");

    // Selecting from the palettes moves the mark too.
    document().CurrentButton = 1;
    document().announce(editor::DocumentPart::Buttons);
    EXPECT_NE(face(1), face(2));
    EXPECT_EQ(face(3), face(2));
}

TEST_F(PreviewTest, SizesBeyondTheBarsOpenWithinThemWithOneMessage) {
    namespace limits = model::limits;
    testsupport::writeFile(dir.file("hostile-sizes.mnf"),
                           testsupport::readFile(testsupport::fixture("menus/hostile-sizes.mnf")));
    ASSERT_TRUE(window->BinMenuOpen("hostile-sizes.mnf", dir.file(""), false));
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(lastMessage(), model::SizesBroughtWithinMessage("hostile-sizes.mnf"));
    EXPECT_EQ(control<QScrollBar>("ScrollBar4")->value(), limits::kMaxImageWidth);
    EXPECT_EQ(control<QScrollBar>("ScrollBar5")->value(), limits::kMaxImageHeight);
    EXPECT_EQ(control<QScrollBar>("ScrollBar3")->value(), limits::kMaxButtonGap);
    EXPECT_EQ(control<QScrollBar>("ScrollBar1")->value(), limits::kMaxButtonHeight);
    // Twenty buttons of the largest height and gap, each with its divider
    // (7 pixels), below the largest picture.
    EXPECT_EQ(preview()->width(), limits::kMaxImageWidth + 8);
    EXPECT_LE(preview()->height(),
              limits::kMaxImageHeight + 20 * (limits::kMaxButtonHeight + limits::kMaxButtonGap + 7) + 16);
}

TEST_F(PreviewTest, LongTextsAreShownCutAndSavedBackWhole) {
    constexpr std::size_t kLong = 1 << 20;
    model::TMenuDoc menu = menutest::sampleMenu(1);
    menu.FrameSources[0].clear();
    menu.Title = std::string(kLong, 'T');
    menu.button(1).Caption = std::string(kLong, 'C');
    menu.button(2).Command = std::string(kLong, 'P');
    menu.ExpiryMessage = std::string(kLong, 'E');
    ASSERT_TRUE(menutest::writeMenuFile(menu, dir.path().string(), "long.mnf").saved);
    ASSERT_TRUE(window->BinMenuOpen("long.mnf", dir.file(""), false));

    const auto cut = [](char c) { return QString(model::kMaxShownCharacters, QChar(c)) + QChar(0x2026); };
    EXPECT_EQ(preview()->windowTitle(), cut('T'));
    EXPECT_EQ(window->windowTitle(),
              "long.mnf (" + cut('T').left(model::kMaxShownCharacters - 10) + QChar(0x2026));
    EXPECT_EQ(box("Edit1")->text(), cut('T'));
    EXPECT_EQ(preview()->button(1)->text(), cut('C'));

    rec->clear();
    ASSERT_TRUE(window->BinMenuSave(true, false, "back.mnf", dir.file(""), false, false));
    EXPECT_EQ(testsupport::readFile(dir.file("back.mnf")), testsupport::readFile(dir.file("long.mnf")));
}
