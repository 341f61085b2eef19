/*
 * Builds and runs the five-step Menu Wizard. Its five group boxes share one rectangle, and only
 * the box for m_step is shown. Next (Button1Click) hides the current step and shows the next, and
 * arriving at step 2 replaces the open menu with a new one. On step 5, "Add another button" loops
 * back to step 4 through nextButton, while completing adds a Close button and accepts. Every box
 * writes straight into the session's document, through editButton for button fields, and announces
 * the part it changed; leave and complete also record the "do not show again" choice.
 */
#include "editor/wizards/Unit2.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>

#include "editor/core/ButtonCommands.h"
#include "editor/core/EditorDocument.h"
#include "editor/core/EditorSession.h"
#include "editor/core/FrameCommands.h"
#include "editor/palettes/PaletteControls.h"
#include "model/CorvexUtils.h"
#include "platform/Services.h"

namespace editor {

namespace {

// Asked before the Command Wizard runs, and only while the menu has no file folder yet.
constexpr const char* kSaveBeforeTargetsQuestion =
    "The menu has not been saved yet. Save it now in the folder that will hold the disc's files, so that "
    "the files the buttons open are written as the player will find them on the disc?";

constexpr int kWidth = 377;
constexpr int kHeight = 300;
// All five step boxes use these bounds; visibility alone decides which step is seen.
constexpr QRect kStepBounds(8, 6, 361, 248);
// The wizard ends with a Close button, which must still fit in the menu.
constexpr int kLastAddableButton = model::kMaxButtons - 1;

// Word wrap is turned on only for labels given more than the one-line height of 17.
QLabel* text(QWidget* parent, const char* caption, int x, int y, int width, int height = 17) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(x, y, width, height);
    label->setWordWrap(height > 17);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x, y, width, 21);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect bounds) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(bounds);
    return b;
}

}  // namespace

// Trace from 0 to 10: the middle is 5, and the step grows 1, 2, 4 while x is below the middle,
// then halves to 2 and 1, with 0 raised back to 1. The result is {1, 3, 7, 9, 10, 10}. When target
// is at or left of `left`, the loop never runs and only {target} is returned.
std::vector<int> slideLefts(int left, int target) {
    std::vector<int> lefts;
    int x = left;
    const int middle = x + (target - x) / 2;
    int s = 1;
    while (x < target) {
        x += s;
        lefts.push_back(x);
        s = x < middle ? 2 * s : s / 2;
        if (s == 0) s = 1;
    }
    lefts.push_back(target);
    return lefts;
}

// Qt::Tool makes a tool window over the editor's window.
TForm2::TForm2(EditorSession& session, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_session(session), m_document(session.document()) {
    setObjectName("Form2");
    setWindowTitle(QStringLiteral(" Menu Wizard"));
    setFixedSize(kWidth, kHeight);

    // Step 1.
    auto* step1 = new QGroupBox(QStringLiteral("Getting Started"), this);
    text(step1,
         "Would you like to start using the Menu Editor or the Menu Wizard? The Menu Wizard can help "
         "you get started with your menu by guiding you step by step, while the Menu Editor allows you to "
         "directly work with your menu.",
         12, 22, 337, 80);
    text(step1,
         "Click Next to begin the Menu Wizard, or Close to start working directly in the Menu Editor. "
         "Alternatively you can click Open Menu to open a saved menu.",
         12, 108, 337, 64);
    QPushButton* button3 = button(step1, "Button3", "&Open Menu", QRect(12, 180, 95, 25));
    CheckBox1 = new QCheckBox(QStringLiteral("Do not show this screen again"), step1);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(12, 216, 337, 19);

    // Step 2.
    auto* step2 = new QGroupBox(QStringLiteral("Menu Title"), this);
    text(step2, "Menu Title", 12, 26, 337);
    Edit1 = edit(step2, "Edit1", 12, 44, 337);
    Edit1->setText(QStringLiteral("Disc Menu"));
    text(step2, "The Menu Caption will be shown in the title bar of your menu, as well as in the taskbar.",
         12, 78, 337, 48);

    // Step 3.
    auto* step3 = new QGroupBox(QStringLiteral("Menu Image"), this);
    text(step3, "Menu Image", 12, 22, 337);
    auto* picBack = new QFrame(step3);
    picBack->setObjectName("picBack");
    picBack->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picBack->setLineWidth(1);
    picBack->setGeometry(12, 40, kWizardPictureSize.width() + 2, kWizardPictureSize.height() + 2);
    QPalette workspace = picBack->palette();
    workspace.setColor(QPalette::Window, kWorkSpace);
    picBack->setPalette(workspace);
    picBack->setAutoFillBackground(true);
    MWImage = new QLabel(picBack);
    MWImage->setObjectName("MWImage");
    MWImage->setGeometry(1, 1, kWizardPictureSize.width(), kWizardPictureSize.height());
    MWImage->setToolTip(QStringLiteral("Menu Background Image"));
    QPushButton* button4 = button(step3, "Button4", "&Browse...", QRect(274, 162, 75, 25));
    text(step3, "The Menu Image will be shown at the top of your menu.", 12, 196, 337, 40);

    // Step 4.
    auto* step4 = new QGroupBox(QStringLiteral("Buttons"), this);
    text(step4, "Button Caption", 12, 22, 337);
    Edit2 = edit(step4, "Edit2", 12, 40, 337);
    text(step4, "Button Command", 12, 70, 337);
    Edit3 = edit(step4, "Edit3", 12, 88, 196);
    QPushButton* button5 = button(step4, "Button5", "&Command Wizard >", QRect(214, 86, 135, 25));
    CheckBox3 = new QCheckBox(QStringLiteral("Exit menu when this button clicked"), step4);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox3->setGeometry(12, 118, 337, 19);
    text(step4,
         "The Button Caption is the text you want to show on the button, while the Button Command "
         "defines the action the button performs. The Command Wizard will fill out these details for you.",
         12, 146, 337, 90);

    // Step 5.
    auto* step5 = new QGroupBox(QStringLiteral("Finishing"), this);
    text(step5,
         "Would you like to add another button to your menu? The Menu Wizard will automatically add a "
         "Close button to your menu at the bottom.",
         12, 22, 337, 64);
    RadioButton1 = new QRadioButton(QStringLiteral("Add another button."), step5);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setGeometry(12, 96, 337, 19);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Complete Menu Wizard now."), step5);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setGeometry(12, 120, 337, 19);

    // The array order is the step order: m_steps[m_step - 1] is the box for the current step.
    m_steps = {step1, step2, step3, step4, step5};
    for (int i = 0; i < 5; ++i) {
        m_steps[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("GPStep%1").arg(i + 1));
        m_steps[static_cast<std::size_t>(i)]->setGeometry(kStepBounds);
    }

    Button1 = button(this, "Button1", "&Next >", QRect(212, 266, 75, 25));
    Button2 = button(this, "Button2", "C&lose", QRect(294, 266, 75, 25));
    // Enter goes to Next alone, never to the button that last had the focus.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(button5, &QPushButton::clicked, this, &TForm2::Button5Click);
    connect(CheckBox3, &QCheckBox::clicked, this, &TForm2::CheckBox3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm2::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm2::Edit3Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::updateEnter);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm2::updateEnter);
    // Resets the step and button counters, shows step 1 only and centres the window.
    FormCreate();
}

void TForm2::FormCreate() {
    m_step = 1;
    m_buttonNumber = 1;
    for (std::size_t i = 0; i < m_steps.size(); ++i) m_steps[i]->setVisible(i == 0);
    const platform::ScreenSize screen = platform::systemInfo().primaryScreen();
    const QSize outer = frameGeometry().size();
    // Centres on the primary screen: a 1920×1080 screen and a 377×300 frame give (771, 390).
    move((screen.width - outer.width()) / 2, (screen.height - outer.height()) / 2);
}

void TForm2::leave() {
    // A checked box marks the wizard's first-use tip as seen before the dialog is rejected.
    if (CheckBox1->isChecked()) m_session.settings().FirstUseTips[kMenuWizardTip] = 1;
    reject();
}

void TForm2::editButton(const std::function<bool(model::TMenuButton&)>& edit) {
    // Also reached by the wizard's own setText calls; the lambdas compare with the shown form, so
    // a refill with an equal text changes nothing.
    if (m_document.Updating) return;
    model::TMenuButton* button = SelectedButton(m_document);
    if (!button || !edit(*button)) return;
    m_document.Modified = true;
    m_document.announce(DocumentPart::Buttons);
}

void TForm2::addButton() {
    // Updating is set from the snapshot on, through the showing, as the
    // Button Properties palette's Add has it.
    const ButtonRefusal refusal = AddButton(m_document, [this] {
        m_session.UndoMake();
        m_document.Updating = true;
    });
    // Only the Beep refusal makes a sound; only success shows the Button Properties palette.
    if (refusal == ButtonRefusal::Beep) platform::events().beep();
    if (refusal == ButtonRefusal::None) m_session.windows().showButtonPalette();
    m_document.Updating = false;
}

// Next -----------------------------------------------------------------------------

void TForm2::Button1Click() {
    // A new menu replaces the open one: unsaved changes are asked about
    // first, and a cancel stays on the first step.
    if (m_step == 1 && !m_session.askSaveChanges()) return;
    // Steps are numbered from 1 and m_steps from 0, so this hides the step being left.
    m_steps[static_cast<std::size_t>(m_step - 1)]->hide();
    // A disabled RadioButton1 means the menu is full, so the click falls through to complete()
    // even if that button is still checked.
    if (m_step == 5 && RadioButton1->isChecked() && RadioButton1->isEnabled()) {
        m_step = 4;
        nextButton();
    } else if (m_step == 5) {
        complete();
        return;
    } else {
        ++m_step;
    }
    m_steps[static_cast<std::size_t>(m_step - 1)]->show();
    // Only step 1 leads to step 2, so the new menu is made once per run, after the unsaved changes
    // were asked about.
    if (m_step == 2) arriveAtStep2();
    if (m_step == 5) {
        // With the Close button still to come, the menu takes no more.
        const bool room = m_document.doc.ButtonCount < kLastAddableButton;
        RadioButton1->setEnabled(room);
        if (!room) RadioButton2->setChecked(true);
    }
    focusStep();
}

void TForm2::focusStep() {
    switch (m_step) {
        case 2:
            Edit1->setFocus();
            Edit1->selectAll();
            break;
        case 3:
            // Button4 is only a local variable in the constructor, so it is found by its object
            // name.
            findChild<QPushButton*>(QStringLiteral("Button4"))->setFocus();
            break;
        case 4:
            Edit2->setFocus();
            Edit2->selectAll();
            break;
        case 5:
            (RadioButton1->isChecked() ? RadioButton1 : RadioButton2)->setFocus();
            break;
        default:
            Button1->setFocus();
            break;
    }
    updateEnter();
}

void TForm2::updateEnter() {
    // Text made only of spaces counts as empty.
    auto filled = [](const QLineEdit* box) { return !box->text().trimmed().isEmpty(); };
    bool complete = true;
    if (m_step == 2) complete = filled(Edit1);
    if (m_step == 4) complete = filled(Edit2);
    // Only steps 2 and 4 need filling; on the other steps Next stays the default button.
    Button1->setDefault(complete);
}

void TForm2::nextButton() {
    ++m_buttonNumber;
    // A button is added only when the menu has none at the new number yet.
    if (m_document.doc.ButtonCount < m_buttonNumber) addButton();
    // If AddButton refused, the number falls back to the last existing button. Example: with 3
    // buttons, the number becomes 4, no button is added, and it is clamped back to 3.
    m_buttonNumber = std::min(m_buttonNumber, m_document.doc.ButtonCount);
    m_document.CurrentButton = m_buttonNumber;
    m_document.announce(DocumentPart::Buttons);
    const model::TMenuButton& button = m_document.doc.button(m_buttonNumber);
    // The resulting Edit2Change finds the text equal to the caption's shown form and writes
    // nothing.
    Edit2->setText(screenText(button.Caption));
    Edit3->clear();
    // The new button's own exit flag (off), not the last button's.
    CheckBox3->setChecked(model::FlagOn(button.ExitMenu));
}

void TForm2::complete() {
    const int before = m_document.doc.ButtonCount;
    addButton();
    // A full menu gets no Close button rather than losing its last button's caption.
    if (m_document.doc.ButtonCount > before) {
        // addButton made the new button current, so editButton's selected button is the Close
        // button.
        editButton([](model::TMenuButton& button) {
            button.Caption = "&Close";
            button.ExitMenu = 1;
            return true;
        });
    }
    // Same tip flag as leave(), but the dialog is accepted rather than rejected.
    if (CheckBox1->isChecked()) m_session.settings().FirstUseTips[kMenuWizardTip] = 1;
    accept();
}

void TForm2::arriveAtStep2() {
    // Replaces the document's menu; the fields below are read from the new one.
    m_session.newMenu();
    // The new menu's one button is the one the wizard edits first.
    m_document.CurrentButton = 1;
    m_document.announce(DocumentPart::Buttons);
    // Goes through Edit2Change, so button 1's caption is stored as "Button 1" unless it already
    // shows that text.
    Edit2->setText(QStringLiteral("Button 1"));
    // Edit1Change then finds the title unchanged and neither writes nor announces anything.
    Edit1->setText(screenText(m_document.doc.Title));
    ShowFrame();
    slideToRightEdge();
}

void TForm2::slideToRightEdge() {
    // The left at which the frame's right edge meets the primary screen's right edge.
    const int target = platform::systemInfo().primaryScreen().width - frameGeometry().width();
    for (int left : slideLefts(pos().x(), target)) {
        move(left, pos().y());
        // Processing events after each move lets each position be painted, so the slide is
        // visible.
        platform::events().processEvents();
    }
}

// The other buttons ----------------------------------------------------------------

void TForm2::Button2Click() {
    leave();
}

void TForm2::Button3Click() {
    // The wizard closes after Open Menu whatever openMenu did.
    m_session.openMenu();
    leave();
}

void TForm2::Button4Click() {
    platform::events().processEvents();
    // The chosen picture goes into frame 1 of the menu.
    m_document.CurrentFrame = 1;
    // A picture that cannot be read changes nothing; the lock step runs all
    // the same, as after the Menu Images palette's Open Image.
    if (const auto path = m_session.windows().chooseOpenName(m_session.imageDialog()))
        m_session.openImage(*path);
    // Runs even when no file was chosen, applying the document's current LockAspect flag.
    m_session.lockAspect(m_document.doc.LockAspect != 0);
    // Redraws the preview and refills the Menu Images palette once, with the
    // new frame 1 and the size the lock step gave.
    m_document.announce(DocumentPart::Frames);
    ShowFrame();
}

void TForm2::Button5Click() {
    const ButtonRefusal refusal = WizardRefusal(m_document);
    if (refusal != ButtonRefusal::None) {
        m_session.windows().message(RefusalText(refusal), platform::MsgInformation, platform::BtnOK);
    } else {
        // A target is written as the player finds it on the disc only once the
        // menu has the disc's folder: ask for it before the first target.
        if (m_document.MenuFileFolder.empty() &&
            m_session.windows().message(kSaveBeforeTargetsQuestion, platform::MsgConfirmation,
                                        platform::BtnYes | platform::BtnNo) == platform::ResYes)
            m_session.saveMenuAs();
        m_session.windows().commandWizard();
    }
    // What the Command Wizard wrote into the button.
    if (const model::TMenuButton* button = SelectedButton(m_document)) {
        Edit3->setText(screenText(button->Command));
        CheckBox3->setChecked(model::FlagOn(button->ExitMenu));
    }
    // With the box just set from the button, this writes nothing; when no button is selected,
    // editButton returns at once.
    CheckBox3Click();
}

void TForm2::CheckBox3Click() {
    const std::int32_t exit = CheckBox3->isChecked() ? 1 : 0;
    // std::exchange returns the old flag, so a change is reported only when it differs: old 0 and
    // new 1 counts, 1 and 1 does not.
    editButton([exit](model::TMenuButton& button) { return std::exchange(button.ExitMenu, exit) != exit; });
}

// A box is compared with the field's shown form, so a long text stays whole
// until its box is edited.
void TForm2::Edit1Change() {
    std::string& title = m_document.doc.Title;
    // Unlike editButton, this sets no Modified flag; it only stores the title and announces
    // MenuSettings.
    if (m_document.Updating || Edit1->text() == screenText(title)) return;
    title = storedText(Edit1->text());
    m_document.announce(DocumentPart::MenuSettings);
}

void TForm2::Edit2Change() {
    const QString text = Edit2->text();
    editButton([&text](model::TMenuButton& button) {
        if (text == screenText(button.Caption)) return false;
        button.Caption = storedText(text);
        return true;
    });
}

void TForm2::Edit3Change() {
    const QString text = Edit3->text();
    editButton([&text](model::TMenuButton& button) {
        if (text == screenText(button.Command)) return false;
        button.Command = storedText(text);
        return true;
    });
}

void TForm2::ShowFrame() {
    const model::TMenuDoc& doc = m_document.doc;
    // A menu without frames gets a thumbnail of an empty Picture on the workspace colour.
    const QImage picture = thumbnailImage(doc.FrameCount >= 1 ? doc.Frames[0] : model::Picture(),
                                          kWizardPictureSize, kWorkSpace);
    MWImage->setPixmap(QPixmap::fromImage(picture));
}

}  // namespace editor
