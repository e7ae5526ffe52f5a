// The percentile method of capability (see percentile.h).
#include "capability/percentile.h"

#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace statrix::capability {

namespace {

// Computes capability indices from three percentiles and two tail shares of a distribution. The
// computation sees the distribution only through its function objects, which the two factories
// supply from a mean and standard deviation or from sorted data. A quantile that cannot be given
// arrives as NaN and ends the computation before the tails are asked for.
std::optional<double> Ratio(double numerator, double denominator) {
    // The negated comparison also rejects a NaN denominator, which a plain test for <= 0 would let
    // through.
    if (!(denominator > 0) || !std::isfinite(numerator / denominator)) return std::nullopt;
    return numerator / denominator;
}

} // namespace

std::optional<PercentileCapability> ComputePercentileCapability(const PercentileDistribution& d,
                                                                std::optional<double> lsl,
                                                                std::optional<double> usl) {
    PercentileCapability r;
    r.distribution = d.name;
    r.low = d.quantile(kLowPercentile);
    r.median = d.quantile(0.5);
    r.high = d.quantile(kHighPercentile);
    if (!std::isfinite(r.low) || !std::isfinite(r.median) || !std::isfinite(r.high) ||
        !(r.high > r.low))
        return std::nullopt;
    // With limits 4 and 16 and percentiles 8, 10 and 14, Pp is 12/6 = 2, PPL 6/2 = 3, PPU 6/4 =
    // 1.5 and Ppk 1.5.
    if (lsl && usl) r.pp = Ratio(*usl - *lsl, r.high - r.low);
    if (lsl) r.ppl = Ratio(r.median - *lsl, r.median - r.low);
    if (usl) r.ppu = Ratio(*usl - r.median, r.high - r.median);
    // When both limits are given but one side has no index, no branch applies and Ppk stays empty,
    // so the remaining side does not pass for the minimum.
    if (r.ppl && r.ppu)
        r.ppk = std::min(*r.ppl, *r.ppu);
    else if (lsl && !usl)
        r.ppk = r.ppl;
    else if (usl && !lsl)
        r.ppk = r.ppu;
    if (lsl) r.ppmBelow = 1e6 * d.below(*lsl);
    if (usl) r.ppmAbove = 1e6 * d.above(*usl);
    r.ppmTotal = r.ppmBelow + r.ppmAbove;
    return r;
}

PercentileDistribution NormalDistribution(double mean, double sd) {
    PercentileDistribution d;
    d.name = "normal";
    const boost::math::normal_distribution<double> normal(mean, sd);
    d.quantile = [normal](double p) { return boost::math::quantile(normal, p); };
    // Each tail from erfc of its own side: 1 − Φ loses every digit beyond z ≈ 8.
    d.below = [mean, sd](double x) { return 0.5 * std::erfc((mean - x) / (sd * std::sqrt(2.0))); };
    d.above = [mean, sd](double x) { return 0.5 * std::erfc((x - mean) / (sd * std::sqrt(2.0))); };
    return d;
}

PercentileDistribution EmpiricalDistribution(std::vector<double> sorted) {
    // The three functions share this one immutable copy, which lives as long as any of them does.
    const auto x = std::make_shared<const std::vector<double>>(std::move(sorted));
    PercentileDistribution d;
    d.name = "nonparametric";
    d.quantile = [x](double p) {
        const double n = static_cast<double>(x->size());
        // With n = 740 the low point has h = 0.00135 * 741 = 1.00035, just inside the data; with n
        // = 739 it is 0.999 and the result is NaN.
        const double h = p * (n + 1); // position from 1
        if (!(h >= 1 && h <= n)) return std::numeric_limits<double>::quiet_NaN();
        const double fl = std::floor(h);
        const auto i = static_cast<size_t>(fl) - 1;
        // At h = n there is no next value to interpolate towards, so the largest is returned.
        if (i + 1 >= x->size()) return x->back();
        return (*x)[i] + (h - fl) * ((*x)[i + 1] - (*x)[i]);
    };
    d.below = [x](double v) {
        // Values equal to v count in neither tail: for 1, 2, 2, 3 and v = 2, both shares are 1/4.
        return static_cast<double>(std::lower_bound(x->begin(), x->end(), v) - x->begin()) /
               static_cast<double>(x->size());
    };
    d.above = [x](double v) {
        return static_cast<double>(x->end() - std::upper_bound(x->begin(), x->end(), v)) /
               static_cast<double>(x->size());
    };
    return d;
}

} // namespace statrix::capability
