/*
 * Builds a tool window that previews the document's menu: a sunken panel holding a stretched
 * picture, plus one push button and one divider line for each possible button. FormCreate creates
 * all of these once and hides them. DrawMenu lays them out again from the document through
 * model::layoutMenu and gui::applyMenuLayout. Presses and mouse moves on the buttons pass through
 * eventFilter, which writes CurrentButton into the shared EditorDocument and emits buttonPressed.
 * Clicks and the context menu only emit signals for the editor to act on. markCurrentButton
 * records the highlighted button in m_marked, so at most one button carries the mark.
 */
#include "editor/Menu.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <span>

#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteControls.h"
#include "gui/Frames.h"
#include "gui/MenuWidgets.h"
#include "model/MenuBehaviour.h"
#include "platform/Services.h"

namespace editor {

// A tool window with only a title and a close box. The document is held by reference, so it must
// outlive the preview.
TfrmMenu::TfrmMenu(EditorDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_document(document) {
    FormCreate();
}

TfrmMenu::~TfrmMenu() = default;

void TfrmMenu::FormCreate() {
    setObjectName(QStringLiteral("frmMenu"));
    setFont(gui::menuFont());
    setAutoFillBackground(true);
    // The window's background takes the button face colour, so the gaps between the buttons match
    // them.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The preview only shows the menu: a click on it leaves the keyboard with
    // the editor's window, so what is typed next reaches Caption however late
    // a window manager would have activated the preview.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel1->setLineWidth(2);
    // These are placeholder sizes. The panel and picture get their real geometry when DrawMenu
    // passes them to gui::applyMenuLayout.
    m_panel1->setGeometry(2, 2, 4, 4);
    m_image1 = new gui::ImageView(m_panel1);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setStretched(true);
    m_image1->setGeometry(2, 2, 0, 0);

    // The mark follows the current button however it was chosen.
    connect(&m_document, &EditorDocument::changed, this, [this] { markCurrentButton(); });

    m_popupMenu6 = new QMenu(this);
    m_popupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
    // Takes a pointer to one of this class's signals. Triggering the action emits that signal
    // through this->*wanted, so each menu item only announces the command.
    auto item = [this](const char* name, const char* caption, void (TfrmMenu::*wanted)()) {
        QAction* action = m_popupMenu6->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        connect(action, &QAction::triggered, this, [this, wanted] { emit(this->*wanted)(); });
    };
    item("AddButton3", "Add Button", &TfrmMenu::addButtonWanted);
    item("DeleteButton1", "Delete Button", &TfrmMenu::deleteButtonWanted);
    m_popupMenu6->addSeparator();
    item("MoveUp1", "Move Up", &TfrmMenu::moveUpWanted);
    item("MoveDown1", "Move Down", &TfrmMenu::moveDownWanted);
    m_popupMenu6->addSeparator();
    item("LaunchCommandWizard1", "Launch Command Wizard", &TfrmMenu::commandWizardWanted);

    // Buttons are numbered from 1, with three digits in their object names, so button 7 becomes
    // WinBtn007 and divider MenDiv007. Each button starts hidden, and mouse tracking lets moves
    // without a pressed mouse button reach eventFilter.
    for (int i = 1; i <= model::kMaxButtons; ++i) {
        const QString number = QString::asprintf("%.3d", i);
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("WinBtn") + number);
        b->hide();
        b->setMouseTracking(true);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, &TfrmMenu::MenBtn1Click);
        // The press that opens the menu has already made this button current.
        connect(b, &QWidget::customContextMenuRequested, this,
                [this, b](const QPoint& at) { m_popupMenu6->popup(b->mapToGlobal(at)); });
        // Slot i - 1 keeps the arrays 0-based while button numbers stay 1-based.
        m_buttons[static_cast<std::size_t>(i - 1)] = b;

        auto* d = new gui::DividerLine(this);
        d->setObjectName(QStringLiteral("MenDiv") + number);
        d->hide();
        m_dividers[static_cast<std::size_t>(i - 1)] = d;
    }
}

// Returns null outside 1..kMaxButtons, including 0. markCurrentButton relies on this to mean "no
// button".
QPushButton* TfrmMenu::button(int n) const {
    return n >= 1 && n <= model::kMaxButtons ? m_buttons[static_cast<std::size_t>(n - 1)] : nullptr;
}

gui::DividerLine* TfrmMenu::divider(int n) const {
    return n >= 1 && n <= model::kMaxButtons ? m_dividers[static_cast<std::size_t>(n - 1)] : nullptr;
}

// The clamp keeps the span inside the button array. A ButtonCount of -1 gives an empty span, and a
// count above kMaxButtons is cut to kMaxButtons.
void TfrmMenu::DrawMenu() {
    const model::TMenuDoc& doc = m_document.doc;
    const auto buttons = std::span(
        doc.Buttons.data(), static_cast<std::size_t>(std::clamp(doc.ButtonCount, 0, model::kMaxButtons)));
    // Frame 0's stored size is the picture's natural size. The preview options add the document's
    // image size, to which the picture is stretched.
    const model::MenuLayout l =
        model::layoutMenu({doc.Frames[0].width, doc.Frames[0].height}, buttons, doc.ButtonGap,
                          model::LayoutOptions::preview({doc.ImageWidth, doc.ImageHeight}));
    gui::applyMenuLayout(l, buttons, {m_panel1, m_image1, m_buttons, m_dividers});
    m_frames.prune(doc);
    // The frame is fetched after applyMenuLayout, so it is sized to the picture widget's new
    // geometry.
    m_image1->setImage(m_frames.image(doc, 0, m_image1->size()));
    setWindowTitle(screenText(doc.Title));
    // The fixed size is set before centre(), because centre() works from the window's current
    // size.
    setFixedSize(gui::toQSize(l.client));
    markCurrentButton();
    centre();
}

// Does nothing when the mark is already on the current button. Otherwise it first restores the
// default palette on the old button, so a current button outside the range leaves no button
// marked.
void TfrmMenu::markCurrentButton() {
    const int n = m_document.CurrentButton;
    if (n == m_marked) return;
    if (QPushButton* old = button(m_marked)) old->setPalette(QPalette());
    m_marked = 0;
    QPushButton* b = button(n);
    if (!b) return;
    // The selection colours of every colour group, so that the mark stays
    // while another window is active.
    QPalette mark = b->palette();
    // Only the Active and Inactive groups are recoloured. Both take the Active highlight colours,
    // so the mark looks the same in either state.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        mark.setColor(group, QPalette::Button, mark.color(QPalette::Active, QPalette::Highlight));
        mark.setColor(group, QPalette::ButtonText, mark.color(QPalette::Active, QPalette::HighlightedText));
    }
    b->setPalette(mark);
    m_marked = n;
}

// Centres the outer frame on the primary screen. For example, a 1920×1080 screen and a 300×200
// outer size give move(810, 440).
void TfrmMenu::centre() {
    const platform::ScreenSize screen = platform::systemInfo().primaryScreen();
    // The frame's size is known once the window has been shown.
    const QRect frame = frameGeometry(), client = geometry();
    // Before the window is shown, the frame and client rectangles may not differ yet. The clamp
    // keeps the extra size from going negative.
    const QSize extra =
        QSize(frame.width() - client.width(), frame.height() - client.height()).expandedTo(QSize(0, 0));
    const QSize outer = size() + extra;
    move((screen.width - outer.width()) / 2, (screen.height - outer.height()) / 2);
}

void TfrmMenu::focusButton(int n) {
    if (QPushButton* b = button(n)) b->setFocus(Qt::OtherFocusReason);
    markCurrentButton();
}

void TfrmMenu::setButtonCaption(int n, const QString& caption) {
    if (QPushButton* b = button(n)) b->setText(caption);
}

void TfrmMenu::showFrame(int n) {
    m_image1->setImage(m_frames.image(m_document.doc, n - 1, m_image1->size()));
}

// The event is always passed on, so the buttons still see the press and can go on to click or open
// their context menu.
bool TfrmMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        MenBtn1MouseDown(watched);
    else if (event->type() == QEvent::MouseMove)
        MenBtn1MouseMove();
    return QWidget::eventFilter(watched, event);
}

// Ignores a sender without a valid button number. Updating stays true while the handlers of
// buttonPressed run, and is cleared after they return.
void TfrmMenu::MenBtn1MouseDown(QObject* sender) {
    const int n = gui::controlNumber(sender);
    if (n < 1 || n > model::kMaxButtons) return;
    m_document.Updating = true;
    m_document.CurrentButton = n;
    markCurrentButton();
    emit buttonPressed(n);
    m_document.Updating = false;
}

// sender() is the button, because clicked is connected straight to this slot.
void TfrmMenu::MenBtn1Click() {
    const int n = gui::controlNumber(sender());
    if (n >= 1 && n <= model::kMaxButtons) emit buttonClicked(n);
}

void TfrmMenu::MenBtn1MouseMove() {
    // A mouse move over any button also clears Updating.
    m_document.Updating = false;
}

// The box's own window is activated first, because the preview never takes the keyboard. Selecting
// a line edit's text lets the next keystroke replace it.
void TfrmMenu::handKeyboardTo(QWidget* box) {
    if (!box) return;
    box->window()->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
}

// Every close is ignored until allowClose() has been called.
void TfrmMenu::closeEvent(QCloseEvent* event) {
    if (m_closeAllowed)
        event->accept();
    else
        event->ignore();
}

}  // namespace editor
