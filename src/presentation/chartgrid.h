// The results table of a control chart: per stage the number of subgroups and values, the mean
// (p̄, defects per unit) the centre rests on, sigma within and how it was estimated, and each
// panel's centre line and limits; below them the points the tests for special causes flagged,
// with their panel, position, data row and tests. Formatting only: the chart is computed in spc/.
#pragma once

#include "presentation/toolgrid.h"
#include "spc/chart.h"
#include "spc/chartdrawing.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix::spc {

// Writes `chart` (which must be Ok()) into `grid`: labels in column 0 and one column per stage
// (headed by the stage label, or the data column's name without stages), the mean's label
// saying "(known)" for fixed limits; a heading row "Tests
// failed", "Point", "Row", "Tests" and one row per flagged point ("none" when no point is).
// Figures show `decimals` decimals, or more where fewer would show under three significant
// digits; a limit that steps with the subgroup size reads "stepped", one that does not exist
// "none".
void WriteChartGrid(tools::ToolGrid& grid, const ChartResult& chart, int decimals);

// The point under pixel (x, y) of a drawn chart: the panel (0 main, 1 second) whose plot holds
// the pixel and in it the point nearest along the x axis, when it lies within half the distance
// between points (at least 4 pixels). Empty elsewhere.
struct ChartHit {
    int panel = 0;
    int point = 0; // index into the panel's points
};
std::optional<ChartHit> HitChartPoint(const DrawnChart& drawn, int x, int y);

// The read-out of a point: its data row (the rows of a subgroup), the plotted value (CUSUM: the
// upper and lower sums), the subgroup or point number, the stage and the tests it failed, e.g.
// "Subgroup 3 (rows 9-12, n 4): Xbar 10.12". `subgroups` are the chart input's. Empty for a hit
// outside the chart.
std::string ChartReadout(const ChartResult& chart, const std::vector<Subgroup>& subgroups,
                         const ChartHit& hit, int decimals);

} // namespace statrix::spc
