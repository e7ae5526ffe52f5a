// GraphImage: shows a graph picture and passes mouse positions on.
#include "widgets/graphimage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace statrix {

GraphImage::GraphImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void GraphImage::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void GraphImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, image_);
}

void GraphImage::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void GraphImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick)
        onClick(event->position().toPoint().x(), event->position().toPoint().y());
}

void GraphImage::contextMenuEvent(QContextMenuEvent* event) {
    menuPos_ = event->pos();
    if (menu_) menu_->exec(event->globalPos());
}

} // namespace statrix
