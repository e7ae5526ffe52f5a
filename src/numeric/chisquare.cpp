// ChiSquareCdf, ChiSquareUpperP, ChiSquareQuantile, ChiSquareCritical: the chi-square
// distribution with df degrees of freedom.
//
// Method: P(χ² <= x) = P(df/2, x/2), the regularized incomplete gamma function (26.4.19 of
// Abramowitz and Stegun). The quantile inverts it: with u = ln x, Newton's method (kept in a
// bracket) solves ln P(df/2, x/2) = ln p for p <= 1/2 and ln Q(df/2, x/2) = ln(1 − p) above, where
// both are close to straight lines in u; the slope is the density times x over the tail,
// (x/2)^(df/2) e^(−x/2) / Γ(df/2) / tail. The start is the Wilson-Hilferty cube 26.4.17,
// x = df (1 - h + z √h)³ with h = 2 / (9 df) and z the normal quantile of p, or, where the cube
// is not positive (small df and p), the first term of the series, x = 2 (p Γ(df/2 + 1))^(2/df).
//
// Accuracy: the distribution function has the relative accuracy of the incomplete gamma function
// (a few units of 1e-16 for df up to some hundreds). The quantile stops on a step below 1e-17 in
// ln x (or at the noise of the tail); its relative error is that of the tail times
// tail / (x density): a few units of 1e-16 in the body, 1e-14 or better in the far tails and at
// df = 2e4.
//
// Deviations: the upper tail is the complement Q(df/2, x/2) as computed, not 1 - P, so small
// p-values keep their relative accuracy, and the quantile of p > 1/2 works on 1 − p, exact in
// double. df < 1, p outside (0, 1) and NaN arguments give NaN ("no result"); x <= 0 gives
// P = 0 and Q = 1.
#include "numeric/distributions.h"
#include "numeric/monotoneroot.h"

#include <algorithm>
#include <cmath>

namespace statrix {

double ChiSquareCdf(int df, double x) {
    if (df < 1) return kNoResult;
    return IncompleteGammaP(df / 2.0, x / 2);
}

double ChiSquareUpperP(int df, double x) {
    if (df < 1) return kNoResult;
    const detail::GammaPQ h = detail::IncompleteGammaPQ(df / 2.0, x / 2);
    return h.valid ? static_cast<double>(h.q) : kNoResult;
}

double ChiSquareQuantile(int df, double p) {
    if (!(p > 0 && p < 1) || df < 1) return kNoResult;
    const double a = df / 2.0;
    const bool lowerTail = p <= 0.5;
    const long double logTail = std::log(static_cast<long double>(lowerTail ? p : 1 - p));

    double start = 0;
    const double z = NormalQuantile(p);
    const double h = 2.0 / (9.0 * df);
    const double root = 1 - h + z * std::sqrt(h);
    if (root > 0.05) {
        start = std::log(df * root * root * root);
    } else {
        // P(a, y) = y^a / Γ(a + 1) (1 + O(y)) for small y = x / 2.
        start = static_cast<double>(
            std::log(2.0L) +
            (std::log(static_cast<long double>(p)) + detail::LogGammaExt(a + 1)) / a);
    }

    start = std::clamp(start, -745.0, 709.0);
    auto step = [&](long double u) {
        detail::NewtonStep s;
        const long double x = std::exp(u);
        const detail::GammaPQ g = detail::IncompleteGammaPQ(a, static_cast<double>(x / 2));
        const long double tail = lowerTail ? g.p : g.q;
        if (!g.valid || !(tail > 0)) {
            // Beyond the range of the tail: below the root for the lower tail, above it for the
            // upper one.
            s.g = lowerTail ? -1 : 1;
            return s;
        }
        const long double y = x / 2;
        const long double e = std::exp(a * std::log(y) - y - detail::LogGammaExt(a));
        s.g = lowerTail ? std::log(tail) - logTail : logTail - std::log(tail);
        s.slope = e / tail;
        return s;
    };
    // x stays inside the double range: e^-745 is the smallest denormal, e^709 near the largest.
    const long double u = detail::SolveIncreasing(step, start, 1e-17L, -745, 709);
    return static_cast<double>(std::exp(u));
}

double ChiSquareCritical(int df, double alpha) {
    return ChiSquareQuantile(df, 1 - alpha);
}

} // namespace statrix
