// TextGrid: addressing outside the shape, hidden cells of a smaller shape, clearing.
#include "workspace/textgrid.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace statrix
