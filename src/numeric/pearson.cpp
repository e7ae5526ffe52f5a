// Pearson's correlation and the straight-line regression of y on x.
//
// Pearson's r = Sxy/√(Sxx·Syy), slope b = Sxy/Sxx, intercept a = ȳ − b·x̄, with the sums of
// squares and products taken in two passes around the compensated means (no raw moments), so
// data such as 1000000.01, 1000000.02, ... keep their digits.
// p of r: t = |r|·√((k − 2)/(1 − r²)) with k − 2 degrees of freedom, two-sided (the standard
// test of zero correlation, e.g. Snedecor and Cochran, sec. 10.5).
// Pairs needed: Fisher's z-transformation, n = ((z_0.975 + z_0.8)/w)² + 3 with
// w = ½·ln((1 + r)/(1 − r)), rounded up (Lachin 1981, Controlled Clinical Trials 2, 93-113).
// Conventions of ours: r exactly ±1 reports p = 0 and no pair counts; w = 1 for |r| = 1; the
// number of pairs needed is capped at 1e9 (r = 0 needs infinitely many).
#include "numeric/pearson.h"

#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {
constexpr std::size_t kMinimumPairs = 4;
constexpr double kLargestPairsNeeded = 1e9;
} // namespace

CorrelationResult FromPairSums(const PairSums& p) {
    CorrelationResult r;
    r.pairs = p.k;
    if (p.k < kMinimumPairs || !(p.sxx > 0) || !(p.syy > 0)) return r;
    // Values near the largest doubles overflow the sums: no result rather than NaN.
    if (!std::isfinite(p.sxx * p.syy) || !std::isfinite(p.sxy) || !std::isfinite(p.mx) ||
        !std::isfinite(p.my))
        return r;
    r.defined = true;
    r.slope = p.sxy / p.sxx;
    r.intercept = p.my - r.slope * p.mx;
    r.r = std::clamp(p.sxy / std::sqrt(p.sxx * p.syy), -1.0, 1.0);
    return r;
}

CorrelationResult Correlate(const double* x, const double* y, std::size_t pairs) {
    return FromPairSums(SumPairs([&](auto visit) {
        for (std::size_t i = 0; i < pairs; ++i) visit(x[i], y[i]);
    }));
}

double CorrelationP(double r, std::size_t pairs) {
    if (pairs < 3) return 1;
    if (std::fabs(r) >= 1) return 0;
    const double df = static_cast<double>(pairs) - 2;
    const double t = std::fabs(r) * std::sqrt(df / (1 - r * r));
    // A NaN r has no p; the table shows 0.
    return ResultOr(TwoSidedTP(static_cast<int>(df), t), 0);
}

double PairsNeeded(double r) {
    const double za = NormalQuantile(0.975);
    const double zb = NormalQuantile(0.8);
    const double w = (r > -1 && r < 1) ? 0.5 * std::log((1 + r) / (1 - r)) : 1.0;
    if (w == 0) return kLargestPairsNeeded;
    const double m = (za + zb) / w * ((za + zb) / w) + 3;
    return std::min(std::ceil(m), kLargestPairsNeeded);
}

} // namespace statrix
