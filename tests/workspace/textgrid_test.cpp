// TextGrid: addressing outside the shape, hidden cells of a smaller shape, clearing, texts of
// every length through rewrites, storage growing with the shape, copies, and the column stamps.
#include "workspace/textgrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statrix {
namespace {

TEST(TextGridTest, OutsideTheShapeReadsEmptyAndIgnoresWrites) {
    TextGrid grid(3, 4);
    grid.SetCell(2, 3, "x");
    EXPECT_EQ(grid.Cell(2, 3), "x");
    grid.SetCell(3, 0, "y");
    grid.SetCell(0, 4, "y");
    grid.SetCell(-1, 0, "y");
    EXPECT_EQ(grid.Cell(3, 0), "");
    EXPECT_EQ(grid.Cell(0, -1), "");
    EXPECT_EQ(grid.UsedRows(2), 4);
    EXPECT_EQ(grid.UsedRows(1), 0);
    EXPECT_EQ(grid.UsedRows(7), 0);
}

TEST(TextGridTest, SmallerShapeHidesCellsUntilCleared) {
    TextGrid grid(5, 10);
    grid.SetCell(4, 9, "far");
    grid.SetCell(1, 1, "near");
    grid.SetColCount(2);
    grid.SetRowCount(5);
    EXPECT_EQ(grid.Cell(4, 9), "");
    EXPECT_EQ(grid.StoredRows(1), 2);
    grid.SetColCount(5);
    grid.SetRowCount(10);
    EXPECT_EQ(grid.Cell(4, 9), "far"); // a mode with a smaller table loses nothing

    grid.SetColCount(2);
    grid.Clear(1); // drops hidden cells too
    grid.SetColCount(5);
    EXPECT_EQ(grid.Cell(4, 9), "");
    EXPECT_EQ(grid.Cell(1, 1), "");
}

TEST(TextGridTest, RevisionCountsChangesOnly) {
    TextGrid grid(2, 2);
    grid.SetCell(1, 1, "a");
    const auto revision = grid.Revision();
    grid.SetCell(1, 1, "a"); // same text: nothing to refresh
    grid.SetCell(0, 0, "");  // empty cell stays empty
    EXPECT_EQ(grid.Revision(), revision);
    grid.SetCell(1, 1, "b");
    EXPECT_GT(grid.Revision(), revision);
}

TEST(TextGridTest, TextsOfEveryLengthSurviveRewrites) {
    // Up to 7 bytes a text sits in its cell's slot, longer ones in the column's pool, which is
    // rewritten once replaced texts outweigh the live ones.
    const std::vector<std::string> texts = {"",
                                            "1",
                                            "12.3456",
                                            "12.34567",
                                            "Länge µm",
                                            std::string("a\0b\0c", 5),
                                            std::string(5000, 'x')};
    TextGrid grid(2, 400);
    for (int round = 0; round < 30; ++round)
        for (int r = 0; r < 400; ++r)
            grid.SetCell(1, r,
                         texts[static_cast<size_t>(r + round) % texts.size()] +
                             (r % 3 == 0 ? "" : std::to_string(round)));
    for (int r = 0; r < 400; ++r)
        EXPECT_EQ(grid.Cell(1, r),
                  texts[static_cast<size_t>(r + 29) % texts.size()] + (r % 3 == 0 ? "" : "29"))
            << r;

    // A text taken from the grid itself, while the column grows under it.
    grid.SetCell(1, 399, std::string(300, 'y'));
    for (int r = 0; r < 10; ++r) grid.SetCell(1, r, grid.Cell(1, 399));
    EXPECT_EQ(grid.Cell(1, 9), std::string(300, 'y'));

    grid.ClearColumn(1, 5);
    EXPECT_EQ(grid.Cell(1, 4), std::string(300, 'y'));
    EXPECT_EQ(grid.Cell(1, 5), "");
    EXPECT_EQ(grid.UsedRows(1), 5);
}

TEST(TextGridTest, StorageGrowsWithTheShapeAndCopiesStandAlone) {
    TextGrid grid(2, 3);
    grid.SetCell(1, 2, "short");
    grid.SetCell(0, 1, std::string(20, 'p'));
    grid.SetRowCount(50);
    grid.SetColCount(4);
    // A text read from the grid itself while its storage grows to the new shape.
    grid.SetCell(3, 49, grid.Cell(1, 2));
    EXPECT_EQ(grid.Cell(3, 49), "short");
    EXPECT_EQ(grid.Cell(1, 2), "short");
    EXPECT_EQ(grid.Cell(0, 1), std::string(20, 'p'));

    TextGrid copy = grid;
    copy.SetCell(1, 2, "changed");
    copy.SetCell(2, 40, "new");
    copy.SetRowCount(80);
    copy.SetCell(0, 79, copy.Cell(0, 1));          // beyond the rows the copy took room for
    copy.SetCell(1, 2, copy.Cell(1, 2).substr(2)); // a part of the cell's own text
    EXPECT_EQ(grid.Cell(1, 2), "short");
    EXPECT_EQ(grid.Cell(2, 40), "");
    EXPECT_EQ(copy.Cell(3, 49), "short");
    EXPECT_EQ(copy.Cell(1, 2), "anged");
    EXPECT_EQ(copy.Cell(0, 79), std::string(20, 'p'));
    grid = copy;
    EXPECT_EQ(grid.Cell(2, 40), "new");
    EXPECT_EQ(grid.UsedRows(0), 80);
    grid.ClearColumn(0, 2);
    EXPECT_EQ(grid.UsedRows(0), 2);
    EXPECT_EQ(copy.UsedRows(0), 80);
}

// The block holds the rows written so far and grows row by row past them: every cell written
// before a growth, short and pooled, in every column, reads back after it.
TEST(TextGridTest, CellsSurviveTheBlockGrowingDownTheRows) {
    TextGrid grid(3, 3000);
    grid.SetCell(2, 0, "C");
    grid.SetCell(1, 1, std::string(12, 'n'));
    for (int r = 1; r < 3000; r += 7) grid.SetCell(0, r, std::to_string(r));
    grid.ReserveRows(600);
    grid.SetCell(2, 599, "x");
    grid.SetCell(1, 2999, grid.Cell(1, 1));
    EXPECT_EQ(grid.Cell(2, 0), "C");
    EXPECT_EQ(grid.Cell(2, 599), "x");
    EXPECT_EQ(grid.Cell(1, 1), std::string(12, 'n'));
    EXPECT_EQ(grid.Cell(1, 2999), std::string(12, 'n'));
    for (int r = 1; r < 3000; r += 7) ASSERT_EQ(grid.Cell(0, r), std::to_string(r)) << r;
    EXPECT_EQ(grid.UsedRows(0), 2998); // the last row written is 2997
    EXPECT_EQ(grid.UsedRows(2), 600);
}

// The in-place rewrite of a short cell must do what SetColumnCell does, whatever the cell held:
// the same text, the same answer, the same stamp change; long texts and cells beyond the stored
// rows take SetColumnCell's way.
TEST(TextGridTest, ReplaceShortCellActsAsSetColumnCell) {
    const std::vector<std::string> olds = {"", "1", "12.3456", std::string(20, 'o')};
    const std::vector<std::string> news = {"",        "1",        "12.35",
                                           "1234567", "12.34567", std::string(30, 'n')};
    for (const std::string& old : olds) {
        for (const std::string& text : news) {
            for (const int row : {2, 8}) { // within the stored rows, and beyond them
                TextGrid replaced(2, 10), set(2, 10);
                for (TextGrid* g : {&replaced, &set}) {
                    g->SetCell(1, 4, "x");
                    g->SetCell(1, 2, old);
                }
                const auto stampReplaced = replaced.ColumnStamp(1);
                const auto stampSet = set.ColumnStamp(1);
                EXPECT_EQ(replaced.ReplaceShortCell(1, row, text), set.SetColumnCell(1, row, text))
                    << old << " -> " << text << " at " << row;
                EXPECT_EQ(replaced.Cell(1, row), set.Cell(1, row));
                EXPECT_EQ(replaced.ColumnStamp(1) != stampReplaced, set.ColumnStamp(1) != stampSet);
                EXPECT_EQ(replaced.Cell(1, 4), "x");
            }
        }
    }
    // The text may be the cell's own.
    TextGrid grid(2, 5);
    grid.SetCell(1, 1, "12.3");
    EXPECT_FALSE(grid.ReplaceShortCell(1, 1, grid.Cell(1, 1)));
    grid.SetCell(1, 2, "7.25");
    EXPECT_TRUE(grid.ReplaceShortCell(1, 1, grid.Cell(1, 2).substr(0, 3)));
    EXPECT_EQ(grid.Cell(1, 1), "7.2");
}

TEST(TextGridTest, ColumnStampFollowsTheColumnsContent) {
    TextGrid grid(3, 5);
    grid.SetCell(1, 1, "a");
    const auto a = grid.ColumnStamp(1);
    grid.SetCell(2, 1, "b");
    grid.SetCell(1, 1, "a"); // unchanged
    EXPECT_EQ(grid.ColumnStamp(1), a);
    grid.SetCell(1, 2, "c");
    EXPECT_NE(grid.ColumnStamp(1), a);

    // A shape change hides or shows cells: every column counts as changed.
    const auto c = grid.ColumnStamp(1);
    grid.SetRowCount(2);
    EXPECT_NE(grid.ColumnStamp(1), c);

    // Another grid never shares a stamp with a different content.
    TextGrid other;
    other.CopyFrame(grid);
    EXPECT_NE(other.ColumnStamp(1), grid.ColumnStamp(1));
    EXPECT_EQ(grid.ColumnStamp(3), 0u);
}

} // namespace
} // namespace statrix
