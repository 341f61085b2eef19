#include "editor/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <filesystem>

#include "editor/ButtonCommands.h"
#include "editor/ButtonEditing.h"
#include "editor/EditorCommands.h"
#include "editor/HelpTopics.h"
#include "editor/ImageEditing.h"
#include "editor/Menu.h"
#include "editor/MenuFileIO.h"
#include "editor/palettes/PaletteColumn.h"
#include "editor/wizards/StartWindows.h"
#include "editor/wizards/Wizards.h"
#include "gui/MenuWidgets.h"
#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/MenuFormat.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace fs = std::filesystem;

namespace editor {

namespace {

constexpr int kWindowWidth = 221;
constexpr int kStartupDelayMs = 10;
constexpr int kSplashShortMs = 400;
constexpr int kSplashLongMs = 1400;
constexpr int kIndicatorCloseMs = 600;
constexpr int kYesNoCancel = platform::BtnYes | platform::BtnNo | platform::BtnCancel;

const char* const kSaveProblemMessage = "A problem occurred when saving the menu.";
const char* const kNoButtonsMessage = "This menu has no buttons, so it cannot be edited.";

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.c_str());
}

std::string local(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Something that is there but is no plain file (a folder, a pipe): telling
// the publisher it was not found would be untrue.
bool presentButNoFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_regular_file(status);
}

bool folderWritable(const std::string& folder) {
    return QFileInfo(QString::fromLocal8Bit(folder.c_str())).isWritable();
}

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

QRect MainWindowClient(const QRect& area, const QMargins& frame, int width) {
    return {area.x() + frame.left(), area.y() + frame.top(), width,
            std::max(0, area.height() - frame.top() - frame.bottom())};
}

TForm1::TForm1(std::optional<std::string> argument, QWidget* parent)
    : QMainWindow(parent), m_argument(std::move(argument)) {
    setObjectName("Form1");
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    setCaption(kEditorCaption);
    // A narrow tool column: no maximise box, as a tool window has none.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    ScrollBox2 = new PaletteColumn(m_document, this);
    setCentralWidget(ScrollBox2);
    createMenus();
    createToolBar();
    // The column toggles its palettes from these items and keeps their check marks.
    ScrollBox2->setViewActions(m_viewItems);
    ScrollBox2->setOnePaletteAction(OnePaletteVisibleataTime1);
    connect(ScrollBox2, &PaletteColumn::undoSnapshotWanted, this, [this] { UndoMake(); });
    // Queued: the column announces its width while a layout is placing it,
    // when a nested resize of the window would be overridden.
    connect(
        ScrollBox2, &PaletteColumn::widthFitted, this, [this] { resize(ScrollBox2->width(), height()); },
        Qt::QueuedConnection);
    attachButtonEditing(*this);
    attachImageEditing(*this);
    attachWizards(*this);
    attachStartWindows(*this);

    connect(&m_document, &EditorDocument::modifiedChanged, this, &TForm1::showCaption);

    m_document.DefaultHeight = model::kDefaultButtonHeight;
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
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("File1");
    connect(addItem(file, "New1", "New", QKeySequence("Ctrl+N")), &QAction::triggered, this, [this] {
        if (askSaveChanges()) NewMenu();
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
    const std::function<void()>* editHooks[] = {
        &m_hooks.undo,        &m_hooks.redo,      &m_hooks.cutButton,   &m_hooks.copyButton,
        &m_hooks.pasteButton, &m_hooks.addButton, &m_hooks.deleteButton};
    for (std::size_t i = 0; i < std::size(editItems); ++i) {
        QAction* item = addItem(edit, editItems[i].first, editItems[i].second);
        const std::function<void()>* hook = editHooks[i];
        connect(item, &QAction::triggered, this, [hook] { call(*hook); });
        if (i == 0) item->setShortcut(QKeySequence("Ctrl+Z"));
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
    connect(HighQualityPhotoScaling1, &QAction::triggered, this, [this] {
        HighQualityPhotoScaling1->setChecked(m_settings.FastPhotoScaling);
        m_settings.FastPhotoScaling = !m_settings.FastPhotoScaling;
    });
    connect(addItem(tools, "ResetFirstUseTips1", "Reset First Use Tips"), &QAction::triggered, this, [this] {
        m_settings.FirstUseTips.fill(0);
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
            [this] { call(m_hooks.showAbout); });

    // The Help button's drop-down.
    m_helpDropDown = new QMenu(this);
    m_helpDropDown->setObjectName("PopupMenu1");
    connect(addItem(m_helpDropDown, "Contents1", help::kContents.caption), &QAction::triggered, this,
            [this] { openHelp(help::kContents.anchor); });
    m_helpDropDown->addSeparator();
    for (std::size_t i = 0; i < help::kTopics.size(); ++i) {
        // The troubleshooter stands apart, under its own separator.
        if (i + 1 == help::kTopics.size()) m_helpDropDown->addSeparator();
        char name[16];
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
    auto button = [this](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        ToolBar1->addWidget(b);
        return b;
    };
    connect(button("ToolButton1", "New", QStyle::SP_FileIcon), &QToolButton::clicked, this, [this] {
        if (!askSaveChanges()) return;
        NewMenu();
    });
    connect(button("ToolButton2", "Open", QStyle::SP_DialogOpenButton), &QToolButton::clicked, this,
            &TForm1::ToolButton2Click);
    connect(button("ToolButton3", "Save", QStyle::SP_DialogSaveButton), &QToolButton::clicked, this,
            &TForm1::ToolButton3Click);
    ToolBar1->addSeparator();
    connect(button("ToolButton23", "Create Autorun EXE", QStyle::SP_DriveCDIcon), &QToolButton::clicked, this,
            &TForm1::ToolButton23Click);
    ToolBar1->addSeparator();
    connect(button("ToolButton4", "Undo", QStyle::SP_ArrowBack), &QToolButton::clicked, this,
            [this] { call(m_hooks.undo); });
    ToolBar1->addSeparator();
    QToolButton* helpButton = button("ToolButton7", "Help", QStyle::SP_MessageBoxQuestion);
    helpButton->setMenu(m_helpDropDown);
    helpButton->setPopupMode(QToolButton::MenuButtonPopup);
    connect(helpButton, &QToolButton::clicked, this, &TForm1::HelpButtonClick);
}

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
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, size.width, size.height);
    const QRect frame = frameGeometry(), client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    m_placedFrame = margins;
    // Until the window manager has said how large its frame is, the client
    // stands for it; followFrame() places the window again once it has.
    setGeometry(MainWindowClient(area, margins, ScrollBox2->width()));
}

void TForm1::followFrame() {
    // Only a frame that differs from the one placed for: a person who moves
    // the window afterwards keeps it where they put it.
    if (!isVisible() || !m_placedFrame) return;
    const QRect frame = frameGeometry(), client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    if (margins != *m_placedFrame) placeWindow();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_closed = false;
    placeWindow();
    // A window manager adds its frame after the window is mapped, and tells
    // no event of it when the client stays where it was: look a few times.
    QTimer::singleShot(0, this, &TForm1::placeWindow);
    for (const int ms : {50, 200, 500, 1000, 2000}) QTimer::singleShot(ms, this, &TForm1::followFrame);
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    followFrame();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    followFrame();
}

void TForm1::setCaption(const std::string& caption) {
    m_caption = caption;
    showCaption();
}

void TForm1::showCaption() {
    // The desktop's mark of unsaved work.
    setWindowTitle(text(model::ShownText(model::AnsiToUtf8((m_document.Modified ? "*" : "") + m_caption))));
}

bool TForm1::menuFileThere(const std::string& path, const std::string& notFound) {
    if (fileExists(path)) return true;
    if (presentButNoFile(path))
        message(model::NotAMenuFileMessage(path), platform::MsgError, platform::BtnOK);
    else
        message(notFound, platform::MsgInformation, platform::BtnOK);
    return false;
}

int TForm1::message(const std::string& messageText, int kind, int buttons) {
    return model::ShowMessageBox(messageText, kind, buttons, 0, -1, model::Program().AppTitle);
}

void TForm1::fillControls(DocumentPart part) {
    const bool was = m_document.Updating;
    m_document.Updating = true;
    m_document.announce(part);
    m_document.Updating = was;
}

// Settings --------------------------------------------------------------------

void TForm1::INILoad() {
    const std::string programFolder = model::Program().ProgramFolder;
    const bool writable = folderWritable(programFolder);
    // Menus are the publisher's documents: never the program's folder, which
    // is read-only once installed.
    std::string defaultFolder = programFolder;
    const std::string documents = platform::folders().specialFolder(platform::SpecialFolder::Documents);
    if (!documents.empty()) defaultFolder = withSlash(documents);
    const std::string config = platform::folders().specialFolder(platform::SpecialFolder::Config);
    const SettingsPlacement placement =
        PlaceSettings(programFolder, SettingsFileName(model::Program().PlayerFileName), writable,
                      config.empty() ? "" : config + "/Lorikeet/");
    m_settingsPath = placement.writePath;

    EditorSettings defaults = DefaultSettings(defaultFolder);
    // Pictures too, unless the program's folder is the publisher's own.
    if (writable) defaults.ImageFolder = programFolder;
    std::optional<std::string> stored;
    std::string readPath;
    for (const auto& path : placement.readOrder) {
        if ((stored = ReadSettingsText(path))) {
            readPath = path;
            break;
        }
    }
    if (!stored) {
        m_settings = defaults;
    } else {
        const SettingsReadResult read = ParseSettings(*stored, defaults);
        m_settings = read.settings;
        GetMenus();
        if (read.damaged())
            message("Some settings in \"" + readPath +
                        "\" could not be read; they have been given their usual values.",
                    platform::MsgInformation, platform::BtnOK);
    }
    HighQualityPhotoScaling1->setChecked(!m_settings.FastPhotoScaling);
    ScrollBox2->setOnePalette(m_settings.OnePalette);
    for (int n = 1; n <= kPaletteCount; ++n)
        ScrollBox2->setPalOpen(n, m_settings.PalOpen[static_cast<std::size_t>(n - 1)]);
    ScrollBox2->openMarkedPalettes();
}

bool TForm1::INISave() {
    for (int n = 1; n <= kPaletteCount; ++n)
        m_settings.PalOpen[static_cast<std::size_t>(n - 1)] = ScrollBox2->PalOpen(n);
    m_settings.OnePalette = ScrollBox2->OnePalette();
    if (WriteSettingsText(m_settingsPath, FormatSettings(m_settings))) return true;
    if (!m_settingsWriteReported) {
        m_settingsWriteReported = true;
        message("The editor's settings could not be saved to \"" + m_settingsPath + "\".",
                platform::MsgWarning, platform::BtnOK);
    }
    return false;
}

// Start-up --------------------------------------------------------------------

void TForm1::Timer3Timer() {
    if (m_started) return;
    m_started = true;
    Timer3->stop();
    const auto menu = StartupMenuPath(m_argument, local(QDir::currentPath()));
    const int splashMs = menu ? kSplashShortMs : kSplashLongMs;
    if (m_hooks.showSplash)
        m_hooks.showSplash(splashMs, [this] { splashClosed(); });
    else
        QTimer::singleShot(splashMs, this, &TForm1::splashClosed);
    platform::events().processEvents();
    platform::events().processEvents();
    call(m_hooks.createPreview);

    bool opened = false;
    if (menu) {
        if (menuFileThere(*menu, "The menu \"" + *menu + "\" could not be found.")) {
            const PathParts parts = SplitPath(*menu);
            opened = BinMenuOpen(parts.name, parts.folder, false);
        }
    }
    // A named menu that could not be read leaves the editor with a new one.
    if (!opened) NewMenu();
    m_startedWithMenu = opened;

    ScrollBox2->openPalette(static_cast<int>(Palette::MenuImages));
    call(m_hooks.drawPreview);
    call(m_hooks.drawPreview);
    m_document.Updating = true;
    editor::NextButton(m_document);
    m_document.announce(DocumentPart::Buttons);
    m_document.Updating = false;
}

void TForm1::splashClosed() {
    // A menu opened from the file manager is what the publisher came for.
    if (m_startedWithMenu) return;
    if (m_settings.FirstUseTips[kMenuWizardTip] == 0) call(m_hooks.menuWizard);
}

// Document commands ------------------------------------------------------------

bool TForm1::askSaveChanges(bool goOnUnsaved) {
    if (!m_document.Modified) return true;
    const int answer = message(SaveChangesQuestion(m_document.MenuFileName, m_document.doc.Title),
                               platform::MsgWarning, kYesNoCancel);
    if (answer == platform::ResCancel) return false;
    if (answer != platform::ResYes) return true;
    if (goOnUnsaved) {
        SaveAs1Click();
        return true;
    }
    return ToolButton3Click();
}

void TForm1::UndoMake() {
    if (m_hooks.takeSnapshot)
        m_hooks.takeSnapshot();
    else if (!m_document.Loading)
        m_document.Modified = true;
}

void TForm1::NewMenu() {
    editor::NewMenu(m_document);
    setCaption(kEditorCaption);
    fillControls(DocumentPart::Everything);
    // Filling the palettes may pass through their change handlers; a new
    // menu has nothing to save yet.
    m_document.Modified = false;
}

void TForm1::MenuWizard1Click() {
    call(m_hooks.menuWizard);  // it asks about unsaved changes where it replaces the menu
}

platform::FileDialogRequest TForm1::menuDialog(const char* title, const char* filter) const {
    // Both dialogs are prepared alike, starting in the menu folder while it
    // is there, else among the user's documents.
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.folder = MenuDialogFolder(m_settings.MenuFolder,
                                      platform::folders().specialFolder(platform::SpecialFolder::Documents));
    request.overwritePrompt = true;
    request.fileMustExist = true;
    return request;
}

void TForm1::ToolButton2Click() {
    if (!askSaveChanges(true)) return;
    const auto chosen = platform::dialogs().openFile(menuDialog("Open Menu...", kMenuFileFilterOpen));
    if (!chosen) return;
    const PathParts parts = SplitPath(*chosen);
    m_settings.MenuFolder = parts.folder;
    if (m_hooks.showIndicator) m_hooks.showIndicator("Loading Menu...");
    if (!menuFileThere(*chosen, "The menu \"" + *chosen + "\" could not be found.")) {
        call(m_hooks.closeIndicator);
        return;
    }
    const bool opened = BinMenuOpen(parts.name, parts.folder, false);
    GetMenus();
    if (opened && m_hooks.finishIndicator)
        m_hooks.finishIndicator("Menu Loaded.", kIndicatorCloseMs);
    else if (!opened)
        call(m_hooks.closeIndicator);
}

void TForm1::mnuMenuName000Click() {
    const int n = gui::controlNumber(sender());
    if (n < 0 || n >= kRecentMenuCount) return;
    if (!askSaveChanges()) return;
    const std::string path = m_recentPaths[static_cast<std::size_t>(n)];
    if (!menuFileThere(path, "The following menu could not be found:\r\r" + path)) return;
    const PathParts parts = SplitPath(path);
    BinMenuOpen(parts.name, parts.folder, false);
}

bool TForm1::ToolButton3Click() {
    if (!HasMenuFileName(m_document.MenuFileName)) return SaveAs1Click();
    if (BinMenuSave(true, false, m_document.MenuFileName, m_document.MenuFileFolder, false, false))
        return true;
    reportSaveFailure(m_lastSaveFailure);
    return false;
}

bool TForm1::SaveAs1Click() {
    platform::FileDialogRequest request = menuDialog("Save Menu As...", kMenuFileFilterSave);
    request.fileName = MenuNameFromTitle(model::AnsiToUtf8(m_document.doc.Title));
    const auto chosen = platform::dialogs().saveFile(request);
    if (!chosen) return false;
    const std::string path = MenuSaveName(*chosen);
    // The dialog asked about the name it showed, not about the one arrived at.
    const bool ask = path != *chosen && fs::exists(path);
    const PathParts parts = SplitPath(path);
    // The menu takes the new name only once it is written there.
    const bool saved = BinMenuSave(true, ask, parts.name, parts.folder, false, false);
    if (saved)
        m_settings.MenuFolder = parts.folder;
    else
        reportSaveFailure(m_lastSaveFailure);
    platform::events().processEvents();
    GetMenus();
    return saved;
}

void TForm1::reportSaveFailure(const std::string& reason) {
    // The system's reason, where it gave one; a declined question has none.
    message(reason.empty() ? std::string(kSaveProblemMessage)
                           : kSaveProblemMessage + std::string("\r\r") + reason,
            platform::MsgInformation, platform::BtnOK);
}

void TForm1::ToolButton23Click() {
    if (m_document.Modified) {
        const int answer = message(
            "Your autorun application will be created using the last saved\rcopy of your menu, do you want "
            "to "
            "save your menu now?",
            platform::MsgConfirmation, kYesNoCancel);
        if (answer == platform::ResCancel) return;
        if (answer == platform::ResYes) ToolButton3Click();
    }
    if (m_hooks.autorunWizard && !m_hooks.autorunWizard())
        message("Please open a menu you wish to create an application from first.", platform::MsgInformation,
                platform::BtnOK);
}

void TForm1::GetMenus() {
    const auto names = ListMenus(m_settings.MenuFolder);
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
        m_recentPaths[i] = m_settings.MenuFolder + names[i];
        // No accelerator: a "&" in a file name is shown as it is.
        m_recentItems[i]->setText(QString::fromLocal8Bit(names[i].c_str()).replace('&', "&&"));
        m_recentItems[i]->setVisible(true);
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    if (!askSaveChanges()) {
        event->ignore();
        return;
    }
    m_closed = true;
    call(m_hooks.undoKill);
    INISave();
    closeOtherWindows();
    event->accept();
}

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
    const std::string path = model::Program().ProgramFolder + help::kHelpFileName;
    if (!fileExists(path)) {
        message("The help file \"" + path + "\" could not be found.", platform::MsgInformation,
                platform::BtnOK);
        return;
    }
    QUrl url = QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str()));
    url.setFragment(text(anchor));
    openAddress(url.toString(QUrl::FullyEncoded).toStdString());
}

void TForm1::openAddress(const std::string& address) {
    platform::ShellRequest request;
    request.verb = "open";
    request.file = address;
    request.show = platform::ShowMode::Normal;
    platform::shell().execute(request);
}

// Menu files --------------------------------------------------------------------

bool TForm1::BinMenuOpen(const std::string& fileName, const std::string& folder, bool snapshotRestore) {
    if (m_document.Loading) return false;
    m_document.Loading = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_document.Loading};

    if (!menuFileThere(folder + fileName, model::kMenuNotFoundMessage)) return false;
    MenuFileRead read = ReadMenuFile(folder + fileName);
    switch (read.status) {
        case MenuFileRead::Status::Refused:
            return false;  // the reader has said why; a second box would only repeat it
        case MenuFileRead::Status::Damaged:
            message(model::kMenuFileNotReadMessage, platform::MsgError, platform::BtnOK);
            return false;
        case MenuFileRead::Status::NoButtons:
            message(kNoButtonsMessage, platform::MsgError, platform::BtnOK);
            return false;
        case MenuFileRead::Status::Read:
            break;
    }
    if (read.snapshot) {
        CopyMenuSettings(read.doc, m_document.doc);
    } else {
        CompleteOpenedMenu(read.doc);
        m_document.doc = std::move(read.doc);
    }
    if (!snapshotRestore) {
        m_document.MenuFileFolder = folder;
        m_document.MenuFileName = fileName;
    }
    if (read.broughtWithin && !snapshotRestore)
        message(model::SizesBroughtWithinMessage(fileName), platform::MsgInformation, platform::BtnOK);
    if (!read.missingSources.empty())
        message(model::MissingSourcesMessage(read.missingSources), platform::MsgInformation, platform::BtnOK);
    if (!snapshotRestore)
        setCaption(WindowCaption(m_document.MenuFileName, m_document.doc.Title, model::Program().AppTitle));

    m_document.CurrentButton = 1;
    m_document.CurrentFrame = 1;
    // Filling every view redraws the preview too.
    fillControls(DocumentPart::Everything);
    m_document.Modified = false;
    if (!snapshotRestore) m_document.UndoCount = m_document.RedoCount = 0;
    return true;
}

bool TForm1::BinMenuSave(bool write, bool askOverwrite, const std::string& fileName,
                         const std::string& folder, bool snapshot, bool omitFrames) {
    if (!write) return false;
    const bool interactive = !snapshot;
    if (interactive && m_hooks.showIndicator) {
        m_hooks.showIndicator("Saving...");
        platform::events().processEvents();
    }
    MenuFileWrite how;
    how.snapshot = snapshot;
    how.omitFrames = omitFrames;
    how.askOverwrite = askOverwrite;
    how.fastScaling = m_settings.FastPhotoScaling;
    const model::MenuWriteResult result = WriteMenuFile(m_document.doc, fileName, folder, how);
    if (!result.saved) {
        m_lastSaveFailure = result.reason;
        // "Save cancelled..." only for a question declined; a failure is told
        // by its message alone.
        if (interactive && result.declined && m_hooks.finishIndicator)
            m_hooks.finishIndicator("Save cancelled...", kIndicatorCloseMs);
        else if (interactive)
            call(m_hooks.closeIndicator);
        return false;
    }
    m_lastSaveFailure.clear();
    if (!interactive) return true;
    m_document.MenuFileName = fileName;
    m_document.MenuFileFolder = folder;
    setCaption(WindowCaption(m_document.MenuFileName, m_document.doc.Title, model::Program().AppTitle));
    if (!result.exitButtonFound)
        message(model::kNoExitButtonMessage, platform::MsgInformation, platform::BtnOK);
    if (m_hooks.finishIndicator) m_hooks.finishIndicator("Saved!", kIndicatorCloseMs);
    m_document.Modified = false;
    return true;
}

}  // namespace editor
