// The Average and Range method (see grraveragerange.h). The manual's worked example (10 parts,
// 3 appraisers, 3 trials) prints K₁ = 0.5908, K₂ = 0.5231, K₃ = 0.3146; 1/d₂*(3, 30) would be
// 0.5881, so K₁ there is 1/d₂(3), the value the table gives beyond g = 15.
#include "grr/grraveragerange.h"

#include "numeric/chartconstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix {

double D2Star(int m, int g) {
    if (m < 2 || g < 1) return std::numeric_limits<double>::quiet_NaN();
    const double d2 = D2(m);
    if (g > 15) return d2;
    const double d3 = D3(m);
    // The d₃²/g term shrinks as more ranges are averaged. For m = 3 and g = 1, d₂ = 1.693 and d₃ =
    // 0.888 give √(2.866 + 0.789) = 1.912, whose reciprocal is the K₂ = 0.5231 above.
    return std::sqrt(d2 * d2 + d3 * d3 / g);
}

AverageRangeConstants AverageRangeConstantsOf(int parts, int operators, int trials) {
    // Repeatability averages one range per part-operator cell, while the operator averages and the
    // part averages each give a single range, hence g = 1.
    return {1 / D2Star(trials, parts * operators), 1 / D2Star(operators, 1), 1 / D2Star(parts, 1)};
}

std::optional<AverageRangeResult> AverageAndRange(const std::vector<CrossedObservation>& data,
                                                  int parts, int operators) {
    if (parts < 2 || operators < 2 || data.empty()) return std::nullopt;
    const size_t cells = static_cast<size_t>(parts) * static_cast<size_t>(operators);
    std::vector<int> count(cells, 0);
    // Infinite starting values let a cell's first measurement set both bounds. A cell left
    // unmeasured is rejected by the count check before its range is used.
    std::vector<double> low(cells, std::numeric_limits<double>::infinity());
    std::vector<double> high(cells, -std::numeric_limits<double>::infinity());
    std::vector<double> partSum(static_cast<size_t>(parts), 0);
    std::vector<double> operatorSum(static_cast<size_t>(operators), 0);
    for (const CrossedObservation& x : data) {
        if (x.part < 0 || x.part >= parts || x.operator_ < 0 || x.operator_ >= operators)
            return std::nullopt;
        // Cells are numbered part by part: with 3 operators, part 2 and operator 1 share cell 2 ×
        // 3 + 1 = 7.
        const size_t c = static_cast<size_t>(x.part) * static_cast<size_t>(operators) +
                         static_cast<size_t>(x.operator_);
        ++count[c];
        low[c] = std::min(low[c], x.value);
        high[c] = std::max(high[c], x.value);
        partSum[static_cast<size_t>(x.part)] += x.value;
        operatorSum[static_cast<size_t>(x.operator_)] += x.value;
    }
    // Equal counts are required because the sums below are compared under one common divisor.
    const int trials = count.front();
    if (trials < 2 || std::any_of(count.begin(), count.end(), [&](int n) { return n != trials; }))
        return std::nullopt;
    AverageRangeResult r;
    r.k = AverageRangeConstantsOf(parts, operators, trials);
    // R̄̄: every operator averages the same number of part ranges, so it is the mean of them all.
    double rangeSum = 0;
    for (size_t c = 0; c < cells; ++c) rangeSum += high[c] - low[c];
    r.averageRange = rangeSum / static_cast<double>(cells);
    const auto [oLow, oHigh] = std::minmax_element(operatorSum.begin(), operatorSum.end());
    r.operatorDifference = (*oHigh - *oLow) / (parts * trials);
    const auto [pLow, pHigh] = std::minmax_element(partSum.begin(), partSum.end());
    r.partRange = (*pHigh - *pLow) / (operators * trials);
    r.ev = r.averageRange * r.k.k1;
    // An operator's average still carries repeatability variance EV²/(parts × trials), which is
    // taken off. With 10 parts, 3 trials and EV = 0.3 that is 0.003, so a scaled difference of
    // 0.05 gives 0.0025 − 0.003 < 0 and AV becomes 0.
    const double av2 = std::pow(r.operatorDifference * r.k.k2, 2) -
                       r.ev * r.ev / (static_cast<double>(parts) * trials);
    r.av = av2 > 0 ? std::sqrt(av2) : 0;
    r.pv = r.partRange * r.k.k3;
    return r;
}

} // namespace statrix
