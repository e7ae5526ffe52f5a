// The Weibull plot (Weibull mode): every data column's failures on Weibull probability paper
// (logarithmic time axis labelled at every decade, ln(ln(1 / (1 - F))) probability axis labelled
// at the usual percentages), the fitted lines, the confidence bound curves, a legend and the value
// read-out under the mouse pointer.
#pragma once

#include "canvas/canvas.h"
#include "canvas/drawing.h"
#include "workspace/workspace.h"

#include <string>

namespace statrix {

// Where the last drawing put its plot and what its axes span, kept for the read-out: the time
// axis from the decade L at pixel column `left` over `span` pixels to the decade U, the
// probability axis from 0.1 % at pixel row `bottom` up over `height` pixels to 99.9 %.
struct WeibullPlotScale {
    double lnLow = 0;  // ln L, the lower decade
    double lnSpan = 0; // ln U - ln L
    int width = 0;
    int height = 0;
    int left = 0, span = 0;            // the time axis
    int bottom = 0, rows = 0;          // the probability axis (rows: its height in pixels)
    int titleLeft = 0, titleRight = 0; // the columns the title "Weibull Graph" spans
    // Pixel column of time t and pixel row of failure probability F (0 < F < 1).
    int X(double t) const;
    int Y(double F) const;
};

// The decades of a time range: L the power of ten below lo (10 for lo of 0 or below; L <= lo when
// lo > 1), U the smallest power of ten above hi.
struct WeibullDecades {
    double low = 10;
    double high = 10;
};
WeibullDecades WeibullDecadesFor(double lo, double hi);

// Draws the whole plot for the workspace as the last recalculation left it, on a W x H canvas:
// the life data (ReadLifeData) of the graph's parts and the life arrays, the common scale of the
// analysis, the names of the data and the bounds chosen in the settings.
WeibullPlotScale DrawWeibullPlot(const graphs::GraphInput& in, const LifeDataArrays& life,
                                 graphs::Canvas& canvas, int W, int H);

// The read-out at (mx, my): "X-axis " + time with the current decimals + " Y-axis " + percent
// ("%.1f") + five spaces.
std::string WeibullReadout(const WorkspaceSettings& settings, const WeibullPlotScale& scale, int mx,
                           int my);

// Where the window shows the read-out over the picture: in the band above the plot, at x = 40
// when a text `textWidth` pixels wide ends 8 pixels before the title, else right-aligned after
// it, else (a pane too narrow for both) at the left edge, over the title.
constexpr int kWeibullReadoutY = 5;
graphs::Point WeibullReadoutPlace(const WeibullPlotScale& scale, int textWidth);

} // namespace statrix
