// Two-sample comparison: Welch and one-sample t-tests, the F test, the Mann-Whitney and
// signed-rank tests with tie correction, the Levene test, and the comparison steps of the
// recalculation (reference column, conditions, reset values, the per-pair skip rule).
#include "analysis/comparison.h"
#include "analysis/rankdistributions.h"
#include "analysis/ranks.h"
#include "analysis/twosample.h"
#include "numeric/distributions.h"
#include "numeric/tables.h"

#include "data/comparison_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace statrix {
namespace {

using testdata::ExpectRelative;

// Exact statistics (t, F, z, Levene F) are rational functions of the data up to one square
// root: 10 significant digits, with room for the rounding of means near 1e6 to double.
constexpr double kStatisticTolerance = 1e-10;
// p-values: limited by the 1e-8 relative stopping rule of the incomplete beta continued
// fraction behind the t and F distributions.
constexpr double kPTolerance = 1e-7;

std::map<char, std::vector<double>> ComparisonSets() {
    using testdata::Grid;
    return {
        {'A', Grid(1, 3000, 1000000.0, 0.37, 500)},  {'B', Grid(2, 2500, 1000003.0, 0.37, 500)},
        {'C', Grid(3, 4000, -50.0, 0.25, 401)},      {'D', Grid(4, 3500, -40.0, 0.2, 500)},
        {'E', Grid(5, 12, 10.0, 0.1, 50)},           {'F', Grid(6, 30, 10.5, 0.3, 20)},
        {'G', Grid(14, 6000, 1000000.0, 0.37, 500)}, {'H', Grid(15, 5000, 1000000.0, 0.41, 500)},
    };
}

// Expected values computed exactly (fractions.Fraction, mpmath at 50 digits for roots and
// distribution tails) by tests/data/comparison_reference.py from the same generated data.
struct TwoSampleCase {
    char a, b;
    double t;
    double df; // Welch–Satterthwaite, fractional
    double p;
    double f;
    int d1, d2;
    double pF;
    double z;
    double leveneF;
    int leveneDf2;
    double leveneP;
};
const TwoSampleCase kTwoSampleCases[] = {
    {'A', 'B', -2.1598066588252438, 5364.0304579784843, 0.030831809168474, 1.0504793460487585, 2999,
     2499, 0.099681231334153755, -2.2416972789120235, 4.2777700306052102, 5498,
     0.038660629884856412},
    {'C', 'D', -13.567391665456531, 7374.6676082164613, 1.9586950167410104e-41, 1.0087107747915618,
     3999, 3499, 0.39582862588180662, -12.934054078463992, 0.18703354739231159, 7498,
     0.66540956178513599},
    {'D', 'C', 13.567391665456531, 7374.6676082164613, 1.9586950167410104e-41, 1.0087107747915618,
     3999, 3499, 0.39582862588180662, -12.934054078463992, 0.18703354739231159, 7498,
     0.66540956178513599},
    // The Welch p with the fractional df 29.43; rounded to 29 df it read 0.027928.
    {'E', 'F', -2.314391726085705, 29.428512752397125, 0.027818000878360283, 2.1072722953044911, 29,
     11, 0.096034848554247765, -1.8407268861920745, 4.6952282345865308, 40, 0.036259425794911759},
    {'F', 'E', 2.314391726085705, 29.428512752397125, 0.027818000878360283, 2.1072722953044911, 29,
     11, 0.096034848554247765, -1.8407268861920745, 4.6952282345865308, 40, 0.036259425794911759},
    {'A', 'C', 919236.35841494659, 4299.6361840954714, 0, 3.4302667231328576, 2999, 3999,
     1.8823570501779285e-284, -71.708664108461065, 1886.9375965215843, 6998, 0},
    // 11000 values in all: the Levene p uses the full 10998 denominator degrees of freedom
    // (capped at 9999 it read 1.4135e-17).
    {'G', 'H', -8.2968682672455731, 10211.701114369402, 1.2037916873082395e-16, 1.2126940190571898,
     4999, 5999, 4.7891002308928886e-13, -7.922145354924031, 73.099013144717318, 10998,
     1.396153467162636e-17},
};

TEST(TwoSampleTest, AgreesWithExactReference) {
    const auto sets = ComparisonSets();
    for (const TwoSampleCase& tc : kTwoSampleCases) {
        const std::string name = std::string(1, tc.a) + " vs " + tc.b;
        const std::vector<double>& a = sets.at(tc.a);
        const std::vector<double>& b = sets.at(tc.b);
        const SampleSummary sa = testdata::SummaryOf(a), sb = testdata::SummaryOf(b);

        const TTestResult t = WelchTTest(sa, sb);
        ExpectRelative(tc.t, t.t, kStatisticTolerance, name + " Welch t");
        ExpectRelative(tc.df, t.df, kStatisticTolerance, name + " Welch df");
        ExpectRelative(tc.p, t.p, kPTolerance, name + " Welch p");

        const FTestResult f = VarianceRatioTest(sa, sb);
        ExpectRelative(tc.f, f.f, kStatisticTolerance, name + " F");
        EXPECT_EQ(f.d1, tc.d1) << name;
        EXPECT_EQ(f.d2, tc.d2) << name;
        ExpectRelative(tc.pF, f.p, kPTolerance, name + " F p");

        const std::vector<double> sortedA = testdata::Sorted(a), sortedB = testdata::Sorted(b);
        const RankTestResult mw =
            MannWhitneyTest(sortedA.data(), sortedA.size(), sortedB.data(), sortedB.size());
        ExpectRelative(tc.z, mw.z, kStatisticTolerance, name + " Mann-Whitney z");
        // Tied values: p = 2·(1 − Φ(|z|)) from the normal approximation. The table's linear
        // interpolation was off by up to 2e-5 absolute and gave nothing below 1e-9.
        ExpectRelative(std::erfc(std::fabs(tc.z) / std::sqrt(2.0)), mw.p, 1e-13,
                       name + " Mann-Whitney p");

        const LeveneResult lev =
            LeveneMedianTest(sortedA.data(), sortedA.size(), testdata::MedianOfSorted(sortedA),
                             sortedB.data(), sortedB.size(), testdata::MedianOfSorted(sortedB));
        ExpectRelative(tc.leveneF, lev.f, kStatisticTolerance, name + " Levene F");
        EXPECT_EQ(lev.df2, tc.leveneDf2) << name;
        ExpectRelative(tc.leveneP, lev.p, kPTolerance, name + " Levene p");
    }
}

TEST(TwoSampleTest, WelchSmallSamplesUseTheFractionalDegreesOfFreedom) {
    // R 4.2.2: t.test(c(1, 2, 3, 4), c(5, 7, 9, 15), var.equal = FALSE); rounded to 4 df the p
    // read 0.0449, significant.
    const TTestResult t = WelchTTest({4, 2.5, std::sqrt(5.0 / 3)}, {4, 9, std::sqrt(56.0 / 3)});
    ExpectRelative(-2.8829629567228334, t.t, 1e-14, "t");
    ExpectRelative(3.5314773805757689, t.df, 1e-14, "df");
    ExpectRelative(0.052104204784222077, t.p, 1e-12, "p");
}

// One-sample t-test with n − 1 degrees of freedom and the signed-rank z, same source.
struct OneSampleCase {
    char set;
    double x0, t;
    int df;
    double p, z;
};
const OneSampleCase kOneSampleCases[] = {
    {'A', 1000093.5, -1.8175879263847039, 2999, 0.069226880208244149, 1.8496189543874222},
    {'C', -0.25, 0.88617184531214943, 3999, 0.37557821803591779, 0.88848147495636842},
    {'E', 12, 0.68110561444836848, 11, 0.50988877701140045, 0.62805493758308772},
};

TEST(OneSampleTest, AgreesWithExactReference) {
    const auto sets = ComparisonSets();
    for (const OneSampleCase& tc : kOneSampleCases) {
        const std::string name(1, tc.set);
        const std::vector<double>& x = sets.at(tc.set);
        const TTestResult t = OneSampleTTest(testdata::SummaryOf(x), tc.x0);
        ExpectRelative(tc.t, t.t, kStatisticTolerance, name + " t");
        EXPECT_EQ(t.df, tc.df) << name;
        ExpectRelative(tc.p, t.p, kPTolerance, name + " p");
        const std::vector<double> sorted = testdata::Sorted(x);
        const RankTestResult sr = SignedRankTest(sorted.data(), sorted.size(), tc.x0);
        ExpectRelative(tc.z, sr.z, kStatisticTolerance, name + " signed-rank z");
    }
}

TEST(OneSampleTest, FourValuesAgainstOneGiveThreeDegreesOfFreedom) {
    // B = 5, 6, 7, 8 against the single value 4: t = 2.5 / (1.29099 / 2) ≈ 3.873.
    const TTestResult t = OneSampleTTest({4, 6.5, std::sqrt(5.0 / 3.0)}, 4);
    EXPECT_NEAR(t.t, 3.872983346207417, 1e-14);
    EXPECT_EQ(t.df, 3); // n − 1; n degrees of freedom (4) gave p 0.0179 instead of 0.0305
    EXPECT_NEAR(t.p, TwoSidedTP(3, t.t), 1e-15);
    EXPECT_NEAR(t.p, 0.030466291662170977, 1e-7);
}

TEST(RankTest, AverageRanksAndTieTerm) {
    // 1 1 1 1 | 2 2 2 2 with one 1 and three 2 in a: ranks 2.5 and 6.5.
    const double a[] = {1, 2, 2, 2}, b[] = {1, 1, 1, 2};
    const TwoSampleRanks r = RankTogether(a, 4, b, 4);
    EXPECT_EQ(r.rankSumA, 22);
    EXPECT_EQ(r.rankSumB, 14);
    EXPECT_EQ(r.tieTerm, 120);
    // U = 4, σ² = 16/12·(9 − 120/56) = 64/7: z = −4/√(64/7) = −√7/2 (tie-corrected σ).
    // Tied values: the normal approximation.
    const RankTestResult mw = MannWhitneyTest(a, 4, b, 4);
    EXPECT_NEAR(mw.z, -std::sqrt(7.0) / 2, 1e-15);
    EXPECT_NEAR(mw.p, std::erfc(std::sqrt(7.0) / 2 / std::sqrt(2.0)), 1e-15);

    // Signed ranks about 4 of 2, 4, 5, 6, 6: 4 dropped, |d| = 2, 1, 2, 2 → ranks 3, 1, 3, 3.
    const double x[] = {2, 4, 5, 6, 6};
    const SignedRanks s = RankAbout(x, 5, 4);
    EXPECT_EQ(s.count, 4u);
    EXPECT_EQ(s.sumBelow, 3);
    EXPECT_EQ(s.sumAbove, 7);
    EXPECT_EQ(s.tieTerm, 24);
}

TEST(RankTest, SignedRanksAllOnOneSide) {
    // 5, 6, 7, 8 about 4: W+ = 10, the empty side's rank sum W− = 0;
    // z = |0 − 5|/√7.5.
    const double x[] = {5, 6, 7, 8};
    const RankTestResult r = SignedRankTest(x, 4, 4);
    EXPECT_NEAR(r.z, 5 / std::sqrt(7.5), 1e-15);
    EXPECT_DOUBLE_EQ(r.p, 2.0 / 16); // exact: the one pattern of 16 with W− = 0, both sides
    // Every value equal to x0: nothing left to rank.
    const double same[] = {4, 4, 4};
    const RankTestResult none = SignedRankTest(same, 3, 4);
    EXPECT_EQ(none.z, 0);
    EXPECT_EQ(none.p, 1);
}

// Exact small-sample p-values without ties, the normal approximation otherwise, as R chooses.
// References: R 4.2.2, wilcox.test(x, y, exact = TRUE) where exact, correct = FALSE otherwise.
TEST(RankTest, ExactBelowFiftyWithoutTiesNormalOtherwise) {
    auto scaled = [](int n, double step, double offset) {
        std::vector<double> v;
        for (int k = 1; k <= n; ++k) v.push_back(k * step + offset);
        return v;
    };
    std::vector<double> root50, shifted50;
    for (int k = 1; k <= 50; ++k) {
        root50.push_back(std::sqrt(static_cast<double>(k)));
        shifted50.push_back(std::sqrt(static_cast<double>(k)) + 0.9);
    }
    const struct {
        const char* name;
        std::vector<double> a, b;
        double p;
    } cases[] = {
        // Fully separated: the smallest p the test can give, 2/C(6, 3); the normal tail gave
        // 0.0495.
        {"3 vs 3 apart", {1, 2, 3}, {4, 5, 6}, 0.10000000000000001},
        {"7 vs 6",
         {1.1, 2.3, 3.5, 4.2, 5.9, 6.1, 7.4},
         {3.3, 5.0, 6.6, 8.1, 9.2, 10.5},
         0.10139860139860139},
        {"49 vs 40, the largest exact sizes", scaled(49, 1.01, 0), scaled(40, 1.1, 3.05),
         0.90529092664288913},
        {"ties: normal approximation", {1, 2, 2, 3, 5}, {2, 4, 6, 7}, 0.13496178094138137},
        {"50 vs 50: normal approximation", root50, shifted50, 0.0074773371755786997},
    };
    for (const auto& c : cases) {
        const RankTestResult r = MannWhitneyTest(c.a.data(), c.a.size(), c.b.data(), c.b.size());
        ExpectRelative(c.p, r.p, 1e-13, c.name);
    }

    // R 4.2.2: wilcox.test(x, mu = x0, exact = TRUE); with a value on x0, correct = FALSE.
    const struct {
        const char* name;
        std::vector<double> x;
        double x0, p;
    } oneSample[] = {
        // All five above: 2/32; the normal tail gave 0.043.
        {"five on one side", {5, 6, 7, 8, 9}, 4, 0.0625},
        {"mixed signs", {-1.25, -0.5, 1.5, 2.25, 3.75, 4.5, 5.5, 6.25}, 0, 0.039062500000000014},
        {"a value on x0: normal approximation",
         {-1.25, -0.5, 0, 1.5, 2.25, 3.75, 4.5, 5.5, 6.25},
         0,
         0.035691900116804433},
    };
    for (const auto& c : oneSample) {
        const RankTestResult r = SignedRankTest(c.x.data(), c.x.size(), c.x0);
        ExpectRelative(c.p, r.p, 1e-13, c.name);
    }
}

// The exact distributions against their closed forms: P(U <= 0) = 1/C(N, m), P(W <= 0) = 2^−n,
// and the whole distribution summing to 1 at the far end.
TEST(RankDistributions, EndsAndSymmetry) {
    ExpectRelative(1 / 25477612258980856902730428600.0, MannWhitneyLowerTail(49, 49, 0), 1e-13,
                   "P(U <= 0), 49 vs 49");
    EXPECT_DOUBLE_EQ(MannWhitneyLowerTail(3, 5, 15), 1.0);
    EXPECT_EQ(MannWhitneyLowerTail(3, 5, -1), 0.0);
    // Symmetric about m·n/2, whichever sample is the first: P(U <= u) = 1 − P(U <= mn − u − 1).
    EXPECT_NEAR(MannWhitneyLowerTail(3, 5, 4) + MannWhitneyLowerTail(5, 3, 10), 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(SignedRankLowerTail(10, 0), 1.0 / 1024);
    EXPECT_NEAR(SignedRankLowerTail(10, 10) + SignedRankLowerTail(10, 44), 1.0, 1e-15);
    EXPECT_EQ(SignedRankLowerTail(10, 55), 1.0);
}

TEST(FTest, NumeratorDegreesOfFreedomFollowTheLargerVariance) {
    // 3 values and 30 values: d1 belongs to whichever has the larger spread.
    const SampleSummary three{3, 0, 2}, thirty{30, 0, 1};
    const FTestResult a = VarianceRatioTest(three, thirty);
    EXPECT_EQ(a.f, 4);
    EXPECT_EQ(a.d1, 2);
    EXPECT_EQ(a.d2, 29);
    EXPECT_DOUBLE_EQ(a.p, FTestP(2, 29, 4));
    // Taking d1 from the smaller n whichever column varied more gave FTestP(2, 29, 4) = 0.029
    // here instead of FTestP(29, 2, 4) = 0.22.
    const FTestResult b = VarianceRatioTest({3, 0, 1}, {30, 0, 2});
    EXPECT_EQ(b.d1, 29);
    EXPECT_EQ(b.d2, 2);
    EXPECT_DOUBLE_EQ(b.p, FTestP(29, 2, 4));
}

TEST(FTest, TwoSidedPIsTwiceTheSmallerTailAtMostOne) {
    // 200 values against 4 with F = 1.04: F(199, 3) lies mostly above 1, its upper tail beyond
    // 1.04 is 0.59, and twice it (1.18) used to be shown as the two-sided p.
    const FTestResult f = VarianceRatioTest({200, 0, std::sqrt(1.04)}, {4, 0, 1});
    EXPECT_EQ(f.d1, 199);
    EXPECT_EQ(f.d2, 3);
    EXPECT_NEAR(f.p, 0.59, 0.01);
    EXPECT_DOUBLE_EQ(TwoSidedFTestP(f.p), 2 * (1 - f.p));
    const struct {
        double upper, twoSided;
    } cases[] = {{0.01, 0.02}, {0.3, 0.6}, {0.5, 1}, {0.75, 0.5}, {1, 0}};
    for (const auto& tc : cases) EXPECT_DOUBLE_EQ(TwoSidedFTestP(tc.upper), tc.twoSided);
}

TEST(FTest, SampleSizeStaysInsideTheTable) {
    const std::vector<double> dfs = {1, 2, 4, 8};
    const std::vector<double> ratios = {40, 20, 10, 5};
    // On an entry: its degrees of freedom; 2·(4 + 1) + 1 = 11.
    EXPECT_EQ(FTestSampleSize(10, dfs, ratios), 11);
    // Between entries: linear in the ratio, 15 lies halfway between 20 (df 2) and 10 (df 4).
    EXPECT_EQ(FTestSampleSize(15, dfs, ratios), 2 * (3 + 1) + 1);
    // Below every ratio (a table that does not end at 1): the largest degrees of freedom.
    EXPECT_EQ(FTestSampleSize(1.5, dfs, ratios), 2 * (8 + 1) + 1);
    // Far above the first ratio: never below the smallest degrees of freedom.
    EXPECT_EQ(FTestSampleSize(1e300, dfs, ratios), 2 * (1 + 1) + 1);
    // The installed table: every F >= 1 finds an entry.
    const VarianceRatioRows& table = VarianceRatioTable();
    const std::span<const double> tdfs(table[0].data(), kVarianceRatioPoints);
    const std::span<const double> tratios(table[kTwoSidedRatioRow].data(), kVarianceRatioPoints);
    EXPECT_EQ(FTestSampleSize(tratios[10], tdfs, tratios), std::nearbyint(2 * (tdfs[10] + 1)) + 1);
    EXPECT_GT(FTestSampleSize(1.0, tdfs, tratios), 0);
}

TEST(LeveneTest, NoSpreadInsideTheGroupsGivesNoResult) {
    // |x − median| is constant inside each sample: the within-group sum of squares is 0 and
    // F = between/0 has no value, whether the two constants agree or not.
    const double a[] = {1, 1, 3, 3}, b[] = {5, 5, 7, 7}, c[] = {5, 5, 5, 9, 9, 9};
    EXPECT_FALSE(LeveneMedianTest(a, 4, 2, b, 4, 6).defined);
    EXPECT_FALSE(LeveneMedianTest(a, 4, 2, c, 6, 7).defined);
    const double d[] = {1, 2, 3, 5}; // a spread inside one sample is enough
    const LeveneResult spread = LeveneMedianTest(a, 4, 2, d, 4, 2.5);
    EXPECT_TRUE(spread.defined);
    EXPECT_GT(spread.p, 0);
}

// The comparison steps inside the recalculation.
class ComparisonStepTest : public testdata::WorkspaceFixture {};

TEST_F(ComparisonStepTest, OneSampleCaseThroughTheWorkspace) {
    TypeColumn(1, std::vector<std::string>{"4"});
    TypeColumn(2, std::vector<std::string>{"5", "6", "7", "8"});
    TypeSetting(2, 0, "a");
    Recalc();
    EXPECT_EQ(Result(2, 0), "A");
    EXPECT_EQ(Stat(2).comparison.compareWith.value(), 1);
    EXPECT_EQ(Stat(2).comparison.diffMean.value(), 2.5);
    EXPECT_NEAR(Stat(2).comparison.tTest.value().t.value(), 3.872983346207417, 1e-12);
    EXPECT_EQ(Stat(2).comparison.tTest.value().df.value(), 3);
    EXPECT_NEAR(Stat(2).comparison.tTest.value().p, 0.030466291662170977, 1e-7);
    // σ = 1.291, d = 2.5: k0 = ⌊0.2667·7.84888⌋ + 1 = 3; ⌊0.2667·(t(3) + t0.2(3))²⌋ + 1.
    const double ratio = 5.0 / 3.0 / 6.25;
    const double ta = TCritical(3, 0.05), tb = TCritical(3, 0.4);
    EXPECT_EQ(Stat(2).comparison.tTest.value().sampleSize.value(),
              std::trunc(ratio * (ta + tb) * (ta + tb)) + 1);
    // The single value has no spread: no F test.
    EXPECT_FALSE(Stat(2).comparison.fTest);

    ws->settings.notNormal = true;
    for (auto& entry : ws->analysis.ColumnChangeCache) entry = {};
    Recalc();
    EXPECT_NEAR(Stat(2).comparison.rankTest.value().z, 5 / std::sqrt(7.5), 1e-12);
    // Exact, no ties: 2/16.
    EXPECT_DOUBLE_EQ(Stat(2).comparison.rankTest.value().p, 2.0 / 16);
    EXPECT_FALSE(Stat(2).comparison.levene); // n(r) = 1: no Levene test
}

TEST_F(ComparisonStepTest, PairsWithoutATestGetTheResetValues) {
    const std::vector<std::string> values{"1", "2", "3", "4", "6"};
    TypeColumn(1, values);                                            // A
    TypeColumn(2, std::vector<std::string>{"6", "4", "3", "2", "1"}); // B: same mean as A
    TypeColumn(3, std::vector<std::string>{"abc", "x"});              // C: text only
    TypeColumn(4, values);                                            // D
    TypeSetting(2, 0, "A");                                           // equal means
    TypeSetting(4, 0, "C");                                           // reference without numbers
    TypeSetting(1, 0, "A");                                           // itself
    TypeColumn(5, values);                                            // E
    TypeSetting(5, 0, "F");                                           // an empty column
    for (bool notNormal : {false, true}) {
        ws->settings.notNormal = notNormal;
        for (auto& entry : ws->analysis.ColumnChangeCache) entry = {};
        Recalc();
        for (int c : {1, 2, 4, 5}) {
            SCOPED_TRACE(c);
            // Only B qualifies (against A, with equal means): p 1 without a statistic. The
            // others, against themselves or a column without numbers, have no tests.
            const ComparisonResults& cmp = Stat(c).comparison;
            const bool equalMeans = c == 2;
            ASSERT_EQ(cmp.tTest.has_value(), equalMeans);
            if (equalMeans) {
                EXPECT_FALSE(cmp.tTest->t);
                EXPECT_FALSE(cmp.tTest->df);
                EXPECT_EQ(cmp.tTest->p, 1);
                EXPECT_FALSE(cmp.tTest->sampleSize);
            }
            if (notNormal) {
                ASSERT_EQ(cmp.rankTest.has_value(), equalMeans);
                if (equalMeans) {
                    EXPECT_EQ(cmp.rankTest->z, 0);
                    EXPECT_EQ(cmp.rankTest->p, 1);
                }
            } else {
                ASSERT_EQ(cmp.fTest.has_value(), equalMeans);
                if (equalMeans) EXPECT_EQ(cmp.fTest->f, 1); // B: same values as A
            }
        }
    }
    EXPECT_EQ(Stat(1).comparison.compareWith.value(), 1); // named, but no test against itself
    EXPECT_EQ(Stat(4).comparison.compareWith.value(), 3);
    // A difference needs values on both sides: none against a column without numbers.
    int difference = 0;
    while (Result(0, difference) != "Difference") ++difference;
    for (int c : {4, 5}) {
        EXPECT_FALSE(Stat(c).comparison.diffMean) << c;
        EXPECT_EQ(Result(c, difference), "") << c;
    }
    EXPECT_EQ(Result(2, difference), "0.00");
    EXPECT_FALSE(Stat(4).comparison.levene);
    // Equal means still allow the Levene test: the spreads are the same, F = 0.
    EXPECT_EQ(Stat(2).comparison.levene.value().f, 0);
    EXPECT_NEAR(Stat(2).comparison.levene.value().p.value(), 1, 1e-12);
}

// Equal means leave the ranks free: a long tail on one side balances the mean alone. The rank
// tests used to skip such pairs and report p 1.
TEST_F(ComparisonStepTest, EqualMeansStillRankTheValues) {
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "155"});
    TypeColumn(2, std::vector<std::string>{"19", "19.5", "20", "20.5", "21", "21.5", "22", "22.5",
                                           "23", "11"});
    TypeColumn(3, std::vector<std::string>{"10"});
    TypeColumn(4, std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "55"});
    TypeSetting(2, 0, "A"); // both means 20
    TypeSetting(4, 0, "C"); // mean 10 against the single value 10
    ws->settings.notNormal = true;
    Recalc();
    ASSERT_EQ(Stat(1).summary.mean, Stat(2).summary.mean);
    // R 4.2.2: wilcox.test(B, A)$p.value (exact, W = 90); wilcox.test(D, mu = 10)$p.value
    // (exact, V = 10).
    ExpectRelative(0.0015046872632011952, Stat(2).comparison.rankTest.value().p, 1e-12, "M/W");
    ExpectRelative(0.083984375, Stat(4).comparison.rankTest.value().p, 1e-12, "signed rank");
    EXPECT_NE(Stat(2).comparison.rankTest->z, 0);
    // The t-test of equal means is the true t = 0, p = 1.
    EXPECT_EQ(Stat(2).comparison.tTest.value().p, 1);
}

TEST_F(ComparisonStepTest, TestsThatHaveNotRunReadZeroAndPairsWithoutATestReadOne) {
    // D (one value) against C (one value): no t-test; F against E (no spread): no F test.
    // Columns beyond those of the fixture's first recalculation, so no test has run for them.
    TypeColumn(3, std::vector<std::string>{"3"});
    TypeColumn(4, std::vector<std::string>{"5"});
    TypeColumn(5, std::vector<std::string>{"7", "7", "7"});
    TypeColumn(6, std::vector<std::string>{"1", "2", "3"});
    TypeSetting(4, 0, "C");
    TypeSetting(6, 0, "E");
    const auto row = [this](const char* label) {
        int r = 0;
        while (r < ws->tables.ResultTable.RowCount() && Result(0, r) != label) ++r;
        return r;
    };
    const struct {
        bool shown;
        const char* tP; // D's t-test p
        const char* fP; // F's F test p
    } steps[] = {
        {false, "<0.01", "<0.01"}, // hidden from the start: the tests have not run, p 0
        {true, "1.00", ">0.8"},    // run: the pairs do not qualify, p 1
        {false, "1.00", ">0.8"},   // hidden again: as they last ran
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        ws->settings.showResult = step.shown;
        Recalc();
        EXPECT_FALSE(Stat(4).comparison.tTest);
        EXPECT_FALSE(Stat(6).comparison.fTest);
        EXPECT_EQ(Result(4, row("t-test p")), step.tP);
        EXPECT_EQ(Result(6, row("F test p")), step.fP);
    }
}

TEST_F(ComparisonStepTest, LeveneWithoutSpreadInsideTheGroupsLeavesItsCellsEmpty) {
    TypeColumn(1, std::vector<std::string>{"1", "1", "3", "3"});
    TypeColumn(2, std::vector<std::string>{"5", "5", "5", "9", "9", "9"});
    TypeSetting(2, 0, "A");
    ws->settings.notNormal = true;
    Recalc();
    int row = 0;
    while (Result(0, row) != "Levene F") ++row;
    EXPECT_EQ(Result(2, row), "");
    EXPECT_EQ(Result(2, row + 1), "");
    EXPECT_EQ(Mark(2, row + 1), "");
    EXPECT_FALSE(Result(2, row - 1).empty()); // the normality test above still shows
}

TEST_F(ComparisonStepTest, OverflowingColumnsGiveNoNaN) {
    // Sums of squares of these overflow to infinity.
    const std::vector<std::string> huge{"1e308", "-1e308", "1.5e308", "-1.5e308", "5"};
    TypeColumn(1, huge);
    TypeColumn(2, std::vector<std::string>{"1", "2", "3", "4", "6"});
    TypeColumn(3, huge);
    TypeSetting(2, 0, "A");
    TypeSetting(3, 0, "B");
    TypeSetting(3, 2, "10");
    TypeSetting(3, 3, "-10");
    for (bool notNormal : {false, true}) {
        ws->settings.notNormal = notNormal;
        for (auto& entry : ws->analysis.ColumnChangeCache) entry = {};
        Recalc();
        for (int c = 1; c <= 3; ++c) {
            // Every result present is a number.
            const ColumnResults& s = Stat(c);
            const ComparisonResults& cmp = s.comparison;
            std::vector<std::optional<double>> values{cmp.diffMean};
            if (cmp.tTest)
                values.insert(values.end(),
                              {cmp.tTest->t, cmp.tTest->df, cmp.tTest->p, cmp.tTest->sampleSize});
            if (cmp.fTest)
                values.insert(values.end(), {cmp.fTest->f, cmp.fTest->p, cmp.fTest->sampleSize});
            if (cmp.rankTest) values.insert(values.end(), {cmp.rankTest->z, cmp.rankTest->p});
            if (cmp.levene) values.insert(values.end(), {cmp.levene->f, cmp.levene->p});
            if (s.normality) values.insert(values.end(), {s.normality->a2, s.normality->p});
            if (s.capability)
                values.insert(values.end(),
                              {s.capability->pctOutOfTol, s.capability->cp, s.capability->cpk});
            if (s.correlation)
                values.insert(values.end(), {s.correlation->r, s.correlation->p,
                                             s.correlation->slope, s.correlation->intercept});
            for (size_t k = 0; k < values.size(); ++k)
                EXPECT_FALSE(values[k] && std::isnan(*values[k]))
                    << "column " << c << " value " << k;
        }
    }
}

TEST_F(ComparisonStepTest, UnchangedPairIsNotRankedAgain) {
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "5"});
    TypeColumn(2, std::vector<std::string>{"2", "4", "6", "8", "11"});
    TypeColumn(3, std::vector<std::string>{"7", "8", "9", "10", "12"});
    TypeSetting(2, 0, "A");
    ws->settings.notNormal = true;
    Recalc();
    Recalc(); // the means and n are now known to be unchanged
    const double z = Stat(2).comparison.rankTest.value().z;
    ASSERT_LT(z, 0);
    // A marker in the results shows whether the pair was computed again.
    constexpr double kMarker = 12345;
    Stat(2).comparison.rankTest.value().z = kMarker;
    TypeColumn(3, std::vector<std::string>{"7", "8", "9", "10", "13"}); // another column
    Recalc();
    EXPECT_EQ(Stat(2).comparison.rankTest.value().z, kMarker);
    // Another reference column is another pair, even though no data changed.
    TypeSetting(2, 0, "C");
    Recalc();
    EXPECT_NE(Stat(2).comparison.rankTest.value().z, kMarker);
    const double zc = Stat(2).comparison.rankTest.value().z;
    EXPECT_LT(zc, 0);
    // An edit of the reference column ranks the pair again.
    Stat(2).comparison.rankTest.value().z = kMarker;
    TypeColumn(3, std::vector<std::string>{"7", "8", "9", "10", "14"});
    Recalc();
    EXPECT_EQ(Stat(2).comparison.rankTest.value().z, zc); // same ranks, recomputed
}

} // namespace
} // namespace statrix
