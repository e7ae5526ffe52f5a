// Column letters, the reading of the input table, the per-column skip rule, decimals, the mode
// switch and the reset of the workspace.
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/modes.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, kFont);
    }
    // Types text into input cell (column, data row k >= 1, i.e. table row k + 1).
    void Type(int col, int k, const std::string& text) {
        ws->data.InputTable.SetCell(col, k + 1, text);
        MarkCellEdited(*ws, TableId::Input, col, k + 1);
    }
    void Recalc() { Recalculate(*ws, kFont); }
    const ColumnResults& Stat(int col) const {
        return ws->analysis.ColumnStats[static_cast<size_t>(col)];
    }
    std::unique_ptr<Workspace> ws;
};

TEST(ColumnLettersTest, SpreadsheetScheme) {
    const struct {
        int column;
        const char* letters;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {99, "CU"}, {250, "IP"}};
    for (const auto& tc : cases) {
        EXPECT_EQ(ColumnLetters(tc.column), tc.letters) << tc.column;
        if (tc.column <= MaxCompareColumn) {
            EXPECT_EQ(LettersToColumn(tc.letters).column, tc.column);
        }
    }
    EXPECT_EQ(ColumnLetters(0), "");
}

TEST(ColumnLettersTest, CompareWithText) {
    // Column index and the text left in the "Compare with" cell.
    const struct {
        const char* typed;
        int column;
        const char* kept;
    } cases[] = {
        {"b", 2, "B"},  {"aa", 27, "AA"}, {"Cu", 99, "CU"}, {"CV", 0, "CV"}, {"ZZ", 0, "ZZ"},
        {"ABC", 0, ""}, {"1", 0, ""},     {"A1", 0, ""},    {"", 0, ""},     {" a", 0, ""},
    };
    for (const auto& tc : cases) {
        const LettersResult r = LettersToColumn(tc.typed);
        EXPECT_EQ(r.column, tc.column) << tc.typed;
        EXPECT_EQ(r.text, tc.kept) << tc.typed;
    }
}

TEST_F(WorkspaceTest, CreationWritesHeadersAndShapes) {
    EXPECT_EQ(ws->data.InputTable.ColCount(), 251);
    EXPECT_EQ(ws->data.InputTable.RowCount(), MaxDataRows + 2);
    EXPECT_EQ(ws->data.InputTable.Cell(0, 1), "Name");
    EXPECT_EQ(ws->data.InputTable.Cell(250, 0), "IP");
    EXPECT_EQ(ws->data.InputTable.Cell(0, 2), "1");
    EXPECT_EQ(ws->data.InputTable.Cell(0, 10001), "10000");
    EXPECT_EQ(ws->tables.ResultTable.Cell(0, 0), "Compare with");
    EXPECT_EQ(ws->tables.ResultTable.Cell(0, 3), "Min Tol.");
    EXPECT_EQ(ws->tables.GrrTable.Cell(3, 2), "6.00");
    EXPECT_EQ(ws->tables.FactorialTable.Cell(63, 0), "BK");
    EXPECT_EQ(ws->tables.LevelStrip.Cell(98, 0), "CU");
    EXPECT_FALSE(ws->status.EditPending);
}

TEST_F(WorkspaceTest, ReadingRewritesNumbersAndLeavesText) {
    Type(1, 1, "1,5");
    Type(1, 2, "abc");
    Type(1, 3, " 2.25 ");
    Recalc();
    EXPECT_EQ(ws->data.InputTable.Cell(1, 2), "1.50");
    EXPECT_DOUBLE_EQ(ws->analysis.CellValues(1, 2), 1.5);
    EXPECT_EQ(ws->data.InputTable.Cell(1, 3), "abc"); // left as typed
    EXPECT_EQ(ws->data.CellTextCache(1, 2).str(), "1.50");
    EXPECT_TRUE(ws->data.CellTextCache(1, 3).empty());
    EXPECT_EQ(ws->data.InputTable.Cell(1, 4), "2.25");
    EXPECT_EQ(Stat(1).summary.n, 2);
    EXPECT_DOUBLE_EQ(Stat(1).summary.mean.value(), 1.875);

    // Decimals 0 shows 2 while the value used stays 1.5.
    EXPECT_EQ(SetDecimals(*ws, "0", kFont), "0");
    EXPECT_EQ(ws->data.InputTable.Cell(1, 2), "2");
    EXPECT_TRUE(ws->data.CellTextCache(1, 2) == "2");
    Recalc();
    EXPECT_DOUBLE_EQ(ws->analysis.CellValues(1, 2), 1.5);
    EXPECT_DOUBLE_EQ(Stat(1).summary.mean.value(), 1.875);
    // Anything but a count of decimals becomes 0.
    EXPECT_EQ(SetDecimals(*ws, "x", kFont), "0");
    EXPECT_EQ(SetDecimals(*ws, "-3", kFont), "0");
    EXPECT_EQ(SetDecimals(*ws, "3", kFont), "3");
    EXPECT_EQ(ws->data.InputTable.Cell(1, 4), "2.250");
}

TEST_F(WorkspaceTest, EmptiedCellLeavesTheAnalysis) {
    Type(2, 1, "4");
    Type(2, 2, "6");
    Recalc();
    EXPECT_EQ(Stat(2).summary.n, 2);
    Type(2, 2, "");
    Recalc();
    EXPECT_EQ(Stat(2).summary.n, 1);
    EXPECT_FALSE(ws->analysis.CellValid(2, 3));
    // Emptying the last used column drops it from the extent and from the results.
    Type(2, 1, "");
    Recalc();
    EXPECT_EQ(Stat(2).summary.n, 0);
    EXPECT_EQ(ws->tables.ResultTable.Cell(2, 4), ""); // "Mean"
}

TEST_F(WorkspaceTest, UnchangedColumnsAreNeitherReadNorSorted) {
    for (int col = 1; col <= 3; ++col)
        for (int k = 1; k <= 50; ++k) Type(col, k, std::to_string(k * col % 17));
    Recalc();
    Recalc(); // mean and n confirmed unchanged
    const RecalcCounters before = ws->analysis.Counters;
    Recalc();
    EXPECT_EQ(ws->analysis.Counters.columnsRead, before.columnsRead);
    EXPECT_EQ(ws->analysis.Counters.columnsSorted, before.columnsSorted);

    ws->analysis.SortedValues(1, 1) = -99; // must stay untouched by an edit of column B
    Type(2, 7, "100");
    Recalc();
    EXPECT_EQ(ws->analysis.Counters.columnsRead - before.columnsRead, 1u);
    EXPECT_EQ(ws->analysis.Counters.cellsParsed - before.cellsParsed, 1u);
    EXPECT_EQ(ws->analysis.Counters.columnsSorted - before.columnsSorted, 1u);
    EXPECT_EQ(ws->analysis.SortedValues(1, 1), -99);
    EXPECT_EQ(Stat(2).order.value().max, 100);
}

TEST_F(WorkspaceTest, ColumnsReadBeforeAreNotParsedAgain) {
    // Forcing every column to be recomputed (a document read, "Not normally distributed") reads
    // no cell text again while a column holds the texts the cache was read from.
    for (int k = 1; k <= 50; ++k) Type(1, k, std::to_string(k) + ".125");
    Recalc();
    const RecalcCounters before = ws->analysis.Counters;
    InvalidateAllColumns(*ws);
    Recalc();
    EXPECT_EQ(ws->analysis.Counters.cellsParsed, before.cellsParsed);
    EXPECT_GT(ws->analysis.Counters.columnsSorted, before.columnsSorted);

    // New decimals rewrite the texts from the values, which keep every digit.
    SetDecimals(*ws, "1", kFont);
    InvalidateAllColumns(*ws);
    Recalc();
    EXPECT_EQ(ws->analysis.Counters.cellsParsed, before.cellsParsed);
    EXPECT_EQ(ws->data.InputTable.Cell(1, 2), "1.1");
    EXPECT_EQ(ws->data.CellValuesBackup(1, 2), 1.125);
    EXPECT_EQ(Stat(1).order.value().max, 50.125);

    Type(1, 1, "7"); // a typed text is read
    Recalc();
    EXPECT_EQ(ws->analysis.Counters.cellsParsed, before.cellsParsed + 1);
    EXPECT_EQ(Stat(1).order.value().min, 2.125);
}

TEST_F(WorkspaceTest, EditKeepingMeanAndCountIsStillRecomputed) {
    // 1, 2, 6 and 0, 3, 6 share mean 3 and n 3 but not their median.
    Type(1, 1, "1");
    Type(1, 2, "2");
    Type(1, 3, "6");
    Recalc();
    Recalc();
    EXPECT_EQ(Stat(1).order.value().median, 2);
    Type(1, 1, "0");
    Type(1, 2, "3");
    Recalc();
    EXPECT_EQ(Stat(1).summary.mean.value(), 3);
    EXPECT_EQ(Stat(1).order.value().median, 3);
    EXPECT_EQ(Stat(1).order.value().min, 0);
}

TEST_F(WorkspaceTest, ResultsCatchUpWhenShownAgain) {
    for (int k = 1; k <= 6; ++k) Type(1, k, std::to_string(k));
    Recalc();
    const double before = Stat(1).shape.value().skewness;
    EXPECT_EQ(before, 0); // 1 .. 6 is symmetric
    ws->settings.showResult = false;
    Type(1, 6, "60");
    Recalc();
    Recalc(); // the column settles while the results are hidden
    EXPECT_EQ(Stat(1).shape.value().skewness, before);
    ws->settings.showResult = true;
    Recalc();
    EXPECT_GT(Stat(1).shape.value().skewness, 1);
}

TEST_F(WorkspaceTest, ToleranceRowsAreNormalised) {
    ws->tables.ResultTable.SetCell(1, 1, "10,5");
    ws->tables.ResultTable.SetCell(1, 2, "high");
    ws->tables.ResultTable.SetCell(1, 3, "-1");
    Recalc();
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 1), "10.50");
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 2), "");
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 3), "-1.00");
}

// DOE and Weibull modes show 10 columns of 1000 rows at most, GRR mode one column: a switch that
// would hide a cell is refused and changes nothing. Before, Weibull mode took any table, GRR mode
// ten columns, and a document saved in them left out every hidden cell.
TEST_F(WorkspaceTest, TooLargeTableRefusesTheSmallerModes) {
    const std::vector<StatMode> all = {ModeDoe, ModeGrr, ModeWeibull};
    const struct {
        int col;
        int k; // data row; 0 is the name row
        const char* text;
        std::vector<StatMode> refusing;
    } cases[] = {{11, 1, "5.00", all},      {1, 1001, "5.00", all},    {11, 0, "Bore K", all},
                 {2, 1001, "n/a", all},     {2, 1, "5.00", {ModeGrr}}, {10, 0, "Bore J", {ModeGrr}},
                 {10, 1000, "x", {ModeGrr}}};
    for (const auto& tc : cases) {
        ResetWorkspace(*ws);
        Type(1, 1, "9.98493122884"); // column A at full precision
        Type(tc.col, tc.k, tc.text);
        Recalc();
        for (StatMode mode : tc.refusing) {
            SCOPED_TRACE(std::to_string(tc.col) + "," + std::to_string(tc.k) + " " +
                         Modes(mode).name);
            EXPECT_FALSE(SwitchMode(*ws, mode, kFont));
            EXPECT_EQ(ws->settings.mode, ModeBasic);
            EXPECT_EQ(ws->data.InputTable.ColCount(), 251);
            EXPECT_EQ(ws->data.InputTable.Cell(tc.col, tc.k + 1), tc.text);
            EXPECT_EQ(ws->data.CellValuesBackup(1, 2), 9.98493122884);
        }
    }
    // GRR mode takes its one column of 1000 rows.
    ResetWorkspace(*ws);
    Type(1, 0, "Bore");
    Type(1, 1000, "5.00");
    Recalc();
    EXPECT_TRUE(SwitchMode(*ws, ModeGrr, kFont));
    EXPECT_EQ(ws->data.InputTable.Cell(1, 1001), "5.00");
    EXPECT_EQ(ModeRefusedMessage(ModeDoe),
              "Input table is too big for DOE mode: the most is 10 columns by 1000 rows.");
    EXPECT_EQ(ModeRefusedMessage(ModeGrr),
              "Input table is too big for GRR mode: the most is 1 column by 1000 rows.");
    EXPECT_EQ(ModeRefusedMessage(ModeWeibull),
              "Input table is too big for Weibull mode: the most is 10 columns by 1000 rows.");
}

TEST_F(WorkspaceTest, ModeSwitchKeepsDataOutsideTheSmallerTable) {
    Type(10, 1000, "7"); // column J, data row 1000: the largest table DOE accepts
    Recalc();
    ASSERT_TRUE(SwitchMode(*ws, ModeDoe, kFont));
    EXPECT_EQ(ws->settings.mode, ModeDoe);
    EXPECT_EQ(ws->data.InputTable.ColCount(), 11);
    EXPECT_EQ(ws->data.InputTable.RowCount(), 1002);
    EXPECT_EQ(ws->tables.ResultTable.ColCount(), 100);
    EXPECT_EQ(ws->tables.FactorialTable.ColCount(), 64);
    ASSERT_TRUE(SwitchMode(*ws, ModeBasic, kFont));

    EXPECT_EQ(ws->tables.ResultTable.Cell(10, 4), "7.00"); // "Mean" of column J
    ASSERT_TRUE(SwitchMode(*ws, ModeWeibull, kFont));
    EXPECT_EQ(ws->tables.ResultTable.Cell(10, 4), ""); // rows 4 to 7 belong to the Weibull results
    EXPECT_EQ(ws->tables.ResultTable.Cell(10, 8), "7.00");
    EXPECT_EQ(ws->tables.ResultTable.ColCount(), 11);
    ASSERT_TRUE(SwitchMode(*ws, ModeBasic, kFont));
    EXPECT_TRUE(ws->status.DocumentModified);

    // GRR shows one input column, so DOE -> GRR with a response in column C is refused and lands
    // in Basic mode, where column C keeps its typed value at full precision, not the rounded
    // text shown.
    Type(10, 1000, "");
    Type(3, 1, "2.71828");
    Recalc();
    ASSERT_TRUE(SwitchMode(*ws, ModeDoe, kFont));
    EXPECT_FALSE(SwitchMode(*ws, ModeGrr, kFont));
    EXPECT_EQ(ws->settings.mode, ModeBasic);
    Recalc();
    EXPECT_DOUBLE_EQ(Stat(3).summary.mean.value(), 2.71828);
}

TEST_F(WorkspaceTest, ResetEmptiesDataAndSelectsBasicMode) {
    Type(3, 2, "8");
    ws->tables.ResultTable.SetCell(3, 0, "A");
    Recalc();
    ASSERT_TRUE(SwitchMode(*ws, ModeWeibull, kFont));
    ResetWorkspace(*ws);
    Recalc();
    EXPECT_EQ(ws->settings.mode, ModeBasic);
    EXPECT_EQ(ws->data.InputTable.RowCount(), MaxDataRows + 2);
    EXPECT_EQ(ws->data.InputTable.Cell(3, 3), "");
    EXPECT_EQ(ws->data.InputTable.Cell(0, 1), "Name");
    EXPECT_EQ(ws->data.InputTable.Cell(0, 10001), "10000");
    EXPECT_EQ(ws->data.InputTable.Cell(3, 0), "C");
    EXPECT_EQ(ws->tables.ResultTable.Cell(3, 0), "");
    EXPECT_EQ(ws->tables.ResultTable.Cell(0, 1), "Nominal");
    EXPECT_TRUE(ws->data.CellTextCache(3, 3).empty());
    EXPECT_EQ(Stat(3).summary.n, 0);
}

TEST_F(WorkspaceTest, EditSetsTheFlags) {
    EXPECT_FALSE(ws->status.EditPending);
    ws->status.DocumentModified = false;
    MarkCellEdited(*ws, TableId::Result, 2, 0);
    EXPECT_TRUE(ws->status.EditPending);
    EXPECT_TRUE(ws->status.DocumentModified);
    Recalc();
    EXPECT_FALSE(ws->status.EditPending);
    EXPECT_GE(ws->status.LastRecalculationMs, 0.0);
}

TEST_F(WorkspaceTest, ResultWidthsFollowInputColumns) {
    ws->data.InputTable.SetColWidth(3, 120);
    ws->data.InputTable.SetColWidth(4, 30);
    EXPECT_TRUE(LinkResultWidths(*ws));
    EXPECT_EQ(ws->tables.ResultTable.ColWidth(3), 120);
    EXPECT_EQ(ws->data.InputTable.ColWidth(4), 60); // never narrower than 60
    EXPECT_EQ(ws->tables.ResultTable.ColWidth(4), 60);
    EXPECT_EQ(ws->tables.ColumnWidths[3], 120);
    EXPECT_FALSE(LinkResultWidths(*ws));
}

} // namespace
} // namespace statrix

namespace statrix {
namespace {

// A table big enough to be read and analysed on several threads gives each column the same
// statistics, to the bit, as that column recalculated alone on one thread.
TEST(ParallelRecalculationTest, EveryColumnAsWhenAnalysedAlone) {
    constexpr int kColumns = 30;
    constexpr int kRows = 6000; // 180000 values, above the threshold for threads
    auto Text = [](int c, int k) {
        // Columns of different lengths, spreads and shapes, with a text cell here and there.
        if (k % 997 == 5) return std::string("n/a");
        const unsigned x = static_cast<unsigned>(c * 7919 + k * 104729) % 100000u;
        return std::to_string(c * 10 + static_cast<int>(x % 1000)) + "." +
               std::to_string(x / 1000 % 1000);
    };
    auto big = std::make_unique<Workspace>();
    InitialiseWorkspace(*big);
    for (int c = 1; c <= kColumns; ++c)
        for (int k = 1; k <= kRows - c * 100; ++k)
            big->data.InputTable.SetCell(c, k + 1, Text(c, k));
    Recalculate(*big, kFont);
    for (int c : {1, 2, 17, kColumns}) {
        auto alone = std::make_unique<Workspace>();
        InitialiseWorkspace(*alone);
        for (int k = 1; k <= kRows - c * 100; ++k)
            alone->data.InputTable.SetCell(1, k + 1, Text(c, k));
        Recalculate(*alone, kFont);
        const auto& a = alone->analysis.ColumnStats[1];
        const auto& b = big->analysis.ColumnStats[static_cast<size_t>(c)];
        EXPECT_EQ(a.summary.n, b.summary.n) << "column " << c;
        EXPECT_EQ(a.summary.mean, b.summary.mean) << "column " << c;
        EXPECT_EQ(a.summary.sd, b.summary.sd) << "column " << c;
        EXPECT_EQ(a.order, b.order) << "column " << c;
        EXPECT_EQ(a.normality, b.normality) << "column " << c;
        EXPECT_EQ(a.shape, b.shape) << "column " << c;
        for (int r : {2, 7, 3000})
            EXPECT_EQ(alone->data.InputTable.Cell(1, r), big->data.InputTable.Cell(c, r));
    }
}

} // namespace
} // namespace statrix
