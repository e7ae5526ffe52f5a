// Exact null distributions of the Mann-Whitney U and the Wilcoxon signed-rank statistics for
// samples without ties.
#pragma once

#include <cstddef>

namespace statrix {

// P(U <= u) for the Mann-Whitney U of samples of na and nb values (na, nb >= 1), all
// arrangements of the ranks equally likely; 0 for u < 0, 1 for u >= na·nb.
double MannWhitneyLowerTail(std::size_t na, std::size_t nb, double u);

// P(W <= w) for the signed-rank sum W+ (or W−) of n values (n >= 1), every sign pattern equally
// likely; 0 for w < 0, 1 for w >= n(n + 1)/2.
double SignedRankLowerTail(std::size_t n, double w);

} // namespace statrix
