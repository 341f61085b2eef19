/*
 * A scroll area that stacks the palettes one above another. Each palette is a raised frame holding
 * a title bar, a toggle glyph and a body that shows only while the palette is open. All widgets
 * and state live in Pieces. Every open or close goes through TogglePalState, which flips the
 * palette's mark, collapses the others in one-palette mode, resizes and restacks the panels,
 * scrolls the palette into view, redraws its glyph, updates its View action and refits the
 * column's width. Glyph clicks arrive through eventFilter and View items through View001Click.
 * Document changes are passed to the fill of the matching palette objects, and a WheelGuard on the
 * application lets the mouse wheel scroll the column.
 */
#include "editor/palettes/PaletteColumn.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "editor/core/EditorDocument.h"
#include "editor/palettes/ExpirySettingsPalette.h"
#include "editor/palettes/MenuPositionPalette.h"
#include "editor/palettes/MenuSettingsPalette.h"
#include "editor/palettes/PaletteArt.h"
#include "editor/palettes/PaletteControls.h"
#include "gui/MenuWidgets.h"

namespace editor {

namespace {

// Titles in palette order; palette n uses entry n - 1.
constexpr std::array<const char*, kPaletteCount> kPaletteTitles = {
    "Menu Settings",   "Menu Images",       "Menu Position",
    "Expiry Settings", "Button Properties", "Advanced Button Properties",
};

constexpr int kWheelStep = 15;
// The scroll box's own border: 221 = 217 + 2 x 2.
constexpr int kBoxBorder = 2;
// Column width when no scroll bar is shown: the palette width plus the frame on both sides.
constexpr int kFittedWidth = kPaletteWidth + 2 * kBoxBorder;
constexpr QPoint kTitleAt(6, 2);
constexpr QPoint kTitleShadowAt(7, 3);
// Where the toggle glyph sits inside each panel, near the right end of the title bar.
constexpr QRect kToggleBounds(196, 4, kGlyphWidth, kGlyphHeight);

// For example, ("pnlPalCon", 3) gives "pnlPalCon003". eventFilter recognises toggle glyphs by the
// "imgPalBtn" stem.
QString numbered(const char* stem, int n) {
    return QString::fromLatin1(stem) + QString::number(n).rightJustified(3, QLatin1Char('0'));
}

bool validPalette(int n) {
    return n >= 1 && n <= kPaletteCount;
}

// Maps the 1-based palette number to an array index. Callers check the number with validPalette
// first.
std::size_t slot(int n) {
    return static_cast<std::size_t>(n - 1);
}

// Title labels let mouse events through to the panel beneath. Each title is drawn twice, navy one
// pixel down and right under white, to give a shadow.
QLabel* titleLabel(QWidget* parent, const QString& text, const QColor& colour, QPoint at) {
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // On a button-face panel a label would otherwise draw in ButtonText.
    label->setForegroundRole(QPalette::WindowText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->move(at);
    label->adjustSize();
    return label;
}

// The controls whose value the mouse wheel would change.
bool takesWheel(const QWidget* widget) {
    return qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace

// palOpen holds 1 or 0 for each palette. openHeights records each panel's height as built, which
// it returns to when opened. fitting stops ScrollBox2Resize from running inside itself.
// wheelRemainder carries wheel movement smaller than one step over to the next event.
struct PaletteColumn::Pieces {
    QWidget* contents = nullptr;
    std::array<QFrame*, kPaletteCount> palettes{};
    std::array<QLabel*, kPaletteCount> toggles{};
    std::array<QWidget*, kPaletteCount> bodies{};
    std::array<QAction*, kPaletteCount> viewActions{};
    QAction* onePaletteAction = nullptr;
    std::array<int, kPaletteCount> palOpen{};
    std::array<int, kPaletteCount> openHeights{};
    bool onePalette = false;
    QImage shadingStrip;
    QImage glyphStrip;
    MenuSettingsPalette* menuSettings = nullptr;
    MenuPositionPalette* menuPosition = nullptr;
    ExpirySettingsPalette* expirySettings = nullptr;
    bool fitting = false;
    int wheelRemainder = 0;
};

// Over the column the wheel scrolls it, as desktop applications do: a bar,
// list or number box takes the wheel only while it has the keyboard, and
// the wheel never gives it the keyboard. Installed on the application, as
// the controls of every palette (also those that other windows build into
// the column) must be seen.
class PaletteColumn::WheelGuard : public QObject {
public:
    explicit WheelGuard(PaletteColumn* column) : QObject(column), m_column(column) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Only wheel events and polishing matter here; every other event goes on untouched.
        if (type != QEvent::Wheel && type != QEvent::Polish) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !takesWheel(widget) || !inColumn(widget)) return false;
        if (type == QEvent::Polish) {
            // A control that would take focus from the wheel is lowered to StrongFocus, which
            // still lets Tab and clicks give it the keyboard.
            if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        // A control that has the keyboard keeps the wheel, so the user can change its value by
        // wheel.
        if (widget->hasFocus()) return false;
        // Returning true keeps the control from seeing the wheel at all, so its value does not
        // change while the column scrolls.
        m_column->scrollByWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        event->accept();
        return true;
    }

private:
    // A control of the palettes themselves: not the column's own scroll bar,
    // nor one of a scrolling box inside a palette (the expiry message).
    bool inColumn(const QWidget* widget) const {
        // The column's contents, also while the column is being built.
        const QWidget* contents = m_column->m_pieces->contents;
        // The column's own scroll bar is not inside contents, so it fails here and handles the
        // wheel itself.
        if (!contents || !contents->isAncestorOf(widget)) return false;
        for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (up == contents) return true;
            // The first scroll area between the control and contents shows that the control
            // belongs to a box inside a palette, which keeps its own wheel.
            if (qobject_cast<const QAbstractScrollArea*>(up)) return false;
        }
        return false;
    }

    PaletteColumn* m_column;
};

PaletteColumn::PaletteColumn(EditorDocument& document, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_pieces(std::make_unique<Pieces>()) {
    Pieces& p = *m_pieces;
    // Before any control is built, so each is seen as it is polished.
    QCoreApplication::instance()->installEventFilter(new WheelGuard(this));
    setObjectName(QStringLiteral("ScrollBox2"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBoxBorder);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents keep the size StackPalettes gives them instead of stretching to the viewport.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Midlight);
    viewport()->setBackgroundRole(QPalette::Midlight);

    p.contents = new QWidget;
    p.contents->setObjectName(QStringLiteral("ScrollBox2Contents"));
    p.contents->setBackgroundRole(QPalette::Midlight);

    const QImage bar = titleBarPicture();
    // Recoloured once, from the column's palette at construction.
    p.shadingStrip = recolouredShadingStrip(palette());
    p.glyphStrip = toggleGlyphStrip();
    const QPixmap barPixmap = QPixmap::fromImage(bar);
    const QPixmap stripPixmap = QPixmap::fromImage(p.shadingStrip);

    for (int n = 1; n <= kPaletteCount; ++n) {
        const std::size_t i = slot(n);
        auto* panel = new QFrame(p.contents);
        panel->setObjectName(numbered("pnlPalCon", n));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(1);
        panel->setAutoFillBackground(true);
        panel->setBackgroundRole(QPalette::Button);
        // Each panel is built at its open height, which openHeights records below.
        panel->setGeometry(0, 0, kPaletteWidth, kPaletteOpenHeights[i]);

        auto* barLabel = new QLabel(panel);
        barLabel->setObjectName(numbered("imgPalBar", n));
        barLabel->setGeometry(1, 1, kPaletteBarWidth, kPaletteBarHeight);
        barLabel->setPixmap(barPixmap);
        const QString title = QString::fromLatin1(kPaletteTitles[i]);
        titleLabel(panel, title, QColor(0, 0, 128), kTitleShadowAt)
            ->setObjectName(numbered("lblPalShadow", n));
        titleLabel(panel, title, Qt::white, kTitleAt)->setObjectName(numbered("lblPalTitle", n));

        auto* toggle = new QLabel(panel);
        toggle->setObjectName(numbered("imgPalBtn", n));
        toggle->setGeometry(kToggleBounds);
        // The column filters the glyph's mouse events itself; see eventFilter.
        toggle->installEventFilter(this);

        auto* body = new QWidget(panel);
        body->setObjectName(numbered("pnlPalBck", n));
        body->setAutoFillBackground(true);
        body->setBackgroundRole(QPalette::Button);
        // The body starts under the 20-pixel title area and fills the rest of the open height.
        body->setGeometry(1, 20, kPaletteBarWidth, kPaletteOpenHeights[i] - kCollapsedPaletteHeight);
        auto* strip = new QLabel(body);
        strip->setObjectName(numbered("imgPalShd", n));
        strip->setGeometry(0, 0, kPaletteBarWidth, kShadingStripHeight);
        strip->setPixmap(stripPixmap);

        p.palettes[i] = panel;
        p.toggles[i] = toggle;
        p.bodies[i] = body;
        p.openHeights[i] = panel->height();
    }

    // Only these three bodies get palette objects here; body() returns the others for other code
    // to fill.
    p.menuSettings = new MenuSettingsPalette(document, body(static_cast<int>(Palette::MenuSettings)));
    p.menuPosition = new MenuPositionPalette(document, body(static_cast<int>(Palette::MenuPosition)));
    p.expirySettings = new ExpirySettingsPalette(document, body(static_cast<int>(Palette::ExpirySettings)));
    connect(p.menuSettings, &MenuSettingsPalette::previewCaptionChanged, this,
            &PaletteColumn::previewCaptionChanged);
    connect(p.menuSettings, &MenuSettingsPalette::previewRedrawWanted, this,
            &PaletteColumn::previewRedrawWanted);
    connect(p.menuPosition, &MenuPositionPalette::undoSnapshotWanted, this,
            &PaletteColumn::undoSnapshotWanted);
    connect(&document, &EditorDocument::changed, this, &PaletteColumn::documentChanged);

    // A starting size only; StackPalettes gives the contents their real height once the palettes
    // are toggled.
    p.contents->resize(kPaletteWidth, kCollapsedPaletteHeight);
    setWidget(p.contents);

    // Every palette starts marked open and is toggled once, so all begin
    // collapsed with their glyphs drawn.
    for (int n = 1; n <= kPaletteCount; ++n) {
        // Marking each palette open and toggling it leaves it marked 0, hidden, collapsed and
        // stacked.
        p.palOpen[slot(n)] = 1;
        TogglePalState(n);
    }
    // Fills all three palette objects from the document.
    documentChanged(DocumentPart::Everything);
}

PaletteColumn::~PaletteColumn() = default;

// Each action's check mark follows palOpen. Qt::UniqueConnection keeps a second call from
// connecting the slot twice, which would toggle the palette twice per click.
void PaletteColumn::setViewActions(const std::array<QAction*, kPaletteCount>& actions) {
    m_pieces->viewActions = actions;
    for (int n = 1; n <= kPaletteCount; ++n) {
        QAction* action = actions[slot(n)];
        if (!action) continue;
        action->setCheckable(true);
        action->setChecked(PalOpen(n) == 1);
        connect(action, &QAction::triggered, this, &PaletteColumn::View001Click, Qt::UniqueConnection);
    }
}

void PaletteColumn::setOnePaletteAction(QAction* action) {
    m_pieces->onePaletteAction = action;
    if (!action) return;
    action->setCheckable(true);
    action->setChecked(m_pieces->onePalette);
    connect(action, &QAction::triggered, this, &PaletteColumn::OnePaletteVisibleataTime1Click,
            Qt::UniqueConnection);
}

// body and panel return nullptr for numbers outside 1..kPaletteCount.
QWidget* PaletteColumn::body(int n) const {
    return validPalette(n) ? m_pieces->bodies[slot(n)] : nullptr;
}

QWidget* PaletteColumn::panel(int n) const {
    return validPalette(n) ? m_pieces->palettes[slot(n)] : nullptr;
}

int PaletteColumn::PalOpen(int n) const {
    return validPalette(n) ? m_pieces->palOpen[slot(n)] : 0;
}

void PaletteColumn::setPalOpen(int n, int open) {
    // Only records the mark, stored as 0 or 1; nothing is shown until openMarkedPalettes or a
    // toggle.
    if (validPalette(n)) m_pieces->palOpen[slot(n)] = open != 0 ? 1 : 0;
}

bool PaletteColumn::OnePalette() const {
    return m_pieces->onePalette;
}

// Records the mode and its check mark but closes nothing; OnePaletteVisibleataTime1Click does the
// closing.
void PaletteColumn::setOnePalette(bool on) {
    m_pieces->onePalette = on;
    if (m_pieces->onePaletteAction) m_pieces->onePaletteAction->setChecked(on);
}

const QImage& PaletteColumn::shadingStrip() const {
    return m_pieces->shadingStrip;
}

const QImage& PaletteColumn::glyphStrip() const {
    return m_pieces->glyphStrip;
}

// The others are collapsed before showState and StackPalettes, so the stacking and the scroll use
// the final heights. With one-palette mode on and palette 2 open, toggling 4 marks 4 open,
// collapses 2, then shows 4, restacks and scrolls 4 into view.
void PaletteColumn::TogglePalState(int n) {
    if (!validPalette(n)) return;
    Pieces& p = *m_pieces;
    p.palOpen[slot(n)] = 1 - p.palOpen[slot(n)];
    if (p.onePalette) {
        for (int i = 1; i <= kPaletteCount; ++i)
            if (i != n && p.palOpen[slot(i)] == 1) collapse(i);
    }
    showState(n);
    StackPalettes(n);
    // The design redraws only the others' glyphs here; redrawing this one too
    // keeps it right when a View item or another window toggles the palette.
    CopyPalBtn(n, false);
    if (QAction* view = p.viewActions[slot(n)]) view->setChecked(p.palOpen[slot(n)] == 1);
    ScrollBox2Resize();
}

// Closes a palette without restacking; the caller restacks once after all changes.
void PaletteColumn::collapse(int n) {
    Pieces& p = *m_pieces;
    if (QAction* view = p.viewActions[slot(n)]) view->setChecked(false);
    p.palOpen[slot(n)] = 0;
    showState(n);
    CopyPalBtn(n, false);
}

void PaletteColumn::showState(int n) {
    Pieces& p = *m_pieces;
    const bool open = p.palOpen[slot(n)] == 1;
    p.bodies[slot(n)]->setVisible(open);
    QFrame* panel = p.palettes[slot(n)];
    panel->resize(kPaletteWidth, open ? p.openHeights[slot(n)] : kCollapsedPaletteHeight);
}

// Each palette is placed one pixel below the one above it; palette 1 stays at the top.
void PaletteColumn::StackPalettes(int n) {
    Pieces& p = *m_pieces;
    for (int i = 2; i <= kPaletteCount; ++i) {
        const QFrame* above = p.palettes[slot(i - 1)];
        p.palettes[slot(i)]->move(0, above->y() + above->height() + 1);
    }
    const QFrame* last = p.palettes[slot(kPaletteCount)];
    // The contents end at the bottom of the last palette, which sets how far the column can
    // scroll.
    p.contents->resize(kPaletteWidth, last->y() + last->height());
    // A number of 0 or less restacks without scrolling.
    if (n > 0) scrollPaletteIntoView(n);
}

void PaletteColumn::scrollPaletteIntoView(int n) {
    if (!validPalette(n)) return;
    // As the design's scroll box does: the least movement that brings the
    // palette into view, its top first when it is taller than the view.
    const QFrame* panel = m_pieces->palettes[slot(n)];
    QScrollBar* bar = verticalScrollBar();
    // The range is set here from the new contents height, so the value set below is not clamped to
    // a range from before the restack.
    bar->setRange(0, std::max(0, m_pieces->contents->height() - viewport()->height()));
    int position = bar->value();
    const int top = panel->y() - position;
    int bottom = top + panel->height();
    const int visible = viewport()->height();
    // With a view 300 high at position 0, a palette at y 400 and 150 high has its bottom at 550,
    // so the view moves by 250. A palette 500 high is cut to the view's height first, so its top
    // lands at the top of the view.
    if (top < 0) {
        position += top;
    } else if (bottom > visible) {
        if (bottom - top > visible) bottom = top + visible;
        position += bottom - visible;
    }
    bar->setValue(position);
}

// The glyph follows the palette's current mark: an open palette gets the close-upwards arrow,
// raised or pressed.
void PaletteColumn::CopyPalBtn(int n, bool pressed) {
    if (!validPalette(n)) return;
    m_pieces->toggles[slot(n)]->setPixmap(
        QPixmap::fromImage(toggleGlyph(m_pieces->glyphStrip, PalOpen(n), pressed)));
}

// Turning the mode on keeps only the first open palette. Its mark is cleared and toggled back, and
// TogglePalState then collapses every other open palette. With none open, nothing changes.
void PaletteColumn::OnePaletteVisibleataTime1Click() {
    Pieces& p = *m_pieces;
    setOnePalette(!p.onePalette);
    if (!p.onePalette) return;
    for (int n = 1; n <= kPaletteCount; ++n) {
        if (p.palOpen[slot(n)] == 1) {
            p.palOpen[slot(n)] = 0;
            TogglePalState(n);
            return;
        }
    }
}

// Applies marks set through setPalOpen. In one-palette mode each toggle collapses the ones before
// it, so only the last marked palette stays open. The column then scrolls back to palette 1.
void PaletteColumn::openMarkedPalettes() {
    for (int n = 1; n <= kPaletteCount; ++n) {
        if (m_pieces->palOpen[slot(n)] != 1) continue;
        m_pieces->palOpen[slot(n)] = 0;
        TogglePalState(n);
    }
    scrollPaletteIntoView(1);
}

void PaletteColumn::openPalette(int n) {
    if (validPalette(n) && PalOpen(n) == 0) TogglePalState(n);
}

// setFixedWidth can resize the column and call back here through resizeEvent; fitting makes that
// inner call return at once. The scroll bar shows only when the contents are taller than the space
// inside the frame.
void PaletteColumn::ScrollBox2Resize() {
    Pieces& p = *m_pieces;
    if (p.fitting) return;
    p.fitting = true;
    const bool scrolls = p.contents->height() > height() - 2 * frameWidth();
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int width =
        scrolls ? kPaletteWidth + 2 * frameWidth() + verticalScrollBar()->sizeHint().width() : kFittedWidth;
    setFixedWidth(width);
    p.fitting = false;
    // Emitted after the guard is cleared, with the width just fixed.
    emit widthFitted(width);
}

// Wheel down moves the view 15 pixels further down the column; setValue keeps the value within the
// bar's range.
void PaletteColumn::ScrollBox2MouseWheelDown() {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + kWheelStep);
}

void PaletteColumn::ScrollBox2MouseWheelUp() {
    verticalScrollBar()->setValue(verticalScrollBar()->value() - kWheelStep);
}

void PaletteColumn::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    ScrollBox2Resize();
}

void PaletteColumn::wheelEvent(QWheelEvent* event) {
    scrollByWheel(event->angleDelta().y());
    event->accept();
}

void PaletteColumn::scrollByWheel(int delta) {
    // One wheel step is 120; finer wheels add up to whole steps.
    Pieces& p = *m_pieces;
    p.wheelRemainder += delta;
    // Negative delta is the wheel turned toward the user. A delta of -120 gives one 15-pixel step
    // down; two events of +60 give one step up on the second.
    while (p.wheelRemainder <= -120) {
        p.wheelRemainder += 120;
        ScrollBox2MouseWheelDown();
    }
    while (p.wheelRemainder >= 120) {
        p.wheelRemainder -= 120;
        ScrollBox2MouseWheelUp();
    }
}

bool PaletteColumn::eventFilter(QObject* watched, QEvent* event) {
    const bool isToggle = watched->objectName().startsWith(QLatin1String("imgPalBtn"));
    // Only toggle glyphs are handled here; any other watched object goes to the scroll area's own
    // filter.
    if (!isToggle) return QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Every press is consumed, but only the left button draws the pressed glyph.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) imgPalBtn001MouseDown(watched);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        // A click is a release over the button; the release always redraws.
        if (static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))
            imgPalBtn001Click(watched);
        imgPalBtn001MouseUp(watched);
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void PaletteColumn::imgPalBtn001Click(QObject* sender) {
    TogglePalState(gui::controlNumber(sender));
}

void PaletteColumn::imgPalBtn001MouseDown(QObject* sender) {
    CopyPalBtn(gui::controlNumber(sender), true);
}

void PaletteColumn::imgPalBtn001MouseUp(QObject* sender) {
    CopyPalBtn(gui::controlNumber(sender), false);
}

// The palette number comes from sender(), so this works only when called through a signal
// connection.
void PaletteColumn::View001Click() {
    TogglePalState(gui::controlNumber(sender()));
}

// Everything refills all three palette objects; any other part refills only its own palette, and
// parts with no palette here are ignored.
void PaletteColumn::documentChanged(DocumentPart part) {
    Pieces& p = *m_pieces;
    const bool everything = part == DocumentPart::Everything;
    if (everything || part == DocumentPart::MenuSettings) p.menuSettings->fill();
    if (everything || part == DocumentPart::Position) p.menuPosition->fill();
    if (everything || part == DocumentPart::Expiry) p.expirySettings->fill();
}

}  // namespace editor
