// The Kruskal-Wallis test with the groups' medians and mean ranks, and Dunn's comparisons of the
// mean ranks (Dunn 1964, Technometrics 6, 241-252): z = (R̄_j − R̄_i)/√(τ (1/n_i + 1/n_j)) with
// τ = N(N + 1)/12 − Σ (t³ − t)/(12(N − 1)) over the runs of t tied values, p two-sided from the
// normal distribution, adjusted over the k(k − 1)/2 pairs by Bonferroni's or Holm's method
// (Holm 1979, Scand. J. Statist. 6, 65-70). H and its p are those of the multi-column test.
#include "tools/groupcomparisons.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace statrix::tools {

namespace {

double TwoSidedNormalP(double z) {
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

// Adjusted p-values, each at most 1; Holm's are made monotone in the order of the raw p.
std::vector<double> Adjust(const std::vector<double>& p, PAdjust method) {
    const std::size_t m = p.size();
    std::vector<double> out(m);
    if (method == PAdjust::Bonferroni) {
        for (std::size_t i = 0; i < m; ++i) out[i] = std::min(1.0, p[i] * static_cast<double>(m));
        return out;
    }
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return p[a] < p[b]; });
    double running = 0;
    for (std::size_t r = 0; r < m; ++r) {
        running = std::max(running, static_cast<double>(m - r) * p[order[r]]);
        out[order[r]] = std::min(1.0, running);
    }
    return out;
}

} // namespace

RankComparisons KruskalWallisComparisons(const std::vector<DataColumn>& groups, PAdjust adjust) {
    RankComparisons out;
    out.adjust = adjust;
    std::vector<std::vector<double>> values;
    for (const DataColumn& g : groups) values.push_back(g.Present());
    if (values.size() < 2) {
        out.message = "The test needs at least 2 groups.";
        return out;
    }
    for (std::size_t j = 0; j < values.size(); ++j)
        if (values[j].empty()) {
            out.message = "Every group needs at least 1 value; " + groups[j].name + " has none.";
            return out;
        }
    out.test = KruskalWallis(values);
    if (!out.test.defined) {
        out.message = "All values are equal: there is nothing to rank.";
        return out;
    }
    const PooledRanks ranked = RankTogether(values);
    const double n = ranked.n;
    const std::vector<double>& rankSums = ranked.rankSums;
    const double ties = ranked.tieSum;
    for (std::size_t j = 0; j < values.size(); ++j) {
        const GroupSummary s = Summarise(values[j]);
        out.groups.push_back({groups[j].name, s.n, s.median, rankSums[j] / s.n});
    }
    const double tau = n * (n + 1) / 12 - ties / (12 * (n - 1));
    std::vector<double> raw;
    const int k = static_cast<int>(values.size());
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j) {
            DunnComparison c;
            c.first = i;
            c.second = j;
            c.difference = out.groups[j].meanRank - out.groups[i].meanRank;
            c.z = c.difference / std::sqrt(tau * (1.0 / out.groups[i].n + 1.0 / out.groups[j].n));
            c.p = TwoSidedNormalP(c.z);
            raw.push_back(c.p);
            out.pairs.push_back(c);
        }
    const std::vector<double> adjusted = Adjust(raw, adjust);
    for (std::size_t i = 0; i < out.pairs.size(); ++i) {
        out.pairs[i].pAdjusted = adjusted[i];
        out.pairs[i].significant = adjusted[i] < 0.05;
    }
    return out;
}

} // namespace statrix::tools
