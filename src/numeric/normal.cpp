// NormalCdf, NormalQuantileApprox, NormalQuantile: the standard normal distribution.
//
// Method: Φ(z) = (1 + P(1/2, z²/2)) / 2 for z > 0 and Q(1/2, z²/2) / 2 otherwise (7.1.2 and
// 6.5.17 of Abramowitz and Stegun: erf is an incomplete gamma function). The quantile of p < 1/2
// solves ln Φ(z) = ln p by Newton's method (kept in a bracket; the slope is φ(z) / Φ(z)), started
// from the rational approximation 26.2.23 of Abramowitz and Stegun (|error| < 4.5e-4); p > 1/2
// gives −Φ⁻¹(1 − p).
//
// Accuracy: Φ has the relative accuracy of the incomplete gamma function (a few units of 1e-16)
// in both tails, apart from the rounding of z²/2 (2e-16 z² relative). The quantile stops on a
// step below 1e-17 |z| (or at the noise of Φ); its error is that of Φ times Φ / φ(z).
//
// Deviations: the lower tail is taken from Q directly instead of 1 - P, so Φ(z) keeps its
// relative accuracy far out (Φ(-30) is about 4.9e-198, not 0). The approximation uses the tail
// probability min(p, 1 - p) directly, so p below 1e-16 does not round 1 - p to 1; 1 − p for the
// quantile of p > 1/2 is exact in double. p = 1/2 gives 0 exactly. NaN arguments and p outside
// (0, 1) give NaN ("no result").
#include "numeric/distributions.h"
#include "numeric/monotoneroot.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

long double NormalCdfExt(double z) {
    const detail::GammaPQ h = detail::IncompleteGammaPQ(0.5, 0.5 * z * z);
    return z > 0 ? 1 - h.q / 2 : h.q / 2;
}

} // namespace

double NormalCdf(double z) {
    if (std::isnan(z)) return kNoResult;
    return static_cast<double>(NormalCdfExt(z));
}

double NormalQuantileApprox(double p) {
    if (!(p > 0 && p < 1)) return kNoResult;
    // Tail probability 1 - q of the upper-half argument q; 1 - p is exact for p >= 0.5.
    const double tail = p >= 0.5 ? 1 - p : p;
    const double t = std::sqrt(-2 * std::log(tail));
    const double z = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                             (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    return p >= 0.5 ? z : -z;
}

double NormalQuantile(double p) {
    if (!(p > 0 && p < 1)) return kNoResult;
    if (p == 0.5) return 0;
    const double q = p < 0.5 ? p : 1 - p;
    const long double logQ = std::log(static_cast<long double>(q));
    constexpr long double kLogSqrtTwoPi = 0.918938533204672741780329736405617639861L;
    auto step = [&](long double z) {
        detail::NewtonStep s;
        const long double cdf = NormalCdfExt(static_cast<double>(z));
        if (!(cdf > 0)) {
            s.g = -1; // beyond the range of Φ: below the root
            return s;
        }
        s.g = std::log(cdf) - logQ;
        s.slope = std::exp(-0.5L * z * z - kLogSqrtTwoPi) / cdf;
        return s;
    };
    // Φ⁻¹ of the smallest denormal is about −38.5; the root lies in [−40, 0].
    const double z0 = std::clamp(NormalQuantileApprox(q), -40.0, 0.0);
    const long double tolerance = 1e-17L * std::max(std::fabs(z0), 0.01);
    const double z = static_cast<double>(detail::SolveIncreasing(step, z0, tolerance, -40, 0));
    return p < 0.5 ? z : -z;
}

} // namespace statrix
