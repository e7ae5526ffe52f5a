// NormalCdf, NormalQuantileApprox, NormalQuantile: the standard normal distribution.
//
// Method: Φ(z) = (1 + P(1/2, z²/2)) / 2 for z > 0 and Q(1/2, z²/2) / 2 otherwise (7.1.2 and
// 6.5.17 of Abramowitz and Stegun: erf is an incomplete gamma function). The quantile starts from
// the rational approximation 26.2.23 of Abramowitz and Stegun (|error| < 4.5e-4) and refines it by
// bisection on the bracket z0 ± 0.1 max(|z0|, 0.1), which that error bound keeps around the root.
//
// Accuracy: Φ has the relative accuracy of the incomplete gamma function (about 1e-9) in both
// tails. The quantile stops when |Φ(z) - p| / p < 1e-8.
//
// Deviations: the lower tail is taken from Q directly instead of 1 - P, so Φ(z) keeps its
// relative accuracy far out (Φ(-30) is about 4.9e-198, not 0). The approximation uses the tail
// probability min(p, 1 - p) directly, so p below 1e-16 does not round 1 - p to 1. The bisection
// is limited to 200 steps (60 already reach the resolution of a double) and then returns the
// midpoint of its last bracket, so no argument can keep it running.
#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

constexpr int kMaxBisectionSteps = 200;

long double NormalCdfExt(double z) {
    const detail::GammaPQ h = detail::IncompleteGammaPQ(0.5, 0.5 * z * z);
    return z > 0 ? 1 - h.q / 2 : h.q / 2;
}

} // namespace

double NormalCdf(double z) {
    if (std::isnan(z)) return 0;
    return static_cast<double>(NormalCdfExt(z));
}

double NormalQuantileApprox(double p) {
    if (!(p > 0 && p < 1)) return 0;
    // Tail probability 1 - q of the upper-half argument q; 1 - p is exact for p >= 0.5.
    const double tail = p >= 0.5 ? 1 - p : p;
    const double t = std::sqrt(-2 * std::log(tail));
    const double z = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                             (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    return p >= 0.5 ? z : -z;
}

double NormalQuantile(double p) {
    if (!(p > 0 && p < 1)) return 0;
    const double z0 = NormalQuantileApprox(p);
    const double w = 0.1 * std::max(std::fabs(z0), 0.1);
    double lower = z0 - w;
    double upper = z0 + w;
    for (int step = 0; step < kMaxBisectionSteps; ++step) {
        const double mid = 0.5 * (lower + upper);
        const long double cdf = NormalCdfExt(mid);
        if (std::fabs(cdf - p) / p < 1e-8L) return mid;
        if (p < cdf) {
            upper = mid;
        } else {
            lower = mid;
        }
    }
    return 0.5 * (lower + upper);
}

} // namespace statrix
