// Descriptive statistics: quartiles by halves, fences and whiskers, the standard deviation of
// small and far-from-zero samples, and the shape measures.
#include "analysis/descriptive.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;

OrderStatistics DescribeValues(std::vector<double> values) {
    values.insert(values.begin(), 0.0); // 1-based
    QuickSort(values.data(), 1, static_cast<int>(values.size()) - 1);
    return DescribeSorted(values.data(), static_cast<int>(values.size()) - 1);
}

TEST(DescriptiveTest, QuartilesByHalves) {
    // Hand-worked: medians of the lower and upper halves, the median in both for odd n.
    const struct {
        const char* name;
        std::vector<double> values;
        double median, q1, q3, lowerWhisker, upperWhisker;
    } cases[] = {
        {"four", {4, 2, 3, 1}, 2.5, 1.5, 3.5, 1, 4},
        {"five", {5, 4, 3, 2, 1}, 3, 2, 4, 1, 5},
        {"tied with outlier", {1, 5, 1, 1, 1}, 1, 1, 1, 5, 1},
        {"two", {5, 1}, 3, 1, 5, 1, 5},
        {"one", {7}, 7, 7, 7, 7, 7},
    };
    for (const auto& tc : cases) {
        const OrderStatistics s = DescribeValues(tc.values);
        EXPECT_EQ(s.median, tc.median) << tc.name;
        EXPECT_EQ(s.q1, tc.q1) << tc.name;
        EXPECT_EQ(s.q3, tc.q3) << tc.name;
        EXPECT_EQ(s.lowerWhisker, tc.lowerWhisker) << tc.name;
        EXPECT_EQ(s.upperWhisker, tc.upperWhisker) << tc.name;
    }
    // 1, 1, 1, 1, 5: both fences at 1, so 5 lies beyond the upper extreme fence.
    const OrderStatistics s = DescribeValues({1, 1, 1, 1, 5});
    EXPECT_EQ(s.lowerFence, 1);
    EXPECT_EQ(s.upperFence, 1);
    EXPECT_EQ(s.upperExtremeFence, 1);
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.max, 5);
}

TEST(DescriptiveTest, QuickSortOrdersAndCarriesMarks) {
    std::vector<double> x{0, 3, 1, 2, 3, 0.5, -1, 3, 2};
    std::vector<int> marks{0, 30, 10, 20, 31, 5, -10, 32, 21};
    QuickSort(x.data(), 1, 8, marks.data());
    for (int i = 1; i < 8; ++i) EXPECT_LE(x[static_cast<size_t>(i)], x[static_cast<size_t>(i) + 1]);
    for (int i = 1; i <= 8; ++i) // each mark stays with its value
        EXPECT_EQ(static_cast<int>(std::floor(marks[static_cast<size_t>(i)] / 10.0)),
                  static_cast<int>(std::floor(x[static_cast<size_t>(i)])));
    // Sorted, reversed and constant runs of a full column sort without deep recursion.
    std::vector<double> big(MaxDataRows + 1);
    for (int i = 1; i <= MaxDataRows; ++i) big[static_cast<size_t>(i)] = MaxDataRows - i;
    QuickSort(big.data(), 1, MaxDataRows);
    EXPECT_EQ(big[1], 0);
    EXPECT_EQ(big[MaxDataRows], MaxDataRows - 1);
}

TEST(DescriptiveTest, RadixSortMatchesComparisonSort) {
    // Mixed signs, magnitudes from 1e-300 to 1e300, ties and a run of equal high digits.
    std::vector<double> x;
    std::uint64_t state = 99;
    for (int i = 0; i < 5000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        const double scale = std::pow(10.0, static_cast<int>(state % 601) - 300);
        x.push_back((state & 1 ? -1 : 1) * unit * scale);
        x.push_back(1000000 + (i % 37) / 100.0);
    }
    x.push_back(0.0);
    x.push_back(-0.0);
    std::vector<double> expected = x;
    std::sort(expected.begin(), expected.end());
    SortAscending(x.data(), static_cast<int>(x.size()));
    for (size_t i = 0; i < x.size(); ++i) EXPECT_EQ(x[i], expected[i]) << i;
}

TEST(DescriptiveTest, ShapeFarFromZero) {
    // 1000000.01, .02, .03, .04, .10 are 1, 2, 3, 4, 10 hundredths above 1e6; the moments of
    // 1, 2, 3, 4, 10 about their mean 4 are m2 = 10, m3 = 36, m4 = 278.8 (exact integers), so
    // skewness = 36 / 10^1.5 and excess kurtosis = 278.8 / 100 - 3 = -0.212. The input carries
    // the binary rounding of 1e6 + k/100 (about 1e-10), i.e. 1e-8 of the spread.
    const std::vector<double> x{1000000.01, 1000000.02, 1000000.03, 1000000.04, 1000000.10};
    const Shape shape = ShapeMoments(x.data(), 5);
    EXPECT_NEAR(shape.skewness, 36 / std::pow(10.0, 1.5), 1e-6);
    EXPECT_NEAR(shape.kurtosis, -0.212, 1e-6);
    const std::vector<double> flat{2, 2, 2, 2};
    EXPECT_EQ(ShapeMoments(flat.data(), 4).kurtosis, 0);
}

class ColumnStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
    }
    void Fill(int col, const std::vector<std::string>& texts) {
        for (size_t k = 0; k < texts.size(); ++k)
            ws->data.InputTable.SetCell(col, static_cast<int>(k) + 2, texts[k]);
    }
    const ColumnResults& Stat(int col) const {
        return ws->analysis.ColumnStats[static_cast<size_t>(col)];
    }
    std::unique_ptr<Workspace> ws;
};

TEST_F(ColumnStatisticsTest, SmallAndDegenerateColumns) {
    Fill(1, {"1", "5"});      // two values
    Fill(2, {"7", "7", "7"}); // no spread
    Fill(3, {"abc", "x"});    // no numbers
    Fill(4, {"1000000.01", "1000000.02", "1000000.03", "1000000.04", "1000000.10"});
    Recalculate(*ws, kFont);

    // Two values have a sample standard deviation: |5 - 1| / sqrt(2). (It used to be 0.)
    EXPECT_EQ(Stat(1).summary.n, 2);
    EXPECT_NEAR(Stat(1).summary.sd.value(), 2.8284271247461903, 1e-15);
    EXPECT_EQ(Stat(1).order.value().median, 3);
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 7), "2.83"); // STDEV row of the default groups

    EXPECT_EQ(Stat(2).summary.sd.value(), 0);
    EXPECT_EQ(Stat(2).summary.mean.value(), 7);
    EXPECT_EQ(Stat(2).order.value().median, 7);
    EXPECT_EQ(Stat(2).order.value().lowerFence, 7);
    EXPECT_EQ(Stat(2).order.value().max, 7);

    EXPECT_EQ(Stat(3).summary.n, 0);
    EXPECT_FALSE(Stat(3).summary.mean);
    EXPECT_FALSE(Stat(3).order);
    EXPECT_EQ(ws->tables.ResultTable.Cell(3, 4), "");

    // sqrt(0.005 / 4): the spread of 1, 2, 3, 4, 10 hundredths survives the offset of 1e6.
    EXPECT_NEAR(Stat(4).summary.sd.value(), std::sqrt(0.005 / 4), 1e-9);
    EXPECT_NEAR(Stat(4).shape.value().skewness, 36 / std::pow(10.0, 1.5), 1e-6);
    EXPECT_NEAR(Stat(4).shape.value().kurtosis, -0.212, 1e-6);
    EXPECT_EQ(Stat(4).summary.lastRow.value(), 6);
    EXPECT_DOUBLE_EQ(Stat(4).summary.sum, 5000000.2);

    // The single pass of the pipeline (deviations about the previous mean) agrees exactly
    // with the two passes, after a first recalculation and after a repeated one.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::optional<double>> fused;
        for (int c = 1; c <= 4; ++c) fused.push_back(Stat(c).summary.sumSquares);
        ComputeStandardDeviations(ws->settings, ws->analysis, ws->life);
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(Stat(c).summary.sumSquares, fused[c - 1]) << c;
        Recalculate(*ws, kFont);
    }

    // The axis range spans every column with spread, and nothing else.
    EXPECT_EQ(ws->analysis.AxisRange.set, 1);
    EXPECT_EQ(ws->analysis.AxisRange.low, 1);
    EXPECT_DOUBLE_EQ(ws->analysis.AxisRange.high, 1000000.10);
}

TEST_F(ColumnStatisticsTest, WeibullCountsFailuresOnly) {
    ws->settings.mode = ModeWeibull;
    ApplyModeShape(*ws);
    Fill(1, {"10", "20", "30", "40", "50"});
    ws->life.SuspensionMarks(1, 3) = 1; // 20 and 40 are suspensions
    ws->life.SuspensionMarks(1, 5) = 1;
    Recalculate(*ws, kFont);
    EXPECT_EQ(Stat(1).summary.n, 3);
    EXPECT_EQ(Stat(1).summary.entries.value(), 5);
    EXPECT_EQ(Stat(1).summary.mean.value(), 30);
    EXPECT_EQ(ws->analysis.SortedValues(1, 1), 10);
    EXPECT_EQ(ws->analysis.SortedValues(1, 2), 30);
    EXPECT_EQ(ws->analysis.SortedValues(1, 3), 50);
    EXPECT_EQ(ws->life.SortedLifeValues(1, 2), 20);
    EXPECT_EQ(ws->life.SortedLifeMarks(1, 2), 1);
    EXPECT_EQ(ws->life.SortedLifeMarks(1, 3), 0);
}

} // namespace
} // namespace statrix
