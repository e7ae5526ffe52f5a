// Multiple comparisons of the groups' means after a one-way ANOVA (Hsu, Multiple Comparisons,
// 1996, ch. 3 and 5):
// - Tukey HSD (Tukey–Kramer for unequal n): q = |d|/√(MSW/2 (1/n_i + 1/n_j)) against the
//   studentized range with k means and N − k degrees of freedom (as R's TukeyHSD).
// - Games–Howell (Games and Howell 1976, J. Educ. Statist. 1, 113-125): the same with
//   SE = √(s_i²/n_i + s_j²/n_j) and the Welch–Satterthwaite degrees of freedom of each pair.
// - Dunnett against a control (Dunnett 1955): t_i = d_i/√(MSW (1/n_i + 1/n_0)) against the
//   many-to-one t distribution with correlations λ_i λ_j, λ_i = √(n_i/(n_i + n_0)).
// - Fisher's LSD: t = d/√(MSW (1/n_i + 1/n_j)), Student's t with N − k degrees of freedom, not
//   adjusted.
#include "tools/groupcomparisons.h"

#include "numeric/dunnett.h"
#include "numeric/studentizedrange.h"
#include "tools/distributionpolicy.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace statrix::tools {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Positions 0 to 25 give A to Z, 26 to 51 give a to z, and later ones their 1-based number in
// brackets, so 52 gives "(53)".
std::string LetterName(int index) {
    if (index < 26) return std::string(1, static_cast<char>('A' + index));
    if (index < 52) return std::string(1, static_cast<char>('a' + index - 26));
    return "(" + std::to_string(index + 1) + ")";
}

// The refusals shared by the methods, or empty.
std::string CheckComparison(const std::vector<DataColumn>& groups, ComparisonMethod method,
                            const ComparisonSettings& s, const std::vector<GroupSummary>& g,
                            const OneWayAnovaResult& anova) {
    // The checks run in a fixed order and the first refusal wins. Later ones rely on earlier ones:
    // the Games-Howell text "has 1" is only true because empty groups were refused before it.
    std::string message = CheckConfidence(s.confidence);
    if (!message.empty()) return message;
    const std::size_t needed = method == ComparisonMethod::Dunnett ? 3 : 2;
    if (groups.size() < needed)
        return method == ComparisonMethod::Dunnett
                   ? "Dunnett's comparisons need a control and at least 2 other groups."
                   : "The comparisons need at least 2 groups.";
    // OneWayAnova drops empty groups, whereas CompareGroups counts every column in k. Refusing
    // empty groups keeps that k in step with the N − k of the ANOVA, and keeps the divisions by n
    // defined.
    for (std::size_t j = 0; j < g.size(); ++j)
        if (g[j].n == 0)
            return "Every group needs at least 1 value; " + groups[j].name + " has none.";
    // CompareGroups indexes the groups with the control without a further test, so the range is
    // settled here. The other methods ignore the setting.
    if (method == ComparisonMethod::Dunnett &&
        (s.control < 0 || s.control >= static_cast<int>(groups.size())))
        return "The control must be one of the groups.";
    if (method != ComparisonMethod::Dunnett && s.alternative != Alternative::TwoSided)
        return "Only Dunnett's comparisons have one-sided forms.";
    // Games-Howell uses each group's own variance, so it needs n − 1 > 0 and spread in every
    // group. It returns before the pooled checks, which do not concern it.
    if (method == ComparisonMethod::GamesHowell) {
        for (std::size_t j = 0; j < g.size(); ++j) {
            if (g[j].n < 2)
                return "The Games-Howell comparisons need at least 2 values in every group; " +
                       groups[j].name + " has 1.";
            if (!(g[j].sd > 0))
                return "The Games-Howell comparisons need spread in every group; the values of " +
                       groups[j].name + " are all equal.";
        }
        return {};
    }
    if (!anova.hasMeanSquares)
        return "The groups hold no more values than there are groups: no variance within.";
    // A positive MSW makes every pooled standard error positive, and the differences are divided
    // by it later.
    if (!(anova.msWithin > 0))
        return "The values within every group are all equal: no variance within.";
    return {};
}

} // namespace

// Two groups end up sharing a letter exactly when their pair is not in `differing`. For means 1,
// 2, 3 with only (0, 2) differing, the full set splits into {1, 2} and {0, 1}. The first holds the
// highest mean and becomes A, the second B, so the groups read "B", "AB", "A". Each pair must name
// two different valid positions in `means`.
std::vector<std::string> GroupingLetters(const std::vector<double>& means,
                                         const std::vector<std::pair<int, int>>& differing) {
    const int k = static_cast<int>(means.size());
    // Each column of the letter table is a set of groups that share a letter.
    std::vector<std::vector<bool>> columns{std::vector<bool>(k, true)};
    // True when every group of a is also in b; equal sets count as subsets of each other.
    auto subset = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] && !b[i]) return false;
        return true;
    };
    for (const auto& [i, j] : differing) {
        std::vector<std::vector<bool>> next;
        for (const auto& column : columns) {
            if (!(column[i] && column[j])) {
                next.push_back(column);
                continue;
            }
            // Insert: the column splits into one without i and one without j.
            auto withoutI = column, withoutJ = column;
            // Only the pair (i, j) is parted: any other two groups of the column still stand
            // together in at least one of the halves.
            withoutI[i] = false;
            withoutJ[j] = false;
            next.push_back(withoutI);
            next.push_back(withoutJ);
        }
        // Absorb: a column inside another (or equal to an earlier one) adds nothing.
        columns.clear();
        for (std::size_t a = 0; a < next.size(); ++a) {
            bool absorbed = false;
            // Of equal columns the earliest stays. Without the b < a condition they would absorb
            // each other, and the groups would lose a letter they should share.
            for (std::size_t b = 0; b < next.size() && !absorbed; ++b)
                if (a != b && subset(next[a], next[b]) && (next[a] != next[b] || b < a))
                    absorbed = true;
            if (!absorbed) columns.push_back(next[a]);
        }
    }
    // Letters in the order of the highest mean each column holds.
    std::vector<int> order(k);
    // Group positions by descending mean; the stable sort leaves equal means in the order of the
    // groups.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return means[a] > means[b]; });
    // Rank of the highest mean in the column, 0 being the highest of all.
    auto firstRank = [&](const std::vector<bool>& column) {
        for (int r = 0; r < k; ++r)
            if (column[order[r]]) return r;
        return k;
    };
    std::stable_sort(columns.begin(), columns.end(),
                     [&](const auto& a, const auto& b) { return firstRank(a) < firstRank(b); });
    std::vector<std::string> letters(k);
    // Columns are visited in letter order, so a group in several columns gets its letters in
    // ascending order, as in "AB".
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (int g = 0; g < k; ++g)
            if (columns[c][g]) letters[g] += LetterName(static_cast<int>(c));
    return letters;
}

// Summarises each group, runs the ANOVA for the pooled variance, checks the request, then fills
// one record per pair and derives the letters from the significant ones. A refusal comes back as a
// non-empty message without pairs or letters, though names, counts and means are already filled
// in. Group numbers in the pairs are positions in `groups`.
MultipleComparisons CompareGroups(const std::vector<DataColumn>& groups, ComparisonMethod method,
                                  const ComparisonSettings& settings) {
    MultipleComparisons out;
    out.method = method;
    out.settings = settings;
    std::vector<std::vector<double>> values;
    std::vector<GroupSummary> g;
    for (const DataColumn& column : groups) {
        values.push_back(column.Present());
        g.push_back(Summarise(values.back()));
        out.names.push_back(column.name);
        out.n.push_back(g.back().n);
        out.means.push_back(g.back().mean);
    }
    const OneWayAnovaResult anova = OneWayAnova(values);
    out.message = CheckComparison(groups, method, settings, g, anova);
    if (!out.message.empty()) return out;
    const int k = static_cast<int>(groups.size());
    const double alpha = 1 - settings.confidence;
    const double msw = anova.msWithin;
    // Games-Howell has no common variance or degrees of freedom; each of its pairs carries its
    // own.
    if (method != ComparisonMethod::GamesHowell) {
        out.df = anova.dfWithin;
        out.pooledSd = std::sqrt(msw);
    }
    namespace bm = boost::math;
    // The difference is second minus first, so in Dunnett's comparisons a positive value means the
    // treatment lies above the control. The caller supplies a half-width on the scale of the data,
    // already multiplied by se.
    auto add = [&](int i, int j, double se, double df, double p, double halfWidth) {
        PairComparison c;
        c.first = i;
        c.second = j;
        c.difference = g[j].mean - g[i].mean;
        c.standardError = se;
        c.t = c.difference / se;
        c.df = df;
        // A p formed as 1 minus a computed probability can fall just outside 0 to 1 by rounding.
        c.p = std::clamp(p, 0.0, 1.0);
        c.interval = {c.difference - halfWidth, c.difference + halfWidth};
        c.significant = c.p < alpha;
        out.pairs.push_back(c);
    };
    auto pooledSe = [&](int i, int j) { return std::sqrt(msw * (1.0 / g[i].n + 1.0 / g[j].n)); };
    switch (method) {
    case ComparisonMethod::Tukey: {
        // The studentized range is defined from 2 degrees of freedom on.
        if (out.df < 2) {
            // The earlier checks guarantee at least 1 degree of freedom, so a value below 2 can
            // only be 1, as the message says.
            out.message = "Tukey's comparisons need at least 2 degrees of freedom within the "
                          "groups (N - k), not 1.";
            return out;
        }
        const double q = StudentizedRangeQuantile(settings.confidence, k, out.df);
        // The standard error here lacks the factor 1/2 under the root that belongs to q, so q is
        // divided by √2 to put it on the scale of t: q = 3.5 becomes about 2.47. The p below
        // multiplies by √2 for the same reason.
        out.critical = q / std::sqrt(2.0);
        for (int i = 0; i < k; ++i)
            for (int j = i + 1; j < k; ++j) {
                const double se = pooledSe(i, j);
                const double d = std::fabs(g[j].mean - g[i].mean);
                add(i, j, se, out.df, StudentizedRangeUpperP(std::sqrt(2.0) * d / se, k, out.df),
                    *out.critical * se);
            }
        break;
    }
    case ComparisonMethod::GamesHowell:
        for (int i = 0; i < k; ++i)
            for (int j = i + 1; j < k; ++j) {
                const double vi = g[i].sd * g[i].sd / g[i].n, vj = g[j].sd * g[j].sd / g[j].n;
                const double se = std::sqrt(vi + vj);
                // Two groups of 5 with equal variances give 4v² / (2v²/4) = 8, the pooled value;
                // unequal variances pull it down towards the n − 1 of the group that dominates.
                const double df =
                    (vi + vj) * (vi + vj) / (vi * vi / (g[i].n - 1) + vj * vj / (g[j].n - 1));
                // Written as a negation so that a NaN is refused too.
                if (!(df >= 2)) {
                    out.message = "The Games-Howell comparison of " + groups[i].name + " and " +
                                  groups[j].name +
                                  " has fewer than 2 degrees of freedom: more values are needed.";
                    // Pairs finished before this one are dropped, so a refusal never comes with a
                    // partial table.
                    out.pairs.clear();
                    return out;
                }
                const double d = std::fabs(g[j].mean - g[i].mean);
                // The quantile depends on the pair's degrees of freedom, so it is found anew for
                // each pair and no common critical value is stored.
                const double q = StudentizedRangeQuantile(settings.confidence, k, df);
                add(i, j, se, df, StudentizedRangeUpperP(std::sqrt(2.0) * d / se, k, df),
                    q / std::sqrt(2.0) * se);
            }
        break;
    case ComparisonMethod::FisherLsd: {
        const bm::students_t_distribution<double, QuietPolicy> t(out.df);
        // With confidence 0.95 this is the point with 0.025 above it. The complement computes the
        // upper tail directly, which keeps small p values from being lost in 1 − cdf.
        out.critical = bm::quantile(bm::complement(t, alpha / 2));
        for (int i = 0; i < k; ++i)
            for (int j = i + 1; j < k; ++j) {
                const double se = pooledSe(i, j);
                const double d = std::fabs(g[j].mean - g[i].mean);
                add(i, j, se, out.df, 2 * bm::cdf(bm::complement(t, d / se)), *out.critical * se);
            }
        break;
    }
    case ComparisonMethod::Dunnett: {
        const int c0 = settings.control;
        // One λ per treatment, the control left out, so k − 1 entries. Equal group sizes give
        // √0.5, hence a correlation of 0.5 between any two comparisons.
        std::vector<double> lambdas;
        for (int j = 0; j < k; ++j)
            if (j != c0)
                lambdas.push_back(std::sqrt(static_cast<double>(g[j].n) / (g[j].n + g[c0].n)));
        const bool twoSided = settings.alternative == Alternative::TwoSided;
        out.critical = DunnettQuantile(settings.confidence, lambdas, out.df, twoSided);
        for (int j = 0; j < k; ++j) {
            if (j == c0) continue;
            const double se = pooledSe(c0, j);
            const double t = (g[j].mean - g[c0].mean) / se;
            double p = 0;
            switch (settings.alternative) {
            case Alternative::TwoSided:
                p = 1 - DunnettCdf(std::fabs(t), lambdas, out.df, true);
                break;
            case Alternative::Greater:
                p = 1 - DunnettCdf(t, lambdas, out.df, false);
                break;
            // Negating t turns the lower-tail question into the upper-tail one, so both one-sided
            // forms share the same distribution and critical value.
            case Alternative::Less:
                p = 1 - DunnettCdf(-t, lambdas, out.df, false);
                break;
            }
            add(c0, j, se, out.df, p, *out.critical * se);
            // add() always sets both limits; a one-sided form keeps the limit facing the tested
            // direction and opens the other to infinity.
            Interval& interval = out.pairs.back().interval;
            if (settings.alternative == Alternative::Greater) interval.upper = kInfinity;
            if (settings.alternative == Alternative::Less) interval.lower = -kInfinity;
        }
        // The control's letter, shared by the treatments that do not differ from it.
        out.letters.assign(k, "");
        out.letters[c0] = "A";
        // Treatments that differ from the control keep an empty string. Treatments are not
        // compared with each other, so this case returns before the general grouping below.
        for (const PairComparison& c : out.pairs)
            if (!c.significant) out.letters[c.second] = "A";
        return out;
    }
    }
    // Reached by the three all-pairs methods only; the letters rest on the same significance flags
    // as the table, so the two cannot disagree.
    std::vector<std::pair<int, int>> differing;
    for (const PairComparison& c : out.pairs)
        if (c.significant) differing.push_back({c.first, c.second});
    out.letters = GroupingLetters(out.means, differing);
    return out;
}

} // namespace statrix::tools
