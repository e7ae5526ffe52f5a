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
    EXPECT_EQ(WeibayesUnitsFromQuotient(22.0), 23);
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

    EXPECT_EQ(CheckWeibayesReliability("99.5"), "90");
    EXPECT_EQ(CheckWeibayesReliability("0"), "90");
    EXPECT_EQ(CheckWeibayesReliability("100"), "90");
    EXPECT_EQ(CheckWeibayesReliability("99"), "99");
    EXPECT_EQ(CheckWeibayesReliability("1"), "1");
    EXPECT_EQ(CheckWeibayesConfidence("99.5"), "95");
    EXPECT_EQ(CheckWeibayesConfidence("-5"), "95");
    EXPECT_EQ(CheckWeibayesConfidence("80"), "80");

    EXPECT_EQ(CheckWeibayesLife("0"), "100");
    EXPECT_EQ(CheckWeibayesLife("12.5"), "100");
    EXPECT_EQ(CheckWeibayesLife("5000"), "5000");
    EXPECT_EQ(CheckWeibayesGiven("0"), "50");
    EXPECT_EQ(CheckWeibayesGiven("x"), "50");
    EXPECT_EQ(CheckWeibayesGiven("7"), "7");
}

} // namespace
} // namespace statrix
