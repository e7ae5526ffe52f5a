// Distribution fitting by probability plots: normal, lognormal, Weibull and exponential.
//
// Plotting positions F_i = (i - 0.3) / (n + 0.4), Benard's approximation of the median ranks.
// Each quadrant plots a transform of the value (v or ln v) against a transform of F that is
// linear for the distribution: the normal quantile z(F) for the normal and lognormal,
// ln(ln(1 / (1 - F))) for the Weibull, -ln(1 - F) for the exponential distribution. The line is
// the least squares regression of the probability transform on the value transform, and r² the
// squared Pearson correlation of the two.
#include "graphs/distfit.h"

#include "canvas/drawing.h"
#include "numeric/distributions.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

struct QuadrantAxes {
    DistFitQuadrant q;
    int S;
    double h;
    double lo, hi, y1, yn;
    bool Right() const { return q == FitLognormal || q == FitExponential; }
    bool Upper() const { return q == FitNormal || q == FitLognormal; }
    int Column(double x) const {
        const double t = (x - lo) / (hi - lo) * h;
        return Right() ? PixelRound(t + h) + 40 : PixelRound(t) + 15;
    }
    int Row(double y) const {
        const double t = (y - y1) / (yn - y1) * h;
        return Upper() ? S - PixelRound(t + h) - 29 : S - PixelRound(t) - 9;
    }
};

const char* const kTitles[4] = {"Normal", "Lognormal", "Weibull", "Exponential"};

int TitleX(DistFitQuadrant q, int S, int w) {
    const double centre = (q == FitLognormal || q == FitExponential) ? 0.75 * S : 0.25 * S;
    return PixelRound(centre - w / 2.0);
}

int TitleY(DistFitQuadrant q, int S, int offset) {
    return (q == FitNormal || q == FitLognormal) ? offset : PixelRound(0.5 * S) + offset;
}

QuadrantFit DrawQuadrant(DistFitQuadrant q, const double* v, int n, int S, Canvas& canvas) {
    const double F1 = 0.7 / (n + 0.4), Fn = (n - 0.3) / (n + 0.4);
    const QuadrantAxes ax{q,
                          S,
                          (S - 58) / 2.0,
                          Transform(q, v[1]),
                          Transform(q, v[n]),
                          Probability(q, F1),
                          Probability(q, Fn)};
    std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
    canvas.SetBrushColor(colors::White);
    for (int i = 1; i <= n; ++i) {
        const double x = Transform(q, v[i]);
        const double y = Probability(q, (i - 0.3) / (n + 0.4));
        xs[static_cast<size_t>(i - 1)] = x;
        ys[static_cast<size_t>(i - 1)] = y;
        const int col = ax.Column(x), row = ax.Row(y);
        canvas.Ellipse(col - 1, row - 2, col + 4, row + 3);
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
    const std::string text = "r \xC2\xB2 " + FormatNumber(fit.r2, 4);
    canvas.Text(TitleX(q, S, canvas.TextWidth(text)), TitleY(q, S, 25), text);
    QuadrantFit out = fit;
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
    for (int q = 0; q < 4; ++q) {
        const auto dq = static_cast<DistFitQuadrant>(q);
        canvas.Text(TitleX(dq, S, canvas.TextWidth(kTitles[q])), TitleY(dq, S, 10), kTitles[q]);
    }
    canvas.SetBold(false);
    canvas.Line(PixelRound(S / 2.0), 0, PixelRound(S / 2.0), S);
    canvas.Line(0, PixelRound(S / 2.0) + 5, S, PixelRound(S / 2.0) + 5);

    if (c < 1 || c > MaxAnalysisColumns) return fits;
    const int n = SortedCount(in.analysis, c);
    const double s = Drawn(in.analysis, c).sd;
    if (!(s > 0) || n <= 2 || n > in.analysis.SortedValues.Rows() - 1) return fits;
    const double* v = in.analysis.SortedValues.Column(c);
    for (int q = 0; q < 4; ++q) {
        if (q != FitNormal && !(v[1] > 0)) continue;
        fits[q] = DrawQuadrant(static_cast<DistFitQuadrant>(q), v, n, S, canvas);
    }
    return fits;
}

} // namespace statrix::graphs
