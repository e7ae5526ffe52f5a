// Average ranks with tie correction for the rank tests of the column comparison.
#pragma once

#include <cstddef>

namespace statrix {

// Rank sums of two samples ranked together (1 to N, ascending, ties get the average of their
// ranks) and the tie term T = Σ (t³ − t) over the groups of t equal values.
struct TwoSampleRanks {
    double rankSumA = 0.0;
    double rankSumB = 0.0;
    double tieTerm = 0.0;
};

// `a` and `b` must each be sorted ascending.
TwoSampleRanks RankTogether(const double* a, std::size_t na, const double* b, std::size_t nb);

// Signed ranks about x0: the values equal to x0 are dropped, the |x − x0| of the others are
// ranked (average ranks for ties), and the ranks are summed separately for the values below
// and above x0.
struct SignedRanks {
    std::size_t count = 0; // values left after dropping those equal to x0
    double sumBelow = 0.0; // W−
    double sumAbove = 0.0; // W+
    double tieTerm = 0.0;  // Σ (t³ − t) over groups of equal |x − x0|
};

// `sorted` must be sorted ascending.
SignedRanks RankAbout(const double* sorted, std::size_t n, double x0);

} // namespace statrix
