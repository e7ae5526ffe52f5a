// Anderson-Darling normality test: the statistic against an exact reference, the table
// lookup of its p, and the normality step of the recalculation.
#include "analysis/normality.h"
#include "numeric/tables.h"

#include "data/comparison_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace statrix {
namespace {

using testdata::ExpectRelative;

double ExactNormalTail(double z) {
    return 0.5 * std::erfc(std::fabs(z) / std::sqrt(2.0));
}

// A² with the exact normal cdf, computed by tests/data/comparison_reference.py (mpmath at 50
// digits) from Normalish(seed, n, centre, scale).
struct NormalityCase {
    int seed, n;
    double centre, scale, a2;
};
const NormalityCase kCases[] = {
    {11, 500, 1000, 5, 1.0059377622409482},
    {12, 2000, 1000000, 0.5, 0.16784584002717118},
    {13, 30, -3, 2, 0.19885281471318353},
};

TEST(AndersonDarlingTest, AgreesWithExactReference) {
    for (const NormalityCase& tc : kCases) {
        const std::vector<double> x =
            testdata::Sorted(testdata::Normalish(tc.seed, tc.n, tc.centre, tc.scale));
        const SampleSummary s = testdata::SummaryOf(x);
        // With the exact cdf: n + S/n cancels about log10(n/A²) digits, and the standardised
        // values of data near 1e6 carry the rounding of the mean to double (1e-10 of s).
        ExpectRelative(tc.a2,
                       AndersonDarlingStatistic(x.data(), x.size(), s.mean, s.sd, ExactNormalTail),
                       2e-9, "A² exact");
        // Through the normal tail table: its linear interpolation at steps of 0.01 leaves
        // about 1e-5 in each probability.
        ExpectRelative(tc.a2,
                       AndersonDarlingStatistic(x.data(), x.size(), s.mean, s.sd, NormalTailLookup),
                       2e-4, "A² table");
    }
}

TEST(AndersonDarlingTest, PFromTheTable) {
    const std::vector<double> stat = {0.1, 0.2, 0.5, 1.0, 1.1};
    const std::vector<double> p = {0.9, 0.6, 0.2, 0.01, 0.005};
    EXPECT_DOUBLE_EQ(AndersonDarlingP(0.2, stat, p), 0.6);  // on a point
    EXPECT_DOUBLE_EQ(AndersonDarlingP(0.35, stat, p), 0.4); // halfway between two points
    EXPECT_DOUBLE_EQ(AndersonDarlingP(1.03, stat, p), 0.0085);
    EXPECT_EQ(AndersonDarlingP(1.036, stat, p), 0);  // above 1.035
    EXPECT_EQ(AndersonDarlingP(0.05, stat, p), 0.9); // below the first point: never before it
    // The installed table: a point of it gives its own p.
    const AndersonDarlingRows& table = AndersonDarlingTable();
    const std::span<const double> ts(table[0].data(), kAndersonDarlingPoints);
    const std::span<const double> tp(table[1].data(), kAndersonDarlingPoints);
    EXPECT_DOUBLE_EQ(AndersonDarlingP(ts[5], ts, tp), tp[5]);
    EXPECT_DOUBLE_EQ(AndersonDarlingModified(1, 10), 1 + 0.075 + 0.0225);
}

class NormalityStepTest : public testdata::WorkspaceFixture {};

TEST_F(NormalityStepTest, ColumnsThroughTheRecalculation) {
    std::vector<double> x = testdata::Normalish(13, 30, -3, 2);
    TypeColumn(1, x);
    std::reverse(x.begin(), x.end());
    TypeColumn(2, x);                                                 // same values reversed
    TypeColumn(3, std::vector<std::string>{"4", "4", "4", "4", "4"}); // all equal
    TypeColumn(4, std::vector<std::string>{"1", "3"});                // two values
    TypeColumn(5, std::vector<std::string>{"1", "1", "1", "1", "1", "1", "1", "1", "50", "60"});
    Recalc();
    EXPECT_GT(Stat(1).normality.value().a2, 0);
    EXPECT_EQ(Stat(2).normality.value().a2, Stat(1).normality.value().a2);
    EXPECT_GT(Stat(1).normality.value().p, 0.1);
    for (int c : {3, 4}) {
        EXPECT_FALSE(Stat(c).normality) << c;
    }
    // Far from normal: A*² above 1.035 gives p = 0.
    EXPECT_GT(AndersonDarlingModified(Stat(5).normality.value().a2, 10), 1.035);
    EXPECT_EQ(Stat(5).normality.value().p, 0);

    // An unchanged column keeps its result; an edited one is tested again.
    Recalc();
    Stat(1).normality.value().a2 = 99;
    Stat(2).normality.value().a2 = 99;
    x[0] += 1;
    TypeColumn(2, x);
    Recalc();
    EXPECT_EQ(Stat(1).normality.value().a2, 99);
    EXPECT_NE(Stat(2).normality.value().a2, 99);
}

} // namespace
} // namespace statrix
