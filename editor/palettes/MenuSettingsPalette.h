// Palette 1, "Menu Settings": the menu title, the taskbar animation of the
// title and the button gap.
#pragma once

#include <QObject>

class QCheckBox;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace editor {

class EditorDocument;

class MenuSettingsPalette : public QObject {
    Q_OBJECT
public:
    // Builds the controls on the palette's body.
    MenuSettingsPalette(EditorDocument& document, QWidget* body);

    // Shows the document's values; the handlers leave the document alone.
    void fill();

    void Edit1Change();
    void CheckBox7Click();
    void ScrollBar3Change();

signals:
    void previewCaptionChanged(const QString& caption);
    void previewRedrawWanted();

private:
    EditorDocument& m_document;
    QLineEdit* m_edit1;
    QCheckBox* m_checkBox7;
    QScrollBar* m_scrollBar3;
};

}  // namespace editor
