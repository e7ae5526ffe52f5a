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
#include <cmath>
#include <limits>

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
        canvas.SetFont({font.name, font.size, t.color, font.bold});
        canvas.Text(left, l.top + 2 + row * h, t.label);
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
    for (int j = 0; j < l.k; ++j) {
        if (counts[j] == 0) continue;
        const double centre = l.bins.lo + j * l.binWidth;
        canvas.Rectangle(px(centre - l.binWidth / 2), l.base, px(centre + l.binWidth / 2),
                         AxisPixelY(y, counts[j], l.base, height));
    }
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

bool DrawBoxplot(const GraphInput& in, const BigGraphChoice& ch, int W, int H, Canvas& canvas) {
    const int c = ch.column;
    const auto& st = Stats(in, c);
    const ValueRange r = BoxplotRange(in, ch);
    if (!(st.n > 0) || st.sd == 0 || !r.Drawable()) return false;
    DrawTitle(in, c, W, canvas);
    auto py = [&](double v) { return AxisY(v, r.lo, r.hi, H - 10, H - 50); };

    canvas.SetFont(kArial10);
    const std::string hiText = ValueText(in.settings, r.hi);
    canvas.RotatedText(10, H - 20, ValueText(in.settings, r.lo));
    canvas.RotatedText(10, canvas.TextWidth(hiText) + 10, hiText);

    ForEachToleranceLine(canvas, in, c, r, py, [&](int y) { canvas.Line(1, y, W - 2, y); });

    canvas.SetBrushColor(colors::Silver);
    canvas.Rectangle(29, py(st.order.q1), 79, py(st.order.q3));
    canvas.SetBrushColor(colors::White);
    const int med = py(st.order.median);
    canvas.Line(29, med, 78, med);
    const int lw = py(st.order.lowerWhisker), uw = py(st.order.upperWhisker);
    canvas.Line(54, lw, 54, py(st.order.q1));
    canvas.Line(44, lw, 64, lw);
    canvas.Line(54, py(st.order.q3), 54, uw);
    canvas.Line(44, uw, 64, uw);

    int outliers = 0, extremes = 0;
    ForEachWhiskerOutlier(in.analysis, c, [&](double v, OutlierClass cls) {
        if (cls == OutlierClass::Extreme) {
            ExtremeMark(canvas, 54, py(v));
            ++extremes;
        } else {
            OutlierMark(canvas, 54, py(v));
            ++outliers;
        }
    });
    canvas.Text(84, 30, "o Outliers " + CountText(outliers));
    canvas.Text(84, 60, "+ Extreme Outlier " + CountText(extremes));
    canvas.SetFont(kWindowFont);
    return true;
}

// The frame shared by the time series, correlation, dot plot and control chart.
void DrawFrame(int W, int H, Canvas& canvas) {
    canvas.SetBrushColor(colors::White);
    canvas.Rectangle(50, 25, W, H - 25);
}

struct FrameAxis {
    ValueRange r;
    int W = 0, H = 0, g = 1;
    int X(int row) const { return PixelRound(static_cast<double>(row - 1) / g * (W - 60) + 55); }
    int Y(double v) const { return AxisY(v, r.lo, r.hi, H - 30, H - 60); }
};

void FrameLabelsAndTolerances(const GraphInput& in, int c, const FrameAxis& a, Canvas& canvas,
                              const std::string& loText, const std::string& hiText) {
    canvas.SetFont(kWindowFont);
    if (!loText.empty()) canvas.Text(10, a.H - 20, loText);
    if (!hiText.empty()) canvas.Text(10, 10, hiText);
    ForEachToleranceLine(
        canvas, in, c, a.r, [&](double v) { return a.Y(v); },
        [&](int y) { canvas.Line(51, y, a.W - 2, y); });
}

// Circle of a data point at pixel (x, y): the ellipse (x - 1, y + 3, x + 4, y - 2).
void Circle(Canvas& canvas, int x, int y) {
    canvas.Ellipse(x - 1, y + 3, x + 4, y - 2);
}

void FillFor(Canvas& canvas, OutlierClass cls) {
    switch (cls) {
    case OutlierClass::Outlier:
        canvas.SetBrushColor(colors::Gray);
        break;
    case OutlierClass::Extreme:
        canvas.SetBrushColor(colors::Navy);
        break;
    case OutlierClass::None:
        canvas.SetBrushColor(colors::White);
        break;
    }
}

// Lines between the values of rows 2 to g, black between neighbours and red across gaps, each
// point one pixel right of its row position.
void SeriesLines(const GraphInput& in, int c, const FrameAxis& a, Canvas& canvas) {
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    auto point = [&](int row) { return Point{a.X(row) + 1, a.Y(v[row])}; };
    bool haveP = false;
    Point p;
    for (int row = 2; row <= a.g; ++row) {
        const bool here = valid[row] != 0;
        const bool next = row + 1 <= a.g && valid[row + 1] != 0;
        if (here && next) {
            const Point from = point(row), to = point(row + 1);
            canvas.Line(from.x, from.y, to.x, to.y);
            p = to;
            haveP = true;
        } else if (!here && next && haveP) {
            const Point to = point(row + 1);
            canvas.SetPenColor(colors::Red);
            canvas.Line(p.x, p.y, to.x, to.y);
            canvas.SetPenColor(colors::Black);
            p = to;
        } else if (here && !next && !haveP) {
            p = point(row);
            haveP = true;
        }
    }
}

ValueRange FenceRange(const DrawnColumn& st) {
    return {std::min(st.order.lowerFence, st.order.min),
            std::max(st.order.upperFence, st.order.max)};
}

bool DrawTimeSerie(const GraphInput& in, int c, int W, int H, Canvas& canvas) {
    const auto& st = Stats(in, c);
    const FrameAxis a{FenceRange(st), W, H, LastRow(in, c)};
    if (!(st.n > 2) || !a.r.Drawable() || a.g < 2) return false;
    DrawTitle(in, c, W, canvas);
    DrawFrame(W, H, canvas);
    FrameLabelsAndTolerances(in, c, a, canvas, ValueText(in.settings, a.r.lo),
                             ValueText(in.settings, a.r.hi));
    SeriesLines(in, c, a, canvas);
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    for (int row = 2; row <= a.g; ++row) {
        if (!valid[row]) continue;
        FillFor(canvas, FenceClass(st.order, v[row]));
        Circle(canvas, a.X(row), a.Y(v[row]));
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

bool DrawCorrelation(const GraphInput& in, const BigGraphChoice& ch, int W, int H, Canvas& canvas) {
    const int c = ch.column;
    const int rc = ComparedColumn(in, c);
    if (rc == 0) return false;
    const CorrelationAxes ax = CorrelationRanges(in, c, rc, ch.sameAxis);
    if (!ax.x.Drawable() || !ax.y.Drawable()) return false;
    DrawFrame(W, H, canvas);

    canvas.SetFont(kWindowFont);
    canvas.SetBold(true);
    const std::string title = ColumnTitle(in.data, c) + " - " + ColumnTitle(in.data, rc);
    canvas.Text(PixelRound(W / 2.0 - canvas.TextWidth(title) / 2.0), 10, title);
    canvas.SetBold(false);
    const std::string xName = ColumnTitle(in.data, c);
    canvas.Text(PixelRound(W / 2.0 - canvas.TextWidth(xName) / 2.0), H - 20, xName);
    canvas.SetFont(kArial10);
    canvas.SetBold(true);
    canvas.RotatedText(10, PixelRound(H / 2.0), ColumnTitle(in.data, rc));
    canvas.SetBold(false);
    const std::string yHigh = ValueText(in.settings, ax.y.hi);
    canvas.RotatedText(10, H - 40, ValueText(in.settings, ax.y.lo));
    canvas.RotatedText(10, canvas.TextWidth(yHigh) + 10, yHigh);
    canvas.SetFont(kWindowFont);
    const std::string xHigh = ValueText(in.settings, ax.x.hi);
    const int wHigh = canvas.TextWidth(xHigh);
    canvas.Text(wHigh + 10, H - 20, ValueText(in.settings, ax.x.lo));
    canvas.Text(W - 10 - wHigh, H - 20, xHigh);

    const auto& sc = Stats(in, c);
    const auto& sr = Stats(in, rc);
    const int g = LastRow(in, c);
    const double* vc = in.analysis.CellValues.Column(c);
    const double* vr = in.analysis.CellValues.Column(rc);
    const std::uint8_t* okc = in.analysis.CellValid.Column(c);
    const std::uint8_t* okr = in.analysis.CellValid.Column(rc);
    for (int row = 2; row <= g; ++row) {
        if (!okc[row] || !okr[row]) continue;
        OutlierClass cls = FenceClass(sr.order, vr[row]);
        if (cls == OutlierClass::None) cls = FenceClass(sc.order, vc[row]);
        FillFor(canvas, cls);
        Circle(canvas, AxisX(vc[row], ax.x.lo, ax.x.hi, 54, W - 58),
               AxisY(vr[row], ax.y.lo, ax.y.hi, H - 29, H - 58));
    }
    canvas.SetBrushColor(colors::White);
    return true;
}

bool DrawIndDotPlot(const GraphInput& in, int c, int W, int H, Canvas& canvas) {
    const auto& st = Stats(in, c);
    const FrameAxis a{FenceRange(st), W, H, LastRow(in, c)};
    if (!(st.n > 2) || !a.r.Drawable() || a.g < 2) return false;
    DrawTitle(in, c, W, canvas);
    DrawFrame(W, H, canvas);
    FrameLabelsAndTolerances(in, c, a, canvas, ValueText(in.settings, a.r.lo),
                             ValueText(in.settings, a.r.hi));
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    int outliers = 0, extremes = 0;
    for (int row = 2; row <= a.g; ++row) {
        if (!valid[row]) continue;
        const OutlierClass cls = FenceClass(st.order, v[row]);
        if (cls == OutlierClass::None) {
            canvas.SetBrushClear();
        } else {
            FillFor(canvas, cls);
            ++(cls == OutlierClass::Extreme ? extremes : outliers);
        }
        const int y = a.Y(v[row]);
        canvas.Ellipse(150, y + 3, 155, y - 2);
    }
    canvas.SetBrushColor(colors::White);
    canvas.Text(230, 30, "o Outliers " + CountText(outliers));
    canvas.Text(230, 60, "+ Extreme Outlier " + CountText(extremes));
    return true;
}

bool DrawControlChart(const GraphInput& in, int c, int W, int H, Canvas& canvas) {
    const auto& st = Stats(in, c);
    const int g = LastRow(in, c);
    const double* v = in.analysis.CellValues.Column(c);
    const std::uint8_t* valid = in.analysis.CellValid.Column(c);
    // The values in row order, for the moving ranges of the individuals chart.
    std::vector<double> series;
    for (int row = 2; row <= g; ++row)
        if (valid[row]) series.push_back(v[row]);
    const double m = st.mean;
    const double s = MovingRangeSigma(series).value_or(0);
    const double lcl = m - 3 * s, ucl = m + 3 * s;
    const FrameAxis a{
        {std::min(st.order.min, lcl) - 0.05 * s, std::max(st.order.max, ucl) + 0.05 * s}, W, H, g};
    if (!(st.n > 2) || !(st.sd > 0) || !(s > 0) || !a.r.Drawable() || a.g < 2) return false;
    DrawTitle(in, c, W, canvas);
    DrawFrame(W, H, canvas);
    // The control limits are named at their lines, as the mean is; the axis ends keep their
    // values where a limit's label leaves them room (a process in control has its limits next
    // to the ends, the axis running 0.05 s beyond them).
    canvas.SetFont(kWindowFont);
    const int textHeight = canvas.TextHeight("0");
    const int yUcl = a.Y(ucl), yLcl = a.Y(lcl);
    const bool hiFree = 10 + textHeight <= yUcl;
    const bool loFree = yLcl + textHeight <= H - 20;
    FrameLabelsAndTolerances(in, c, a, canvas, loFree ? ValueText(in.settings, a.r.lo) : "",
                             hiFree ? ValueText(in.settings, a.r.hi) : "");

    // Reference lines first, so the data stay on top of them.
    auto across = [&](double v, Color color) {
        canvas.SetPenColor(color);
        canvas.Line(51, a.Y(v), W - 2, a.Y(v));
        canvas.SetPenColor(colors::Black);
    };
    for (double k : {-2.0, -1.0, 1.0, 2.0}) across(m + k * s, colors::Silver);
    across(lcl, colors::Red);
    across(ucl, colors::Red);
    across(m, colors::Green);
    canvas.Text(10, a.Y(m), "Mean");
    canvas.Text(10, yUcl, "UCL = " + ValueText(in.settings, ucl));
    canvas.Text(10, yLcl, "LCL = " + ValueText(in.settings, lcl));

    SeriesLines(in, c, a, canvas);
    std::vector<double> z(static_cast<size_t>(a.g - 1), 0.0);
    for (int row = 2; row <= a.g; ++row)
        if (valid[row]) z[static_cast<size_t>(row - 2)] = (v[row] - m) / s;
    const std::vector<bool> alarm = ControlChartAlarms(z);
    for (int row = 2; row <= a.g; ++row) {
        if (!valid[row]) continue;
        canvas.SetBrushColor(alarm[static_cast<size_t>(row - 2)] ? colors::Red : colors::White);
        Circle(canvas, a.X(row), a.Y(v[row]));
    }
    canvas.SetBrushColor(colors::White);
    return true;
}

} // namespace

int BigGraphKindForStrip(int stripKind) {
    return stripKind == StripDoe ? BigDoeEffects : stripKind;
}

PictureSize BigGraphPictureSize(int clientWidth, int clientHeight, const BigGraphChoice& choice) {
    if (choice.kind == BigDistFit) {
        const int side = std::max(1, std::min(clientWidth - 40, clientHeight - 12));
        return {side, side};
    }
    int w = std::max(1, clientWidth - 100), h = std::max(1, clientHeight - 12);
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
    const auto& st = Stats(in, c);
    switch (ch.kind) {
    case BigHistogram: {
        const std::optional<HistogramLayout> l = LayoutHistogram(in, c, W, H);
        if (!l) return std::nullopt;
        return ValueText(in.settings, l->x.lo + static_cast<double>(X - l->left) / l->span *
                                                    (l->x.hi - l->x.lo));
    }
    case BigBoxplot: {
        const ValueRange r = BoxplotRange(in, ch);
        if (st.sd == 0 || !r.Drawable() || H <= 50) return std::nullopt;
        return ValueText(in.settings,
                         r.hi - static_cast<double>(Y - 40) / (H - 50) * (r.hi - r.lo));
    }
    case BigTimeSerie: {
        const ValueRange r = FenceRange(st);
        const int g = LastRow(in, c);
        if (!(st.n > 2) || !r.Drawable() || W <= 60 || H <= 60) return std::nullopt;
        const double row = std::nearbyint(static_cast<double>(X - 55) / (W - 60) * g);
        return ValueText(in.settings,
                         r.hi - static_cast<double>(Y - 30) / (H - 60) * (r.hi - r.lo)) +
               ", Row " + FormatNumber(row, 0);
    }
    case BigCorrelation: {
        const int rc = ComparedColumn(in, c);
        if (rc == 0 || W <= 58 || H <= 58) return std::nullopt;
        const CorrelationAxes ax = CorrelationRanges(in, c, rc, ch.sameAxis);
        const double x = ax.x.lo + static_cast<double>(X - 54) / (W - 58) * (ax.x.hi - ax.x.lo);
        const double y = ax.y.hi - static_cast<double>(Y - 29) / (H - 58) * (ax.y.hi - ax.y.lo);
        return ValueText(in.settings, x) + ", " + ValueText(in.settings, y);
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
