// F test for the equality of two variances and the sample size it would need.
//
// F = larger variance / smaller variance, referred to the F distribution with
// d1 = n(larger-variance sample) − 1 and d2 = n(other sample) − 1 degrees of freedom; the p is
// the one-sided upper tail P(F(d1, d2) > F) (Snedecor and Cochran, "Statistical Methods",
// 8th ed., sec. 6.12). The two-sided p is twice the smaller of the two tails, at most 1; with F
// formed as larger over smaller the upper tail is usually the smaller one, but not when the
// larger variance has many more degrees of freedom than the smaller (its F distribution then
// has most of its mass above 1).
//
// Sample size: the tabulated variance ratios that an F test with equal sample sizes detects
// (a power of 80 %) are searched for the first ratio at or below F, and the degrees of
// freedom are interpolated linearly between that entry and the one before; the sample size
// is 2·(df + 1) + 1, rounded. When F lies below every tabulated ratio the largest tabulated
// degrees of freedom are used, so the search never reads past the table, and a ratio above
// the first entry gets the smallest tabulated degrees of freedom.
#include "analysis/twosample.h"

#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>

namespace statrix {

FTestResult VarianceRatioTest(const SampleSummary& a, const SampleSummary& b) {
    FTestResult r;
    const double va = a.sd * a.sd;
    const double vb = b.sd * b.sd;
    if (va >= vb) {
        r.f = va / vb;
        r.d1 = static_cast<int>(a.n) - 1;
        r.d2 = static_cast<int>(b.n) - 1;
    } else {
        r.f = vb / va;
        r.d1 = static_cast<int>(b.n) - 1;
        r.d2 = static_cast<int>(a.n) - 1;
    }
    // One value in a sample (df = 0) or a NaN F has no p; the result shows 0.
    r.p = ResultOr(FTestP(r.d1, r.d2, r.f), 0);
    return r;
}

double TwoSidedFTestP(double upperTail) {
    // The F distribution is continuous: the lower tail is 1 − upper.
    return std::min(1.0, 2 * std::min(upperTail, 1 - upperTail));
}

double FTestSampleSize(double f, std::span<const double> dfs, std::span<const double> ratios) {
    const std::size_t size = std::min(dfs.size(), ratios.size());
    if (size < 2 || !std::isfinite(f)) return 0;
    double dfStar = dfs[size - 1];
    for (std::size_t u = 1; u < size; ++u) {
        if (f >= ratios[u]) {
            const double x1 = ratios[u], x2 = ratios[u - 1];
            // Straight line through (ratio[u], df[u]) and (ratio[u-1], df[u-1]) at f.
            dfStar = x1 == x2 ? dfs[u] : dfs[u] + (dfs[u] - dfs[u - 1]) * (f - x1) / (x1 - x2);
            break;
        }
    }
    // Ratios beyond the first entry would extrapolate below the smallest tabulated degrees of
    // freedom (down to negative sizes for huge F); the smallest entry is the floor.
    dfStar = std::max(dfStar, dfs[0]);
    return std::nearbyint(2 * (dfStar + 1)) + 1;
}

} // namespace statrix
