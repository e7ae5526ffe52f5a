// Anderson-Darling normality test: the statistic against an exact reference, its p from the
// formulas of D'Agostino and Stephens, and the normality step of the recalculation.
#include "analysis/normality.h"

#include "data/comparison_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace statrix {
namespace {

using testdata::ExpectRelative;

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
        // n + S/n cancels about log10(n/A²) digits, and the standardised values of data near
        // 1e6 carry the rounding of the mean to double (1e-10 of s). With Φ from the 0.01-step
        // normal tail table A² was off by up to 2e-4 relative.
        ExpectRelative(tc.a2, AndersonDarlingStatistic(x.data(), x.size(), s.mean, s.sd), 2e-9,
                       "A²");
    }
}

// Far tails: ±1 among 3599 zeros lie 42.4 standard deviations out, where Φ(−42.4) ≈ 1e-393 is
// below the double range; its logarithm is still exact, so A² is too. Reference: mpmath at 50
// digits with the same double sd. (With the table's floor of 1e-9 for the tail A² read 1388.28.)
TEST(AndersonDarlingTest, ValuesFarInTheTailKeepTheirLogarithms) {
    std::vector<double> x(3601, 0.0);
    x.front() = -1;
    x.back() = 1;
    const double a2 = AndersonDarlingStatistic(x.data(), x.size(), 0, std::sqrt(2.0 / 3600));
    ExpectRelative(1388.7758590247164, a2, 1e-13, "A² far out");
}

// p of A*² against the four formulas evaluated by hand in 30 digits (mpmath), one point in each
// piece and beyond: at 0.775 the old linear interpolation gave 0.04462 (1 % high), at 1.56 and
// above 1.035 it gave 0.
TEST(AndersonDarlingTest, PFromTheFormulasOverTheWholeRange) {
    const struct {
        double a2Star, p;
    } cases[] = {
        {0.1, 0.99614852851574085},
        {0.25, 0.74465124460134239},
        {0.5, 0.20871199326901024},
        {0.775, 0.044174685730289362},
        {1.0, 0.012317922048460179},
        {1.56, 0.00051720303652454502},
        {4, 5.936685196854796e-10},
        {9.5, 5.4537701429576524e-23},
        {25, 3.7e-24},
    };
    for (const auto& c : cases)
        ExpectRelative(c.p, AndersonDarlingP(c.a2Star), 1e-13, "A*² " + std::to_string(c.a2Star));
    EXPECT_EQ(AndersonDarlingP(0), 1 - std::exp(-13.436)); // below every statistic that occurs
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
    // Far from normal: A*² above 1.035 still has its p (it read 0).
    const double a2Star = AndersonDarlingModified(Stat(5).normality.value().a2, 10);
    EXPECT_GT(a2Star, 1.035);
    EXPECT_GT(Stat(5).normality.value().p, 0);
    EXPECT_EQ(Stat(5).normality.value().p, AndersonDarlingP(a2Star));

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
