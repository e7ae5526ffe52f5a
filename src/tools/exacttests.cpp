// Exact and small-sample tests of counts (Agresti, Categorical Data Analysis, 3rd ed., 2013,
// ch. 1-3):
// - Fisher's exact test: the hypergeometric probabilities of the tables with the observed
//   margins, by the ratio d(x + 1)/d(x) = (m − x)(k − x)/((x + 1)(n − k + x + 1)) from the mode
//   outwards (relative error a few units of 1e-16 per step) and normalised by their sum.
// - The binomial test and the Clopper and Pearson (1934, Biometrika 26, 404-413) interval from
//   the beta quantiles; the probabilities are Boost.Math's.
// - Two proportions: z = (p1 − p2)/SE with the pooled or the unpooled SE.
// - Independence: Pearson's χ² of an r × c table.
// Two-sided exact p-values sum the outcomes no more probable than the observed one within a
// relative 1e-7, so that outcomes equal in exact arithmetic count alike whatever the rounding
// (the convention of R's fisher.test and binom.test).
#include "tools/exacttests.h"

#include "numeric/numbertext.h"
#include "tools/distributionpolicy.h"

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>

namespace statrix::tools {

namespace {

// Used as a factor on the observed probability: if that is 0.25, outcomes with probabilities up to
// 0.250000025 count as no more probable.
constexpr double kRelativeTolerance = 1 + 1e-7;
// The largest support of the exact tests: beyond it the normal approximation is as good.
constexpr long long kLargestSupport = 10000000;

std::string CheckCount(long long count, const char* what) {
    if (count < 0) return std::string(what) + " cannot be negative.";
    return {};
}

} // namespace

// Works with weights relative to the most probable table instead of factorials, then divides the
// three tail sums by the sum of all weights. The counts are stored before the checks, so a refused
// result still shows its table. TwoProportionsTest uses this for its exact test.
FisherResult FisherExactTest(long long a, long long b, long long c, long long d) {
    FisherResult out;
    out.table[0][0] = a;
    out.table[0][1] = b;
    out.table[1][0] = c;
    out.table[1][1] = d;
    for (long long x : {a, b, c, d})
        if (x < 0) {
            out.message = "Counts cannot be negative.";
            return out;
        }
    // With a total of 0 the margins allow just one table, so there would be nothing to test.
    if (a + b == 0 || c + d == 0 || a + c == 0 || b + d == 0) {
        out.message = "A row or a column of the table has a total of 0.";
        return out;
    }
    const long long m = a + c, n = b + d, k = a + b;
    // The range of the top left count x that keeps all four cells at 0 or more. For [[5, 1], [1,
    // 1]], k = 6 and n = 2, so x cannot be less than 4; it cannot exceed the row total k or the
    // column total m either.
    const long long lo = std::max(0LL, k - n), hi = std::min(k, m);
    // The next step stores one double per possible table, so this limit also bounds the memory, at
    // about 80 MB.
    if (hi - lo + 1 > kLargestSupport) {
        out.message = "The counts are too large for the exact test.";
        return out;
    }
    std::vector<double> density(static_cast<std::size_t>(hi - lo + 1));
    // The mode gets weight 1 and the weights fall away from it on both sides, so none grows beyond
    // 1 and the far tails can only fade towards 0. For [[3, 1], [1, 3]] the mode is 5 · 5 / 10 = 2
    // in whole-number division. The clamp keeps the index inside the vector.
    const long long mode = std::clamp((k + 1) * (m + 1) / (m + n + 2), lo, hi);
    auto at = [&](long long x) -> double& { return density[static_cast<std::size_t>(x - lo)]; };
    at(mode) = 1;
    for (long long x = mode; x < hi; ++x)
        at(x + 1) = at(x) * (static_cast<double>(m - x) * static_cast<double>(k - x)) /
                    (static_cast<double>(x + 1) * static_cast<double>(n - k + x + 1));
    // The same ratio inverted. For x above lo both factors of the numerator are positive, and for
    // x up to hi both factors of the denominator are at least 1.
    for (long long x = mode; x > lo; --x)
        at(x - 1) = at(x) * (static_cast<double>(x) * static_cast<double>(n - k + x)) /
                    (static_cast<double>(m - x + 1) * static_cast<double>(k - x + 1));
    double sum = 0;
    for (double v : density) sum += v;
    const double observed = at(a) * kRelativeTolerance;
    double two = 0, less = 0, greater = 0;
    // For [[3, 1], [1, 3]] the weights for x = 0 to 4 are 1/36, 16/36, 1, 16/36 and 1/36, with a
    // sum of 70/36. The two-sided p takes all but the middle one, 34/70 = 0.486; pLess is 69/70
    // and pGreater 17/70. The observed table belongs to both one-sided sums, so these add up to
    // more than 1.
    for (long long x = lo; x <= hi; ++x) {
        const double p = at(x);
        if (p <= observed) two += p;
        if (x <= a) less += p;
        if (x >= a) greater += p;
    }
    out.pTwoSided = std::min(1.0, two / sum);
    out.pLess = std::min(1.0, less / sum);
    out.pGreater = std::min(1.0, greater / sum);
    if (b > 0 && c > 0)
        out.oddsRatio = static_cast<double>(a) * static_cast<double>(d) /
                        (static_cast<double>(b) * static_cast<double>(c));
    return out;
}

// The checks run as a chain in which the first message stands and later ones are skipped. After
// them 0 ≤ x ≤ n, n ≥ 1 and 0 < p0 < 1 hold, which the distributions below rely on.
BinomialResult BinomialTest(long long trials, long long events, double p0,
                            const TestSettings& settings) {
    BinomialResult out;
    out.trials = trials;
    out.events = events;
    out.p0 = p0;
    out.message = CheckConfidence(settings.confidence);
    if (out.message.empty() && trials < 1) out.message = "The number of trials must be at least 1.";
    if (out.message.empty()) out.message = CheckCount(events, "The number of events");
    if (out.message.empty() && events > trials)
        out.message = "The number of events cannot exceed the number of trials.";
    if (out.message.empty() && !(p0 > 0 && p0 < 1))
        out.message = "The hypothesised proportion must lie between 0 and 1.";
    if (!out.message.empty()) return out;
    namespace bm = boost::math;
    const double n = static_cast<double>(trials), x = static_cast<double>(events);
    out.proportion = x / n;
    const bm::binomial_distribution<double, QuietPolicy> binomial(n, p0);
    auto pdf = [&](double i) { return bm::pdf(binomial, i); };
    auto below = [&](double i) { return i < 0 ? 0.0 : bm::cdf(binomial, i); }; // P(X <= i)
    auto above = [&](double i) {
        return i >= n ? 0.0 : bm::cdf(bm::complement(binomial, i));
    }; // P(X > i)
    const double alpha = 1 - settings.confidence;
    // The beta quantile is the proportion at which x or more events have probability `level`. With
    // no events the first beta parameter would be 0, which the distribution does not allow, and
    // the bound is 0 itself.
    auto lowerBound = [&](double level) {
        return events == 0
                   ? 0.0
                   : bm::quantile(bm::beta_distribution<double, QuietPolicy>(x, n - x + 1), level);
    };
    // The proportion at which x or fewer events have probability 1 − level. With events in all
    // trials the second beta parameter would be 0, so the bound is set to 1. For 0 events in 10
    // trials at 95 % two-sided, it is 1 − 0.025^(1/10) = 0.308.
    auto upperBound = [&](double level) {
        return events == trials
                   ? 1.0
                   : bm::quantile(bm::beta_distribution<double, QuietPolicy>(x + 1, n - x), level);
    };
    switch (settings.alternative) {
    case Alternative::Less:
        out.p = below(x);
        // A one-sided interval spends all of α on its one open end, so the bound is taken at the
        // full confidence and not at 1 − α/2.
        out.interval = {0, upperBound(settings.confidence)};
        break;
    case Alternative::Greater:
        out.p = above(x - 1);
        out.interval = {lowerBound(alpha), 1};
        break;
    case Alternative::TwoSided: {
        out.interval = {lowerBound(alpha / 2), upperBound(1 - alpha / 2)};
        const double m = n * p0;
        const double threshold = pdf(x) * kRelativeTolerance;
        // A mean that is a whole number is also the most probable count, so every outcome is no
        // more probable than the observed one and p is 1.
        if (x == m) {
            out.p = 1;
        } else if (x < m) {
            // Beyond the mean the probabilities fall: the first count from which they stay at or
            // below the observed one's, by bisection.
            double low = std::ceil(m), high = n;
            // Even n events are more probable than the observed count, so the other tail adds
            // nothing. For 8 events in 10 trials against 0.9, P(10) = 0.349 exceeds P(8) = 0.194
            // and p is P(X ≤ 8) = 0.264.
            if (pdf(high) > threshold) {
                out.p = below(x);
            } else {
                // The count at `high` always meets the threshold and the counts tried below `low`
                // do not. For 1 event in 10 trials against 0.3 the threshold is 0.121: 6 meets it,
                // 4 does not, 5 does, so low ends at 5 and p = P(X ≤ 1) + P(X ≥ 5) = 0.149 + 0.150
                // = 0.300.
                while (low < high) {
                    const double mid = std::floor((low + high) / 2);
                    if (pdf(mid) <= threshold)
                        high = mid;
                    else
                        low = mid + 1;
                }
                // above counts strictly larger values, so low − 1 is passed to include low itself.
                out.p = below(x) + above(low - 1);
            }
        } else {
            // Below the mean the probabilities rise: the last count up to which they stay at or
            // below the observed one's.
            double low = 0, high = std::floor(m);
            if (pdf(low) > threshold) {
                out.p = above(x - 1);
            } else {
                // The midpoint is rounded up here because low is set to mid: rounded down, low = 1
                // and high = 2 would give mid = 1 again and the loop would never end.
                while (low < high) {
                    const double mid = std::ceil((low + high) / 2);
                    if (pdf(mid) <= threshold)
                        low = mid;
                    else
                        high = mid - 1;
                }
                out.p = below(low) + above(x - 1);
            }
        }
        break;
    }
    }
    // The two tails are computed separately, so their rounded sum could slightly exceed 1.
    out.p = std::min(1.0, out.p);
    return out;
}

TwoProportionsResult TwoProportionsTest(long long n1, long long x1, long long n2, long long x2,
                                        const TestSettings& settings) {
    TwoProportionsResult out;
    out.message = CheckConfidence(settings.confidence);
    if (out.message.empty() && (n1 < 1 || n2 < 1))
        out.message = "The number of samples must be at least 1.";
    if (out.message.empty() && (x1 < 0 || x2 < 0))
        out.message = "The number of events cannot be negative.";
    if (out.message.empty() && (x1 > n1 || x2 > n2))
        out.message = "The number of events cannot exceed the number of samples.";
    if (!out.message.empty()) return out;
    namespace bm = boost::math;
    const bm::normal_distribution<double, QuietPolicy> normal;
    const double a = static_cast<double>(n1), b = static_cast<double>(n2);
    out.p1 = x1 / a;
    out.p2 = x2 / b;
    out.difference = out.p1 - out.p2;
    const bool twoSided = settings.alternative == Alternative::TwoSided;
    // The two-sided case uses erfc(|z|/√2), which equals twice the upper normal tail and keeps the
    // digits of very small p-values; z = 1.96 gives 0.05.
    auto pOf = [&](double z) {
        switch (settings.alternative) {
        case Alternative::Less:
            return bm::cdf(normal, z);
        case Alternative::Greater:
            return bm::cdf(bm::complement(normal, z));
        default:
            return std::erfc(std::fabs(z) / std::sqrt(2.0));
        }
    };
    const double pooled = (x1 + x2) / (a + b);
    const double pooledSe = std::sqrt(pooled * (1 - pooled) * (1 / a + 1 / b));
    // The standard error is 0 when neither sample has an event or all trials are events; z and p
    // then stay empty instead of dividing by 0. For 8 of 10 against 4 of 10 the pooled proportion
    // is 0.6, the standard error 0.219 and z = 1.83.
    if (pooledSe > 0) {
        out.pooledZ = out.difference / pooledSe;
        out.pooledP = pOf(*out.pooledZ);
    }
    // This can be 0 where the pooled one is not: 10 of 10 against 0 of 10. The unpooled z is then
    // empty and the interval below shrinks to the difference. For 8 of 10 against 4 of 10 it is
    // 0.2, so z = 2.
    const double se = std::sqrt(out.p1 * (1 - out.p1) / a + out.p2 * (1 - out.p2) / b);
    if (se > 0) {
        out.unpooledZ = out.difference / se;
        out.unpooledP = pOf(*out.unpooledZ);
    }
    const double alpha = 1 - settings.confidence;
    // At 95 % the multiplier is 1.960 two-sided and 1.645 one-sided, where α sits in a single
    // tail.
    const double width = bm::quantile(bm::complement(normal, twoSided ? alpha / 2 : alpha)) * se;
    // A difference of proportions cannot leave −1 to 1, so these values serve both as the open
    // ends of one-sided intervals and as caps on the computed ones.
    out.interval = {
        settings.alternative == Alternative::Less ? -1.0 : std::max(out.difference - width, -1.0),
        settings.alternative == Alternative::Greater ? 1.0 : std::min(out.difference + width, 1.0)};
    // Each sample becomes a row of events and non-events. A refusal, such as no events in either
    // sample, is reported in fisher.message while the z results and the interval still stand.
    out.fisher = FisherExactTest(x1, n1 - x1, x2, n2 - x2);
    return out;
}

IndependenceResult IndependenceTest(const std::vector<DataColumn>& columns) {
    IndependenceResult out;
    const std::size_t c = columns.size();
    if (c < 2) {
        out.message = "The table needs at least 2 columns of counts.";
        return out;
    }
    std::size_t rows = 0;
    for (const DataColumn& col : columns)
        rows = std::max(rows, std::min(col.values.size(), col.valid.size()));
    auto holds = [&](const DataColumn& col, std::size_t r) {
        return r < col.values.size() && r < col.valid.size() && col.valid[r];
    };
    for (std::size_t r = 0; r < rows; ++r) {
        bool any = false;
        for (const DataColumn& col : columns) any = any || holds(col, r);
        // Empty data rows are dropped, so positions in `observed` can differ from data rows: with
        // data row 2 empty, data row 3 becomes table row 2. The messages in this loop give data
        // rows; the one about a row total of 0 gives the table row.
        if (!any) continue;
        std::vector<double> row;
        for (const DataColumn& col : columns) {
            if (!holds(col, r)) {
                out.message =
                    "Data row " + std::to_string(r + 1) + " holds no count in " + col.name + ".";
                return out;
            }
            const double v = col.values[r];
            if (v < 0) {
                out.message = "Counts cannot be negative (data row " + std::to_string(r + 1) +
                              ", " + col.name + ").";
                return out;
            }
            row.push_back(v);
        }
        out.observed.push_back(row);
    }
    const std::size_t r = out.observed.size();
    if (r < 2) {
        out.message = "The table needs at least 2 rows of counts.";
        return out;
    }
    out.rowTotals.assign(r, 0);
    out.columnTotals.assign(c, 0);
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < c; ++j) {
            out.rowTotals[i] += out.observed[i][j];
            out.columnTotals[j] += out.observed[i][j];
        }
    for (double t : out.columnTotals) out.total += t;
    // Row and column totals are checked before any expected count is formed, because a total of 0
    // would make an expected count 0 and its contribution 0/0.
    for (std::size_t i = 0; i < r; ++i)
        if (!(out.rowTotals[i] > 0)) {
            out.message = "Row " + std::to_string(i + 1) + " of the table has a total of 0.";
            return out;
        }
    for (std::size_t j = 0; j < c; ++j)
        if (!(out.columnTotals[j] > 0)) {
            out.message = columns[j].name + " has a total of 0.";
            return out;
        }
    if (!std::isfinite(out.total)) {
        out.message = "The counts are too large for the test.";
        return out;
    }
    out.expected.assign(r, std::vector<double>(c));
    out.contributions.assign(r, std::vector<double>(c));
    // No expected count can exceed the grand total, so it serves as the starting value for the
    // minimum.
    out.smallestExpected = out.total;
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < c; ++j) {
            // Dividing the column total by the grand total first gives a share of at most 1, so
            // the product cannot overflow as R · C might. For [[10, 20], [30, 40]] the first cell
            // expects 30 · 0.4 = 12 and contributes 4/12 = 0.333; all four cells add up to 0.794
            // with 1 degree of freedom.
            const double e = out.rowTotals[i] * (out.columnTotals[j] / out.total);
            const double d = out.observed[i][j] - e;
            out.expected[i][j] = e;
            out.contributions[i][j] = d * d / e;
            out.chiSquare += out.contributions[i][j];
            out.smallestExpected = std::min(out.smallestExpected, e);
            if (e < 5) ++out.expectedBelow5;
        }
    out.df = static_cast<int>((r - 1) * (c - 1));
    namespace bm = boost::math;
    out.p = bm::cdf(
        bm::complement(bm::chi_squared_distribution<double, QuietPolicy>(out.df), out.chiSquare));
    // The warning does not replace the result: the statistic and p stay valid output beside it.
    // One such cell in a 2 × 2 table reads as 25 %.
    if (out.expectedBelow5 > 0) {
        const double share = 100.0 * out.expectedBelow5 / static_cast<double>(r * c);
        out.warning = std::to_string(out.expectedBelow5) + " of " + std::to_string(r * c) +
                      " expected counts (" + FormatNumber(share, 0) +
                      " %) are below 5 (the smallest is " + FormatNumber(out.smallestExpected, 2) +
                      "): the chi-square approximation may be poor.";
    }
    return out;
}

} // namespace statrix::tools
