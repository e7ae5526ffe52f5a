// Weibull life data analysis: adjusted ranks, plotting positions, the rank regression with its
// published checks, the bounds against exact beta quantiles, result rows 4 to 7, the WeibullTable,
// its copy with legend and the marking of suspensions.
#include "reliability/weibull.h"

#include "numeric/distributions.h"
#include "presentation/resulttable.h"
#include "reliabilityfixture.h"
#include "support/commalocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace statrix {
namespace {

// Relative agreement to `digits` significant digits.
::testing::AssertionResult Significant(double actual, double expected, int digits) {
    const double tolerance = 0.5 * std::pow(10.0, 1 - digits) * std::fabs(expected);
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " differs from " << expected << " at " << digits << " significant digits";
}

const std::vector<double> kTwelve = {315, 386, 487, 509, 512, 613, 660, 725, 753, 811, 848, 872};

LifeFit FitOf(const std::vector<double>& values, const std::vector<int>& marks) {
    return FitLifeData(values, marks, true);
}

TEST(WeibullFitTest, PublishedTwelveFailures) {
    // Twelve complete failures: eta about 693.38 and beta about 3.5335 by rank regression of X
    // on Y with Benard's positions.
    const LifeFit fit = FitOf(kTwelve, std::vector<int>(12, 0));
    ASSERT_TRUE(fit.analysable);
    EXPECT_TRUE(Significant(fit.eta, 693.382, 6));
    EXPECT_TRUE(Significant(fit.beta, 3.53352, 6));
    EXPECT_TRUE(Significant(fit.eta, 693.3820894661122, 12));
    EXPECT_TRUE(Significant(fit.beta, 3.533521885062156, 12));
    EXPECT_NEAR(fit.r2, 0.9794003180122931, 1e-12);
    EXPECT_EQ(fit.M, 12);
    EXPECT_EQ(fit.m, 12);
}

TEST(WeibullFitTest, PublishedAdjustedRanks) {
    // 5100 F, 9500 S, 15000 F, 22000 S, 40000 F: adjusted ranks 1, 2.25 and 4.125.
    const LifeFit fit = FitOf({5100, 9500, 15000, 22000, 40000}, {0, 1, 0, 1, 0});
    ASSERT_EQ(fit.ranks.size(), 3u);
    EXPECT_DOUBLE_EQ(fit.ranks[0], 1.0);
    EXPECT_DOUBLE_EQ(fit.ranks[1], 2.25);
    EXPECT_DOUBLE_EQ(fit.ranks[2], 4.125);
    EXPECT_EQ(fit.times, (std::vector<double>{5100, 15000, 40000}));
    EXPECT_EQ(fit.m, 5);
    EXPECT_DOUBLE_EQ(fit.positions[1], (2.25 - 0.3) / 5.4);
}

TEST(WeibullFitTest, SuspensionBetweenFailures) {
    // Failures at 10, 30, 40 and a suspension at 20 (m = 4): ranks 1, 7/3, 11/3.
    const LifeFit fit = FitOf({10, 20, 30, 40}, {0, 1, 0, 0});
    ASSERT_EQ(fit.ranks.size(), 3u);
    EXPECT_DOUBLE_EQ(fit.ranks[0], 1.0);
    EXPECT_DOUBLE_EQ(fit.ranks[1], 7.0 / 3.0);
    EXPECT_DOUBLE_EQ(fit.ranks[2], 11.0 / 3.0);
    EXPECT_DOUBLE_EQ(fit.positions[0], 0.7 / 4.4);
    EXPECT_DOUBLE_EQ(fit.positions[1], (7.0 / 3.0 - 0.3) / 4.4);
    EXPECT_DOUBLE_EQ(fit.positions[2], (11.0 / 3.0 - 0.3) / 4.4);
    EXPECT_DOUBLE_EQ(fit.firstF, fit.positions[0]);
    EXPECT_DOUBLE_EQ(fit.lastF, fit.positions[2]);
}

TEST(WeibullFitTest, WithoutSuspensionsRanksAreOneToN) {
    const LifeFit fit = FitOf({3, 5, 8, 13, 21}, std::vector<int>(5, 0));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_DOUBLE_EQ(fit.ranks[static_cast<size_t>(i - 1)], i);
        EXPECT_DOUBLE_EQ(fit.positions[static_cast<size_t>(i - 1)], (i - 0.3) / 5.4);
    }
}

TEST(WeibullFitTest, SuspensionAfterLastFailureChangesNoRank) {
    const LifeFit plain = FitOf({3, 5, 8, 13}, {0, 0, 0, 0});
    const LifeFit suspended = FitOf({3, 5, 8, 13, 50}, {0, 0, 0, 0, 1});
    EXPECT_EQ(plain.ranks, suspended.ranks);
    // m counts the suspension, so the positions move.
    EXPECT_DOUBLE_EQ(suspended.positions[0], 0.7 / 5.4);
}

TEST(WeibullFitTest, TimesOfZeroOrBelowTakeNoPart) {
    // Entries of 0 or below, failures or suspensions, count neither in m nor in the positions:
    // the fit is that of the column without them.
    const struct {
        std::vector<double> values;
        std::vector<int> marks;
        std::vector<double> without; // the same column without those entries
        std::vector<int> withoutMarks;
        std::vector<double> ranks;
    } cases[] = {
        {{0, 10, 20, 30, 40}, {0, 0, 0, 0, 0}, {10, 20, 30, 40}, {0, 0, 0, 0}, {1, 2, 3, 4}},
        {{-5, 10, 20, 30, 40},
         {1, 0, 1, 0, 0},
         {10, 20, 30, 40},
         {0, 1, 0, 0},
         {1, 7.0 / 3.0, 11.0 / 3.0}},
        {{-2, 0, 5, 8, 13}, {0, 1, 0, 0, 0}, {5, 8, 13}, {0, 0, 0}, {1, 2, 3}},
    };
    for (const auto& tc : cases) {
        const LifeFit fit = FitOf(tc.values, tc.marks);
        const LifeFit plain = FitOf(tc.without, tc.withoutMarks);
        SCOPED_TRACE(tc.values[0]);
        EXPECT_EQ(fit.m, static_cast<int>(tc.without.size()));
        EXPECT_EQ(fit.ranks, plain.ranks);
        ASSERT_EQ(fit.ranks.size(), tc.ranks.size());
        for (size_t i = 0; i < tc.ranks.size(); ++i) EXPECT_DOUBLE_EQ(fit.ranks[i], tc.ranks[i]);
        EXPECT_EQ(fit.positions, plain.positions);
        EXPECT_DOUBLE_EQ(fit.positions[0], 0.7 / (fit.m + 0.4));
        EXPECT_DOUBLE_EQ(fit.beta, plain.beta);
        EXPECT_DOUBLE_EQ(fit.eta, plain.eta);
    }
    // 10, 20, 30, 40 with positions (i - 0.3) / 4.4, fitted by least squares of ln t on
    // ln(ln(1 / (1 - F))) in centred form: beta 1.682815407, eta 29.40029925, r² 0.992236926.
    const LifeFit zero = FitOf(cases[0].values, cases[0].marks);
    EXPECT_TRUE(Significant(zero.beta, 1.6828154074639063, 12));
    EXPECT_TRUE(Significant(zero.eta, 29.4002992525087, 12));
    EXPECT_NEAR(zero.r2, 0.9922369258089224, 1e-12);
}

TEST(WeibullFitTest, NotAnalysableGivesNoFit) {
    const LifeFit fit = FitLifeData(kTwelve, std::vector<int>(12, 0), false);
    EXPECT_FALSE(fit.analysable);
    EXPECT_TRUE(fit.ranks.empty());
    EXPECT_EQ(fit.m, 12);
}

TEST(WeibullFitTest, NeedsThreeUsableFailuresThatDiffer) {
    // Times of 0 or below take no part, so they cannot make up the three failures, nor the
    // spread of the failure times.
    const struct {
        std::vector<double> values;
        std::vector<int> marks;
    } cases[] = {{{0, 10, 10}, {0, 0, 0}},
                 {{-1, 10, 10, 30}, {0, 0, 0, 1}},
                 {{0, 10, 20}, {0, 0, 0}},
                 {{5, 5, 5, 9}, {0, 0, 0, 1}}};
    for (const auto& tc : cases) {
        const LifeFit fit = FitOf(tc.values, tc.marks);
        EXPECT_FALSE(fit.analysable) << tc.values.size() << " entries from " << tc.values[0];
    }
    EXPECT_TRUE(FitOf({0, 10, 10, 20}, {0, 0, 0, 0}).analysable);
}

TEST(WeibullBoundsTest, ConfidenceSides) {
    ConfidenceSides s = ConfidenceSidesFor("90", 0);
    EXPECT_TRUE(s.lower && s.upper);
    EXPECT_DOUBLE_EQ(s.pLower, 0.05);
    EXPECT_DOUBLE_EQ(s.pUpper, 0.95);
    s = ConfidenceSidesFor("90", 1);
    EXPECT_TRUE(s.lower);
    EXPECT_FALSE(s.upper);
    EXPECT_NEAR(s.pLower, 0.1, 1e-15);
    s = ConfidenceSidesFor("90", 2);
    EXPECT_FALSE(s.lower);
    EXPECT_TRUE(s.upper);
    EXPECT_NEAR(s.pUpper, 0.9, 1e-15);
    for (const char* none : {"0", "100", ""}) {
        s = ConfidenceSidesFor(none, 0);
        EXPECT_FALSE(s.lower || s.upper) << none;
    }
}

TEST(WeibullBoundsTest, ConfidenceEntryCheck) {
    EXPECT_EQ(CheckConfidenceEntry("95.5"), "90");
    EXPECT_EQ(CheckConfidenceEntry("120"), "90");
    EXPECT_EQ(CheckConfidenceEntry("-1"), "90");
    EXPECT_EQ(CheckConfidenceEntry("abc"), "90");
    EXPECT_EQ(CheckConfidenceEntry("0"), "0");
    EXPECT_EQ(CheckConfidenceEntry("100"), "100");
    EXPECT_EQ(CheckConfidenceEntry("95"), "95");
}

TEST(WeibullBoundsTest, BoundTimesAgreeWithExactBetaQuantiles) {
    const LifeFit fit = FitOf(kTwelve, std::vector<int>(12, 0));
    // Quantiles of Beta(j, m - j + 1), j = F (m + 0.4) + 0.3, computed at 30 digits (mpmath)
    // with the fit's beta and eta; the times agree to the accuracy of InverseIncompleteBeta.
    const struct {
        double F, p, time;
    } cases[] = {{0.5, 0.05, 505.74084534609371},
                 {0.5, 0.95, 742.650681153762},
                 {0.1, 0.05, 215.45010225565413},
                 {0.9, 0.95, 1036.4118783602227},
                 {0.2, 0.1, 347.94391187664548}};
    for (const auto& tc : cases) EXPECT_TRUE(Significant(BoundTime(fit, tc.F, tc.p), tc.time, 10));

    // Rank 1 and rank m in closed form: Beta(1, m) and Beta(m, 1).
    const double m = 12;
    const double p = 0.05;
    const double x1 = 1 - std::pow(1 - p, 1 / m);
    EXPECT_TRUE(Significant(BoundTime(fit, fit.firstF, p),
                            fit.eta * std::pow(-std::log(1 - x1), 1 / fit.beta), 9));
    const double xm = std::pow(0.95, 1 / m);
    EXPECT_TRUE(Significant(BoundTime(fit, fit.lastF, 0.95),
                            fit.eta * std::pow(-std::log(1 - xm), 1 / fit.beta), 9));
    // The quantile is what the incomplete beta function inverts.
    const double j = 0.3 * 12.4 + 0.3;
    const double t = BoundTime(fit, 0.3, 0.05);
    const double x = 1 - std::exp(-std::pow(t / fit.eta, fit.beta));
    EXPECT_NEAR(IncompleteBeta(j, m - j + 1, x), 0.05, 1e-12);
}

TEST(WeibullBoundsTest, CurveRunsFromFirstToLastFailure) {
    const LifeFit fit = FitOf(kTwelve, std::vector<int>(12, 0));
    const std::vector<CurvePoint> curve = BoundCurve(fit, 0.05);
    // F_first = 0.7/12.4 = 0.056, F_last = 11.7/12.4 = 0.944: the grid values 0.1 to 0.9.
    ASSERT_EQ(curve.size(), 2u + 9u);
    EXPECT_DOUBLE_EQ(curve.front().F, fit.firstF);
    EXPECT_DOUBLE_EQ(curve[1].F, 0.1);
    EXPECT_DOUBLE_EQ(curve[9].F, 0.9);
    EXPECT_DOUBLE_EQ(curve.back().F, fit.lastF);
    for (size_t k = 1; k < curve.size(); ++k) EXPECT_GT(curve[k].time, curve[k - 1].time);
}

TEST(WeibullBoundsTest, TableTimes) {
    const LifeFit fit = FitOf(kTwelve, std::vector<int>(12, 0));
    const WeibullTimes times = WeibullTableTimes(fit, ConfidenceSidesFor("90", 0));
    for (size_t k = 0; k < ProbabilityGrid.size(); ++k) {
        const double g = ProbabilityGrid[k];
        ASSERT_TRUE(times.mean[k].has_value());
        EXPECT_DOUBLE_EQ(*times.mean[k], fit.eta * std::pow(-std::log(1 - g), 1 / fit.beta));
        const bool inside = g > fit.firstF && g < fit.lastF;
        EXPECT_EQ(times.lower[k].has_value(), inside) << g;
        EXPECT_EQ(times.upper[k].has_value(), inside) << g;
        if (inside) {
            EXPECT_LT(*times.lower[k], *times.upper[k]);
            EXPECT_DOUBLE_EQ(*times.lower[k], BoundTime(fit, g, 0.05));
        }
    }
    // Without bounds only the fitted times remain.
    const WeibullTimes none = WeibullTableTimes(fit, ConfidenceSidesFor("0", 0));
    for (size_t k = 0; k < ProbabilityGrid.size(); ++k) {
        EXPECT_TRUE(none.mean[k].has_value());
        EXPECT_FALSE(none.lower[k].has_value() || none.upper[k].has_value());
    }
}

// ---- the life data model ----

// The analysis of life data built here, without a workspace: column 1 has failures at -5, 10, 20
// and 40 and suspensions at 0, 20 and 30, of which the entries above 0 take part (m = 5,
// adjusted ranks 1, 2, 4); column 2 has too few failures.
TEST(LifeDataAnalysis, FitsAndListsEveryColumn) {
    LifeData data;
    data.columns.push_back({"Seals", {-5, 0, 10, 20, 20, 30, 40}, {0, 1, 0, 0, 1, 1, 0}, true});
    data.columns.push_back({"", {3, 4}, {0, 0}, false});
    data.lastUsed = 2;
    const WeibullResults results = AnalyseLifeData(data, ConfidenceSidesFor("90", 0));
    ASSERT_EQ(results.columns.size(), 2u);
    EXPECT_EQ(results.lastUsed, 2);
    const LifeColumnResult& seals = results.columns[0];
    ASSERT_TRUE(seals.fit.analysable);
    EXPECT_EQ(seals.fit.m, 5);
    EXPECT_EQ(seals.fit.ranks, (std::vector<double>{1, 2, 4}));
    // R 4.2 (lm of ln t on ln(ln(1 / (1 - F))), F = (r - 0.3) / 5.4; qbeta(p, j, m - j + 1) with
    // j = 0.5 x 5.4 + 0.3 for the bounds at F = 0.5):
    //   beta 1.5302168289999944, eta 36.825314704907932, r2 0.99900775944496911,
    //   lower (p 0.05) 13.27234975790903, mean 28.981813823181749, upper (p
    //   0.95) 51.378668121694155
    EXPECT_TRUE(Significant(seals.fit.beta, 1.5302168289999944, 13));
    EXPECT_TRUE(Significant(seals.fit.eta, 36.825314704907932, 13));
    EXPECT_TRUE(Significant(seals.fit.r2, 0.99900775944496911, 13));
    constexpr size_t kHalf = 7; // ProbabilityGrid[7] = 0.5
    ASSERT_TRUE(seals.times.lower[kHalf] && seals.times.upper[kHalf]);
    EXPECT_TRUE(Significant(*seals.times.lower[kHalf], 13.27234975790903, 9));
    EXPECT_TRUE(Significant(*seals.times.mean[kHalf], 28.981813823181749, 13));
    EXPECT_TRUE(Significant(*seals.times.upper[kHalf], 51.378668121694155, 9));
    // Bounds only between F_first = 0.7 / 5.4 and F_last = 3.7 / 5.4: the grid's 0.2 to 0.6.
    for (size_t k = 0; k < ProbabilityGrid.size(); ++k)
        EXPECT_EQ(seals.times.lower[k].has_value(), k >= 4 && k <= 8) << k;

    const LifeColumnResult& few = results.columns[1];
    EXPECT_FALSE(few.fit.analysable);
    EXPECT_EQ(few.fit.m, 2);
    EXPECT_FALSE(few.times.mean[kHalf].has_value());
}

// ---- the analysis in the workspace ----

class WeibullAnalysisTest : public WeibullFixture {
protected:
    void TypeTwelve(int col) {
        std::vector<std::string> texts;
        for (double t : kTwelve) texts.push_back(std::to_string(static_cast<int>(t)));
        Column(col, texts);
    }
};

TEST_F(WeibullAnalysisTest, ResultRowsFourToSeven) {
    TypeTwelve(1);
    Column(2, {"5100", "9500 S", "15000", "22000 S", "40000"});
    Recalc();
    EXPECT_EQ(ws.tables.ResultTable.Cell(0, 4), "Beta");
    EXPECT_EQ(ws.tables.ResultTable.Cell(0, 5), "Eta");
    EXPECT_EQ(ws.tables.ResultTable.Cell(0, 6), "r²");
    EXPECT_EQ(ws.tables.ResultTable.Cell(0, 7), "Failures");
    EXPECT_TRUE(Significant(Stat(1).weibull.value().beta, 3.53352, 6));
    EXPECT_TRUE(Significant(Stat(1).weibull.value().eta, 693.382, 6));
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 4), "3.53");
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 5), "693.38");
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 6), "0.9794");
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 7), "12");
    // The column with suspensions: three failures of five entries.
    EXPECT_EQ(Stat(2).summary.n, 3);
    EXPECT_EQ(Stat(2).summary.entries.value(), 5);
    EXPECT_EQ(ws.tables.ResultTable.Cell(2, 7), "3");
    const LifeFit fit = FitOfColumn(2);
    EXPECT_EQ(fit.ranks, (std::vector<double>{1, 2.25, 4.125}));
    // The result groups start at row 8.
    EXPECT_NE(ws.tables.ResultTable.Cell(0, 8), "");
}

// Every number text uses "." whatever the locale: the r² row beside Beta and the percent labels
// of the WeibullTable under a comma locale.
TEST_F(WeibullAnalysisTest, NumbersUseAPointInACommaLocale) {
    const testing::CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    TypeTwelve(1);
    Recalc();
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 4), "3.53");
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 6), "0.9794");
    const TextGrid& table = ws.tables.WeibullTable;
    EXPECT_EQ(table.Cell(0, 1), FormatNumber(100.0 * ProbabilityGrid[0], 1));
    for (int row = 1; row <= static_cast<int>(ProbabilityGrid.size()); ++row)
        EXPECT_EQ(std::string(table.Cell(0, row)).find(','), std::string::npos) << row;
    EXPECT_EQ(table.Cell(0, static_cast<int>(ProbabilityGrid.size())), "99.9");
}

TEST_F(WeibullAnalysisTest, ColumnsWithoutResults) {
    Column(1, {"10", "20"});                 // two failures
    Column(2, {"10", "20", "30 S", "40 S"}); // two failures and suspensions
    Column(3, {"15", "15", "15"});           // all equal
    Column(4, {"7", "9", "12", "20"});       // analysable
    Column(5, {"0", "10", "10"});            // a time of 0 and two equal failures
    Column(6, {"-1", "10", "10", "30 S"});
    Column(7, {"0", "10", "20"}); // two usable failures
    Recalc();
    for (int c : {1, 2, 3, 5, 6, 7}) {
        for (int row = 4; row <= 7; ++row) EXPECT_EQ(ws.tables.ResultTable.Cell(c, row), "") << c;
        EXPECT_EQ(ws.tables.WeibullTable.Cell(c, 8), "") << c;
        EXPECT_FALSE(Stat(c).weibull) << c;
    }
    EXPECT_EQ(ws.tables.ResultTable.Cell(4, 7), "4");
    // A column that loses its results empties its rows again.
    Type(4, 2, "");
    Type(4, 3, "");
    Recalc();
    for (int row = 4; row <= 7; ++row) EXPECT_EQ(ws.tables.ResultTable.Cell(4, row), "");
    EXPECT_FALSE(Stat(4).weibull);
}

TEST_F(WeibullAnalysisTest, WeibullTableLists) {
    TypeTwelve(1);
    ws.data.InputTable.SetCell(1, 1, "Bearings");
    Column(2, {"3", "4"}); // used, not analysable
    Recalc();
    const TextGrid& t = ws.tables.WeibullTable;
    EXPECT_EQ(t.Cell(1, 0), "Bearings");
    EXPECT_EQ(t.Cell(2, 0), "B");
    EXPECT_EQ(t.Cell(3, 0), "");
    EXPECT_EQ(t.Cell(0, 1), "0.5");
    EXPECT_EQ(t.Cell(0, 2), "1.0");
    EXPECT_EQ(t.Cell(0, 8), "50.0");
    EXPECT_EQ(t.Cell(0, 15), "99.9");
    const LifeFit fit = FitOfColumn(1);
    // "Lower" (the start), "Both" at 90 %: p = 0.05 between F_first and F_last.
    EXPECT_EQ(t.Cell(1, 1), "");
    EXPECT_EQ(t.Cell(1, 3), ""); // 5 % is below F_first = 5.6 %
    EXPECT_EQ(t.Cell(1, 4), FormatNumber(BoundTime(fit, 0.1, 0.05), 2));
    EXPECT_EQ(t.Cell(1, 8), "505.74");
    EXPECT_EQ(t.Cell(1, 13), "");
    EXPECT_EQ(t.Cell(2, 8), "");

    ws.settings.weibullMethod = 1; // "Mean"
    ws.settings.confidencePercent = "0";
    Recalc();
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(t.Cell(1, k), FormatNumber(FittedTime(fit, ProbabilityGrid[k - 1]), 2)) << k;

    ws.settings.weibullMethod = 2; // "Upper"
    ws.settings.confidencePercent = "90";
    Recalc();
    EXPECT_EQ(t.Cell(1, 8), "742.65");

    // "Lower" listed while only the upper side is computed: names and labels, no times.
    ws.settings.weibullMethod = 0;
    ws.settings.weibullBounds = 2;
    Recalc();
    EXPECT_EQ(t.Cell(1, 0), "Bearings");
    EXPECT_EQ(t.Cell(0, 8), "50.0");
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(t.Cell(1, k), "") << k;
}

TEST_F(WeibullAnalysisTest, TiesRankFailuresBeforeSuspensions) {
    // A failure and a suspension at the same time, typed in either order: the failure is ranked
    // first, so the fit does not depend on the order of the rows.
    Column(1, {"10", "20 S", "20", "30", "40"});
    Column(2, {"10", "20", "20 S", "30", "40"});
    Column(3, {"20 S", "40", "20", "10", "30"});
    Recalc();
    const LifeFit expected = FitOf({10, 20, 20, 30, 40}, {0, 0, 1, 0, 0});
    ASSERT_EQ(expected.ranks, (std::vector<double>{1, 2, 10.0 / 3.0, 14.0 / 3.0}));
    for (int c = 1; c <= 3; ++c) {
        const LifeFit fit = FitOfColumn(c);
        EXPECT_EQ(fit.ranks, expected.ranks) << c;
        EXPECT_DOUBLE_EQ(Stat(c).weibull.value().beta, expected.beta) << c;
        EXPECT_DOUBLE_EQ(Stat(c).weibull.value().eta, expected.eta) << c;
    }
}

TEST_F(WeibullAnalysisTest, TableColumnsHoldTheirWholeTexts) {
    // Times beyond 100000 and a long name: every text fits its column with the 2-pixel margins
    // on both sides, so no digit is cut off; a column of short texts keeps the usual width.
    Column(1, {"4200", "9800", "15500", "27000", "41000", "58000"});
    ws.data.InputTable.SetCell(1, 1, "Bearings rig 1 (h)");
    TypeTwelve(2);
    ws.settings.weibullMethod = 1; // "Mean": up to 99.9 %
    for (const char* decimals : {"2", "4"}) {
        SetDecimals(ws, decimals, font);
        Recalc();
        const TextGrid& t = ws.tables.WeibullTable;
        ASSERT_GE(t.Cell(1, 15).size(), 9u) << t.Cell(1, 15);
        for (int c = 1; c <= 2; ++c)
            for (int row = 0; row <= 15; ++row)
                EXPECT_LE(font.TextWidth(t.Cell(c, row)) + 4, t.ColWidth(c))
                    << decimals << " decimals, cell " << c << "," << row << ": " << t.Cell(c, row);
        EXPECT_EQ(t.ColWidth(3), t.DefaultColWidth());
    }
}

TEST_F(WeibullAnalysisTest, DecimalsReformatTheResults) {
    TypeTwelve(1);
    Recalc();
    SetDecimals(ws, "4", font);
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 4), "3.5335");
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 5), "693.3821");
    EXPECT_EQ(ws.tables.WeibullTable.Cell(1, 8), "505.7408");
}

TEST_F(WeibullAnalysisTest, CopyWithLegend) {
    TypeTwelve(1);
    Column(2, {"7", "9", "12", "20"});
    ws.data.InputTable.SetCell(2, 1, "Seals");
    Recalc();
    const TextGrid& t = ws.tables.WeibullTable;
    const std::string text = CopyWeibullWithLegend(ws.tables, {1, 7, 2, 8});
    EXPECT_EQ(text, "\tA\tSeals\r\n" + std::string(t.Cell(0, 7)) + "\t" +
                        std::string(t.Cell(1, 7)) + "\t" + std::string(t.Cell(2, 7)) + "\r\n" +
                        std::string(t.Cell(0, 8)) + "\t" + std::string(t.Cell(1, 8)) + "\t" +
                        std::string(t.Cell(2, 8)) + "\r\n");
    EXPECT_EQ(t.Cell(0, 7), "40.0");
}

TEST_F(WeibullAnalysisTest, MarkLifeCellsMarksTheRectangle) {
    Column(1, {"5100", "9500", "15000", "22000", "40000"});
    Column(2, {"1", "2", "3"});
    Recalc();
    EXPECT_EQ(Stat(1).summary.n, 5);
    ws.status.DocumentModified = false;
    // Rows 3 and 5 of column A (data rows 2 and 4), columns A and B, one empty cell included.
    MarkLifeCells(ws, {1, 3, 2, 3}, 1);
    MarkLifeCells(ws, {1, 5, 2, 5}, 1);
    EXPECT_EQ(ws.life.SuspensionMarks(2, 5), 1); // an empty cell is marked too
    EXPECT_TRUE(ws.status.DocumentModified);
    for (const auto& column : ws.analysis.ColumnChangeCache) EXPECT_FALSE(column.unchanged);
    Recalc();
    EXPECT_EQ(Stat(1).summary.n, 3);
    EXPECT_EQ(Stat(1).summary.entries.value(), 5);
    EXPECT_EQ(Stat(2).summary.n, 2); // the empty cell takes no part
    EXPECT_EQ(FitOfColumn(1).ranks, (std::vector<double>{1, 2.25, 4.125}));
    // Suspensions are drawn on silver; failures and empty cells are not.
    EXPECT_EQ(InputCellStyle(ws, 1, 3).background, (Rgb{192, 192, 192}));
    EXPECT_NE(InputCellStyle(ws, 1, 2).background, (Rgb{192, 192, 192}));
    EXPECT_NE(InputCellStyle(ws, 2, 5).background, (Rgb{192, 192, 192}));
    // "Fail" takes them back.
    MarkLifeCells(ws, {1, 2, 1, 6}, 0);
    Recalc();
    EXPECT_EQ(Stat(1).summary.n, 5);
}

// The life data read from the input table: every entry of a column sorted with its mark, those
// of 0 or below too (the fit leaves them out), the name, the column's test and N_c.
TEST_F(WeibullAnalysisTest, LifeDataIsReadFromTheInputTable) {
    Column(2, {"30 S", "-5", "10", "0 S", "20", "20 S", "40"});
    ws.data.InputTable.SetCell(2, 1, "Seals");
    Column(3, {"7", "8 S"});
    Recalc();
    const LifeData data = ReadLifeData(ws.data, ws.analysis, ws.life, ws.tables);
    ASSERT_EQ(data.columns.size(), 10u);
    EXPECT_EQ(data.lastUsed, 3);
    EXPECT_TRUE(data.columns[0].times.empty());
    const LifeColumn& seals = data.columns[1];
    EXPECT_EQ(seals.name, "Seals");
    EXPECT_EQ(seals.times, (std::vector<double>{-5, 0, 10, 20, 20, 30, 40}));
    EXPECT_EQ(seals.suspended, (std::vector<int>{0, 1, 0, 0, 1, 1, 0}));
    EXPECT_TRUE(seals.analysable);
    EXPECT_EQ(FitLifeColumn(seals).ranks, (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(ws.tables.ResultTable.Cell(2, 7), "3");
    EXPECT_FALSE(data.columns[2].analysable);
    EXPECT_EQ(data.columns[2].suspended, (std::vector<int>{0, 1}));
}

TEST_F(WeibullAnalysisTest, LastLifeColumn) {
    EXPECT_EQ(LastLifeColumn(ws.analysis, ws.tables), 0);
    Column(3, {"1"});
    Recalc();
    EXPECT_EQ(LastLifeColumn(ws.analysis, ws.tables), 3);
}

} // namespace
} // namespace statrix
