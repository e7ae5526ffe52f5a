// The group table of the one-way ANOVA, Welch's ANOVA and Bartlett's test.
//
// Group intervals: mean ± t_{1−α/2, N−k} s_p/√n_j with s_p = √MSW (the pooled standard
// deviation of the ANOVA).
// Welch's ANOVA: w_j = n_j/s_j², F = [Σ w_j (m_j − m_w)²/(k − 1)] / [1 + 2(k − 2)/(k² − 1) Λ],
// Λ = Σ (1 − w_j/W)²/(n_j − 1), with k − 1 and (k² − 1)/(3Λ) degrees of freedom (Welch 1951,
// Biometrika 38, 330-336).
// Bartlett's test: K² = [(N − k) ln s_p² − Σ (n_j − 1) ln s_j²] / C,
// C = 1 + (Σ 1/(n_j − 1) − 1/(N − k))/(3(k − 1)), chi-square with k − 1 degrees of freedom
// (Bartlett 1937, Proc. R. Soc. A 160, 268-282).
#include "tools/groupcomparisons.h"

#include "tools/distributionpolicy.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>

namespace statrix::tools {

namespace {

// Keeps one entry per column, even an empty one, so that values[j] and groups[j] stay the same
// group in the loops and messages below.
std::vector<std::vector<double>> ValuesOf(const std::vector<DataColumn>& groups) {
    std::vector<std::vector<double>> out;
    for (const DataColumn& g : groups) out.push_back(g.Present());
    return out;
}

// The message for groups that every test here refuses, or empty.
std::string CheckGroups(const std::vector<std::vector<double>>& values) {
    if (values.size() < 2) return "The test needs at least 2 groups.";
    for (const auto& v : values)
        if (v.empty()) return "Every group needs at least 1 value.";
    return {};
}

// The message when a group has fewer than 2 values or no spread, or empty.
std::string CheckEachSpread(const std::vector<DataColumn>& groups,
                            const std::vector<GroupSummary>& s, const char* test) {
    for (std::size_t j = 0; j < s.size(); ++j) {
        // Both tests that call this divide by n − 1 and use the group's own variance, as a divisor
        // or in a logarithm. The one-way ANOVA pools the variances and so accepts single-value
        // groups.
        if (s[j].n < 2)
            return std::string(test) + " needs at least 2 values in every group; " +
                   groups[j].name + " has " + std::to_string(s[j].n) + ".";
        if (!(s[j].sd > 0) || !std::isfinite(s[j].sd))
            return std::string(test) + " needs spread in every group; the values of " +
                   groups[j].name + " are all equal.";
    }
    return {};
}

std::vector<GroupSummary> Summaries(const std::vector<std::vector<double>>& values) {
    std::vector<GroupSummary> out;
    for (const auto& v : values) out.push_back(Summarise(v));
    return out;
}

} // namespace

GroupTable OneWayGroups(const std::vector<DataColumn>& groups, double confidence) {
    GroupTable out;
    out.message = CheckConfidence(confidence);
    const auto values = ValuesOf(groups);
    if (out.message.empty()) out.message = CheckGroups(values);
    if (!out.message.empty()) return out;
    out.anova = OneWayAnova(values);
    const OneWayAnovaResult& a = out.anova;
    // With as many groups as values there are no degrees of freedom within groups, so this must be
    // settled before msWithin is used.
    if (!a.hasMeanSquares) {
        out.message = "The groups hold no more values than there are groups: no variance within.";
        return out;
    }
    // A variance of 0 within groups would give every interval a width of 0.
    if (!(a.msWithin > 0)) {
        out.message = "The values within every group are all equal: no variance within.";
        return out;
    }
    out.df = a.dfWithin;
    out.pooledSd = std::sqrt(a.msWithin);
    out.rSquared = a.rSquared;
    namespace bm = boost::math;
    const bm::students_t_distribution<double, QuietPolicy> t(out.df);
    // The complement takes the upper tail: a confidence of 0.95 asks for the t value with 0.025
    // above it.
    const double q = bm::quantile(bm::complement(t, (1 - confidence) / 2));
    for (std::size_t j = 0; j < groups.size(); ++j) {
        const GroupSummary s = Summarise(values[j]);
        GroupRow row;
        row.name = groups[j].name;
        row.n = s.n;
        row.mean = s.mean;
        // A single value has no standard deviation, so sd stays unset; the group still gets an
        // interval, since the pooled one is used for its width.
        if (s.n > 1) row.sd = s.sd;
        // Groups differ in width only through their size: with a pooled standard deviation of 2, 4
        // values give a half-width of q and 16 values give q/2.
        const double half = q * out.pooledSd / std::sqrt(static_cast<double>(s.n));
        row.interval = {s.mean - half, s.mean + half};
        out.groups.push_back(row);
    }
    return out;
}

// Weights each group by the precision of its mean, so groups with different variances can be
// compared without pooling. CheckEachSpread must pass first, as the weights divide by s² and
// lambda by n − 1.
WelchAnovaResult WelchAnova(const std::vector<DataColumn>& groups) {
    WelchAnovaResult out;
    const auto values = ValuesOf(groups);
    out.message = CheckGroups(values);
    if (!out.message.empty()) return out;
    const auto s = Summaries(values);
    out.message = CheckEachSpread(groups, s, "Welch's ANOVA");
    if (!out.message.empty()) return out;
    const double k = static_cast<double>(s.size());
    double weights = 0, weighted = 0;
    std::vector<double> w;
    for (const GroupSummary& g : s) {
        // Ten values with a standard deviation of 2 weigh 10/4 = 2.5; with a standard deviation of
        // 1 they weigh 10.
        w.push_back(g.n / (g.sd * g.sd));
        weights += w.back();
        weighted += w.back() * g.mean;
    }
    const double centre = weighted / weights;
    double between = 0, lambda = 0;
    for (std::size_t j = 0; j < s.size(); ++j) {
        between += w[j] * (s[j].mean - centre) * (s[j].mean - centre);
        // For two groups of 10 with equal weights each share is 0.5, lambda is 2 · 0.25/9 = 0.056
        // and df2 = 3/(3 · lambda) = 18. With k = 2 the correction term in F vanishes.
        const double share = 1 - w[j] / weights;
        lambda += share * share / (s[j].n - 1);
    }
    out.df1 = k - 1;
    out.df2 = (k * k - 1) / (3 * lambda);
    out.f = (between / (k - 1)) / (1 + 2 * (k - 2) / (k * k - 1) * lambda);
    // Extreme values can overflow the weights or sums; the message is set before such numbers
    // reach the F distribution.
    if (!std::isfinite(out.f) || !std::isfinite(out.df2)) {
        out.message = "The values are too large or too close for Welch's ANOVA.";
        return out;
    }
    namespace bm = boost::math;
    const bm::fisher_f_distribution<double, QuietPolicy> f(out.df1, out.df2);
    out.p = bm::cdf(bm::complement(f, out.f));
    return out;
}

BartlettResult BartlettTest(const std::vector<DataColumn>& groups) {
    BartlettResult out;
    const auto values = ValuesOf(groups);
    out.message = CheckGroups(values);
    if (!out.message.empty()) return out;
    const auto s = Summaries(values);
    out.message = CheckEachSpread(groups, s, "Bartlett's test");
    if (!out.message.empty()) return out;
    double dfWithin = 0, pooled = 0, logs = 0, reciprocals = 0;
    for (const GroupSummary& g : s) {
        const double df = g.n - 1;
        dfWithin += df;
        // Until it is divided by dfWithin after the loop, `pooled` is a sum of squares; its
        // logarithm may be taken only after that division.
        pooled += df * g.sd * g.sd;
        logs += df * std::log(g.sd * g.sd);
        reciprocals += 1 / df;
    }
    pooled /= dfWithin;
    const double k = static_cast<double>(s.size());
    // Three groups of 5 give reciprocals of 3/4 and dfWithin = 12, so the correction is 1 + (0.75
    // − 0.083)/6 = 1.111.
    const double correction = 1 + (reciprocals - 1 / dfWithin) / (3 * (k - 1));
    out.statistic = (dfWithin * std::log(pooled) - logs) / correction;
    out.df = static_cast<int>(s.size()) - 1;
    if (!std::isfinite(out.statistic)) {
        out.message = "The variances are too large or too small for Bartlett's test.";
        return out;
    }
    namespace bm = boost::math;
    const bm::chi_squared_distribution<double, QuietPolicy> chi(out.df);
    // Nearly equal variances can leave the statistic a rounding error below 0, outside the
    // chi-square domain, which would give NaN. Raised to 0 it gives p = 1, while the reported
    // statistic is left as computed.
    out.p = bm::cdf(bm::complement(chi, std::fmax(0.0, out.statistic)));
    return out;
}

} // namespace statrix::tools
