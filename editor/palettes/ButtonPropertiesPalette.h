// Palette 5, "Button Properties": the toolbar that selects, reorders, adds
// and deletes buttons, and the current button's caption, command, argument
// and flags. It also runs the Edit menu's Cut, Copy and Paste of buttons and
// the preview's button commands, and shows the current button on both button
// palettes (ShowButtonProps).
#pragma once

#include <QObject>
#include <array>

#include "editor/core/ButtonCommands.h"
#include "editor/palettes/ButtonPalettes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace editor {

class AdvancedButtonPalette;
class EditorDocument;
class EditorSession;
struct Outcome;
enum class DocumentPart;

class ButtonPropertiesPalette : public QObject {
    Q_OBJECT
public:
    // Builds palette 5 on `body` and palette 6 on `advancedBody`; its
    // commands are the session's.
    ButtonPropertiesPalette(EditorSession& session, QWidget* body, QWidget* advancedBody);
    ~ButtonPropertiesPalette() override;

    AdvancedButtonPalette& advanced() { return *m_advanced; }
    const ButtonClipboard& clipboard() const;

    void ShowButtonProps();

    void ToolButton29Click();  // Previous
    void ToolButton30Click();  // Next
    void ToolButton32Click();  // Move Up
    void ToolButton33Click();  // Move Down
    void ToolButton35Click();  // Add
    void ToolButton36Click();  // Delete
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Button3Click();  // Wizard >
    void Label23Click();  // Quick Info

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void documentChanged(DocumentPart part);
    void captionChanged();
    // Shows the button Previous or Next arrived at, giving its preview button
    // the focus.
    void showSelection(bool onlyIntoVisiblePreview);
    // Tells the person why a command did nothing; false when it did nothing.
    bool ran(const Outcome& outcome);

    EditorSession& m_session;
    EditorDocument& m_document;
    AdvancedButtonPalette* m_advanced;
    QLineEdit* m_edit2;
    std::array<TextBinding, 3> m_texts;
    std::array<FlagBinding, 3> m_flags;
};

}  // namespace editor
