/*
 * Builds the expiry palette's controls on the given body: three boxes for year, month and day, a
 * scrolling message box and a bold note with its sentence. The palette keeps them in step with the
 * document's four expiry fields. fill copies the fields into the controls under an UpdatingGuard,
 * and ExpiryChange returns at once while the document's Updating flag is set. Each edit the person
 * makes runs ExpiryChange, which writes back only the boxes whose shown text differs from their
 * field. It reports DocumentPart::Expiry only when a stored field really changed.
 */
#include "editor/palettes/ExpirySettingsPalette.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteControls.h"

namespace editor {

namespace {

QLineEdit* placeBox(QWidget* body, const char* name, const QRect& bounds) {
    auto* box = new QLineEdit(body);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(bounds);
    return box;
}

}  // namespace

ExpirySettingsPalette::ExpirySettingsPalette(EditorDocument& document, QWidget* body)
    : QObject(body), m_document(document) {
    placeLabel(body, QStringLiteral("Expiry Date"), 8, 10);
    placeLabel(body, QStringLiteral("Year"), 8, 28);
    placeLabel(body, QStringLiteral("Month"), 80, 28);
    placeLabel(body, QStringLiteral("Day"), 144, 28);
    m_edit6 = placeBox(body, "Edit6", QRect(8, 43, 64, 21));
    m_edit7 = placeBox(body, "Edit7", QRect(80, 43, 56, 21));
    m_edit8 = placeBox(body, "Edit8", QRect(144, 43, 56, 21));

    placeLabel(body, QStringLiteral("Expiry Message"), 8, 74);
    m_memo1 = new QPlainTextEdit(body);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setGeometry(8, 89, 199, 100);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QLabel* note = placeLabel(body, QStringLiteral("Note"), 8, 197);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    note->adjustSize();
    auto* sentence = new QLabel(
        QStringLiteral("If you do not want any expiry message to appear then do not enter a date above."),
        body);
    sentence->setObjectName(QStringLiteral("lblExpiryNote"));
    sentence->setWordWrap(true);
    sentence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sentence->setGeometry(8, 213, 199, 48);

    // All four controls share one handler, which rereads every box on each change rather than only
    // the one that fired.
    for (QLineEdit* box : {m_edit6, m_edit7, m_edit8})
        connect(box, &QLineEdit::textChanged, this, &ExpirySettingsPalette::ExpiryChange);
    connect(m_memo1, &QPlainTextEdit::textChanged, this, &ExpirySettingsPalette::ExpiryChange);
}

void ExpirySettingsPalette::fill() {
    // The guard stays held for the whole fill, so the textChanged signals raised by showText reach
    // ExpiryChange while Updating is set and are dropped rather than taken as edits.
    UpdatingGuard updating(m_document);
    showText(m_edit6, screenText(m_document.doc.ExpiryYear));
    showText(m_edit7, screenText(m_document.doc.ExpiryMonth));
    showText(m_edit8, screenText(m_document.doc.ExpiryDay));
    showText(m_memo1, screenLines(m_document.doc.ExpiryMessage));
}

void ExpirySettingsPalette::ExpiryChange() {
    if (m_document.Updating) return;
    // Each box keeps its own bytes unless it is the one that changed.
    auto keep = [](std::string& field, const QString& shown, bool lines) {
        // Comparing in screen form means a field whose stored bytes would not come back unchanged
        // from storedText keeps those bytes, as long as its box still shows the same text.
        if ((lines ? screenLines(field) : screenText(field)) != shown)
            field = lines ? storedLines(shown) : storedText(shown);
    };
    model::TMenuDoc& doc = m_document.doc;
    // A full copy taken before writing, so the check below can tell whether any field's bytes
    // actually changed.
    const model::TMenuDoc before = doc;
    keep(doc.ExpiryYear, m_edit6->text(), false);
    keep(doc.ExpiryMonth, m_edit7->text(), false);
    keep(doc.ExpiryDay, m_edit8->text(), false);
    keep(doc.ExpiryMessage, m_memo1->toPlainText(), true);
    // If nothing differs from the copy, for example when typed text converts back to the bytes
    // already stored, no edit is announced.
    if (doc.ExpiryYear == before.ExpiryYear && doc.ExpiryMonth == before.ExpiryMonth &&
        doc.ExpiryDay == before.ExpiryDay && doc.ExpiryMessage == before.ExpiryMessage)
        return;
    m_document.edited(DocumentPart::Expiry);
}

}  // namespace editor
