/*
 * Implements the palettes' shared helpers. Text goes from the stored ANSI bytes to UTF-8, is cut
 * by model::ShownText, and becomes a QString; the way back converts UTF-8 to ANSI without cutting.
 * The multi-line forms swap CR LF and "\n" around those two steps. UpdatingGuard saves and
 * restores the document's `Updating` flag. numberBox ties a spin box to a scroll bar in both
 * directions.
 */
#include "editor/palettes/PaletteControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>

#include "editor/core/EditorDocument.h"
#include "gui/MenuWidgets.h"
#include "model/AnsiText.h"

namespace editor {

// The value found is kept so that a nested guard restores the outer guard's true instead of
// clearing it.
UpdatingGuard::UpdatingGuard(EditorDocument& document) : m_document(document), m_was(document.Updating) {
    m_document.Updating = true;
}

UpdatingGuard::~UpdatingGuard() {
    m_document.Updating = m_was;
}

QString screenText(const std::string& stored) {
    return QString::fromStdString(model::ShownText(model::AnsiToUtf8(stored)));
}

std::string storedText(const QString& screen) {
    return model::Utf8ToAnsi(screen.toStdString());
}

QString screenLines(const std::string& stored) {
    QString text = screenText(stored);
    // This runs after the ANSI conversion and cut, so "a\r\nb" is shown as "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string storedLines(const QString& screen) {
    QString text = screen;
    // This runs before the ANSI conversion, so "a\nb" is stored as "a\r\nb".
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return storedText(text);
}

void showText(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

void showText(QPlainTextEdit* box, const QString& text) {
    if (box->toPlainText() != text) box->setPlainText(text);
}

QLabel* placeLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QSpinBox* numberBox(QScrollBar* bar, const QLabel* label, const char* name, int right) {
    constexpr int kWidth = 58;
    constexpr int kHeight = 20;
    auto* box = new QSpinBox(label->parentWidget());
    box->setObjectName(QString::fromLatin1(name));
    // Range and value are copied from the bar once; after this only the value is kept in step.
    box->setRange(bar->minimum(), bar->maximum());
    box->setValue(bar->value());
    box->setAlignment(Qt::AlignRight);
    box->setKeyboardTracking(false);
    // Centred on the label's text row.
    const int y = label->y() + (label->height() - kHeight) / 2;
    box->setGeometry(right - kWidth, y, kWidth, kHeight);
    // The two-way link settles because setValue with an unchanged value emits no valueChanged in
    // Qt.
    QObject::connect(box, &QSpinBox::valueChanged, bar, &QScrollBar::setValue);
    QObject::connect(bar, &QScrollBar::valueChanged, box, &QSpinBox::setValue);
    return box;
}

}  // namespace editor
