// Exact null distributions of the rank statistics, by counting subsets of ranks by their sum.
//
// Mann-Whitney: U = R − na(na + 1)/2, R the rank sum of the first sample, a subset of na of the
// ranks 1..N (N = na + nb), each of the C(N, na) subsets equally likely. The number of subsets
// of size j with sum s satisfies c_k(j, s) = c_{k−1}(j, s) + c_{k−1}(j − 1, s − k) as rank k
// joins (the usual recurrence for the rank-sum distribution: Mann and Whitney 1947, Ann. Math.
// Statist. 18, 50-60; Hollander and Wolfe, "Nonparametric Statistical Methods", sec. 4.1).
// Signed-rank: W+ is the sum of a subset of 1..n, each of the 2^n subsets equally likely;
// c_k(s) = c_{k−1}(s) + c_{k−1}(s − k) (Hollander and Wolfe, sec. 3.1).
//
// Only the sums up to the observed one are counted, so the work is at most N·na·(u + 1) for
// the Mann-Whitney and n·(w + 1) for the signed-rank test. The counts are kept as fractions of
// the total (divided by C(N, na) or 2^n in steps), so they stay within [0, 1]; every term is
// positive, so the result has a relative error of a few units of 1e-16 times N.
#include "analysis/rankdistributions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace statrix {

double MannWhitneyLowerTail(std::size_t na, std::size_t nb, double u) {
    if (na == 0 || nb == 0) return 1;
    if (!(u >= 0)) return 0;
    const double total = static_cast<double>(na) * static_cast<double>(nb);
    if (u >= total) return 1;
    // By symmetry U of (na, nb) is distributed as U of (nb, na): count with the smaller size.
    const std::size_t m = std::min(na, nb), N = na + nb;
    const std::size_t uMax = static_cast<std::size_t>(std::floor(u));
    // Ranks sums minus the smallest sum j(j + 1)/2 of j ranks: rank k joining a subset of j − 1
    // ranks raises the shifted sum by k − j.
    // p[j][s]: the share of the subsets of size j of the ranks seen so far with shifted sum s,
    // as a fraction of C(k, j).
    std::vector<std::vector<double>> p(m + 1, std::vector<double>(uMax + 1, 0.0));
    p[0][0] = 1;
    for (std::size_t k = 1; k <= N; ++k) {
        const double kd = static_cast<double>(k);
        for (std::size_t j = std::min(k, m); j >= 1; --j) {
            // C(k, j) = C(k − 1, j)·k/(k − j) = C(k − 1, j − 1)·k/j.
            const double keep = j < k ? (kd - static_cast<double>(j)) / kd : 0.0;
            const double join = static_cast<double>(j) / kd;
            const std::size_t shift = k - j;
            std::vector<double>& row = p[j];
            const std::vector<double>& below = p[j - 1];
            for (std::size_t s = uMax + 1; s-- > 0;) {
                const double joined = s >= shift ? below[s - shift] : 0.0;
                row[s] = keep * row[s] + join * joined;
            }
        }
        // p[0][0] stays 1: the empty subset.
    }
    double sum = 0;
    for (std::size_t s = 0; s <= uMax; ++s) sum += p[m][s];
    return std::min(1.0, sum);
}

double SignedRankLowerTail(std::size_t n, double w) {
    if (n == 0) return 1;
    if (!(w >= 0)) return 0;
    const double total = static_cast<double>(n) * static_cast<double>(n + 1) / 2;
    if (w >= total) return 1;
    const std::size_t wMax = static_cast<std::size_t>(std::floor(w));
    // p[s]: the share of the 2^k sign patterns of ranks 1..k with positive rank sum s.
    std::vector<double> p(wMax + 1, 0.0);
    p[0] = 1;
    for (std::size_t k = 1; k <= n; ++k)
        for (std::size_t s = wMax + 1; s-- > 0;) p[s] = 0.5 * (p[s] + (s >= k ? p[s - k] : 0.0));
    double sum = 0;
    for (double v : p) sum += v;
    return std::min(1.0, sum);
}

} // namespace statrix
