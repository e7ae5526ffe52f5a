// Pearson's correlation, the least-squares line and their tests, on arrays of pairs.
#pragma once

#include "numeric/compensatedsum.h"

#include <algorithm>
#include <cstddef>

namespace statrix {

struct CorrelationResult {
    std::size_t pairs = 0;
    double r = 0;         // Pearson's correlation coefficient, within [−1, 1]
    double slope = 0;     // b of y = a + b·x
    double intercept = 0; // a
    bool defined = false; // false with fewer than 4 pairs or without spread in x or y
};
// Pearson's r and the least-squares line of y on x over the pairs (x[i], y[i]).
CorrelationResult Correlate(const double* x, const double* y, std::size_t pairs);
// Two-sided p of r over k pairs: Student's t with k − 2 degrees of freedom.
double CorrelationP(double r, std::size_t pairs);
// Number of pairs needed to show the correlation r at 5 % (two-sided) with a power of 80 %.
double PairsNeeded(double r);

// Count, means, sums of squares and the sum of products of pairs (x, y) about their means.
struct PairSums {
    std::size_t k = 0;
    double mx = 0, my = 0, sxx = 0, syy = 0, sxy = 0;
};

// The pair sums of the pairs that `forEach(visit)` passes to visit(x, y), in two passes around
// the compensated means; forEach is called twice.
template <typename ForEach> PairSums SumPairs(ForEach forEach) {
    PairSums p;
    CompensatedSum sx, sy;
    forEach([&](double x, double y) {
        sx.Add(x);
        sy.Add(y);
        ++p.k;
    });
    if (p.k == 0) return p;
    p.mx = sx.Value() / static_cast<double>(p.k);
    p.my = sy.Value() / static_cast<double>(p.k);
    CompensatedSum xx, yy, xy, rx, ry;
    forEach([&](double x, double y) {
        const double dx = x - p.mx, dy = y - p.my;
        xx.Add(dx * dx);
        yy.Add(dy * dy);
        xy.Add(dx * dy);
        rx.Add(dx);
        ry.Add(dy);
    });
    // Corrected two-pass sums: remove what rounding of the means left in Σdx and Σdy.
    const double k = static_cast<double>(p.k);
    p.sxx = std::max(0.0, xx.Value() - rx.Value() * rx.Value() / k);
    p.syy = std::max(0.0, yy.Value() - ry.Value() * ry.Value() / k);
    p.sxy = xy.Value() - rx.Value() * ry.Value() / k;
    return p;
}

// Pearson's r and the least-squares line from the pair sums.
CorrelationResult FromPairSums(const PairSums& p);

} // namespace statrix
