/*
 * Draws the splash picture in code and builds the frameless, always-on-top window around it, whose
 * shape is cut from the picture's lime pixels. The constructor lays out the picture, a version
 * label and a hidden "[Close]" label, centres the window on the primary screen and fills in the
 * version through Form_Load. As a splash, Timer1 closes the window and then calls onClosedByTimer.
 * As the About box, setAboutMode stops the timer and shows "[Close]". A mouse release on "[Close]"
 * reaches Label1Click through the event filter and ends the dialog with Accepted.
 */
#include "editor/notices/frmsplash.h"

#include <QBitmap>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "editor/notices/DesignTimer.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace editor {

namespace {

// The picture's background colour. It must stay the same colour as kSplashTransparent, or the mask
// made in the constructor cuts nothing away.
const QColor kLime(0, 255, 0);

void drawPlume(QPainter& p) {
    // The bird's tail: bands in a lorikeet's colours sweeping up to the right.
    const QColor bands[] = {QColor(40, 70, 190), QColor(30, 150, 70), QColor(240, 200, 30),
                            QColor(240, 120, 20), QColor(210, 30, 40)};
    p.setPen(Qt::NoPen);
    // There are five rings around one centre that lies left of and below the picture, each 12
    // pixels thick and 14 smaller in radius than the last. The first runs from 150 to 138 and the
    // last from 94 to 82, so a 2-pixel gap of card shows between bands. The caller's clip keeps
    // the rings inside the card.
    for (int i = 0; i < 5; ++i) {
        QPainterPath band;
        const double r = 150 - i * 14;
        band.addEllipse(QPointF(-10, 230), r, r);
        QPainterPath inner;
        inner.addEllipse(QPointF(-10, 230), r - 12, r - 12);
        p.setBrush(bands[i]);
        p.drawPath(band.subtracted(inner));
    }
}

}  // namespace

QImage splashPicture() {
    QImage image(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
    image.fill(kLime);
    QPainter p(&image);

    // The card's outline is drawn without smoothing, so that no pixel at its
    // edge is a blend of lime that would show as a green seam.
    QPainterPath card;
    // The card starts 16 pixels down, leaving a lime strip above it that the badge reaches into.
    // Everything drawn before clipping is turned off stays inside the rounded card.
    card.addRoundedRect(QRectF(0, 16, kSplashWidth, kSplashHeight - 16), 22, 22);
    p.setClipPath(card);
    QLinearGradient face(0, 16, 0, kSplashHeight);
    face.setColorAt(0, QColor(248, 249, 250));
    face.setColorAt(1, QColor(208, 212, 218));
    p.fillRect(image.rect(), face);
    // Smoothing is on only for the bands, whose edges meet the card's face rather than lime. It is
    // turned off again before the clip ends.
    p.setRenderHint(QPainter::Antialiasing);
    drawPlume(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipping(false);

    // A round badge that stands out over the card's top edge; lime around it.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(69, 72, 78), 2));
    p.setBrush(QColor(28, 60, 150));
    // The badge is drawn unsmoothed for the same reason as the card: its outline meets lime at the
    // top. The yellow disc and the dot inside it sit on blue, so they may be smoothed.
    p.drawEllipse(QRect(318, 2, 58, 58));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 30));
    p.drawEllipse(QRectF(333, 17, 28, 28));
    p.setBrush(QColor(28, 60, 150));
    p.drawEllipse(QRectF(343, 27, 8, 8));

    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(40, 44, 52));
    p.drawText(QRect(150, 84, 230, 54), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lorikeet"));
    QFont subtitle(QStringLiteral("Verdana"));
    subtitle.setPixelSize(17);
    p.setFont(subtitle);
    p.setPen(QColor(69, 72, 78));
    p.drawText(QRect(153, 136, 220, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Menu Editor"));
    return image;
}

TfrmSplashCls::TfrmSplashCls(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSplashWidth, kSplashHeight);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    // One picture feeds both the label that shows it and the window mask, so the two always match.
    const QImage picture = splashPicture();
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(0, 0, kSplashWidth, kSplashHeight);
    Image2->setPixmap(QPixmap::fromImage(picture));
    // The lime areas are cut out of the window itself, so the desktop shows
    // through them without a compositor.
    setMask(QBitmap::fromImage(picture.createMaskFromColor(kSplashTransparent, Qt::MaskInColor)));

    Label3000 = new QLabel(this);
    Label3000->setObjectName("Label3000");
    // The label is right-aligned, so the version text ends at x 361 whatever its length.
    Label3000->setGeometry(228, 177, 133, 16);
    Label3000->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3000->setAttribute(Qt::WA_TranslucentBackground);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11);
    Label3000->setFont(verdana);
    Label3000->setStyleSheet(QStringLiteral("color: rgb(69, 72, 78); background: transparent"));

    Label1 = new QLabel(QStringLiteral("[Close]"), this);
    Label1->setObjectName("Label1");
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(13);
    tahoma.setBold(true);
    Label1->setFont(tahoma);
    Label1->setStyleSheet(QStringLiteral("color: rgb(164, 174, 198); background: rgb(222, 225, 226)"));
    Label1->adjustSize();
    Label1->move(164, 54);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->hide();
    // Releases on "[Close]" are caught by this dialog's eventFilter.
    Label1->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &QTimer::timeout, this, &TfrmSplashCls::Timer1Timer);

    const platform::ScreenSize screen = platform::systemInfo().primaryScreen();
    // For example, a 1920×1080 screen puts the window at (764, 434).
    move((screen.width - kSplashWidth) / 2, (screen.height - kSplashHeight) / 2);
    // Form_Load is called last, so the label it fills already exists.
    Form_Load();
}

void TfrmSplashCls::Form_Load() {
    Label3000->setText(QString::fromStdString(
        "VERSION: " + model::GetFileVersionText(platform::systemInfo().programFile(), 1).text));
}

void TfrmSplashCls::setAboutMode(bool about) {
    AboutMode = about;
    Label1->setVisible(about);
    // Only turning About mode on stops the timer. Turning it off hides "[Close]" but leaves the
    // timer as it was.
    if (about) setCloseInterval(0);
}

void TfrmSplashCls::setCloseInterval(int ms) {
    setTimerInterval(*Timer1, ms);
}

int TfrmSplashCls::closeInterval() const {
    return timerInterval(*Timer1);
}

void TfrmSplashCls::Timer1Timer() {
    // Stopped first: the Menu Wizard that may follow runs its own loop, in
    // which this timer must not fire again.
    Timer1->stop();
    close();
    // With WA_DeleteOnClose the deletion waits for the event loop, so AboutMode and
    // onClosedByTimer can still be read here after close().
    if (!AboutMode && onClosedByTimer) onClosedByTimer();
}

void TfrmSplashCls::Label1Click() {
    // This ends the dialog with Accepted, so a caller's exec() returns that result.
    done(QDialog::Accepted);
}

bool TfrmSplashCls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        Label1Click();
        // Returning true keeps the release from going on to the label.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace editor
