/*
 * Builds the button properties palette, its toolbar and the advanced palette it owns, and keeps
 * both showing the selected button. Controls are bound to button fields through TextBinding and
 * FlagBinding. A change to the document's buttons refreshes them through ShowButtonProps while
 * Updating is held, so the refresh is not written back. Toolbar and menu commands run on the
 * session, which returns an Outcome. ran reports a beep or message from that Outcome and tells the
 * caller whether to go on to reselect, refresh the controls and redraw the preview.
 */
#include "editor/palettes/ButtonPropertiesPalette.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <span>

#include "editor/core/EditorDocument.h"
#include "editor/core/EditorSession.h"
#include "editor/palettes/AdvancedButtonPalette.h"
#include "editor/palettes/PaletteControls.h"
#include "gui/ToolIcons.h"
#include "model/CorvexUtils.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace editor {

namespace {

// This is the text shown in an information box when the Quick Info link is released.
constexpr const char* kQuickInfo =
    "Typical use DOES NOT require any use of Commandline Arguments.\r\r"
    "Use %CD% to indicate the CD drive, such that G:\\dir\\doc.ext would be %CD%:\\dir\\doc.ext\r"
    " Please note the retention of the colon sign (:) in the argument above.\r\r"
    "See Help for full instructions (Press F1 after you click OK below)";

// The right edge of the palette's boxes.
constexpr int kRightEdge = 207;

// Shows an information box with one OK button, titled with the program's title.
void inform(const std::string& text) {
    model::ShowMessageBox(text, platform::MsgInformation, platform::BtnOK, 0, -1, model::Program().AppTitle);
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int x, int y, int width, const QString& hint) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x, y, width, 21);
    box->setToolTip(hint);
    return box;
}

// The hint is set on both the label and its box, so hovering over either shows it.
QLabel* hintedLabel(QWidget* parent, const char* name, const char* text, int x, int y, const QString& hint) {
    QLabel* label = placeLabel(parent, QString::fromUtf8(text), x, y);
    label->setObjectName(QString::fromUtf8(name));
    label->setToolTip(hint);
    return label;
}

}  // namespace

ButtonPropertiesPalette::ButtonPropertiesPalette(EditorSession& session, QWidget* body, QWidget* advancedBody)
    : QObject(body), m_session(session), m_document(session.document()) {
    m_advanced = new AdvancedButtonPalette(m_session, advancedBody);

    // The toolbar: Previous, Next | Move Up, Move Down | Add, Delete.
    struct Tool {
        const char* name;
        const char* hint;
        gui::ToolIcon icon;
        // Each tool's click is a member pointer, connected directly to the tool button's clicked
        // signal.
        void (ButtonPropertiesPalette::*click)();
        bool separatorAfter;
    };
    const Tool tools[] = {
        {"ToolButton29", "Previous", gui::ToolIcon::Previous, &ButtonPropertiesPalette::ToolButton29Click,
         false},
        {"ToolButton30", "Next", gui::ToolIcon::Next, &ButtonPropertiesPalette::ToolButton30Click, true},
        {"ToolButton32", "Move Up", gui::ToolIcon::Up, &ButtonPropertiesPalette::ToolButton32Click, false},
        {"ToolButton33", "Move Down", gui::ToolIcon::Down, &ButtonPropertiesPalette::ToolButton33Click, true},
        {"ToolButton35", "Add New Button", gui::ToolIcon::Add, &ButtonPropertiesPalette::ToolButton35Click,
         false},
        {"ToolButton36", "Delete Button", gui::ToolIcon::Remove, &ButtonPropertiesPalette::ToolButton36Click,
         false},
    };
    // Buttons sit 23 apart and each separator adds 8. So Previous and Next are at x 6 and 29, the
    // first line at 54, and Move Up and Move Down at 60 and 83. The second line is at 108, with
    // Add and Delete at 114 and 137.
    int x = 6;
    int separator = 0;
    for (const Tool& tool : tools) {
        auto* button = new QToolButton(body);
        button->setObjectName(QString::fromUtf8(tool.name));
        button->setToolTip(QString::fromUtf8(tool.hint));
        button->setIcon(gui::toolIcon(tool.icon, body->style()));
        button->setAutoRaise(true);
        button->setGeometry(x, 4, 23, 22);
        connect(button, &QToolButton::clicked, this, tool.click);
        x += 23;
        if (tool.separatorAfter) {
            auto* line = new QFrame(body);
            // The lines are named ToolSeparator1 and ToolSeparator2 in order.
            line->setObjectName(QStringLiteral("ToolSeparator%1").arg(++separator));
            line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            line->setGeometry(x + 2, 6, 2, 18);
            x += 8;
        }
    }

    const QString captionHint = QStringLiteral("The text shown on your button");
    const QString commandHint = QStringLiteral("The action to take when this button is clicked");
    const QString argumentHint =
        QStringLiteral("Advanced instructions for applications (advanced users only)");
    hintedLabel(body, "Label20", "Caption", 8, 32, captionHint);
    m_edit2 = lineEdit(body, "Edit2", 8, 47, 199, captionHint);
    hintedLabel(body, "Label21", "Command", 8, 74, commandHint);
    QLineEdit* edit4 = lineEdit(body, "Edit4", 8, 89, 130, commandHint);
    auto* button3 = new QPushButton(QStringLiteral("Wizard >"), body);
    button3->setObjectName(QStringLiteral("Button3"));
    button3->setGeometry(142, 88, 65, 23);
    QLabel* argumentLabel = hintedLabel(body, "Label22", "Commandline Argument", 8, 116, argumentHint);
    QLabel* quickInfo = placeLabel(body, QStringLiteral("Quick Info"), 150, 116);
    quickInfo->setObjectName(QStringLiteral("Label23"));
    QFont underlined = quickInfo->font();
    underlined.setUnderline(true);
    quickInfo->setFont(underlined);
    quickInfo->setStyleSheet(QStringLiteral("color: blue"));
    quickInfo->setCursor(Qt::PointingHandCursor);
    quickInfo->adjustSize();
    // The link keeps to the right edge of the boxes; the label gives way.
    quickInfo->move(kRightEdge - quickInfo->width(), 116);
    // The caption shrinks to end 4 pixels before the link and is then resized to fit. For example,
    // a link 60 wide sits at x 147, leaving 147 − 4 − 8 = 135 pixels.
    fitCaption(argumentLabel, quickInfo->x() - 4 - argumentLabel->x());
    argumentLabel->adjustSize();
    QLineEdit* edit3 = lineEdit(body, "Edit3", 8, 131, 199, argumentHint);
    QCheckBox* checkBox4 =
        placeCheckBox(body, "CheckBox4", "Minimize menu when this button clicked", 8, 160, 199);
    QCheckBox* checkBox3 =
        placeCheckBox(body, "CheckBox3", "Exit menu when this button clicked", 8, 180, 199);
    QCheckBox* checkBox8 = placeCheckBox(body, "CheckBox8", "Maximize the opened window", 8, 200, 199);
    // The advanced palette's Retrieve reads the command from this box.
    m_advanced->setCommandBox(edit4);

    // m_texts[0] must stay the caption, because captionChanged edits it by index and the loop
    // below skips it.
    m_texts = {{{m_edit2, "Caption"}, {edit4, "Command"}, {edit3, "CommandArgs"}}};
    m_flags = {{{checkBox4, "MinimiseMenu"}, {checkBox3, "ExitMenu"}, {checkBox8, "MaximiseWindow"}}};
    // The signals that fire on the editor's own filling too, so that the
    // Updating guard is what keeps that filling out of the document.
    connect(m_edit2, &QLineEdit::textChanged, this, &ButtonPropertiesPalette::captionChanged);
    // The caption's box is skipped here because captionChanged already stores it.
    for (const TextBinding& binding : std::span(m_texts).subspan(1))
        connect(binding.box, &QLineEdit::textChanged, this,
                [this, &binding] { editField(m_document, binding); });
    for (const FlagBinding& binding : m_flags)
        connect(binding.box, &QCheckBox::toggled, this, [this, &binding] { editField(m_document, binding); });
    connect(button3, &QPushButton::clicked, this, &ButtonPropertiesPalette::Button3Click);
    quickInfo->installEventFilter(this);
    // Every document change reaches documentChanged, which keeps only button changes.
    connect(&m_document, &EditorDocument::changed, this, &ButtonPropertiesPalette::documentChanged);
}

ButtonPropertiesPalette::~ButtonPropertiesPalette() = default;

bool ButtonPropertiesPalette::eventFilter(QObject* watched, QEvent* event) {
    // The link is recognised by its object name. The event is not consumed, so the label still
    // receives it.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("Label23"))
        Label23Click();
    return QObject::eventFilter(watched, event);
}

void ButtonPropertiesPalette::documentChanged(DocumentPart part) {
    // Only whole-document and button changes refresh the palette.
    if (part != DocumentPart::Everything && part != DocumentPart::Buttons) return;
    // Updating is held for the whole refresh, because the controls' change signals also fire while
    // they are being filled.
    UpdatingGuard updating(m_document);
    ShowButtonProps();
}

void ButtonPropertiesPalette::ShowButtonProps() {
    // Boxes that would take typing for no button are disabled instead.
    const bool editable = SelectedButton(m_document) != nullptr;
    for (const TextBinding& binding : m_texts) binding.box->setEnabled(editable);
    for (const FlagBinding& binding : m_flags) binding.box->setEnabled(editable);
    if (const model::TMenuButton* button = SelectedButton(m_document)) {
        for (const TextBinding& binding : m_texts) showField(binding, *button);
        for (const FlagBinding& binding : m_flags) showField(binding, *button);
    } else {
        for (const TextBinding& binding : m_texts) binding.box->clear();
        for (const FlagBinding& binding : m_flags) binding.box->setChecked(false);
    }
    // The advanced palette is filled inside the same Updating scope, as its fill requires.
    m_advanced->fill();
}

void ButtonPropertiesPalette::captionChanged() {
    // The caption is stored like any other field. The preview's button text is then set directly
    // rather than the whole preview being redrawn.
    editField(m_document, m_texts[0]);
    // The preview's button follows the caption as it is typed.
    if (!m_document.Updating && SelectedButton(m_document))
        m_session.windows().setPreviewCaption(m_document.CurrentButton, m_edit2->text().toStdString());
}

const ButtonClipboard& ButtonPropertiesPalette::clipboard() const {
    return m_session.clipboard();
}

bool ButtonPropertiesPalette::ran(const Outcome& outcome) {
    // A beep outranks a message, so an outcome with both only beeps. With neither, nothing is
    // reported and done alone decides whether the caller goes on.
    if (outcome.beep)
        platform::events().beep();
    else if (!outcome.message.empty())
        m_session.windows().message(outcome.message, platform::MsgInformation, platform::BtnOK);
    return outcome.done;
}

// The selection -----------------------------------------------------------------

void ButtonPropertiesPalette::showSelection(bool onlyIntoVisiblePreview) {
    // Updating is held while the focus moves and the controls are refilled, so neither writes
    // back.
    UpdatingGuard updating(m_document);
    SessionWindows& windows = m_session.windows();
    // With onlyIntoVisiblePreview set, a hidden preview is left alone and only the controls are
    // refreshed.
    if (!onlyIntoVisiblePreview || windows.previewVisible())
        windows.focusPreviewButton(m_document.CurrentButton);
    ShowButtonProps();
}

void ButtonPropertiesPalette::ToolButton29Click() {
    m_session.previousButton();
    // Previous passes false, so the preview's button gets the focus whether or not the preview is
    // shown.
    showSelection(false);
}

// Next gives the focus only to a preview that is shown.
void ButtonPropertiesPalette::ToolButton30Click() {
    m_session.nextButton();
    showSelection(true);
}

// The commands --------------------------------------------------------------------

void ButtonPropertiesPalette::ToolButton32Click() {
    // A refused move is reported through ran and leaves the selection, controls and preview as
    // they were.
    if (!ran(m_session.moveButtonUp())) return;
    showSelection(false);
    m_session.windows().drawPreview();
}

void ButtonPropertiesPalette::ToolButton33Click() {
    if (!ran(m_session.moveButtonDown())) return;
    // Move Down, unlike Move Up, gives the focus only to a preview that is shown.
    showSelection(true);
    m_session.windows().drawPreview();
}

void ButtonPropertiesPalette::ToolButton35Click() {
    // Updating is set from the snapshot on, through the showing.
    if (ran(m_session.addButton())) {
        SessionWindows& windows = m_session.windows();
        // The palette is shown before it is refilled and before the new button is focused in the
        // preview.
        windows.showButtonPalette();
        ShowButtonProps();
        windows.drawPreview();
        windows.focusPreviewButton(m_document.CurrentButton);
    }
    // Updating is cleared on both paths, ending the Updating period that began with the add.
    m_document.Updating = false;
}

void ButtonPropertiesPalette::ToolButton36Click() {
    if (!ran(m_session.deleteButton())) return;
    showSelection(false);
    m_session.windows().drawPreview();
}

void ButtonPropertiesPalette::Cut1Click() {
    if (ran(m_session.cutButton())) {
        showSelection(false);
        m_session.windows().drawPreview();
    }
    // As after Add, Updating is cleared whether or not the cut went through.
    m_document.Updating = false;
}

void ButtonPropertiesPalette::Copy1Click() {
    // Copy changes no button, so nothing is refreshed; only the outcome is reported.
    ran(m_session.copyButton());
}

void ButtonPropertiesPalette::Paste1Click() {
    if (ran(m_session.pasteButton())) {
        // Pending events are processed before the pasted button is shown and the preview redrawn.
        // Unlike Cut, Paste does not refocus the selection in the preview.
        platform::events().processEvents();
        ShowButtonProps();
        m_session.windows().drawPreview();
    }
    m_document.Updating = false;
}

void ButtonPropertiesPalette::Button3Click() {
    // The wizard opens only when the session allows it; otherwise ran reports the reason or beeps.
    if (ran(m_session.commandWizardAllowed())) m_session.windows().commandWizard();
}

void ButtonPropertiesPalette::Label23Click() {
    inform(kQuickInfo);
}

}  // namespace editor
