#include "player/frmMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "gui/Frames.h"
#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"
#include "player/FrameCollector.h"
#include "player/frmabout.h"

namespace player {

namespace {

QString qs(const std::string& stored) {
    return QString::fromUtf8(model::ShownText(model::AnsiToUtf8(stored)));
}

void processEvents() {
    platform::events().processEvents();
}

}  // namespace

// The window ----------------------------------------------------------------------

TfrmMenuCls::TfrmMenuCls(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // A small caption with only a close box, like a tool window, but a normal
    // top-level window: it keeps its taskbar entry, where the title scrolls,
    // and a minimised menu can be brought back from there.
    setObjectName("frmMenu");
    setFont(gui::menuFont());
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    if (QFile::exists(gui::kPlayerIcon)) setWindowIcon(QIcon(gui::kPlayerIcon));

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName("Panel1");
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel1->setLineWidth(2);
    m_panel1->setGeometry(2, 2, 4, 4);
    m_image1 = new gui::ImageView(m_panel1);
    m_image1->setObjectName("Image1");
    m_image1->setGeometry(2, 2, 0, 0);

    m_popupMenu6 = new QMenu(this);
    m_popupMenu6->setObjectName("PopupMenu6");
    m_about1 = m_popupMenu6->addAction("&About");
    m_about1->setObjectName("About1");
    connect(m_about1, &QAction::triggered, this, &TfrmMenuCls::About1Click);

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    connect(Timer2, &QTimer::timeout, this, &TfrmMenuCls::Timer2Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName("Timer3");
    connect(Timer3, &QTimer::timeout, this, &TfrmMenuCls::Timer3Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName("Timer4");
    connect(Timer4, &QTimer::timeout, this, &TfrmMenuCls::Timer4Timer);

    // The 20 button slots, each a button and its divider.
    for (int i = 1; i <= model::kMaxButtons; ++i) {
        const QString number = QString::asprintf("%.3d", i);
        auto* b = new QPushButton(this);
        b->setObjectName("WinBtn" + number);
        b->hide();
        b->setFocusPolicy(Qt::StrongFocus);
        b->setGeometry(-40, -40, 20, 20);
        b->raise();
        b->setMouseTracking(true);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, &TfrmMenuCls::MenBtnClick);
        m_buttons[static_cast<std::size_t>(i - 1)] = b;

        auto* d = new gui::DividerLine(this);
        d->setObjectName("MenDiv" + number);
        d->hide();
        m_dividers[static_cast<std::size_t>(i - 1)] = d;
    }
    // FrameBitmaps are empty images until a menu fills them.
}

TfrmMenuCls::~TfrmMenuCls() = default;

QPushButton* TfrmMenuCls::button(int n) const {
    return n >= 1 && n <= model::kMaxButtons ? m_buttons[static_cast<std::size_t>(n - 1)] : nullptr;
}

gui::DividerLine* TfrmMenuCls::divider(int n) const {
    return n >= 1 && n <= model::kMaxButtons ? m_dividers[static_cast<std::size_t>(n - 1)] : nullptr;
}

void TfrmMenuCls::setInterval(QTimer* timer, int milliseconds) {
    if (milliseconds <= 0)
        timer->stop();
    else
        timer->start(milliseconds);
}

// Start-up and shutdown ---------------------------------------------------------

void TfrmMenuCls::loadIcon() {
    const std::string path = model::findInFolder(model::Program().ProgramFolder,
                                                 model::iconFileName(model::Program().PlayerFileName));
    if (path.empty()) return;
    // A file that is not a picture Qt can read is ignored: the own icon stays.
    QImageReader reader(QString::fromLocal8Bit(path.c_str()));
    const QImage probe = reader.read();
    if (probe.isNull()) return;
    QIcon icon(QString::fromLocal8Bit(path.c_str()));
    if (icon.availableSizes().isEmpty()) icon = QIcon(QPixmap::fromImage(probe));
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

void TfrmMenuCls::ExitPlayer() {
    hide();
    Form_Unload();
    EndProgram();
}

void TfrmMenuCls::EndProgram() {
    setInterval(Timer2, 200);
    endApplication();
}

void TfrmMenuCls::endApplication() {
    m_ending = true;
    if (onQuit)
        onQuit();
    else
        QCoreApplication::quit();
}

void TfrmMenuCls::closeEvent(QCloseEvent* event) {
    // FormClose: no sound; the program ends with the window, and Timer2 makes
    // sure of it should another window (About) still be open.
    setInterval(Timer2, 200);
    event->accept();
}

void TfrmMenuCls::Timer2Timer() {
    processEvents();
    endApplication();
}

void TfrmMenuCls::contextMenuEvent(QContextMenuEvent* event) {
    m_popupMenu6->popup(event->globalPos());
}

void TfrmMenuCls::About1Click() {
    auto* about = new TfrmAboutCls(this);
    about->show();
}

// Menus ---------------------------------------------------------------------------

void TfrmMenuCls::BinMenuOpen(const std::string& name) {
    std::string member = name;
    LoadedMenu menu;
    bool shown = false;
    std::unique_ptr<model::MenuFile> stream = OpenPackageMember(member);
    const bool read = stream && readMenu(*stream, member, menu, shown);
    stream.reset();
    if (!read) return MenuNotRead();
    if (!shown) return ShowMenu(member, std::move(menu));
    ReportMenu(member, menu.broughtWithin, menu.dataError);
}

bool TfrmMenuCls::readMenu(model::MenuFile& stream, const std::string& member, LoadedMenu& menu,
                           bool& shown) {
    // A menu of several frames is on screen while its other frames are
    // decoded behind it; the animation waits for them, and button clicks are
    // ignored meanwhile: the package is still being read.
    FrameCollector frames(menu.frames, FrameBitmaps, [&](const model::Picture& first) {
        m_framesPending = true;
        LoadedMenu early;
        early.doc = menu.doc;
        early.frames.pictures[0] = first;
        ShowMenu(member, std::move(early));
    });
    model::MenuReadOptions options;
    // Frames stay compact; each is decoded when the animation first shows it.
    options.compactFrames = true;
    options.external.load = gui::loadPictureFile;
    options.external.files = gui::pictureFiles();
    options.frameSink = [&](int number, model::Picture&& picture, bool missing) {
        frames.take(number, std::move(picture), missing, menu.doc.FrameCount);
    };
    const model::MenuReadReport report = model::ReadMenu(stream, menu.doc, options);
    const bool read = model::MenuAccepted(report);
    m_framesPending = false;
    shown = frames.shownFirst();
    if (!read) return false;
    menu.dataError = report.outcome == model::MenuReadOutcome::Damaged;
    menu.broughtWithin = !report.broughtWithin.empty();
    return true;
}

void TfrmMenuCls::ShowMenuDoc(const std::string& name, const model::TMenuDoc& doc) {
    LoadedMenu menu;
    menu.doc = doc;
    const int frames = std::clamp(doc.FrameCount, 0, model::kMaxFrames);
    for (int j = 0; j < frames; ++j) {
        menu.frames.pictures[static_cast<std::size_t>(j)] = doc.Frames[static_cast<std::size_t>(j)];
        menu.doc.Frames[static_cast<std::size_t>(j)] = {};
    }
    ShowMenu(name, std::move(menu));
}

void TfrmMenuCls::ShowMenu(const std::string& name, LoadedMenu menu) {
    hide();
    setInterval(Timer4, 0);
    for (QPushButton* b : m_buttons) {
        b->hide();
        b->move(-400, -400);
    }
    TakeMenu(name, menu.doc);
    setWindowTitle(qs(Title));

    for (int j = 0; j < FrameCount; ++j) {
        const auto at = static_cast<std::size_t>(j);
        FrameBitmaps.pictures[at] = std::move(menu.frames.pictures[at]);
        FrameBitmaps.images[at] = std::move(menu.frames.images[at]);
    }
    // Frames past this menu's are never shown again; frame 1 stays, as a menu
    // without frames shows the last picture.
    for (int j = std::max(FrameCount, 1); j < model::kMaxFrames; ++j) FrameBitmaps.clear(j);

    // Only frame 1 is decoded before the first paint.
    m_image1->setImage(FrameBitmaps.image(0));
    applyLayout(Layout(gui::toSize(FrameBitmaps.image(0).size())), ButtonCount);
    SetPos(Position);

    ReportMenu(name, menu.broughtWithin, menu.dataError);

    show();
    // The window manager reports the frame only once the window is shown,
    // sometimes only after its events are processed: place it again then.
    SetPos(Position);
    Animation = {};
    setInterval(Timer3, FrameDelay);
    const QSize framed = frameGeometry().size();
    processEvents();
    if (frameGeometry().size() != framed) SetPos(Position);
    MenuReady = true;
    processEvents();
    TitleScroll.text.clear();
    if (model::FlagOn(AnimateTitle)) setInterval(Timer4, 160);
}

void TfrmMenuCls::applyLayout(const model::MenuLayout& l, int buttonCount) {
    gui::applyMenuLayout(l,
                         std::span(MenuButtons.data(),
                                   static_cast<std::size_t>(std::clamp(buttonCount, 0, model::kMaxButtons))),
                         {m_panel1, m_image1, m_buttons, m_dividers});
    setFixedSize(gui::toQSize(l.client));
}

void TfrmMenuCls::SetPos(int position) {
    const QRect frame = frameGeometry(), client = geometry();
    // The frame's extra size is known once the window has been shown.
    const QSize extra(frame.width() - client.width(), frame.height() - client.height());
    const QSize outer = size() + extra.expandedTo(QSize(0, 0));
    move(gui::toQPoint(Placement(position, gui::toSize(outer))));
}

// Animation ------------------------------------------------------------------------

void TfrmMenuCls::ButtonAni() {
    if (m_framesPending) return;
    const model::AnimationStep step = NextFrame();
    if (step.stop) setInterval(Timer3, 0);
    if (step.show >= 1 && step.show <= FrameCount) m_image1->setImage(FrameBitmaps.image(step.show - 1));
}

void TfrmMenuCls::Timer3Timer() {
    ButtonAni();
    processEvents();
}

void TfrmMenuCls::Timer4Timer() {
    setWindowTitle(QString::fromUtf8(NextTitle()));
    repaint();
    processEvents();
}

// Selection and sounds ---------------------------------------------------------------

bool TfrmMenuCls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) MenBtnMouseMove(watched);
    return QWidget::eventFilter(watched, event);
}

void TfrmMenuCls::MenBtnMouseMove(QObject* sender) {
    if (MenuReady) SelBtn(gui::controlNumber(sender));
}

void TfrmMenuCls::MenBtnClick() {
    const int n = gui::controlNumber(sender());
    if (m_framesPending) return;
    if (onButtonClick && n >= 1 && n <= model::kMaxButtons) onButtonClick(n);
}

void TfrmMenuCls::LoadBuiltInSounds() {
    m_builtInSounds.load();
}

void TfrmMenuCls::PlayBuiltInSound(model::SoundEvent event) {
    const auto wave = m_builtInSounds.wave(event);
    if (!wave.empty()) platform::sound().playMemory(wave, false);
}

}  // namespace player
