// Average ranks of a combined sample, with the tie term, for the Mann-Whitney and Wilcoxon
// signed-rank tests.
//
// Method: both inputs are already sorted (the column statistics keep every column's values
// sorted), so the combined ranking is a single merge, O(Na + Nb), instead of a sort of the
// combined sample. A group of t equal values occupying positions p+1 .. p+t gets the average
// rank p + (t + 1)/2; the tie term Σ (t³ − t) enters the variance of the rank statistics
// (Lehmann, "Nonparametrics: Statistical Methods Based on Ranks", 1975, ch. 1 and 3).
// Ranks are half-integers and every sum stays below 2^53, so the rank sums are exact.
#include "analysis/ranks.h"

namespace statrix {

namespace {
// t³ − t in double: t is at most some ten thousands, so t³ stays exact.
double TieContribution(std::size_t t) {
    const double d = static_cast<double>(t);
    return d * d * d - d;
}
} // namespace

TwoSampleRanks RankTogether(const double* a, std::size_t na, const double* b, std::size_t nb) {
    TwoSampleRanks r;
    std::size_t i = 0, j = 0, position = 0;
    while (i < na || j < nb) {
        double v;
        if (i < na && (j >= nb || a[i] <= b[j]))
            v = a[i];
        else
            v = b[j];
        std::size_t ca = 0, cb = 0;
        while (i < na && a[i] == v) ++i, ++ca;
        while (j < nb && b[j] == v) ++j, ++cb;
        const std::size_t t = ca + cb;
        const double average = static_cast<double>(position) + (static_cast<double>(t) + 1.0) / 2;
        r.rankSumA += static_cast<double>(ca) * average;
        r.rankSumB += static_cast<double>(cb) * average;
        if (t > 1) r.tieTerm += TieContribution(t);
        position += t;
    }
    return r;
}

SignedRanks RankAbout(const double* sorted, std::size_t n, double x0) {
    SignedRanks r;
    // Values below x0 occupy [0, lo), values above x0 occupy [hi, n).
    std::size_t lo = 0;
    while (lo < n && sorted[lo] < x0) ++lo;
    std::size_t hi = lo;
    while (hi < n && sorted[hi] == x0) ++hi;
    // Walking down from lo − 1 and up from hi visits |x − x0| in ascending order on each side;
    // a merge of the two walks ranks them together.
    std::size_t below = lo; // values still to rank below x0: indices [0, below)
    std::size_t above = hi; // next index above x0
    std::size_t position = 0;
    while (below > 0 || above < n) {
        double d;
        if (below > 0 && (above >= n || x0 - sorted[below - 1] <= sorted[above] - x0))
            d = x0 - sorted[below - 1];
        else
            d = sorted[above] - x0;
        std::size_t cBelow = 0, cAbove = 0;
        while (below > 0 && x0 - sorted[below - 1] == d) --below, ++cBelow;
        while (above < n && sorted[above] - x0 == d) ++above, ++cAbove;
        const std::size_t t = cBelow + cAbove;
        const double average = static_cast<double>(position) + (static_cast<double>(t) + 1.0) / 2;
        r.sumBelow += static_cast<double>(cBelow) * average;
        r.sumAbove += static_cast<double>(cAbove) * average;
        if (t > 1) r.tieTerm += TieContribution(t);
        position += t;
    }
    r.count = position;
    return r;
}

} // namespace statrix
