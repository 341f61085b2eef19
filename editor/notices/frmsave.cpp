/*
 * Builds the frameless saving indicator: a raised panel with a drawn disc-and-arrow icon and a
 * text, centred on the primary screen. It never takes focus, so showing it leaves the keyboard
 * with the main window. Its timer starts with kIndicatorLifeMs and hides the window when it fires;
 * an interval of 0 stops it.
 */
#include "editor/notices/frmsave.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

#include "editor/notices/DesignTimer.h"
#include "platform/Services.h"

namespace editor {

namespace {

constexpr int kWidth = 153;
constexpr int kHeight = 49;

}  // namespace

// Drawn in code on a 32 by 32 transparent pixmap, the size of the label that shows it.
QPixmap indicatorIcon() {
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // A silver disc with its hole.
    QRadialGradient shine(QPointF(12, 12), 18);
    shine.setColorAt(0, QColor(250, 250, 252));
    shine.setColorAt(1, QColor(150, 160, 178));
    p.setPen(QPen(QColor(90, 96, 110), 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(2.5, 6.5, 25, 25));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(12, 16, 6, 6));
    // The arrow going down into it.
    QPainterPath arrow;
    arrow.moveTo(22, 1);
    arrow.lineTo(28, 1);
    arrow.lineTo(28, 9);
    arrow.lineTo(31, 9);
    arrow.lineTo(25, 16);
    arrow.lineTo(19, 9);
    arrow.lineTo(22, 9);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 90, 20), 1));
    p.setBrush(QColor(60, 170, 60));
    p.drawPath(arrow);
    return icon;
}

TfrmSaveCls::TfrmSaveCls(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("frmSave");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 0, kWidth, kHeight);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(10, 10, 32, 32);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(indicatorIcon());
    Label1 = new QLabel(QStringLiteral("Saving..."), Panel1);
    Label1->setObjectName("Label1");
    // A left edge of 52 clears the icon's 10 + 32 pixels with 10 to spare; the width ends 4 pixels
    // short of the panel's right edge.
    Label1->move(52, 17);
    Label1->resize(kWidth - 52 - 4, Label1->sizeHint().height());

    // Centred on the desktop.
    const platform::ScreenSize screen = platform::systemInfo().primaryScreen();
    // On a 1920 by 1080 screen the 153 by 49 window goes to (883, 515), integer division dropping
    // the half pixel.
    move((screen.width - kWidth) / 2, (screen.height - kHeight) / 2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &QTimer::timeout, this, &TfrmSaveCls::Timer1Timer);
    setInterval(kIndicatorLifeMs);
}

void TfrmSaveCls::setText(const QString& text) {
    Label1->setText(text);
}

QString TfrmSaveCls::text() const {
    return Label1->text();
}

void TfrmSaveCls::setInterval(int ms) {
    setTimerInterval(*Timer1, ms);
}

int TfrmSaveCls::interval() const {
    return timerInterval(*Timer1);
}

bool TfrmSaveCls::timerActive() const {
    return Timer1->isActive();
}

void TfrmSaveCls::Timer1Timer() {
    // Stopped before hiding so it fires once; interval() then reports 0.
    Timer1->stop();
    hide();
}

}  // namespace editor
