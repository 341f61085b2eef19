// TfrmMenu: the editor's preview of the menu, laid out by the player's layout
// function with the preview's options (frame 1 stretched to the image size,
// buttons 4 pixels below the picture) and always centred on the screen.
// The button being edited is marked in the selection colour. Pressing one of
// its buttons makes it the button being edited; their context menu offers the
// button commands. The person cannot close it; the editor's end can.
#pragma once

#include <QWidget>
#include <array>

#include "editor/core/PreviewFrames.h"

class QFrame;
class QMenu;
class QPushButton;

namespace gui {
class DividerLine;
class ImageView;
}  // namespace gui

namespace editor {

class EditorDocument;

class TfrmMenu : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMenu(EditorDocument& document, QWidget* parent = nullptr);
    ~TfrmMenu() override;

    // Redraws the whole preview from the document, then centres it.
    void DrawMenu();
    // Gives button n the input focus within the preview, and marks it.
    void focusButton(int n);
    // Marks the editor's current button, which shows whether or not the
    // preview is the active window; the others lose their mark.
    void markCurrentButton();
    void setButtonCaption(int n, const QString& caption);
    // Shows frame n (1-based) in the picture's place, as the animation does.
    void showFrame(int n);

    QPushButton* button(int n) const;
    gui::DividerLine* divider(int n) const;
    QMenu* popupMenu() const { return m_popupMenu6; }

    // Lets the window close when the editor ends; until then it refuses.
    void allowClose() { m_closeAllowed = true; }
    // After a click on one of its buttons: the keyboard goes on in `box` of
    // the editor's window, its text selected (the preview never takes it).
    void handKeyboardTo(QWidget* box);

signals:
    // A press on button n: the editor makes it current and shows it.
    void buttonPressed(int n);
    // A click on a button: the editor brings the button palettes forward.
    void buttonClicked(int n);
    void addButtonWanted();
    void deleteButtonWanted();
    void moveUpWanted();
    void moveDownWanted();
    void commandWizardWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void MenBtn1MouseDown(QObject* sender);
    void MenBtn1Click();
    void MenBtn1MouseMove();
    void centre();

    EditorDocument& m_document;
    QFrame* m_panel1 = nullptr;
    gui::ImageView* m_image1 = nullptr;
    QMenu* m_popupMenu6 = nullptr;
    std::array<QPushButton*, 20> m_buttons{};
    std::array<gui::DividerLine*, 20> m_dividers{};
    bool m_closeAllowed = false;
    int m_marked = 0;
    PreviewFrames m_frames;
};

}  // namespace editor
