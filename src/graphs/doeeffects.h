// The DOE effects graph of GRR and DOE modes: above every level group its mean, the means of
// one factor's levels joined into a main-effect line with gray lines through mean ± one standard
// deviation, and for every interaction an interaction plot (one coloured series per level of its
// second factor) with a legend in the slot after it. Drawn slot by slot, in the graph strip over
// the result columns and in the big graph window over all level groups.
#pragma once

#include "canvas/canvas.h"
#include "canvas/drawing.h"
#include "workspace/workspace.h"

#include <span>
#include <string>
#include <vector>

namespace statrix::graphs {

// Table D of the graph: per analysis column the interaction series it carries. For every
// interaction and every level l2 of its second factor, the mean of cell (l1, l2) stands in the
// interaction's l1-th column; a cell without values (or beyond the result table's columns) leaves
// a gap in its series.
struct DoeSeries {
    int count = 0;             // D[m][0]: N2 when the column carries points, else 0
    std::vector<double> means; // means[o] for series o = 1 to count (index 0 unused)
    std::vector<char> present; // whether series o got a mean in this column
    int interaction = -1;      // index into analysis.Levels.interactions of the series factor
};
// Indexed by analysis column (0 unused), up to MaxAnalysisColumns.
std::vector<DoeSeries> DoeSeriesTable(const GraphInput& in);

// The graph's own range: from the mean of analysis column 1 over the means of the main-effect
// columns with values (with `spread`, also mean ± standard deviation where it is not 0 and
// n > 2) and the means of every interaction cell with values.
ValueRange DoeEffectsRange(const GraphInput& in, bool spread = false);

// The analysis column whose level the main-effect slot of analysis column m plots: a factor's
// levels stand in their natural order across its slots.
int DoePlotColumn(const GraphInput& in, int m);

// One slot: its left pixel, width W (the result column's) and analysis column.
struct DoeSlot {
    int left = 0;
    int width = 0;
    int column = 0;
};

// Vertical mapping and placement: y(v) = base - round((v - lo) / (hi - lo) * span) (the strip
// keeps its lowest 14 pixels for level names); a mean equal
// to lo (and its ± standard deviation points) stands at `lowMean`; the white line that joins the
// frames of two slots of one factor runs from `frameTop` to `frameBottom`; legend line o stands
// at y = legendTop + 12 o - 10.
struct DoeEffectsGeometry {
    int base = 82;
    int span = 79;
    int lowMean = 79;
    int frameTop = 1;
    int frameBottom = 98;
    int legendTop = 0;
    // The level name under a main-effect point that is not the level of its slot (the factor's
    // levels were reordered), when it fits; none when 0.
    int levelLabelTop = 0;
    // The gray lines through mean ± one standard deviation of each level. Off unless asked for:
    // the spread of a level group holds the effects of every other factor and hides the lines.
    bool spread = false;
    // W of the column before the first slot (the previous centre of a line into the first slot).
    int firstPreviousWidth = 0;
};

// Draws the graph into the given slots (frames are the caller's). Nothing outside GRR and DOE
// modes.
void DrawDoeEffects(const GraphInput& in, std::span<const DoeSlot> slots,
                    const DoeEffectsGeometry& geometry, Canvas& canvas);

// The colour of series o: SeriesColors[o] below 16, black above.
Color DoeSeriesColor(int o);

// The last analysis column that holds a level group: M and every interaction cell after it.
int DoeLastColumn(const GraphInput& in);

// The big graph window's DOE kind: every level group from column 1 to DoeLastColumn side by side
// on a W x H picture already cleared, in frames from x 50 to W - 2 and y 25 to H - 25, the selected
// column's slot filled silver, the range's ends at (10, 10) and (10, H - 20), factor names over
// their first slot and level names under each slot where they fit. False when nothing can be drawn.
bool DrawBigDoeEffects(const GraphInput& in, int selectedColumn, int W, int H, Canvas& canvas);

} // namespace statrix::graphs
