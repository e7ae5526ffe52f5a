// The Weibull plot control: drawing, read-out and popup menu.
#include "reliability/ui/weibullplotview.h"

#include "platform/qimagecanvas.h"
#include "widgets/picturefile.h"

#include <QFontMetrics>
#include <QMenu>
#include <QResizeEvent>

namespace statrix {

// Both references must outlive the view: the workspace is read again at each drawing, the platform
// when copying or saving.
WeibullPlotView::WeibullPlotView(const Workspace& ws, Platform& platform, QWidget* parent)
    : GraphImage(parent), ws_(ws), platform_(platform) {
    setObjectName(QStringLiteral("weibullPlot"));
    setCursor(Qt::CrossCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("weibullPlotPopupMenu"));
    menu_->addAction(QStringLiteral("Copy Graph"), this, &WeibullPlotView::CopyGraph)
        ->setObjectName(QStringLiteral("copyGraphAction"));
    menu_->addAction(QStringLiteral("Copy current value"), this, &WeibullPlotView::CopyCurrentValue)
        ->setObjectName(QStringLiteral("copyCurrentValueAction"));
    menu_->addAction(QStringLiteral("Save picture..."), this, &WeibullPlotView::SavePictureAs)
        ->setObjectName(QStringLiteral("savePictureAction"));
    SetPopupMenu(menu_);
    // Mouse positions arrive through this callback of the base class, and ReadOut converts them
    // with the scale of the last drawing.
    onMouseMove = [this](int x, int y) { ReadOut(x, y); };
}

// Keeps the picture as a drawing routine with its size, which copying and saving use again. The
// routine reads the workspace when it runs, not when it is stored, and sets scale_ as it draws, so
// the read-out fits the picture. A width or height of 0 becomes 1.
void WeibullPlotView::Redraw() {
    const int w = std::max(1, width()), h = std::max(1, height());
    drawing_ = {w, h, [this, w, h](graphs::Canvas& canvas) {
                    scale_ = DrawWeibullPlot(graphs::GraphInputOf(ws_), ws_.life, canvas, w, h);
                }};
    SetImage(RenderBitmap(drawing_, devicePixelRatioF()));
    // The shown read-out was placed by the previous scale, so it goes until the mouse moves again.
    SetOverlay({}, {});
}

void WeibullPlotView::ReadOut(int x, int y) {
    readout_ = WeibullReadout(ws_.settings, scale_, x, y);
    const QString text = QString::fromStdString(readout_);
    setToolTip(text);
    // Over the picture, in the band above the plot where it does not meet the title.
    const QString shown = text.trimmed();
    // Measured on the trimmed text, the one displayed, so that blanks at its ends do not shift the
    // place. The tooltip and "Copy current value" use the untrimmed text.
    const int width = QFontMetrics(QImageCanvas::ToQFont(graphs::Font{})).horizontalAdvance(shown);
    const graphs::Point at = WeibullReadoutPlace(scale_, width);
    SetOverlay(shown, QPoint(at.x, at.y));
}

void WeibullPlotView::CopyGraph() {
    CopyPicture(drawing_, devicePixelRatioF(), platform_);
}

void WeibullPlotView::CopyCurrentValue() {
    platform_.clipboard.SetText(readout_);
}

void WeibullPlotView::SavePictureAs() {
    SavePicture(drawing_, platform_);
}

void WeibullPlotView::resizeEvent(QResizeEvent* event) {
    GraphImage::resizeEvent(event);
    // A hidden view skips the drawing, since showEvent draws it at its current size anyway.
    if (event->size() != event->oldSize() && isVisible()) Redraw();
}

} // namespace statrix

namespace statrix {

// Draws at every show, which also picks up workspace changes made while the view was hidden.
void WeibullPlotView::showEvent(QShowEvent* event) {
    GraphImage::showEvent(event);
    Redraw();
}

} // namespace statrix
