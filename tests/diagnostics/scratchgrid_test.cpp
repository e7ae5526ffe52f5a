// The scratch grid of the window "Debug": its shape, the copied text and the cleared area.
#include "diagnostics/scratchgrid.h"

#include <gtest/gtest.h>

namespace statrix {
namespace {

TEST(ScratchGridTest, CopiesABlockAsTabSeparatedLinesEndedByCrLf) {
    TextGrid grid = MakeScratchGrid();
    EXPECT_EQ(grid.ColCount(), 500);
    EXPECT_EQ(grid.RowCount(), 10000);
    EXPECT_EQ(grid.ColWidth(0), 200);
    EXPECT_EQ(grid.ColWidth(1), 60);
    grid.SetCell(1, 1, "a");
    grid.SetCell(3, 1, "c");
    grid.SetCell(2, 2, "x y");
    EXPECT_EQ(CopyScratchBlock(grid, {1, 1, 3, 2}), "a\t\tc\r\n\tx y\t\r\n");
    // A block reaching beyond the grid is cut to it.
    grid.SetCell(499, 9999, "last");
    EXPECT_EQ(CopyScratchBlock(grid, {499, 9999, 600, 20000}), "last\r\n");
    EXPECT_EQ(CopyScratchBlock(grid, {}), "");
}

TEST(ScratchGridTest, ClearEmptiesRowsToThousandOfColumnsToHundred) {
    TextGrid grid = MakeScratchGrid();
    const struct {
        int col, row;
        bool cleared;
    } cells[] = {{0, 0, true},     {100, 1000, true}, {101, 0, false},
                 {0, 1001, false}, {50, 500, true},   {499, 9999, false}};
    for (const auto& c : cells) grid.SetCell(c.col, c.row, "v");
    ClearScratchGrid(grid);
    for (const auto& c : cells)
        EXPECT_EQ(grid.Cell(c.col, c.row).empty(), c.cleared) << c.col << ", " << c.row;
}

} // namespace
} // namespace statrix
