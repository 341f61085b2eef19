/*
 * Builds the editor's main window: a palette column as its central widget, the File, Edit, View,
 * Tools and Help menus, and a toolbar. It also serves the session as its set of windows,
 * forwarding splash, wizard, indicator and preview requests to the attached parts. The constructor
 * registers with the session, builds the column, menus and toolbar, attaches the button, image and
 * start-window parts, and loads the settings. It then arms a single-shot timer whose handler runs
 * the start-up: splash, preview, first menu and first button. Placement keeps the window at the
 * top-left of the free screen area and places it again once the window manager's frame is known. A
 * close asks the session first, then saves settings and closes the other top-level windows.
 */
#include "editor/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <filesystem>

#include "editor/ButtonEditing.h"
#include "editor/HelpTopics.h"
#include "editor/ImageEditing.h"
#include "editor/Menu.h"
#include "editor/core/EditorCommands.h"
#include "editor/palettes/ButtonPropertiesPalette.h"
#include "editor/palettes/PaletteColumn.h"
#include "editor/wizards/StartWindows.h"
#include "editor/wizards/Wizards.h"
#include "gui/MenuWidgets.h"
#include "gui/ToolIcons.h"
#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace editor {

namespace {

constexpr int kWindowWidth = 221;
constexpr int kStartupDelayMs = 10;
// The splash stays up longer when no menu was named at start-up.
constexpr int kSplashShortMs = 400;
constexpr int kSplashLongMs = 1400;

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.c_str());
}

// File paths go to the model in the local 8-bit encoding.
std::string local(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// An empty key sequence leaves the item without a shortcut.
QAction* addItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

}  // namespace

// Places the client inside the free area, offset by the frame's margins, and as tall as the area
// minus the top and bottom margins, never below 0. For example, area (0,30,1920,1050), margins
// 4,28,4,4 and width 221 give (4,58,221,1018).
QRect MainWindowClient(const QRect& area, const QMargins& frame, int width) {
    return {area.x() + frame.left(), area.y() + frame.top(), width,
            std::max(0, area.height() - frame.top() - frame.bottom())};
}

// Registers this window with the session before anything else is built. The destructor unregisters
// it only while it is still the registered window.
TForm1::TForm1(EditorSession& session, std::optional<std::string> argument, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_argument(std::move(argument)) {
    setObjectName("Form1");
    m_session.setWindows(this);
    FormCreate();
}

TForm1::~TForm1() {
    if (&m_session.windows() == this) m_session.setWindows(nullptr);
}

// Order matters here. setViewActions needs m_viewItems, which createMenus fills. INILoad sets the
// column's and menus' state, so they must exist first. The start-up work runs from the timer, once
// the event loop is running.
void TForm1::FormCreate() {
    showCaption();
    // A narrow tool column: no maximise box, as a tool window has none.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    ScrollBox2 = new PaletteColumn(m_session.document(), this);
    setCentralWidget(ScrollBox2);
    createMenus();
    createToolBar();
    // The column toggles its palettes from these items and keeps their check marks.
    ScrollBox2->setViewActions(m_viewItems);
    ScrollBox2->setOnePaletteAction(OnePaletteVisibleataTime1);
    connect(ScrollBox2, &PaletteColumn::undoSnapshotWanted, this, [this] { m_session.UndoMake(); });
    // Queued: the column announces its width while a layout is placing it,
    // when a nested resize of the window would be overridden.
    connect(
        ScrollBox2, &PaletteColumn::widthFitted, this, [this] { resize(ScrollBox2->width(), height()); },
        Qt::QueuedConnection);
    m_buttonEditing = attachButtonEditing(*this);
    m_imageEditing = attachImageEditing(*this);
    m_startWindows = attachStartWindows(*this, m_session);

    connect(&m_session.document(), &EditorDocument::modifiedChanged, this, &TForm1::showCaption);
    connect(&m_session, &EditorSession::captionChanged, this, &TForm1::showCaption);
    connect(&m_session, &EditorSession::recentMenusChanged, this, &TForm1::GetMenus);

    resize(kWindowWidth, height());
    placeWindow();
    INILoad();

    Timer3 = new QTimer(this);
    Timer3->setObjectName("Timer3");
    Timer3->setSingleShot(true);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    Timer3->start(kStartupDelayMs);
}

// Menus and toolbar -----------------------------------------------------------

void TForm1::createMenus() {
    // New asks about unsaved changes first, and makes no new menu if the person cancels.
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("File1");
    connect(addItem(file, "New1", "New", QKeySequence("Ctrl+N")), &QAction::triggered, this, [this] {
        if (m_session.askSaveChanges()) m_session.newMenu();
    });
    connect(addItem(file, "Open1", "&Open", QKeySequence("Ctrl+O")), &QAction::triggered, this,
            &TForm1::ToolButton2Click);
    connect(addItem(file, "MenuWizard1", "Menu &Wizard", QKeySequence("Ctrl+W")), &QAction::triggered, this,
            &TForm1::MenuWizard1Click);
    connect(addItem(file, "Save1", "&Save", QKeySequence("Ctrl+S")), &QAction::triggered, this,
            &TForm1::ToolButton3Click);
    connect(addItem(file, "SaveAs1", "Save &As...", QKeySequence("Ctrl+A")), &QAction::triggered, this,
            &TForm1::SaveAs1Click);
    connect(addItem(file, "CreateAutorunEXE1", "Create Autorun EXE", QKeySequence("Ctrl+E")),
            &QAction::triggered, this, &TForm1::ToolButton23Click);
    file->addSeparator();
    // Recent items are named from mnuMenuName000, and only the first is visible at first. The
    // click handler recovers the item's index from its sender.
    for (int i = 0; i < kRecentMenuCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "mnuMenuName%03d", i);
        QAction* item = addItem(file, name, "");
        connect(item, &QAction::triggered, this, &TForm1::mnuMenuName000Click);
        item->setVisible(i == 0);
        m_recentItems[static_cast<std::size_t>(i)] = item;
    }
    // Until the list is first filled.
    m_recentItems[0]->setText("No Menus Found");
    m_recentItems[0]->setEnabled(false);
    file->addSeparator();
    connect(addItem(file, "Exit1", "E&xit"), &QAction::triggered, this, [this] {
        // Pending events are handled before the window is asked to close.
        platform::events().processEvents();
        close();
    });

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("Edit1");
    const std::pair<const char*, const char*> editItems[] = {
        {"Undo1", "&Undo"},
        {"Redo1", "&Redo"},
        {"CutButton1", "Cu&t Button"},
        {"CopyButton1", "&Copy Button"},
        {"PasteButton1", "&Paste Button"},
        {"AddButton1", "&Add Button"},
        {"DeleteButton1", "&Delete Button"},
    };
    // Undo and redo are the session's; the button commands run in the button
    // palettes, which show what they did.
    const auto palettes = [this] { return m_buttonEditing->palettes; };
    // These commands pair with editItems by index. The shortcuts below are chosen by that same
    // index: 0 is Undo, 1 is Redo and 5 is Add Button.
    const std::function<void()> editCommands[] = {[this] { m_session.undo(); },
                                                  [this] { m_session.redo(); },
                                                  [palettes] { palettes()->Cut1Click(); },
                                                  [palettes] { palettes()->Copy1Click(); },
                                                  [palettes] { palettes()->Paste1Click(); },
                                                  [this] { AddButton1Click(); },
                                                  [palettes] { palettes()->ToolButton36Click(); }};
    for (std::size_t i = 0; i < std::size(editItems); ++i) {
        QAction* item = addItem(edit, editItems[i].first, editItems[i].second);
        connect(item, &QAction::triggered, this, editCommands[i]);
        if (i == 0) item->setShortcut(QKeySequence("Ctrl+Z"));
        if (i == 1) item->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
        if (i == 5) item->setShortcut(QKeySequence("Ctrl+B"));
    }

    QMenu* view = menuBar()->addMenu("&View");
    view->setObjectName("View1");
    const char* viewCaptions[kPaletteCount] = {"&Menu Settings",     "Menu &Images",
                                               "Menu &Position",     "&Expiry Settings",
                                               "&Button Properties", "Advanced Button Properties"};
    for (int n = 1; n <= kPaletteCount; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "View%03d", n);
        QAction* item = addItem(view, name, viewCaptions[n - 1]);
        item->setCheckable(true);
        m_viewItems[static_cast<std::size_t>(n - 1)] = item;
    }

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->setObjectName("Tools1");
    HighQualityPhotoScaling1 = addItem(tools, "HighQualityPhotoScaling1", "High Quality Photo Scaling");
    HighQualityPhotoScaling1->setCheckable(true);
    // The check mark is set to the old FastPhotoScaling before the flag flips, so checked always
    // means high quality, as INILoad sets it.
    connect(HighQualityPhotoScaling1, &QAction::triggered, this, [this] {
        EditorSettings& settings = m_session.settings();
        HighQualityPhotoScaling1->setChecked(settings.FastPhotoScaling);
        settings.FastPhotoScaling = !settings.FastPhotoScaling;
    });
    connect(addItem(tools, "ResetFirstUseTips1", "Reset First Use Tips"), &QAction::triggered, this, [this] {
        m_session.settings().FirstUseTips.fill(0);
        // This one box keeps the standard caption.
        model::ShowMessageBox("Tips have now been reset.", platform::MsgInformation, platform::BtnOK);
    });
    OnePaletteVisibleataTime1 = addItem(tools, "OnePaletteVisibleataTime1", "One Palette Visible at a Time");

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("Help1");
    connect(addItem(help, "ContentsandIndex1", "&Contents and Index", QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, [this] { openHelp(help::kContents.anchor); });
    connect(addItem(help, "LorikeetontheWeb1", "Lorikeet on the &Web"), &QAction::triggered, this,
            [this] { openAddress(kProductWebAddress); });
    connect(addItem(help, "SubmitOnlineFeedback1", "Submit Online &Feedback"), &QAction::triggered, this,
            [this] { openAddress(kFeedbackWebAddress); });
    connect(addItem(help, "AboutLorikeet1", "&About Lorikeet"), &QAction::triggered, this,
            [this] { m_session.windows().showAbout(); });

    // The Help button's drop-down.
    m_helpDropDown = new QMenu(this);
    m_helpDropDown->setObjectName("PopupMenu1");
    connect(addItem(m_helpDropDown, "Contents1", help::kContents.caption), &QAction::triggered, this,
            [this] { openHelp(help::kContents.anchor); });
    m_helpDropDown->addSeparator();
    // Topics are named Topic001 upward. The last topic gets a separator before it.
    for (std::size_t i = 0; i < help::kTopics.size(); ++i) {
        // The troubleshooter stands apart, under its own separator.
        if (i + 1 == help::kTopics.size()) m_helpDropDown->addSeparator();
        char name[32];  // room for any size_t, so the name is never cut
        std::snprintf(name, sizeof name, "Topic%03zu", i + 1);
        const help::Topic topic = help::kTopics[i];
        connect(addItem(m_helpDropDown, name, topic.caption), &QAction::triggered, this,
                [this, topic] { openHelp(topic.anchor); });
    }
}

void TForm1::createToolBar() {
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    auto button = [this](const char* name, const char* hint, gui::ToolIcon icon) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(gui::toolIcon(icon, style()));
        b->setAutoRaise(true);
        ToolBar1->addWidget(b);
        return b;
    };
    // Like File > New, this makes no new menu if the person cancels saving.
    connect(button("ToolButton1", "New", gui::ToolIcon::New), &QToolButton::clicked, this, [this] {
        if (!m_session.askSaveChanges()) return;
        m_session.newMenu();
    });
    connect(button("ToolButton2", "Open", gui::ToolIcon::Open), &QToolButton::clicked, this,
            &TForm1::ToolButton2Click);
    connect(button("ToolButton3", "Save", gui::ToolIcon::Save), &QToolButton::clicked, this,
            &TForm1::ToolButton3Click);
    ToolBar1->addSeparator();
    connect(button("ToolButton23", "Create Autorun EXE", gui::ToolIcon::Disc), &QToolButton::clicked, this,
            &TForm1::ToolButton23Click);
    ToolBar1->addSeparator();
    connect(button("ToolButton4", "Undo", gui::ToolIcon::Undo), &QToolButton::clicked, this,
            [this] { m_session.undo(); });
    ToolBar1->addSeparator();
    // With MenuButtonPopup, the arrow opens the drop-down, and a click on the button itself also
    // opens it, through HelpButtonClick.
    QToolButton* helpButton = button("ToolButton7", "Help", gui::ToolIcon::Help);
    helpButton->setMenu(m_helpDropDown);
    helpButton->setPopupMode(QToolButton::MenuButtonPopup);
    connect(helpButton, &QToolButton::clicked, this, &TForm1::HelpButtonClick);
}

// The loop skips user input while the window is disabled. finished reaches the loop through its
// event queue, so a worker that ends before exec() starts still stops it. wait() makes sure the
// thread has ended before the unique_ptr destroys it.
void TForm1::runLongWork(const std::function<void()>& work) {
    // The window keeps painting while the work runs on its own thread; no
    // command starts meanwhile.
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create(work));
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    QGuiApplication::restoreOverrideCursor();
    setEnabled(true);
}

// Opens the drop-down one pixel below the Help button.
void TForm1::HelpButtonClick() {
    auto* button = findChild<QToolButton*>("ToolButton7");
    m_helpDropDown->popup(button->mapToGlobal(QPoint(0, button->height() + 1)));
}

// The window ------------------------------------------------------------------

void TForm1::placeWindow() {
    // The outer frame, title bar included, goes at the top-left corner of the
    // part of the screen that panels leave free, and is as tall as that part;
    // the frame's own size is known only once it is shown. The client is as
    // wide as the column (the window's own width may not have caught up with
    // the last fitting yet).
    const QScreen* screen = QGuiApplication::primaryScreen();
    const platform::ScreenSize size = platform::systemInfo().primaryScreen();
    // Without a QScreen, the whole primary screen size is used as the free area.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, size.width, size.height);
    const QRect frame = frameGeometry(), client = geometry();
    // The margins are the frame's size on each side. They are all 0 while the frame and client
    // rectangles still coincide.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    m_placedFrame = margins;
    // Until the window manager has said how large its frame is, the client
    // stands for it; followFrame() places the window again once it has.
    setGeometry(MainWindowClient(area, margins, ScrollBox2->width()));
}

// Does nothing while the window is hidden or before placeWindow has run.
void TForm1::followFrame() {
    // Only a frame that differs from the one placed for: a person who moves
    // the window afterwards keeps it where they put it.
    if (!isVisible() || !m_placedFrame) return;
    const QRect frame = frameGeometry(), client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    if (margins != *m_placedFrame) placeWindow();
}

// m_closed is cleared, so a later close asks the session again.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_closed = false;
    placeWindow();
    // A window manager adds its frame after the window is mapped, and tells
    // no event of it when the client stays where it was: look a few times.
    QTimer::singleShot(0, this, &TForm1::placeWindow);
    for (const int ms : {50, 200, 500, 1000, 2000}) QTimer::singleShot(ms, this, &TForm1::followFrame);
}

// Moves and resizes give the window manager's frame a chance to be noticed.
void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    followFrame();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    followFrame();
}

// ShownText prepares the ANSI caption, with the mark in front, for display.
void TForm1::showCaption() {
    // The desktop's mark of unsaved work.
    const std::string mark = m_session.document().Modified ? "*" : "";
    setWindowTitle(text(model::ShownText(model::AnsiToUtf8(mark + m_session.caption()))));
}

// Settings --------------------------------------------------------------------

void TForm1::INILoad() {
    // The session loads the settings first. Palette open states are then copied in, and
    // openMarkedPalettes opens the marked ones.
    m_session.INILoad();
    const EditorSettings& settings = m_session.settings();
    HighQualityPhotoScaling1->setChecked(!settings.FastPhotoScaling);
    ScrollBox2->setOnePalette(settings.OnePalette);
    for (int n = 1; n <= kPaletteCount; ++n)
        ScrollBox2->setPalOpen(n, settings.PalOpen[static_cast<std::size_t>(n - 1)]);
    ScrollBox2->openMarkedPalettes();
}

// The column's current state goes back into the settings before the session writes them.
bool TForm1::INISave() {
    EditorSettings& settings = m_session.settings();
    for (int n = 1; n <= kPaletteCount; ++n)
        settings.PalOpen[static_cast<std::size_t>(n - 1)] = ScrollBox2->PalOpen(n);
    settings.OnePalette = ScrollBox2->OnePalette();
    return m_session.INISave();
}

// Start-up --------------------------------------------------------------------

void TForm1::Timer3Timer() {
    // m_started makes the start-up run only once, even if the timer fires again.
    if (m_started) return;
    m_started = true;
    Timer3->stop();
    const auto menu = StartupMenuPath(m_argument, local(QDir::currentPath()));
    SessionWindows& windows = m_session.windows();
    windows.showSplash(menu ? kSplashShortMs : kSplashLongMs, [this] { splashClosed(); });
    platform::events().processEvents();
    platform::events().processEvents();
    windows.createPreview();

    // Records whether a menu was opened, which splashClosed checks.
    m_startedWithMenu = m_session.startMenu(menu).done;

    ScrollBox2->openPalette(static_cast<int>(Palette::MenuImages));
    windows.drawPreview();
    windows.drawPreview();
    EditorDocument& document = m_session.document();
    // Updating stays true while the first button is chosen and the buttons are announced.
    document.Updating = true;
    m_session.nextButton();
    document.announce(DocumentPart::Buttons);
    document.Updating = false;
}

// The Menu Wizard opens after the splash only when no menu was opened at start-up and its
// first-use tip is still 0.
void TForm1::splashClosed() {
    // A menu opened from the file manager is what the publisher came for.
    if (m_startedWithMenu) return;
    if (m_session.settings().FirstUseTips[kMenuWizardTip] == 0) m_session.windows().menuWizard();
}

// Document commands ------------------------------------------------------------

void TForm1::MenuWizard1Click() {
    // Unsaved changes are left to the wizard.
    m_session.windows().menuWizard();  // it asks about unsaved changes where it replaces the menu
}

void TForm1::AddButton1Click() {
    m_buttonEditing->palettes->ToolButton35Click();
}

void TForm1::ToolButton2Click() {
    m_session.openMenu();
}

// The index comes from the item's name and must be 0..kRecentMenuCount - 1. Nothing opens if the
// person cancels saving.
void TForm1::mnuMenuName000Click() {
    const int n = gui::controlNumber(sender());
    if (n < 0 || n >= kRecentMenuCount) return;
    if (!m_session.askSaveChanges()) return;
    m_session.openRecent(n);
}

bool TForm1::ToolButton3Click() {
    return m_session.saveMenu().done;
}

bool TForm1::SaveAs1Click() {
    return m_session.saveMenuAs().done;
}

void TForm1::ToolButton23Click() {
    m_session.createAutorun();
}

// Items past the end of the list are hidden. An empty list shows one disabled item instead.
void TForm1::GetMenus() {
    const std::vector<std::string>& names = m_session.RecentNames();
    m_recentItems[0]->setEnabled(true);
    if (names.empty()) {
        m_recentItems[0]->setText("No menus found");
        m_recentItems[0]->setEnabled(false);
        m_recentItems[0]->setVisible(true);
        for (int i = 1; i < kRecentMenuCount; ++i)
            m_recentItems[static_cast<std::size_t>(i)]->setVisible(false);
        return;
    }
    for (std::size_t i = 0; i < kRecentMenuCount; ++i) {
        if (i >= names.size()) {
            m_recentItems[i]->setVisible(false);
            continue;
        }
        // No accelerator: a "&" in a file name is shown as it is.
        m_recentItems[i]->setText(QString::fromLocal8Bit(names[i].c_str()).replace('&', "&&"));
        m_recentItems[i]->setVisible(true);
    }
}

// Once a close has gone through, later close events are accepted without asking the session again.
void TForm1::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    if (!m_session.close()) {
        event->ignore();
        return;
    }
    m_closed = true;
    INISave();
    closeOtherWindows();
    event->accept();
}

// Windows are collected first, behind QPointer, because closing one may delete others. Each is
// checked again before it is closed.
void TForm1::closeOtherWindows() {
    // The program ends with its main window: the preview (which refuses a
    // person's close), the indicator, the splash and any wizard go with it,
    // so that none keeps the event loop running.
    // Some free themselves as they close.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* other : findChildren<QWidget*>())
        if (other->isWindow() && other->isVisible()) windows.emplace_back(other);
    for (const QPointer<QWidget>& other : windows) {
        if (!other || !other->isVisible()) continue;
        if (auto* preview = qobject_cast<TfrmMenu*>(other.data())) preview->allowClose();
        other->close();
    }
}

// Help and the web ---------------------------------------------------------------

void TForm1::openHelp(const std::string& anchor) {
    // The help page is looked for beside the program. A missing file is reported, and no browser
    // is opened.
    const std::string path = model::Program().ProgramFolder + help::kHelpFileName;
    if (!fileExists(path)) {
        m_session.windows().message("The help file \"" + path + "\" could not be found.",
                                    platform::MsgInformation, platform::BtnOK);
        return;
    }
    QUrl url = QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str()));
    // The anchor becomes the URL's fragment, and the whole URL is fully encoded before it is
    // passed to the shell.
    url.setFragment(text(anchor));
    openAddress(url.toString(QUrl::FullyEncoded).toStdString());
}

// Asks the platform shell to open the address with the "open" verb, shown normally.
void TForm1::openAddress(const std::string& address) {
    platform::ShellRequest request;
    request.verb = "open";
    request.file = address;
    request.show = platform::ShowMode::Normal;
    platform::shell().execute(request);
}

// The other windows ----------------------------------------------------------------

void TForm1::showSplash(int closeAfterMs, std::function<void()> closedByTimer) {
    m_startWindows->showSplash(closeAfterMs, std::move(closedByTimer));
}

void TForm1::showAbout() {
    m_startWindows->showAbout();
}

void TForm1::showIndicator(const std::string& text) {
    m_startWindows->showIndicator(text);
}

void TForm1::finishIndicator(const std::string& text, int closeAfterMs) {
    m_startWindows->finishIndicator(text, closeAfterMs);
}

void TForm1::closeIndicator() {
    m_startWindows->closeIndicator();
}

void TForm1::menuWizard() {
    m_startWindows->menuWizard();
}

bool TForm1::autorunWizard() {
    return runAutorunWizard(*this, m_session.document());
}

void TForm1::commandWizard() {
    runCommandWizard(*this, m_session.document());
}

void TForm1::createPreview() {
    editor::createPreview(*this, *m_buttonEditing);
    // The preview is made while the splash is up; the splash stays in front
    // of it even where no window manager keeps it on top.
    m_startWindows->raiseSplash();
}

void TForm1::drawPreview() {
    // These preview calls do nothing until createPreview has made the preview.
    if (m_buttonEditing->preview) m_buttonEditing->preview->DrawMenu();
}

void TForm1::focusPreviewButton(int n) {
    if (m_buttonEditing->preview) m_buttonEditing->preview->focusButton(n);
}

void TForm1::setPreviewCaption(int n, const std::string& caption) {
    if (m_buttonEditing->preview)
        m_buttonEditing->preview->setButtonCaption(n, QString::fromStdString(caption));
}

void TForm1::showPreviewFrame(int n) {
    if (m_buttonEditing->preview) m_buttonEditing->preview->showFrame(n);
}

bool TForm1::previewVisible() {
    return m_buttonEditing->preview && m_buttonEditing->preview->isVisible();
}

void TForm1::showButtonPalette() {
    ScrollBox2->openPalette(static_cast<int>(Palette::ButtonProperties));
}

// The status text, wrapped: the window is as narrow as its palettes. The
// bar is shown only while there is something to tell.
void TForm1::showStatus(const std::string& text) {
    // No status bar is created just to show empty text. The label is found again by its name, so
    // one label is reused.
    QStatusBar* bar = findChild<QStatusBar*>();
    if (!bar && text.empty()) return;
    if (!bar) {
        bar = statusBar();
        bar->setSizeGripEnabled(false);
    }
    auto* label = bar->findChild<QLabel*>(QStringLiteral("lblStatus"));
    if (!label) {
        label = new QLabel;
        label->setObjectName(QStringLiteral("lblStatus"));
        label->setWordWrap(true);
    }
    label->setText(QString::fromStdString(text));
    // A status bar takes the height of its widgets only as they are added.
    constexpr int kMargins = 8;
    label->setFixedHeight(label->heightForWidth(width() - kMargins));
    bar->removeWidget(label);
    bar->addWidget(label, 1);
    label->show();
    // Empty text hides the bar again.
    bar->setVisible(!text.empty());
}

}  // namespace editor
