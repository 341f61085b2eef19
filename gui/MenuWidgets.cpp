/*
 * Paints the menu's picture and divider widgets and places a menu window's controls from a
 * computed layout. applyMenuLayout walks every button slot: it shows the slots the menu uses, with
 * captions converted from ANSI to UTF-8, and hides the rest.
 */
#include "gui/MenuWidgets.h"

#include <QPainter>
#include <QPushButton>

#include "gui/Frames.h"
#include "model/AnsiText.h"

namespace gui {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    // Qt skips clearing the background because paintEvent fills the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::setImage(const QImage& image) {
    m_image = image;
    update();
}

void ImageView::setStretched(bool stretched) {
    m_stretched = stretched;
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The button colour covers whatever the image leaves uncovered, as when an unstretched image
    // is smaller than the widget.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (m_image.isNull()) return;
    if (m_stretched)
        painter.drawImage(rect(), m_image);
    else
        painter.drawImage(0, 0, m_image);
}

DividerLine::DividerLine(QWidget* parent) : QWidget(parent) {}

void DividerLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // A dark line above a light one gives the lowered look; width() - 1 is the last pixel column.
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

QFont menuFont() {
    QFont font("Tahoma");
    font.setPixelSize(11);
    return font;
}

void applyMenuLayout(const model::MenuLayout& l, std::span<const model::TMenuButton> buttons,
                     const MenuControls& controls) {
    controls.panel->setGeometry(toQRect(l.panel));
    controls.image->setGeometry(toQRect(l.image));
    // Buttons beyond kMaxButtons are ignored, so a longer span never reaches past the slots.
    const std::size_t count = std::min<std::size_t>(buttons.size(), model::kMaxButtons);
    for (std::size_t at = 0; at < controls.buttons.size(); ++at) {
        QPushButton* b = controls.buttons[at];
        DividerLine* d = controls.dividers[at];
        if (at < count) {
            b->setText(QString::fromStdString(model::ShownText(model::AnsiToUtf8(buttons[at].Caption))));
            b->setGeometry(toQRect(l.buttons[at]));
            b->show();
        } else {
            b->hide();
        }
        // A divider shows only under a used button, and only when its layout rectangle is
        // non-empty.
        if (at < count && !l.dividers[at].isEmpty()) {
            d->setGeometry(toQRect(l.dividers[at]));
            d->show();
        } else {
            d->hide();
        }
    }
}

int controlNumber(const QObject* control) {
    // A null control gives -1 without reading any name.
    return control ? model::controlNumber(control->objectName().toStdString()) : -1;
}

}  // namespace gui
