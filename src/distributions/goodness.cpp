// Anderson-Darling goodness of fit (Anderson and Darling 1954, JASA 49, 765-769) of a fitted
// distribution, with the p-values of D'Agostino and Stephens (1986, chapter 4) for the families
// they tabulate and a parametric bootstrap for the others (methods in goodness.h).
// Exponential, table 4.14, in A* = A²(1 + 0.6/n):
//   A* < 0.26:        p = 1 − exp(−12.2204 + 67.459 A* − 110.3 A*²)
//   0.26 <= A* < 0.51: p = 1 − exp(−6.1327 + 20.218 A* − 18.663 A*²)
//   0.51 <= A* < 0.95: p = exp(0.9209 − 3.353 A* + 0.300 A*²)
//   A* >= 0.95:        p = exp(0.731 − 3.009 A* + 0.15 A*²), clamped to [0, 1].
#include "distributions/goodness.h"

#include "numeric/andersondarling.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace statrix::distributions {

std::optional<double> AndersonDarling(const Distribution& d, std::vector<double> values) {
    const std::size_t n = values.size();
    if (n == 0 || !Valid(d)) return std::nullopt;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double lower = LogCdf(d, values[i]), upper = LogSurvival(d, values[n - 1 - i]);
        if (!std::isfinite(lower) || !std::isfinite(upper)) return std::nullopt;
        sum += (2.0 * static_cast<double>(i) + 1) * (lower + upper);
    }
    const double nd = static_cast<double>(n);
    return -nd - sum / nd;
}

namespace {

// A² of a fit: the 2-parameter exponential's threshold estimate is the smallest value, where
// F = 0, so its statistic is formed from the other n − 1 values, which given the smallest are
// a sample of the fitted distribution (the exponential's lack of memory).
std::optional<double> FitStatistic(const Distribution& d, std::vector<double> values) {
    if (d.family == Family::Exponential2 && !values.empty())
        values.erase(std::min_element(values.begin(), values.end()));
    return AndersonDarling(d, std::move(values));
}

// ln p linear in A* between the critical values of table 4.17.
PValue ExtremeValueP(double a) {
    static constexpr double kA[] = {0.474, 0.637, 0.757, 0.877, 1.038};
    static constexpr double kP[] = {0.25, 0.10, 0.05, 0.025, 0.01};
    if (a < kA[0]) return {kP[0], PValueKind::AtLeast, 0};
    if (a > kA[4]) return {kP[4], PValueKind::AtMost, 0};
    int i = 0;
    while (i < 3 && a > kA[i + 1]) ++i;
    const double t = (a - kA[i]) / (kA[i + 1] - kA[i]);
    return {std::exp(std::log(kP[i]) + t * (std::log(kP[i + 1]) - std::log(kP[i]))),
            PValueKind::Interpolated, 0};
}

double ExponentialP(double a) {
    double p;
    if (a < 0.26)
        p = 1 - std::exp(-12.2204 + 67.459 * a - 110.3 * a * a);
    else if (a < 0.51)
        p = 1 - std::exp(-6.1327 + 20.218 * a - 18.663 * a * a);
    else if (a < 0.95)
        p = std::exp(0.9209 - 3.353 * a + 0.300 * a * a);
    else
        p = std::exp(0.731 - 3.009 * a + 0.15 * a * a);
    return std::clamp(p, 0.0, 1.0);
}

} // namespace

std::optional<PValue> TabledAndersonDarlingP(Family family, double a2, std::size_t n) {
    if (!(a2 >= 0) || n == 0) return std::nullopt;
    const double nd = static_cast<double>(n);
    switch (family) {
    case Family::Normal:
    case Family::Lognormal:
        return PValue{statrix::AndersonDarlingP(statrix::AndersonDarlingModified(a2, nd)),
                      PValueKind::Formula, 0};
    case Family::Exponential:
        return PValue{ExponentialP(a2 * (1 + 0.6 / nd)), PValueKind::Formula, 0};
    case Family::Weibull:
    case Family::SmallestExtremeValue:
    case Family::LargestExtremeValue:
        return ExtremeValueP(a2 * (1 + 0.2 / std::sqrt(nd)));
    default:
        return std::nullopt;
    }
}

PValue BootstrapAndersonDarlingP(const Distribution& fitted, std::size_t n, double a2, int samples,
                                 std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    int valid = 0, above = 0;
    std::vector<double> x(n);
    for (int b = 0; b < samples; ++b) {
        for (double& v : x) {
            // (k + 1/2) 2⁻⁵³ for the top 53 bits k: uniform on (0, 1), never 0 or 1.
            const double u = (static_cast<double>(rng() >> 11) + 0.5) * 0x1p-53;
            v = Quantile(fitted, u);
        }
        const FitResult refit = Fit(fitted.family, x);
        if (!refit.ok) continue;
        const std::optional<double> ab = FitStatistic(refit.distribution, x);
        if (!ab) continue;
        ++valid;
        if (*ab >= a2) ++above;
    }
    return {(1.0 + above) / (1.0 + valid), PValueKind::Bootstrap, valid};
}

GoodnessOfFit TestGoodnessOfFit(const FitResult& fit, const std::vector<double>& values,
                                int bootstrapSamples, std::uint64_t seed) {
    GoodnessOfFit g;
    if (!fit.ok) {
        g.message = fit.message;
        return g;
    }
    g.a2 = FitStatistic(fit.distribution, values);
    if (!g.a2) {
        g.message = "A value lies where the fitted distribution has no probability.";
        return g;
    }
    g.p = TabledAndersonDarlingP(fit.distribution.family, *g.a2, values.size());
    if (!g.p && bootstrapSamples > 0)
        g.p = BootstrapAndersonDarlingP(fit.distribution, values.size(), *g.a2, bootstrapSamples,
                                        seed);
    return g;
}

} // namespace statrix::distributions
