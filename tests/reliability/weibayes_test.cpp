// Weibayes analysis: the zero-failure test plan and the entry checks of its window.
#include "reliability/weibayes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix {
namespace {

TEST(WeibayesTest, StartValuesGiveEightyOneUnits) {
    // beta 1.5, reliability 90, confidence 95, life 100, test time 50: eta_req about 448.28,
    // R_T about 0.96343, quotient about 80.42, so 81 units.
    EXPECT_NEAR(WeibayesRequiredEta(1.5, 90, 100), 448.28, 0.005);
    const double eta = WeibayesRequiredEta(1.5, 90, 100);
    EXPECT_NEAR(std::exp(-std::pow(50 / eta, 1.5)), 0.96343, 0.000005);
    EXPECT_EQ(WeibayesUnits(1.5, 90, 95, 100, 50), 81);
    EXPECT_EQ(WeibayesResult(WeibayesEntries{}, 0, 2), "81");
}

TEST(WeibayesTest, TestTimeForFiftyUnits) {
    EXPECT_NEAR(WeibayesTestTime(1.5, 90, 95, 100, 50), 68.64, 0.005);
    EXPECT_EQ(WeibayesResult(WeibayesEntries{}, 1, 2), "68.64");
    EXPECT_EQ(WeibayesResult(WeibayesEntries{}, 1, 4), "68.6389");
}

TEST(WeibayesTest, WholeQuotientStillAddsOne) {
    // An exactly whole quotient needs that many units: 22 surviving show R at exactly CL.
    EXPECT_EQ(WeibayesUnitsFromQuotient(22.0), 22);
    EXPECT_EQ(WeibayesUnitsFromQuotient(21.999), 22);
    EXPECT_EQ(WeibayesUnitsFromQuotient(0.3), 1);
}

TEST(WeibayesTest, UnitsAndTimeAreInverse) {
    // The time needed for N units, planned with that time, needs N units (a hair more from the
    // rounding of the quotient at a whole number).
    for (int units : {5, 22, 81, 300}) {
        const double t = WeibayesTestTime(2.0, 95, 90, 1000, units);
        const auto back = WeibayesUnits(2.0, 95, 90, 1000, t * 1.000001);
        EXPECT_EQ(back, units) << units;
    }
}

TEST(WeibayesTest, TestTimeFarBelowTheLife) {
    // beta 1, reliability 99, life 1e15, test time 1: the reliability at the test time is
    // 1 - 1e-17, which a double holds only as 1; the quotient is taken from ln R_T itself.
    const auto units = WeibayesUnits(1, 99, 90, 1e15, 1);
    ASSERT_TRUE(units.has_value());
    EXPECT_NEAR(static_cast<double>(*units), std::log(10.0) / -std::log(0.99) * 1e15, 1e4);
    // More units than can be counted: no plan, never 0 units.
    EXPECT_FALSE(WeibayesUnits(5, 99, 99, 1000000, 1).has_value());
    const WeibayesEntries far{"5", "99", "99", "1000000", "1"};
    EXPECT_FALSE(WeibayesResult(far, 0, 2).has_value());
    EXPECT_EQ(WeibayesResult(far, 1, 2), "3405752.01"); // the test time is computable
}

TEST(WeibayesTest, SmallBetaStaysInRange) {
    // beta 0.006, reliability 99: eta_req = L / (-ln 0.99)^(1/0.006) is beyond the range of a
    // double, but the plan is not. With L = T = 1, R_T = 0.99 and the quotient is
    // ln 0.01 / ln 0.99 = 458.21, so 459 units; 459 units need
    // (458.21 / 459)^(1/0.006) = 0.75059 of the life.
    EXPECT_EQ(WeibayesUnits(0.006, 99, 99, 1, 1), 459);
    EXPECT_EQ(WeibayesResult({"0.006", "99", "99", "1", "459"}, 1, 4), "0.7506");
}

TEST(WeibayesTest, EntryChecks) {
    EXPECT_EQ(CheckWeibayesBeta("0"), "1.5");
    EXPECT_EQ(CheckWeibayesBeta("-2"), "1.5");
    EXPECT_EQ(CheckWeibayesBeta("abc"), "1.5");
    EXPECT_EQ(CheckWeibayesBeta(""), "1.5");
    EXPECT_EQ(CheckWeibayesBeta("2.5"), "2.5");
    EXPECT_EQ(CheckWeibayesBeta("2,5"), "2,5");
    EXPECT_EQ(CheckWeibayesBeta("1."), "1."); // on the way to 1.2

    EXPECT_EQ(CheckWeibayesReliability("99.9"), "99.9"); // taken as typed
    EXPECT_EQ(CheckWeibayesReliability("99.9x"), "90");
    EXPECT_EQ(CheckWeibayesReliability("0"), "90");
    EXPECT_EQ(CheckWeibayesReliability("100"), "90");
    EXPECT_EQ(CheckWeibayesReliability("99"), "99");
    EXPECT_EQ(CheckWeibayesReliability("1"), "1");
    EXPECT_EQ(CheckWeibayesConfidence("99.5"), "99.5");
    EXPECT_EQ(CheckWeibayesConfidence("100"), "95");
    EXPECT_EQ(CheckWeibayesConfidence("-5"), "95");
    EXPECT_EQ(CheckWeibayesConfidence("80"), "80");

    EXPECT_EQ(CheckWeibayesLife("0"), "100");
    EXPECT_EQ(CheckWeibayesLife("2.5"), "2.5");
    EXPECT_EQ(CheckWeibayesLife("-1"), "100");
    EXPECT_EQ(CheckWeibayesLife("5000"), "5000");
    EXPECT_EQ(CheckWeibayesGiven("0"), "50");
    EXPECT_EQ(CheckWeibayesGiven("x"), "50");
    EXPECT_EQ(CheckWeibayesGiven("7"), "7");
    EXPECT_EQ(CheckWeibayesGiven("7.5"), "7.5"); // a test time
    EXPECT_EQ(CheckWeibayesUnits("7.5"), "50");  // units are whole
    EXPECT_EQ(CheckWeibayesFailures("2"), "2");
    EXPECT_EQ(CheckWeibayesFailures("-1"), "0");
}

TEST(WeibayesTest, PlansTakeTheEntriesAsTyped) {
    // beta 1, R 50 %, C 75 %, L = T = 100: quotient ln 0.25 / ln 0.5 = 2, so 2 units.
    EXPECT_EQ(WeibayesResult({"1", "50", "75", "100", "100"}, 0, 2), "2");
    // R 99.9 % at life 2.5, test time 5 with beta 2: ln R_T = 4 ln 0.999, quotient
    // ln 0.05 / (4 ln 0.999) = 748.56 (R), 749 units.
    EXPECT_EQ(WeibayesResult({"2", "99.9", "95", "2.5", "5"}, 0, 2), "749");
}

TEST(WeibayesTest, PlansWithFailuresAreBinomial) {
    // With R_T = 0.9 (beta 1, R 90 %, T = L) and C 90 %: the smallest N with
    // P(X <= r; N, 0.1) <= 0.1 is 22 for r = 0, 38 for r = 1 and 52 for r = 2 (R 4.2.2:
    // min(which(pbinom(r, 1:100, 0.1) <= 0.1))).
    EXPECT_EQ(WeibayesUnitsWithFailures(1, 90, 90, 100, 100, 0), 22);
    EXPECT_EQ(WeibayesUnitsWithFailures(1, 90, 90, 100, 100, 1), 38);
    EXPECT_EQ(WeibayesUnitsWithFailures(1, 90, 90, 100, 100, 2), 52);
    // The test time back for those units reaches R_T = 0.9 no later than T.
    for (long long r : {1LL, 2LL}) {
        const double n = static_cast<double>(*WeibayesUnitsWithFailures(1, 90, 90, 100, 100, r));
        const double t = WeibayesTestTimeWithFailures(1, 90, 90, 100, n, r);
        EXPECT_LE(t, 100);
        EXPECT_GT(t, 90);
        EXPECT_GT(WeibayesTestTimeWithFailures(1, 90, 90, 100, n - 1, r), 100);
    }
    // The zero-failure forms are the plans of the window.
    EXPECT_EQ(WeibayesTestTimeWithFailures(1.5, 90, 95, 100, 50, 0),
              WeibayesTestTime(1.5, 90, 95, 100, 50));
    EXPECT_TRUE(std::isnan(WeibayesTestTimeWithFailures(1.5, 90, 95, 100, 2, 2)));
}

TEST(WeibayesTest, EtaFromDataWithAnAssumedShape) {
    // Five units run to 100, 200, 300, 400, 500 without failure, beta 2: sum t^2 = 550000,
    // eta = sqrt(550000) = 741.62 (one failure assumed); its 90 % lower bound is
    // sqrt(2 * 550000 / qchisq(0.9, 2)) = sqrt(1100000 / 4.60517) = 488.74.
    const WeibayesEtaEstimate e = WeibayesEta({100, 200, 300, 400, 500}, 0, 2, 0.9);
    EXPECT_NEAR(*e.eta, std::sqrt(550000.0), 1e-9);
    EXPECT_NEAR(*e.lower, std::sqrt(1100000 / (-2 * std::log(0.1))), 1e-9);
    // Two failures among them: eta = sqrt(550000 / 2).
    EXPECT_NEAR(*WeibayesEta({100, 200, 300, 400, 500}, 2, 2, 0.9).eta, std::sqrt(275000.0), 1e-9);
    EXPECT_FALSE(WeibayesEta({100, -1}, 0, 2, 0.9).eta);
    EXPECT_FALSE(WeibayesEta({100}, 0, 0, 0.9).eta);
}

} // namespace
} // namespace statrix
