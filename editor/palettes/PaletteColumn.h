// The editor's column of six collapsible tool palettes in a vertical scroll
// box ("ScrollBox2"), with the palette mechanics: toggling, stacking, the
// one-palette mode, fitting the window and the mouse wheel.
#pragma once

#include <QScrollArea>
#include <array>

class QAction;
class QWidget;

namespace editor {

class EditorDocument;

enum class Palette : int {
    MenuSettings = 1,
    MenuImages = 2,
    MenuPosition = 3,
    ExpirySettings = 4,
    ButtonProperties = 5,
    AdvancedButtonProperties = 6,
};

constexpr int kPaletteCount = 6;
constexpr int kCollapsedPaletteHeight = 21;
constexpr int kPaletteWidth = 217;

class PaletteColumn : public QScrollArea {
    Q_OBJECT
public:
    PaletteColumn(EditorDocument& document, QWidget* parent = nullptr);

    // The View items View001..View006 whose check marks follow the palettes;
    // the main window creates them and hands them over.
    void setViewActions(const std::array<QAction*, kPaletteCount>& actions);

    // The body of palette n (1..6), below its title bar, for the palettes
    // that other windows fill (Menu Images, the two button palettes).
    QWidget* body(int n) const;

    int PalOpen(int n) const;
    void setPalOpen(int n, int open);
    bool OnePalette() const;
    void setOnePalette(bool on);

    void TogglePalState(int n);
    void StackPalettes(int n);
    void OnePaletteVisibleataTime1Click();
    // Opens the palettes marked open, in order, after the settings were read.
    void openMarkedPalettes();

signals:
    // The column's width changed: the main window fits its client width to it.
    void widthFitted(int width);
};

}  // namespace editor
