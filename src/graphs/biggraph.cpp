// The big graph window's pictures (see biggraph.h): histogram with normal curve and box plot,
// boxplot with outlier counts, time series, correlation, individual dot plot and the
// individuals control chart with its run rules; the distribution fit lives in distfit.cpp.
#include "graphs/biggraph.h"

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

bool DrawHistogram(const GraphInput& in, int c, int W, int H, Canvas& canvas) {
    const auto& st = Stats(in, c);
    const int n = SortedCount(in.analysis, c);
    const ValueRange r = WhiskerExtendedRange(in.analysis, c);
    if (st.sd == 0 || n < 1 || !r.Drawable()) return false;
    DrawTitle(in, c, W, canvas);
    const int k = HistogramBinCount(n, false);
    const std::vector<int> counts =
        HistogramCounts(in.analysis.SortedValues.Column(c), n, r.lo, r.hi, k);
    const int cmax = *std::max_element(counts.begin(), counts.end());

    const std::string loText = ValueText(in.settings, r.lo), hiText = ValueText(in.settings, r.hi);
    canvas.Text(10, H - 20, loText);
    canvas.Text(W - 10 - canvas.TextWidth(hiText), H - 20, hiText);

    const int base = H - 50;
    const int bw = W / k;
    int x = (W - k * bw) / 2 + 1;
    canvas.SetBrushColor(colors::Blue);
    for (int j = 0; j < k; ++j, x += bw)
        if (counts[j] > 0)
            canvas.Rectangle(x, base, x + bw, base - PixelRound(counts[j] * 0.9 * base / cmax));
    canvas.SetBrushColor(colors::White);

    DrawNormalCurve(canvas, st.mean, st.sd, {r.lo, r.hi, 1, W, base, 2.3 * base, 0, W});

    auto px = [&](double v) { return AxisX(v, r.lo, r.hi, 4, W - 8); };
    ForEachToleranceLine(canvas, in, c, r, px, [&](int tx) { canvas.Line(tx, 1, tx, H - 2); });

    const int J = H - 25;
    canvas.SetBrushColor(colors::Silver);
    canvas.Rectangle(px(st.order.q1), J + 20, px(st.order.q3), J - 20);
    canvas.SetBrushColor(colors::White);
    const int med = px(st.order.median);
    canvas.Line(med, J + 19, med, J - 20);
    const int lw = px(st.order.lowerWhisker), uw = px(st.order.upperWhisker);
    canvas.Line(lw, J, px(st.order.q1), J);
    canvas.Line(lw, J + 10, lw, J - 10);
    canvas.Line(px(st.order.q3), J, uw, J);
    canvas.Line(uw, J + 10, uw, J - 10);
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
        const ValueRange r = WhiskerExtendedRange(in.analysis, c);
        if (st.sd == 0 || !r.Drawable() || W <= 8) return std::nullopt;
        return ValueText(in.settings, r.lo + static_cast<double>(X - 4) / (W - 8) * (r.hi - r.lo));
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
