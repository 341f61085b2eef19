#include "player/frmMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <fstream>

#include "gui/Frames.h"
#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"
#include "player/FrameCollector.h"
#include "player/MessageSwitches.h"
#include "player/PlayerState.h"
#include "player/frmabout.h"

namespace player {

namespace {

constexpr std::streamsize kMaxSwitchesFile = model::limits::kMaxSwitchesFile;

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

void TfrmMenuCls::FormCreate() {
    model::InitProgramValues();
    loadIcon();
    TitleScroll.text.clear();
    LoadBuiltInSounds();
    model::ReadPackageIndex(model::PlayerFileName);
    if (model::FileError) {
        model::ShowMessageBox("Error in loading internal menu.", platform::MsgError, platform::BtnOK, 0, -1,
                              model::AppTitle);
        Form_Unload();
        endApplication();
        return;
    }
    readMessageSwitches();
    BinMenuOpen(model::PackNames[0]);
    processEvents();
    playSound(model::SoundEvent::Start, CurrentMenu, 0, false);
    m_random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void TfrmMenuCls::loadIcon() {
    const std::string path =
        model::findInFolder(model::ProgramFolder, model::iconFileName(model::PlayerFileName));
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

void TfrmMenuCls::readMessageSwitches() {
    ShowNotFoundMsg = true;
    ShowNoViewerMsg = true;
    const std::string path = model::findInFolder(model::ProgramFolder, "err.txt");
    if (path.empty()) return;
    std::string content(static_cast<std::size_t>(kMaxSwitchesFile), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(content.data(), kMaxSwitchesFile);
    content.resize(in ? static_cast<std::size_t>(kMaxSwitchesFile) : static_cast<std::size_t>(in.gcount()));
    const MessageSwitches switches = parseMessageSwitches(content);
    ShowNotFoundMsg = switches.showNotFound;
    ShowNoViewerMsg = switches.showNoViewer;
    if (switches.badLine != 0)
        model::ShowMessageBox(messageSwitchesError(path, switches), platform::MsgWarning, platform::BtnOK, 0,
                              -1, model::AppTitle);
}

void TfrmMenuCls::Form_Unload() {
    processEvents();
    playSound(model::SoundEvent::Exit, CurrentMenu, 0, true);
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
    const bool read = openPackageMember(member) && readMenu(member, menu, shown);
    model::CloseMenuStream();
    if (!read) return menuNotRead();
    if (!shown) return ShowMenu(member, std::move(menu));
    if (menu.broughtWithin) sizesBroughtWithin(member);
    if (menu.dataError)
        model::ShowMessageBox(model::kBinaryDataErrorMessage, platform::MsgWarning, platform::BtnOK);
}

void TfrmMenuCls::sizesBroughtWithin(const std::string& member) {
    model::ShowMessageBox(model::SizesBroughtWithinMessage(member), platform::MsgInformation, platform::BtnOK,
                          0, -1, model::AppTitle);
}

bool TfrmMenuCls::openPackageMember(std::string& member) {
    model::FileError = false;
    const bool opened = model::OpenMenuStream(model::PlayerFileName, model::ProgramFolder, false, false);
    hide();
    if (opened)
        model::SeekPackageMember(member);
    else
        model::FileError = true;
    return !model::FileError;
}

void TfrmMenuCls::menuNotRead() {
    model::ShowMessageBox(model::kMenuNotReadMessage, platform::MsgError, platform::BtnOK, 0, -1,
                          model::AppTitle);
    // A sub-menu that cannot be read leaves the menu before it in place: show
    // it again rather than leave nothing on screen.
    if (MenuReady) show();
}

bool TfrmMenuCls::readMenu(const std::string& member, LoadedMenu& menu, bool& shown) {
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
    model::MenuReadReport report;
    const bool read = model::ReadMenu(menu.doc, options, &report);
    m_framesPending = false;
    shown = frames.shownFirst();
    if (!read) return false;
    menu.dataError = model::FileError;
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
    const model::TMenuDoc& doc = menu.doc;
    ButtonCount = std::clamp(doc.ButtonCount, 0, model::kMaxButtons);
    FrameCount = std::clamp(doc.FrameCount, 0, model::kMaxFrames);
    for (QPushButton* b : m_buttons) {
        b->hide();
        b->move(-400, -400);
    }
    CurrentMenu = name;
    Title = doc.Title;
    setWindowTitle(qs(Title));
    AnimateTitle = doc.AnimateTitle;
    ButtonGap = doc.ButtonGap;
    AnimationMode = doc.AnimationMode;
    FrameDelay = doc.FrameDelay;
    Position = doc.Position;
    ExpiryYear = doc.ExpiryYear;
    ExpiryMonth = doc.ExpiryMonth;
    ExpiryDay = doc.ExpiryDay;
    ExpiryMessage = doc.ExpiryMessage;

    const QDate today = QDate::currentDate();
    if (model::expiryNoticeDue(ExpiryYear, ExpiryMonth, ExpiryDay, ExpiryMessage,
                               {today.year(), today.month(), today.day()}))
        model::ShowMessageBox(ExpiryMessage, platform::MsgInformation, platform::BtnOK, 0, -1,
                              "Expiration Information");

    for (int i = 0; i < ButtonCount; ++i)
        MenuButtons[static_cast<std::size_t>(i)] = doc.Buttons[static_cast<std::size_t>(i)];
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
    const model::MenuLayout layout =
        model::layoutMenu(gui::toSize(FrameBitmaps.image(0).size()),
                          std::span(MenuButtons.data(), static_cast<std::size_t>(ButtonCount)), ButtonGap);
    applyLayout(layout, ButtonCount);
    SetPos(Position);

    if (menu.broughtWithin) sizesBroughtWithin(name);
    if (menu.dataError)
        model::ShowMessageBox(model::kBinaryDataErrorMessage, platform::MsgWarning, platform::BtnOK);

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
    const platform::ScreenSize screen = platform::systemInfo().primaryScreen();
    const QRect frame = frameGeometry(), client = geometry();
    // The frame's extra size is known once the window has been shown.
    const QSize extra(frame.width() - client.width(), frame.height() - client.height());
    const QSize outer = size() + extra.expandedTo(QSize(0, 0));
    move(gui::toQPoint(model::placeWindow(position, {screen.width, screen.height}, gui::toSize(outer))));
}

// Animation ------------------------------------------------------------------------

void TfrmMenuCls::ButtonAni() {
    if (m_framesPending) return;
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const model::AnimationStep step =
        model::animationStep(Animation, AnimationMode, FrameCount, uniform(m_random));
    if (step.stop) setInterval(Timer3, 0);
    if (step.show >= 1 && step.show <= FrameCount) m_image1->setImage(FrameBitmaps.image(step.show - 1));
}

void TfrmMenuCls::Timer3Timer() {
    ButtonAni();
    processEvents();
}

void TfrmMenuCls::Timer4Timer() {
    // The title is read on the first tick only: it may be long.
    const std::string shown = model::titleScrollStep(
        TitleScroll, TitleScroll.text.empty() ? model::AnsiToUtf8(Title) : std::string());
    setWindowTitle(QString::fromUtf8(shown));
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

void TfrmMenuCls::SelBtn(int n) {
    if (n == LastSelected || Selecting) return;
    Selecting = true;
    playSound(model::SoundEvent::Select, CurrentMenu, n, false);
    LastSelected = n;
    processEvents();
    Selecting = false;
}

void TfrmMenuCls::LoadBuiltInSounds() {
    m_builtInSounds.load();
}

void TfrmMenuCls::PlayBuiltInSound(model::SoundEvent event) {
    const auto wave = m_builtInSounds.wave(event);
    if (!wave.empty()) platform::sound().playMemory(wave, false);
}

void TfrmMenuCls::playSound(model::SoundEvent event, const std::string& menu, int n, bool wait) {
    if (auto file = model::chooseSoundFile(event, model::ProgramFolder, menu, n))
        platform::sound().playFile(*file, wait);
    else
        PlayBuiltInSound(event);
}

void TfrmMenuCls::PlayClickSound(int n, bool wait) {
    playSound(model::SoundEvent::Click, CurrentMenu, n, wait);
    for (int i = 0; i < 100; ++i) processEvents();
}

void TfrmMenuCls::PlayChangeSound(const std::string& menu) {
    playSound(model::SoundEvent::Change, menu, 0, true);
}

}  // namespace player
