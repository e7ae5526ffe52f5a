// The graph strip of the main window: one small graph (histogram, boxplot, time series,
// correlation or the DOE effects graph) above each visible result table column, exactly as wide as
// that column.
#pragma once

#include "canvas/canvas.h"
#include "canvas/drawing.h"
#include "workspace/textgrid.h"
#include "workspace/workspace.h"

#include <span>
#include <string>
#include <vector>

namespace statrix::graphs {

constexpr int StripHeight = 100;

enum StripKind : int {
    StripHistogram = 0,
    StripBoxplot = 1,
    StripTimeSerie = 2,
    StripCorrelation = 3,
    StripDoe = 4,
};

// The visible part of the result table: slot i (from 0) shows analysis column firstColumn + i
// and is widths[i] pixels wide (the width of that result column). `hiddenLeft` pixels of the
// first slot lie left of the strip: a table scrolled to its last columns aligns the last one
// with its right edge and shows only part of its first column, and the strip follows it pixel
// for pixel.
struct StripLayout {
    int firstColumn = 1;
    std::vector<int> widths;
    int hiddenLeft = 0;
};

// The slots for a result table scrolled so that `firstColumn` is its first column in view, of
// which `hiddenLeft` pixels are scrolled out on the left, and `visibleWidth` pixels of data
// columns are in view: every column from firstColumn up to and including the one after the last
// fully visible column, with the table's widths.
StripLayout StripLayoutFor(const TextGrid& resultTable, int firstColumn, int visibleWidth,
                           int hiddenLeft = 0);

// Left pixel of each slot: x_0 = −hiddenLeft, x_(i+1) = x_i + w_i + 1.
std::vector<int> StripSlotLefts(const StripLayout& layout);
// Width of the whole strip picture (at least 1): the last slot's frame ends at x + w + 2.
int StripPictureWidth(const StripLayout& layout);
// The analysis column whose slot holds pixel column x (a border shared by two slots belongs to
// the left one), or 0 when x lies beside every slot or left of the picture.
int StripColumnAt(const StripLayout& layout, int x);

// DrawGraphStrip: paints every slot as a white rectangle with a black outline, then the graph of
// the kind chosen in the settings for each analysis column that has n > 2 and a non-zero standard
// deviation; the DOE effects graph (doeeffects.h) draws every level group with values. Draws
// nothing when "Graph" is not ticked.
// `aliased`: the interactions the ANOVA found aliased (DoeAliasedInteractions), drawn dashed.
void DrawGraphStrip(const GraphInput& in, const StripLayout& layout, Canvas& canvas,
                    std::span<const char> aliased = {});

// The scale labels (high end at the top of the strip, low end below): the common scale's ends,
// shown when "Graph" and "Same Axis" are ticked and the kind is the boxplot or the time series;
// with the DOE effects graph (GRR and DOE modes) the ends of its own range whenever "Graph" is
// ticked, and `scale`: the window shows the graph's value axis (DrawDoeStripScale) in their
// place.
struct StripRangeLabels {
    bool visible = false;
    bool scale = false;
    std::string high;
    std::string low;
};
StripRangeLabels StripLabels(const GraphInput& in);

// Whether "Same Axis" is offered beside the strip for the chosen kind.
bool StripOffersSameAxis(int kind);

} // namespace statrix::graphs
