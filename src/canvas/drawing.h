// Drawing conventions shared by every graph: value-to-pixel mapping and its rounding, the frame,
// the point marks, outlier classes, tolerance lines, the normal curve over a histogram and the
// number texts. The graphs read the workspace through GraphInput, the parts they draw from.
#pragma once

#include "canvas/canvas.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace statrix::graphs {

// Pixel positions round to the nearest integer with halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4), nearbyint in the default floating-point environment. Values that are not finite
// give 0, values far off any picture are pinned to +-1e6, so no overflow reaches the canvas.
inline int PixelRound(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1e6, 1e6);
    // Adding and removing 1.5 * 2^52 leaves no bits behind the binary point, so the hardware
    // rounds the sum to nearest with ties to even, exactly as nearbyint does, without the
    // library call that saves and restores the floating-point environment (it dominated the
    // redraw of a 10000-value time series). IEEE arithmetic is never reassociated here.
    constexpr double kRoundingShift = 6755399441055744.0;
    const double shifted = v + kRoundingShift;
    return static_cast<int>(shifted - kRoundingShift);
}

// x = o + round((v - lo) / (hi - lo) * S)
inline int AxisX(double v, double lo, double hi, int origin, int span) {
    return origin + PixelRound((v - lo) / (hi - lo) * span);
}
// y = o - round((v - lo) / (hi - lo) * S), o being the pixel row of lo
inline int AxisY(double v, double lo, double hi, int origin, int span) {
    return origin - PixelRound((v - lo) / (hi - lo) * span);
}

// The parts of the workspace a graph reads: the decimals and graph choices (settings), the
// column names (data), the column results, sorted and working values, common scale and level
// groups (analysis), and the result table's setting cells and the level strip (tables).
struct GraphInput {
    const WorkspaceSettings& settings;
    const DataTable& data;
    const AnalysisState& analysis;
    const ShownTables& tables;
};
inline GraphInput GraphInputOf(const Workspace& ws) {
    return {ws.settings, ws.data, ws.analysis, ws.tables};
}

// A white rectangle (0,0,w,h) outlined in black; pen black, brush white afterwards.
void ClearPicture(Canvas& canvas, int w, int h);

// Marks centred on (x,y) in the current pen and brush.
void OutlierMark(Canvas& canvas, int x, int y); // 3 x 3 square outline
void ExtremeMark(Canvas& canvas, int x, int y); // plus sign
void PointMark(Canvas& canvas, int x, int y);   // 3 x 3 square filled with the brush

// A column's results as the graphs draw them: a result the column does not have (the mean,
// last row and order statistics of an empty column, the spread of a single value) is drawn as 0.
struct DrawnColumn {
    double n = 0;
    double mean = 0;
    double sd = 0;
    int lastRow = 0;
    OrderStatistics order;
};
inline DrawnColumn Drawn(const ColumnResults& s) {
    return {s.summary.n, s.summary.mean.value_or(0), s.summary.sd.value_or(0),
            s.summary.lastRow.value_or(0), s.order.value_or(OrderStatistics{})};
}
inline DrawnColumn Drawn(const AnalysisState& analysis, int c) {
    return Drawn(analysis.ColumnStats[c]);
}

// n of column c as an index into SortedValues: never beyond the array.
inline int SortedCount(const AnalysisState& analysis, int c) {
    const double n = analysis.ColumnStats[c].summary.n;
    if (!(n > 0)) return 0;
    return static_cast<int>(std::min(n, static_cast<double>(analysis.SortedValues.Rows() - 1)));
}

// Range of an axis; drawable when hi - lo > 0.
struct ValueRange {
    double lo = 0;
    double hi = 0;
    bool Drawable() const { return hi - lo > 0; }
};
ValueRange DataRange(const AnalysisState& analysis, int c);            // minimum to maximum
ValueRange WhiskerExtendedRange(const AnalysisState& analysis, int c); // whiskers or extreme values
// The common scale of all analysis columns with a non-zero standard deviation; not drawable
// when no column contributed.
ValueRange CommonRange(const AnalysisState& analysis);

// Which mark a value beyond the box plot whiskers takes.
enum class OutlierClass { None, Outlier, Extreme };
// Box-plot classes: below the lower whisker an outlier while not below the lower extreme fence,
// above the upper whisker an outlier while not above the upper extreme fence.
OutlierClass LowerWhiskerClass(const OrderStatistics& st, double v);
OutlierClass UpperWhiskerClass(const OrderStatistics& st, double v);
// Calls mark(v, class) for every sorted value beyond a whisker: the lower half (sorted values 1 to
// round(n/2)) against the lower limits, the upper part (round(n/2) to n) against the upper ones.
template <typename MarkFn>
void ForEachWhiskerOutlier(const AnalysisState& analysis, int c, MarkFn&& mark);
// Fence classes of the big graph window: outside the outlier fences an outlier, outside the
// extreme fences an extreme.
OutlierClass FenceClass(const OrderStatistics& st, double v);

// Which of the three setting rows of the result table hold text for column c ("Nominal",
// "Max Tol.", "Min Tol."), with their values and colours.
struct ToleranceLine {
    double value = 0;
    Color color;
    const char* label = ""; // "Nominal", "USL" (upper tolerance) or "LSL" (lower tolerance)
};
std::vector<ToleranceLine> ToleranceLines(const GraphInput& in, int c);
// Draws every tolerance line of column c that lies strictly inside lo..hi; `draw(pos)` gets the
// pixel position along the value axis, computed by `toPixel(value)`.
template <typename ToPixel, typename Draw>
void ForEachToleranceLine(Canvas& canvas, const GraphInput& in, int c, const ValueRange& r,
                          ToPixel&& toPixel, Draw&& draw);

// DrawNormalCurve: the normal density with mean m and standard deviation s in red over a
// histogram whose axis maps lo..hi onto `span` pixels from `origin`; base is the pixel row of
// density 0 and V the vertical scale. Segments whose start lies outside the open interval
// (plotLeft, plotLeft + plotWidth) are not drawn, which clips the curve to its plot.
struct NormalCurveGeometry {
    double lo = 0, hi = 1;
    int origin = 0;
    int span = 0;
    int base = 0;
    double vScale = 0;
    int plotLeft = 0;
    int plotWidth = 0;
};
void DrawNormalCurve(Canvas& canvas, double m, double s, const NormalCurveGeometry& g);

// The heights d[1..41] of the curve: row 1 of the normal table, the standard normal density at
// z = -4.0 + 0.1 (k - 1); 0 outside 1..41.
double NormalCurveHeight(int k);

// A value in the user's number format ("%." + N + "f").
std::string ValueText(const WorkspaceSettings& settings, double v);
// Fixed notation with `digits` decimals after rounding to `precision` significant digits;
// scientific notation when the integer part has more than `precision` digits. The end labels of
// the common range use precision 9 - N and N decimals.
std::string FixedPrecisionText(double v, int precision, int digits);

// The column's name (input table row 1), or its letters when the name is empty.
std::string ColumnTitle(const DataTable& data, int c);

// ---- templates ----

template <typename MarkFn>
void ForEachWhiskerOutlier(const AnalysisState& analysis, int c, MarkFn&& mark) {
    const OrderStatistics st = Drawn(analysis, c).order;
    const int n = SortedCount(analysis, c);
    if (n < 1) return;
    const double* x = analysis.SortedValues.Column(c);
    const int half = std::max(1, PixelRound(n / 2.0));
    // The values are sorted: the lower outliers lead the lower half and the upper ones close
    // the upper part, so only those are visited.
    for (int i = 1; i <= half && x[i] < st.lowerWhisker; ++i)
        mark(x[i], LowerWhiskerClass(st, x[i]));
    const double* first = std::upper_bound(x + half, x + n + 1, st.upperWhisker);
    for (const double* p = first; p != x + n + 1; ++p) mark(*p, UpperWhiskerClass(st, *p));
}

template <typename ToPixel, typename Draw>
void ForEachToleranceLine(Canvas& canvas, const GraphInput& in, int c, const ValueRange& r,
                          ToPixel&& toPixel, Draw&& draw) {
    for (const ToleranceLine& t : ToleranceLines(in, c)) {
        if (!(r.lo < t.value && t.value < r.hi)) continue;
        canvas.SetPenColor(t.color);
        draw(toPixel(t.value));
        canvas.SetPenColor(colors::Black);
    }
}

} // namespace statrix::graphs
