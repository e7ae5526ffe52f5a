// The Weibull plot of the main window in Weibull mode, drawn at the control's size, its
// read-out under the mouse pointer (tooltip and text over the picture) and its popup menu "Copy
// Graph", "Copy current value" and "Save picture...".
#pragma once

#include "documents/services.h"
#include "platform/graphpicture.h"
#include "reliability/weibullplot.h"
#include "widgets/graphimage.h"
#include "workspace/workspace.h"

#include <string>

class QMenu;

namespace statrix {

class WeibullPlotView : public GraphImage {
    Q_OBJECT

public:
    WeibullPlotView(const Workspace& ws, Platform& platform, QWidget* parent = nullptr);

    // Draws the plot anew for the workspace as the last recalculation left it.
    void Redraw();
    // The read-out at picture pixel (x, y): WeibullReadout, shown as the tooltip and over the
    // picture above the plot (WeibullReadoutPlace).
    void ReadOut(int x, int y);
    const std::string& Readout() const { return readout_; }
    QMenu* Menu() const { return menu_; }
    // The drawing of the plot alone (no read-out), which "Copy Graph" and "Save picture..."
    // render.
    const GraphDrawing& Drawing() const { return drawing_; }

    // The popup menu's entries.
    void CopyGraph();
    void CopyCurrentValue();
    void SavePictureAs();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const Workspace& ws_;
    Platform& platform_;
    QMenu* menu_ = nullptr;
    WeibullPlotScale scale_;
    GraphDrawing drawing_;
    std::string readout_; // WeibullReadout
};

} // namespace statrix
