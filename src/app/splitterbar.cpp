// A thin panel the user drags to move the border between two regions.
#include "app/splitterbar.h"

#include <QMouseEvent>

namespace statrix {

SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget* parent)
    : QFrame(parent), orientation_(orientation) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setCursor(orientation == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    setAutoFillBackground(true);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    const QPoint p = event->position().toPoint();
    grabOffset_ = orientation_ == Qt::Horizontal ? p.y() : p.x();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint p = mapToParent(event->position().toPoint());
    emit Dragged((orientation_ == Qt::Horizontal ? p.y() : p.x()) - grabOffset_);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

} // namespace statrix
