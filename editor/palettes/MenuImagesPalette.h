// The Menu Images palette: opens, adds, cuts, copies, pastes, deletes and
// reorders the frames, shows the current one as a thumbnail, sets the size
// the image is shown at (with the aspect of frame 1 kept when asked) and
// plays the animation in the preview.
#pragma once

#include <QObject>
#include <QPixmap>
#include <random>
#include <string>

#include "editor/core/EditorDocument.h"
#include "model/MenuBehaviour.h"

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;
class QToolButton;
class QWidget;

namespace editor {

class EditorSession;
struct Outcome;

class MenuImagesPalette : public QObject {
    Q_OBJECT
public:
    // Its commands are the session's; the open dialog starts in the
    // settings' image folder, which follows the chosen file. The preview
    // and the status line are reached through the session's windows.
    MenuImagesPalette(EditorSession& session, QWidget* body);

    void ToolButton5Click();  // Open Image
    // Open Image's dialog and loading into the current frame, without the
    // lock-aspect step; false when nothing was chosen or it could not be read.
    bool openIntoCurrentFrame();
    void ToolButton44Click();  // Add Image
    void ToolButton16Click();  // Cut
    void ToolButton17Click();  // Copy
    void ToolButton20Click();  // Paste
    void ToolButton21Click();  // Delete
    void ToolButton6Click();   // Original Image Size
    void ToolButton39Click();  // First
    void ToolButton40Click();  // Previous
    void ToolButton42Click();  // Next
    void ToolButton43Click();  // Last
    void ToolButton45Click();  // Move Back in Queue
    void ToolButton46Click();  // Move Forward in Queue
    void ScrollBar4Change();
    void ScrollBar5Change();
    void CheckBox1Click();
    void Edit10Change();
    void ToolButton15Click();
    void Timer1Timer();
    void ButtonAni();
    void ShowFrame();

    bool animating() const;
    int animationFrame() const { return m_animation.frameIndex; }

private:
    void fill(DocumentPart part);
    std::optional<std::string> chooseImage();
    void lockAspect();
    // The bars show the document's image size, without taking it as an edit.
    void showImageSize();
    void sizeBarChanged(bool width);
    void setBar(QScrollBar* bar, int value);
    void information(const std::string& text);
    // A queue move: its refusal told, else the frame and the preview shown again.
    void showMove(const Outcome& moved);
    void drawMenu();
    int frameDelay() const;

    EditorSession& m_session;
    EditorDocument& m_document;
    bool m_sizeSync = false;
    model::AnimationState m_animation;
    int m_animationMode = 0;
    bool m_stopPicture = false;  // ToolButton15 shows the stop picture
    std::mt19937 m_random{std::random_device{}()};

    QToolButton* m_animate = nullptr;
    QLineEdit* m_frameBox = nullptr;
    QLabel* m_notSet = nullptr;
    QLabel* m_image1 = nullptr;
    QScrollBar* m_width = nullptr;
    QScrollBar* m_height = nullptr;
    QCheckBox* m_lock = nullptr;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_delay = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace editor
