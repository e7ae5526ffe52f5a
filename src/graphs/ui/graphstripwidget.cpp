// GraphStripWidget: draws the graph strip on a QImage and opens the big graph window.
#include "graphs/ui/graphstripwidget.h"

#include "graphs/ui/graphwindow.h"
#include "platform/qimagecanvas.h"
#include "platform/qpaintercanvas.h"
#include "widgets/graphimage.h"
#include "widgets/picturefile.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace statrix {

GraphStripWidget::GraphStripWidget(const Workspace& ws, Platform& platform, QWidget* parent)
    : QWidget(parent), in_(graphs::GraphInputOf(ws)), platform_(platform) {
    setObjectName("GraphStrip");
    setFixedHeight(graphs::StripHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stripImage = new GraphImage(this);
    stripImage->setObjectName("stripImage");
    layout->addWidget(stripImage);

    scaleImage_ = new GraphImage(this);
    scaleImage_->setObjectName("stripScaleImage");
    scaleImage_->hide();

    stripPopupMenu = new QMenu(this);
    stripPopupMenu->setObjectName("stripPopupMenu");
    stripPopupMenu->addAction("Big Graph", this,
                              [this] { BigGraph(stripImage->MenuPosition().x()); });
    stripPopupMenu->addAction("Copy This Graph", this,
                              [this] { CopyThisGraph(stripImage->MenuPosition().x()); });
    auto* copyAll =
        stripPopupMenu->addAction("Copy All graphs", this, &GraphStripWidget::CopyAllGraphs);
    copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copyAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copyAll);
    stripPopupMenu->addAction("Save picture...", this, &GraphStripWidget::SavePictureAs);
    stripImage->SetPopupMenu(stripPopupMenu);
    stripImage->onClick = [this](int x, int) {
        if (commitEdit_) commitEdit_();
        const int column = ColumnAt(x);
        if (column <= 0) return;
        if (bigGraph_)
            bigGraph_->ShowGraph(column, graphs::BigGraphKindForStrip(in_.settings.graphKind));
        emit columnClicked(column);
    };
}

void GraphStripWidget::SetLayout(graphs::StripLayout layout) {
    layout_ = std::move(layout);
    DrawGraphStrip();
}

void GraphStripWidget::FollowResultTable(int leftCol, int visibleWidth, int hiddenLeft) {
    SetLayout(graphs::StripLayoutFor(in_.tables.ResultTable, leftCol, visibleWidth, hiddenLeft));
}

namespace {

// A picture of width x height logical pixels drawn by `draw`: at a device pixel ratio of 1 on the
// pixel-exact image canvas, above it as vector shapes into an image of as many device pixels,
// so that lines and text stay crisp on a high-density screen; the canvas coordinates are the
// same either way.
template <class Draw> QImage DrawPicture(int width, int height, qreal ratio, Draw draw) {
    if (ratio <= 1.0) {
        QImageCanvas canvas(width, height);
        draw(static_cast<graphs::Canvas&>(canvas));
        return canvas.Finish();
    }
    QImage image(std::max(1, static_cast<int>(std::ceil(width * ratio))),
                 std::max(1, static_cast<int>(std::ceil(height * ratio))), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPainterCanvas canvas(painter, std::max(1, width), std::max(1, height));
    draw(static_cast<graphs::Canvas&>(canvas));
    painter.end();
    return image;
}

} // namespace

void GraphStripWidget::DrawGraphStrip() {
    if (!graphsEnabled_) return;
    if (in_.settings.showGraph) {
        const qreal ratio = devicePixelRatioF();
        const std::span<const char> aliased =
            doeAliased_ != nullptr ? std::span<const char>(*doeAliased_) : std::span<const char>();
        picture_ = DrawPicture(
            graphs::StripPictureWidth(layout_), graphs::StripHeight, ratio,
            [&](graphs::Canvas& canvas) { graphs::DrawGraphStrip(in_, layout_, canvas, aliased); });
        stripImage->SetImage(picture_);
        // The scale is white where the window's background would show the labels.
        const int scaleWidth = std::max(1, scaleImage_->width());
        scalePicture_ =
            DrawPicture(scaleWidth, graphs::StripHeight, ratio, [&](graphs::Canvas& scale) {
                scale.SetPen({graphs::colors::White});
                scale.Rectangle(0, 0, scale.Width(), scale.Height());
                graphs::DrawDoeStripScale(in_, scale.Width(), scale);
            });
        scaleImage_->SetImage(scalePicture_);
        emit redrawn();
    }
    if (bigGraph_ && bigGraph_->isVisible()) bigGraph_->DrawBigGraph();
}

QWidget* GraphStripWidget::ScaleImage() const {
    return scaleImage_;
}

void GraphStripWidget::BigGraph(int x) {
    if (commitEdit_) commitEdit_();
    const int column = ColumnAt(x);
    if (column > 0 && bigGraph_)
        bigGraph_->ShowGraph(column, graphs::BigGraphKindForStrip(in_.settings.graphKind));
}

void GraphStripWidget::CopyThisGraph(int x) {
    if (commitEdit_) commitEdit_();
    const int column = ColumnAt(x);
    if (column > 0 && bigGraph_)
        bigGraph_->CopyGraph(column, graphs::BigGraphKindForStrip(in_.settings.graphKind));
}

void GraphStripWidget::CopyAllGraphs() {
    if (commitEdit_) commitEdit_();
    if (!picture_.isNull()) platform_.clipboard.SetImage(picture_);
}

void GraphStripWidget::SavePictureAs() {
    if (!picture_.isNull()) SavePicture(picture_, platform_);
}

} // namespace statrix
