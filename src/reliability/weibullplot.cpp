// The Weibull plot: axes and decades, the probability and time grids, the 63.2 % line, the legend,
// the failures, the bound curves and the fitted lines of every analysable column.
#include "reliability/weibullplot.h"

#include "canvas/drawing.h"
#include "canvas/seriescolors.h"
#include "numeric/numbertext.h"
#include "reliability/weibull.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace statrix {

namespace {

using graphs::Canvas;
using graphs::PixelRound;

constexpr double kYmin = -6.9072551; // ln(ln(1 / 0.999)), F = 0.1 %
constexpr double kYspan = 8.8398998; // Ymax - Ymin, Ymax = 1.9326447 at F = 99.9 %
constexpr int kPlotLeft = 54;
constexpr int kMaxDecadeSteps = 700; // beyond the range of a double

double ProbabilityScale(double F) {
    return std::log(std::log(1.0 / (1.0 - F)));
}

struct Mapping {
    double lnL = 0;
    double lnSpan = 1;
    int W = 0;
    int H = 0;
    int X(double t) const {
        return PixelRound((std::log(t) - lnL) / lnSpan * (W - 70)) + kPlotLeft;
    }
    int Y(double F) const { return WeibullPlotRow(ProbabilityScale(F), H); }
};

// The inside of the plot frame (54, 25) to (W, H - 25); points and curves are kept within it so
// that they never run over the axis labels and titles.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Frame PlotFrame(int W, int H) {
    return {kPlotLeft + 1, 26, W - 1, H - 26};
}

// The part of the segment (x1, y1)-(x2, y2) inside the frame (Liang and Barsky's parametric
// clipping), drawn when there is one.
void ClippedLine(Canvas& canvas, const Frame& f, int x1, int y1, int x2, int y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x1 - f.left), static_cast<double>(f.right - x1),
                         static_cast<double>(y1 - f.top), static_cast<double>(f.bottom - y1)};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return; // parallel to this edge and outside it
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return;
    }
    if (t0 == 0 && t1 == 1) {
        canvas.Line(x1, y1, x2, y2);
        return;
    }
    canvas.Line(PixelRound(x1 + t0 * dx), PixelRound(y1 + t0 * dy), PixelRound(x1 + t1 * dx),
                PixelRound(y1 + t1 * dy));
}

std::string CentredX(Canvas& canvas, const std::string& text, int W, int& x) {
    x = PixelRound(W / 2.0 - canvas.TextWidth(text) / 2.0);
    return text;
}

// The axes, grids and titles of step 2 for the range lo..hi.
void DrawAxes(Canvas& canvas, const Mapping& map, const WeibullDecades& decades) {
    const int W = map.W, H = map.H;
    graphs::ClearPicture(canvas, W, H);
    canvas.Rectangle(kPlotLeft, 25, W, H - 25);

    graphs::Font font = canvas.CurrentFont();
    font.bold = true;
    canvas.SetFont(font);
    int x = 0;
    canvas.Text(x, 10, CentredX(canvas, "Weibull Graph", W, x));
    canvas.Text(x, H - 20, CentredX(canvas, "Time to Failure", W, x));
    font.name = "Arial";
    canvas.SetFont(font);
    canvas.RotatedText(10, PixelRound(H / 2.0), "Occurrence %");

    // Probability grid, regular style.
    font.bold = false;
    canvas.SetFont(font);
    canvas.SetPenColor(graphs::colors::Silver);
    for (double g : ProbabilityGrid) {
        const int y = map.Y(g);
        canvas.Line(55, y, W - 2, y);
        canvas.Text(28, y - 5, GeneralNumberText(100.0 * g));
    }

    // The characteristic life: F = 63.2 %.
    canvas.SetPenColor(graphs::colors::Red);
    const int y63 = WeibullPlotRow(std::log(std::log(2.7173913043478260868)), H);
    canvas.Line(55, y63, W - 2, y63);
    canvas.Text(5, y63 - 5, "63.2");

    // Time grid: L, 2L, ... 9L, 10L, 20L, ... up to U.
    canvas.SetPenColor(graphs::colors::Silver);
    const double lnU = std::log(decades.high);
    double v = decades.low, step = decades.low;
    int count = 1;
    for (int guard = 0; guard < 10 * kMaxDecadeSteps; ++guard) {
        const int px = map.X(v);
        canvas.Line(px, 25, px, H - 25);
        if (count == 10) {
            step *= 10;
            count = 1;
        }
        v += step;
        ++count;
        if (std::log(v) > lnU) break;
    }
    canvas.SetPenColor(graphs::colors::Black);
}

} // namespace

WeibullDecades WeibullDecadesFor(double lo, double hi) {
    WeibullDecades d;
    if (lo <= 1) {
        d.low = 10;
        if (lo > 0)
            for (int k = 0; k < kMaxDecadeSteps && !(d.low < lo); ++k) d.low /= 10;
    } else {
        d.low = 0.1;
        for (int k = 0; k < kMaxDecadeSteps && !(d.low * 10 > lo); ++k) d.low *= 10;
    }
    d.high = d.low;
    for (int k = 0; k < kMaxDecadeSteps && !(d.high > hi); ++k) d.high *= 10;
    return d;
}

int WeibullPlotRow(double Y, int H) {
    return H - PixelRound((Y - kYmin) / kYspan * (H - 58)) - 29;
}

WeibullPlotScale DrawWeibullPlot(const graphs::GraphInput& in, const LifeDataArrays& life,
                                 Canvas& canvas, int W, int H) {
    WeibullPlotScale scale;
    scale.width = W;
    scale.height = H;
    graphs::ClearPicture(canvas, W, H);

    const LifeData data = ReadLifeData(in.data, in.analysis, life, in.tables);
    const int used = data.lastUsed;
    std::vector<LifeFit> fits(static_cast<size_t>(used) + 1);
    double lo = in.analysis.AxisRange.low, hi = in.analysis.AxisRange.high;
    bool any = false;
    for (int c = 1; c <= used; ++c) {
        LifeFit& fit = fits[static_cast<size_t>(c)];
        fit = FitLifeColumn(data.columns[static_cast<size_t>(c - 1)]);
        if (!fit.analysable) continue;
        any = true;
        // Times of 0 or below take no part in the fit, so they must not pull the logarithmic
        // axis down to the fixed decade 10 either: the failures used set its low end then.
        if (!(lo > 0)) lo = fit.times.front();
        const double t01 = FittedTime(fit, 0.01), t99 = FittedTime(fit, 0.99);
        if (t01 < lo) lo = t01;
        if (t99 > hi) hi = t99;
    }

    Mapping map;
    map.W = W;
    map.H = H;
    WeibullDecades decades;
    if (any) {
        // The last drawing of the axes covers the range of every analysable column.
        decades = WeibullDecadesFor(lo, hi);
        map.lnL = std::log(decades.low);
        map.lnSpan = std::log(decades.high) - map.lnL;
        if (map.lnSpan == 0) map.lnSpan = 1;
        scale.lnLow = map.lnL;
        scale.lnSpan = std::log(decades.high) - map.lnL;
        DrawAxes(canvas, map, decades);
    }

    const ConfidenceSides sides = ConfidenceSidesFor(in.settings);
    // The legend stands 70 pixels from the right edge; a longer name moves the whole legend left
    // so that it is read in full instead of being cut at the edge.
    int legendX = W - 70;
    for (int c = 1; c <= used; ++c)
        legendX = std::min(legendX, W - 5 - canvas.TextWidth(graphs::ColumnTitle(in.data, c)));
    legendX = std::max(legendX, kPlotLeft);
    for (int c = 1; c <= used; ++c) {
        const graphs::Color color = graphs::SeriesColors[static_cast<size_t>(c) % 20];
        graphs::Font font = canvas.CurrentFont();
        font.color = color;
        canvas.SetFont(font);
        canvas.Text(legendX, H - (used - c) * 15 - 50, graphs::ColumnTitle(in.data, c));
        font.color = graphs::colors::Black;
        canvas.SetFont(font);

        const LifeFit& fit = fits[static_cast<size_t>(c)];
        if (!fit.analysable) continue;
        canvas.SetPenColor(color);
        font.bold = false;
        canvas.SetFont(font);
        const std::string low = GeneralNumberText(decades.low);
        const std::string high = GeneralNumberText(decades.high);
        canvas.Text(45, H - 20, low);
        canvas.Text(W - canvas.TextWidth(high) - 10, H - 20, high);

        // A failure outside the probability scale (below 0.1 % or above 99.9 %) is not drawn.
        const Frame frame = PlotFrame(W, H);
        canvas.SetBrushColor(graphs::colors::White);
        for (size_t k = 0; k < fit.times.size(); ++k) {
            const int x = map.X(fit.times[k]), y = map.Y(fit.positions[k]);
            if (frame.Holds(x, y)) canvas.Ellipse(x - 2, y - 2, x + 3, y + 3);
        }

        auto drawCurve = [&](double p) {
            const std::vector<CurvePoint> curve = BoundCurve(fit, p);
            for (size_t k = 1; k < curve.size(); ++k)
                ClippedLine(canvas, frame, map.X(curve[k - 1].time), map.Y(curve[k - 1].F),
                            map.X(curve[k].time), map.Y(curve[k].F));
        };
        if (sides.lower) drawCurve(sides.pLower);
        if (sides.upper) drawCurve(sides.pUpper);

        const double t01 = FittedTime(fit, 0.01), t99 = FittedTime(fit, 0.99);
        ClippedLine(canvas, frame, map.X(t99), map.Y(0.99), map.X(t01),
                    WeibullPlotRow(std::log(std::log(1.010101010101010101)), H));
        canvas.SetPenColor(graphs::colors::Black);
    }
    return scale;
}

std::string WeibullReadout(const WorkspaceSettings& settings, const WeibullPlotScale& scale, int mx,
                           int my) {
    const int W = scale.width, H = scale.height;
    double time = 0;
    if (scale.lnSpan != 0 && W != 70)
        time = std::exp(scale.lnLow + (mx - kPlotLeft) * scale.lnSpan / (W - 70));
    double percent = 0;
    if (H != 0 && H != 58) {
        const double Yv = static_cast<double>(H - my - 29) / (H - 58) * kYspan + kYmin;
        percent = 100.0 * (1.0 - 1.0 / std::exp(std::exp(Yv)));
    }
    return "X-axle " + FormatNumber(time, settings.decimals) + " Y-axle " +
           FormatNumber(percent, 1) + "     ";
}

} // namespace statrix
