// The Weibull plot: the time axis labelled at every decade (minor grid lines at 2 to 9 times each),
// the Weibull probability axis at the usual percentages with its grid, the 63.2 % line, the
// failures, the bound curves and the fitted lines of every analysable column, and the legend.
#include "reliability/weibullplot.h"

#include "canvas/axis.h"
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
constexpr int kMaxDecadeSteps = 700; // beyond the range of a double
constexpr int kTop = 25;             // below the title
constexpr int kRight = 16;           // least room right of the plot

const graphs::Font kFont{};

double ProbabilityScale(double F) {
    return std::log(std::log(1.0 / (1.0 - F)));
}

// The inside of the plot frame; points and curves are kept within it so that they never run over
// the axes and their texts.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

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

// The plot's place in a W x H picture: the probability axis's texts and title to its left, the
// time axis's below it, the title above.
WeibullPlotScale PlotGeometry(Canvas& canvas, const graphs::AxisScale& probability, int W, int H) {
    WeibullPlotScale s;
    s.width = W;
    s.height = H;
    s.left = std::max(54, graphs::LeftAxisWidth(canvas, probability, true) + 6);
    s.span = std::max(W - kRight - s.left, 1);
    s.bottom = H - graphs::BottomAxisHeight(canvas, true) - 4;
    s.rows = std::max(s.bottom - kTop, 1);
    return s;
}

Frame InsideOf(const WeibullPlotScale& s) {
    return {s.left + 1, s.bottom - s.rows + 1, s.left + s.span - 1, s.bottom - 1};
}

// The time axis's title: the data column's name and unit as typed when every used column has the
// same one, "Time to Failure" otherwise.
std::string TimeTitle(const graphs::GraphInput& in, int used) {
    if (used < 1) return "Time to Failure";
    const std::string first = graphs::ColumnTitle(in.data, 1);
    for (int c = 2; c <= used; ++c)
        if (graphs::ColumnTitle(in.data, c) != first) return "Time to Failure";
    return first;
}

// The frame, grids, the 63.2 % line and both axes.
void DrawAxes(Canvas& canvas, const WeibullPlotScale& s, const WeibullDecades& decades,
              const graphs::AxisScale& probability, const std::string& timeTitle) {
    const int right = s.left + s.span, top = s.bottom - s.rows;
    canvas.SetBrushColor(graphs::colors::White);
    canvas.Rectangle(s.left, top, right + 1, s.bottom + 1);

    // Probability grid at the labelled percentages.
    canvas.SetPenColor(graphs::colors::Silver);
    for (double p : probability.ticks) {
        const int y = s.Y(p / 100);
        canvas.Line(s.left + 1, y, right - 1, y);
    }
    // Time grid: L, 2L, ... 9L, 10L, 20L, ... up to U.
    const double lnU = std::log(decades.high);
    double v = decades.low, step = decades.low;
    int count = 1;
    for (int guard = 0; guard < 10 * kMaxDecadeSteps; ++guard) {
        const int px = s.X(v);
        canvas.Line(px, top + 1, px, s.bottom - 1);
        if (count == 10) {
            step *= 10;
            count = 1;
        }
        v += step;
        ++count;
        if (std::log(v) > lnU) break;
    }

    // The characteristic life: F = 63.2 %, named in red at the right end above its line.
    canvas.SetPenColor(graphs::colors::Red);
    const int y63 = s.Y(1 - 1 / 2.7173913043478260868);
    canvas.Line(s.left + 1, y63, right - 1, y63);
    graphs::Font red = kFont;
    red.color = graphs::colors::Red;
    canvas.SetFont(red);
    canvas.SetBrushClear();
    canvas.Text(right - 3 - canvas.TextWidth("63.2"), y63 - canvas.TextHeight("0") - 1, "63.2");
    canvas.SetFont(kFont);
    canvas.SetPenColor(graphs::colors::Black);

    graphs::AxisScale time = graphs::LogAxis(decades.low, decades.high);
    time.lo = decades.low;
    time.hi = decades.high;
    graphs::DrawBottomAxis(canvas, time, s.left, s.span, s.bottom, timeTitle);
    graphs::DrawLeftAxis(canvas, probability, s.left, s.bottom, s.rows, "Occurrence %");
    canvas.SetBrushColor(graphs::colors::White);
}

// The legend in the plot's lower right corner, where Weibull paper stays empty: per used column
// its name in its colour, after a sample of its line and point mark when it was fitted.
void DrawLegend(Canvas& canvas, const graphs::GraphInput& in, const std::vector<LifeFit>& fits,
                int used, const WeibullPlotScale& s) {
    if (used < 1) return;
    const int line = canvas.TextHeight("0") + 2, sample = 20;
    int widest = 0;
    for (int c = 1; c <= used; ++c)
        widest = std::max(widest, canvas.TextWidth(graphs::ColumnTitle(in.data, c)));
    const int boxW = 4 + sample + 4 + widest + 4, boxH = used * line + 4;
    const int x = std::max(s.left + 2, s.left + s.span - 6 - boxW);
    const int y = std::max(s.bottom - s.rows + 2, s.bottom - 6 - boxH);
    canvas.SetPen({});
    canvas.SetBrushColor(graphs::colors::White);
    canvas.Rectangle(x, y, x + boxW, y + boxH);
    for (int c = 1; c <= used; ++c) {
        const graphs::Color color = graphs::SeriesColors[static_cast<size_t>(c) % 20];
        const int top = y + 2 + (c - 1) * line, mid = top + line / 2;
        if (fits[static_cast<size_t>(c)].analysable) {
            canvas.SetPenColor(color);
            canvas.Line(x + 4, mid, x + 4 + sample, mid);
            canvas.Ellipse(x + 4 + sample / 2 - 2, mid - 2, x + 4 + sample / 2 + 3, mid + 3);
        }
        graphs::Font font = kFont;
        font.color = color;
        canvas.SetFont(font);
        canvas.SetBrushClear();
        canvas.Text(x + 8 + sample, top, graphs::ColumnTitle(in.data, c));
        canvas.SetBrushColor(graphs::colors::White);
    }
    canvas.SetFont(kFont);
    canvas.SetPen({});
}

} // namespace

int WeibullPlotScale::X(double t) const {
    if (lnSpan == 0) return left;
    return left + PixelRound((std::log(t) - lnLow) / lnSpan * span);
}

int WeibullPlotScale::Y(double F) const {
    return bottom - PixelRound((ProbabilityScale(F) - kYmin) / kYspan * rows);
}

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

WeibullPlotScale DrawWeibullPlot(const graphs::GraphInput& in, const LifeDataArrays& life,
                                 Canvas& canvas, int W, int H) {
    canvas.SetFont(kFont);
    graphs::ClearPicture(canvas, W, H);
    const graphs::AxisScale probability = graphs::WeibullAxis(0.1, 99.9);
    WeibullPlotScale scale = PlotGeometry(canvas, probability, W, H);

    const LifeData data = ReadLifeData(in.data, in.analysis, life, in.tables);
    const int used = data.lastUsed;
    std::vector<LifeFit> fits(static_cast<size_t>(std::max(used, 0)) + 1);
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

    if (any) {
        // The axes cover the range of every analysable column.
        const WeibullDecades decades = WeibullDecadesFor(lo, hi);
        scale.lnLow = std::log(decades.low);
        scale.lnSpan = std::log(decades.high) - scale.lnLow;
        // Room right of the plot for half the text of the last decade, centred on its tick.
        const int right =
            std::max(kRight, canvas.TextWidth(GeneralNumberText(decades.high)) / 2 + 4);
        scale.span = std::max(W - right - scale.left, 1);
        {
            graphs::Font bold = kFont;
            bold.bold = true;
            canvas.SetFont(bold);
            const std::string title = "Weibull Graph";
            canvas.Text(PixelRound(W / 2.0 - canvas.TextWidth(title) / 2.0), 8, title);
            canvas.SetFont(kFont);
        }
        DrawAxes(canvas, scale, decades, probability, TimeTitle(in, used));
    }

    const ConfidenceSides sides = ConfidenceSidesFor(in.settings);
    const Frame frame = InsideOf(scale);
    for (int c = 1; c <= used; ++c) {
        const LifeFit& fit = fits[static_cast<size_t>(c)];
        if (!fit.analysable) continue;
        canvas.SetPenColor(graphs::SeriesColors[static_cast<size_t>(c) % 20]);
        // A failure outside the probability scale (below 0.1 % or above 99.9 %) is not drawn.
        canvas.SetBrushColor(graphs::colors::White);
        for (size_t k = 0; k < fit.times.size(); ++k) {
            const int x = scale.X(fit.times[k]), y = scale.Y(fit.positions[k]);
            if (frame.Holds(x, y)) canvas.Ellipse(x - 2, y - 2, x + 3, y + 3);
        }

        auto drawCurve = [&](double p) {
            const std::vector<CurvePoint> curve = BoundCurve(fit, p);
            for (size_t k = 1; k < curve.size(); ++k)
                ClippedLine(canvas, frame, scale.X(curve[k - 1].time), scale.Y(curve[k - 1].F),
                            scale.X(curve[k].time), scale.Y(curve[k].F));
        };
        if (sides.lower) drawCurve(sides.pLower);
        if (sides.upper) drawCurve(sides.pUpper);

        const double t01 = FittedTime(fit, 0.01), t99 = FittedTime(fit, 0.99);
        ClippedLine(canvas, frame, scale.X(t99), scale.Y(0.99), scale.X(t01), scale.Y(0.01));
        canvas.SetPenColor(graphs::colors::Black);
    }
    DrawLegend(canvas, in, fits, used, scale);
    canvas.SetPen({});
    canvas.SetBrush({});
    canvas.SetFont(kFont);
    return scale;
}

std::string WeibullReadout(const WorkspaceSettings& settings, const WeibullPlotScale& scale, int mx,
                           int my) {
    double time = 0;
    if (scale.lnSpan != 0 && scale.span > 0)
        time = std::exp(scale.lnLow + (mx - scale.left) * scale.lnSpan / scale.span);
    double percent = 0;
    if (scale.rows > 0) {
        const double Yv = static_cast<double>(scale.bottom - my) / scale.rows * kYspan + kYmin;
        percent = 100.0 * (1.0 - 1.0 / std::exp(std::exp(Yv)));
    }
    return "X-axis " + FormatNumber(time, settings.decimals) + " Y-axis " +
           FormatNumber(percent, 1) + "     ";
}

} // namespace statrix
