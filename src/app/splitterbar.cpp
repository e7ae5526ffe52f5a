// The splitters of the main window and their bars.
#include "app/splitterbar.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace statrix {

SplitterBar::SplitterBar(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent) {
    setAutoFillBackground(true);
}

// A raised styled panel, as a QFrame draws one.
void SplitterBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.frameShape = QFrame::StyledPanel;
    option.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
}

PanelSplitter::PanelSplitter(Qt::Orientation orientation, int barThickness, QWidget* parent)
    : QSplitter(orientation, parent) {
    setHandleWidth(barThickness);
    setChildrenCollapsible(false);
}

QSplitterHandle* PanelSplitter::createHandle() {
    return new SplitterBar(orientation(), this);
}

} // namespace statrix
