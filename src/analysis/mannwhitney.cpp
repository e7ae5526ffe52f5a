// Rank tests of the column comparison: the Mann-Whitney U test for two samples and the
// Wilcoxon signed-rank test of one sample about a single given value.
//
// Mann-Whitney: U1 = Na·Nb + Na(Na+1)/2 − R1, U2 = Na·Nb + Nb(Nb+1)/2 − R2, U = min(U1, U2);
// z = (U − Na·Nb/2)/σ, never positive, with the tie-corrected variance
//   σ² = Na·Nb/12 · ((N + 1) − T/(N(N − 1))),  T = Σ (t³ − t)
// (Lehmann 1975, eq. 1.47; Hollander and Wolfe, "Nonparametric Statistical Methods", sec. 4.1).
//
// Signed-rank: the values equal to x0 are dropped (Wilcoxon's zero handling), W = min(W−, W+),
// σ² = N(N+1)(2N+1)/24 − T/48, z = |W − N(N+1)/4|/σ (Hollander and Wolfe, sec. 3.1). When all
// values lie on one side of x0 the rank sum of the empty side is 0.
//
// p-values, two-sided: from the exact null distribution of the statistic, 2·P(U <= u) or
// 2·P(W <= w) at most 1, when both samples (the one sample) hold fewer than 50 values, no two
// values are tied and, for the signed-rank test, no value equals x0; otherwise from the normal
// approximation, 2·(1 − Φ(|z|)), without continuity correction. These are the rules of R's
// wilcox.test (exact = NULL). The exact distributions count the subsets of ranks by their sum
// (rankdistributions.cpp).
#include "analysis/rankdistributions.h"
#include "analysis/ranks.h"
#include "analysis/twosample.h"

#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {
// Samples below this size, without ties, get the exact p.
constexpr std::size_t kExactBelow = 50;

double NormalTwoSidedP(double z) {
    return std::min(1.0, 2 * NormalCdf(-std::fabs(z)));
}
} // namespace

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
    if (na < kExactBelow && nb < kExactBelow && ranks.tieTerm == 0)
        r.p = std::min(1.0, 2 * MannWhitneyLowerTail(na, nb, u));
    else
        r.p = NormalTwoSidedP(r.z);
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
    const bool zeros = ranks.count < n;
    if (n < kExactBelow && ranks.tieTerm == 0 && !zeros)
        r.p = std::min(1.0, 2 * SignedRankLowerTail(ranks.count, w));
    else
        r.p = NormalTwoSidedP(r.z);
    return r;
}

} // namespace statrix
