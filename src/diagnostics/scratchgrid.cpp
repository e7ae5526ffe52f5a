// The scratch grid of the window "Debug".
#include "diagnostics/scratchgrid.h"

#include "workspace/clipboardtext.h"

#include <algorithm>

namespace statrix {

TextGrid MakeScratchGrid() {
    TextGrid grid(ScratchColumns, ScratchRows, 60);
    grid.SetFixed(1, 1);
    grid.SetColWidth(0, 200);
    return grid;
}

std::string CopyScratchBlock(const TextGrid& grid, CellRect rect) {
    // The rectangle is a copy, so clamping it does not touch the caller's. A block wholly outside
    // the grid turns empty: with 500 columns, a left edge of 500 meets a right edge cut to 499,
    // and the result is an empty text.
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, grid.ColCount() - 1);
    rect.bottom = std::min(rect.bottom, grid.RowCount() - 1);
    ClipboardTextWriter text;
    if (rect.Empty()) return {};
    for (int r = rect.top; r <= rect.bottom; ++r) {
        for (int c = rect.left; c <= rect.right; ++c) text.Cell(grid.Cell(c, r));
        text.EndLine();
    }
    return text.Take();
}

void ClearScratchGrid(TextGrid& grid) {
    // The smaller of the two limits is used, so a grid with fewer than 101 columns is not read
    // past its end.
    for (int c = 0; c < std::min(ScratchClearColumns, grid.ColCount()); ++c) {
        // Rows beyond the cleared area keep their text.
        const int stored = std::min(grid.StoredRows(c), ScratchClearRows);
        // Only rows the column really stores are visited: with 40 stored rows the loop makes 40
        // steps, not 1001. Cells that are already empty are not written again.
        for (int r = 0; r < stored; ++r)
            if (!grid.Cell(c, r).empty()) grid.SetCell(c, r, {});
    }
}

} // namespace statrix
