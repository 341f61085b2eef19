/*
 * Builds and drives a fixed-size eight-stage wizard: stage 0 welcomes, stages 1 to 4 gather the
 * destination folder, the applications-menu folder, the desktop shortcuts and the file
 * association, stage 5 installs, stage 6 ends the installation and stage 7 uninstalls. buildWindow
 * creates every widget up front and only shows one stage panel at a time through showStage, which
 * also keeps m_stage and the banner title in step. Form_Load must run after construction to place
 * the window, paint the pictures and, unless uninstalling, fill the defaults. Next and Back both
 * go through Command2_Click, which validates, moves the stage and starts RunInstall or
 * RunUninstall. Those hand the window itself to the runner as its RunReport, so progress,
 * unremoved items and part marks arrive through progress, unremoved and partDone.
 */
#include "setup/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace setup {
namespace {

constexpr int kWidth = 505, kHeight = 387;
// The marks partDone puts on an uninstallation part's status label: the first for a part that
// succeeded, the second for one that failed.
constexpr const char* kTick = "\u2713";
constexpr const char* kCross = "\u2717";

QString qs(std::string_view text) {
    // The size is passed explicitly, so a view that is not null-terminated converts correctly.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string str(const QString& text) {
    return text.toStdString();
}

// The system's short date, a blank and its long time; the time is left out
// at exactly midnight.
std::string nowText() {
    QDateTime now = QDateTime::currentDateTime();
    QLocale locale = QLocale::system();
    QString text = locale.toString(now.date(), QLocale::ShortFormat);
    // A time of exactly 00:00:00 gives only the date, e.g. the date text alone for a run started
    // at midnight.
    if (now.time() != QTime(0, 0)) text += " " + locale.toString(now.time(), QLocale::LongFormat);
    return str(text);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect place, bool bold = false,
              int points = 0) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(name);
    l->setGeometry(place);
    l->setWordWrap(true);
    // The font is touched only when asked, so plain labels keep the parent's font; a zero point
    // size keeps the current size.
    if (bold || points) {
        QFont f = l->font();
        f.setBold(bold);
        if (points) f.setPointSize(points);
        l->setFont(f);
    }
    return l;
}

template <typename Control>
Control* control(QWidget* parent, const char* name, QRect place) {
    auto* c = new Control(parent);
    c->setObjectName(name);
    c->setGeometry(place);
    return c;
}

QWidget* panel(QWidget* parent, const QString& name, QRect place, bool white) {
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setGeometry(place);
    if (white) {
        p->setAutoFillBackground(true);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, Qt::white);
        p->setPalette(pal);
    }
    return p;
}

// The two logos: a lorikeet's head in the product's colours, drawn once.
QImage logoPicture(int size, bool faint) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 48-unit square, so this scale fits it to any size: 350 gives a
    // factor of about 7.29, 48 gives 1.
    p.scale(size / 48.0, size / 48.0);
    auto colour = [faint](QColor c) {
        // A faint logo keeps each colour but at alpha 70 of 255, so a background shows through it.
        if (faint) c.setAlpha(70);
        return c;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(colour(QColor(30, 90, 200)));
    p.drawEllipse(QRectF(6, 6, 36, 36));
    p.setBrush(colour(QColor(60, 170, 70)));
    p.drawEllipse(QRectF(12, 20, 26, 20));
    p.setBrush(colour(QColor(240, 120, 30)));
    QPainterPath beak;
    beak.moveTo(34, 18);
    beak.lineTo(45, 24);
    beak.lineTo(34, 28);
    beak.closeSubpath();
    p.drawPath(beak);
    p.setBrush(colour(Qt::white));
    p.drawEllipse(QRectF(26, 14, 6, 6));
    p.setBrush(colour(Qt::black));
    p.drawEllipse(QRectF(28, 16, 3, 3));
    return image;
}

std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // Any error, on opening or while stepping, ends the listing silently with what was found so
    // far; the names are unsorted.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // is_directory follows a link, so a link to a folder is listed as a folder; an entry whose
        // kind cannot be read is skipped.
        if (it->is_directory(kind)) names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace

QImage gradientPicture(int width, int height, Rgb top, Rgb bottom) {
    // Negative sizes give an empty image; rows are coloured by gradientRow with the requested
    // height, so row 0 of a 58-row image gets the top colour's end of the blend.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        Rgb row = gradientRow(top, bottom, y, height);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + image.width(), qRgb(row.r, row.g, row.b));
    }
    return image;
}

TForm1Cls::TForm1Cls(std::vector<std::string> arguments, QWidget* parent)
    : QWidget(parent), m_arguments(std::move(arguments)) {
    setObjectName("Form1");
    setWindowTitle(qs(kProductTitle));
    // Any non-empty first argument switches the whole wizard into uninstall mode; no arguments, or
    // an empty first one, means install.
    m_uninstall = !m_arguments.empty() && !m_arguments.front().empty();
    buildWindow();
}

TForm1Cls::~TForm1Cls() = default;

void TForm1Cls::buildWindow() {
    const QRect stageArea(0, 60, kWidth, 280);
    pnlBanner = panel(this, "pnlBanner", QRect(0, 0, kWidth, 60), true);
    imgBanner = label(pnlBanner, "imgBanner", {}, QRect(1, 1, kWidth - 2, 58));
    Label1 = label(pnlBanner, "Label1", {}, QRect(16, 8, 400, 44), true, 10);

    // Stage 0: the side bar and the welcome.
    auto* p0 = panel(this, "pnlStage000", QRect(0, 0, kWidth, 340), true);
    pnlSideBar = panel(p0, "pnlSideBar", QRect(0, 0, 164, 340), false);
    imgSideBar = label(pnlSideBar, "imgSideBar", {}, QRect(1, 1, 162, 338));
    imgStage0 = label(p0, "imgStage0", {}, QRect(165, 1, kWidth - 164 - 2, 338));
    label(p0, "labWelcome", "Welcome to the Lorikeet Software Setup Wizard", QRect(180, 20, 310, 60), true,
          14);
    Label3 = label(p0, "Label3",
                   "This wizard will help you to install Lorikeet on your system, including creating a "
                   "directory, extracting the software, creating shortcuts and associating files.",
                   QRect(180, 96, 310, 90));
    label(p0, "labContinue", "To continue, click Next.", QRect(180, 300, 310, 20));
    m_stages[0] = p0;

    auto* p1 = panel(this, "pnlStage001", stageArea, false);
    // The stage titles are never shown themselves: showStage copies the current one into the
    // banner's Label1.
    m_stageTitles[1] = label(p1, "lblStageTitle001", "Where would you like Lorikeet installed?", {});
    label(p1, "labGen001", "Enter or select the destination directory", QRect(20, 10, 460, 20));
    Text1 = control<QLineEdit>(p1, "Text1", QRect(20, 34, 465, 22));
    label(p1, "labDirectory", "Directory", QRect(20, 64, 200, 18));
    DirectoryListBox1 = control<QListWidget>(p1, "DirectoryListBox1", QRect(20, 84, 300, 180));
    label(p1, "labDrive", "Drive", QRect(335, 64, 150, 18));
    DriveComboBox1 = control<QComboBox>(p1, "DriveComboBox1", QRect(335, 84, 150, 24));
    m_stages[1] = p1;

    auto* p2 = panel(this, "pnlStage002", stageArea, false);
    m_stageTitles[2] = label(p2, "lblStageTitle002",
                             "Where would you like Lorikeet to appear in the applications menu?", {});
    labGen003 =
        label(p2, "labGen003", "Setup will add shortcuts to the folder named below.", QRect(20, 10, 465, 36));
    label(p2, "labGroup", "Applications Menu Folder", QRect(20, 52, 200, 18));
    Text2 = control<QLineEdit>(p2, "Text2", QRect(20, 72, 465, 22));
    label(p2, "labExisting", "Existing Folders", QRect(20, 102, 200, 18));
    List1 = control<QListWidget>(p2, "List1", QRect(20, 122, 465, 145));
    m_stages[2] = p2;

    auto* p3 = panel(this, "pnlStage003", stageArea, false);
    m_stageTitles[3] =
        label(p3, "lblStageTitle003", "Would you like Setup to place shortcuts on your desktop?", {});
    label(p3, "labGen005", "Tick the shortcuts you would like Setup to create on your desktop.",
          QRect(20, 10, 465, 20));
    labGen006 = label(p3, "labGen006", {}, QRect(20, 160, 465, 60));
    labGen006->hide();
    m_stages[3] = p3;

    auto* p4 = panel(this, "pnlStage004", stageArea, false);
    m_stageTitles[4] =
        label(p4, "lblStageTitle004", "Would you like Setup to associate files with Lorikeet?", {});
    label(p4, "labGen007",
          "Setup will create file associations for the files marked below. This will allow you to "
          "double-click these files in your file manager to view and edit them.",
          QRect(20, 10, 465, 36));
    Check2 = new QCheckBox("Lorikeet menus (.MNF)", p4);
    Check2->setObjectName("Check2");
    Check2->setGeometry(40, 60, 300, 22);
    Check2->setChecked(true);
    label(p4, "labGen008", "Click Next to begin installation.", QRect(20, 240, 465, 20));
    m_stages[4] = p4;

    auto* p5 = panel(this, "pnlStage005", stageArea, false);
    m_stageTitles[5] = label(p5, "lblStageTitle005", "Setup is installing Lorikeet... please wait.", {});
    label(p5, "labGen009", "Setup is performing the requested tasks...", QRect(20, 10, 465, 20));
    label(p5, "labGen010", "Progress", QRect(20, 100, 200, 18));
    ProgressBar1 = control<QProgressBar>(p5, "ProgressBar1", QRect(20, 120, 465, 22));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    m_stages[5] = p5;

    auto* p6 = panel(this, "pnlStage006", stageArea, false);
    m_stageTitles[6] = label(p6, "lblStageTitle006", "Setup is complete!", {});
    label(p6, "labGen011", "Congratulations, Lorikeet is now set up on your computer.",
          QRect(20, 10, 465, 20), true);
    label(p6, "labGen012", "The applications menu may take a moment to show the new entries.",
          QRect(20, 36, 465, 20));
    label(p6, "labGen013",
          "Would you like to launch the sample now? The sample demonstrates what Lorikeet can do, and "
          "offers buttons that start the Menu Editor, Help and Website.",
          QRect(20, 76, 465, 54));
    Command3 = new QPushButton("&Launch Sample", p6);
    Command3->setObjectName("Command3");
    Command3->setGeometry(20, 140, 120, 25);
    m_stages[6] = p6;

    auto* p7 = panel(this, "pnlStage007", stageArea, true);
    m_stageTitles[7] = label(p7, "lblStageTitle007", "Uninstalling Software", {});
    labGen014 = label(p7, "labGen014", "Setup is performing the requested tasks...", QRect(20, 8, 465, 20));
    const char* steps[] = {"Remove Application Files", "Remove Application Folders",
                           "Remove Application Associations"};
    for (int i = 0; i < 3; ++i) {
        m_status[i] = label(p7, nullptr, {}, QRect(30, 34 + 28 * i, 28, 26));
        // The three status labels are named lblStat000 to lblStat002, matching the three uninstall
        // parts that partDone indexes.
        m_status[i]->setObjectName(QString("lblStat%1").arg(i, 3, 10, QChar('0')));
        QFont f("DejaVu Sans", 16);
        m_status[i]->setFont(f);
        QPalette pal = m_status[i]->palette();
        pal.setColor(QPalette::WindowText, Qt::blue);
        m_status[i]->setPalette(pal);
        label(p7, nullptr, steps[i], QRect(64, 38 + 28 * i, 300, 20));
    }
    Label7 = label(p7, "Label7", "Some items could not be removed, these items may be removed manually.",
                   QRect(20, 122, 465, 36), true);
    labGen017 = label(p7, "labGen017", "Unremoved items", QRect(20, 160, 200, 18));
    Memo1 = control<QPlainTextEdit>(p7, "Memo1", QRect(20, 180, 465, 92));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (QWidget* w :
         {static_cast<QWidget*>(Label7), static_cast<QWidget*>(labGen017), static_cast<QWidget*>(Memo1)})
        w->hide();
    m_stages[7] = p7;

    // The design's hidden data controls, filled from the tables the plan
    // uses (setup/SetupLogic.h); nothing reads them back.
    auto* lstInstall = new QListWidget(this);
    lstInstall->setObjectName("lstInstall");
    for (auto item : kInstallItems) lstInstall->addItem(qs(item));
    lstInstall->hide();
    auto* lstDelFiles = new QListWidget(this);
    lstDelFiles->setObjectName("lstDelFiles");
    for (auto item : kProgramMadeFiles) lstDelFiles->addItem(qs(item));
    lstDelFiles->hide();
    int row = 0;
    // Six shortcut slots are always made; a slot without a spec gets empty texts and an unchecked,
    // hidden, disabled box, so choices() never selects it.
    for (std::size_t i = 0; i < 6; ++i) {
        const QString n = QString("%1").arg(i + 1, 3, 10, QChar('0'));
        const ShortcutSpec* spec = i < kShortcuts.size() ? &kShortcuts[i] : nullptr;
        label(this, qPrintable("lblInstFile" + n), spec ? qs(spec->target) : QString(), {})->hide();
        label(this, qPrintable("lblInstArg" + n), spec ? qs(spec->arguments) : QString(), {})->hide();
        m_desktopChecks[i] = new QCheckBox(spec ? qs(spec->name) : QString(), p3);
        m_desktopChecks[i]->setObjectName("Check1" + n);
        m_desktopChecks[i]->setChecked(spec && spec->desktopByDefault);
        if (spec && spec->offeredOnDesktop) {
            // Offered boxes are stacked in the order of the table, 26 pixels apart: the first at y
            // 44, the second at 70, and so on.
            m_desktopChecks[i]->setGeometry(40, 44 + 26 * row++, 300, 22);
        } else {
            m_desktopChecks[i]->hide();
            m_desktopChecks[i]->setEnabled(false);
        }
    }
    // Index 0 has no title; the welcome stage shows its own heading instead.
    for (int i = 1; i < 8; ++i) m_stageTitles[i]->hide();

    picLogo000 = label(this, "picLogo000", {}, {});
    // The two logos are kept as hidden labels' pixmaps, so paintPictures can draw them into the
    // side bar and banner later.
    picLogo000->setPixmap(QPixmap::fromImage(logoPicture(350, true)));
    picLogo000->hide();
    picLogo001 = label(this, "picLogo001", {}, {});
    picLogo001->setPixmap(QPixmap::fromImage(logoPicture(48, false)));
    picLogo001->hide();

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 340, kWidth, 2);
    Command2001 = new QPushButton("< &Back", this);
    Command2001->setObjectName("Command2001");
    Command2001->setGeometry(248, 352, 75, 25);
    Command2000 = new QPushButton("&Next >", this);
    Command2000->setObjectName("Command2000");
    Command2000->setGeometry(323, 352, 75, 25);
    Command1 = new QPushButton("&Cancel", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(418, 352, 75, 25);

    connect(Command2000, &QPushButton::clicked, this, &TForm1Cls::Command2_Click);
    // Back and Next share one handler, which tells them apart by the object names set above.
    connect(Command2001, &QPushButton::clicked, this, &TForm1Cls::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &TForm1Cls::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &TForm1Cls::Command3_Click);
    connect(List1, &QListWidget::itemClicked, this, &TForm1Cls::List1_Click);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        std::string name = str(item->text());
        std::filesystem::path folder(m_folderListFolder);
        // ".." goes up one folder; any other name is entered; the chosen folder then becomes the
        // destination text.
        setFolderList(name == ".." ? folder.parent_path().string() : (folder / name).string());
        DirectoryListBox1Change();
    });
    connect(DriveComboBox1, &QComboBox::activated, this, [this](int) {
        setFolderList(str(DriveComboBox1->currentText()));
        DirectoryListBox1Change();
    });
}

void TForm1Cls::Form_Load() {
    std::string program = platform::systemInfo().programFile();
    std::size_t slash = program.rfind('/');
    // The setup folder is the folder of the running program, or "." when its path has no slash.
    m_setupFolder = NormaliseFolder(slash == std::string::npos ? std::string(".") : program.substr(0, slash));
    std::string first = m_arguments.empty() ? std::string() : m_arguments.front();
    std::transform(first.begin(), first.end(), first.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    platform::services().trace->write("State Command: " + first);
    paintPictures();
    platform::ScreenSize screen = platform::systemInfo().primaryScreen();
    // The window sits a third of the spare space from the top left: on a 1920 by 1080 screen, at x
    // 471 and y 231.
    setGeometry((screen.width - kWidth) / 3, (screen.height - kHeight) / 3, kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    showStage(0);
    if (m_uninstall) {
        Label3->setText("This wizard will uninstall Lorikeet from your system");
        return;
    }
    prepareDefaults();
}

void TForm1Cls::paintPictures() {
    // Pictures are drawn inside a one-pixel border: a 164-wide side bar gets a 162 by 338 image.
    const int side = pnlSideBar->width();
    QImage sideBar = gradientPicture(side - 2, pnlSideBar->height() - 2, kSideBarTop, kSideBarBottom);
    {
        QPainter p(&sideBar);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The large faint logo is scaled into a 350-pixel square starting left of and below the
        // side bar's corner, so only part of it shows; the small one sits 63 pixels from the right
        // edge.
        p.drawPixmap(QRect(QPoint(-128, 100), QPoint(222, 450)), picLogo000->pixmap());
        p.drawPixmap(side - 63, 12, picLogo001->pixmap());
    }
    imgSideBar->setPixmap(QPixmap::fromImage(sideBar));
    imgStage0->setPixmap(QPixmap::fromImage(
        gradientPicture(m_stages[0]->width() - side - 2, m_stages[0]->height() - 2, kPaleTop, kPaleBottom)));
    QImage banner = gradientPicture(pnlBanner->width() - 2, pnlBanner->height() - 2, kPaleTop, kPaleBottom);
    {
        QPainter p(&banner);
        p.drawPixmap(pnlBanner->width() - 63, 4, picLogo001->pixmap());
    }
    imgBanner->setPixmap(QPixmap::fromImage(banner));
    // The banner picture goes behind the title label, which was made after it on the same panel.
    imgBanner->lower();
}

void TForm1Cls::prepareDefaults() {
    // The drive box lists the mount points; the folder list shows folders.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) DriveComboBox1->addItem(volume.rootPath());
    auto selectDrive = [this](const std::string& folder) {
        QString mount = qs(platform::shell().mountPointOf(folder));
        // A mount point not in the volume list is added, so the box can always show the folder's
        // drive.
        if (DriveComboBox1->findText(mount) < 0) DriveComboBox1->addItem(mount);
        DriveComboBox1->setCurrentIndex(DriveComboBox1->findText(mount));
    };
    std::string programFiles = platform::folders().specialFolder(platform::SpecialFolder::ProgramFiles);
    if (!programFiles.empty()) {
        selectDrive(programFiles);
        // With a programs folder the folder list starts there; otherwise it starts at the root of
        // the setup program's drive.
        setFolderList(programFiles);
    } else {
        selectDrive(m_setupFolder);
        setFolderList(str(DriveComboBox1->currentText()));
    }
    DirectoryListBox1Change();
    platform::events().processEvents();
    std::string path = str(Text1->text());
    // The list's folder gets the product folder name and version appended, e.g. "/opt" becomes
    // "/opt/" followed by that name.
    if (path.empty() || path.back() != '/') path += '/';
    path += "Lorikeet " +
            FileVersionText(platform::services().versions->read(platform::systemInfo().programFile()), true);
    Text1->setText(qs(path));

    // Without a desktop folder there is nowhere to put desktop shortcuts.
    const std::string desktop = platform::folders().specialFolder(platform::SpecialFolder::Desktop);
    std::error_code ec;
    // A desktop folder that is missing or not a folder disables every desktop box, so no desktop
    // shortcut is chosen.
    if (desktop.empty() || !std::filesystem::is_directory(desktop, ec)) {
        for (QCheckBox* box : m_desktopChecks) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        labGen006->setText(qs(desktop.empty() ? std::string("There is no desktop folder")
                                              : "There is no desktop folder (" + desktop + ")") +
                           ", so Setup cannot place shortcuts on your desktop.");
        labGen006->show();
    }

    labGen003->setText(labGen003->text() +
                       " You can enter a new folder name or select one from the Existing Folders list.");
    std::string programs = platform::folders().specialFolder(platform::SpecialFolder::Applications);
    // The Existing Folders list holds the applications folder's subfolders, unsorted; an unset
    // applications folder leaves it empty.
    if (!programs.empty())
        for (const auto& name : subfolders(programs)) List1->addItem(qs(name));
    Text2->setText("Lorikeet");
}

void TForm1Cls::setFolderList(const std::string& folder) {
    // An empty folder means the root, which alone gets no ".." entry; the subfolders are listed in
    // sorted order.
    m_folderListFolder = folder.empty() ? "/" : folder;
    DirectoryListBox1->clear();
    if (m_folderListFolder != "/") DirectoryListBox1->addItem("..");
    std::vector<std::string> names = subfolders(m_folderListFolder);
    std::sort(names.begin(), names.end());
    for (const auto& name : names) DirectoryListBox1->addItem(qs(name));
}

void TForm1Cls::DirectoryListBox1Change() {
    Text1->setText(qs(m_folderListFolder));
}

void TForm1Cls::List1_Click() {
    if (QListWidgetItem* item = List1->currentItem()) Text2->setText(item->text());
}

int TForm1Cls::message(const std::string& text, int kind, int buttons) {
    platform::MessageRequest request;
    request.text = text;
    request.kind = kind;
    request.buttons = buttons;
    request.caption = std::string(kProductTitle);
    // Returns the platform's result code for the button pressed, which Command2_Click compares
    // with ResYes.
    return platform::messages().show(request);
}

bool TForm1Cls::CheckPath(const std::string& path) {
    auto problem = pathProblem(path);
    // A problem is shown to the person and the stage stays; only a path with no problem returns
    // true.
    if (problem) message(problem->text, problem->kind, platform::BtnOK);
    return !problem;
}

bool TForm1Cls::CheckGroupName(const std::string& name) {
    auto problem = groupNameProblem(name);
    if (problem) message(problem->text, problem->kind, platform::BtnOK);
    return !problem;
}

void TForm1Cls::showStage(int stage) {
    for (int i = 0; i < 8; ++i) m_stages[i]->setVisible(i == stage);
    m_stage = stage;
    pnlBanner->setVisible(stage != 0);
    // The banner is raised because it was created before the stage panels and would otherwise sit
    // under them.
    if (stage != 0) pnlBanner->raise();
    // Back is never available in uninstall mode or on the first stage.
    Command2001->setEnabled(stage != 0 && !m_uninstall);
    if (stage > 0) Label1->setText(m_stageTitles[stage]->text());
}

void TForm1Cls::Command2_Click() {
    auto* button = qobject_cast<QPushButton*>(sender());
    if (m_uninstall) {
        // In uninstall mode Next is the only action: anything but Yes, including closing the box,
        // leaves everything as it was.
        if (message("Are you sure you wish to remove Lorikeet from your system?", platform::MsgConfirmation,
                    platform::BtnYes | platform::BtnNo | platform::BtnCancel) != platform::ResYes)
            return;
        RunUninstall();
        Command2000->setEnabled(false);
        return;
    }
    // The last three characters of the name: 0 is Next, 1 is Back.
    bool back = button && button->objectName().right(3).toInt() == 1;
    // The checks run in either direction, so Back from stage 1 or 2 is also blocked until the
    // entry is valid.
    if (m_stage == 1 && !CheckPath(str(Text1->text()))) return;
    if (m_stage == 2 && !CheckGroupName(str(Text2->text()))) return;
    // From stage 4, Next gives 5; the clamp keeps any step within the eight stages.
    int next = std::clamp(m_stage + (back ? -1 : 1), 0, 7);
    showStage(next);
    Command2000->setEnabled(next != 6);
    if (next == 6) Command3->setFocus();
    // From stage 5 on there is no going back or forward; after a failed installation only Cancel
    // is left.
    if (next > 4) {
        Command2001->setEnabled(false);
        Command2000->setEnabled(false);
    }
    if (next == 5) RunInstall();
}

void TForm1Cls::Command1_Click() {
    close();
}

void TForm1Cls::Command3_Click() {
    // Pending events are processed before the sample is opened, letting the window finish
    // repainting.
    for (int i = 0; i < 21; ++i) platform::events().processEvents();
    platform::services().trace->write("SamplePath: " + m_samplePath);
    platform::ShellRequest request;
    request.verb = "open";
    request.file = m_samplePath;
    platform::shell().execute(request);
}

InstallChoices TForm1Cls::choices() const {
    InstallChoices c;
    c.path = str(Text1->text());
    c.group = str(Text2->text());
    for (std::size_t i = 0; i < c.onDesktop.size(); ++i)
        c.onDesktop[i] = m_desktopChecks[i]->isEnabled() && m_desktopChecks[i]->isChecked();
    c.associate = Check2->isChecked();
    return c;
}

void TForm1Cls::progress(int percent) {
    ProgressBar1->setValue(percent);
}

void TForm1Cls::unremoved(const std::string& line) {
    Memo1->appendPlainText(qs(line));
}

void TForm1Cls::partDone(UninstallPart part, bool failed) {
    m_status[static_cast<std::size_t>(part)]->setText(failed ? kCross : kTick);
}

void TForm1Cls::RunInstall() {
    const InstallPlan plan = planInstall(choices(), installPlaces(m_setupFolder));
    // The sample's path is kept for the launch button on the final stage.
    m_samplePath = plan.samplePath;
    // The window is passed as the run's report, and nowText gives the log's dates and times.
    const InstallOutcome outcome = runInstall(plan, *this, nowText);
    if (outcome.result != InstallOutcome::Result::Installed) {
        // On refusal or failure the message is shown and the wizard stays on the installing stage.
        message(outcome.message, platform::MsgError, platform::BtnOK);
        return;
    }
    showStage(6);
    Command2001->setEnabled(false);
    Command2000->setEnabled(false);
    Command3->setFocus();
    Command1->setText("&Close");
    // The warning about the earlier record comes only after the completed stage is showing.
    if (!outcome.notice.empty()) message(outcome.notice, platform::MsgWarning, platform::BtnOK);
}

void TForm1Cls::RunUninstall() {
    showStage(7);
    // Events are processed so the uninstall stage is drawn before the removal starts.
    platform::events().processEvents();
    const UninstallOutcome outcome = runUninstall(m_setupFolder + std::string(kLogName), *this);
    if (!outcome.error.empty()) {
        message(outcome.error, platform::MsgError, platform::BtnOK);
    } else {
        // The unremoved list and its heading appear only when some part failed; partDone has
        // already marked each part.
        if (outcome.anyFailed) {
            Label7->show();
            labGen017->show();
            Memo1->show();
        }
        // When the log could not be read, nothing was removed and this line keeps its first text;
        // either way Cancel becomes Close.
        labGen014->setText("Setup has completed the requested tasks.");
    }
    Command1->setText("&Close");
}

}  // namespace setup
