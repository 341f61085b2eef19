#include "gui/MenuWidgets.h"

#include <QPainter>

#include "model/MenuBehaviour.h"

namespace gui {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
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
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

QFont menuFont() {
    QFont font("Tahoma");
    font.setPixelSize(11);
    return font;
}

int controlNumber(const QObject* control) {
    return control ? model::controlNumber(control->objectName().toStdString()) : -1;
}

}  // namespace gui
