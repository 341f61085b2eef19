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
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <fstream>

#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"
#include "player/PlayerState.h"
#include "player/frmabout.h"

namespace player {

namespace {

constexpr const char* kBuiltInSoundNames[5] = {"start_wav", "select_wav", "click_wav", "change_wav",
                                               "exit_wav"};
constexpr const char* kOwnIcon = ":/lorikeet/icon/autorun.png";
constexpr std::streamsize kMaxSwitchesFile = model::limits::kMaxSwitchesFile;

QString qs(const std::string& stored) {
    return QString::fromUtf8(model::AnsiToUtf8(stored));
}

// The number in the last three characters of a control's name (1 to 20).
int controlNumber(const QObject* control) {
    const QString name = control ? control->objectName() : QString();
    return name.size() >= 3 ? name.right(3).toInt() : 0;
}

void processEvents() {
    platform::events().processEvents();
}

// An external frame's picture file (BMP, JPEG, PNG) as a model picture.
std::optional<model::Picture> loadPictureFile(const std::string& path) {
    QImage image(QString::fromLocal8Bit(path.c_str()));
    if (image.isNull()) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    model::Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(line, line + picture.width,
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
    }
    return picture;
}

}  // namespace

// Frames ----------------------------------------------------------------------

QImage frameImage(const model::Picture& picture) {
    model::Picture copy = picture;
    return frameImage(std::move(copy));
}

QImage frameImage(model::Picture&& picture) {
    const std::size_t count =
        static_cast<std::size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0);
    if (picture.empty() || picture.pixels.size() < count) return {};
    // The image takes over the decoded pixels instead of copying them: the
    // screen shows frames opaque, so only the fourth byte is set in place.
    const int width = picture.width, height = picture.height;
    auto* pixels = new model::PixelBuffer(std::move(picture.pixels));
    picture = {};
    for (std::uint32_t& p : *pixels) p |= 0xFF000000u;
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), width, height, static_cast<qsizetype>(width) * 4,
        QImage::Format_RGB32, [](void* info) { delete static_cast<model::PixelBuffer*>(info); }, pixels);
}

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::setImage(const QImage& image) {
    m_image = image;
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_image.isNull()) painter.drawImage(0, 0, m_image);
}

DividerLine::DividerLine(QWidget* parent) : QWidget(parent) {}

void DividerLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

// The window ----------------------------------------------------------------------

TfrmMenuCls::TfrmMenuCls(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // A small caption with only a close box, like a tool window, but a normal
    // top-level window: it keeps its taskbar entry, where the title scrolls,
    // and a minimised menu can be brought back from there.
    setObjectName("frmMenu");
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    if (QFile::exists(kOwnIcon)) setWindowIcon(QIcon(kOwnIcon));

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName("Panel1");
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel1->setLineWidth(2);
    m_panel1->setGeometry(2, 2, 4, 4);
    m_image1 = new ImageView(m_panel1);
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

        auto* d = new DividerLine(this);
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

DividerLine* TfrmMenuCls::divider(int n) const {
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
    playStartSound();
    m_random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void TfrmMenuCls::loadIcon() {
    const std::string path = findInFolder(model::ProgramFolder, iconFileName(model::PlayerFileName));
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
    const std::string path = findInFolder(model::ProgramFolder, "err.txt");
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
    if (auto file = chooseSoundFile(SoundEvent::Exit, model::ProgramFolder, CurrentMenu, 0))
        platform::sound().playFile(*file, true);
    else
        PlayBuiltInSound(5);
}

void TfrmMenuCls::ExitPlayer() {
    hide();
    Form_Unload();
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
    model::FileError = false;
    const bool opened = model::OpenMenuStream(model::PlayerFileName, model::ProgramFolder, false, false);
    hide();
    std::string member = name;
    if (opened)
        model::SeekPackageMember(member);
    else
        model::FileError = true;
    LoadedMenu menu;
    bool shown = false;
    if (model::FileError || !readMenu(member, menu, shown)) {
        model::CloseMenuStream();
        model::ShowMessageBox("Menu could not be read.", platform::MsgError, platform::BtnOK, 0, -1,
                              model::AppTitle);
        // A sub-menu that cannot be read leaves the menu before it in place:
        // show it again rather than leave nothing on screen.
        if (MenuReady) show();
        return;
    }
    model::CloseMenuStream();
    if (!shown) {
        ShowMenu(member, std::move(menu));
    } else if (menu.dataError) {
        model::ShowMessageBox("Error loading binary menu data.", platform::MsgWarning, platform::BtnOK);
    }
}

bool TfrmMenuCls::readMenu(const std::string& member, LoadedMenu& menu, bool& shown) {
    // Each frame becomes its screen image as soon as it is decoded, so a
    // frame is never held twice. A frame whose picture file is missing
    // repeats the one before it, as the scratch picture still holds it.
    //
    // A menu of several frames is shown as soon as its first frame is ready;
    // the others are decoded behind it, and the animation waits for them.
    // Button clicks are ignored meanwhile: the package is still being read.
    QImage scratch;
    model::MenuReadOptions options;
    options.external.load = loadPictureFile;
    options.frameSink = [&](int number, model::Picture&& picture, bool missing) {
        if (!missing && !picture.empty()) scratch = frameImage(std::move(picture));
        if (number < 1 || number > model::kMaxFrames) return;
        const auto at = static_cast<std::size_t>(number - 1);
        if (shown) {
            FrameBitmaps[at] = scratch;
            return;
        }
        menu.frames[at] = scratch;
        if (number == 1 && menu.doc.FrameCount > 1) {
            shown = true;
            m_framesPending = true;
            LoadedMenu first;
            first.doc = menu.doc;
            first.frames[0] = scratch;
            ShowMenu(member, std::move(first));
        }
    };
    const bool read = model::ReadMenu(menu.doc, options);
    m_framesPending = false;
    if (!read) return false;
    menu.dataError = model::FileError;
    return true;
}

void TfrmMenuCls::ShowMenuDoc(const std::string& name, const model::TMenuDoc& doc) {
    LoadedMenu menu;
    menu.doc = doc;
    const int frames = std::clamp(doc.FrameCount, 0, model::kMaxFrames);
    for (int j = 0; j < frames; ++j) {
        menu.frames[static_cast<std::size_t>(j)] = frameImage(doc.Frames[static_cast<std::size_t>(j)]);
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
    if (expiryNoticeDue(ExpiryYear, ExpiryMonth, ExpiryDay, ExpiryMessage,
                        {today.year(), today.month(), today.day()}))
        model::ShowMessageBox(ExpiryMessage, platform::MsgInformation, platform::BtnOK, 0, -1,
                              "Expiration Information");

    for (int i = 0; i < ButtonCount; ++i)
        MenuButtons[static_cast<std::size_t>(i)] = doc.Buttons[static_cast<std::size_t>(i)];
    for (int j = 0; j < FrameCount; ++j)
        FrameBitmaps[static_cast<std::size_t>(j)] = std::move(menu.frames[static_cast<std::size_t>(j)]);
    // Frames past this menu's are never shown again; frame 1 stays, as a menu
    // without frames shows the last picture.
    for (int j = std::max(FrameCount, 1); j < model::kMaxFrames; ++j)
        FrameBitmaps[static_cast<std::size_t>(j)] = {};

    m_image1->setImage(FrameBitmaps[0]);
    const MenuLayout layout =
        layoutMenu(FrameBitmaps[0].size(),
                   std::span(MenuButtons.data(), static_cast<std::size_t>(ButtonCount)), ButtonGap);
    applyLayout(layout, ButtonCount);
    SetPos(Position);

    if (menu.dataError)
        model::ShowMessageBox("Error loading binary menu data.", platform::MsgWarning, platform::BtnOK);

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

void TfrmMenuCls::applyLayout(const MenuLayout& l, int buttonCount) {
    m_panel1->setGeometry(l.panel);
    m_image1->setGeometry(l.image);
    for (int i = 0; i < model::kMaxButtons; ++i) {
        const auto at = static_cast<std::size_t>(i);
        QPushButton* b = m_buttons[at];
        DividerLine* d = m_dividers[at];
        if (i < buttonCount) {
            b->setText(qs(MenuButtons[at].Caption));
            b->setGeometry(l.buttons[at]);
            b->show();
        } else {
            b->hide();
        }
        if (i < buttonCount && !l.dividers[at].isEmpty()) {
            d->setGeometry(l.dividers[at]);
            d->show();
        } else {
            d->hide();
        }
    }
    setFixedSize(l.client);
}

void TfrmMenuCls::SetPos(int position) {
    const platform::ScreenSize screen = platform::systemInfo().primaryScreen();
    const QRect frame = frameGeometry(), client = geometry();
    // The frame's extra size is known once the window has been shown.
    const QSize extra(frame.width() - client.width(), frame.height() - client.height());
    const QSize outer = size() + extra.expandedTo(QSize(0, 0));
    move(placeWindow(position, QSize(screen.width, screen.height), outer));
}

// Animation ------------------------------------------------------------------------

void TfrmMenuCls::ButtonAni() {
    if (m_framesPending) return;
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const AnimationStep step = animationStep(Animation, AnimationMode, FrameCount, uniform(m_random));
    if (step.stop) setInterval(Timer3, 0);
    if (step.show >= 1 && step.show <= FrameCount)
        m_image1->setImage(FrameBitmaps[static_cast<std::size_t>(step.show - 1)]);
}

void TfrmMenuCls::Timer3Timer() {
    try {
        ButtonAni();
    } catch (...) {
        // A frame that cannot be shown is skipped; the animation goes on.
    }
    processEvents();
}

void TfrmMenuCls::Timer4Timer() {
    const std::string shown = titleScrollStep(TitleScroll, model::AnsiToUtf8(Title));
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
    if (MenuReady) SelBtn(controlNumber(sender));
}

void TfrmMenuCls::MenBtnClick() {
    const int n = controlNumber(sender());
    if (m_framesPending) return;
    if (onButtonClick && n >= 1 && n <= model::kMaxButtons) onButtonClick(n);
}

void TfrmMenuCls::SelBtn(int n) {
    if (n == LastSelected || Selecting) return;
    Selecting = true;
    if (auto file = chooseSoundFile(SoundEvent::Select, model::ProgramFolder, CurrentMenu, n))
        platform::sound().playFile(*file, false);
    else
        PlayBuiltInSound(2);
    LastSelected = n;
    processEvents();
    Selecting = false;
}

void TfrmMenuCls::LoadBuiltInSounds() {
    for (std::size_t i = 0; i < m_builtInSounds.size(); ++i) {
        try {
            m_builtInSounds[i] = model::LoadResourceData(kBuiltInSoundNames[i], "wave");
        } catch (const model::ResourceError& e) {
            model::ShowMessageBox(e.what(), platform::MsgError, platform::BtnOK, 0, -1, model::AppTitle);
        }
    }
}

void TfrmMenuCls::PlayBuiltInSound(int kind) {
    if (kind != 1 && kind != 3 && kind != 4 && kind != 5) kind = 2;
    const auto& wave = m_builtInSounds[static_cast<std::size_t>(kind - 1)];
    if (!wave.empty()) platform::sound().playMemory(wave, false);
}

void TfrmMenuCls::playStartSound() {
    if (auto file = chooseSoundFile(SoundEvent::Start, model::ProgramFolder, CurrentMenu, 0))
        platform::sound().playFile(*file, false);
    else
        PlayBuiltInSound(1);
}

void TfrmMenuCls::PlayClickSound(int n, bool wait) {
    if (ClickPlayed) return;
    ClickPlayed = true;
    if (auto file = chooseSoundFile(SoundEvent::Click, model::ProgramFolder, CurrentMenu, n))
        platform::sound().playFile(*file, wait);
    else
        PlayBuiltInSound(3);
    for (int i = 0; i < 100; ++i) processEvents();
}

void TfrmMenuCls::PlayChangeSound(const std::string& menu) {
    if (auto file = chooseSoundFile(SoundEvent::Change, model::ProgramFolder, menu, 0))
        platform::sound().playFile(*file, true);
    else
        PlayBuiltInSound(4);
}

void TfrmMenuCls::PlayNoActionSound() {
    if (auto file = chooseSoundFile(SoundEvent::NoAction, model::ProgramFolder, CurrentMenu, 0))
        platform::sound().playFile(*file, true);
}

}  // namespace player
