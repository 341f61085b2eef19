/*
 * A four-page wizard that writes the disc's autorun application from the menus of a folder. Page 1
 * takes the destination and the desktops, page 2 ticks the menus to pack, page 3 picks the first
 * menu, and page 4 reports what was written and can make a disc image of the destination's folder.
 * Back and Next both go through Command3_Click, which checks each page before leaving it and, on
 * reaching page 4, runs writeAutorunFiles. That run refuses unreadable menus, offers missing
 * sub-menus and files, asks before overwriting, builds the application, writes autorun.inf and
 * copies the gathered files, in that order. m_boxes/m_boxFiles and m_radios/m_radioFiles are
 * parallel by index, and m_agreedPath, m_declined and m_imaging carry answers and state between
 * the steps.
 */
#include "editor/wizards/frmexewiz.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

#include "editor/core/EditorCommands.h"
#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteControls.h"
#include "editor/wizards/WizardLogic.h"
#include "gui/MenuWidgets.h"
#include "model/CorvexUtils.h"
#include "model/DiscCheck.h"
#include "model/DiscLabel.h"
#include "model/DiscPaths.h"
#include "model/MenuFormat.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/DiscImage.h"
#include "platform/FilePaths.h"
#include "platform/Services.h"
#include "platform/WholeFiles.h"

namespace fs = std::filesystem;

namespace editor {

using namespace wizards;

namespace {

// Every page is kWidth by kPageHeight at the dialog's origin, with the button row 12 pixels below
// the pages.
constexpr int kWidth = 480;
constexpr int kPageHeight = 320;
// Notes on the disc image shown at most, the rest counted.
constexpr std::size_t kShownNotes = 12;

// A word-wrapped label with a 16-pixel margin on each side; the default height of 34 is for
// captions that may wrap.
QLabel* text(QWidget* parent, const char* name, const QString& caption, int y, int height = 34) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setGeometry(16, y, kWidth - 32, height);
    return label;
}

// A single 18-pixel row in the label font made bold, used for the names of the written files.
QLabel* boldText(QWidget* parent, const char* name, const QString& caption, int y) {
    QLabel* label = text(parent, name, caption, y, 18);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The content widget starts 16 pixels tall and 20 narrower than the box; callers grow its height
// as they add rows, and that growth is what makes the box scroll.
QScrollArea* scrollBox(QWidget* parent, const char* name, QWidget*& content, const char* contentName) {
    auto* box = new QScrollArea(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(16, 44, kWidth - 32, 150);
    content = new QWidget;
    content->setObjectName(QLatin1String(contentName));
    content->resize(kWidth - 52, 16);
    box->setWidget(content);
    return box;
}

// Drops one trailing '/' but leaves a lone "/" as it is, so a root folder keeps its slash:
// "/media/cd/" becomes "/media/cd", and "" stays "".
std::string WithoutSlash(const std::string& folder) {
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

// Removes the folders platform::makeFolders made, innermost first, while
// they are empty.
void RemoveFolders(const std::vector<std::string>& made) {
    // The error_code overload keeps going without throwing; fs::remove fails on a folder that
    // still has content, so a folder that has gained files is left in place.
    std::error_code ec;
    for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);
}

// Same file, even when reached through another name or a link.
bool sameFile(const std::string& a, const std::string& b) {
    // A path that does not exist yet sets ec, so a destination not yet written never counts as the
    // same file.
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// The buttons of the menus `files` of `folder`. A menu that cannot be read
// has none here; it is refused before anything is written (unpackable).
std::vector<model::disc::DiscMenu> readMenus(const std::string& folder,
                                             const std::vector<std::string>& files) {
    // Frames are not kept and one thread is used because only the buttons are looked at here.
    std::vector<model::disc::DiscMenu> menus;
    model::MenuReadOptions options;
    options.keepFrames = false;
    options.threads = 1;
    for (const std::string& file : files) {
        model::disc::DiscMenu menu{file, {}};
        // A menu that fails to read still gets an entry, so the result stays index for index with
        // `files`, which callers rely on.
        if (model::ReadMenuFile(folder + file, menu.menu, options).outcome != model::MenuReadOutcome::Read) {
            menu.menu = {};
            menu.menu.ButtonCount = 0;
        }
        menus.push_back(std::move(menu));
    }
    return menus;
}

// Why the first of the menus `files` of `folder` that does not read whole
// as the player reads it cannot be packed, in the reader's words (as
// lorikeet-menu pack gives them); nothing when every one reads whole.
std::optional<std::string> unpackable(const std::string& folder, const std::vector<std::string>& files) {
    // Stops at the first menu that has a fault, so only that one is reported; the lines are joined
    // with \r, like every message of this wizard.
    for (const std::string& file : files) {
        model::TMenuDoc doc;
        if (const std::optional<std::string> fault = model::ReadMenuFileWhole(folder + file, doc, true))
            return file + " " + *fault + ".\r\rThe autorun application was not created.";
    }
    return std::nullopt;
}

// Lines of a message, the first kShownNotes of them, the rest counted.
std::string listed(const std::vector<std::string>& lines) {
    // Each line starts with \r, so the result can follow a heading directly; for example, 15 lines
    // give the first 12 and "... and 3 more.", and no lines give "".
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kShownNotes; ++i) text += "\r" + lines[i];
    if (lines.size() > kShownNotes)
        text += "\r... and " + std::to_string(lines.size() - kShownNotes) + " more.";
    return text;
}

// `inner` is `outer` or lies below it.
bool within(const fs::path& inner, const fs::path& outer) {
    // A purely lexical test, so callers pass realPath results. Equal paths give "." and count as
    // within; /a/b/c against /a gives "b/c" (within), /a against /a/b gives ".." (not within), and
    // unrelated roots give an empty path (not within).
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

// A path with its links and dots resolved, as far as it exists.
fs::path realPath(const std::string& path) {
    // weakly_canonical resolves the part that exists and normalises the rest. On error the given
    // path is returned as it is, so comparisons still go ahead. The trailing slash is dropped
    // first, so "x/" and "x" compare equal.
    const fs::path given = platform::fsPath(WithoutSlash(path));
    std::error_code ec;
    fs::path real = fs::weakly_canonical(given, ec);
    return ec ? given : real;
}

}  // namespace

// Builds all four pages at the same place and shows one at a time. Form_Load runs last because it
// fills and checks widgets made here.
TfrmEXEWizCls::TfrmEXEWizCls(const EditorDocument& document, QWidget* parent)
    : QDialog(parent), m_document(document) {
    setObjectName(QStringLiteral("frmEXEWiz"));
    setWindowTitle(QStringLiteral("Create Autorun Application"));
    setModal(true);

    // makePage files the pages in creation order, so page1 is m_pages[0] and page N is
    // m_pages[N-1], the indexing Command3_Click uses.
    QWidget* page1 = makePage("pnlEXE01");
    text(page1, "Label1", QStringLiteral("Would you like to create your Autorun application now?"), 12, 18);
    text(page1, "Label2", QStringLiteral("Autorun Application:"), 48, 18);
    Text11 = new QLineEdit(page1);
    Text11->setObjectName(QStringLiteral("Text11"));
    Text11->setGeometry(16, 68, kWidth - 132, 24);
    Button3 = new QPushButton(QStringLiteral("&Browse"), page1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(kWidth - 108, 67, 92, 26);
    text(page1, "Label3",
         QStringLiteral(
             "If you are gathering the files for your CD in a particular directory, you should save "
             "the autorun application in the base directory, such that when you create your CD it is "
             "copied to the root (base) directory of the CD."),
         110, 64);
    text(page1, "Label14", QStringLiteral("Start the menu of the disc on:"), 184, 18);
    Option1 = new QRadioButton(QStringLiteral("Windows and Linux desktops"), page1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(24, 206, kWidth - 48, 22);
    Option2 = new QRadioButton(QStringLiteral("Linux desktops only"), page1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(24, 230, kWidth - 48, 22);

    QWidget* page2 = makePage("pnlEXE02");
    text(page2, "Label7", QStringLiteral("Which menus would you like to include?"), 12, 18);
    ScrollBox2 = scrollBox(page2, "ScrollBox2", pnlChkCon, "pnlChkCon");
    text(page2, "Label8",
         QStringLiteral(
             "This should include your main menu, plus any sub-menus and viewer installation menus."),
         204, 34);

    QWidget* page3 = makePage("pnlEXE03");
    text(page3, "Label9", QStringLiteral("Which menu would you like to be the default menu?"), 12, 18);
    ScrollBox1 = scrollBox(page3, "ScrollBox1", pnlOptnCon, "pnlOptnCon");
    text(page3, "Label10", QStringLiteral("This will be the menu which displays first when the CD autoruns"),
         204, 34);

    QWidget* page4 = makePage("pnlEXE04");
    text(page4, "Label11",
         QStringLiteral(
             "Congratulations your autorun system has now been created for you! The following files "
             "were created:"),
         12, 34);
    Label4 = boldText(page4, "Label4", QStringLiteral("Autorun.exe"), 56);
    Label5 = boldText(page4, "Label5", QStringLiteral("Autorun.inf"), 76);
    // The file that starts the disc on Linux desktops, written beside the other two.
    Label6 = boldText(page4, "Label6", QStringLiteral("autorun.sh"), 96);
    // The Linux player, on a disc for both desktops.
    Label15 = boldText(page4, "Label15", QStringLiteral("autorun.bin"), 116);
    // Shown by writeAutorunFiles only when the disc is for both desktops.
    Label15->hide();
    text(page4, "Label12",
         QStringLiteral(
             "Just copy these files to the base (root) directory of your CD. They should not be placed "
             "in a sub-directory or folder."),
         142, 34);
    // Label17 (the first menu) and Label13 (a folder that was created) are filled by
    // writeAutorunFiles.
    Label17 = text(page4, "Label17", QString(), 180, 18);
    Label13 = text(page4, "Label13", QString(), 200, 34);
    Label13->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label13->hide();
    Command4 = new QPushButton(QStringLiteral("Make a disc image"), page4);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(16, 238, 160, 28);
    // One bar serves both the copy of gathered files and the disc image, in percent from 0 to 100.
    ProgressBar1 = new QProgressBar(page4);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(188, 242, kWidth - 204, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    // Shows what is being copied, and then the disc image's result.
    Label16 = text(page4, "Label16", QString(), 272, 46);
    Label16->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label16->hide();

    const int buttonsTop = kPageHeight + 12;
    auto pushButton = [this, buttonsTop](const char* name, const QString& caption, int x) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(x, buttonsTop, 120, 28);
        return button;
    };
    // The buttons sit at x = 88, 216 and 344, each 120 wide with 8-pixel gaps, which leaves a
    // 16-pixel right margin.
    Command3000 = pushButton("Command3000", QStringLiteral("< B&ack"), kWidth - 392);
    Command3001 = pushButton("Command3001", QStringLiteral("&Create Autorun >"), kWidth - 264);
    Command1 = pushButton("Command1", QStringLiteral("C&lose"), kWidth - 136);
    // Command3_Click takes the sender's control number, and only number 1 makes it check the page
    // before moving, so the forward button must be the one numbered 1.
    connect(Command3000, &QPushButton::clicked, this, [this] { Command3_Click(Command3000); });
    connect(Command3001, &QPushButton::clicked, this, [this] { Command3_Click(Command3001); });
    connect(Command1, &QPushButton::clicked, this, &TfrmEXEWizCls::Command1_Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmEXEWizCls::Command11_Click);
    connect(Command4, &QPushButton::clicked, this, &TfrmEXEWizCls::Command4_Click);
    // Enter goes to Next alone, never to the button that last had the focus.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    Command3001->setDefault(true);

    // Height is 332 + 40 = 372; the dialog is centred on the primary screen only when there is
    // one.
    setFixedSize(kWidth, buttonsTop + 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Form_Load();
}

TfrmEXEWizCls::~TfrmEXEWizCls() = default;

// The free slot is the number of pages already made, so each call takes the next index in m_pages.
QWidget* TfrmEXEWizCls::makePage(const char* name) {
    auto* page = new QWidget(this);
    page->setObjectName(QLatin1String(name));
    page->setGeometry(0, 0, kWidth, kPageHeight);
    m_pages[static_cast<std::size_t>(
        std::count_if(m_pages.begin(), m_pages.end(), [](QWidget* p) { return p != nullptr; }))] = page;
    return page;
}

void TfrmEXEWizCls::Form_Load() {
    // m_page counts from 1, while m_pages counts from 0.
    m_page = 1;
    m_menuFolder = m_document.MenuFileFolder;
    // The document's menu folder prefills the destination as Autorun.exe there. Without a saved
    // menu, the current directory is used for listing menus and the destination is left blank.
    if (!m_menuFolder.empty()) {
        Text11->setText(QString::fromStdString(m_menuFolder + "Autorun.exe"));
    } else {
        std::error_code ec;
        m_menuFolder = WithSlash(fs::current_path(ec).string());
    }
    // The largest size_t asks ListMenus for every menu of the folder, with no cap. An empty result
    // stops page 1.
    m_folderFiles = ListMenus(m_menuFolder, std::numeric_limits<std::size_t>::max());
    // Both desktops when the editor carries the Windows player; until then
    // the discs it makes start on Linux alone.
    const bool windows = model::EditorCarriesWindowsPlayer();
    // A disabled Option1 is never checked here, and bothDesktops also requires it to be enabled,
    // so a disc for both desktops needs the Windows player.
    Option1->setEnabled(windows);
    (windows ? Option1 : Option2)->setChecked(true);
    const AutorunButtons buttons = AutorunButtonsFor(m_page);
    Command3000->setVisible(buttons.backVisible);
    for (std::size_t i = 0; i < m_pages.size(); ++i) m_pages[i]->setVisible(i == 0);
}

// Every question and notice of the wizard goes through this, titled with the application's title;
// the returned answer is compared with platform::Res values.
int TfrmEXEWizCls::message(const std::string& messageText, int kind, int buttons) {
    return model::ShowMessageBox(messageText, kind, buttons, 0, -1, model::Program().AppTitle);
}

std::string TfrmEXEWizCls::destination() const {
    // The field's text exactly as typed: spaces alone count as a destination.
    return Text11->text().toStdString();
}

// Only moving forward checks the page being left; Back moves without checking.
void TfrmEXEWizCls::Command3_Click(QObject* button) {
    const int direction = gui::controlNumber(button);
    if (direction == 1) {
        if (m_page == 1 && !leavePage1()) return;
        if (m_page == 2 && !leavePage2()) return;
    }
    m_page = AutorunNextPage(m_page, direction);
    const AutorunButtons buttons = AutorunButtonsFor(m_page);
    Command3000->setVisible(buttons.backVisible);
    Command3001->setText(QString::fromStdString(buttons.nextCaption));
    Command3001->setEnabled(buttons.nextEnabled);

    // The boxes are made once, so their ticks survive Back and Next.
    if (m_page == 2 && m_boxes.empty()) rebuildMenuBoxes();
    // Rebuilt on every visit, because the ticks on page 2 may have changed; m_chosenDefault
    // carries the user's choice across rebuilds.
    if (m_page == 3) rebuildDefaultButtons();
    if (m_page == 4 && !writeAutorunFiles()) {
        // Page 3 stays with Next disabled: the way on is back through page 2.
        // Keeping the old application is no failure: page 3 stays as it was,
        // and Next asks again.
        m_page = 3;
        if (m_declined) {
            const AutorunButtons again = AutorunButtonsFor(m_page);
            Command3000->setVisible(again.backVisible);
            Command3001->setText(QString::fromStdString(again.nextCaption));
            Command3001->setEnabled(again.nextEnabled);
        }
        return;
    }
    // Pages change only after every step above has succeeded, so a failed write leaves page 3 in
    // view.
    for (QWidget* p : m_pages) p->hide();
    m_pages[static_cast<std::size_t>(m_page - 1)]->show();
}

// Checks in order: a destination is given, menus were found, and every name question is answered
// Yes (No or Cancel stays on page 1). Last, for a bare file name, it asks for a folder.
bool TfrmEXEWizCls::leavePage1() {
    if (destination().empty()) {
        message("You must specify a filename.", platform::MsgWarning, platform::BtnOK);
        return false;
    }
    if (m_folderFiles.empty()) {
        message(
            "No saved menus could be found.\r\rPlease open or save the menu you wish to use to create your "
            "autorun EXE",
            platform::MsgWarning, platform::BtnOK);
        return false;
    }
    // Written back so that later pages, and destination(), use the name with its suffix.
    const std::string path = WithExeSuffix(destination());
    Text11->setText(QString::fromStdString(path));
    const PathParts parts = SplitPath(path);
    const std::string& name = parts.name;
    for (NameQuestion question : NameQuestions(name))
        if (message(NameQuestionText(question), platform::MsgConfirmation,
                    platform::BtnYes | platform::BtnNo | platform::BtnCancel) != platform::ResYes)
            return false;
    Label4->setText(QString::fromStdString(name));
    if (parts.folder.empty()) {
        const std::optional<std::string> folder =
            platform::dialogs().browseForFolder("Create Autorun EXE in...", "");
        std::error_code ec;
        // When the folder question is cancelled, the mount point of the current directory is given
        // instead, and BareNameDestination combines the two with the name.
        const std::string root =
            folder ? std::string() : platform::shell().mountPointOf(fs::current_path(ec));
        Text11->setText(QString::fromStdString(BareNameDestination(folder, root, name)));
    }
    return true;
}

// In box order, which is the order of m_boxFiles; empty until page 2 has been built.
std::vector<std::string> TfrmEXEWizCls::tickedFiles() const {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked()) files.push_back(m_boxFiles[i]);
    return files;
}

bool TfrmEXEWizCls::leavePage2() {
    // Any refusal keeps the user on page 2, shown with the kind the refusal carries.
    if (const std::optional<Refusal> refusal = MenuSelectionRefusal(tickedFiles())) {
        message(refusal->text, refusal->kind, platform::BtnOK);
        return false;
    }
    return true;
}

// Called only while m_boxes is empty (see Command3_Click), so the ticks the user sets survive
// later visits.
void TfrmEXEWizCls::rebuildMenuBoxes() {
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_boxFiles = MenuBoxFiles(m_folderFiles, m_document.MenuFileName);
    for (std::size_t i = 0; i < m_boxFiles.size(); ++i) {
        auto* box = new QCheckBox(QString::fromStdString(MenuCaption(m_boxFiles[i])), pnlChkCon);
        box->setObjectName(QStringLiteral("ChkOptn%1").arg(i + 1));
        // Rows are 20 pixels apart from y = 10; for example, 3 boxes sit at 10, 30 and 50 and the
        // content becomes 76 tall. Only the first box starts ticked.
        box->move(8, 20 * static_cast<int>(i) + 10);
        box->setChecked(i == 0);
        box->show();
        m_boxes.push_back(box);
        pnlChkCon->resize(pnlChkCon->width(), 20 * static_cast<int>(m_boxes.size()) + 16);
    }
}

void TfrmEXEWizCls::rebuildDefaultButtons() {
    qDeleteAll(m_radios);
    m_radios.clear();
    // The choices are exactly the ticked menus, in box order.
    m_radioFiles = tickedFiles();
    // The menu the others are opened from, when one is; else the one open in
    // the editor, which may well be a sub-menu.
    const std::optional<std::size_t> top =
        model::disc::MenuOpenedByNoOther(readMenus(WithSlash(m_menuFolder), m_radioFiles));
    const std::size_t selected =
        DefaultMenuIndex(m_radioFiles, m_chosenDefault, top ? m_radioFiles[*top] : m_document.MenuFileName);
    // With k from 1, y = 20k - 10 puts the first radio at 10, in line with the boxes. An index
    // beyond the list leaves every radio unchecked.
    for (std::size_t k = 1; k <= m_radioFiles.size(); ++k) {
        auto* radio = new QRadioButton(QString::fromStdString(MenuCaption(m_radioFiles[k - 1])), pnlOptnCon);
        radio->setObjectName(QStringLiteral("RadOptn%1").arg(k));
        radio->move(8, 20 * static_cast<int>(k) - 10);
        radio->setChecked(k - 1 == selected);
        connect(radio, &QRadioButton::clicked, this,
                [this, file = m_radioFiles[k - 1]] { m_chosenDefault = file; });
        radio->show();
        m_radios.push_back(radio);
    }
    pnlOptnCon->resize(pnlOptnCon->width(), 20 * static_cast<int>(m_radios.size()) + 16);
}

// Returns false to keep page 3; m_declined tells Command3_Click whether the user said no rather
// than something failing. The steps go in this order: refusals, disc check, overwrite question,
// folders, build, autorun.inf, result labels, copy.
bool TfrmEXEWizCls::writeAutorunFiles() {
    std::string defaultFile;
    // The checked radio's file; it stays empty when none is checked.
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->isChecked()) defaultFile = m_radioFiles[i];

    const std::string path = destination();
    const PathParts parts = SplitPath(path);
    const std::string folder = WithSlash(parts.folder);
    const std::string& name = parts.name;
    // The application is the editor's own program with a package behind the
    // player it carries: writing over the editor would destroy both.
    if (sameFile(folder + name, model::Program().ProgramFolder + model::kEditorFileName) ||
        sameFile(folder + name, platform::systemInfo().programFile())) {
        message(model::Program().AppTitle +
                    " could not create the destination EXE.\r\rThe Menu Editor's own program cannot be "
                    "replaced by an autorun application.",
                platform::MsgError, platform::BtnOK);
        return false;
    }

    // Cleared first so that a decline from an earlier attempt does not carry over.
    m_declined = false;
    // A menu the player could not show stops the wizard before it asks or
    // writes anything; so does one the check below adds.
    const std::string menuFolder = WithSlash(m_menuFolder);
    const std::vector<std::string> ticked = tickedFiles();
    auto refuse = [&](const std::vector<std::string>& files) {
        const std::optional<std::string> refusal = unpackable(menuFolder, files);
        if (refusal) message(*refusal, platform::MsgError, platform::BtnOK);
        return refusal.has_value();
    };
    // The ticked menus are checked before checkDisc, which reads them to find their buttons.
    if (refuse(ticked)) return false;
    std::vector<GatheredFile> gathered;
    if (!checkDisc(folder, gathered)) {
        m_declined = true;
        return false;
    }
    // After the check, which may have added sub-menus.
    const std::vector<std::string> order = PackOrder(tickedFiles(), defaultFile);
    std::vector<std::string> added;
    for (const std::string& file : order)
        if (std::find(ticked.begin(), ticked.end(), file) == ticked.end()) added.push_back(file);
    if (refuse(added)) return false;
    std::vector<std::string> packFiles;
    for (const std::string& file : order) packFiles.push_back(menuFolder + file);

    // The overwrite question comes only after the menus and the disc have passed, and No or Cancel
    // counts as declined, not as an error.
    if (!mayReplace(folder + name)) {
        m_declined = true;
        return false;
    }
    std::vector<std::string> made;
    std::string why;
    // `made` lists the folders makeFolders created, outermost first; even after a failure the ones
    // it did make are removed.
    if (!platform::makeFolders(folder, &made, &why)) {
        RemoveFolders(made);
        message("Could not create the folder " + WithoutSlash(folder) + ": " + why, platform::MsgError,
                platform::BtnOK);
        return false;
    }

    // On failure the newly made folders are removed if still empty, and the error message is
    // skipped when the builder reports the user declined.
    const bool built = buildApplication(packFiles, folder, name);
    if (!built) {
        RemoveFolders(made);
        if (!m_declined) message("Error, application compile failed", platform::MsgError, platform::BtnOK);
        return false;
    }
    // Remembered so that going Back and Next to the same destination does not ask about
    // overwriting the file just written.
    m_agreedPath = folder + name;
    const std::string linuxName = model::LinuxPlayerName(name);
    // autorun.inf is written beside the application and names the Linux player for a disc for both
    // desktops, otherwise the application itself.
    if (!model::WriteAutorunInf(folder, name, bothDesktops() ? linuxName : name)) return false;
    Label4->setText(QString::fromStdString(name));
    Label15->setText(QString::fromStdString(linuxName));
    Label15->setVisible(bothDesktops());
    Label16->hide();
    ProgressBar1->hide();
    Label13->setText(made.empty() ? QString()
                                  : QString::fromStdString("The folder " + WithoutSlash(folder) +
                                                           " was created for these files."));
    Label13->setVisible(!made.empty());
    Label17->setText(QString::fromStdString("The disc starts with the menu " + defaultFile + "."));
    // Copies what checkDisc gathered, once the result labels are set; copy errors are reported
    // there and do not change the result.
    copyGathered(folder, gathered);
    return true;
}

// Returns false only on Cancel or when the widened selection is refused. Each Yes ticks at least
// one box that was unticked, so the loop ends.
bool TfrmEXEWizCls::offerSubMenus(const std::string& discFolder) {
    const std::string menuFolder = WithSlash(m_menuFolder);
    // Each round may add menus whose buttons open more.
    for (;;) {
        std::vector<std::size_t> offered;
        std::vector<std::string> lines;
        // The ticked menus are read again every round, so menus ticked in the previous round are
        // searched for buttons too.
        for (const auto& problem : model::disc::CheckDisc(readMenus(menuFolder, tickedFiles()), discFolder)) {
            if (problem.target.kind != model::disc::CommandKind::SubMenu) continue;
            // Named as the player looks it up in the package.
            const std::string wanted = platform::asciiLower(problem.command);
            for (std::size_t i = 0; i < m_boxFiles.size(); ++i) {
                // Only unticked boxes are offered; each box is offered once per round, but there
                // is one line per button that opens it.
                if (m_boxes[i]->isChecked() || model::PackageEntryName(m_boxFiles[i]) != wanted) continue;
                if (std::find(offered.begin(), offered.end(), i) == offered.end()) offered.push_back(i);
                lines.push_back(model::disc::DiscProblemText(problem));
                break;
            }
        }
        if (offered.empty()) return true;
        const int answer =
            message("These buttons open menus that are not among the menus to include:\r" + listed(lines) +
                        "\r\rInclude " + (offered.size() == 1 ? "this menu?" : "these menus?"),
                    platform::MsgConfirmation, platform::BtnYes | platform::BtnNo | platform::BtnCancel);
        // No keeps the selection as it is and lets the wizard go on.
        if (answer == platform::ResNo) return true;
        if (answer != platform::ResYes) return false;
        for (std::size_t i : offered) m_boxes[i]->setChecked(true);
        if (const std::optional<Refusal> refusal = MenuSelectionRefusal(tickedFiles())) {
            message(refusal->text, refusal->kind, platform::BtnOK);
            return false;
        }
    }
}

// Returns false to stop the wizard. gathered receives the files and folders to copy from the
// menus' folder, unless the user answers No.
bool TfrmEXEWizCls::checkDisc(const std::string& discFolder, std::vector<GatheredFile>& gathered) {
    if (!offerSubMenus(discFolder)) return false;
    const std::string menuFolder = WithSlash(m_menuFolder);
    // The disc's root is there once the application is written, whether or
    // not its folder is yet.
    const std::string root = std::string(1, model::disc::kDriveLetter) + ":\\";
    std::vector<model::disc::DiscProblem> problems;
    for (auto& problem : model::disc::CheckDisc(readMenus(menuFolder, tickedFiles()), discFolder))
        if (problem.target.lookedFor != root) problems.push_back(std::move(problem));
    if (problems.empty()) return true;

    // What the menus' folder holds of the rest, found there as the player
    // would find it on a disc made of that folder.
    std::vector<std::string> notCopied;
    const fs::path source = realPath(menuFolder), disc = realPath(discFolder);
    // When the menus' folder is the destination's folder, nothing can be gathered: whatever is
    // missing is missing from both.
    if (source != disc) {
        for (const auto& problem : problems) {
            if (problem.target.kind != model::disc::CommandKind::FilePath) continue;
            const model::disc::DiscTarget there = model::disc::FindOnDisc(problem.command, menuFolder, {});
            if (there.status != model::disc::TargetStatus::Found) continue;
            const fs::path found = realPath(there.foundAt);
            std::error_code ec;
            const bool folder = fs::is_directory(found, ec);
            if (!within(found, source)) {
                notCopied.push_back(platform::utf8Path(found) + " (outside the menus' folder)");
            } else if (found == source) {
                notCopied.push_back(platform::utf8Path(found) + " (the menus' folder itself)");
            } else if (folder && within(disc, found)) {
                notCopied.push_back(platform::utf8Path(found) + " (it holds the destination)");
            } else {
                // For example, /m/docs/a.pdf under the source /m gives "docs/a.pdf", and it goes
                // to the same relative place under the disc folder. Duplicates are kept once.
                const std::string relative = found.lexically_relative(source).generic_string();
                if (std::none_of(gathered.begin(), gathered.end(),
                                 [&](const GatheredFile& g) { return g.relative == relative; }))
                    gathered.push_back({platform::utf8Path(found), relative, folder});
            }
        }
    }

    // What a folder copied whole brings along is not copied again.
    std::vector<std::string> wholeFolders;
    for (const GatheredFile& g : gathered)
        if (g.folder) wholeFolders.push_back(g.relative + "/");
    // For example, with the folder "docs" gathered, "docs/a.pdf" is dropped and "docs" stays. The
    // trailing slash keeps "docsX/a" from matching.
    std::erase_if(gathered, [&](const GatheredFile& g) {
        return std::any_of(wholeFolders.begin(), wholeFolders.end(),
                           [&](const std::string& folder) { return g.relative.starts_with(folder); });
    });

    std::vector<std::string> lines, copies;
    for (const auto& problem : problems) lines.push_back(model::disc::DiscProblemText(problem));
    for (const auto& g : gathered) copies.push_back(g.relative + (g.folder ? "/" : ""));
    std::string text =
        "These buttons open what is not on the disc in " + WithoutSlash(discFolder) + ":\r" + listed(lines);
    if (!gathered.empty())
        text += "\r\rThe menus' folder has these; they can be copied to the same place on the disc:\r" +
                listed(copies);
    if (!notCopied.empty()) text += "\r\rThese are not copied:\r" + listed(notCopied);
    // With nothing to copy there are only Yes and No, and No stops the wizard.
    if (gathered.empty()) {
        text += "\r\rCreate the autorun application anyway?";
        return message(text, platform::MsgConfirmation, platform::BtnYes | platform::BtnNo) ==
               platform::ResYes;
    }
    text += "\r\rCopy them? No creates the autorun application without them.";
    const int answer =
        message(text, platform::MsgConfirmation, platform::BtnYes | platform::BtnNo | platform::BtnCancel);
    // No empties gathered, so copyGathered does nothing; Cancel returns false.
    if (answer == platform::ResNo) gathered.clear();
    return answer == platform::ResYes || answer == platform::ResNo;
}

void TfrmEXEWizCls::copyGathered(const std::string& discFolder, const std::vector<GatheredFile>& gathered) {
    // Every file to copy, with its size, so the bar moves by bytes: a folder
    // of large documents takes a while.
    struct Copy {
        fs::path from, to;
        std::uintmax_t bytes = 0;
        std::size_t item = 0;  // into `gathered`
    };
    std::vector<Copy> copies;
    std::uintmax_t total = 0;
    // One error per gathered item; once it is set, every remaining file of that item is skipped.
    std::vector<std::error_code> errors(gathered.size());
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        const GatheredFile& g = gathered[i];
        const fs::path source = platform::fsPath(g.source);
        const fs::path target = platform::fsPath(discFolder) / fs::path(g.relative);
        std::error_code ec;
        if (!g.folder) {
            copies.push_back({source, target, fs::file_size(source, ec), i});
        } else {
            // The walk stops at the first error, which is then kept for the whole folder.
            for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec))
                    copies.push_back(
                        {it->path(), target / it->path().lexically_relative(source), it->file_size(ec), i});
        }
        if (ec) errors[i] = ec;
    }
    for (const Copy& c : copies) total += c.bytes;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    std::uintmax_t done = 0;
    for (const Copy& c : copies) {
        std::error_code& ec = errors[c.item];
        if (ec) continue;
        Label16->setText(QString::fromStdString("Copying " + gathered[c.item].relative + "..."));
        Label16->show();
        // Lets the label and the bar repaint during a long copy.
        QCoreApplication::processEvents();
        fs::create_directories(c.to.parent_path(), ec);
        // A newer file in the menus' folder replaces the disc's older copy.
        if (!ec) fs::copy_file(c.from, c.to, fs::copy_options::update_existing, ec);
        done += c.bytes;
        // Progress by bytes: for example, files of 10, 30 and 60 bytes give 10, 40 and 100
        // percent; a total of 0 gives 100.
        ProgressBar1->setValue(total == 0 ? 100 : static_cast<int>(done * 100 / total));
    }
    // The bar belongs to the disc image's progress once the copy is done.
    ProgressBar1->hide();
    Label16->hide();
    std::vector<std::string> copied, failed;
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        const std::string shown = gathered[i].relative + (gathered[i].folder ? "/" : "");
        if (errors[i])
            failed.push_back(shown + ": " + errors[i].message());
        else
            copied.push_back(shown);
    }
    // No message when nothing was gathered.
    if (copied.empty() && failed.empty()) return;
    std::string text;
    if (!copied.empty()) text = "Copied to " + WithoutSlash(discFolder) + ":\r" + listed(copied);
    if (!failed.empty())
        text += std::string(text.empty() ? "" : "\r\r") + "Could not copy to " + WithoutSlash(discFolder) +
                ":\r" + listed(failed);
    message(text, failed.empty() ? platform::MsgInformation : platform::MsgWarning, platform::BtnOK);
}

bool TfrmEXEWizCls::bothDesktops() const {
    return Option1->isEnabled() && Option1->isChecked();
}

// The application, and on a disc for both desktops the Linux player beside
// it. The builder puts the new application in place only when it is
// complete, so a failure keeps the old.
bool TfrmEXEWizCls::buildApplication(const std::vector<std::string>& packFiles, const std::string& folder,
                                     const std::string& name) {
    // When the players cannot be loaded, m_declined stays false, so writeAutorunFiles reports a
    // failed compile. The application carries the Windows player for both desktops and the Linux
    // player otherwise.
    model::CarriedPlayers players;
    if (!model::LoadCarriedPlayers(players)) return false;
    const bool both = bothDesktops();
    const model::PackageBuildResult built = model::BuildAutorunFile(
        packFiles, both ? players.windowsPlayer : players.linuxPlayer, folder, name, false);
    m_declined = built.declined;
    if (!built.ok) return false;
    // The separate Linux player is written beside the application only for a disc for both
    // desktops.
    return !both || model::WriteLinuxPlayer(folder, model::LinuxPlayerName(name), players.linuxPlayer);
}

void TfrmEXEWizCls::Command4_Click() {
    // Guards against a second click, which processEvents in the progress callback can deliver.
    if (m_imaging) return;
    const std::string folder = WithoutSlash(SplitPath(destination()).folder);
    const fs::path discFolder = fs::path(folder).lexically_normal();
    platform::FileDialogRequest request;
    request.title = "Make a Disc Image";
    request.filter = "Disc Image (*.iso)|*.ISO";
    request.folder = discFolder.parent_path().string();
    // The image is named after the folder and offered in its parent: the folder /home/u/cd
    // suggests cd.iso in /home/u, and a folder with no name, such as "/", gives disc.iso.
    request.fileName =
        (discFolder.filename().empty() ? std::string("disc") : discFolder.filename().string()) + ".iso";
    request.overwritePrompt = true;
    const std::optional<std::string> chosen = platform::dialogs().saveFile(request);
    if (!chosen) return;
    std::string image = *chosen;
    // The suffix check ignores case, so "x.ISO" is kept as it is.
    if (!platform::asciiEndsWithNoCase(image, ".iso")) image += ".iso";

    m_imaging = true;
    // Close, Back and this button are disabled while writing; reject and Command1_Click also check
    // m_imaging.
    for (QPushButton* button : {Command4, Command1, Command3000}) button->setEnabled(false);
    Label16->hide();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QCoreApplication::processEvents();
    int shown = 0;
    const platform::DiscImageResult result = platform::WriteDiscImage(
        folder, image, model::DefaultVolumeLabel(folder), [&](std::uint64_t written, std::uint64_t total) {
            const int percent = total == 0 ? 100 : static_cast<int>(written * 100 / total);
            // The bar is updated, and events processed, only when the percentage changes.
            if (percent != shown) {
                shown = percent;
                ProgressBar1->setValue(percent);
                QCoreApplication::processEvents();
            }
            return true;
        });
    m_imaging = false;
    for (QPushButton* button : {Command4, Command1, Command3000}) button->setEnabled(true);
    // A non-empty error means no usable image; notes are warnings about files that went in altered
    // or were left out.
    if (!result.error.empty()) {
        ProgressBar1->hide();
        message("The disc image could not be written.\r\r" + result.error, platform::MsgError,
                platform::BtnOK);
        return;
    }
    Label16->setText(
        QString::fromStdString("The disc image " + image + " was written, labelled " + result.label + "."));
    Label16->show();
    if (!result.notes.empty())
        message("The disc image was written, but not every file of the folder went into it as it is:\r" +
                    listed(result.notes),
                platform::MsgWarning, platform::BtnOK);
}

// Escape comes here, so it is ignored while the image is being written.
void TfrmEXEWizCls::reject() {
    // The image is being written: closing would leave it half done.
    if (!m_imaging) QDialog::reject();
}

bool TfrmEXEWizCls::mayReplace(const std::string& path) {
    std::error_code ec;
    // No question for a missing path, or for the path already agreed in the save dialog or an
    // earlier answer; an error from exists counts as missing.
    if (!fs::exists(path, ec) || path == m_agreedPath) return true;
    if (message("File exists, do you wish to overwrite it?", platform::MsgConfirmation,
                platform::BtnYes | platform::BtnNo | platform::BtnCancel) != platform::ResYes)
        return false;
    m_agreedPath = path;
    return true;
}

// BrowsedDestination is applied to the field even when the dialog is cancelled, so whatever was
// typed is reshaped too.
void TfrmEXEWizCls::Command11_Click() {
    platform::FileDialogRequest request;
    request.title = "Create Autorun Application";
    request.filter = "Autorun Application (*.exe)|*.EXE";
    request.overwritePrompt = true;
    const std::optional<std::string> chosen = platform::dialogs().saveFile(request);
    if (chosen) Text11->setText(QString::fromStdString(*chosen));
    Text11->setText(QString::fromStdString(BrowsedDestination(destination())));
    // The dialog has asked about replacing the file it gave, and only that one.
    if (chosen && destination() == *chosen) m_agreedPath = *chosen;
}

void TfrmEXEWizCls::Command1_Click() {
    // Ignored while the disc image is being written, as in reject.
    if (m_imaging) return;
    close();
}

}  // namespace editor
