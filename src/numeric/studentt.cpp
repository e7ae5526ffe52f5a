// StudentTCdf, TwoSidedTP, StudentTQuantileApprox, StudentTQuantile, TCritical: Student's t
// distribution with df degrees of freedom.
//
// Method: the two-sided tail P(|T| > |t|) = I_x(df/2, 1/2) with x = df / (df + t²) (26.7.1 and
// 26.5.27 of Abramowitz and Stegun); P(T <= t) is half of it below 0 and one minus half of it
// above. The quantile starts from the Cornish-Fisher expansion 26.7.5 of Abramowitz and Stegun,
// widens a bracket around it until the bracket holds p (the moving end advances by half the
// bracket width each time) and bisects.
//
// Accuracy: the distribution function has the relative accuracy of the incomplete beta function
// (about 1e-9) in both tails. The quantile stops when |P(T <= t) - p| < 1e-8, an absolute
// tolerance in p: below p = 1e-8 (or above 1 - 1e-8) it only locates t loosely.
//
// Deviations: the widening is limited to 2000 steps (the bracket grows by half each step, enough
// to span the double range from the smallest start) with ends kept finite, and the bisection to
// 1100 halvings (a bracket as wide as the double range reaches the tolerance within them); it
// then returns the midpoint of its last bracket. An end moves also when P equals p there, so a
// cdf that rounds exactly to p cannot stall the widening. The expansion takes the normal
// quantile of the tail probability min(p, 1 - p), which does not round to 1 for tiny p.
// TwoSidedTP is the tail I_x itself, not 2 (1 - P), so small p-values keep their relative
// accuracy; it uses |t|, which leaves it unchanged for the t >= 0 its callers pass and keeps it a
// probability for negative t. df < 1 and NaN arguments give 0.
#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix {

namespace {

constexpr int kMaxWidenSteps = 2000;
constexpr int kMaxBisectionSteps = 1100;

// P(|T| > |t|), for df >= 1 and t not NaN.
double TwoSidedTail(int df, double t) {
    const long double n = df;
    const long double x = n / (static_cast<long double>(t) * t + n);
    return IncompleteBeta(df / 2.0, 0.5, static_cast<double>(x));
}

double KeepFinite(long double v) {
    constexpr double kMax = std::numeric_limits<double>::max();
    return static_cast<double>(std::clamp<long double>(v, -kMax, kMax));
}

} // namespace

double StudentTCdf(int df, double t) {
    if (df < 1 || std::isnan(t)) return 0;
    const double s = TwoSidedTail(df, t);
    return t > 0 ? 1 - s / 2 : s / 2;
}

double TwoSidedTP(int df, double t) {
    if (df < 1 || std::isnan(t)) return 0;
    return TwoSidedTail(df, std::fabs(t));
}

double StudentTQuantileApprox(int df, double p) {
    if (!(p > 0 && p < 1) || df < 1) return 0;
    const double tail = p >= 0.5 ? 1 - p : p;
    const double x = -NormalQuantile(tail);
    const double x2 = x * x;
    const double n = df;
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n3 * n;
    const double t = x *
                     (92160 * n4 + 23040 * n3 + 2880 * n2 - 3600 * n - 945 +
                      x2 * (23040 * n3 + 15360 * n2 + 4080 * n - 1920 +
                            x2 * (4800 * n2 + 4560 * n + 1482 + x2 * (720 * n + 776 + x2 * 79)))) /
                     (92160 * n4);
    return p >= 0.5 ? t : -t;
}

double StudentTQuantile(int df, double p) {
    if (!(p > 0 && p < 1) || df < 1) return 0;
    const double t0 = StudentTQuantileApprox(df, p);
    const double w = 0.1 * std::max(std::fabs(t0), 0.1);
    double lower = t0 - w;
    double upper = t0 + w;

    // Widen until the bracket holds p; the end that moved last has the root between its last
    // two positions.
    bool movedLower = false, movedUpper = false;
    double lastLower = 0, lastUpper = 0;
    for (int step = 0; step < kMaxWidenSteps; ++step) {
        const double cdfLower = StudentTCdf(df, lower);
        const double cdfUpper = StudentTCdf(df, upper);
        if (cdfLower < p && p < cdfUpper) break;
        if (p <= cdfLower) {
            lastLower = lower;
            movedLower = true;
            lower = KeepFinite(lower - (static_cast<long double>(upper) - lower) / 2);
        }
        if (p >= cdfUpper) {
            lastUpper = upper;
            movedUpper = true;
            upper = KeepFinite(upper + (static_cast<long double>(upper) - lower) / 2);
        }
    }
    if (movedLower) upper = lastLower;
    if (movedUpper) lower = lastUpper;

    for (int step = 0; step < kMaxBisectionSteps; ++step) {
        const double mid = 0.5 * lower + 0.5 * upper;
        const double cdf = StudentTCdf(df, mid);
        if (std::fabs(cdf - p) < 1e-8) return mid;
        if (p < cdf) {
            upper = mid;
        } else {
            lower = mid;
        }
    }
    return 0.5 * lower + 0.5 * upper;
}

double TCritical(int df, double alpha) {
    return StudentTQuantile(df, 1 - alpha / 2);
}

} // namespace statrix
