// Run rules of the individuals control chart (see controlchart.h). Reference: Western Electric,
// Statistical Quality Control Handbook (1956), zone tests on one side of the centre line.
#include "graphs/controlchart.h"

#include <cmath>

namespace statrix::graphs {

namespace {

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

} // namespace

std::vector<bool> ControlChartAlarms(const std::vector<double>& z) {
    std::vector<bool> alarm(z.size(), false);
    for (size_t i = 0; i < z.size(); ++i) {
        const size_t k = i + 1;
        bool a = std::fabs(z[i]) > 3;
        if (!a && k >= 3) {
            const SideCounts c = CountBeyond(z, i, 3, 2);
            a = c.above > 1 || c.below > 1;
        }
        if (!a && k >= 5) {
            const SideCounts c = CountBeyond(z, i, 5, 1);
            a = c.above > 3 || c.below > 3;
        }
        if (!a && k >= 8) {
            const SideCounts c = CountBeyond(z, i, 8, 0);
            a = c.above == 8 || c.below == 8;
        }
        alarm[i] = a;
    }
    return alarm;
}

} // namespace statrix::graphs
