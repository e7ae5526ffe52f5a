// The pictures of the regression graph window: the observed responses against the fitted values
// of a linear regression, the matrix of scatter plots of the columns of a correlation matrix, and
// the matrix of response-surface maps of a fitted response-surface model, each on a square
// picture with its value read-out under the mouse pointer.
#pragma once

#include "canvas/canvas.h"
#include "doe/responsesurface.h"
#include "workspace/workspace.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace statrix::graphs {

// The side of the square picture: the smaller of client width - 40 and client height - 12,
// never below 1.
int ModelPictureSide(int clientWidth, int clientHeight);

// Observed response y against fitted value yhat on an L x L picture, both axes on one
// nice-number scale over lo..hi (the smallest and largest of all y and yhat), titled "Fitted
// values" and "Response", with the red line of a perfect fit (the diagonal) and a legend.
void DrawRegressionGraph(Canvas& canvas, int L, std::span<const double> y,
                         std::span<const double> fitted, double lo, double hi);
// The fitted value and response at picture pixel (x, y), "x, y" with `decimals` decimals;
// nothing when lo..hi is empty.
std::optional<std::string> RegressionReadout(int L, double lo, double hi, int decimals, int x,
                                             int y);

// The upper triangle of scatter plots of analysis columns c1..ck (k >= 2): row i plots c_i
// downwards against c_(d+1) across for d = i..k-1; `names` are the columns' names. Each row's
// axis runs along its first cell's left edge and each column's under its lowest cell, ticked at
// nice numbers and titled with the column's name. A cell shows
// points when its across column has more than 2 values and both columns have spread.
void DrawCorrelationGraphs(Canvas& canvas, int L, const AnalysisState& analysis,
                           const std::vector<int>& columns, const std::vector<std::string>& names);

// The colour of class 0 (blue, low) to 10 (black, high) of the response-surface maps.
Color SurfaceClassColor(int cls);

// What the window keeps of a drawn response-surface picture for its read-out.
struct SurfaceMaps {
    int side = 0;     // L
    int factors = 0;  // F
    int cellSide = 0; // cw
    // Cell (row i, column factor j) starts at (originX + (j - 2) (cw + 1), originY + (i - 1)
    // rowPitch): the cells of a row touch, the rows stand an axis apart.
    int originX = 26, originY = 26, rowPitch = 0;
    std::vector<double> values; // per picture pixel (row-major, L x L), 0 where none computed
    double min = 0, max = 0;
    // Where the window may show its read-out (two lines of text) over the picture without
    // covering the maps, their axes or the legend: its top left corner.
    Point readout;
    // The span of every factor f over its maps (index f, 0 unused): its design levels' lowest
    // to highest in the units as typed; -1 to +1 for a model without coding.
    std::vector<double> low, high;
};

// The matrix of response-surface maps of `model` over factor columns 1 to F (names[f - 1] the
// name of factor f): one cell per pair of factors i < j, factor j across and i downwards, each
// over its design levels from lowest to highest in the units as typed, every other factor held
// at its centre; the pixels coloured in 11 classes from the lowest (blue) to the highest (black)
// value, the class boundaries drawn as dark gray contour lines labelled with their values where
// they cross the cell's middle row and column, the design's runs as white circles (the maps reach
// a few pixels beyond the design's levels, so runs at the ends stand inside), each row's factor
// as an axis along its first cell's left edge and each column's under its lowest cell (nice
// levels, the factor's name, " (coded)" when the model has no coding of it), the legend of the
// classes below the first cell's axis and, beside it, the held levels of the other factors. With
// fewer than 2 terms or 2 factors only the legend is drawn.
SurfaceMaps DrawSurfaceGraphs(Canvas& canvas, int L, const SurfaceModel& model,
                              const std::vector<std::string>& names, int decimals);

// The read-out over a map at picture pixel (x, y): the value stored there, " X-axis ", u,
// " Y-axis ", v (the levels as typed) and three blanks, and the cell's column and row (from 1) as
// "column, row"; nothing outside the cells.
struct SurfaceReadout {
    std::string text;
    std::string cell;
};
std::optional<SurfaceReadout> SurfaceMapReadout(const SurfaceMaps& maps, int decimals, int x,
                                                int y);

} // namespace statrix::graphs
