// The Menu Settings, Menu Position and Expiry Settings palettes: what they
// show of the document, what a person's edits do to it, and that the
// editor's own filling never reaches it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <set>

#include "editor/core/EditorDocument.h"
#include "editor/palettes/MenuPositionPalette.h"
#include "editor/palettes/PaletteColumn.h"

using editor::DocumentPart;
using editor::PaletteColumn;

namespace {

// Palettes 1, 3 and 4 (Menu Settings, Menu Position and Expiry Settings) are opened, so their
// controls are shown.
class PaletteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        column = std::make_unique<PaletteColumn>(document);
        for (int n : {1, 3, 4}) column->setPalOpen(n, 1);
        column->openMarkedPalettes();
        column->resize(221, 700);
        column->show();
        QApplication::processEvents();
    }

    template <typename T>
    T* control(const char* name) const {
        // Looks a control up by object name anywhere below the column. A miss is reported with
        // that name.
        T* found = column->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QRadioButton* option(int position) const {
        // The position radio buttons are named 1000 plus their place, so option(7) looks for
        // "Option1007".
        return column->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(1000 + position));
    }

    QString positionName() const { return control<QLabel>("lblPosition")->text(); }

    editor::EditorDocument document;
    std::unique_ptr<PaletteColumn> column;
};

}  // namespace

TEST_F(PaletteSettingsTest, FillingShowsTheDocumentAndNeverChangesIt) {
    model::TMenuDoc& doc = document.doc;
    // The title is held as Windows-1252 bytes, so \xe9 must appear as é in the box.
    doc.Title = "Caf\xe9 Menu";  // Windows-1252, as menus store it
    doc.AnimateTitle = 1;
    doc.ButtonGap = 50;  // beyond the bar's 32
    doc.Position = 14;   // beyond the eleven places
    doc.ExpiryYear = "2031";
    doc.ExpiryMonth = "7";
    doc.ExpiryDay = "x";
    doc.ExpiryMessage = "This disc has expired.\r\nPlease ask for a new one.";
    // The spies are attached before the fill, so any signal it emitted would be counted.
    QSignalSpy redraws(column.get(), &PaletteColumn::previewRedrawWanted);
    QSignalSpy snapshots(column.get(), &PaletteColumn::undoSnapshotWanted);
    QSignalSpy captions(column.get(), &PaletteColumn::previewCaptionChanged);

    // Announcing Everything refills every palette from the document.
    document.announce(DocumentPart::Everything);

    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), QString::fromUtf8("Caf\u00e9 Menu"));
    EXPECT_TRUE(control<QCheckBox>("CheckBox7")->isChecked());
    // A gap of 50 is shown at the bar's maximum of 32, and the unknown place 14 as option 0. The
    // document keeps 50 and 14.
    EXPECT_EQ(control<QScrollBar>("ScrollBar3")->value(), 32);
    EXPECT_EQ(control<QSpinBox>("spnButtonGap")->value(), 32);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_EQ(positionName(), "Middle of Screen");
    EXPECT_EQ(control<QLineEdit>("Edit6")->text(), "2031");
    EXPECT_EQ(control<QLineEdit>("Edit7")->text(), "7");
    EXPECT_EQ(control<QLineEdit>("Edit8")->text(), "x");
    EXPECT_EQ(control<QPlainTextEdit>("Memo1")->toPlainText(),
              "This disc has expired.\nPlease ask for a new one.");

    EXPECT_EQ(doc.Title, "Caf\xe9 Menu");
    EXPECT_EQ(doc.AnimateTitle, 1);
    EXPECT_EQ(doc.ButtonGap, 50);
    EXPECT_EQ(doc.Position, 14);
    EXPECT_EQ(doc.ExpiryMessage, "This disc has expired.\r\nPlease ask for a new one.");
    EXPECT_FALSE(document.Modified);
    EXPECT_FALSE(document.Updating);
    EXPECT_EQ(redraws.count(), 0);
    EXPECT_EQ(snapshots.count(), 0);
    // The preview's caption follows the title box, filled or typed.
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.last().at(0).toString(), QString::fromUtf8("Caf\u00e9 Menu"));

    // A part the palettes do not show refills nothing; their own part does.
    doc.ButtonGap = 4;
    // Buttons is not a part these palettes show, so the gap box keeps 32 although the document now
    // says 4. Announcing MenuSettings refills it with 4.
    document.announce(DocumentPart::Buttons);
    EXPECT_EQ(control<QScrollBar>("ScrollBar3")->value(), 32);
    document.announce(DocumentPart::MenuSettings);
    EXPECT_EQ(control<QScrollBar>("ScrollBar3")->value(), 4);
    EXPECT_EQ(doc.ButtonGap, 4);
    EXPECT_EQ(redraws.count(), 0);
}

TEST_F(PaletteSettingsTest, MenuSettingsEdits) {
    QSignalSpy captions(column.get(), &PaletteColumn::previewCaptionChanged);
    QSignalSpy redraws(column.get(), &PaletteColumn::previewRedrawWanted);
    QSignalSpy changes(&document, &editor::EditorDocument::changed);

    auto* title = control<QLineEdit>("Edit1");
    title->selectAll();
    QTest::keyClicks(title, "Caf");
    // é is sent as a key event with its text, and the document stores it as the single
    // Windows-1252 byte \xe9.
    QTest::sendKeyEvent(QTest::Click, title, Qt::Key_Eacute, QString::fromUtf8("\u00e9"), Qt::NoModifier);
    EXPECT_EQ(document.doc.Title, "Caf\xe9");
    EXPECT_EQ(captions.last().at(0).toString(), QString::fromUtf8("Caf\u00e9"));
    EXPECT_TRUE(document.Modified);  // the title is the menu's like any field
    EXPECT_FALSE(changes.isEmpty());

    document.Modified = false;
    QTest::mouseClick(control<QCheckBox>("CheckBox7"), Qt::LeftButton);
    EXPECT_EQ(document.doc.AnimateTitle, 1);
    EXPECT_TRUE(document.Modified);

    document.Modified = false;
    auto* gap = control<QScrollBar>("ScrollBar3");
    EXPECT_EQ(gap->maximum(), 32);
    // With a page step of 4 and a start of 0, one page-add moves the gap to 4. This edit asks for
    // exactly one redraw.
    EXPECT_EQ(gap->pageStep(), 4);
    gap->triggerAction(QScrollBar::SliderPageStepAdd);
    EXPECT_EQ(document.doc.ButtonGap, 4);
    EXPECT_EQ(control<QSpinBox>("spnButtonGap")->value(), 4);
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_TRUE(document.Modified);

    // While the editor fills controls, the value label still follows.
    document.Modified = false;
    // While Updating is set, control changes reach neither the document nor the modified flag.
    // Only the spin box follows the scroll bar, to 12.
    document.Updating = true;
    gap->setValue(12);
    QTest::mouseClick(control<QCheckBox>("CheckBox7"), Qt::LeftButton);
    document.Updating = false;
    EXPECT_EQ(control<QSpinBox>("spnButtonGap")->value(), 12);
    EXPECT_EQ(document.doc.ButtonGap, 4);
    // AnimateTitle stays 1 from the earlier click, though the box was clicked again during
    // filling.
    EXPECT_EQ(document.doc.AnimateTitle, 1);
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_FALSE(document.Modified);
}

TEST_F(PaletteSettingsTest, ExpiryEditsAreStoredAsTyped) {
    QTest::keyClicks(control<QLineEdit>("Edit6"), "2031");
    QTest::keyClicks(control<QLineEdit>("Edit7"), "12");
    QTest::keyClicks(control<QLineEdit>("Edit8"), "3l");
    auto* memo = control<QPlainTextEdit>("Memo1");
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QTest::keyClicks(memo, "Expired.");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "Bye");
    EXPECT_EQ(document.doc.ExpiryYear, "2031");
    EXPECT_EQ(document.doc.ExpiryMonth, "12");
    // The expiry boxes are stored as typed: "3l" is kept although it is not a number.
    EXPECT_EQ(document.doc.ExpiryDay, "3l");
    // A Return typed in the memo is stored as CR LF.
    EXPECT_EQ(document.doc.ExpiryMessage, "Expired.\r\nBye");
    EXPECT_TRUE(document.Modified);
    EXPECT_EQ(control<QLabel>("lblExpiryNote")->text(),
              "If you do not want any expiry message to appear then do not enter a date above.");
}

TEST_F(PaletteSettingsTest, PositionPickerNamesEachPlace) {
    // Captures the position at the moment a snapshot is asked for. The test expects that to be
    // before the new place is written.
    int positionAtSnapshot = -1;
    QObject::connect(column.get(), &PaletteColumn::undoSnapshotWanted, column.get(),
                     [&] { positionAtSnapshot = document.doc.Position; });
    EXPECT_EQ(positionName(), "Middle of Screen");
    const QRect screen = control<QLabel>("imgScreen")->geometry();
    std::set<int> seen;
    int previous = 0;
    // The order starts at 4, not 0, which is checked already, and ends with 0, so every click
    // moves to a new place. previous starts at 0, the initial place.
    for (int i : {4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 0}) {
        SCOPED_TRACE(model::PositionTexts[static_cast<std::size_t>(i)]);
        QRadioButton* radio = option(i);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->toolTip(), model::PositionTexts[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(screen.contains(radio->geometry()));
        // Every pair of radio buttons is checked for overlap, so no place covers another.
        for (int j = 0; j < model::kPositionCount; ++j) {
            if (j == i) continue;
            EXPECT_FALSE(radio->geometry().intersects(option(j)->geometry())) << j;
        }

        QTest::mouseClick(radio, Qt::LeftButton);
        EXPECT_TRUE(radio->isChecked());
        EXPECT_EQ(document.doc.Position, i);
        EXPECT_EQ(positionName(), model::PositionTexts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(positionAtSnapshot, previous);  // the snapshot holds the place before
        previous = i;
        seen.insert(i);
    }
    // All eleven places were visited once each.
    EXPECT_EQ(seen.size(), 11u);
    auto* name = control<QLabel>("lblPosition");
    EXPECT_EQ(name->palette().color(name->foregroundRole()), QColor(192, 192, 192));
    EXPECT_EQ(name->alignment(), Qt::AlignCenter);
}

TEST_F(PaletteSettingsTest, UndoOfAPositionBringsBackItsName) {
    model::TMenuDoc snapshot;
    // The snapshot copies the whole menu when it is asked for, before the position changes, so
    // restoring it gives place 0 back.
    QObject::connect(column.get(), &PaletteColumn::undoSnapshotWanted, column.get(),
                     [&] { snapshot = document.doc; });
    QTest::mouseClick(option(7), Qt::LeftButton);
    EXPECT_EQ(positionName(), "Middle Bottom Left");

    document.doc = snapshot;
    // Assigning to doc alone refreshes nothing; the announcement refills the radio buttons and the
    // name.
    document.announce(DocumentPart::Everything);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_EQ(positionName(), "Middle of Screen");
    EXPECT_EQ(document.doc.Position, 0);

    // An opened menu's position is shown the same way.
    document.doc.Position = 9;
    // Announcing just the Position part is enough to check option 9 and show its name.
    document.announce(DocumentPart::Position);
    EXPECT_TRUE(option(9)->isChecked());
    EXPECT_EQ(positionName(), "Upper Middle Left");
}
