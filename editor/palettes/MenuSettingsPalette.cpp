/*
 * Builds the menu title box, the taskbar animation check box and the button gap bar on the palette
 * body, and keeps them and the document in step in both directions. fill copies the document into
 * the controls under an UpdatingGuard, and each change handler returns early while
 * m_document.Updating is set, so filling never writes back into the document. Otherwise a handler
 * stores the control's value in the document and reports the edit as a MenuSettings change.
 */
#include "editor/palettes/MenuSettingsPalette.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteControls.h"
#include "model/Limits.h"

namespace editor {

namespace {
// Page step of the gap bar: a click in the bar's trough moves the gap by 4.
constexpr int kGapLargeStep = 4;
// Value the gap bar shows until the first fill replaces it with the document's gap.
constexpr int kGapDesigned = 8;
}  // namespace

MenuSettingsPalette::MenuSettingsPalette(EditorDocument& document, QWidget* body)
    : QObject(body), m_document(document) {
    placeLabel(body, QStringLiteral("Menu Title"), 8, 10);
    m_edit1 = new QLineEdit(body);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(8, 25, 199, 21);

    m_checkBox7 = new QCheckBox(QStringLiteral("Animate title in taskbar"), body);
    m_checkBox7->setObjectName(QStringLiteral("CheckBox7"));
    m_checkBox7->setGeometry(8, 52, 199, 17);

    QLabel* gapLabel = placeLabel(body, QStringLiteral("Button Gap"), 8, 78);
    m_scrollBar3 = new QScrollBar(Qt::Horizontal, body);
    m_scrollBar3->setObjectName(QStringLiteral("ScrollBar3"));
    m_scrollBar3->setGeometry(8, 97, 199, 17);
    // fill clamps the stored gap to this same range, so both limits come from one place.
    m_scrollBar3->setRange(model::limits::kMinButtonGap, model::limits::kMaxButtonGap);
    m_scrollBar3->setPageStep(kGapLargeStep);
    m_scrollBar3->setValue(kGapDesigned);
    numberBox(m_scrollBar3, gapLabel, "spnButtonGap", 207);

    connect(m_edit1, &QLineEdit::textChanged, this, &MenuSettingsPalette::Edit1Change);
    connect(m_checkBox7, &QCheckBox::toggled, this, &MenuSettingsPalette::CheckBox7Click);
    connect(m_scrollBar3, &QScrollBar::valueChanged, this, &MenuSettingsPalette::ScrollBar3Change);
}

void MenuSettingsPalette::fill() {
    UpdatingGuard updating(m_document);
    const QString title = screenText(m_document.doc.Title);
    // Only a changed title is rewritten, so refilling with the same title leaves the cursor and
    // selection where the user put them.
    if (m_edit1->text() != title) {
        showText(m_edit1, title);
        // A long title from another menu is shown from its start.
        m_edit1->setCursorPosition(0);
    }
    m_checkBox7->setChecked(model::FlagOn(m_document.doc.AnimateTitle));
    // A stored gap outside the limits shows as the nearest limit; the handler is blocked by the
    // guard, so the document keeps its own value until the user moves the bar.
    m_scrollBar3->setValue(
        std::clamp(m_document.doc.ButtonGap, model::limits::kMinButtonGap, model::limits::kMaxButtonGap));
}

void MenuSettingsPalette::Edit1Change() {
    // Emitted before the Updating check, so the preview caption follows the title during fill as
    // well as during typing.
    emit previewCaptionChanged(m_edit1->text());
    if (m_document.Updating) return;
    m_document.doc.Title = storedText(m_edit1->text());
    m_document.edited(DocumentPart::MenuSettings);
}

void MenuSettingsPalette::CheckBox7Click() {
    if (m_document.Updating) return;
    // The flag is stored as 1 or 0 and read back in fill through FlagOn.
    m_document.doc.AnimateTitle = m_checkBox7->isChecked() ? 1 : 0;
    m_document.edited(DocumentPart::MenuSettings);
}

void MenuSettingsPalette::ScrollBar3Change() {
    if (m_document.Updating) return;
    m_document.doc.ButtonGap = m_scrollBar3->value();
    // The preview is asked to redraw before the document is told of the edit.
    emit previewRedrawWanted();
    m_document.edited(DocumentPart::MenuSettings);
}

}  // namespace editor
