/*
 * Gathers a sheet's cells in sheet coordinates and turns them into a grid counted from the block's
 * corner. Add filters each cell and appends its texts to one shared string, which the cell refers
 * to by offset. Finish sorts the cells, drops repeated and merged-over ones, settles the left edge
 * and shifts what remains. It moves the cells and the string out, so it comes once, after all Add
 * and AddMerge calls.
 */
#include "documents/sheetgridbuilder.h"

#include <algorithm>
#include <limits>

namespace statrix {

// Without a range, top_ and left_ stay 0, which Add and Finish read as "not known yet".
SheetGridBuilder::SheetGridBuilder(const CellRange* range, size_t maxRows)
    : typed_(range != nullptr), range_(range ? *range : CellRange{}), maxRows_(maxRows) {
    if (typed_) {
        top_ = range_.firstRow;
        left_ = range_.firstColumn;
    }
}

void SheetGridBuilder::Add(int row, int column, SheetCellKind kind, std::string_view text,
                           std::string_view dateText) {
    // Cells beyond the largest sheet (1,048,576 rows by 16,384 columns, XFD) are not the sheet's.
    if (text.empty() || row < 1 || column < 1 || row > 1048576 || column > 16384) return;
    if (typed_ && (row < range_.firstRow || row > range_.lastRow || column < range_.firstColumn ||
                   column > range_.lastColumn))
        return;
    // The first row met becomes the top, which is right only because rows arrive in ascending
    // order.
    if (top_ == 0) top_ = row;
    lastRow_ = std::max(lastRow_, row);
    // lastRow_ is already updated, so Finish can count this row as left out. With top_ 5 and
    // maxRows_ 1000, row 1004 is the last one kept.
    if (static_cast<size_t>(row - top_) >= maxRows_) return; // only counted
    // The used range's first column is known only at the end; a cell that lies too far right
    // of the leftmost column met so far lies too far right of the final one as well.
    if (!typed_ && (left_ == 0 || column < left_)) left_ = column;
    if (column - left_ >= MaxImportColumns) {
        if (firstDroppedRow_ == 0) firstDroppedRow_ = row;
        return;
    }
    // Offsets are 32-bit, so a cell whose texts would take the string past that range is skipped
    // before anything is appended.
    if (text_.size() + text.size() + dateText.size() > std::numeric_limits<std::uint32_t>::max())
        return;
    SheetCell cell;
    cell.offset = static_cast<std::uint32_t>(text_.size());
    cell.length = static_cast<std::uint32_t>(text.size());
    cell.dateLength = static_cast<std::uint32_t>(dateText.size());
    cell.row = static_cast<std::uint32_t>(row);
    cell.column = static_cast<std::uint16_t>(std::min(column, 65535));
    cell.kind = kind;
    text_.append(text);
    // The date text follows the cell's text directly, so it starts at offset + length and needs no
    // offset of its own.
    text_.append(dateText);
    cells_.push_back(cell);
}

SheetGrid SheetGridBuilder::Finish(std::string sheetName) {
    SheetGrid grid;
    grid.ok = true;
    grid.sheetName = std::move(sheetName);
    const auto before = [](const SheetCell& a, const SheetCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    // The sort is stable so that cells at the same place stay in order of arrival, and the unique
    // step below then keeps the earliest. The row search for merged areas needs this order too.
    if (!std::is_sorted(cells_.begin(), cells_.end(), before))
        std::stable_sort(cells_.begin(), cells_.end(), before);
    // A cell written twice keeps its first value.
    cells_.erase(std::unique(cells_.begin(), cells_.end(),
                             [](const SheetCell& a, const SheetCell& b) {
                                 return a.row == b.row && a.column == b.column;
                             }),
                 cells_.end());
    // Cells covered by a merged area lose their values (a spreadsheet shows only the top-left).
    std::vector<bool> covered;
    // The marks share their indices with cells_, so nothing may be removed from cells_ until the
    // loop that applies them.
    if (!merges_.empty()) {
        covered.assign(cells_.size(), false);
        for (const CellRange& m : merges_) {
            const std::uint32_t firstRow = static_cast<std::uint32_t>(std::max(m.firstRow, 1));
            const auto rowStart =
                std::lower_bound(cells_.begin(), cells_.end(), firstRow,
                                 [](const SheetCell& c, std::uint32_t r) { return c.row < r; });
            for (auto it = rowStart;
                 it != cells_.end() && it->row <= static_cast<std::uint32_t>(m.lastRow); ++it) {
                const bool inside = it->column >= m.firstColumn && it->column <= m.lastColumn;
                const bool topLeft =
                    it->row == firstRow && it->column == static_cast<std::uint16_t>(m.firstColumn);
                if (inside && !topLeft) covered[static_cast<size_t>(it - cells_.begin())] = true;
            }
        }
    }
    // The left edge is found again from the surviving cells, since a merged-over cell may have set
    // it. If column A held only such cells and the next value is in C, left_ becomes 3.
    if (!typed_) left_ = 0;
    int right = 0;
    size_t kept = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (!covered.empty() && covered[i]) continue;
        const SheetCell& c = cells_[i];
        if (!typed_ && (left_ == 0 || c.column < left_)) left_ = c.column;
        // Compacting in place is safe because `kept` never passes `i`.
        cells_[kept++] = c;
    }
    cells_.resize(kept);
    kept = 0;
    int lastKeptRow = 0;
    for (const SheetCell& c : cells_) {
        // Add tested against the leftmost column known at the time; left_ may have moved left
        // since, so a cell accepted then can be too far right now. Its row may also precede the
        // one recorded, hence the minimum.
        if (c.column - left_ >= MaxImportColumns) {
            if (firstDroppedRow_ == 0 || static_cast<int>(c.row) < firstDroppedRow_)
                firstDroppedRow_ = static_cast<int>(c.row);
            continue;
        }
        SheetCell shifted = c;
        shifted.row = c.row - static_cast<std::uint32_t>(top_);
        shifted.column = static_cast<std::uint16_t>(c.column - left_);
        right = std::max(right, static_cast<int>(c.column));
        lastKeptRow = std::max(lastKeptRow, static_cast<int>(c.row));
        cells_[kept++] = shifted;
    }
    cells_.resize(kept);
    // With no cells and no range, the block becomes the single cell at row 1, column 1, with 0
    // columns and 0 rows.
    if (top_ == 0) top_ = 1;
    if (left_ == 0) left_ = 1;
    if (typed_) {
        grid.block = range_;
        // A typed range keeps its full width, up to the limit, even where its columns are blank.
        grid.columns = std::min(range_.lastColumn - range_.firstColumn + 1, MaxImportColumns);
    } else {
        grid.block = {top_, left_, std::max(lastRow_, top_), std::max(right, left_)};
        grid.columns = right == 0 ? 0 : right - left_ + 1;
    }
    // Counts from the block's top to the last row with a value, so blank rows at the end of a
    // typed range don't count. Rows 3 to 12 with maxRows_ 8 give 10 used, 8 kept and 2 left out.
    const size_t usedRows = lastRow_ == 0 ? 0 : static_cast<size_t>(lastRow_ - top_ + 1);
    grid.rows = std::min(usedRows, maxRows_);
    if (!typed_ && lastKeptRow == 0) grid.rows = 0;
    grid.rowsLeftOut = usedRows - std::min(usedRows, maxRows_);
    grid.firstRowBeyondColumns = firstDroppedRow_;
    grid.cells = std::move(cells_);
    grid.text = std::move(text_);
    return grid;
}

} // namespace statrix
