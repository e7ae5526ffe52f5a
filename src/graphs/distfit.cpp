// Distribution fitting by probability plots: normal, lognormal, Weibull and exponential.
//
// Plotting positions F_i = (i - 0.3) / (n + 0.4), Benard's approximation of the median ranks.
// Each quadrant plots a transform of the value (v or ln v) against a transform of F that is
// linear for the distribution: the normal quantile z(F) for the normal and lognormal,
// ln(ln(1 / (1 - F))) for the Weibull, -ln(1 - F) for the exponential distribution. The line is
// the least squares regression of the probability transform on the value transform, and r² the
// squared Pearson correlation of the two.
#include "graphs/distfit.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "numeric/distributions.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace statrix::graphs {

namespace {

const Font kWindowFont{"Arial", 8, colors::Black, false};

double Transform(DistFitQuadrant q, double v) {
    return (q == FitLognormal || q == FitWeibull) ? std::log(v) : v;
}

double Probability(DistFitQuadrant q, double F) {
    switch (q) {
    case FitNormal:
    case FitLognormal:
        // A position outside (0, 1) (no entries) has no quantile; the plot puts it at 0.
        return ResultOr(NormalQuantile(F), 0);
    case FitWeibull:
        return std::log(std::log(1.0 / (1.0 - F)));
    default:
        return -std::log(1.0 - F);
    }
}

const char* const kTitles[4] = {"Normal", "Lognormal", "Weibull", "Exponential"};

bool RightHalf(DistFitQuadrant q) {
    return q == FitLognormal || q == FitExponential;
}
bool UpperHalf(DistFitQuadrant q) {
    return q == FitNormal || q == FitLognormal;
}

int TitleX(DistFitQuadrant q, int S, int w) {
    return PixelRound((RightHalf(q) ? 0.75 * S : 0.25 * S) - w / 2.0);
}

int TitleY(DistFitQuadrant q, int S, int offset) {
    return UpperHalf(q) ? offset : PixelRound(0.5 * S) + offset;
}

// The room between the data and the axis lines, so that no mark sits on an axis.
constexpr int kInset = 4;
constexpr int kRightMargin = 12;

// A probability axis tick: the percentage and its place on the quadrant's probability scale.
struct PercentTick {
    double percent;
    double position;
};

// The usual percentages inside the plotting positions' range F1..Fn.
std::vector<PercentTick> PercentTicks(DistFitQuadrant q, double F1, double Fn) {
    std::vector<PercentTick> ticks;
    for (double p : ProbabilityPercentages())
        if (p / 100 >= F1 - 1e-12 && p / 100 <= Fn + 1e-12)
            ticks.push_back({p, Probability(q, p / 100)});
    return ticks;
}

// The value axis of a quadrant: the data's range as its ends, ticks at nice numbers inside it
// (positions by ln v for the lognormal and Weibull plots, whose ticks are the decades when the
// data span at least two, else nice numbers).
AxisScale ValueAxis(DistFitQuadrant q, double min, double max, int span) {
    AxisScale a = InnerAxis(min, max, span);
    if (q == FitNormal || q == FitExponential) return a;
    // Over a decade or more: the decades inside, or 1, 2 and 5 times them while they are few.
    const AxisScale log = LogAxis(min, max);
    std::vector<double> decades, steps;
    for (double t : log.ticks)
        for (double m : {1.0, 2.0, 5.0}) {
            const double v = m * t;
            if (v < min * (1 - 1e-12) || v > max * (1 + 1e-12)) continue;
            steps.push_back(v);
            if (m == 1) decades.push_back(v);
        }
    // Decades and their multiples read as decades; the nice-number ticks keep their step, so
    // their texts are those of the linear quadrants.
    if (decades.size() >= 3 || (decades.size() >= 2 && steps.size() > 8))
        a.ticks = decades, a.step = 0;
    else if (decades.size() >= 1 && steps.size() >= 3)
        a.ticks = steps, a.step = 0;
    std::erase_if(a.ticks, [](double t) { return !(t > 0); });
    a.kind = AxisKind::Log10;
    a.lo = min;
    a.hi = max;
    return a;
}

int PercentAxisWidth(Canvas& canvas, const std::vector<PercentTick>& ticks) {
    int widest = 0;
    for (const PercentTick& t : ticks)
        widest = std::max(widest, canvas.TextWidth(GeneralNumberText(t.percent)));
    return kTickLength + kTickGap + widest + kTitleGap + canvas.TextHeight("0");
}

// The probability axis along column x from row y0 up over `span` pixels for positions y1..yn:
// the line and title as DrawLeftAxis draws them, and at each tick its mark and percentage, a text
// that would run into the one below it left out.
void DrawPercentAxis(Canvas& canvas, const std::vector<PercentTick>& ticks, double y1, double yn,
                     int x, int y0, int span) {
    AxisScale line;
    line.lo = y1;
    line.hi = yn;
    DrawLeftAxis(canvas, line, x, y0, span, {});
    canvas.SetBrushClear();
    const int h = canvas.TextHeight("0");
    const std::string title = "Percent";
    canvas.RotatedText(x - PercentAxisWidth(canvas, ticks),
                       y0 - span / 2 + canvas.TextWidth(title) / 2, title);
    int topOfLast = std::numeric_limits<int>::max();
    for (const PercentTick& t : ticks) {
        const int y = AxisY(t.position, y1, yn, y0, span);
        canvas.Line(x - kTickLength, y, x, y);
        const std::string text = GeneralNumberText(t.percent);
        const int top = y - h / 2;
        if (top + h > topOfLast) continue;
        canvas.Text(x - kTickLength - kTickGap - canvas.TextWidth(text), top, text);
        topOfLast = top;
    }
    canvas.SetBrushColor(colors::White);
}

struct QuadrantAxes {
    double lo, hi, y1, yn;
    int left, top, right, bottom;
    int Column(double x) const { return AxisX(x, lo, hi, left, right - left); }
    int Row(double y) const { return AxisY(y, y1, yn, bottom, bottom - top); }
};

// The legend in the plot's lower right corner, where a probability plot stays empty: a data
// mark and "Data", a red line and "Fit".
void DrawLegend(Canvas& canvas, const QuadrantAxes& ax) {
    const int line = canvas.TextHeight("0") + 1;
    const int w = 8 + 16 + 4 + std::max(canvas.TextWidth("Data"), canvas.TextWidth("Fit"));
    const int x = ax.right + kInset - 4 - w, y = ax.bottom + kInset - 4 - 2 * line - 4;
    if (x < ax.left || y < ax.top) return;
    canvas.SetBrushColor(colors::White);
    canvas.Rectangle(x, y, x + w, y + 2 * line + 4);
    const int mid1 = y + 2 + line / 2, mid2 = mid1 + line;
    canvas.Ellipse(x + 11, mid1 - 2, x + 16, mid1 + 3);
    canvas.SetPenColor(colors::Red);
    canvas.Line(x + 4, mid2, x + 20, mid2);
    canvas.SetPenColor(colors::Black);
    canvas.SetBrushClear();
    canvas.Text(x + 24, y + 2, "Data");
    canvas.Text(x + 24, y + 2 + line, "Fit");
    canvas.SetBrushColor(colors::White);
}

QuadrantFit DrawQuadrant(DistFitQuadrant q, const double* v, int n, int S, const std::string& name,
                         Canvas& canvas) {
    const double F1 = 0.7 / (n + 0.4), Fn = (n - 0.3) / (n + 0.4);
    const std::vector<PercentTick> percents = PercentTicks(q, F1, Fn);
    const int half = PixelRound(S / 2.0);
    const int x0 = RightHalf(q) ? half : 0, y0 = UpperHalf(q) ? 0 : half;
    const int w = RightHalf(q) ? S - half : half, h = UpperHalf(q) ? half : S - half;
    const int top = y0 + 2 * canvas.TextHeight("0") + 14;
    const int left = x0 + PercentAxisWidth(canvas, percents) + 6 + kInset;
    const int right = x0 + w - kRightMargin - kInset;
    const int bottom = y0 + h - BottomAxisHeight(canvas, true) - 4 - kInset;
    const QuadrantAxes ax{Transform(q, v[1]),
                          Transform(q, v[n]),
                          Probability(q, F1),
                          Probability(q, Fn),
                          left,
                          top,
                          right,
                          bottom};
    QuadrantFit out;
    out.left = left, out.top = top, out.right = right, out.bottom = bottom;
    if (right - left < 10 || bottom - top < 10) return out;

    const AxisScale values = ValueAxis(q, v[1], v[n], right - left);
    // The title is centred on the axis: it is cut to the room that leaves it inside the quadrant.
    const int centre = left + (right - left) / 2;
    const int room = 2 * std::min(centre - x0, x0 + w - centre) - 8;
    DrawBottomAxis(canvas, values, left, right - left, bottom + kInset,
                   ElidedText(canvas, name, room));
    DrawPercentAxis(canvas, percents, ax.y1, ax.yn, left - kInset, bottom, bottom - top);
    // The axis lines run along the data's span; the corner between them is closed.
    canvas.Line(left - kInset, bottom + kInset, left, bottom + kInset);
    canvas.Line(left - kInset, bottom, left - kInset, bottom + kInset);

    std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
    canvas.SetBrushColor(colors::White);
    for (int i = 1; i <= n; ++i) {
        const double x = Transform(q, v[i]);
        const double y = Probability(q, (i - 0.3) / (n + 0.4));
        xs[static_cast<size_t>(i - 1)] = x;
        ys[static_cast<size_t>(i - 1)] = y;
        const int col = ax.Column(x), row = ax.Row(y);
        canvas.Ellipse(col - 2, row - 2, col + 3, row + 3);
    }
    const QuadrantFit fit = FitLine(xs.data(), ys.data(), n);
    if (fit.slope > 0 && std::isfinite(fit.slope)) {
        // The line runs from the smallest to the largest value; an end beyond the probability
        // range moves along the line to the range's edge.
        double xa = xs.front(), ya = fit.slope * xa + fit.intercept;
        double xb = xs.back(), yb = fit.slope * xb + fit.intercept;
        if (ya < ax.y1) {
            ya = ax.y1;
            xa = (ax.y1 - fit.intercept) / fit.slope;
        }
        if (yb > ax.yn) {
            yb = ax.yn;
            xb = (ax.yn - fit.intercept) / fit.slope;
        }
        canvas.SetPenColor(colors::Red);
        canvas.Line(ax.Column(xa), ax.Row(ya), ax.Column(xb), ax.Row(yb));
        canvas.SetPenColor(colors::Black);
    }
    DrawLegend(canvas, ax);
    const std::string text = "r \xC2\xB2 " + FormatNumber(fit.r2, 4);
    canvas.SetBrushClear();
    canvas.Text(TitleX(q, S, canvas.TextWidth(text)), TitleY(q, S, 8 + canvas.TextHeight("0")),
                text);
    canvas.SetBrushColor(colors::White);
    out.slope = fit.slope, out.intercept = fit.intercept, out.r2 = fit.r2;
    out.drawn = true;
    return out;
}

} // namespace

QuadrantFit FitLine(const double* x, const double* y, int n) {
    QuadrantFit fit;
    if (n < 2) return fit;
    // Sums about the means: the same K, L0 and r² as the raw sums S_xy - S_x S_y / n, without
    // their cancellation for values far from 0.
    double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) mx += x[i], my += y[i];
    mx /= n, my /= n;
    double sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - mx, dy = y[i] - my;
        sxx += dx * dx, syy += dy * dy, sxy += dx * dy;
    }
    if (!(sxx > 0) || !(syy > 0)) return fit;
    fit.slope = sxy / sxx;
    fit.intercept = my - fit.slope * mx;
    const double r = sxy / std::sqrt(sxx * syy);
    fit.r2 = r * r;
    return fit;
}

std::array<QuadrantFit, 4> DrawDistFit(const GraphInput& in, int c, int S, Canvas& canvas) {
    std::array<QuadrantFit, 4> fits{};
    canvas.SetPen({});
    canvas.SetBrush({});
    canvas.SetFont(kWindowFont);
    canvas.Rectangle(0, 0, S, S);
    canvas.SetBold(true);
    canvas.SetBrushClear();
    for (int q = 0; q < 4; ++q) {
        const auto dq = static_cast<DistFitQuadrant>(q);
        canvas.Text(TitleX(dq, S, canvas.TextWidth(kTitles[q])), TitleY(dq, S, 6), kTitles[q]);
    }
    canvas.SetBold(false);
    canvas.SetBrushColor(colors::White);
    const int half = PixelRound(S / 2.0);
    canvas.Line(half, 0, half, S);
    canvas.Line(0, half, S, half);

    if (c < 1 || c > MaxAnalysisColumns) return fits;
    const int n = SortedCount(in.analysis, c);
    const double s = Drawn(in.analysis, c).sd;
    if (!(s > 0) || n <= 2 || n > in.analysis.SortedValues.Rows() - 1) return fits;
    const double* v = in.analysis.SortedValues.Column(c);
    const std::string name = ColumnTitle(in.data, c);
    for (int q = 0; q < 4; ++q) {
        const auto dq = static_cast<DistFitQuadrant>(q);
        if (q == FitNormal || v[1] > 0) {
            fits[q] = DrawQuadrant(dq, v, n, S, name, canvas);
            continue;
        }
        // ln v and the exponential's scale need values above 0: the quadrant says so.
        const std::string reason = "needs values above 0";
        canvas.SetBrushClear();
        canvas.Text(TitleX(dq, S, canvas.TextWidth(reason)), TitleY(dq, S, 0) + half / 2, reason);
        canvas.SetBrushColor(colors::White);
    }
    return fits;
}

} // namespace statrix::graphs
