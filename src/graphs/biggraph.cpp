// The big graph window's pictures (see biggraph.h): histogram with normal curve and box plot,
// boxplot with outlier counts, time series, correlation, individual dot plot and the
// individuals control chart with its run rules; the distribution fit lives in distfit.cpp.
#include "graphs/biggraph.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "graphs/controlchart.h"
#include "graphs/distfit.h"
#include "graphs/doeeffects.h"
#include "graphs/graphstrip.h"
#include "graphs/histogram.h"
#include "numeric/distributions.h"
#include "numeric/numbertext.h"
#include "workspace/modes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace statrix::graphs {

namespace {

const Font kWindowFont{"Arial", 8, colors::Black, false};
const Font kArial10{"Arial", 10, colors::Black, false};

bool ValidColumn(int c) {
    return c >= 1 && c <= MaxAnalysisColumns;
}

DrawnColumn Stats(const GraphInput& in, int c) {
    return Drawn(in.analysis, c);
}

int LastRow(const GraphInput& in, int c) {
    return std::min(Stats(in, c).lastRow, in.analysis.CellValues.Rows() - 2);
}

std::string CountText(int n) {
    return FormatNumber(n, 0);
}

// Title in bold at y 10: the name centred on the middle, or the letters starting there.
void DrawTitle(const GraphInput& in, int c, int W, Canvas& canvas) {
    canvas.SetFont(kWindowFont);
    canvas.SetBold(true);
    const std::string name(in.data.InputTable.Cell(c, 1));
    if (name.empty())
        canvas.Text(PixelRound(W / 2.0), 10, ColumnLetters(c));
    else
        canvas.Text(PixelRound(W / 2.0 - canvas.TextWidth(name) / 2.0), 10, name);
    canvas.SetBold(false);
}

// The big histogram's layout. The bins are centred on lo, lo + b, ..., hi of the
// whisker-extended range; the value axis takes in the outer bin edges and every typed tolerance
// and nominal, widened to nice tick values. Counts run up from the base row, a box plot of the
// column stands in a strip between the bars and the value axis.
struct HistogramLayout {
    ValueRange bins;
    int k = 0;
    double binWidth = 0;
    AxisScale x;
    int left = 0, span = 0; // value axis: pixel of x.lo and its length
    int top = 0, base = 0;  // bars from the base row up to the top row
    bool boxPlot = true;    // the picture is high enough for the box plot strip
    int boxRow = 0;         // centre row of the box plot
    int axisRow = 0;        // the value axis line
};

constexpr int kHistogramLeft = 64; // room for the count texts and "Count"
constexpr int kHistogramRight = 16;
constexpr int kHistogramTop = 30;    // below the title
constexpr int kHistogramBottom = 44; // the value axis's ticks, texts and title

std::optional<HistogramLayout> LayoutHistogram(const GraphInput& in, int c, int W, int H) {
    const auto& st = Stats(in, c);
    const int n = SortedCount(in.analysis, c);
    HistogramLayout l;
    l.bins = WhiskerExtendedRange(in.analysis, c);
    l.left = kHistogramLeft;
    l.span = W - kHistogramLeft - kHistogramRight;
    l.axisRow = H - kHistogramBottom;
    l.boxRow = l.axisRow - 14;
    l.base = l.axisRow - 28;
    l.top = kHistogramTop;
    if (l.base - l.top < 40) {
        // A low picture keeps its bars and axes and leaves out the box plot.
        l.boxPlot = false;
        l.base = l.axisRow - 2;
        l.top = std::min(kHistogramTop, 16);
    }
    if (st.sd == 0 || n < 1 || !l.bins.Drawable() || l.span < 20 || l.base - l.top < 20)
        return std::nullopt;
    l.k = HistogramBinCount(n, false);
    l.binWidth = (l.bins.hi - l.bins.lo) / (l.k - 1);
    double lo = l.bins.lo - l.binWidth / 2, hi = l.bins.hi + l.binWidth / 2;
    for (const ToleranceLine& t : ToleranceLines(in, c)) {
        lo = std::min(lo, t.value);
        hi = std::max(hi, t.value);
    }
    l.x = LinearAxis(lo, hi, std::clamp(l.span / 70, 3, 10));
    // The last tick text stands centred on the axis's end: the right margin holds its half.
    const int room = BottomAxisRightRoom(l.x);
    if (room > kHistogramRight) {
        l.span = W - kHistogramLeft - room;
        if (l.span < 20) return std::nullopt;
        l.x = LinearAxis(lo, hi, std::clamp(l.span / 70, 3, 10));
        l.span = W - kHistogramLeft - std::max(room, BottomAxisRightRoom(l.x));
        if (l.span < 20) return std::nullopt;
    }
    return l;
}

// Tolerance and nominal lines across the plot, each with its label at the top beside it; a
// label that would run into the one before it moves down a line.
void DrawToleranceMarks(const GraphInput& in, int c, const HistogramLayout& l, Canvas& canvas) {
    std::vector<ToleranceLine> lines = ToleranceLines(in, c);
    std::sort(lines.begin(), lines.end(),
              [](const ToleranceLine& a, const ToleranceLine& b) { return a.value < b.value; });
    const Font font = canvas.CurrentFont();
    const int h = canvas.TextHeight("0");
    int rightOfLast = std::numeric_limits<int>::min(), row = 0;
    canvas.SetBrushClear();
    for (const ToleranceLine& t : lines) {
        const int x = AxisPixelX(l.x, t.value, l.left, l.span);
        canvas.SetPenColor(t.color);
        canvas.Line(x, l.top, x, l.axisRow - 1);
        canvas.SetPenColor(colors::Black);
        int left = x + 3;
        const int w = canvas.TextWidth(t.label);
        if (left + w > l.left + l.span) left = x - 3 - w; // at the right end: left of the line
        row = left < rightOfLast + 4 ? row + 1 : 0;
        // On a white backing, so that a label over the bars stays readable.
        const int top = l.top + 2 + row * h;
        canvas.SetPenColor(colors::White);
        canvas.SetBrushColor(colors::White);
        canvas.Rectangle(left - 1, top, left + w + 1, top + h);
        canvas.SetBrushClear();
        canvas.SetPenColor(colors::Black);
        canvas.SetFont({font.name, font.size, t.color, font.bold});
        canvas.Text(left, top, t.label);
        canvas.SetFont(font);
        rightOfLast = std::max(rightOfLast, left + w);
    }
    canvas.SetBrushColor(colors::White);
}

bool DrawHistogram(const GraphInput& in, int c, int W, int H, Canvas& canvas) {
    const std::optional<HistogramLayout> layout = LayoutHistogram(in, c, W, H);
    if (!layout) return false;
    const HistogramLayout& l = *layout;
    const auto& st = Stats(in, c);
    const int n = SortedCount(in.analysis, c);
    DrawTitle(in, c, W, canvas);
    canvas.SetFont(kWindowFont);
    const std::vector<int> counts =
        HistogramCounts(in.analysis.SortedValues.Column(c), n, l.bins.lo, l.bins.hi, l.k);
    const int cmax = *std::max_element(counts.begin(), counts.end());
    // Whole counts: at least 0..5, so the step is never below 1.
    const AxisScale y = LinearAxis(0, std::max(cmax, 5), std::clamp((l.base - l.top) / 40, 3, 8));
    const int height = l.base - l.top;
    auto px = [&](double v) { return AxisPixelX(l.x, v, l.left, l.span); };

    canvas.SetBrushColor(colors::Blue);
    // Bars narrower than 3 pixels would be all outline: they are outlined in their own colour.
    const bool narrow = l.binWidth / (l.x.hi - l.x.lo) * l.span < 3;
    if (narrow) canvas.SetPenColor(colors::Blue);
    for (int j = 0; j < l.k; ++j) {
        if (counts[j] == 0) continue;
        const double centre = l.bins.lo + j * l.binWidth;
        canvas.Rectangle(px(centre - l.binWidth / 2), l.base, px(centre + l.binWidth / 2),
                         AxisPixelY(y, counts[j], l.base, height));
    }
    canvas.SetPenColor(colors::Black);
    canvas.SetBrushColor(colors::White);

    // The normal density scaled to counts per bin: n b / s times the standard density.
    const int lo = px(l.bins.lo);
    DrawNormalCurve(canvas, st.mean, st.sd,
                    {l.bins.lo, l.bins.hi, lo, px(l.bins.hi) - lo, l.base,
                     n * l.binWidth / st.sd * height / (y.hi - y.lo), l.left, l.span});

    DrawToleranceMarks(in, c, l, canvas);

    DrawLeftAxis(canvas, y, l.left, l.base, height, "Count");
    DrawBottomAxis(canvas, l.x, l.left, l.span, l.axisRow, ColumnTitle(in.data, c));
    if (!l.boxPlot) return true;
    const int J = l.boxRow;
    canvas.SetBrushColor(colors::Silver);
    canvas.Rectangle(px(st.order.q1), J + 9, px(st.order.q3), J - 9);
    canvas.SetBrushColor(colors::White);
    const int med = px(st.order.median);
    canvas.Line(med, J + 8, med, J - 9);
    const int lw = px(st.order.lowerWhisker), uw = px(st.order.upperWhisker);
    canvas.Line(lw, J, px(st.order.q1), J);
    canvas.Line(lw, J + 5, lw, J - 5);
    canvas.Line(px(st.order.q3), J, uw, J);
    canvas.Line(uw, J + 5, uw, J - 5);
    ForEachWhiskerOutlier(in.analysis, c, [&](double v, OutlierClass cls) {
        if (cls == OutlierClass::Extreme)
            ExtremeMark(canvas, px(v), J);
        else
            OutlierMark(canvas, px(v), J);
    });
    return true;
}

ValueRange BoxplotRange(const GraphInput& in, const BigGraphChoice& ch) {
    return ch.sameAxis ? CommonRange(in.analysis) : DataRange(in.analysis, ch.column);
}

// ---- the framed kinds: boxplot, time series, correlation, dot plot, control chart ----
//
// Each has a plot rectangle with its value axis on the left, titled with the column's name, and
// (time series, control chart, correlation) an axis below. A legend row between the title and
// the plot names the series when there is more than one; horizontal reference lines are named
// right of the plot. The layout is computed from TextRoom, not from the canvas's metrics, so the
// read-out under the mouse pointer finds the same plot as the drawing.

struct Plot {
    int left = 0, top = 0, right = 0, bottom = 0;
    AxisScale x, y;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    int X(double v) const { return AxisPixelX(x, v, left, Width()); }
    int Y(double v) const { return AxisPixelY(y, v, bottom, Height()); }
    double XAt(int px) const {
        return x.lo + static_cast<double>(px - left) / Width() * (x.hi - x.lo);
    }
    double YAt(int py) const {
        return y.lo + static_cast<double>(bottom - py) / Height() * (y.hi - y.lo);
    }
};

enum class Swatch { Line, Circle, OutlierMark, ExtremeMark };
struct LegendEntry {
    Swatch swatch = Swatch::Line;
    Color color;
    std::string text;
};

constexpr int kPlotTop = 30;      // below the title
constexpr int kLegendTop = 27;    // first legend row
constexpr int kLegendRow = 16;    // height of a legend row
constexpr int kSwatch = 16;       // width of a legend entry's line or mark
constexpr int kLegendGap = 14;    // between two legend entries
constexpr int kEdge = 8;          // free pixels at the picture's edges
constexpr int kTitledBottom = 44; // below a titled axis: ticks, texts and title
constexpr int kBareBottom = 12;   // below a plot without an axis there
constexpr int kPlotRight = 16;    // right of a plot without line labels

int EntryRoom(const LegendEntry& e) {
    return kSwatch + 4 + TextRoom(e.text);
}

// The legend rows: entries left to right, a new row when the picture's width is used up.
std::vector<std::vector<const LegendEntry*>> LegendRows(const std::vector<LegendEntry>& entries,
                                                        int W) {
    std::vector<std::vector<const LegendEntry*>> rows;
    int used = 0;
    for (const LegendEntry& e : entries) {
        const int room = EntryRoom(e);
        if (rows.empty() || used + kLegendGap + room > W - 2 * kEdge) {
            rows.emplace_back();
            used = -kLegendGap;
        }
        rows.back().push_back(&e);
        used += kLegendGap + room;
    }
    return rows;
}

// The legend of more than one series, each row centred under the title.
void DrawLegend(Canvas& canvas, const std::vector<LegendEntry>& entries, int W) {
    if (entries.size() < 2) return;
    const int h = canvas.TextHeight("0");
    int top = kLegendTop;
    for (const auto& row : LegendRows(entries, W)) {
        int width = -kLegendGap;
        for (const LegendEntry* e : row) width += kLegendGap + EntryRoom(*e);
        int x = std::max(kEdge, (W - width) / 2);
        const int mid = top + h / 2;
        for (const LegendEntry* e : row) {
            switch (e->swatch) {
            case Swatch::Line:
                canvas.SetPenColor(e->color);
                canvas.Line(x, mid, x + kSwatch - 1, mid);
                canvas.SetPenColor(colors::Black);
                break;
            case Swatch::Circle:
                canvas.SetBrushColor(e->color);
                canvas.Ellipse(x + kSwatch / 2 - 3, mid - 3, x + kSwatch / 2 + 4, mid + 4);
                canvas.SetBrushColor(colors::White);
                break;
            case Swatch::OutlierMark:
                OutlierMark(canvas, x + kSwatch / 2, mid);
                break;
            case Swatch::ExtremeMark:
                ExtremeMark(canvas, x + kSwatch / 2, mid);
                break;
            }
            canvas.SetBrushClear();
            canvas.Text(x + kSwatch + 4, top, e->text);
            canvas.SetBrushColor(colors::White);
            x += EntryRoom(*e) + kLegendGap;
        }
        top += kLegendRow;
    }
}

int LegendHeight(const std::vector<LegendEntry>& entries, int W) {
    if (entries.size() < 2) return 0;
    return static_cast<int>(LegendRows(entries, W).size()) * kLegendRow + 4;
}

// What a framed kind puts around its plot.
struct PlotFrame {
    ValueRange y;
    bool yWhole = false;
    std::string yTitle;
    std::optional<ValueRange> x; // no axis below without it
    bool xWhole = false;
    std::string xTitle;
    std::vector<LegendEntry> legend;
    std::vector<std::string> lineLabels; // texts named right of the plot
};

std::optional<Plot> LayoutPlot(const PlotFrame& f, int W, int H) {
    Plot p;
    p.top = kPlotTop + LegendHeight(f.legend, W);
    p.bottom = H - (f.x ? kTitledBottom : kBareBottom);
    if (p.Height() < 20) return std::nullopt;
    const int yTarget = std::clamp(p.Height() / 40, 3, 8);
    p.y = f.yWhole ? WholeNumberAxis(f.y.lo, f.y.hi, yTarget) : LinearAxis(f.y.lo, f.y.hi, yTarget);
    p.left = kEdge + LeftAxisRoom(p.y, !f.yTitle.empty());
    int labels = 0;
    for (const std::string& t : f.lineLabels) labels = std::max(labels, TextRoom(t));
    p.right = W - (labels > 0 ? labels + 6 + kEdge : kPlotRight);
    if (p.Width() < 20) return std::nullopt;
    if (!f.x) return p;
    auto xAxis = [&] {
        const int xTarget = std::clamp(p.Width() / 70, 3, 10);
        return f.xWhole ? WholeNumberAxis(f.x->lo, f.x->hi, xTarget)
                        : LinearAxis(f.x->lo, f.x->hi, xTarget);
    };
    p.x = xAxis();
    // The last tick text stands centred on the axis's end: the right margin holds its half.
    const int room = BottomAxisRightRoom(p.x);
    if (W - p.right < room) {
        p.right = W - room;
        if (p.Width() < 20) return std::nullopt;
        p.x = xAxis();
        p.right = std::min(p.right, W - BottomAxisRightRoom(p.x));
        if (p.Width() < 20) return std::nullopt;
    }
    return p;
}

void DrawAxes(Canvas& canvas, const PlotFrame& f, const Plot& p) {
    DrawLeftAxis(canvas, p.y, p.left, p.bottom, p.Height(), f.yTitle);
    if (f.x) DrawBottomAxis(canvas, p.x, p.left, p.Width(), p.bottom, f.xTitle);
}

// A horizontal reference line across the plot and its name right of it.
struct LineLabel {
    int y = 0;
    std::string text;
    Color color;
};

// The names right of the plot, each centred on its line in the line's colour; a name that would
// overlap the one above it moves down, and none leaves the picture.
void DrawLineLabels(Canvas& canvas, std::vector<LineLabel> labels, const Plot& p) {
    std::stable_sort(labels.begin(), labels.end(),
                     [](const LineLabel& a, const LineLabel& b) { return a.y < b.y; });
    const Font font = canvas.CurrentFont();
    const int h = canvas.TextHeight("0");
    int below = std::numeric_limits<int>::min();
    canvas.SetBrushClear();
    for (const LineLabel& l : labels) {
        int top = std::max(l.y - h / 2, below);
        top = std::clamp(top, 0, std::max(0, canvas.Height() - h));
        canvas.SetFont({font.name, font.size, l.color, font.bold});
        canvas.Text(p.right + 6, top, l.text);
        below = top + h;
    }
    canvas.SetFont(font);
    canvas.SetBrushColor(colors::White);
}

std::vector<std::string> ToleranceLabels(const GraphInput& in, int c) {
    std::vector<std::string> out;
    for (const ToleranceLine& t : ToleranceLines(in, c)) out.emplace_back(t.label);
    return out;
}

// The tolerance lines inside the value axis or on one of its ends, across the plot; their names
// for DrawLineLabels. The ends are tick values rounded to the step's decimals, so a typed limit
// on an end may differ from it in the last bits: a billionth of the axis counts as on it.
std::vector<LineLabel> DrawToleranceLines(const GraphInput& in, int c, const Plot& p,
                                          Canvas& canvas) {
    std::vector<LineLabel> labels;
    const double slack = 1e-9 * (p.y.hi - p.y.lo);
    for (const ToleranceLine& t : ToleranceLines(in, c)) {
        if (!(p.y.lo - slack <= t.value && t.value <= p.y.hi + slack)) continue;
        const int y = p.Y(t.value);
        canvas.SetPenColor(t.color);
        canvas.Line(p.left + 1, y, p.right, y);
        canvas.SetPenColor(colors::Black);
        labels.push_back({y, t.label, t.color});
    }
    return labels;
}

// Circle of a data point centred on pixel (x, y), five pixels across.
void Circle(Canvas& canvas, int x, int y) {
    canvas.Ellipse(x - 2, y - 2, x + 3, y + 3);
}

void FillFor(Canvas& canvas, OutlierClass cls) {
    switch (cls) {
    case OutlierClass::Outlier:
        canvas.SetBrushColor(colors::Gray);
        break;
    case OutlierClass::Extreme:
        canvas.SetBrushColor(colors::Navy);
        break;
    // White is still a solid fill, so an ordinary point covers the connecting line that runs
    // beneath it.
    case OutlierClass::None:
        canvas.SetBrushColor(colors::White);
        break;
    }
}

// The point classes drawn, for the legend: "Value" and each class present, none when every
// point is plain.
std::vector<LegendEntry> ClassLegend(bool outlier, bool extreme, bool gap) {
    if (!outlier && !extreme && !gap) return {};
    std::vector<LegendEntry> e{{Swatch::Circle, colors::White, "Value"}};
    if (outlier) e.push_back({Swatch::Circle, colors::Gray, "Outlier"});
    if (extreme) e.push_back({Swatch::Circle, colors::Navy, "Extreme outlier"});
    if (gap) e.push_back({Swatch::Line, colors::Red, "Across empty rows"});
    return e;
}

// Lines between the values of rows 2 to g, black between neighbours and red across gaps; the
// value of input row r stands at data row r - 1 of the row axis.
void SeriesLines(const GraphInput& in, int c, int g, const Plot& p, Canvas& canvas) {
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    auto point = [&](int row) { return Point{p.X(row - 1), p.Y(v[row])}; };
    bool haveP = false;
    Point last;
    for (int row = 2; row <= g; ++row) {
        const bool here = valid[row] != 0;
        const bool next = row + 1 <= g && valid[row + 1] != 0;
        if (here && next) {
            const Point from = point(row), to = point(row + 1);
            canvas.Line(from.x, from.y, to.x, to.y);
            last = to;
            haveP = true;
        } else if (!here && next && haveP) {
            const Point to = point(row + 1);
            canvas.SetPenColor(colors::Red);
            canvas.Line(last.x, last.y, to.x, to.y);
            canvas.SetPenColor(colors::Black);
            last = to;
        } else if (here && !next && !haveP) {
            last = point(row);
            haveP = true;
        }
    }
}

ValueRange FenceRange(const DrawnColumn& st) {
    return {std::min(st.order.lowerFence, st.order.min),
            std::max(st.order.upperFence, st.order.max)};
}

// What the rows 2 to g of a column hold: the classes of their values by the fences and whether
// an empty row lies between two values (a red line bridges it).
struct SeriesClasses {
    bool outlier = false, extreme = false, gap = false;
    int outliers = 0, extremes = 0;
};
SeriesClasses ClassesOf(const GraphInput& in, int c, int g) {
    const auto& st = Stats(in, c);
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    SeriesClasses s;
    bool seen = false, emptyAfter = false;
    for (int row = 2; row <= g; ++row) {
        if (!valid[row]) {
            emptyAfter = emptyAfter || seen;
            continue;
        }
        s.gap = s.gap || emptyAfter;
        seen = true;
        const OutlierClass cls = FenceClass(st.order, v[row]);
        if (cls == OutlierClass::Outlier) ++s.outliers;
        if (cls == OutlierClass::Extreme) ++s.extremes;
    }
    s.outlier = s.outliers > 0;
    s.extreme = s.extremes > 0;
    return s;
}

// Rows 1 .. g - 1 of the data (input rows 2 .. g) on the axis below.
ValueRange RowRange(int g) {
    return {1, static_cast<double>(std::max(g - 1, 2))};
}

struct FramedGraph {
    PlotFrame frame;
    Plot plot;
};

std::optional<FramedGraph> Framed(PlotFrame frame, int W, int H) {
    const std::optional<Plot> p = LayoutPlot(frame, W, H);
    if (!p) return std::nullopt;
    return FramedGraph{std::move(frame), *p};
}

std::optional<FramedGraph> LayoutBoxplot(const GraphInput& in, const BigGraphChoice& ch, int W,
                                         int H, int outliers, int extremes) {
    const auto& st = Stats(in, ch.column);
    const ValueRange r = BoxplotRange(in, ch);
    if (!(st.n > 0) || st.sd == 0 || !r.Drawable()) return std::nullopt;
    PlotFrame f;
    f.y = r;
    f.yTitle = ColumnTitle(in.data, ch.column);
    f.legend = {{Swatch::OutlierMark, colors::Black, "o Outliers " + CountText(outliers)},
                {Swatch::ExtremeMark, colors::Black, "+ Extreme Outlier " + CountText(extremes)}};
    f.lineLabels = ToleranceLabels(in, ch.column);
    return Framed(std::move(f), W, H);
}

// Counts of the values beyond the whiskers: outliers and extremes.
std::pair<int, int> WhiskerCounts(const GraphInput& in, int c) {
    int outliers = 0, extremes = 0;
    ForEachWhiskerOutlier(in.analysis, c, [&](double, OutlierClass cls) {
        ++(cls == OutlierClass::Extreme ? extremes : outliers);
    });
    return {outliers, extremes};
}

bool DrawBoxplot(const GraphInput& in, const BigGraphChoice& ch, int W, int H, Canvas& canvas) {
    const int c = ch.column;
    const auto [outliers, extremes] = WhiskerCounts(in, c);
    const auto layout = LayoutBoxplot(in, ch, W, H, outliers, extremes);
    if (!layout) return false;
    const Plot& p = layout->plot;
    const auto& st = Stats(in, c);
    DrawTitle(in, c, W, canvas);
    canvas.SetFont(kWindowFont);
    DrawLegend(canvas, layout->frame.legend, W);
    DrawLineLabels(canvas, DrawToleranceLines(in, c, p, canvas), p);
    DrawAxes(canvas, layout->frame, p);

    // The box 50 pixels wide in the middle of the plot, whiskers with 20-pixel end ticks.
    const int cx = p.left + p.Width() / 2;
    canvas.SetBrushColor(colors::Silver);
    canvas.Rectangle(cx - 25, p.Y(st.order.q1), cx + 25, p.Y(st.order.q3));
    canvas.SetBrushColor(colors::White);
    const int med = p.Y(st.order.median);
    canvas.Line(cx - 25, med, cx + 24, med);
    const int lw = p.Y(st.order.lowerWhisker), uw = p.Y(st.order.upperWhisker);
    canvas.Line(cx, lw, cx, p.Y(st.order.q1));
    canvas.Line(cx - 10, lw, cx + 10, lw);
    canvas.Line(cx, p.Y(st.order.q3), cx, uw);
    canvas.Line(cx - 10, uw, cx + 10, uw);
    ForEachWhiskerOutlier(in.analysis, c, [&](double v, OutlierClass cls) {
        if (cls == OutlierClass::Extreme)
            ExtremeMark(canvas, cx, p.Y(v));
        else
            OutlierMark(canvas, cx, p.Y(v));
    });
    return true;
}

std::optional<FramedGraph> LayoutTimeSerie(const GraphInput& in, int c, int W, int H) {
    const auto& st = Stats(in, c);
    const ValueRange r = FenceRange(st);
    const int g = LastRow(in, c);
    if (!(st.n > 2) || !r.Drawable() || g < 2) return std::nullopt;
    const SeriesClasses s = ClassesOf(in, c, g);
    PlotFrame f;
    f.y = r;
    f.yTitle = ColumnTitle(in.data, c);
    f.x = RowRange(g);
    f.xWhole = true;
    f.xTitle = "Row";
    f.legend = ClassLegend(s.outlier, s.extreme, s.gap);
    f.lineLabels = ToleranceLabels(in, c);
    return Framed(std::move(f), W, H);
}

bool DrawTimeSerie(const GraphInput& in, int c, int W, int H, Canvas& canvas) {
    const auto layout = LayoutTimeSerie(in, c, W, H);
    if (!layout) return false;
    const Plot& p = layout->plot;
    const auto& st = Stats(in, c);
    const int g = LastRow(in, c);
    DrawTitle(in, c, W, canvas);
    canvas.SetFont(kWindowFont);
    DrawLegend(canvas, layout->frame.legend, W);
    DrawLineLabels(canvas, DrawToleranceLines(in, c, p, canvas), p);
    DrawAxes(canvas, layout->frame, p);
    SeriesLines(in, c, g, p, canvas);
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    for (int row = 2; row <= g; ++row) {
        if (!valid[row]) continue;
        FillFor(canvas, FenceClass(st.order, v[row]));
        Circle(canvas, p.X(row - 1), p.Y(v[row]));
    }
    canvas.SetBrushColor(colors::White);
    return true;
}

int ComparedColumn(const GraphInput& in, int c) {
    if (in.tables.ResultTable.Cell(c, 0).empty()) return 0;
    const int rc = in.analysis.ColumnStats[c].comparison.compareWith.value_or(0);
    if (!ValidColumn(rc) || Stats(in, c).sd == 0 || Stats(in, rc).sd == 0) return 0;
    return rc;
}

struct CorrelationAxes {
    ValueRange x, y;
};
CorrelationAxes CorrelationRanges(const GraphInput& in, int c, int rc, bool sameAxis) {
    const ValueRange rx = DataRange(in.analysis, c), ry = DataRange(in.analysis, rc);
    if (!sameAxis) return {rx, ry};
    const ValueRange both{std::min(rx.lo, ry.lo), std::max(rx.hi, ry.hi)};
    return {both, both};
}

// The class of a pair: the compared column's value by its fences first, else the column's own.
OutlierClass PairClass(const GraphInput& in, int c, int rc, int row) {
    const OutlierClass cls =
        FenceClass(Stats(in, rc).order, in.analysis.CellValues.Column(rc)[row]);
    if (cls != OutlierClass::None) return cls;
    return FenceClass(Stats(in, c).order, in.analysis.CellValues.Column(c)[row]);
}

template <typename Fn> void ForEachPair(const GraphInput& in, int c, int rc, Fn&& fn) {
    const int g = LastRow(in, c);
    const std::uint8_t* okc = in.analysis.CellValid.Column(c);
    const std::uint8_t* okr = in.analysis.CellValid.Column(rc);
    for (int row = 2; row <= g; ++row)
        if (okc[row] && okr[row]) fn(row);
}

std::optional<FramedGraph> LayoutCorrelation(const GraphInput& in, const BigGraphChoice& ch, int W,
                                             int H) {
    const int c = ch.column;
    const int rc = ComparedColumn(in, c);
    if (rc == 0) return std::nullopt;
    const CorrelationAxes ax = CorrelationRanges(in, c, rc, ch.sameAxis);
    if (!ax.x.Drawable() || !ax.y.Drawable()) return std::nullopt;
    bool outlier = false, extreme = false;
    ForEachPair(in, c, rc, [&](int row) {
        const OutlierClass cls = PairClass(in, c, rc, row);
        outlier = outlier || cls == OutlierClass::Outlier;
        extreme = extreme || cls == OutlierClass::Extreme;
    });
    PlotFrame f;
    f.y = ax.y;
    f.yTitle = ColumnTitle(in.data, rc);
    f.x = ax.x;
    f.xTitle = ColumnTitle(in.data, c);
    f.legend = ClassLegend(outlier, extreme, false);
    return Framed(std::move(f), W, H);
}

bool DrawCorrelation(const GraphInput& in, const BigGraphChoice& ch, int W, int H, Canvas& canvas) {
    const auto layout = LayoutCorrelation(in, ch, W, H);
    if (!layout) return false;
    const Plot& p = layout->plot;
    const int c = ch.column;
    const int rc = ComparedColumn(in, c);
    canvas.SetFont(kWindowFont);
    canvas.SetBold(true);
    const std::string title = ColumnTitle(in.data, c) + " - " + ColumnTitle(in.data, rc);
    canvas.Text(std::max(kEdge, PixelRound(W / 2.0 - canvas.TextWidth(title) / 2.0)), 10, title);
    canvas.SetBold(false);
    DrawLegend(canvas, layout->frame.legend, W);
    DrawAxes(canvas, layout->frame, p);

    const double* vc = in.analysis.CellValues.Column(c);
    const double* vr = in.analysis.CellValues.Column(rc);
    ForEachPair(in, c, rc, [&](int row) {
        FillFor(canvas, PairClass(in, c, rc, row));
        Circle(canvas, p.X(vc[row]), p.Y(vr[row]));
    });
    canvas.SetBrushColor(colors::White);
    return true;
}

std::optional<FramedGraph> LayoutIndDotPlot(const GraphInput& in, int c, int W, int H,
                                            const SeriesClasses& s) {
    const auto& st = Stats(in, c);
    const ValueRange r = FenceRange(st);
    if (!(st.n > 2) || !r.Drawable() || LastRow(in, c) < 2) return std::nullopt;
    PlotFrame f;
    f.y = r;
    f.yTitle = ColumnTitle(in.data, c);
    f.legend = {{Swatch::Circle, colors::Gray, "o Outliers " + CountText(s.outliers)},
                {Swatch::Circle, colors::Navy, "+ Extreme Outlier " + CountText(s.extremes)}};
    f.lineLabels = ToleranceLabels(in, c);
    return Framed(std::move(f), W, H);
}

bool DrawIndDotPlot(const GraphInput& in, int c, int W, int H, Canvas& canvas) {
    const int g = LastRow(in, c);
    const SeriesClasses s = ClassesOf(in, c, g);
    const auto layout = LayoutIndDotPlot(in, c, W, H, s);
    if (!layout) return false;
    const Plot& p = layout->plot;
    const auto& st = Stats(in, c);
    DrawTitle(in, c, W, canvas);
    canvas.SetFont(kWindowFont);
    DrawLegend(canvas, layout->frame.legend, W);
    DrawLineLabels(canvas, DrawToleranceLines(in, c, p, canvas), p);
    DrawAxes(canvas, layout->frame, p);
    // Every value in one column in the middle of the plot.
    const int x = p.left + p.Width() / 2;
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    for (int row = 2; row <= g; ++row) {
        if (!valid[row]) continue;
        const OutlierClass cls = FenceClass(st.order, v[row]);
        if (cls == OutlierClass::None)
            canvas.SetBrushClear();
        else
            FillFor(canvas, cls);
        Circle(canvas, x, p.Y(v[row]));
    }
    canvas.SetBrushColor(colors::White);
    return true;
}

// The individuals chart's centre line and limits: sigma from the moving ranges of the values in
// row order.
struct ControlLimits {
    double mean = 0, sigma = 0;
    double Lcl() const { return mean - 3 * sigma; }
    double Ucl() const { return mean + 3 * sigma; }
};
std::optional<ControlLimits> LimitsOf(const GraphInput& in, int c) {
    const auto& st = Stats(in, c);
    const int g = LastRow(in, c);
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    std::vector<double> series;
    for (int row = 2; row <= g; ++row)
        if (valid[row]) series.push_back(v[row]);
    const double s = MovingRangeSigma(series).value_or(0);
    if (!(st.n > 2) || !(st.sd > 0) || !(s > 0) || g < 2) return std::nullopt;
    return ControlLimits{st.mean, s};
}

// A limit's value in the user's decimals when they resolve sigma and the text stays short;
// otherwise with the significant digits that show sigma's first two: fixed from 0.0001 to below
// a million, exponent form beyond ("4.93e-09", "5.81e+12"), as the result table shortens a
// number too long for its cell.
std::string LimitText(const GraphInput& in, double v, double sigma) {
    const int decimals = in.settings.decimals;
    std::string fixed = ValueText(in.settings, v);
    if (v == 0 || !std::isfinite(v) || !(sigma > 0) ||
        (std::pow(10.0, -decimals) <= sigma && fixed.size() <= 12))
        return fixed;
    const int ev = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int es = static_cast<int>(std::floor(std::log10(sigma)));
    const int digits = std::clamp(ev - es + 2, 3, 15);
    if (ev >= -4 && ev < 6) return FormatNumber(v, std::max(0, digits - 1 - ev));
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, digits - 1).ptr;
    return std::string(text, end);
}

std::string MeanLabel(const GraphInput& in, const ControlLimits& l) {
    return "Mean = " + LimitText(in, l.mean, l.sigma);
}
std::string UclLabel(const GraphInput& in, const ControlLimits& l) {
    return "UCL = " + LimitText(in, l.Ucl(), l.sigma);
}
std::string LclLabel(const GraphInput& in, const ControlLimits& l) {
    return "LCL = " + LimitText(in, l.Lcl(), l.sigma);
}

std::optional<FramedGraph> LayoutControlChart(const GraphInput& in, int c, int W, int H,
                                              const ControlLimits& l) {
    const auto& st = Stats(in, c);
    const ValueRange r{std::min(st.order.min, l.Lcl()) - 0.05 * l.sigma,
                       std::max(st.order.max, l.Ucl()) + 0.05 * l.sigma};
    if (!r.Drawable()) return std::nullopt;
    PlotFrame f;
    f.y = r;
    f.yTitle = ColumnTitle(in.data, c);
    f.x = RowRange(LastRow(in, c));
    f.xWhole = true;
    f.xTitle = "Row";
    f.legend = {{Swatch::Circle, colors::White, "Value"},
                {Swatch::Circle, colors::Red, "Out of control"},
                {Swatch::Line, colors::Silver, "1 and 2 sigma"}};
    f.lineLabels = ToleranceLabels(in, c);
    for (const std::string& t : {MeanLabel(in, l), UclLabel(in, l), LclLabel(in, l)})
        f.lineLabels.push_back(t);
    return Framed(std::move(f), W, H);
}

bool DrawControlChart(const GraphInput& in, int c, int W, int H, Canvas& canvas) {
    const std::optional<ControlLimits> limits = LimitsOf(in, c);
    if (!limits) return false;
    const ControlLimits& l = *limits;
    const auto layout = LayoutControlChart(in, c, W, H, l);
    if (!layout) return false;
    const Plot& p = layout->plot;
    const int g = LastRow(in, c);
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    DrawTitle(in, c, W, canvas);
    canvas.SetFont(kWindowFont);
    DrawLegend(canvas, layout->frame.legend, W);

    // Reference lines first, so the data stay on top of them; the centre line and the limits
    // are named with their values right of the plot.
    auto across = [&](double value, Color color) {
        canvas.SetPenColor(color);
        canvas.Line(p.left + 1, p.Y(value), p.right, p.Y(value));
        canvas.SetPenColor(colors::Black);
    };
    for (double k : {-2.0, -1.0, 1.0, 2.0}) across(l.mean + k * l.sigma, colors::Silver);
    across(l.Lcl(), colors::Red);
    across(l.Ucl(), colors::Red);
    across(l.mean, colors::Green);
    std::vector<LineLabel> labels = DrawToleranceLines(in, c, p, canvas);
    labels.push_back({p.Y(l.Ucl()), UclLabel(in, l), colors::Red});
    labels.push_back({p.Y(l.mean), MeanLabel(in, l), colors::Green});
    labels.push_back({p.Y(l.Lcl()), LclLabel(in, l), colors::Red});
    DrawLineLabels(canvas, labels, p);
    DrawAxes(canvas, layout->frame, p);

    SeriesLines(in, c, g, p, canvas);
    std::vector<double> z(static_cast<size_t>(g - 1), 0.0);
    for (int row = 2; row <= g; ++row)
        if (valid[row]) z[static_cast<size_t>(row - 2)] = (v[row] - l.mean) / l.sigma;
    const std::vector<bool> alarm = ControlChartAlarms(z);
    for (int row = 2; row <= g; ++row) {
        if (!valid[row]) continue;
        canvas.SetBrushColor(alarm[static_cast<size_t>(row - 2)] ? colors::Red : colors::White);
        Circle(canvas, p.X(row - 1), p.Y(v[row]));
    }
    canvas.SetBrushColor(colors::White);
    return true;
}

// Why a picture stays empty, centred in it, its words wrapped to the picture's width (a word
// too long for a line cut with "…").
void DrawReason(Canvas& canvas, std::string_view reason, int W, int H) {
    canvas.SetFont(kWindowFont);
    canvas.SetBrushClear();
    const int room = W - 2 * kEdge;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < reason.size()) {
        const size_t end = std::min(reason.find(' ', start), reason.size());
        const std::string word(reason.substr(start, end - start));
        if (!lines.empty() && canvas.TextWidth(lines.back() + " " + word) <= room)
            lines.back() += " " + word;
        else
            lines.push_back(ElidedText(canvas, word, room));
        start = end + 1;
    }
    const int h = canvas.TextHeight("0");
    int y = (H - h * static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        canvas.Text(std::max(kEdge, (W - canvas.TextWidth(line)) / 2), y, line);
        y += h;
    }
    canvas.SetBrushColor(colors::White);
}

} // namespace

// Other numbers pass through unchecked; DrawBigGraph draws no graph for a kind it does not know.
int BigGraphKindForStrip(int stripKind) {
    return stripKind == StripDoe ? BigDoeEffects : stripKind;
}

PictureSize BigGraphPictureSize(int clientWidth, int clientHeight, const BigGraphChoice& choice) {
    if (choice.kind == BigDistFit) {
        const int side = std::max(1, std::min(clientWidth - 40, clientHeight - 12));
        return {side, side};
    }
    int w = std::max(1, clientWidth - 100), h = std::max(1, clientHeight - 12);
    // An 800 x 600 client area gives 700 x 588, or 588 x 588 when square.
    if (choice.square) w = h = std::min(w, h);
    return {w, h};
}

bool DrawBigGraph(const GraphInput& in, const BigGraphChoice& choice, int W, int H, Canvas& canvas,
                  const DoeGraphOptions& doe) {
    canvas.SetFont(kWindowFont);
    ClearPicture(canvas, W, H);
    const int c = choice.column;
    bool drawn = false;
    if (choice.kind == BigDoeEffects) {
        drawn = DrawBigDoeEffects(in, c, W, H, canvas, doe);
    } else if (ValidColumn(c) && c <= in.analysis.AnalysisExtent.columns) {
        switch (choice.kind) {
        case BigHistogram:
            drawn = DrawHistogram(in, c, W, H, canvas);
            break;
        case BigBoxplot:
            drawn = DrawBoxplot(in, choice, W, H, canvas);
            break;
        case BigTimeSerie:
            drawn = DrawTimeSerie(in, c, W, H, canvas);
            break;
        case BigCorrelation:
            drawn = DrawCorrelation(in, choice, W, H, canvas);
            if (!drawn && in.tables.ResultTable.Cell(c, 0).empty())
                DrawReason(canvas, "Type a column letter in Compare with to draw the correlation",
                           W, H);
            break;
        case BigIndDotPlot:
            drawn = DrawIndDotPlot(in, c, W, H, canvas);
            break;
        case BigDistFit: {
            const auto fits = DrawDistFit(in, c, std::min(W, H), canvas);
            drawn = std::any_of(fits.begin(), fits.end(), [](const auto& f) { return f.drawn; });
            break;
        }
        case BigControlChart:
            drawn = DrawControlChart(in, c, W, H, canvas);
            break;
        default:
            break;
        }
    } else if (choice.kind == BigDistFit) {
        DrawDistFit(in, 0, std::min(W, H), canvas);
    }
    canvas.SetPen({});
    canvas.SetBrush({});
    canvas.SetFont(kWindowFont);
    return drawn;
}

std::optional<std::string> BigGraphSummary(const GraphInput& in, int c) {
    if (!ValidColumn(c)) return std::nullopt;
    const auto& st = Stats(in, c);
    const double n = st.n, m = st.mean, s = st.sd;
    if (s == 0 || !(n >= 2)) return std::nullopt;
    const char* nl = "\r\n";
    auto num = [&](double v) { return ValueText(in.settings, v) + nl; };
    const int df = static_cast<int>(n) - 1;
    const double t = TCritical(df, 0.05);
    const double half = s / std::sqrt(n) * t;
    std::string text =
        std::string("95% Confidence interval mean") + nl + num(m - half) + num(m + half) + nl;
    text += std::string("95% Confidence interval STDEV") + nl +
            num(s * std::sqrt((n - 1) / ChiSquareCritical(df, 0.025))) +
            num(s * std::sqrt((n - 1) / ChiSquareCritical(df, 0.975))) + nl;
    const OrderStatistics& o = st.order;
    const struct {
        const char* label;
        double value;
    } blocks[] = {{"Right extreme", o.upperExtremeFence},
                  {"Right tail", o.upperWhisker},
                  {"Q3", o.q3},
                  {"Median Q2", o.median},
                  {"Q1", o.q1},
                  {"Left tail", o.lowerWhisker},
                  {"Left extreme", o.lowerExtremeFence}};
    for (const auto& b : blocks) text += std::string(b.label) + nl + num(b.value) + nl;
    return text;
}

std::optional<std::string> BigGraphReadout(const GraphInput& in, const BigGraphChoice& ch, int W,
                                           int H, int X, int Y, bool spread) {
    const int c = ch.column;
    if (!ValidColumn(c)) return std::nullopt;
    switch (ch.kind) {
    case BigHistogram: {
        const std::optional<HistogramLayout> l = LayoutHistogram(in, c, W, H);
        if (!l) return std::nullopt;
        return ValueText(in.settings, l->x.lo + static_cast<double>(X - l->left) / l->span *
                                                    (l->x.hi - l->x.lo));
    }
    case BigBoxplot: {
        const auto [outliers, extremes] = WhiskerCounts(in, c);
        const auto l = LayoutBoxplot(in, ch, W, H, outliers, extremes);
        if (!l) return std::nullopt;
        return ValueText(in.settings, l->plot.YAt(Y));
    }
    case BigTimeSerie: {
        const auto l = LayoutTimeSerie(in, c, W, H);
        if (!l) return std::nullopt;
        return ValueText(in.settings, l->plot.YAt(Y)) + ", Row " +
               FormatNumber(std::nearbyint(l->plot.XAt(X)), 0);
    }
    case BigCorrelation: {
        const auto l = LayoutCorrelation(in, ch, W, H);
        if (!l) return std::nullopt;
        return ValueText(in.settings, l->plot.XAt(X)) + ", " +
               ValueText(in.settings, l->plot.YAt(Y));
    }
    case BigIndDotPlot:
        return std::string(" ");
    case BigDoeEffects: {
        // y = H - 30 - round((v - lo) / (hi - lo) (H - 60)), as DrawBigDoeEffects places means.
        const ValueRange r = DoeEffectsRange(in, spread);
        if (!Modes(in.settings.mode).offersDoeGraph || !r.Drawable() || H <= 60)
            return std::nullopt;
        return ValueText(in.settings,
                         r.lo + static_cast<double>(H - 30 - Y) / (H - 60) * (r.hi - r.lo));
    }
    default:
        return std::nullopt;
    }
}

} // namespace statrix::graphs
