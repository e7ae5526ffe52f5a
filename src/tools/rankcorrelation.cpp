// Pearson's and Spearman's correlation with their tests and Fisher-z intervals. Spearman's ρ is
// Pearson's r of the mid-ranks (ties share the mean of their ranks); its p follows R's
// cor.test(method = "spearman"): AS 89 at S for data without ties and n < 1290, else the t
// approximation.
#include "tools/rankcorrelation.h"

#include "numeric/pearson.h"
#include "tools/distributionpolicy.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace statrix::tools {

namespace {

namespace bm = boost::math;

// The mid-ranks of the values; `ties` is set when two values are equal.
std::vector<double> MidRanks(const std::vector<double>& v, bool& ties) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    // The indices are sorted and not the values, so that each rank can be stored at its value's
    // place in the input; the two rank vectors must still pair up row by row.
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        // The flag is raised here and not cleared, so one flag passed for two columns ends up true
        // when either has a tie.
        if (j > i) ties = true;
        // The run covers the 0-based positions i to j, so its mean 1-based rank is (i + j)/2 + 1.
        // For 5, 7, 7, 9 the two 7s have i = 1 and j = 2 and both get 2.5.
        const double mid = 0.5 * static_cast<double>(i + j) + 1;
        for (std::size_t k = i; k <= j; ++k) rank[order[k]] = mid;
        i = j + 1;
    }
    return rank;
}

double PearsonOf(const std::vector<double>& x, const std::vector<double>& y) {
    const PairSums p = SumPairs([&](auto visit) {
        for (std::size_t i = 0; i < x.size(); ++i) visit(x[i], y[i]);
    });
    // Rounding can carry a perfect correlation just past 1; unclamped, 1 − r² would turn negative
    // in TP and atanh would give NaN in FisherInterval.
    return std::clamp(p.sxy / std::sqrt(p.sxx * p.syy), -1.0, 1.0);
}

// The p of the t statistic of r with n − 2 degrees of freedom.
double TP(double r, int n, Alternative alternative) {
    const double df = n - 2;
    // At r = ±1 the t below would divide by 0. The limit is taken instead: p is 0 when the sign of
    // r is the one the alternative names, or for two sides, and 1 otherwise.
    if (std::fabs(r) == 1) {
        const bool agrees =
            alternative == Alternative::TwoSided || (alternative == Alternative::Less) == (r < 0);
        return agrees ? 0.0 : 1.0;
    }
    // For r = 0.5 and n = 14, df is 12 and t = 0.5 · √(12/0.75) = 2.
    const double t = r * std::sqrt(df / (1 - r * r));
    const bm::students_t_distribution<double, QuietPolicy> dist(df);
    switch (alternative) {
    case Alternative::TwoSided:
        return std::min(1.0, 2 * bm::cdf(bm::complement(dist, std::fabs(t))));
    case Alternative::Less:
        return bm::cdf(dist, t);
    case Alternative::Greater:
        break;
    }
    return bm::cdf(bm::complement(dist, t));
}

// Needs n ≥ 4, or the standard error has no finite value. At r = ±1 atanh is infinite and tanh
// brings it back to ±1, so a two-sided interval shrinks to that point. For r = 0.5, n = 28 and 95
// %, se is 0.2 and the limits are about 0.156 and 0.736.
Interval FisherInterval(double r, int n, const TestSettings& s) {
    const double alpha = 1 - s.confidence;
    const double se = 1 / std::sqrt(static_cast<double>(n - 3));
    const bm::normal_distribution<double, QuietPolicy> normal;
    const double z = std::atanh(r);
    switch (s.alternative) {
    case Alternative::TwoSided: {
        const double h = bm::quantile(bm::complement(normal, alpha / 2)) * se;
        return {std::tanh(z - h), std::tanh(z + h)};
    }
    case Alternative::Less:
        return {-1, std::tanh(z + bm::quantile(bm::complement(normal, alpha)) * se)};
    case Alternative::Greater:
        break;
    }
    return {std::tanh(z - bm::quantile(bm::complement(normal, alpha)) * se), 1};
}

} // namespace

double SpearmanUpperTail(double s, int n) {
    if (n <= 1 || s <= 0) return 1;
    const double dn = n;
    const double most = dn * (dn * dn - 1) / 3; // the largest S, of reversed ranks
    // For n = 4 the largest S is 4 · 15/3 = 20. RankCorrelation asks for q + 2, which passes this
    // bound when q is already the largest S; the 0 returned then makes its lower tail 1.
    if (s > most) return 0;
    if (n <= 9) {
        // Count the orderings with S ≥ s.
        std::vector<int> p(static_cast<std::size_t>(n));
        // next_permutation runs through all orderings only from the sorted one. One ranking can
        // stay fixed at 0 to n − 1, because S depends only on how the other is ordered against it;
        // n = 9 takes 362880 rounds.
        std::iota(p.begin(), p.end(), 0);
        long long count = 0, all = 0;
        do {
            long long d2 = 0;
            for (int i = 0; i < n; ++i) d2 += static_cast<long long>(p[i] - i) * (p[i] - i);
            count += d2 >= s;
            ++all;
        } while (std::next_permutation(p.begin(), p.end()));
        return static_cast<double>(count) / static_cast<double>(all);
    }
    // AS 89's Edgeworth series in the standardised S, with its published coefficients.
    const double c1 = 0.2274, c2 = 0.2531, c3 = 0.1745, c4 = 0.0758, c5 = 0.1033, c6 = 0.3932,
                 c7 = 0.0879, c8 = 0.0151, c9 = 0.0072, c10 = 0.0831, c11 = 0.0131, c12 = 4.6e-4;
    const double b = 1 / dn;
    // S has the mean n(n² − 1)/6 and a standard deviation of that mean over √(n − 1); s − 1 is the
    // continuity correction for a sum that moves in steps of 2. For n = 10 and s = 166, 6 ·
    // 165/990 − 1 = 0, so x is 0 and the result 0.5.
    const double x = (6 * (s - 1) * b / (dn * dn - 1) - 1) * std::sqrt(1 / b - 1);
    double y = x * x;
    const double u = x * b *
                     (c1 + b * (c2 + c3 * b) +
                      y * (-c4 + b * (c5 + c6 * b) -
                           y * b * (c7 + c8 * b - y * (c9 - c10 * b + y * b * (c11 - c12 * y)))));
    y = u / std::exp(y / 2);
    const bm::normal_distribution<double, QuietPolicy> normal;
    // The series is a correction added to the normal tail and can push the sum slightly outside
    // the range of a probability.
    return std::clamp(y + bm::cdf(bm::complement(normal, x)), 0.0, 1.0);
}

RankCorrelationResult RankCorrelation(const DataColumn& x, const DataColumn& y,
                                      const TestSettings& settings) {
    RankCorrelationResult out;
    out.message = CheckConfidence(settings.confidence);
    if (!out.message.empty()) return out;
    std::vector<double> a, b;
    const std::size_t rows =
        std::min({x.values.size(), x.valid.size(), y.values.size(), y.valid.size()});
    // A row missing in either column is dropped from both before ranking, so the ranks run over
    // the kept pairs alone.
    for (std::size_t r = 0; r < rows; ++r)
        if (x.valid[r] && y.valid[r]) {
            a.push_back(x.values[r]);
            b.push_back(y.values[r]);
        }
    const int n = static_cast<int>(a.size());
    out.pairs = n;
    if (n < 4) {
        out.message = "The correlation needs at least 4 rows in which both columns hold a value.";
        return out;
    }
    const auto [alo, ahi] = std::minmax_element(a.begin(), a.end());
    const auto [blo, bhi] = std::minmax_element(b.begin(), b.end());
    // A constant column has a zero sum of squares, which PearsonOf would divide by.
    if (*alo == *ahi || *blo == *bhi) {
        out.message = "A column's values are all equal: they have no spread to correlate.";
        return out;
    }
    const Alternative alt = settings.alternative;
    out.pearson.r = PearsonOf(a, b);
    out.pearson.p = TP(out.pearson.r, n, alt);
    out.pearson.interval = FisherInterval(out.pearson.r, n, settings);

    const std::vector<double> ra = MidRanks(a, out.ties), rb = MidRanks(b, out.ties);
    const double rho = PearsonOf(ra, rb);
    out.spearman.r = rho;
    out.spearman.interval = FisherInterval(rho, n, settings);
    const double dn = n, cube = dn * (dn * dn - 1);
    // S is recovered from ρ: for n = 5 and ρ = 0.8 it is 120 · 0.2/6 = 4.
    out.s = cube * (1 - rho) / 6;
    if (out.ties || n >= 1290) {
        out.method = SpearmanPMethod::TApprox;
        out.spearman.p = TP(rho, n, alt);
    } else {
        out.method = n <= 9 ? SpearmanPMethod::Exact : SpearmanPMethod::Edgeworth;
        // S takes even values only; P(S ≤ q) = 1 − P(S ≥ q + 2) with q the rounded S.
        const double q = std::round(out.s);
        const double upper = SpearmanUpperTail(q, n);         // small ρ: S large
        const double lower = 1 - SpearmanUpperTail(q + 2, n); // large ρ: S small
        switch (alt) {
        case Alternative::TwoSided:
            // The mean of S, cube/6, decides which tail is doubled. For n = 5 and q = 4 the mean
            // is 20, so it is the lower one: 8 of 120 orderings have S ≤ 4 and p = 2 · 8/120 ≈
            // 0.133. The cap is needed near the mean, where a tail can exceed one half.
            out.spearman.p = std::min(1.0, 2 * (q > cube / 6 ? upper : lower));
            break;
        case Alternative::Less:
            out.spearman.p = upper;
            break;
        case Alternative::Greater:
            out.spearman.p = lower;
            break;
        }
    }
    return out;
}

} // namespace statrix::tools
