// The individuals control chart's sigma and run rules (see controlchart.h).
//
// Sigma: the average moving range over d₂ = 1.128, the within-process estimate of an
// individuals (X-MR) chart (AIAG, "Statistical Process Control", 2nd ed., 2005, ch. II; ISO
// 7870-2:2013; Montgomery, "Introduction to Statistical Quality Control", 7th ed., sec. 6.4).
// The standard deviation of all values would take a drift or a shift into sigma itself and
// widen the limits until no point is out.
// Run rules: Western Electric, Statistical Quality Control Handbook (1956), zone tests on one
// side of the centre line; the point that is flagged is the one that completes the pattern and
// is itself in the zone (Montgomery, sec. 5.3.6).
#include "graphs/controlchart.h"

#include <cmath>

namespace statrix::graphs {

namespace {

// d₂ for subgroups of two (the range of two normal values has mean d₂·σ).
constexpr double kD2 = 1.128;

// Number of the `len` points ending at index i with z above `limit` and with z below -limit.
struct SideCounts {
    int above = 0;
    int below = 0;
};
SideCounts CountBeyond(const std::vector<double>& z, size_t i, int len, double limit) {
    SideCounts c;
    for (int j = 0; j < len; ++j) {
        const double v = z[i - j];
        if (v > limit) ++c.above;
        if (v < -limit) ++c.below;
    }
    return c;
}

// The pattern "more than `needed` of the last `len` beyond `limit` on one side", completed by
// point i, which lies beyond `limit` on that side itself.
bool ZoneRule(const std::vector<double>& z, size_t i, int len, double limit, int needed) {
    if (i + 1 < static_cast<size_t>(len)) return false;
    const SideCounts c = CountBeyond(z, i, len, limit);
    return (z[i] > limit && c.above > needed) || (z[i] < -limit && c.below > needed);
}

} // namespace

std::optional<double> MovingRangeSigma(const std::vector<double>& values) {
    if (values.size() < 2) return std::nullopt;
    double sum = 0;
    for (size_t i = 1; i < values.size(); ++i) sum += std::fabs(values[i] - values[i - 1]);
    const double sigma = sum / static_cast<double>(values.size() - 1) / kD2;
    if (!(sigma > 0) || !std::isfinite(sigma)) return std::nullopt;
    return sigma;
}

std::vector<bool> ControlChartAlarms(const std::vector<double>& z) {
    std::vector<bool> alarm(z.size(), false);
    for (size_t i = 0; i < z.size(); ++i) {
        bool a = std::fabs(z[i]) > 3;
        a = a || ZoneRule(z, i, 3, 2, 1);
        a = a || ZoneRule(z, i, 5, 1, 3);
        a = a || ZoneRule(z, i, 8, 0, 7);
        alarm[i] = a;
    }
    return alarm;
}

} // namespace statrix::graphs
