// t-tests of the column comparison and the sample size they would need.
//
// Welch's test: t = (mean_a − mean_b) / √(s_a²/n_a + s_b²/n_b) with the Welch–Satterthwaite
// degrees of freedom (Welch 1947, Biometrika 34, 28-35; Satterthwaite 1946), kept fractional:
// the p-value is the t tail with the real df (as R's t.test(var.equal = FALSE)); the result
// table shows the df rounded.
//
// One-sample test: t = (mean − x0) / (s / √n) with n − 1 degrees of freedom, the textbook
// test of a mean against one given value.
//
// Sample size: the normal-approximation size for a power of 80 % refined once with Student
// quantiles (the usual two-step iteration, e.g. Chow, Shao and Wang, "Sample Size
// Calculations in Clinical Research", 2008, ch. 3): k0 = ⌊(σ/d)²·(z_α + z_0.2)²⌋ + 1, then
// n = ⌊c·(σ/d)²·(t_α(k0) + t_0.2(k0))²⌋ + 1 with c = 2 for two samples and 1 for one.
// (z_0.975 + z_0.8)² = 7.84888 and (z_0.95 + z_0.8)² = 6.18256.
#include "analysis/twosample.h"

#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace statrix {

namespace {
// Upper bound for sample sizes and degrees of freedom handed to the t functions; far above
// anything a column of 10000 values can need, it only keeps the integer conversion defined.
constexpr double kLargestSize = 1e9;

// TCritical by bisection costs some hundred distribution evaluations, and every recalculation
// asks it again for every compared pair with the same degrees of freedom; the values are
// remembered (a pure function, so only the time changes). The memo is shared by the threads
// that run the columns' tests, behind a lock held for the look-up and the insertion only: a
// value is computed outside it (two threads may compute the same one, which is harmless). It is
// emptied when it grows past a few thousand entries.
double RememberedTCritical(int df, double alpha) {
    // Fewer than 1 degree of freedom has no critical value; the comparisons take it as 0.
    const unsigned level = alpha == 0.05 ? 1u : alpha == 0.1 ? 2u : alpha == 0.4 ? 3u : 0u;
    if (level == 0) return ResultOr(TCritical(df, alpha), 0);
    static std::mutex lock;
    static std::unordered_map<std::uint64_t, double> memo;
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(df)) << 2) | level;
    {
        const std::lock_guard<std::mutex> held(lock);
        if (const auto it = memo.find(key); it != memo.end()) return it->second;
    }
    const double t = ResultOr(TCritical(df, alpha), 0);
    const std::lock_guard<std::mutex> held(lock);
    if (memo.size() >= 4096) memo.clear();
    memo.emplace(key, t);
    return t;
}
} // namespace

TTestResult WelchTTest(const SampleSummary& a, const SampleSummary& b) {
    TTestResult r;
    const double va = a.sd * a.sd / a.n;
    const double vb = b.sd * b.sd / b.n;
    const double v = va + vb;
    const double dfExact = v * v / (va * va / (a.n - 1) + vb * vb / (b.n - 1));
    // The df lies between min(n_a, n_b) − 1 and n_a + n_b − 2 (Welch 1947); the clamp only
    // catches squares of variances that underflow or overflow the double range.
    r.df = std::clamp(dfExact, 1.0, kLargestSize);
    r.t = (a.mean - b.mean) / std::sqrt(v);
    // A NaN t (both spreads 0) has no p; the result shows 0.
    r.p = ResultOr(TwoSidedTPFractional(r.df, std::fabs(r.t)), 0);
    return r;
}

TTestResult OneSampleTTest(const SampleSummary& m, double x0) {
    TTestResult r;
    r.t = (m.mean - x0) / (m.sd / std::sqrt(m.n));
    r.df = m.n - 1;
    // One value (df = 0) or a NaN t has no p; the result shows 0.
    r.p = ResultOr(TwoSidedTP(static_cast<int>(r.df), std::fabs(r.t)), 0);
    return r;
}

double TTestSampleSize(double sigma, double d, bool twoSided, bool twoSample) {
    if (d == 0 || !(sigma > 0)) return 0;
    const double ratio = (sigma / d) * (sigma / d);
    if (!std::isfinite(ratio)) return 0;
    const double zFactor = twoSided ? 7.84888 : 6.18256;
    const double alpha = twoSided ? 0.05 : 0.1;
    const int k0 = static_cast<int>(std::min(std::trunc(ratio * zFactor) + 1, kLargestSize));
    const double ta = RememberedTCritical(k0, alpha);
    const double tb = RememberedTCritical(k0, 0.4);
    const double size = (twoSample ? 2.0 : 1.0) * ratio * (ta + tb) * (ta + tb);
    return std::min(std::trunc(size) + 1, kLargestSize);
}

} // namespace statrix
