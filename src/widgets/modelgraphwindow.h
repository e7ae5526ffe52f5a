// ModelGraphWindow, the graph window of the fitted models: the regression graph of a multiple
// linear regression, the scatter-plot matrix of a correlation matrix, or the response-surface
// maps of a fitted response-surface model, on a square picture with the value under the mouse
// pointer as tooltip, copying of the picture and of the value, and saving as PNG.
#pragma once

#include "documents/services.h"
#include "doe/modelgraphs.h"
#include "doe/responsesurface.h"
#include "platform/graphpicture.h"
#include "workspace/workspace.h"

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QMenu;

namespace statrix {

class GraphImage;

class ModelGraphWindow : public QWidget {
    Q_OBJECT

public:
    enum class Picture { None, Regression, Correlation, Surface };

    // `parent` is the main window: the window stays on top of it.
    ModelGraphWindow(const Workspace& ws, Platform& platform, QWidget* parent = nullptr);

    // Shows the window with the regression graph of (y, yhat) pairs over lo..hi.
    void ShowRegression(std::vector<double> y, std::vector<double> fitted, double lo, double hi);
    // Shows the scatter-plot matrix of analysis columns `columns` named `names`.
    void ShowCorrelation(std::vector<int> columns, std::vector<std::string> names);
    // Shows the response-surface maps of `model` over the factors named `names` (factor f at
    // f - 1).
    void ShowSurface(SurfaceModel model, std::vector<std::string> names);
    // A new fit while the window is open: the maps are drawn again (nothing when closed).
    void SurfaceRefitted(SurfaceModel model, std::vector<std::string> names);

    // Draws the current picture at the window's size ("Show All" for the maps).
    void Redraw();

    Picture Shown() const { return shown_; }
    // The picture shown, at the screen's device pixel ratio, and its drawing, which "Copy" and
    // "Save picture..." render; the read-out is shown over it, never in it.
    const QImage& Image() const { return picture_; }
    const GraphImage& View() const { return *graphImage; }
    const GraphDrawing& Drawing() const { return drawing_; }
    const std::string& CurrentValue() const { return currentValue_; }
    // The read-out for pointer position (x, y) in the picture: the tooltip text, and for the maps
    // also shown over the picture with the cell's numbers.
    void ReadOut(int x, int y);

    // The popup entries.
    void CopyPicture();      // "Copy"
    void CopyCurrentValue(); // "Copy current value"
    void SavePictureAs();    // "Save picture..."

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Present();

    const Workspace& ws_;
    Platform& platform_;
    GraphImage* graphImage = nullptr;
    QMenu* popup_ = nullptr;
    QAction* showAll_ = nullptr;
    QImage picture_;
    GraphDrawing drawing_;
    Picture shown_ = Picture::None;
    std::string currentValue_;

    std::vector<double> y_, fitted_;
    double lo_ = 0, hi_ = 0;
    std::vector<int> columns_;
    std::vector<std::string> names_;
    SurfaceModel model_;
    graphs::SurfaceMaps maps_;
};

} // namespace statrix
