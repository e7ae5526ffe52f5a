// Clipboard text of result grid ranges.
#include "doe/gridcopy.h"

#include "workspace/clipboardtext.h"

namespace statrix {

// A range with equal corners gives one cell and its line end; one whose bottom is less than its
// top gives no lines.
std::string CopyGridRange(const TextGrid& grid, const GridRange& range) {
    ClipboardTextWriter text;
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) text.Cell(grid.Cell(c, r));
        text.EndLine();
    }
    return text.Take();
}

// The empty first cell stands over the row names, so that each heading lines up with its own
// column when pasted.
std::string CopyGridRangeWithLegend(const TextGrid& grid, const GridRange& range) {
    ClipboardTextWriter text;
    text.Cell("");
    for (int c = range.left; c <= range.right; ++c) text.Cell(grid.Cell(c, 0));
    text.EndLine();
    for (int r = range.top; r <= range.bottom; ++r) {
        text.Cell(grid.Cell(0, r));
        for (int c = range.left; c <= range.right; ++c) text.Cell(grid.Cell(c, r));
        text.EndLine();
    }
    return text.Take();
}

} // namespace statrix
