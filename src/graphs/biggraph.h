// The big graph window's pictures: one analysis column as a large histogram, boxplot, time
// series, correlation plot, individual dot plot, distribution fit or control chart, with the
// text summary shown beside it and the value read-out under the mouse pointer.
#pragma once

#include "canvas/canvas.h"
#include "canvas/drawing.h"
#include "graphs/doeeffects.h"
#include "workspace/workspace.h"

#include <optional>
#include <string>

namespace statrix::graphs {

enum BigGraphKind : int {
    BigHistogram = 0,
    BigBoxplot = 1,
    BigTimeSerie = 2,
    BigCorrelation = 3,
    BigIndDotPlot = 4,
    BigDistFit = 5,
    BigControlChart = 6,
    BigDoeEffects = 7, // GRR and DOE modes: the DOE effects graph of every level group
};
constexpr int BigGraphKindCount = 8;

// The kind a click on the graph strip opens: the strip's kind of the same index, except that the
// strip's DOE effects graph opens the big DOE effects graph.
int BigGraphKindForStrip(int stripKind);

// The window's choices: analysis column, kind, "Square" and "Same Axis".
struct BigGraphChoice {
    int column = 1;
    int kind = BigHistogram;
    bool square = true;
    bool sameAxis = false;
};

struct PictureSize {
    int width = 1;
    int height = 1;
};
// W = client width - 100 and H = client height - 12, both the smaller of the two with "Square";
// the distribution fit is always square with side min(client width - 40, client height - 12).
// Never below 1 x 1.
PictureSize BigGraphPictureSize(int clientWidth, int clientHeight, const BigGraphChoice& choice);

// DrawBigGraph: the chosen kind for the chosen column on a W x H picture, starting with a white
// rectangle outlined in black. The DOE effects graph shows every level group and fills the chosen
// column's slot silver. A column that does not meet the kind's condition leaves the
// picture blank (the distribution fit keeps its titles and dividers); returns whether a graph
// was drawn.
// `doe`: the DOE effects graph's "± SD" and the interactions the ANOVA found aliased.
bool DrawBigGraph(const GraphInput& in, const BigGraphChoice& choice, int W, int H, Canvas& canvas,
                  const DoeGraphOptions& doe = {});

// The text summary (confidence intervals of mean and standard deviation, tails and quartiles),
// CR LF line ends; nullopt when the column has no spread, so the window keeps its old text.
std::optional<std::string> BigGraphSummary(const GraphInput& in, int column);

// The read-out text for pointer position (X, Y) in a W x H picture of the choice, by inverting
// the kind's mapping; nullopt when the kind offers none or the graph is not drawn.
// `spread`: the DOE effects graph was drawn with its ± SD lines (its range includes them).
std::optional<std::string> BigGraphReadout(const GraphInput& in, const BigGraphChoice& choice,
                                           int W, int H, int X, int Y, bool spread = false);

} // namespace statrix::graphs
