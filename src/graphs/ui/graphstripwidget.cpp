// GraphStripWidget: draws the graph strip on a QImage and opens the big graph window.
#include "graphs/ui/graphstripwidget.h"

#include "graphs/ui/graphwindow.h"
#include "platform/qimagecanvas.h"
#include "widgets/graphimage.h"
#include "widgets/picturefile.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

namespace statrix {

// Keeps the strip's picture in step with the result table and turns clicks and menu entries into
// calls on the big graph window. A new layout is stored and painted at once: DrawGraphStrip builds
// a drawing, renders it to an image for the screen and announces it with redrawn. The drawing is
// kept for copying and saving. Mouse positions are mapped to analysis columns through the stored
// layout, so layout and picture have to change together.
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
    // The shortcut's context is the widgets that hold the action, so adding it here lets Ctrl+C
    // work while the strip or one of its children has the focus.
    addAction(copyAll);
    stripPopupMenu->addAction("Save picture...", this, &GraphStripWidget::SavePictureAs);
    stripImage->SetPopupMenu(stripPopupMenu);
    stripImage->onClick = [this](int x, int) {
        // The commit comes first because it can recalculate; the column is then looked up in the
        // layout in force afterwards.
        if (commitEdit_) commitEdit_();
        const int column = ColumnAt(x);
        // A click beside every slot yields 0 and ends here, without opening a graph or emitting
        // columnClicked.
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

void GraphStripWidget::DrawGraphStrip() {
    if (!graphsEnabled_) return;
    // With "Graph" unticked the last picture and drawing stay as they are and redrawn is not
    // emitted, but a visible big graph is still refreshed below.
    if (in_.settings.showGraph) {
        // The layout is captured by value, so a later copy or save keeps the slots of this
        // picture. in_ and doeAliased_ are reached through this each time the drawing runs, so the
        // widget has to outlive it.
        drawing_ = {graphs::StripPictureWidth(layout_), graphs::StripHeight,
                    [this, layout = layout_](graphs::Canvas& canvas) {
                        graphs::DrawGraphStrip(in_, layout, canvas,
                                               doeAliased_ != nullptr
                                                   ? std::span<const char>(*doeAliased_)
                                                   : std::span<const char>());
                    }};
        picture_ = RenderBitmap(drawing_, devicePixelRatioF());
        stripImage->SetImage(picture_);
        // The scale is white where the window's background would show the labels.
        QImageCanvas scale(std::max(1, scaleImage_->width()), graphs::StripHeight,
                           devicePixelRatioF());
        scale.SetPen({graphs::colors::White});
        scale.Rectangle(0, 0, scale.Width(), scale.Height());
        graphs::DrawDoeStripScale(in_, scale.Width(), scale);
        scalePicture_ = scale.Finish();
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
    CopyPicture(drawing_, devicePixelRatioF(), platform_);
}

void GraphStripWidget::SavePictureAs() {
    SavePicture(drawing_, platform_);
}

} // namespace statrix
