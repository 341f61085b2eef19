// The saving indicator, TfrmSaveCls: a small borderless box that tells the
// person a menu is being saved or loaded, and closes itself after a moment.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace editor {

constexpr int kIndicatorLifeMs = 3000;

class TfrmSaveCls : public QWidget {
    Q_OBJECT
public:
    // Made with "Saving..." and its close timer already running: a long save
    // still loses its indicator after kIndicatorLifeMs.
    explicit TfrmSaveCls(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    // Restarts the close timer with `ms`; 0 stops it.
    void setInterval(int ms);
    int interval() const;
    bool timerActive() const;

    void Timer1Timer();

private:
    QFrame* Panel1;
    QLabel* Image1;
    QLabel* Label1;
    QTimer* Timer1;
};

// The indicator's icon, drawn here: a disc with a green arrow into it.
QPixmap indicatorIcon();

}  // namespace editor
