// The widgets a menu is drawn with, in the player's window and the editor's
// preview alike: the picture, the divider lines, the menu font, and the
// number a control of a numbered group carries in its name.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <array>
#include <span>

#include "model/MenuBehaviour.h"

class QObject;
class QPushButton;

namespace gui {

// Image1: shows one frame, opaque. The player shows it as stored, without
// copying or converting it; the preview stretches it to the widget's size.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    void setStretched(bool stretched);
    bool stretched() const { return m_stretched; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    bool m_stretched = false;
};

// A divider: a lowered line along the top edge.
class DividerLine : public QWidget {
    Q_OBJECT
public:
    explicit DividerLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A menu window's controls: the picture's panel and view, and the 20 button
// slots with their dividers.
struct MenuControls {
    QWidget* panel = nullptr;
    ImageView* image = nullptr;
    std::array<QPushButton*, model::kMaxButtons> buttons{};
    std::array<DividerLine*, model::kMaxButtons> dividers{};
};

// Puts the controls where `layout` says: the first buttons.size() buttons
// shown with their captions ("&" marks the accelerator), each divider shown
// where the layout has one; every other button and divider hidden.
void applyMenuLayout(const model::MenuLayout& layout, std::span<const model::TMenuButton> buttons,
                     const MenuControls& controls);

// The font of the menu windows: Tahoma (or what fontconfig puts in its
// place), 11 pixels high.
QFont menuFont();

// The number in the last three characters of a control's name
// (model::controlNumber); -1 for none.
int controlNumber(const QObject* control);

}  // namespace gui
