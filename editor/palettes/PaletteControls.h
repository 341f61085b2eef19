// Small pieces the palettes share: the number in a control's name, the guard
// around the editor's own filling of controls, the text conversions between
// a menu's stored bytes and the screen, and labels placed by the design.
#pragma once

#include <QString>
#include <string>

class QFont;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QObject;
class QScrollBar;
class QSpinBox;
class QWidget;

namespace editor {

class EditorDocument;

// Sets `Updating` for its lifetime and puts back the value it found, so the
// change handlers leave the document alone while the editor fills controls.
class UpdatingGuard {
public:
    explicit UpdatingGuard(EditorDocument& document);
    ~UpdatingGuard();
    UpdatingGuard(const UpdatingGuard&) = delete;
    UpdatingGuard& operator=(const UpdatingGuard&) = delete;

private:
    EditorDocument& m_document;
    bool m_was;
};

// A stored text for the screen (cut as model::ShownText cuts it), and back.
// A box compares its text with the shown form, never the whole text, so a
// long text stays whole until its own box is edited.
QString screenText(const std::string& stored);
std::string storedText(const QString& screen);
// The same for a multi-line text: stored lines end in CR LF, as a Windows
// memo keeps them; the screen's line ends are "\n".
QString screenLines(const std::string& stored);
std::string storedLines(const QString& screen);

// Puts a text into a box only when it differs, so that a refill after the
// person's own edit leaves the cursor where it was.
void showText(QLineEdit* box, const QString& text);
void showText(QPlainTextEdit* box, const QString& text);

// A label with the design's text at (x, y), sized to its text.
QLabel* placeLabel(QWidget* parent, const QString& text, int x, int y);

// A number bar's value as a spin box on the text row of the bar's label,
// its right edge at `right`. The two
// keep in step both ways, so a number can be typed (taken on Enter or when
// the box loses the keyboard); the bar's change handler does the work
// either way.
QSpinBox* numberBox(QScrollBar* bar, const QLabel* label, const char* name, int right);

}  // namespace editor
