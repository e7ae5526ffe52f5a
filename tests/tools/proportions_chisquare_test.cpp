// The proportions and chi-square tests: the windows' worked examples and their refusals.
#include "presentation/toolgrids.h"
#include "tools/chisquare.h"
#include "tools/proportions.h"
#include "toolstest.h"

#include <gtest/gtest.h>

namespace statrix::tools {
namespace {

// Pins both the figures in the result and the text and colours the grid makes of them. Cells are
// addressed as column, then row: in column 1, rows 1 and 2 hold the two proportions, row 3 z, rows
// 4 and 5 are coloured by significance, and rows 6 and 7 hold sample sizes.
TEST(Proportions, DefaultsOfTheWindow) {
    const ProportionsInput in; // 60 with 44 events against 50 with 42
    const ProportionsResult r = ProportionsTest(in);
    ASSERT_TRUE(r.message.empty());
    ToolGrid grid;
    WriteProportionsGrid(grid, in, r);
    EXPECT_EQ(grid.Cell(1, 1), "0.73");
    EXPECT_EQ(grid.Cell(1, 2), "0.84");
    // This value holds only for the unpooled standard error: (0.7333 - 0.84) / sqrt(0.1956/60 +
    // 0.1344/50) = -1.38. Pooling both samples to 86/110 would give -1.35.
    EXPECT_EQ(grid.Cell(1, 3), "-1.38");
    EXPECT_NEAR(r.pOneSided, 0.083, 0.001);
    EXPECT_NEAR(r.pTwoSided, 0.167, 0.001);
    EXPECT_EQ(grid.Colour(1, 4), CellColour::NotSignificant);
    EXPECT_EQ(grid.Colour(1, 5), CellColour::NotSignificant);
    EXPECT_EQ(grid.Cell(1, 7), "229");
    EXPECT_EQ(grid.Cell(1, 6), "180");
    // The samples of 60 and 50 are below both 180 and 229.
    EXPECT_EQ(grid.Colour(1, 6), CellColour::SmallSample);
    EXPECT_EQ(grid.Colour(1, 7), CellColour::SmallSample);
}

TEST(Proportions, OneProportionAgainstAGivenOne) {
    ProportionsInput in;
    in.twoProportions = false;
    in.samples1 = 100;
    in.events1 = 30;
    in.p0 = 0.2;
    const ProportionsResult r = ProportionsTest(in);
    ASSERT_TRUE(r.hasZ);
    // The standard error comes from the given p0, not from the observed 0.3, which would give
    // about 2.18.
    EXPECT_DOUBLE_EQ(r.z, 0.1 / std::sqrt(0.2 * 0.8 / 100)); // 2.5
    EXPECT_NEAR(r.pOneSided, 0.00621, 0.00002);
}

TEST(Proportions, RefusedAndUndefinedInputs) {
    // A p0 of exactly 0 is refused like 1.5, since p0(1 - p0) = 0 would leave z without a divisor.
    // The two-sample rows carry a valid p0, so each fails on its counts alone.
    const struct {
        bool two;
        long long n1, x1, n2, x2;
        double p0;
        const char* message;
    } cases[] = {
        {false, 60, 44, 50, 42, 1.5, "Value must be between 0 and 1."},
        {false, 60, 44, 50, 42, 0.0, "Value must be between 0 and 1."},
        {true, 0, 0, 50, 42, 0.1, "The number of samples must be at least 1."},
        {true, 60, 61, 50, 42, 0.1, "The number of events cannot exceed the number of samples."},
        {true, 60, 44, 50, -1, 0.1, "The number of events cannot be negative."},
    };
    for (const auto& c : cases) {
        // Filled by position: reordering the integer members of ProportionsInput would still
        // compile but swap samples and events.
        ProportionsInput in{c.two, c.n1, c.x1, c.n2, c.x2, c.p0};
        EXPECT_EQ(ProportionsTest(in).message, c.message);
    }
    // Equal proportions: z = 0 and no sample size; all events in both: no z at all.
    ProportionsInput equal{true, 40, 20, 60, 30, 0.1};
    ProportionsResult r = ProportionsTest(equal);
    EXPECT_TRUE(r.hasZ);
    // 20/40 and 30/60 are both exactly 0.5 in doubles, so an exact comparison holds. A sample size
    // divides by the squared difference, which is 0 here.
    EXPECT_EQ(r.z, 0);
    EXPECT_FALSE(r.hasSampleSizes);
    ProportionsInput all{true, 10, 10, 20, 20, 0.1};
    r = ProportionsTest(all);
    // With both proportions 1, p(1 - p) is 0 in each sample and z would be 0/0; its cell must then
    // stay blank.
    EXPECT_FALSE(r.hasZ);
    ToolGrid grid;
    WriteProportionsGrid(grid, all, r);
    EXPECT_EQ(grid.Cell(1, 3), "");
}

// Also builds the columns of proportions; std::nullopt makes a row without a value.
DataColumn Counts(const std::vector<std::optional<double>>& cells) {
    return Column("", cells);
}

TEST(ChiSquare, WorkedExamples) {
    const DataColumn counts = Counts({10, 20, 30});
    ChiSquareResult r = ChiSquareTest(ChiSquareMode::EqualProportions, counts, {});
    ASSERT_TRUE(r.message.empty());
    // Each expected count is 60/3 = 20, so the sum is (100 + 0 + 100) / 20.
    EXPECT_DOUBLE_EQ(r.chiSquare, 10.0);
    EXPECT_EQ(r.df, 2);
    EXPECT_NEAR(r.p, std::exp(-5.0), 1e-12); // χ²(2) upper tail is e^(−x/2)
    ToolGrid grid;
    WriteChiSquareGrid(grid, r);
    EXPECT_EQ(grid.Cell(1, 1), "10.00");
    EXPECT_EQ(grid.Cell(1, 3), "0.01");
    EXPECT_EQ(grid.Colour(1, 3), CellColour::Significant);

    r = ChiSquareTest(ChiSquareMode::SpecificProportions, counts, Counts({0.2, 0.3, 0.5}));
    ASSERT_TRUE(r.message.empty());
    // Expected counts are 60 times the proportions: 12, 18 and 30. The third row matches exactly
    // and adds nothing.
    EXPECT_NEAR(r.chiSquare, 4.0 / 12 + 4.0 / 18, 1e-12);

    // Two-way 2 x 2: (10, 20 / 30, 40), χ² from the expected counts 12, 18, 28, 42.
    r = ChiSquareTest(ChiSquareMode::TwoWay, Counts({10, 30}), Counts({20, 40}));
    ASSERT_TRUE(r.message.empty());
    // Every cell is off by 2, and the full 4 in each numerator means no continuity correction is
    // applied.
    EXPECT_NEAR(r.chiSquare, 4.0 / 12 + 4.0 / 18 + 4.0 / 28 + 4.0 / 42, 1e-12);
    EXPECT_EQ(r.df, 1);
}

TEST(ChiSquare, ProportionsThatAddUpToOneInDecimalsAreTaken) {
    // 0.6 + 0.3 + 0.1 is 0.9999999999999999 in doubles; the user typed a sum of 1.
    const ChiSquareResult r = ChiSquareTest(ChiSquareMode::SpecificProportions, Counts({6, 3, 1}),
                                            Counts({0.6, 0.3, 0.1}));
    // The check of the sum needs a tolerance, yet one narrow enough to refuse the 0.9 in the next
    // test.
    EXPECT_TRUE(r.message.empty()) << r.message;
    EXPECT_NEAR(r.chiSquare, 0, 1e-12);
}

TEST(ChiSquare, RefusalsAndRowsTakingPart) {
    const struct {
        ChiSquareMode mode;
        // The meaning of b follows the mode: second table column, expected proportions, or empty
        // for equal proportions. The pair 0.5 and 1.0 also adds up to 1.5, so its message shows
        // that the range is checked before the sum.
        DataColumn a, b;
        const char* message;
    } cases[] = {
        {ChiSquareMode::TwoWay, Counts({5, 0, 7}), Counts({3, 0, 2}),
         "A row of the table has a total of 0."},
        {ChiSquareMode::TwoWay, Counts({5, 4}), Counts({0, 0}),
         "A column of the table has a total of 0."},
        {ChiSquareMode::EqualProportions, Counts({0, 0, 0}), {}, "The counts add up to 0."},
        {ChiSquareMode::EqualProportions,
         Counts({4}),
         {},
         "The test needs at least 2 rows with counts."},
        {ChiSquareMode::EqualProportions, Counts({4, -2}), {}, "Counts cannot be negative."},
        {ChiSquareMode::SpecificProportions, Counts({1, 2}), Counts({0.5, 1.0}),
         "The Percentage data must be between 0 and 1."},
        {ChiSquareMode::SpecificProportions, Counts({1, 2}), Counts({0.5, 0.4}),
         "The Sum of the percentages is not 1! (0.9)"},
    };
    for (const auto& c : cases) {
        const ChiSquareResult r = ChiSquareTest(c.mode, c.a, c.b);
        EXPECT_EQ(r.message, c.message);
        ToolGrid grid;
        WriteChiSquareGrid(grid, r);
        // A refused test must leave the statistic's cell blank, not show a 0 that reads as a
        // result.
        EXPECT_EQ(grid.Cell(1, 1), "");
    }
    // A row with a count but no second value is left out of the two-column tests.
    const ChiSquareResult r =
        ChiSquareTest(ChiSquareMode::TwoWay, Counts({10, 30, 99}), Counts({20, 40, std::nullopt}));
    // Reading the missing value as 0 would keep the 99 and give 3 rows.
    EXPECT_EQ(r.rows, 2);
}

} // namespace
} // namespace statrix::tools
