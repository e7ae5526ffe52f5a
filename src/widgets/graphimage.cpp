// GraphImage: shows a graph picture and passes mouse positions on.
#include "widgets/graphimage.h"

#include "platform/qimagecanvas.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace statrix {

GraphImage::GraphImage(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and onMouseMove would
    // miss plain hovering.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void GraphImage::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void GraphImage::SetOverlay(const QString& text, QPoint at) {
    // An unchanged read-out costs no repaint, so this can be called on every mouse move.
    if (text == overlay_ && at == overlayAt_) return;
    overlay_ = text;
    overlayAt_ = at;
    update();
}

QRect GraphImage::OverlayRect() const {
    if (overlay_.isEmpty()) return {};
    // Must be the font paintEvent draws with, or the white box no longer fits the text.
    const QFontMetrics metrics(QImageCanvas::ToQFont(graphs::Font{}));
    // A margin of two pixels round the text, so its white ground parts it from the graph.
    return metrics
        .boundingRect(QRect(overlayAt_, QSize(100000, 100000)), Qt::AlignLeft | Qt::AlignTop,
                      overlay_)
        .adjusted(-2, -1, 2, 1);
}

void GraphImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is drawn unscaled and may not cover the widget, so the ground is filled first.
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, image_);
    if (overlay_.isEmpty()) return;
    const QRect box = OverlayRect();
    painter.fillRect(box, Qt::white);
    painter.setFont(QImageCanvas::ToQFont(graphs::Font{}));
    painter.setPen(Qt::black);
    // Takes the margin off again, so the text starts at overlayAt_.
    painter.drawText(box.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, overlay_);
}

void GraphImage::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    SetOverlay({}, {});
}

void GraphImage::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void GraphImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick)
        onClick(event->position().toPoint().x(), event->position().toPoint().y());
}

void GraphImage::contextMenuEvent(QContextMenuEvent* event) {
    // Stored before exec, which blocks until the menu closes, so that menu actions can already
    // read MenuPosition().
    menuPos_ = event->pos();
    if (menu_) menu_->exec(event->globalPos());
}

} // namespace statrix
