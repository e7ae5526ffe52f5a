// The one-page capability study on the canvas: the Xbar (or individuals) chart with its range,
// S or moving range chart, the last 25 subgroups, the histogram with the limits, the target and
// the within and overall normal curves, the normal probability plot with its Anderson-Darling p
// and confidence bands, the capability plot of the within and overall ±3 sigma intervals
// against the limits, and the table of the indices, their intervals and the PPM figures.
#pragma once

#include "canvas/canvas.h"
#include "capability/capability.h"
#include "spc/chartdrawing.h"

namespace statrix::capability {

struct ReportLook {
    int width = 1200;
    int height = 900;
    int decimals = 4; // of the limit values on the control chart
};

struct PanelRect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
};

// A bar of the histogram: its rectangle on the page and the values it counts, from <= v < to
// (the last bar takes its upper end too).
struct DrawnBar {
    PanelRect rect;
    double from = 0, to = 0;
    int count = 0;
};

// Where the parts of the page went (page pixels), for a window's hover read-out and for tests.
struct DrawnReport {
    PanelRect chart, lastSubgroups, histogram, probability, capabilityPlot, table;
    spc::DrawnChart chartPanels;                  // the control chart's panels, in page pixels
    PanelRect histogramPlot;                      // the histogram's plot area
    std::vector<DrawnBar> histogramBars;          // every bin, empty ones included, ascending
    PanelRect probabilityPlot;                    // the probability plot's area
    std::vector<graphs::Point> probabilityPoints; // one per value, ascending values
};

// Draws the study of `result` over the whole canvas; a result that is not Ok() gets its message
// on a blank page. A part whose figures are missing (no chart, no sigma) says so in its place.
DrawnReport DrawCapabilityReport(const CapabilityResult& result, const ReportLook& look,
                                 graphs::Canvas& canvas);

} // namespace statrix::capability
