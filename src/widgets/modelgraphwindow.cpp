/*
 * Shows one of three model pictures in a tool window and lets the user read values off it, copy it
 * or save it. The Show methods store their data, set shown_ and go through Present to Redraw,
 * which wraps the drawing code in drawing_ as a callback and renders picture_ from it. Copying and
 * saving start from drawing_, not from picture_, so the callback reads the members as they stand
 * at that moment. ReadOut depends on what the last Redraw left behind: the side length in drawing_
 * and, for a surface, the maps in maps_.
 */
#include "widgets/modelgraphwindow.h"

#include "canvas/drawing.h"
#include "widgets/graphimage.h"
#include "widgets/picturefile.h"

#include <QAction>
#include <QMenu>
#include <QResizeEvent>

namespace statrix {

ModelGraphWindow::ModelGraphWindow(const Workspace& ws, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool), ws_(ws), platform_(platform) {
    setObjectName(QStringLiteral("Graphs"));
    setWindowTitle(QStringLiteral("Graphs"));
    setMinimumSize(200, 160);
    resize(640, 612);

    graphImage = new GraphImage(this);
    graphImage->setObjectName(QStringLiteral("graphImage"));
    graphImage->setCursor(Qt::CrossCursor);
    graphImage->onMouseMove = [this](int x, int y) { ReadOut(x, y); };

    popup_ = new QMenu(this);
    QAction* copy = popup_->addAction(QStringLiteral("Copy"), this, &ModelGraphWindow::CopyPicture);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to the window as well as to the popup: a shortcut is matched through the widgets its
    // action belongs to, so Ctrl+C works with the focus in the window or a child while the menu is
    // closed.
    addAction(copy);
    popup_->addAction(QStringLiteral("Copy current value"), this,
                      &ModelGraphWindow::CopyCurrentValue);
    popup_->addAction(QStringLiteral("Save picture..."), this, &ModelGraphWindow::SavePictureAs);
    showAll_ = popup_->addAction(QStringLiteral("Show All"), this, &ModelGraphWindow::Redraw);
    // Offered by the menu's design but not working yet: hidden.
    popup_->addAction(QStringLiteral("Show this graph only"))->setVisible(false);
    popup_->addAction(QStringLiteral("Show this Graph in 3D"))->setVisible(false);
    graphImage->SetPopupMenu(popup_);
}

// Redraws explicitly, because a window already open at the same size gets no resize event and
// would keep the old picture.
void ModelGraphWindow::Present() {
    show();
    raise();
    Redraw();
}

void ModelGraphWindow::ShowRegression(std::vector<double> y, std::vector<double> fitted, double lo,
                                      double hi) {
    y_ = std::move(y);
    fitted_ = std::move(fitted);
    lo_ = lo;
    hi_ = hi;
    shown_ = Picture::Regression;
    setWindowTitle(QStringLiteral("Regression Graph"));
    Present();
}

void ModelGraphWindow::ShowCorrelation(std::vector<int> columns, std::vector<std::string> names) {
    columns_ = std::move(columns);
    names_ = std::move(names);
    shown_ = Picture::Correlation;
    setWindowTitle(QStringLiteral("Correlation Graphs"));
    Present();
}

void ModelGraphWindow::ShowSurface(SurfaceModel model, std::vector<std::string> names) {
    model_ = std::move(model);
    names_ = std::move(names);
    shown_ = Picture::Surface;
    setWindowTitle(QStringLiteral("Response surface Graphs"));
    Present();
}

// The check comes first because ShowSurface would open a closed window. An open one changes to the
// maps whatever picture it showed before.
void ModelGraphWindow::SurfaceRefitted(SurfaceModel model, std::vector<std::string> names) {
    if (!isVisible()) return;
    ShowSurface(std::move(model), std::move(names));
}

void ModelGraphWindow::Redraw() {
    // The side is captured by value but the data through this, so a copy made later keeps the
    // layout of the last redraw.
    const int L = graphs::ModelPictureSide(width(), height());
    // The response-surface maps keep the values of the last drawing for the read-out; a picture
    // rendered for the clipboard or a file draws the same maps again.
    drawing_ = {L, L, [this, L](graphs::Canvas& canvas) {
                    switch (shown_) {
                    case Picture::None:
                        graphs::ClearPicture(canvas, L, L);
                        break;
                    case Picture::Regression:
                        graphs::DrawRegressionGraph(canvas, L, y_, fitted_, lo_, hi_);
                        break;
                    case Picture::Correlation:
                        graphs::DrawCorrelationGraphs(canvas, L, ws_.analysis, columns_, names_);
                        break;
                    case Picture::Surface:
                        maps_ = graphs::DrawSurfaceGraphs(canvas, L, model_, names_,
                                                          ws_.settings.decimals);
                        break;
                    }
                }};
    // Rendering runs the callback, and that is what fills maps_ for a surface; ReadOut must not
    // look up the new picture before this.
    picture_ = RenderBitmap(drawing_, devicePixelRatioF());
    graphImage->SetOverlay({}, {});
    showAll_->setVisible(shown_ == Picture::Surface);
    graphImage->setGeometry(4, 6, L, L);
    graphImage->SetImage(picture_);
}

void ModelGraphWindow::ReadOut(int x, int y) {
    const int decimals = ws_.settings.decimals;
    if (shown_ == Picture::Regression) {
        const auto text = graphs::RegressionReadout(drawing_.width, lo_, hi_, decimals, x, y);
        // A position without a value leaves currentValue_ alone, so the last value read can still
        // be copied once the pointer has moved off the graph.
        if (!text) return;
        currentValue_ = *text;
    } else if (shown_ == Picture::Surface) {
        const auto readout = graphs::SurfaceMapReadout(maps_, decimals, x, y);
        if (!readout) return;
        currentValue_ = readout->text;
        // The cell's numbers and the read-out over the picture, where the maps leave room for
        // them clear of the legend.
        graphImage->SetOverlay(
            QString::fromStdString(readout->cell + "\n" + readout->text).trimmed(),
            QPoint(maps_.readout.x, maps_.readout.y));
    } else {
        // The correlation matrix and the empty picture have no read-out.
        return;
    }
    graphImage->setToolTip(QString::fromStdString(currentValue_));
}

void ModelGraphWindow::CopyPicture() {
    // The qualifier is needed: inside the class the plain name finds the member without
    // parameters, not the free function.
    statrix::CopyPicture(drawing_, devicePixelRatioF(), platform_);
}

void ModelGraphWindow::CopyCurrentValue() {
    platform_.clipboard.SetText(currentValue_);
}

void ModelGraphWindow::SavePictureAs() {
    SavePicture(drawing_, platform_);
}

void ModelGraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizing while hidden needs no drawing, since Present redraws whenever the window is shown.
    if (isVisible()) Redraw();
}

} // namespace statrix
