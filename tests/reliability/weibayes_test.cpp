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
        const long long back = WeibayesUnits(2.0, 95, 90, 1000, t * 1.000001);
        EXPECT_EQ(back, units) << units;
    }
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
