// Spreadsheet editing of the workspace: copy, cut and paste through clipboard text, and the
// column delete and insert of the input table, each followed by a recalculation as the window
// runs it.
#include "workspace/editing.h"

#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace statrix {
namespace {

// Runs the copy, cut, paste and column functions against a whole workspace without a window,
// checking the texts, numbers, statistics and messages they leave. An edit changes cell text and
// marks what was touched; the recalculation then reads that text into numbers, rewrites the cells
// at the shown decimals and renews the statistics. Checks on formatted cells and statistics
// therefore follow a recalculation, while checks on edit flags and on text not yet read come
// before it. Blocks are given as left column, top row, right column, bottom row, both ends
// included.
const FixedWidthMeasure kFont;

class EditingTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no cell or mode carries over from one test
    // to the next. The first recalculation fills the derived tables before a test reads them.
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, kFont);
    }
    // Types text into input cell (column, table row).
    void Type(int col, int row, const std::string& text) {
        ws->data.InputTable.SetCell(col, row, text);
        // SetCell changes only the text. The mark tells the next recalculation which cell to read
        // again, so typing needs both calls.
        MarkCellEdited(*ws, TableId::Input, col, row);
    }
    void Recalc() { Recalculate(*ws, kFont); }
    // The reference points into the workspace, so a later Recalc changes what it shows. Copy a
    // figure out first if it is to be compared across an edit.
    const ColumnResults& Stat(int col) const {
        return ws->analysis.ColumnStats[static_cast<size_t>(col)];
    }
    std::string In(int col, int row) const {
        return std::string(ws->data.InputTable.Cell(col, row));
    }
    // Columns 1 to 4 named "c1" to "c4", rows 2 to 4 holding col * 10 + k.
    void FillFourColumns() {
        for (int c = 1; c <= 4; ++c) {
            Type(c, 1, "c" + std::to_string(c));
            // The quarter is exact in binary and fits two decimals, so the shown text equals the
            // typed one. Column 2 holds 21.25, 22.25 and 23.25 with a mean of 22.25.
            for (int k = 1; k <= 3; ++k) Type(c, k + 1, std::to_string(c * 10 + k) + ".25");
        }
        Recalc();
    }
    std::unique_ptr<Workspace> ws;
};

TEST_F(EditingTest, CopyWritesInputNumbersAtFullPrecisionAndOtherTablesAsShown) {
    Type(1, 2, "1.23456");
    Type(2, 2, "abc");
    Type(1, 1, "Length");
    Recalc();
    // Establishes that the cell itself shows the shortened number; without this the full digits in
    // the copy would not prove that they come from the stored value.
    ASSERT_EQ(In(1, 2), "1.23");
    EXPECT_EQ(CopyBlock(*ws, TableId::Input, {1, 2, 2, 2}), "1.23456\tabc\r\n");
    // Names are text; an edit not yet read is copied as typed.
    Type(1, 3, "2,5");
    EXPECT_EQ(CopyBlock(*ws, TableId::Input, {1, 1, 1, 3}), "Length\r\n1.23456\r\n2,5\r\n");
    // The result table's "Mean" of column A shows 1.23.
    ASSERT_EQ(ws->tables.ResultTable.Cell(0, 4), "Mean");
    EXPECT_EQ(CopyBlock(*ws, TableId::Result, {1, 4, 1, 4}), "1.23\r\n");
    // A block reaching beyond the table is cut to it.
    EXPECT_EQ(CopyBlock(*ws, TableId::Grr, {6, 51, 9, 60}), "\r\n");
    // Column 7 is already past the last one, 6, so nothing of the block remains and not even a
    // line break is written. The block before it still keeps the one empty cell (6, 51) and so
    // gives one break.
    EXPECT_EQ(CopyBlock(*ws, TableId::Grr, {7, 0, 9, 3}), "");
}

TEST_F(EditingTest, PasteSpreadsheetBlockFillsColumnsAndRows) {
    const EditResult r = PasteText(*ws, TableId::Input, 2, 5, "1\t2\t3\r\n4\t5\t6\r\n");
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.firstCol, 2);
    EXPECT_EQ(r.lastCol, 4);
    EXPECT_TRUE(r.message.empty());
    // Both flags are checked before Recalc, so it is the paste itself that must raise them.
    EXPECT_TRUE(ws->status.EditPending);
    EXPECT_TRUE(ws->status.DocumentModified);
    Recalc();
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(In(c, 5), std::to_string(c - 1) + ".00");
        EXPECT_EQ(In(c, 6), std::to_string(c + 2) + ".00");
        EXPECT_EQ(In(c, 4), "");
        EXPECT_EQ(In(c, 7), "");
        EXPECT_EQ(Stat(c).summary.n, 2);
    }
    EXPECT_EQ(In(1, 5), "");
    EXPECT_EQ(In(5, 5), "");
    // Column 3 received the middle fields 2 and 5, hence 3.5.
    EXPECT_DOUBLE_EQ(Stat(3).summary.mean.value(), 3.5);
}

TEST_F(EditingTest, PastedTextKeepsItsLastFieldWhateverTheLineEnds) {
    // Each text pasted at (1, 2) into an empty table; the cells of column A and B expected.
    const struct {
        const char* name;
        const char* text;
        const char* a2;
        const char* a3;
        const char* b3;
    } cases[] = {
        {"single character without a break", "7", "7.00", "", ""},
        {"single character with CR LF", "7\r\n", "7.00", "", ""},
        {"block copied without the final break", "1\r\n2\t3", "1.00", "2.00", "3.00"},
        {"Unix line ends", "1\n2\t3\n", "1.00", "2.00", "3.00"},
        {"CR line ends", "1\r2\t3\r", "1.00", "2.00", "3.00"},
        {"text cells", "x\r\ny\tz", "x", "y", "z"},
    };
    for (const auto& tc : cases) {
        // Several cases expect the same cells as the one before, so leftovers would let a paste
        // that did nothing pass.
        ResetWorkspace(*ws);
        Recalc();
        PasteText(*ws, TableId::Input, 1, 2, tc.text);
        Recalc();
        EXPECT_EQ(In(1, 2), tc.a2) << tc.name;
        EXPECT_EQ(In(1, 3), tc.a3) << tc.name;
        EXPECT_EQ(In(2, 3), tc.b3) << tc.name;
        EXPECT_EQ(In(1, 4), "") << tc.name;
    }
    // An empty clipboard changes nothing.
    EXPECT_FALSE(PasteText(*ws, TableId::Input, 1, 2, "").changed);
}

TEST_F(EditingTest, OversizedPasteIsCutToTheTableAndSaysWhatWasLeftOut) {
    // The GRR table has 7 columns and 52 rows.
    const struct {
        int left;
        int top;
        int cols;
        int rows;
        const char* message;
    } cases[] = {
        {1, 1, 6, 51, ""},
        {4, 1, 6, 2, "The pasted block is larger than the table: 3 columns were left out."},
        {1, 50, 1, 3, "The pasted block is larger than the table: 1 row was left out."},
        {6, 51, 2, 2,
         "The pasted block is larger than the table: 1 column and 1 row were left out."},
        {4, 40, 6, 24,
         "The pasted block is larger than the table: 3 columns and 12 rows were left out."},
    };
    for (const auto& tc : cases) {
        ws->tables.GrrTable.Clear(0);
        std::string text;
        for (int r = 0; r < tc.rows; ++r) {
            // Each field encodes its place in the block as row * 100 + column, so a shifted or
            // wrapped paste shows up as a wrong number.
            for (int k = 0; k < tc.cols; ++k) text += (k ? "\t" : "") + std::to_string(r * 100 + k);
            text += "\r\n";
        }
        const EditResult result = PasteText(*ws, TableId::Grr, tc.left, tc.top, text);
        EXPECT_EQ(result.message, tc.message) << tc.left << "," << tc.top;
        EXPECT_EQ(result.lastCol, std::min(6, tc.left + tc.cols - 1));
        // The last cell inside the table holds its field; nothing lies beyond the table.
        const int lastCol = std::min(6, tc.left + tc.cols - 1);
        // For the block of 6 by 24 at (4, 40), columns 4 to 6 and rows 40 to 51 fit. That leaves
        // out 3 columns and 12 rows, and the last cell (6, 51) holds 11 * 100 + 2 = 1102.
        const int lastRow = std::min(51, tc.top + tc.rows - 1);
        EXPECT_EQ(ws->tables.GrrTable.Cell(lastCol, lastRow),
                  std::to_string((lastRow - tc.top) * 100 + lastCol - tc.left));
        // Cells outside the shape read as empty even when text is stored there. Only a larger
        // shape can reveal a write beyond the edge.
        ws->tables.GrrTable.SetColCount(12);
        ws->tables.GrrTable.SetRowCount(80);
        for (int c = 7; c < 12; ++c) EXPECT_EQ(ws->tables.GrrTable.UsedRows(c), 0) << c;
        for (int c = 0; c < 7; ++c) EXPECT_LE(ws->tables.GrrTable.UsedRows(c), 52) << c;
        // The next case is cut against this shape, so it has to be put back.
        ws->tables.GrrTable.SetColCount(7);
        ws->tables.GrrTable.SetRowCount(52);
    }
    // A paste starting outside the table writes nothing.
    EXPECT_FALSE(PasteText(*ws, TableId::Grr, 7, 1, "1\r\n").changed);
}

TEST_F(EditingTest, CopyAndPasteRoundTripKeepsFullPrecision) {
    const char* values[] = {
        "1.23456789012345", "-0.000123456789", "98765.4321", "text", "1e-9", "3,25"};
    int k = 2;
    for (const char* v : values) Type(1, k++, v);
    Recalc();
    const std::string text = CopyBlock(*ws, TableId::Input, {1, 2, 1, 7});
    // The target differs in both column and rows, so the comparison cannot read the source cells
    // by mistake.
    PasteText(*ws, TableId::Input, 3, 10, text);
    Recalc();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(In(3, 10 + i), In(1, 2 + i)) << i;
        EXPECT_EQ(ws->analysis.CellValid(3, 10 + i), ws->analysis.CellValid(1, 2 + i)) << i;
        // The text cell has no number to compare; for it the equal validity and shown text are
        // enough.
        if (ws->analysis.CellValid(1, 2 + i)) {
            // EXPECT_EQ on doubles asks for exact equality, so a single digit lost in the
            // clipboard text that changes the value fails here.
            EXPECT_EQ(ws->data.CellValuesBackup(3, 10 + i), ws->data.CellValuesBackup(1, 2 + i))
                << i;
        }
    }
    EXPECT_EQ(Stat(3).summary.mean.value(), Stat(1).summary.mean.value());
    EXPECT_EQ(Stat(3).summary.sd.value(), Stat(1).summary.sd.value());
}

TEST_F(EditingTest, CutCopiesEmptiesAndRereadsTheColumns) {
    FillFourColumns();
    // The first pass has just read the new columns; a second one with no edit between finds them
    // unchanged.
    Recalc(); // settles the change flags
    ASSERT_TRUE(ws->analysis.ColumnChangeCache[2].unchanged);
    std::string text;
    const EditResult r = CutBlock(*ws, TableId::Input, {2, 3, 3, 4}, text);
    EXPECT_EQ(text, "22.25\t32.25\r\n23.25\t33.25\r\n");
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(In(2, 3), "");
    EXPECT_EQ(In(3, 4), "");
    // Checked before Recalc, because the cut has to withdraw the flag itself for the columns to be
    // read again.
    EXPECT_FALSE(ws->analysis.ColumnChangeCache[2].unchanged);
    EXPECT_FALSE(ws->analysis.ColumnChangeCache[3].unchanged);
    Recalc();
    // Rows 3 and 4 were cut, which leaves row 2 with 21.25. Column 4 lies outside the block and
    // keeps its three values.
    EXPECT_EQ(Stat(2).summary.n, 1);
    EXPECT_EQ(Stat(3).summary.n, 1);
    EXPECT_EQ(Stat(4).summary.n, 3);
    EXPECT_DOUBLE_EQ(Stat(2).summary.mean.value(), 21.25);
}

TEST_F(EditingTest, CopyIncLegendOfTheResultTable) {
    FillFourColumns();
    // Written without a mark or a recalculation, so the figures in the result table stay while the
    // heading is taken from the input table at the time of the copy.
    ws->data.InputTable.SetCell(2, 1, ""); // no name: the letters head the column
    const std::string mean1(ws->tables.ResultTable.Cell(1, 4));
    const std::string n2(ws->tables.ResultTable.Cell(2, 5));
    ASSERT_EQ(mean1, "12.25");
    // The row labels of column 0 are put in front although the block starts at column 1, and the
    // heading line begins with a tab to stand over them.
    EXPECT_EQ(CopyResultWithLegend(*ws, {1, 4, 2, 5}),
              "\tc1\tB\r\nMean\t12.25\t" + std::string(ws->tables.ResultTable.Cell(2, 4)) +
                  "\r\nn\t" + std::string(ws->tables.ResultTable.Cell(1, 5)) + "\t" + n2 + "\r\n");

    // GRR and DOE modes head the block with the level strip (column c - 1 over result c).
    ws->settings.mode = ModeDoe;
    ws->tables.LevelStrip.SetCell(0, 1, "All factors");
    ws->tables.LevelStrip.SetCell(1, 1, "Temp");
    ws->tables.LevelStrip.SetCell(1, 2, "Low");
    // Result column 2 takes strip column 1, so "Temp" and "Low" appear and "All factors" does not.
    // Here the label column of the heading holds a blank, and an empty line parts the heading from
    // the figures.
    EXPECT_EQ(CopyResultWithLegend(*ws, {2, 4, 2, 4}),
              " \tB\r\n \tTemp\r\n \tLow\r\n\r\nMean\t" +
                  std::string(ws->tables.ResultTable.Cell(2, 4)) + "\r\n");

    ws->tables.GrrTable.SetCell(0, 3, "Repeatability");
    ws->tables.GrrTable.SetCell(1, 3, "0.12");
    ws->tables.GrrTable.SetCell(2, 3, "12 %");
    EXPECT_EQ(CopyGrrWithLegend(*ws, {1, 3, 2, 3}), "\r\nRepeatability\t0.12\t12 %\r\n");
}

TEST_F(EditingTest, DeleteColumnMovesTheColumnsToItsRightOneLeft) {
    FillFourColumns();
    // Copied as plain numbers, since the recalculation after the delete overwrites the statistics
    // they come from.
    const double mean3 = Stat(3).summary.mean.value();
    const double mean4 = Stat(4).summary.mean.value();
    const EditResult r = DeleteInputColumn(*ws, 2);
    EXPECT_TRUE(r.changed);
    Recalc();
    EXPECT_EQ(In(2, 1), "c3");
    EXPECT_EQ(In(3, 1), "c4");
    EXPECT_EQ(In(2, 2), "31.25");
    EXPECT_EQ(In(3, 4), "43.25");
    EXPECT_EQ(In(2, 0), "B"); // the letters stay
    // The last used column has moved left and must leave no copy behind, its name in row 1
    // included.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(In(4, row), "") << row;
    // The stored numbers, cached texts and validity marks have to move along with the table text,
    // or the columns would show one value and calculate with another.
    EXPECT_DOUBLE_EQ(ws->data.CellValuesBackup(2, 2), 31.25);
    EXPECT_TRUE(ws->data.CellTextCache(2, 2) == "31.25");
    EXPECT_TRUE(ws->data.CellTextCache(4, 2).empty());
    EXPECT_FALSE(ws->analysis.CellValid(4, 2));
    EXPECT_EQ(Stat(2).summary.mean.value(), mean3);
    EXPECT_EQ(Stat(3).summary.mean.value(), mean4);
    EXPECT_EQ(Stat(4).summary.n, 0);
    EXPECT_EQ(ws->data.InputExtent.columns, 3);
    // The label column, and a column right of the data, move nothing.
    EXPECT_FALSE(DeleteInputColumn(*ws, 0).changed);
    EXPECT_FALSE(DeleteInputColumn(*ws, 9).changed);
}

TEST_F(EditingTest, InsertColumnShiftsRightOrReportsOutOfColumns) {
    FillFourColumns();
    // A column of text beyond the numbers moves with them rather than being overwritten.
    Type(5, 2, "note");
    // The note is still unread at this point, so the insert must also carry text that no
    // recalculation has seen.
    const EditResult r = InsertInputColumn(*ws, 2);
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.message.empty());
    Recalc();
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(In(2, row), "") << row;
    EXPECT_EQ(In(3, 1), "c2");
    EXPECT_EQ(In(5, 4), "43.25");
    EXPECT_EQ(In(6, 2), "note");
    EXPECT_EQ(Stat(2).summary.n, 0);
    // Column 3 now holds what was column 2, and column 5 what was column 4, with their means
    // unchanged.
    EXPECT_DOUBLE_EQ(Stat(3).summary.mean.value(), 22.25);
    EXPECT_DOUBLE_EQ(Stat(5).summary.mean.value(), 42.25);

    // With the last input column in use nothing moves.
    Type(250, 2, "5");
    Recalc();
    // Taken after the recalculation, so that the refused insert is the only step between the two
    // copies.
    const std::string before = CopyBlock(*ws, TableId::Input, {1, 1, 250, 4});
    const EditResult full = InsertInputColumn(*ws, 2);
    EXPECT_FALSE(full.changed);
    EXPECT_EQ(full.message, "Out of Columns!");
    EXPECT_EQ(CopyBlock(*ws, TableId::Input, {1, 1, 250, 4}), before);
}

} // namespace
} // namespace statrix
