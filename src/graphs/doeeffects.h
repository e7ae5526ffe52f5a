// The DOE effects graph of GRR and DOE modes: above every level group its mean, the means of
// one factor's levels joined into a main-effect line (with gray lines through mean ± one standard
// deviation when asked for), and for every interaction an interaction plot: the first factor's
// levels across, one coloured line per level of the second factor, both in their natural order,
// with a legend of the second factor's levels. An interaction the ANOVA found aliased, or one
// with empty cells, is drawn in dashed lines with a note that says so. Drawn slot by slot in the
// graph strip over the result columns, and as one picture in the big graph window.
#pragma once

#include "canvas/canvas.h"
#include "canvas/drawing.h"
#include "workspace/workspace.h"

#include <span>
#include <string>
#include <vector>

namespace statrix::graphs {

// Table D of the graph: per analysis column the interaction series it carries. For every
// interaction, series o is the o-th level of its second factor in natural order, and the mean of
// the cell of the k-th level of the first factor in natural order stands in the interaction's
// k-th column; a cell without values (or beyond the result table's columns) leaves a gap in its
// series.
struct DoeSeries {
    int count = 0;             // D[m][0]: N2 when the column is one of the plot's, else 0
    std::vector<double> means; // means[o] for series o = 1 to count (index 0 unused)
    std::vector<char> present; // whether series o got a mean in this column
    int interaction = -1;      // index into analysis.Levels.interactions of the series factor
};

// What the ANOVA made of each interaction, by index of analysis.Levels.interactions: nonzero
// where its row is aliased (its cells add nothing to the rows above it, "aliased" or "not
// estimable" in the ANOVA grid). Entries past the end count as estimated.
using DoeAliasedInteractions = std::vector<char>;

// How an interaction plot is marked. Its empty cells are those without values whose two levels
// both hold values (a blocked level, or one without responses, empties a whole line instead).
struct InteractionState {
    bool aliased = false;
    std::vector<std::string> emptyCells; // "l1 - l2", in natural order
    bool Marked() const { return aliased || !emptyCells.empty(); }
};
InteractionState InteractionStateOf(const GraphInput& in, int interaction,
                                    std::span<const char> aliased);
// The note on a marked plot: "not estimable: cell 1 - 15 empty" (aliased with empty cells),
// "aliased: not estimated", "cell 1 - 15 empty"; with `brief` the short form ("not estimable",
// "aliased", "cell empty"); "" when the plot is not marked. More than two empty cells are counted.
std::string InteractionNote(const InteractionState& state, bool brief = false);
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
    // The ANOVA's aliased interactions: their lines are dashed, with the brief note under the
    // legend at levelLabelTop.
    std::span<const char> aliased;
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

// The choices of the big DOE effects graph: the ± standard deviation lines and the ANOVA's
// aliased interactions.
struct DoeGraphOptions {
    bool spread = false;
    DoeAliasedInteractions aliased;
};

// The big graph window's DOE kind on a W x H picture already cleared. Left, the value axis with
// a tick and its value at every nice number of the range (AxisTicks); then one slot per main
// column (1 to M) in frames from the axis, the selected column's slot filled silver, factor
// names over their first slot and level names under each slot where they fit; then per
// interaction, after an axis of its own, its plot (one slot per level of the first factor, its
// level names under them, the name "int A - B" and the note over it) and the legend of the
// second factor's levels right of it. The vertical mapping is y(v) = H - 30 - round((v - lo) /
// (hi - lo) (H - 60)) over DoeEffectsRange (with the spread when it is drawn). False when nothing
// can be drawn.
bool DrawBigDoeEffects(const GraphInput& in, int selectedColumn, int W, int H, Canvas& canvas,
                       const DoeGraphOptions& options = {});

// Tick values of a value axis over lo..hi: multiples of a step of 1, 2 or 5 times a power of
// ten, about five of them; none when the range is empty.
std::vector<double> AxisTicks(double lo, double hi);

// The value axis beside the strip's DOE effects graph on a width x StripHeight picture: a tick
// at the right edge and its value right-aligned before it, at every tick of the range, on the
// strip's mapping y(v) = 82 - round((v - lo) / (hi - lo) 79). Nothing outside GRR and DOE modes.
void DrawDoeStripScale(const GraphInput& in, int width, Canvas& canvas);

} // namespace statrix::graphs
