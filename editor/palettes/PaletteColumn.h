// The editor's column of six collapsible tool palettes in a vertical scroll
// box ("ScrollBox2"), with the palette mechanics: toggling, stacking, the
// one-palette mode, fitting the window and the mouse wheel.
#pragma once

#include <QScrollArea>
#include <array>
#include <memory>

class QAction;
class QImage;
class QWidget;

namespace editor {

class EditorDocument;
enum class DocumentPart;
class MenuSettingsPalette;
class MenuPositionPalette;
class ExpirySettingsPalette;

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
// The palettes' designed (open) heights, palette 1 first.
constexpr std::array<int, kPaletteCount> kPaletteOpenHeights = {145, 392, 257, 289, 257, 277};

// Built, the column shows every palette collapsed with one-palette mode off,
// as the start of the editor's start-up has it; the main window then sets
// PalOpen and OnePalette from its settings and calls openMarkedPalettes().
//
// The three palettes built here (Menu Settings, Menu Position, Expiry
// Settings) show the document's fields, read them back whenever the document
// announces Everything or their part, and turn edits into changes of the
// document, which they announce. Their filling runs with `Updating` set.
class PaletteColumn : public QScrollArea {
    Q_OBJECT
public:
    PaletteColumn(EditorDocument& document, QWidget* parent = nullptr);
    ~PaletteColumn() override;

    // The View items View001..View006 whose check marks follow the palettes;
    // the main window creates them, named so, and hands them over. Their
    // triggers toggle the palettes (View001Click).
    void setViewActions(const std::array<QAction*, kPaletteCount>& actions);
    // The Tools item "One Palette Visible at a Time": its check mark follows
    // OnePalette and its trigger runs OnePaletteVisibleataTime1Click.
    void setOnePaletteAction(QAction* action);

    // The body of palette n (1..6), below its title bar, for the palettes
    // that other windows fill (Menu Images, the two button palettes).
    QWidget* body(int n) const;
    // Palette n's panel (pnlPalCon00n).
    QWidget* panel(int n) const;

    int PalOpen(int n) const;
    void setPalOpen(int n, int open);
    bool OnePalette() const;
    void setOnePalette(bool on);

    void TogglePalState(int n);
    void StackPalettes(int n);
    void CopyPalBtn(int n, bool pressed);
    void OnePaletteVisibleataTime1Click();
    // Opens the palettes marked open, in order, after the settings were read,
    // then scrolls palette 1 into view.
    void openMarkedPalettes();
    // Opens palette n if it is collapsed, as a click on its toggle does (the
    // editor opens Menu Images at start-up, Add Button opens Button Properties).
    void openPalette(int n);
    // Scrolls the column so that palette n is in view.
    void scrollPaletteIntoView(int n);

    // Fits the column's width to its scroll bar and announces it.
    void ScrollBox2Resize();
    void ScrollBox2MouseWheelDown();
    void ScrollBox2MouseWheelUp();

    // The shading strip as recoloured at start-up.
    const QImage& shadingStrip() const;
    const QImage& glyphStrip() const;

signals:
    // The column's width changed: the main window fits its client width to it.
    void widthFitted(int width);
    // The menu title is being edited: the preview's caption follows it.
    void previewCaptionChanged(const QString& caption);
    // The button gap changed: the preview is redrawn.
    void previewRedrawWanted();
    // A menu position is about to be chosen: an undo snapshot is taken first
    // (taking one sets Modified).
    void undoSnapshotWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Pieces;
    class WheelGuard;

    // Scrolls 15 pixels a wheel step of 120, adding up finer steps.
    void scrollByWheel(int delta);

    void imgPalBtn001Click(QObject* sender);
    void imgPalBtn001MouseDown(QObject* sender);
    void imgPalBtn001MouseUp(QObject* sender);
    void View001Click();
    void collapse(int n);
    void showState(int n);
    void documentChanged(DocumentPart part);

    EditorDocument& m_document;
    std::unique_ptr<Pieces> m_pieces;
};

}  // namespace editor
