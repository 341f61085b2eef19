/*
 * Builds the advanced button palette on the given body widget and keeps it in step with the
 * document's selected button. fill shows the button's height, divider and viewer fields, or an
 * empty state when no button is selected. The handlers that fill's changes can trigger check the
 * document's Updating flag, so fill's own changes to the controls are not written back. Height and
 * divider edits go straight to the button and redraw the preview. The viewer boxes are written
 * through the shared bindings of ButtonPalettes. Retrieve looks up the viewer for the command in
 * the box given by setCommandBox.
 */
#include "editor/palettes/AdvancedButtonPalette.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>

#include "editor/core/ButtonCommands.h"
#include "editor/core/EditorDocument.h"
#include "editor/core/EditorSession.h"
#include "editor/core/ViewerInfo.h"
#include "editor/palettes/PaletteControls.h"
#include "model/Limits.h"
#include "platform/Services.h"

namespace editor {

namespace {

// Page step of the height scroll bar: a click in its trough moves the height by 4.
constexpr int kHeightLargeStep = 4;

// Makes a 21-pixel-high text box at the design's position; the caller sets its text.
QLineEdit* lineEdit(QWidget* parent, const char* name, int x, int y, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x, y, width, 21);
    return box;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption, int x, int y, int width) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(x, y, width, 23);
    return button;
}

}  // namespace

AdvancedButtonPalette::AdvancedButtonPalette(EditorSession& session, QWidget* body)
    : QObject(body), m_session(session), m_document(session.document()) {
    QLabel* heightLabel = placeLabel(body, QStringLiteral("Button Height"), 8, 10);
    heightLabel->setObjectName(QStringLiteral("Label16"));
    m_scrollBar1 = new QScrollBar(Qt::Horizontal, body);
    m_scrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    m_scrollBar1->setGeometry(8, 29, 199, 17);
    m_scrollBar1->setRange(model::limits::kMinButtonHeight, model::limits::kMaxButtonHeight);
    m_scrollBar1->setPageStep(kHeightLargeStep);
    m_scrollBar1->setValue(model::kDefaultButtonHeight);
    // The spin box is kept so that fill can enable and disable it together with the scroll bar.
    m_heightBox = numberBox(m_scrollBar1, heightLabel, "spnButtonHeight", 207);

    QPushButton* button1 = pushButton(body, "Button1", "Set All Heights", 8, 51, 97);
    QPushButton* button2 = pushButton(body, "Button2", "Set as Default", 110, 51, 97);

    m_checkBox2 = placeCheckBox(body, "CheckBox2", "Place divider after button", 8, 80, 199);
    m_checkBox5 = placeCheckBox(body, "CheckBox5", "This file requires a specific viewer", 8, 102, 199);

    m_viewerGroup = new QGroupBox(body);
    m_viewerGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_viewerGroup->setGeometry(8, 124, 199, 126);
    placeLabel(m_viewerGroup, QStringLiteral("Viewer Name"), 8, 10)->setObjectName(QStringLiteral("Label18"));
    m_edit9 = lineEdit(m_viewerGroup, "Edit9", 8, 25, 183);
    placeLabel(m_viewerGroup, QStringLiteral("Viewer Version"), 8, 52)
        ->setObjectName(QStringLiteral("Label19"));
    m_edit11 = lineEdit(m_viewerGroup, "Edit11", 8, 67, 80);
    QPushButton* button4 = pushButton(m_viewerGroup, "Button4", "Retrieve", 111, 66, 80);
    m_checkBox6 = placeCheckBox(m_viewerGroup, "CheckBox6", "Requires this version OR ABOVE", 8, 98, 183);
    // The viewer boxes start as not applicable with the group disabled, matching CheckBox5 being
    // unticked.
    m_edit9->setText(kNotApplicable);
    m_edit11->setText(kNotApplicable);
    m_viewerGroup->setEnabled(false);

    // The lambdas below capture references to these elements. The references stay valid because
    // m_texts is a fixed-size member array.
    m_texts = {{{m_edit9, "ViewerName"}, {m_edit11, "ViewerVersion"}}};
    for (const TextBinding& binding : m_texts)
        connect(binding.box, &QLineEdit::textChanged, this,
                [this, &binding] { editField(m_document, binding); });
    connect(m_checkBox6, &QCheckBox::toggled, this, [this] {
        editField(m_document, FlagBinding{m_checkBox6, "ViewerOrAbove"});
    });
    // Height and divider go through their own handlers rather than editField, because both also
    // need a preview redraw.
    connect(m_scrollBar1, &QScrollBar::valueChanged, this, &AdvancedButtonPalette::ScrollBar1Change);
    connect(m_checkBox2, &QCheckBox::toggled, this, &AdvancedButtonPalette::CheckBox2Click);
    connect(m_checkBox5, &QCheckBox::toggled, this, &AdvancedButtonPalette::CheckBox5Click);
    connect(button1, &QPushButton::clicked, this, &AdvancedButtonPalette::Button1Click);
    connect(button2, &QPushButton::clicked, this, &AdvancedButtonPalette::Button2Click);
    connect(button4, &QPushButton::clicked, this, &AdvancedButtonPalette::Button4Click);
}

void AdvancedButtonPalette::fill() {
    const model::TMenuButton* button = SelectedButton(m_document);
    // With no button to edit, nothing here looks as if it took an edit. The
    // viewer group follows its check box.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_scrollBar1, m_heightBox, m_checkBox2, m_checkBox5})
        control->setEnabled(button != nullptr);
    if (!button) {
        for (const TextBinding& binding : m_texts) binding.box->clear();
        // If CheckBox5 was ticked, unticking it here runs CheckBox5Click, which disables the
        // viewer group. Its text writes are skipped because the caller holds Updating.
        for (QCheckBox* box : {m_checkBox2, m_checkBox5, m_checkBox6}) box->setChecked(false);
        // With no button, the scroll bar shows the document's DefaultHeight, the value Set as
        // Default stores.
        m_scrollBar1->setValue(m_document.DefaultHeight);
        return;
    }
    for (const TextBinding& binding : m_texts) showField(binding, *button);
    showField(FlagBinding{m_checkBox6, "ViewerOrAbove"}, *button);
    // CheckBox5 is set after the texts, so its toggle handler leaves the viewer group enabled to
    // match. With Updating held, that handler changes nothing else.
    showField(FlagBinding{m_checkBox5, "NeedsViewer"}, *button);
    // Only exactly 1 draws a divider, so only 1 ticks the box.
    m_checkBox2->setChecked(model::FlagIsOne(button->*buttonField("DividerAfter").number));
    // QScrollBar clamps a stored height that lies outside its range. The valueChanged signal that
    // follows is ignored under Updating.
    m_scrollBar1->setValue(button->*buttonField("Height").number);
}

void AdvancedButtonPalette::ScrollBar1Change() {
    if (m_document.Updating) return;
    platform::events().processEvents();
    model::TMenuButton* button = SelectedButton(m_document);
    // A value the button already has leaves Modified and the preview alone.
    if (!button || button->Height == m_scrollBar1->value()) return;
    button->Height = m_scrollBar1->value();
    m_document.Modified = true;
    m_session.windows().drawPreview();
}

void AdvancedButtonPalette::CheckBox2Click() {
    if (m_document.Updating) return;
    if (model::TMenuButton* button = SelectedButton(m_document)) {
        // The divider is stored as 1 or 0 through its binding. The preview is redrawn even when no
        // button is selected.
        storeField({m_checkBox2, "DividerAfter"}, *button);
        m_document.Modified = true;
    }
    m_session.windows().drawPreview();
}

void AdvancedButtonPalette::CheckBox5Click() {
    // The group is enabled before the Updating check, so fill's ticking and unticking still gives
    // the group the right state.
    m_viewerGroup->setEnabled(m_checkBox5->isChecked());
    if (m_document.Updating) return;
    if (m_checkBox5->isChecked()) {
        // Ticking fills the viewer boxes through Retrieve; unticking puts back "not applicable".
        // Either way the text changes reach the button through the boxes' own bindings before
        // NeedsViewer is stored.
        Button4Click();
    } else {
        m_edit9->setText(kNotApplicable);
        m_edit11->setText(kNotApplicable);
    }
    editField(m_document, FlagBinding{m_checkBox5, "NeedsViewer"});
}

void AdvancedButtonPalette::Button1Click() {
    // Only a true result from SetAllHeights marks the document modified; the preview is redrawn
    // either way.
    if (SetAllHeights(m_document, m_scrollBar1->value())) m_document.Modified = true;
    m_session.windows().drawPreview();
}

void AdvancedButtonPalette::Button2Click() {
    // Only DefaultHeight changes. No button is touched and Modified is not set.
    m_document.DefaultHeight = m_scrollBar1->value();
}

void AdvancedButtonPalette::Button4Click() {
    const ViewerInfo viewer =
        RetrieveViewer(m_command ? storedText(m_command->text()) : std::string(), m_document.MenuFileFolder);
    // When nothing is found, the boxes still show what RetrieveViewer returned and OR ABOVE is
    // unticked. A found viewer leaves that tick as it was.
    if (!viewer.found) {
        m_edit9->setText(screenText(viewer.name));
        m_edit11->setText(screenText(viewer.version));
        m_checkBox6->setChecked(false);
        return;
    }
    m_edit11->setText(screenText(viewer.version));
    // With Updating clear, each of these text changes is stored in the button through its box's
    // binding.
    m_edit9->setText(screenText(viewer.name));
}

}  // namespace editor
