// The splash window, TfrmSplashCls: the product picture and the editor's
// version while the editor starts, handing over to the Menu Wizard when its
// close timer fires; the same window is the About box.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QTimer;

namespace editor {

constexpr int kSplashWidth = 392;
constexpr int kSplashHeight = 212;

// The splash picture, drawn here: its lime pixels are the see-through areas.
QImage splashPicture();
// Pixels of this colour in the picture are left out of the window's shape.
constexpr QRgb kSplashTransparent = 0xff00ff00;

class TfrmSplashCls : public QDialog {
    Q_OBJECT
public:
    // Frees itself when it closes.
    explicit TfrmSplashCls(QWidget* parent = nullptr);

    // Shown as the About box: "[Close]" shows and the timer stays stopped.
    bool AboutMode = false;
    void setAboutMode(bool about);

    // Starts the close timer; 0 stops it.
    void setCloseInterval(int ms);
    int closeInterval() const;
    // Called when the close timer (not "[Close]") ends the window, outside About mode.
    std::function<void()> onClosedByTimer;

    void Timer1Timer();
    void Label1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    QLabel* Image2;
    QLabel* Label3000;
    QLabel* Label1;
    QTimer* Timer1;
};

}  // namespace editor
