// TEMPORARY: a plain palette column that lets the editor build and run until
// the real one (editor/palettes, library lorikeet_editor_palettes) is part of
// the tree. It keeps the interface's mechanics (open heights, stacking, the
// one-palette mode, the View check marks, the fitted width) without artwork
// or palette contents. editor/CMakeLists.txt drops it once that library exists.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "editor/EditorDocument.h"
#include "editor/palettes/PaletteColumn.h"

namespace editor {

namespace {

// Bar titles in palette order: palette n uses index n - 1.
constexpr std::array<const char*, kPaletteCount> kTitles{"Menu Settings",     "Menu Images",
                                                         "Menu Position",     "Expiry Settings",
                                                         "Button Properties", "Advanced Button Properties"};

// Turns a 1-based palette number into an array index, with no range check.
std::size_t slot(int n) {
    return static_cast<std::size_t>(n - 1);
}

QString number(int n) {
    return QString::asprintf("%03d", n);
}

}  // namespace

// open holds 1 for an open palette and 0 for a closed one. The action pointers stay null until
// setViewActions and setOnePaletteAction are called.
struct PaletteColumn::Pieces {
    std::array<QWidget*, kPaletteCount> palettes{};
    std::array<QWidget*, kPaletteCount> bodies{};
    std::array<int, kPaletteCount> open{};
    std::array<QAction*, kPaletteCount> viewActions{};
    QAction* onePaletteAction = nullptr;
    bool onePalette = false;
    QImage strip;
};

// Each palette starts at the collapsed height, with its body hidden. The body is already sized to
// the open height minus the 20-pixel title bar. StackPalettes(0) stacks the palettes without
// scrolling any into view.
PaletteColumn::PaletteColumn(EditorDocument& document, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_pieces(std::make_unique<Pieces>()) {
    setObjectName("ScrollBox2");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    inner->setFixedWidth(kPaletteWidth);
    for (int n = 1; n <= kPaletteCount; ++n) {
        auto* palette = new QWidget(inner);
        palette->setObjectName("pnlPalCon" + number(n));
        palette->setGeometry(0, 0, kPaletteWidth, kCollapsedPaletteHeight);
        auto* bar = new QLabel(QString::fromUtf8(kTitles[slot(n)]), palette);
        bar->setObjectName("imgPalBar" + number(n));
        bar->setGeometry(1, 1, 215, 19);
        bar->setStyleSheet(
            "background: #24497f; color: white; font-weight: bold; font-size: 11px; padding-left: 5px;");
        auto* toggle = new QToolButton(palette);
        toggle->setObjectName("imgPalBtn" + number(n));
        toggle->setGeometry(196, 4, 17, 13);
        connect(toggle, &QToolButton::clicked, this, [this, n] { TogglePalState(n); });
        auto* body = new QWidget(palette);
        body->setObjectName("pnlPalBck" + number(n));
        body->setGeometry(1, 20, 215, kPaletteOpenHeights[slot(n)] - 20);
        body->hide();
        m_pieces->palettes[slot(n)] = palette;
        m_pieces->bodies[slot(n)] = body;
    }
    setWidget(inner);
    StackPalettes(0);
}

PaletteColumn::~PaletteColumn() = default;

// Each View item toggles its palette. TogglePalState keeps the check marks in step afterwards.
void PaletteColumn::setViewActions(const std::array<QAction*, kPaletteCount>& actions) {
    m_pieces->viewActions = actions;
    for (int n = 1; n <= kPaletteCount; ++n) {
        QAction* action = actions[slot(n)];
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, n] { TogglePalState(n); });
    }
}

void PaletteColumn::setOnePaletteAction(QAction* action) {
    m_pieces->onePaletteAction = action;
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, &PaletteColumn::OnePaletteVisibleataTime1Click);
}

QWidget* PaletteColumn::body(int n) const {
    return m_pieces->bodies[slot(n)];
}

QWidget* PaletteColumn::panel(int n) const {
    return m_pieces->palettes[slot(n)];
}

int PaletteColumn::PalOpen(int n) const {
    return m_pieces->open[slot(n)];
}

void PaletteColumn::setPalOpen(int n, int open) {
    m_pieces->open[slot(n)] = open;
}

bool PaletteColumn::OnePalette() const {
    return m_pieces->onePalette;
}

void PaletteColumn::setOnePalette(bool on) {
    m_pieces->onePalette = on;
    if (m_pieces->onePaletteAction) m_pieces->onePaletteAction->setChecked(on);
}

// Flips palette n, then updates every palette's body, height and check mark. In one-palette mode
// the others are closed first: with palette 2 open, toggling 4 opens 4 and closes 2.
void PaletteColumn::TogglePalState(int n) {
    Pieces& c = *m_pieces;
    c.open[slot(n)] = 1 - c.open[slot(n)];
    for (int i = 1; i <= kPaletteCount; ++i) {
        if (c.onePalette && i != n) c.open[slot(i)] = 0;
        const bool open = c.open[slot(i)] == 1;
        c.bodies[slot(i)]->setVisible(open);
        c.palettes[slot(i)]->resize(kPaletteWidth,
                                    open ? kPaletteOpenHeights[slot(i)] : kCollapsedPaletteHeight);
        if (c.viewActions[slot(i)]) c.viewActions[slot(i)]->setChecked(open);
    }
    StackPalettes(n);
}

// Each palette sits one pixel below the one before. Two 20-pixel palettes get tops 0 and 21, and
// the inner widget becomes 42 pixels high. The width is refitted afterwards, because the scroll
// bar may have appeared or gone.
void PaletteColumn::StackPalettes(int n) {
    int top = 0;
    for (QWidget* palette : m_pieces->palettes) {
        palette->move(0, top);
        top += palette->height() + 1;
    }
    widget()->setFixedHeight(top);
    if (n > 0) scrollPaletteIntoView(n);
    ScrollBox2Resize();
}

void PaletteColumn::CopyPalBtn(int, bool) {}

// Turning the mode on keeps only the first open palette. Its mark is cleared so that
// TogglePalState opens it again and closes the rest. Turning the mode off changes no palette.
void PaletteColumn::OnePaletteVisibleataTime1Click() {
    setOnePalette(!m_pieces->onePalette);
    if (!m_pieces->onePalette) return;
    for (int n = 1; n <= kPaletteCount; ++n) {
        if (m_pieces->open[slot(n)] == 1) {
            m_pieces->open[slot(n)] = 0;
            TogglePalState(n);
            return;
        }
    }
}

// Each palette marked open is cleared and toggled, so its body and height follow the mark. In
// one-palette mode each toggle closes the earlier ones, so only the last marked palette stays
// open.
void PaletteColumn::openMarkedPalettes() {
    for (int n = 1; n <= kPaletteCount; ++n) {
        if (m_pieces->open[slot(n)] != 1) continue;
        m_pieces->open[slot(n)] = 0;
        TogglePalState(n);
    }
    verticalScrollBar()->setValue(0);
}

// Only opens a palette; one that is already open is left as it is.
void PaletteColumn::openPalette(int n) {
    if (PalOpen(n) == 0) TogglePalState(n);
}

void PaletteColumn::scrollPaletteIntoView(int n) {
    ensureWidgetVisible(m_pieces->palettes[slot(n)], 0, 0);
}

// The column is as wide as the palettes plus the scroll bar while the bar shows, and 221 pixels
// otherwise. widthFitted lets the window follow.
void PaletteColumn::ScrollBox2Resize() {
    const int width = verticalScrollBar()->isVisible() ? kPaletteWidth + verticalScrollBar()->width() : 221;
    setFixedWidth(width);
    emit widthFitted(width);
}

// Moves the scroll bar 15 pixels at a time.
void PaletteColumn::ScrollBox2MouseWheelDown() {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + 15);
}

void PaletteColumn::ScrollBox2MouseWheelUp() {
    verticalScrollBar()->setValue(verticalScrollBar()->value() - 15);
}

const QImage& PaletteColumn::shadingStrip() const {
    return m_pieces->strip;
}

const QImage& PaletteColumn::glyphStrip() const {
    return m_pieces->strip;
}

bool PaletteColumn::eventFilter(QObject* watched, QEvent* event) {
    return QScrollArea::eventFilter(watched, event);
}

void PaletteColumn::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
}

void PaletteColumn::wheelEvent(QWheelEvent* event) {
    QScrollArea::wheelEvent(event);
}

}  // namespace editor
