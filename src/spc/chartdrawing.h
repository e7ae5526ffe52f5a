// The control chart's picture on the canvas: the chart panel with its centre line, its limits
// (values printed at their right ends), the zone lines on request, the points joined, flagged
// points red with their test numbers; under the variables charts the second panel (moving range,
// range or S) with its own limits; the subgroup or point index along the x axis and a title that
// names the chart and the data column.
#pragma once

#include "canvas/canvas.h"
#include "spc/chart.h"

namespace statrix::spc {

struct ChartDrawing {
    int width = 800;
    int height = 600;
    bool zones = false; // the ±1 and ±2 sigma lines of the main panel
    int decimals = 4;   // of the limit values printed at the right end; more where fewer would
                        // show under three significant digits
};

// Where the panels and points went, for the window's hover read-out and for tests.
struct DrawnPanel {
    int left = 0, top = 0, right = 0, bottom = 0; // plot rectangle (right, bottom exclusive)
    std::vector<graphs::Point> points;            // pixel of each point of the panel, in order
};
struct DrawnChart {
    DrawnPanel main;
    DrawnPanel second; // empty without a second panel
};

// Draws `chart` (which must be Ok()) over the whole canvas.
DrawnChart DrawControlChart(const ChartResult& chart, const ChartDrawing& look,
                            graphs::Canvas& canvas);

} // namespace statrix::spc
