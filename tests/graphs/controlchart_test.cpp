// Run rules of the individuals control chart.
#include "graphs/controlchart.h"

#include <gtest/gtest.h>

namespace statrix::graphs {
namespace {

TEST(ControlChartAlarms, EachRuleOnItsOwn) {
    const struct {
        const char* name;
        std::vector<double> z;
        std::vector<bool> expected;
    } cases[] = {
        {"beyond three sigma", {0.1, -3.2, 0.1}, {false, true, false}},
        {"exactly three sigma is inside", {3.0, -3.0}, {false, false}},
        {"two of three above 2", {2.5, -0.5, 2.1}, {false, false, true}},
        {"two of three below -2 need three points", {-2.5, -2.1}, {false, false}},
        {"two of three on different sides", {2.5, -0.5, -2.1}, {false, false, false}},
        // The point that completes a pattern is flagged only when it lies in the zone itself:
        // a third point at +1.18 after two beyond 2 was red.
        {"two beyond 2, then one inside", {2.5, 2.1, 1.18}, {false, false, false}},
        {"four of five above 1", {1.5, 1.2, -0.3, 1.1, 1.4}, {false, false, false, false, true}},
        {"four above 1, the fifth inside",
         {1.5, 1.2, 1.3, 1.1, 0.4},
         {false, false, false, false, false}},
        {"three of five above 1 is not enough",
         {1.5, 1.2, -0.3, -0.1, 1.4},
         {false, false, false, false, false}},
        {"eight in a row above the mean within one sigma",
         {0.1, 0.2, 0.3, 0.1, 0.2, 0.3, 0.1, 0.2},
         {false, false, false, false, false, false, false, true}},
        {"eight in a row below the mean",
         {-0.1, -0.2, -0.3, -0.1, -0.2, -0.3, -0.1, -0.2, 0.5},
         {false, false, false, false, false, false, false, true, false}},
        {"a value of exactly 0 breaks the run",
         {0.1, 0.2, 0.3, 0.0, 0.2, 0.3, 0.1, 0.2},
         {false, false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(ControlChartAlarms(c.z), c.expected) << c.name;
}

TEST(ControlChartAlarms, EmptyInput) {
    EXPECT_TRUE(ControlChartAlarms({}).empty());
}

// σ̂ = MR̄/d₂ with d₂ = 1.128 (AIAG SPC manual, 2nd ed., table of constants).
TEST(MovingRangeSigma, AverageMovingRangeOverD2) {
    // |2−1|, |4−2|, |1−4| = 1, 2, 3: MR̄ = 2.
    EXPECT_DOUBLE_EQ(MovingRangeSigma({1, 2, 4, 1}).value(), 2 / 1.128);
    EXPECT_FALSE(MovingRangeSigma({5}));
    EXPECT_FALSE(MovingRangeSigma({5, 5, 5}));
}

} // namespace
} // namespace statrix::graphs
