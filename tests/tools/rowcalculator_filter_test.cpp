// The row calculator, the outlier filter and the data generator on a workspace: what they write
// into the input table and that the writing marks the document and rereads the column; the
// column list of the multi-column tests.
#include "tools/analysiscolumns.h"
#include "tools/datageneration.h"
#include "tools/inputwriting.h"
#include "tools/outlierfilter.h"
#include "tools/rowcalculator.h"

#include "pipeline/recalculate.h"
#include "presentation/resulttable.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <memory>

namespace statrix::tools {
namespace {

const FixedWidthMeasure kFont;

class ToolWorkspace : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, kFont);
    }
    // Types the texts into column `col` from data row 1 (table row 2) and recalculates.
    void Fill(int col, const std::vector<std::string>& texts) {
        for (std::size_t k = 0; k < texts.size(); ++k) {
            ws->data.InputTable.SetCell(col, static_cast<int>(k) + 2, texts[k]);
            MarkCellEdited(*ws, TableId::Input, col, static_cast<int>(k) + 2);
        }
        Recalculate(*ws, kFont);
    }
    std::string Cell(int col, int k) const {
        return std::string(ws->data.InputTable.Cell(col, k + 1));
    }
    void Apply(int col, const std::vector<CellWrite>& cells) {
        ws->status.DocumentModified = false;
        WriteInputColumn(*ws, col, cells);
        Recalculate(*ws, kFont);
    }
    std::unique_ptr<Workspace> ws;
};

TEST_F(ToolWorkspace, RowCalculatorWritesFullPrecisionAndRecalculates) {
    Fill(1, {"1.5", "1", "2,5", "x", "", "-3"});
    Fill(2, {"2.25", "3", "0", "4", "5", "7"});
    Apply(3, CalculateRows(ws->data, 1, RowOperation::Add, 2).cells);
    EXPECT_TRUE(ws->status.DocumentModified);
    EXPECT_EQ(Cell(3, 1), "3.75");
    EXPECT_EQ(Cell(3, 3), "2.50"); // "2,5" read as 2.5
    EXPECT_EQ(Cell(3, 4), "");     // a text operand skips the row
    EXPECT_DOUBLE_EQ(ws->analysis.ColumnStats[3].summary.n, 4);

    Apply(3, CalculateRows(ws->data, 1, RowOperation::Divide, 2).cells);
    EXPECT_EQ(Cell(3, 2), "0.33"); // 1/3 shown with 2 decimals ...
    EXPECT_DOUBLE_EQ(ws->data.CellValuesBackup(3, 3), 0.333333333333333); // ... 15 digits behind it
}

TEST_F(ToolWorkspace, RowCalculatorOneOperandOperationsAndUndefinedResults) {
    Fill(1, {"-3", "0", "1", "4"});
    const struct {
        RowOperation op;
        std::vector<std::string> shown;
        int undefined;
    } cases[] = {
        {RowOperation::Square, {"9.00", "0.00", "1.00", "16.00"}, 0},
        {RowOperation::Negate, {"3.00", "0.00", "-1.00", "-4.00"}, 0},
        {RowOperation::SquareRoot, {"", "0.00", "1.00", "2.00"}, 1},
        {RowOperation::Log, {"", "", "0.00", "1.39"}, 2},
    };
    for (const auto& c : cases) {
        Fill(2, {"old", "old", "old", "old"});
        const RowCalculation calc = CalculateRows(ws->data, 1, c.op, 250);
        EXPECT_EQ(calc.undefinedRows, c.undefined);
        EXPECT_EQ(calc.message.empty(), c.undefined == 0);
        Apply(2, calc.cells);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Cell(2, k + 1), c.shown[k]) << k;
    }
    // A division by zero empties its cell; the rows before keep their results.
    Fill(2, {"1", "0", "2", "4"});
    const RowCalculation calc = CalculateRows(ws->data, 1, RowOperation::Divide, 2);
    EXPECT_EQ(calc.undefinedRows, 1);
    Apply(1, calc.cells); // in place: each row from the values before
    EXPECT_EQ(Cell(1, 1), "-3.00");
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_EQ(Cell(1, 3), "0.50");
    // A square beyond the range of numbers is undefined too, and the message says so.
    Fill(1, {"1e200"});
    const RowCalculation overflow = CalculateRows(ws->data, 1, RowOperation::Square, 250);
    EXPECT_EQ(overflow.undefinedRows, 1);
    EXPECT_NE(overflow.message.find("a result beyond the range of numbers"), std::string::npos)
        << overflow.message;
}

// The mean beside a listed column: fixed with the decimals, a number too wide for that in the
// exponent form of the general number text.
TEST_F(ToolWorkspace, ColumnListShowsWideMeansCompactly) {
    Fill(1, {"2", "3"});
    Fill(2, {"3.3e199", "3.3e199"});
    Fill(3, {"-123456789012", "-123456789012"});
    const std::vector<ListedColumn> list = ListAnalysisColumns(*ws, false);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].entry, "A (2.50)");
    EXPECT_EQ(list[1].entry, "B (3.3e+199)");
    EXPECT_EQ(list[2].entry, "C (-123456789012.00)");
}

TEST_F(ToolWorkspace, FilterKindsExcludeAndCopy) {
    Fill(1, {"2", "3", "5", "", "3.14159"});
    Fill(2, {"", "", "", "", "", "9", "9"}); // below the input's data: emptied
    FilterRequest minMax{FilterKind::MinMax, true, "2", "5"};
    Apply(2, PlanFilter(ws->data, 1, 2, minMax).cells);
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(Cell(2, 2), "3.00");
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_DOUBLE_EQ(ws->data.CellValuesBackup(2, 6), 3.14159);
    EXPECT_EQ(Cell(2, 6), "");
    minMax.keepInside = false;
    Apply(2, PlanFilter(ws->data, 1, 2, minMax).cells);
    EXPECT_EQ(Cell(2, 1), "2.00");
    EXPECT_EQ(Cell(2, 2), "");
    EXPECT_EQ(Cell(2, 3), "5.00");

    FilterRequest onlyMin{FilterKind::MinMax, false, "2", ""};
    Apply(2, PlanFilter(ws->data, 1, 2, onlyMin).cells);
    EXPECT_EQ(Cell(2, 1), "2.00");
    EXPECT_EQ(Cell(2, 2), "");

    const FilterPlan bad = PlanFilter(ws->data, 1, 2, {FilterKind::MinMax, true, "abc", "5"});
    EXPECT_EQ(bad.message, "\"Min\" is not a number.");
    EXPECT_TRUE(bad.cells.empty());
}

TEST_F(ToolWorkspace, FilterFencesAndZeros) {
    // Both fences 1: the four 1s lie on them and are no outliers, the 5 is one. "Exclude"
    // emptied all five cells.
    Fill(1, {"1", "1", "1", "1", "5"});
    Apply(2, PlanFilter(ws->data, 1, 2, {FilterKind::AllOutliers, true, "", ""}).cells);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Cell(2, k), "1.00") << k;
    EXPECT_EQ(Cell(2, 5), "");
    Apply(2, PlanFilter(ws->data, 1, 2, {FilterKind::AllOutliers, false, "", ""}).cells);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Cell(2, k), "") << k;
    EXPECT_EQ(Cell(2, 5), "5.00");

    // 1 … 8, 13: Q1 3, Q3 7, the upper fence 13 exactly. The input table does not mark the 13,
    // and the filter keeps it; 14 is beyond the fence for both (the fences stay 13 and −3).
    for (const char* last : {"13", "14"}) {
        Fill(6, {"1", "2", "3", "4", "5", "6", "7", "8", last});
        const bool outlier = std::string(last) == "14";
        EXPECT_EQ(InputCellStyle(*ws, 6, 10).background,
                  outlier ? (Rgb{192, 192, 192}) : (Rgb{255, 255, 255}))
            << last;
        Apply(7, PlanFilter(ws->data, 6, 7, {FilterKind::AllOutliers, true, "", ""}).cells);
        EXPECT_EQ(Cell(7, 9), outlier ? "" : "13.00") << last;
        EXPECT_EQ(Cell(7, 8), "8.00") << last;
    }

    Fill(3, {"0.000", "-2", "0", "4"});
    Apply(4, PlanFilter(ws->data, 3, 4, {FilterKind::ZeroValues, false, "", ""}).cells);
    EXPECT_EQ(Cell(4, 1), "");
    EXPECT_EQ(Cell(4, 2), "-2.00");
    EXPECT_EQ(Cell(4, 3), "");
    EXPECT_EQ(Cell(4, 4), "4.00");

    // Filtering a column into itself keeps what passes.
    Fill(5, {"1", "2", "3", "4", "100"});
    Apply(5, PlanFilter(ws->data, 5, 5, {FilterKind::AllOutliers, true, "", ""}).cells);
    EXPECT_EQ(Cell(5, 4), "4.00");
    EXPECT_EQ(Cell(5, 5), "");
    EXPECT_DOUBLE_EQ(ws->analysis.ColumnStats[5].summary.n, 4);
}

TEST_F(ToolWorkspace, GeneratedValuesKeepTheirDigitsBehindTheShownDecimals) {
    // Mean 25, STDEV 0.002 at 2 decimals: written as shown, the column held only 24.99, 25.00
    // and 25.01, and its standard deviation came out near 0.001.
    std::mt19937_64 engine(2024);
    const std::vector<double> values = GenerateNormal(25, 0.002, 400, engine);
    Apply(1, GeneratedCells(values));
    EXPECT_EQ(ws->settings.decimals, 2);
    for (int k = 1; k <= 400; ++k) {
        // General number text: 15 significant digits.
        EXPECT_NEAR(ws->data.CellValuesBackup(1, k + 1), values[static_cast<std::size_t>(k - 1)],
                    1e-13)
            << k;
        EXPECT_EQ(Cell(1, k).size(), 5u) << k; // "24.99", "25.00" or "25.01"
    }
    EXPECT_NEAR(ws->analysis.ColumnStats[1].summary.sd.value(), 0.002, 0.0002);
    EXPECT_NEAR(ws->analysis.ColumnStats[1].summary.mean.value(), 25, 1e-12);
}

} // namespace
} // namespace statrix::tools
