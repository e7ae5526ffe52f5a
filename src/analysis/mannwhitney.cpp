// Rank tests of the column comparison: the Mann-Whitney U test for two samples and the
// Wilcoxon signed-rank test of one sample about a single given value.
//
// Mann-Whitney: U1 = Na·Nb + Na(Na+1)/2 − R1, U2 = Na·Nb + Nb(Nb+1)/2 − R2, U = min(U1, U2);
// normal approximation with the tie-corrected variance
//   σ² = Na·Nb/12 · ((N + 1) − T/(N(N − 1))),  T = Σ (t³ − t),
// z = (U − Na·Nb/2)/σ, never positive (Lehmann 1975, eq. 1.47; Hollander and Wolfe,
// "Nonparametric Statistical Methods", sec. 4.1).
//
// Signed-rank: the values equal to x0 are dropped (Wilcoxon's zero handling), W = min(W−, W+),
// σ² = N(N+1)(2N+1)/24 − T/48, z = |W − N(N+1)/4|/σ (Hollander and Wolfe, sec. 3.1). When all
// values lie on one side of x0 the rank sum of the empty side is 0.
//
// Both p-values are two-sided, 2·(1 − Φ(|z|)), with Φ read from the normal tail table; no
// continuity correction.
#include "analysis/ranks.h"
#include "analysis/twosample.h"

#include "numeric/tables.h"

#include <algorithm>
#include <cmath>

namespace statrix {

RankTestResult MannWhitneyTest(const double* a, std::size_t na, const double* b, std::size_t nb) {
    RankTestResult r;
    if (na == 0 || nb == 0) return r;
    const TwoSampleRanks ranks = RankTogether(a, na, b, nb);
    const double n1 = static_cast<double>(na), n2 = static_cast<double>(nb);
    const double n = n1 + n2;
    const double u1 = n1 * n2 + n1 * (n1 + 1) / 2 - ranks.rankSumA;
    const double u2 = n1 * n2 + n2 * (n2 + 1) / 2 - ranks.rankSumB;
    const double u = std::min(u1, u2);
    const double variance = ranks.tieTerm != 0
                                ? n1 * n2 / 12 * ((n + 1) - ranks.tieTerm / (n * (n - 1)))
                                : n1 * n2 * (n + 1) / 12;
    // Zero only when every value is tied, which the callers exclude (both spreads positive).
    if (!(variance > 0)) return r;
    r.z = (u - n1 * n2 / 2) / std::sqrt(variance);
    r.p = std::min(1.0, 2 * NormalTailLookup(r.z));
    return r;
}

RankTestResult SignedRankTest(const double* sorted, std::size_t n, double x0) {
    RankTestResult r;
    const SignedRanks ranks = RankAbout(sorted, n, x0);
    if (ranks.count == 0) return r;
    const double m = static_cast<double>(ranks.count);
    const double w = std::min(ranks.sumBelow, ranks.sumAbove);
    double variance = m * (m + 1) * (2 * m + 1) / 24;
    if (ranks.tieTerm != 0) variance -= ranks.tieTerm / 48;
    if (!(variance > 0)) return r;
    r.z = std::fabs(w - m * (m + 1) / 4) / std::sqrt(variance);
    r.p = std::min(1.0, 2 * NormalTailLookup(r.z));
    return r;
}

} // namespace statrix
