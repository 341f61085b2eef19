/*
 * The Button Command wizard, built entirely in code: five group-box pages share one place, and
 * showPage keeps one of them visible above the Back, Next and Cancel buttons. The constructor
 * gives controls numbered object names. Form_Load then gathers the radio buttons, Back and Next,
 * and the Label4xxx labels into arrays indexed by gui::controlNumber, so those names must stay in
 * step with the arrays. Back and Next both go through Command2_Click, which asks the wizard logic
 * for the next step and page. Reaching Finish calls finish, which writes the command and flags to
 * the selected button through editButton. Browse fills the target box from a file or folder
 * dialog, placed against the menu's folder by PathOnDisc.
 */
#include "editor/wizards/frmbtnwiz.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "editor/core/ButtonCommands.h"
#include "editor/core/EditorCommands.h"
#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteControls.h"
#include "gui/MenuWidgets.h"
#include "model/CorvexUtils.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace editor {

using namespace wizards;

namespace {

constexpr int kWidth = 440;
constexpr int kPageHeight = 270;

// The order must match the ButtonAction values, because option i gets number 1000+i and
// Option1_Click casts that number straight to the enum.
constexpr const char* kActionCaptions[kButtonActions] = {
    "Open a document (or file).",
    "Start an application.",
    "Open a folder in the file manager.",
    "Go to an Internet site.",
    "Go to another Lorikeet menu (a sub-menu).",
    "Show a message to the user.",
    "No action, but play the 'noaction.wav' sound.",
    "No action (except for any specified menu action)",
    "Send an email.",
    "Exit button (no action, except for exiting menu).",
};

// Shown when PathOnDisc cannot place the chosen file under a known menu folder.
constexpr const char* kNotOnDiscMessage =
    "This file is not in the folder of the menu, where the files of the disc are gathered, so the player "
    "will not find it on the disc. Copy it into that folder (or a folder inside it) and choose it again.";
constexpr const char* kUnsavedMenuMessage =
    "The menu has not been saved yet, so the folder where the files of the disc are gathered is not known, "
    "and the full path of the file was written. Save the menu in that folder first, then choose the file "
    "again.";

// The indices match MenuFlagsFor: 0 remain, 1 minimise, 2 close.
constexpr const char* kMenuActionCaptions[3] = {"Remain on screen", "Minimize into the TaskBar",
                                                "Close (exit)"};

// Setting the name inside the creating expression matters, because Form_Load and the click
// handlers find controls by these names.
template <typename T>
T* named(T* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// Height 18 fits one line; the two-line labels pass 34.
QLabel* label(QWidget* parent, const QString& name, const QString& caption, int y, int height = 18) {
    auto* l = named(new QLabel(caption, parent), name);
    l->setWordWrap(true);
    l->setGeometry(12, y, kWidth - 48, height);
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int y, int width = kWidth - 48) {
    auto* e = named(new QLineEdit(parent), QLatin1String(name));
    e->setGeometry(12, y, width, 24);
    return e;
}

}  // namespace

// The constructor only lays out and wires controls; Form_Load at the end sets the state.
TfrmBtnWizCls::TfrmBtnWizCls(EditorDocument& document, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_document(document) {
    setObjectName(QStringLiteral("frmBtnWiz"));
    setWindowTitle(QStringLiteral("Button Command Wizard"));
    setModal(true);

    auto page = [this](const char* name, const char* caption) {
        auto* box = named(new QGroupBox(QString::fromLatin1(caption), this), QLatin1String(name));
        box->setGeometry(12, 8, kWidth - 24, kPageHeight);
        return box;
    };

    fraAction = page("fraAction", "Step 1 - Button Action");
    label(fraAction, QStringLiteral("Label1"), QStringLiteral("What would you like your button to do?"), 22);
    for (int i = 0; i < kButtonActions; ++i) {
        auto* option = named(new QRadioButton(QString::fromLatin1(kActionCaptions[i]), fraAction),
                             QStringLiteral("Option%1").arg(1000 + i));
        option->setGeometry(20, 46 + 22 * i, kWidth - 64, 20);
        connect(option, &QRadioButton::clicked, this, [this, option] { Option1_Click(option); });
    }

    fraMenuAction = page("fraMenuAction", "Step 2 - Menu Action");
    label(fraMenuAction, QStringLiteral("Label2"),
          QStringLiteral("When the user clicks this button, I would like Lorikeet to:"), 22);
    for (int i = 0; i < 3; ++i) {
        auto* option = named(new QRadioButton(QString::fromLatin1(kMenuActionCaptions[i]), fraMenuAction),
                             QStringLiteral("Option%1").arg(2000 + i));
        option->setGeometry(20, 46 + 22 * i, kWidth - 64, 20);
    }
    label(
        fraMenuAction, QStringLiteral("Label4006"),
        QStringLiteral("When Lorikeet launches your target, would you like the new window to be maximized?"),
        122, 34);
    Check1 = named(new QCheckBox(QStringLiteral("Maximize window"), fraMenuAction), QStringLiteral("Check1"));
    Check1->setGeometry(20, 160, kWidth - 64, 20);
    label(fraMenuAction, QStringLiteral("Label4005"),
          QStringLiteral("Note: Some applications will refuse to have their window state set by another "
                         "application."),
          190, 34);

    fraTarget = page("fraTarget", "Step 3 - Button Target");
    Label3 = label(fraTarget, QStringLiteral("Label3"), QString(), 22, 34);
    // The box is narrower than the others to leave room for Browse beside it.
    Text1 = edit(fraTarget, "Text1", 62, kWidth - 150);
    Button1 = named(new QPushButton(QStringLiteral("Browse..."), fraTarget), QStringLiteral("Button1"));
    Button1->setGeometry(kWidth - 130, 61, 94, 26);

    fraAddress = page("fraAddress", "Step 3 - Internet Address");
    label(fraAddress, QStringLiteral("Label4000"),
          QStringLiteral("Enter the Internet address you would like the user to be taken to when they click "
                         "this button:"),
          22, 34);
    // Label4003 sits over Label4000 and Label4004 over Label4001; Option1_Click shows one of each
    // pair, for site or for email.
    label(fraAddress, QStringLiteral("Label4003"),
          QStringLiteral("Enter the email address you want the email sent to:"), 22, 34);
    Text2 = edit(fraAddress, "Text2", 62);
    label(fraAddress, QStringLiteral("Label4001"), QString(), 94, 34);
    label(fraAddress, QStringLiteral("Label4004"),
          QStringLiteral(
              "If you would like the subject line already filled out for the user, enter the subject "
              "below:"),
          94, 34);
    Text4 = edit(fraAddress, "Text4", 134);

    fraMessage = page("fraMessage", "Step 3 - Message Content");
    label(fraMessage, QStringLiteral("Label4002"),
          QStringLiteral("Enter the message that you wish to pass to the user:"), 22);
    // Line breaks typed here become the single break character through MessageLine in finish.
    Text3 = named(new QPlainTextEdit(fraMessage), QStringLiteral("Text3"));
    Text3->setGeometry(12, 46, kWidth - 48, 150);

    const int buttonsTop = kPageHeight + 20;
    auto pushButton = [this, buttonsTop](const QString& name, const QString& caption, int x) {
        auto* button = named(new QPushButton(caption, this), name);
        button->setGeometry(x, buttonsTop, 100, 28);
        return button;
    };
    // The numbers in Command2000 and Command2001 give Back 0 and Next 1. These serve as the
    // direction passed to CommandNextStep and as the index into m_navigation.
    auto* back = pushButton(QStringLiteral("Command2000"), QStringLiteral("<< &Back"), kWidth - 336);
    auto* next = pushButton(QStringLiteral("Command2001"), QStringLiteral("&Next >>"), kWidth - 224);
    Command1 = pushButton(QStringLiteral("Command1"), QStringLiteral("&Cancel"), kWidth - 112);
    connect(back, &QPushButton::clicked, this, [this, back] { Command2_Click(back); });
    connect(next, &QPushButton::clicked, this, [this, next] { Command2_Click(next); });
    connect(Command1, &QPushButton::clicked, this, &TfrmBtnWizCls::Command1_Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmBtnWizCls::Button1Click);
    // Enter is armed on Next only while the required box on the current page holds text.
    connect(Text1, &QLineEdit::textChanged, this, &TfrmBtnWizCls::updateEnter);
    connect(Text2, &QLineEdit::textChanged, this, &TfrmBtnWizCls::updateEnter);
    // Enter goes to Next alone, never to the button that last had the focus.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    next->setDefault(true);

    // The dialog is centred on the primary screen only when one is reported.
    setFixedSize(kWidth, buttonsTop + 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // This must run last, after every child exists, because Form_Load finds the controls with
    // findChildren.
    Form_Load();
}

TfrmBtnWizCls::~TfrmBtnWizCls() = default;

void TfrmBtnWizCls::Form_Load() {
    // The numbered groups, each indexed by its name's number less the base.
    for (QRadioButton* option : findChildren<QRadioButton*>()) {
        const int n = gui::controlNumber(option);
        if (option->objectName().startsWith(QLatin1String("Option1")) && n < kButtonActions)
            m_actions[static_cast<std::size_t>(n)] = option;
        else if (option->objectName().startsWith(QLatin1String("Option2")) && n < 3)
            m_menuActions[static_cast<std::size_t>(n)] = option;
    }
    // Only Back and Next carry the "Command2" prefix; Cancel (Command1) stays out of the array.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->objectName().startsWith(QLatin1String("Command2")))
            m_navigation[static_cast<std::size_t>(gui::controlNumber(button))] = button;
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("Label4")) && l->objectName().size() == 9)
            m_labels[static_cast<std::size_t>(gui::controlNumber(l))] = l;

    // The dialog starts with Document and Remain chosen, and Back disabled on step 0.
    m_actions[0]->setChecked(true);
    m_menuActions[0]->setChecked(true);
    m_navigation[0]->setEnabled(false);
    // The box starts as the button has it, so finishing without touching it
    // keeps the button's choice.
    if (const model::TMenuButton* button = SelectedButton(m_document))
        Check1->setChecked(model::FlagOn(button->MaximiseWindow));
    // This sets the labels for Document before the first page shows.
    Option1_Click(m_actions[0]);
    showPage(CommandPage::Action);
}

void TfrmBtnWizCls::Option1_Click(QObject* option) {
    // For example, Option1004 gives 4, which is SubMenu.
    m_action = static_cast<ButtonAction>(gui::controlNumber(option));
    // An exit button finishes from the first page, since Command2_Click handles it before any
    // stepping.
    m_navigation[1]->setText(m_action == ButtonAction::ExitButton ? QStringLiteral("&Finish")
                                                                  : QStringLiteral("&Next >>"));
    // Each click resets to the site layout (labels 0 to 2 shown; the email labels and the subject
    // box hidden), and Email then swaps the pairs.
    for (int i : {0, 1, 2}) m_labels[static_cast<std::size_t>(i)]->show();
    for (int i : {3, 4}) m_labels[static_cast<std::size_t>(i)]->hide();
    Text4->hide();
    switch (m_action) {
        case ButtonAction::Document:
            Label3->setText(QStringLiteral("Locate the file you would like Lorikeet to open below:"));
            break;
        case ButtonAction::Application:
            Label3->setText(QStringLiteral("Locate the application you would like Lorikeet to start below:"));
            break;
        case ButtonAction::Folder:
            Label3->setText(QStringLiteral("Locate the directory you would like Lorikeet to open below:"));
            break;
        // This also restores the page title, which an earlier Email choice may have changed.
        case ButtonAction::InternetSite:
            m_labels[1]->setText(
                QStringLiteral("Include the full path to the page you wish to be opened,\ne.g. "
                               "https://www.example.com/products/index.html"));
            fraAddress->setTitle(QStringLiteral("Step 3 - Internet Address"));
            break;
        case ButtonAction::SubMenu:
            Label3->setText(QStringLiteral("Locate the menu you would like Lorikeet to open below:"));
            break;
        case ButtonAction::Email:
            for (int i : {0, 1}) m_labels[static_cast<std::size_t>(i)]->hide();
            for (int i : {3, 4}) m_labels[static_cast<std::size_t>(i)]->show();
            Text4->show();
            fraAddress->setTitle(QStringLiteral("Step 3 - Email Details"));
            break;
        default:
            break;
    }
}

void TfrmBtnWizCls::showPage(CommandPage page) {
    // Finish leaves the last page shown while finish runs.
    if (page == CommandPage::Finish) return;
    m_page = page;
    fraAction->setVisible(page == CommandPage::Action);
    fraMenuAction->setVisible(page == CommandPage::MenuAction);
    fraTarget->setVisible(page == CommandPage::Target);
    fraAddress->setVisible(page == CommandPage::Address);
    fraMessage->setVisible(page == CommandPage::Message);
    // The keyboard goes to the page's first box, so typing never reaches Next.
    auto checked = [](auto& options) -> QWidget* {
        for (QRadioButton* option : options)
            if (option->isChecked()) return option;
        return options[0];
    };
    switch (page) {
        case CommandPage::Action:
            checked(m_actions)->setFocus();
            break;
        case CommandPage::MenuAction:
            checked(m_menuActions)->setFocus();
            break;
        case CommandPage::Target:
            Text1->setFocus();
            // The whole text is selected so typing replaces it.
            Text1->selectAll();
            break;
        case CommandPage::Address:
            Text2->setFocus();
            Text2->selectAll();
            break;
        case CommandPage::Message:
            Text3->setFocus();
            break;
        case CommandPage::Finish:
            break;
    }
    updateEnter();
}

void TfrmBtnWizCls::updateEnter() {
    // Only the Target and Address pages need a non-blank box. For example, "   " leaves Next
    // undefaulted, so Enter presses nothing.
    auto filled = [](const QLineEdit* box) { return !box->text().trimmed().isEmpty(); };
    bool complete = true;
    if (m_page == CommandPage::Target) complete = filled(Text1);
    if (m_page == CommandPage::Address) complete = filled(Text2);
    m_navigation[1]->setDefault(complete);
}

void TfrmBtnWizCls::Command2_Click(QObject* button) {
    // Exit clears the command and arguments and sets exit without minimise. It then closes through
    // reject, after the edit has already been applied.
    if (m_action == ButtonAction::ExitButton) {
        editButton([](model::TMenuButton& button) {
            button.Command.clear();
            button.CommandArgs.clear();
            button.ExitMenu = 1;
            button.MinimiseMenu = 0;
        });
        reject();
        return;
    }
    const int direction = gui::controlNumber(button);
    // Only Next on a sub-menu's Target page checks the name. A blank or ".mnf"-only entry warns
    // and keeps the page.
    if (direction == 1 && m_action == ButtonAction::SubMenu && m_page == CommandPage::Target &&
        MenuNameMissing(storedText(Text1->text()))) {
        model::ShowMessageBox(
            "Please type the name of the menu this button opens, or click Browse... to choose it.",
            platform::MsgWarning, platform::BtnOK, 0, -1, model::Program().AppTitle);
        Text1->setFocus();
        return;
    }
    m_step = CommandNextStep(m_action, m_step, direction);
    // Back is disabled on step 0, and Next reads Finish on step 2 because the next Next leads to
    // step 3.
    m_navigation[0]->setEnabled(m_step != 0);
    m_navigation[1]->setText(m_step == 2 ? QStringLiteral("&Finish") : QStringLiteral("&Next >>"));
    const CommandPage page = CommandPageFor(m_action, m_step);
    showPage(page);
    // This runs after showPage, which ignores Finish, so the last page stays up until the dialog
    // closes.
    if (page == CommandPage::Finish) finish();
}

void TfrmBtnWizCls::finish() {
    // All four boxes are read, and CommandFor uses only those the action needs.
    const std::string command = CommandFor(m_action, storedText(Text1->text()), storedText(Text2->text()),
                                           storedText(Text3->toPlainText()), storedText(Text4->text()));
    int menuAction = 0;
    // The radio buttons are exclusive, so at most one index is taken. With none checked, 0
    // (remain) applies.
    for (std::size_t i = 0; i < m_menuActions.size(); ++i)
        if (m_menuActions[i]->isChecked()) menuAction = static_cast<int>(i);
    const MenuFlags flags = MenuFlagsFor(menuAction);
    const bool maximise = Check1->isChecked();
    // CommandArgs is left as it was here, unlike the exit branch, which clears it.
    editButton([&](model::TMenuButton& button) {
        button.Command = command;
        button.MinimiseMenu = flags.minimiseMenu ? 1 : 0;
        button.ExitMenu = flags.exitMenu ? 1 : 0;
        button.MaximiseWindow = maximise ? 1 : 0;
    });
    // Pending events are handled before the advice box opens.
    platform::events().processEvents();
    if (ShowsPathAdvice(m_action))
        model::ShowMessageBox(
            "The Command Wizard has now filled out the command parameters for you.\r\rIf you plan to move "
            "the "
            "files when you write the CD, you should adjust any\rpaths in the command now.",
            platform::MsgInformation, platform::BtnOK, 0, -1, model::Program().AppTitle);
    accept();
}

void TfrmBtnWizCls::Button1Click() {
    const TargetBrowser browser = TargetBrowserFor(m_action);
    std::optional<std::string> chosen;
    // Both start where the disc's files are gathered.
    if (browser.folder) {
        // The search starts at MenuFileFolder, which is empty for an unsaved menu.
        chosen = platform::dialogs().browseForFolder(browser.title, m_document.MenuFileFolder);
    } else {
        platform::FileDialogRequest request;
        request.title = browser.title;
        request.filter = browser.filter;
        request.folder = m_document.MenuFileFolder;
        request.fileMustExist = true;
        chosen = platform::dialogs().openFile(request);
    }
    // Cancel or an empty choice leaves the box unchanged.
    if (!chosen || chosen->empty()) return;
    if (browser.nameOnly) {
        // A sub-menu takes only the name part SplitPath gives, without its folder.
        Text1->setText(QString::fromStdString(SplitPath(*chosen).name));
        return;
    }
    // The player finds the disc's files from the top of the disc, which is
    // the menu's folder here.
    const std::optional<std::string> onDisc = PathOnDisc(*chosen, m_document.MenuFileFolder);
    // Outside the menu's folder, the box still gets the DiscPath form against "/". The message
    // then shown depends on whether the menu has a folder, that is, whether it has been saved.
    Text1->setText(QString::fromStdString(onDisc ? *onDisc : DiscPath(*chosen, "/")));
    if (onDisc) return;
    model::ShowMessageBox(m_document.MenuFileFolder.empty() ? kUnsavedMenuMessage : kNotOnDiscMessage,
                          platform::MsgInformation, platform::BtnOK, 0, -1, model::Program().AppTitle);
}

void TfrmBtnWizCls::editButton(const std::function<void(model::TMenuButton&)>& edit) {
    // With no selected button, the edit is not called and nothing is marked.
    model::TMenuButton* button = SelectedButton(m_document);
    if (!button) return;
    // The copy lets the edit be compared. If nothing changed, Modified stays as it was and no
    // Buttons announcement is made.
    const model::TMenuButton before = *button;
    edit(*button);
    // Unsaved work only when something changed, as the palette's own edits count it.
    if (*button == before) return;
    m_document.Modified = true;
    m_document.announce(DocumentPart::Buttons);
}

void TfrmBtnWizCls::Command1_Click() {
    // Cancel closes without touching the button.
    reject();
}

}  // namespace editor
