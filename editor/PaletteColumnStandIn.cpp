// TEMPORARY: a plain palette column that lets the editor build and run until
// the real one (editor/palettes, library lorikeet_editor_palettes) is part of
// the tree. It keeps the interface's mechanics (open heights, stacking, the
// one-palette mode, the View check marks, the fitted width) without artwork
// or palette contents. editor/CMakeLists.txt drops it once that library exists.
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "editor/EditorDocument.h"
#include "editor/palettes/PaletteColumn.h"

namespace editor {

namespace {

constexpr std::array<int, kPaletteCount> kOpenHeights{145, 392, 257, 289, 257, 277};
constexpr std::array<const char*, kPaletteCount> kTitles{"Menu Settings",     "Menu Images",
                                                         "Menu Position",     "Expiry Settings",
                                                         "Button Properties", "Advanced Button Properties"};

struct Column : QObject {
    std::array<QWidget*, kPaletteCount> palettes{};
    std::array<QWidget*, kPaletteCount> bodies{};
    std::array<int, kPaletteCount> open{};
    std::array<QAction*, kPaletteCount> viewActions{};
    bool onePalette = false;
};

// The stand-in keeps its state in a child object, as the interface has no room for it.
Column& state(const PaletteColumn* column) {
    return *static_cast<Column*>(column->findChild<QObject*>("standInState", Qt::FindDirectChildrenOnly));
}

QString number(int n) {
    return QString::asprintf("%03d", n);
}

}  // namespace

PaletteColumn::PaletteColumn(EditorDocument&, QWidget* parent) : QScrollArea(parent) {
    setObjectName("ScrollBox2");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    inner->setFixedWidth(kPaletteWidth);
    auto* created = new Column;
    created->setObjectName("standInState");
    created->setParent(this);
    Column& c = *created;
    for (int n = 1; n <= kPaletteCount; ++n) {
        auto* palette = new QWidget(inner);
        palette->setObjectName("pnlPalCon" + number(n));
        palette->setGeometry(0, 0, kPaletteWidth, kCollapsedPaletteHeight);
        auto* bar = new QLabel(QString::fromUtf8(kTitles[static_cast<std::size_t>(n - 1)]), palette);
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
        body->setGeometry(1, 20, 215, kOpenHeights[static_cast<std::size_t>(n - 1)] - 20);
        body->hide();
        c.palettes[static_cast<std::size_t>(n - 1)] = palette;
        c.bodies[static_cast<std::size_t>(n - 1)] = body;
    }
    setWidget(inner);
    StackPalettes(0);
}

void PaletteColumn::setViewActions(const std::array<QAction*, kPaletteCount>& actions) {
    state(this).viewActions = actions;
}

QWidget* PaletteColumn::body(int n) const {
    return state(this).bodies[static_cast<std::size_t>(n - 1)];
}

int PaletteColumn::PalOpen(int n) const {
    return state(this).open[static_cast<std::size_t>(n - 1)];
}

void PaletteColumn::setPalOpen(int n, int open) {
    state(this).open[static_cast<std::size_t>(n - 1)] = open;
}

bool PaletteColumn::OnePalette() const {
    return state(this).onePalette;
}

void PaletteColumn::setOnePalette(bool on) {
    state(this).onePalette = on;
}

void PaletteColumn::TogglePalState(int n) {
    Column& c = state(this);
    const auto at = static_cast<std::size_t>(n - 1);
    c.open[at] = 1 - c.open[at];
    for (std::size_t i = 0; i < kPaletteCount; ++i) {
        if (c.onePalette && i != at) c.open[i] = 0;
        const bool open = c.open[i] == 1;
        c.bodies[i]->setVisible(open);
        c.palettes[i]->resize(kPaletteWidth, open ? kOpenHeights[i] : kCollapsedPaletteHeight);
        if (c.viewActions[i]) c.viewActions[i]->setChecked(open);
    }
    StackPalettes(n);
}

void PaletteColumn::StackPalettes(int n) {
    Column& c = state(this);
    int top = 0;
    for (QWidget* palette : c.palettes) {
        palette->move(0, top);
        top += palette->height() + 1;
    }
    widget()->setFixedHeight(top);
    if (n > 0) ensureWidgetVisible(c.palettes[static_cast<std::size_t>(n - 1)], 0, 0);
    const int width = verticalScrollBar()->isVisible() ? kPaletteWidth + verticalScrollBar()->width() : 221;
    setFixedWidth(width);
    emit widthFitted(width);
}

void PaletteColumn::OnePaletteVisibleataTime1Click() {
    Column& c = state(this);
    c.onePalette = !c.onePalette;
    if (!c.onePalette) return;
    for (int n = 1; n <= kPaletteCount; ++n) {
        if (c.open[static_cast<std::size_t>(n - 1)] == 1) {
            c.open[static_cast<std::size_t>(n - 1)] = 0;
            TogglePalState(n);
            return;
        }
    }
}

void PaletteColumn::openMarkedPalettes() {
    Column& c = state(this);
    for (int n = 1; n <= kPaletteCount; ++n) {
        if (c.open[static_cast<std::size_t>(n - 1)] != 1) continue;
        c.open[static_cast<std::size_t>(n - 1)] = 0;
        TogglePalState(n);
    }
    verticalScrollBar()->setValue(0);
}

}  // namespace editor
