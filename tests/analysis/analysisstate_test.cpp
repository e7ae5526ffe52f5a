// The analysis state on its own: the steps fill it from its working values with the settings
// and life arrays beside it, no workspace, and the change cache they keep passes over the
// columns whose mean and n came out as before.
#include "analysis/descriptive.h"
#include "analysis/normality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace statrix {
namespace {

struct AnalysisStateTest : ::testing::Test {
    WorkspaceSettings settings;
    std::unique_ptr<AnalysisState> analysis = std::make_unique<AnalysisState>();
    std::unique_ptr<LifeDataArrays> life = std::make_unique<LifeDataArrays>();

    void SetColumn(int c, const std::vector<double>& values) {
        for (size_t k = 0; k < values.size(); ++k) {
            analysis->CellValues(c, static_cast<int>(k) + 2) = values[k];
            analysis->CellValid(c, static_cast<int>(k) + 2) = 1;
        }
        analysis->AnalysisExtent.columns = std::max(analysis->AnalysisExtent.columns, c);
        analysis->AnalysisExtent.rows =
            std::max(analysis->AnalysisExtent.rows, static_cast<int>(values.size()) + 1);
    }
    void Run() {
        ComputeMeansAndStandardDeviations(settings, *analysis, *life);
        ComputeQuantiles(settings, *analysis, *life);
        ComputeShape(*analysis);
        ComputeNormality(*analysis);
    }
};

TEST_F(AnalysisStateTest, StepsFillResultsFromTheWorkingValues) {
    analysis->AnalysisExtent = {0, 0};
    SetColumn(1, {1, 2, 3, 4, 5});
    SetColumn(2, {2, 4, 4, 4, 5, 5, 7, 9});
    Run();
    const ColumnResults& one = analysis->ColumnStats[1];
    const ColumnResults& two = analysis->ColumnStats[2];
    EXPECT_EQ(one.summary.n, 5);
    EXPECT_EQ(one.summary.mean, 3.0);
    EXPECT_DOUBLE_EQ(one.summary.sd.value(), std::sqrt(2.5));
    EXPECT_EQ(one.order->median, 3.0);
    EXPECT_EQ(two.summary.mean, 5.0);
    EXPECT_DOUBLE_EQ(two.summary.sd.value(), std::sqrt(32.0 / 7.0));
    EXPECT_EQ(two.order->median, 4.5);
    // The common axis: column 1's lower whisker, column 2's upper (9 lies within 6 + 1.5 x 2).
    EXPECT_EQ(analysis->AxisRange.set, 1);
    EXPECT_EQ(analysis->AxisRange.low, 1.0);
    EXPECT_EQ(analysis->AxisRange.high, 9.0);
    EXPECT_TRUE(two.normality.has_value());
}

TEST_F(AnalysisStateTest, ChangeCachePassesOverColumnsThatCameOutAsBefore) {
    SetColumn(1, {1, 2, 3, 4, 5});
    SetColumn(2, {2, 4, 4, 4, 5, 5, 7, 9});
    Run();
    EXPECT_EQ(ChangedColumnValues(*analysis, 2), 13);
    Run();
    EXPECT_TRUE(analysis->ColumnChangeCache[1].unchanged);
    EXPECT_TRUE(analysis->ColumnChangeCache[2].unchanged);
    EXPECT_EQ(ChangedColumnValues(*analysis, 2), 0);
    analysis->CellValues(2, 8) = 8; // 7 -> 8: column 2 alone changes
    Run();
    EXPECT_TRUE(analysis->ColumnChangeCache[1].unchanged);
    EXPECT_FALSE(analysis->ColumnChangeCache[2].unchanged);
    EXPECT_EQ(ChangedColumnValues(*analysis, 2), 8);
    EXPECT_EQ(analysis->ColumnStats[2].summary.mean, 5.125);
    EXPECT_EQ(analysis->ColumnStats[2].order->max, 9.0);
}

} // namespace
} // namespace statrix
