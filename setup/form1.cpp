#include "setup/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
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
#include <optional>

#include "platform/AsciiText.h"
#include "platform/DesktopEntry.h"
#include "platform/ShellLinks.h"
#include "platform/WholeFiles.h"
#include "setup/SetupFiles.h"

namespace setup {
namespace {

constexpr int kWidth = 505, kHeight = 387;
constexpr int kRetries = 100;
constexpr const char* kTick = "\u2713";
constexpr const char* kCross = "\u2717";

QString qs(std::string_view text) {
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
    if (now.time() != QTime(0, 0)) text += " " + locale.toString(now.time(), QLocale::LongFormat);
    return str(text);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect place, bool bold = false,
              int points = 0) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(name);
    l->setGeometry(place);
    l->setWordWrap(true);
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
    p.scale(size / 48.0, size / 48.0);
    auto colour = [faint](QColor c) {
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
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_directory(kind)) names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace

QImage gradientPicture(int width, int height, Rgb top, Rgb bottom) {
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
    m_stageTitles[1] = label(p1, "lblStageTitle001", "Where would you like Lorikeet installed?", {});
    label(p1, "labGen001", "Enter or select the destination directory", QRect(20, 10, 460, 20));
    Text1 = control<QLineEdit>(p1, "Text1", QRect(20, 34, 465, 22));
    label(p1, "labDirectory", "Directory", QRect(20, 64, 200, 18));
    DirectoryListBox1 = control<QListWidget>(p1, "DirectoryListBox1", QRect(20, 84, 300, 180));
    label(p1, "labDrive", "Drive", QRect(335, 64, 150, 18));
    DriveComboBox1 = control<QComboBox>(p1, "DriveComboBox1", QRect(335, 84, 150, 24));
    m_stages[1] = p1;

    auto* p2 = panel(this, "pnlStage002", stageArea, false);
    m_stageTitles[2] =
        label(p2, "lblStageTitle002", "Where would you like Lorikeet to appear on the Start Menu?", {});
    labGen003 =
        label(p2, "labGen003", "Setup will add shortcuts in the group shown in the Start Menu Group box.",
              QRect(20, 10, 465, 36));
    label(p2, "labGroup", "Start Menu Group", QRect(20, 52, 200, 18));
    Text2 = control<QLineEdit>(p2, "Text2", QRect(20, 72, 465, 22));
    label(p2, "labExisting", "Existing Groups", QRect(20, 102, 200, 18));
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
          "double-click these files in Windows to view and edit them.",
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

    // The hidden data: what is installed, what the programs make, and the
    // shortcuts' targets, arguments and desktop boxes.
    lstInstall = new QListWidget(this);
    lstInstall->setObjectName("lstInstall");
    for (auto item : kInstallItems) lstInstall->addItem(qs(item));
    lstInstall->hide();
    lstDelFiles = new QListWidget(this);
    lstDelFiles->setObjectName("lstDelFiles");
    for (auto item : kProgramMadeFiles) lstDelFiles->addItem(qs(item));
    lstDelFiles->hide();
    int row = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const QString n = QString("%1").arg(i + 1, 3, 10, QChar('0'));
        const ShortcutSpec* spec = i < kShortcuts.size() ? &kShortcuts[i] : nullptr;
        m_instFiles[i] = label(this, nullptr, spec ? qs(spec->target) : QString(), {});
        m_instFiles[i]->setObjectName("lblInstFile" + n);
        m_instFiles[i]->hide();
        m_instArgs[i] = label(this, nullptr, spec ? qs(spec->arguments) : QString(), {});
        m_instArgs[i]->setObjectName("lblInstArg" + n);
        m_instArgs[i]->hide();
        m_desktopChecks[i] = new QCheckBox(spec ? qs(spec->name) : QString(), p3);
        m_desktopChecks[i]->setObjectName("Check1" + n);
        m_desktopChecks[i]->setChecked(spec && spec->desktopByDefault);
        if (spec && spec->offeredOnDesktop) {
            m_desktopChecks[i]->setGeometry(40, 44 + 26 * row++, 300, 22);
        } else {
            m_desktopChecks[i]->hide();
            m_desktopChecks[i]->setEnabled(false);
        }
    }
    for (int i = 1; i < 8; ++i) m_stageTitles[i]->hide();

    picLogo000 = label(this, "picLogo000", {}, {});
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
    connect(Command2001, &QPushButton::clicked, this, &TForm1Cls::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &TForm1Cls::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &TForm1Cls::Command3_Click);
    connect(List1, &QListWidget::itemClicked, this, &TForm1Cls::List1_Click);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        std::string name = str(item->text());
        std::filesystem::path folder(m_folderListFolder);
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
    m_setupFolder = NormaliseFolder(slash == std::string::npos ? std::string(".") : program.substr(0, slash));
    std::string first = m_arguments.empty() ? std::string() : m_arguments.front();
    std::transform(first.begin(), first.end(), first.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    platform::services().trace->write("State Command: " + first);
    paintPictures();
    platform::ScreenSize screen = platform::systemInfo().primaryScreen();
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
    const int side = pnlSideBar->width();
    QImage sideBar = gradientPicture(side - 2, pnlSideBar->height() - 2, kSideBarTop, kSideBarBottom);
    {
        QPainter p(&sideBar);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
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
    imgBanner->lower();
}

void TForm1Cls::prepareDefaults() {
    // The drive box lists the mount points; the folder list shows folders.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) DriveComboBox1->addItem(volume.rootPath());
    auto selectDrive = [this](const std::string& folder) {
        QString mount = qs(platform::shell().mountPointOf(folder));
        if (DriveComboBox1->findText(mount) < 0) DriveComboBox1->addItem(mount);
        DriveComboBox1->setCurrentIndex(DriveComboBox1->findText(mount));
    };
    std::string programFiles = platform::folders().specialFolder(platform::SpecialFolder::ProgramFiles);
    if (!programFiles.empty()) {
        selectDrive(programFiles);
        setFolderList(programFiles);
    } else {
        selectDrive(m_setupFolder);
        setFolderList(str(DriveComboBox1->currentText()));
    }
    DirectoryListBox1Change();
    platform::events().processEvents();
    std::string path = str(Text1->text());
    if (path.empty() || path.back() != '/') path += '/';
    path += "Lorikeet " +
            FileVersionText(platform::services().versions->read(platform::systemInfo().programFile()), true);
    Text1->setText(qs(path));

    // Without a desktop folder there is nowhere to put desktop shortcuts.
    const std::string desktop = platform::folders().specialFolder(platform::SpecialFolder::Desktop);
    std::error_code ec;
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
                       " You can enter a new group name or select one from the Existing Groups list.");
    std::string programs = platform::folders().specialFolder(platform::SpecialFolder::Applications);
    if (!programs.empty())
        for (const auto& name : subfolders(programs)) List1->addItem(qs(name));
    Text2->setText("Lorikeet");
}

void TForm1Cls::setFolderList(const std::string& folder) {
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
    return platform::messages().show(request);
}

bool TForm1Cls::CheckPath(const std::string& path) {
    auto problem = pathProblem(path);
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
    if (stage != 0) pnlBanner->raise();
    Command2001->setEnabled(stage != 0 && !m_uninstall);
    if (stage > 0) Label1->setText(m_stageTitles[stage]->text());
}

void TForm1Cls::Command2_Click() {
    auto* button = qobject_cast<QPushButton*>(sender());
    if (m_uninstall) {
        if (message("Are you sure you wish to remove Lorikeet from your system?", platform::MsgConfirmation,
                    platform::BtnYes | platform::BtnNo | platform::BtnCancel) != platform::ResYes)
            return;
        RunUninstall();
        Command2000->setEnabled(false);
        return;
    }
    // The last three characters of the name: 0 is Next, 1 is Back.
    bool back = button && button->objectName().right(3).toInt() == 1;
    if (m_stage == 1 && !CheckPath(str(Text1->text()))) return;
    if (m_stage == 2 && !CheckGroupName(str(Text2->text()))) return;
    int next = std::clamp(m_stage + (back ? -1 : 1), 0, 7);
    showStage(next);
    Command2000->setEnabled(next != 6);
    if (next == 6) Command3->setFocus();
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
    for (int i = 0; i < 21; ++i) platform::events().processEvents();
    platform::services().trace->write("SamplePath: " + m_samplePath);
    platform::ShellRequest request;
    request.verb = "open";
    request.file = m_samplePath;
    platform::shell().execute(request);
}

void TForm1Cls::progress(int value) {
    ProgressBar1->setValue(value);
    platform::events().processEvents();
}

bool TForm1Cls::log(const std::string& line) {
    return m_log && m_log->write(SetupLogLines::line(line));
}

UninstallPlaces TForm1Cls::currentPlaces() const {
    UninstallPlaces places;
    places.home = NormaliseFolder(qgetenv("HOME").toStdString());
    if (places.home.size() > 1) places.home.pop_back();
    auto special = [](platform::SpecialFolder f) { return platform::folders().specialFolder(f); };
    places.desktop = special(platform::SpecialFolder::Desktop);
    places.applications = special(platform::SpecialFolder::Applications);
    places.dataHome = special(platform::SpecialFolder::DataHome);
    places.config = special(platform::SpecialFolder::MenuConfig);
    places.commands = special(platform::SpecialFolder::Commands);
    return places;
}

bool TForm1Cls::keepEarlier(const std::string& path) {
    std::string error = m_kept ? m_kept->keep(path) : std::string();
    if (!error.empty() && m_keepError.empty())
        m_keepError = "Setup could not keep the earlier \"" + path + "\": " + error;
    return error.empty();
}

std::vector<std::string> TForm1Cls::undoInstall(std::vector<std::string>* notPutBack) {
    std::vector<std::string> stayed;
    platform::desktop().setKeeper({});
    std::optional<UninstallPlan> plan;
    if (m_log) plan = planUninstall(SetupLogText(m_log->text()), currentPlaces());
    if (plan) {
        // A file that replaced an earlier one is replaced in turn when the
        // earlier one is put back.
        auto putBackLater = [this](const std::string& file) { return m_kept && m_kept->kept(file); };
        for (const auto& file : plan->files)
            if (!putBackLater(file) && !deleteFile(file, 0, {})) stayed.push_back(file);
        for (const auto& file : plan->refusedFiles)
            if (!putBackLater(file)) stayed.push_back(file);
        // The type's files live in the applications folder, which may go next.
        if (m_associationTried) platform::desktop().RemoveFileType(".mnf");
    }
    if (m_kept) {
        const bool putBack = !m_kept->empty();
        for (const auto& item : m_kept->restore())
            notPutBack->push_back(item.path + " (kept as " + item.kept + ")");
        // An earlier installation's type files are back: the databases follow.
        if (m_associationTried && putBack) platform::desktop().RefreshFileTypes();
        m_kept.reset();
    }
    // A logged folder that is not empty held things before this run (the
    // group folder is logged even when it was there): it stays.
    if (plan)
        for (const auto& folder : plan->folders)
            if (std::find(plan->quietFolders.begin(), plan->quietFolders.end(), folder) ==
                plan->quietFolders.end())
                removeFolder(folder, 0, {});
    return stayed;
}

void TForm1Cls::failInstall(const std::string& what) {
    std::vector<std::string> notPutBack;
    std::vector<std::string> stayed = undoInstall(&notPutBack);
    m_log.reset();
    std::string text = what;
    if (stayed.empty() && notPutBack.empty()) text += "\r\rNothing was installed.";
    if (!stayed.empty()) {
        text += "\r\rSetup could not remove everything it had made; these items may be removed manually:";
        for (const auto& item : stayed) text += "\r" + item;
    }
    if (!notPutBack.empty()) {
        text +=
            "\r\rSetup could not put back these items as they were before this run; each earlier one is "
            "kept under the name given:";
        for (const auto& item : notPutBack) text += "\r" + item;
    }
    message(text, platform::MsgError, platform::BtnOK);
}

void TForm1Cls::RunInstall() {
    platform::events().processEvents();
    std::string error;
    std::string scratch = platform::folders().specialFolder(platform::SpecialFolder::Scratch);
    m_log = std::make_unique<PrivateLog>(scratch, &error);
    m_associationTried = false;
    if (!error.empty()) {
        m_log.reset();
        failInstall("Setup could not create its log: " + error);
        return;
    }
    auto logLine = [this](const std::string& line) { m_log->write(line); };
    auto logMade = [&](const platform::ShellCreated& made) {
        for (const auto& f : made.folders) logLine(m_logLines.createdFolder(f));
        for (const auto& f : made.files) logLine(m_logLines.createdFile(f));
    };
    log("Setup start: " + nowText());
    std::string desktop =
        NormaliseFolder(platform::folders().specialFolder(platform::SpecialFolder::Desktop));
    log("Desktop directory detected as: " + desktop);
    std::string install = NormaliseFolder(str(Text1->text()));
    log("Installation Path: " + install);
    if (!isInstallationFolder(install)) {
        message("Invalid installation path entered.", platform::MsgError, platform::BtnOK);
        log("Invalid installation path entered.");
        m_log.reset();
        return;
    }
    // From here on every earlier file this run replaces is kept, so a
    // failed re-install leaves the earlier installation as it was.
    m_kept = std::make_unique<KeptFiles>();
    m_keepError.clear();
    platform::desktop().setKeeper(
        [this](const std::string& path) { return keepEarlier(path) ? std::string() : m_keepError; });
    progress(5);
    {
        // Every missing folder on the way, from the root down; those made
        // before a failure are still logged, so they are undone.
        platform::ShellCreated made;
        const bool madeAll = platform::makeFolders(install, &made.folders, &error);
        logMade(made);
        if (!madeAll) return failInstall("Setup could not create the folder \"" + install + "\": " + error);
    }
    progress(20);
    m_samplePath = install + std::string(kShortcuts[2].target);
    for (int i = 0; i < lstInstall->count(); ++i) {
        std::string item = str(lstInstall->item(i)->text());
        if (!keepEarlier(install + item)) return failInstall(m_keepError);
        error = platform::copyFileReplacing(m_setupFolder + item, install + item);
        if (!error.empty())
            return failInstall("Setup could not copy \"" + m_setupFolder + item + "\" to \"" + install +
                               item + "\": " + error);
        logLine(m_logLines.createdFile(install + item));
    }
    progress(40);
    // Starters without blanks in their paths, so that every opener can run
    // the programs the entries start.
    for (auto item : kInstallItems)
        if (platform::asciiEndsWithNoCase(item, ".exe"))
            logMade(platform::desktop().CreateStarter(install + std::string(item)));
    if (!m_keepError.empty()) return failInstall(m_keepError);
    std::string programs = platform::folders().specialFolder(platform::SpecialFolder::Applications);
    std::string group = str(Text2->text());
    if (!programs.empty()) {
        std::string groupFolder = NormaliseFolder(NormaliseFolder(programs) + group);
        logLine(m_logLines.createdFolder(groupFolder));
        logMade(platform::desktop().CreateGroupFolder(group));
        if (!m_keepError.empty()) return failInstall(m_keepError);
        progress(60);
        for (std::size_t i = 0; i < kShortcuts.size(); ++i) {
            const std::string name = str(m_desktopChecks[i]->text());
            const std::string link = groupFolder + name + std::string(platform::kLinkSuffix);
            error = platform::desktop().CreateShortcut(install + str(m_instFiles[i]->text()), link, name,
                                                       str(m_instArgs[i]->text()));
            if (!error.empty()) return failInstall(m_keepError.empty() ? error : m_keepError);
            if (existsNoFollow(link)) {
                logLine(m_logLines.createdFile(link));
                if (!desktop.empty() && m_desktopChecks[i]->isEnabled() && m_desktopChecks[i]->isChecked()) {
                    std::string copy = desktop + name + std::string(platform::kLinkSuffix);
                    if (!keepEarlier(copy)) return failInstall(m_keepError);
                    error = platform::copyFileReplacing(link, copy);
                    if (!error.empty())
                        return failInstall("Setup could not copy \"" + link + "\" to \"" + copy +
                                           "\": " + error);
                    logLine(m_logLines.createdFile(copy));
                }
            }
            progress(65 + 5 * static_cast<int>(i + 1));
        }
    } else {
        platform::services().trace->write("No applications folder: no group and no shortcuts");
        progress(90);
    }
    if (Check2->isChecked()) {
        m_associationTried = true;
        error = platform::desktop().AssociateFileType(".mnf", install + std::string(kEditorProgram),
                                                      "Lorikeet Menu");
        if (!m_keepError.empty()) return failInstall(m_keepError);
        if (!error.empty())
            return failInstall("Setup could not associate menu files with the editor: " + error);
        log("Created association: .mnf");
    }
    progress(100);
    log("Setup End: " + nowText());
    if (!m_log->error().empty()) return failInstall("Setup could not write its log: " + m_log->error());
    error = m_log->copyInto(install + std::string(kLogName));
    if (!error.empty())
        return failInstall("Setup could not copy its log to \"" + install + std::string(kLogName) +
                           "\": " + error);
    m_log.reset();
    platform::desktop().setKeeper({});
    m_kept->discard();
    m_kept.reset();
    showStage(6);
    Command2001->setEnabled(false);
    Command2000->setEnabled(false);
    Command3->setFocus();
    Command1->setText("&Close");
}

void TForm1Cls::addUnremoved(const std::string& line) {
    Memo1->appendPlainText(qs(line));
}

void TForm1Cls::RunUninstall() {
    showStage(7);
    platform::events().processEvents();
    auto pump = [] { platform::events().processEvents(); };
    const std::string logPath = m_setupFolder + std::string(kLogName);
    LogBytes bytes = readSetupLog(logPath);
    if (!bytes.error.empty()) {
        message(bytes.error, platform::MsgError, platform::BtnOK);
        Command1->setText("&Close");
        return;
    }
    SetupLogText text(bytes.bytes);
    UninstallPlan plan = planUninstall(text, currentPlaces());
    // A link in place of the installation folder leads elsewhere: nothing in
    // it is ours.
    if (!plan.installFolder.empty() &&
        !isRealFolder(plan.installFolder.substr(0, plan.installFolder.size() - 1))) {
        const std::string base = plan.installFolder.substr(0, plan.installFolder.size() - 1);
        auto inside = [&](const std::string& p) { return p.rfind(plan.installFolder, 0) == 0 || p == base; };
        auto moveOut = [&](std::vector<std::string>& from, std::vector<std::string>& to) {
            auto split = std::stable_partition(from.begin(), from.end(), [&](auto& p) { return !inside(p); });
            to.insert(to.end(), split, from.end());
            from.erase(split, from.end());
        };
        for (const auto& quiet : plan.quietFolders) std::erase(plan.folders, quiet);
        plan.quietFolders.clear();
        moveOut(plan.files, plan.refusedFiles);
        moveOut(plan.folders, plan.refusedFolders);
        plan.ownFiles.clear();
    }

    bool filesFailed = false, foldersFailed = false;
    for (const auto& file : plan.files) {
        if (!deleteFile(file, kRetries, pump)) {
            addUnremoved("Error Deleting File: \"" + file + "\"");
            filesFailed = true;
        }
    }
    for (const auto& file : plan.refusedFiles) {
        addUnremoved("Error Deleting File: \"" + file + "\"");
        filesFailed = true;
    }
    for (const auto& file : plan.ownFiles) {
        if (existsNoFollow(file) && !deleteFile(file, kRetries, pump)) {
            addUnremoved("Error Deleting File: \"" + file + "\"");
            filesFailed = true;
        }
    }
    m_status[0]->setText(filesFailed ? kCross : kTick);
    pump();

    // The file type goes before the folders: its files live in one of them.
    bool associationFailed = platform::desktop().RemoveFileType(".mnf");

    for (const auto& folder : plan.folders) {
        const bool quiet =
            std::find(plan.quietFolders.begin(), plan.quietFolders.end(), folder) != plan.quietFolders.end();
        if (quiet) {
            removeFolder(folder, 0, {});  // only when empty, as rmdir does
        } else if (!removeFolder(folder, kRetries, pump)) {
            addUnremoved("Error Removing Folder: \"" + folder + "\"");
            foldersFailed = true;
        }
    }
    for (const auto& folder : plan.refusedFolders) {
        addUnremoved("Error Removing Folder: \"" + folder + "\"");
        foldersFailed = true;
    }
    m_status[1]->setText(foldersFailed ? kCross : kTick);
    pump();

    if (associationFailed) addUnremoved("Error removing file association");
    m_status[2]->setText(associationFailed ? kCross : kTick);
    pump();

    if (filesFailed || foldersFailed || associationFailed) {
        Label7->show();
        labGen017->show();
        Memo1->show();
    }
    deleteFile(logPath, 0, {});
    labGen014->setText("Setup has completed the requested tasks.");
    Command1->setText("&Close");
}

}  // namespace setup
