// Collects the cells of one sheet, as a reader meets them row by row, into a SheetGrid: only the
// cells of the block (the typed range, or the used range found as the cells come), at most
// `maxRows` rows and MaxImportColumns columns of it, counting what lies beyond.
#pragma once

#include "documents/workbook.h"

#include <string_view>
#include <vector>

namespace statrix {

class SheetGridBuilder {
public:
    SheetGridBuilder(const CellRange* range, size_t maxRows);

    // A cell at sheet row `row` and column `column` (from 1); empty texts are no cells. Rows come
    // in ascending order; within a row the columns in any order.
    void Add(int row, int column, SheetCellKind kind, std::string_view text,
             std::string_view dateText = {});
    // True when a row that low is kept or still counts for the rows left out; a reader may skip
    // the cells of a row for which this is false.
    bool RowBeyondBlock(int row) const { return typed_ && row > range_.lastRow; }
    // A merged area: only its top-left cell keeps a value.
    void AddMerge(const CellRange& merged) { merges_.push_back(merged); }

    SheetGrid Finish(std::string sheetName);

private:
    bool typed_;
    CellRange range_;
    size_t maxRows_;
    int top_ = 0;     // the block's first row (0 until known)
    int left_ = 0;    // the block's first column (0 until known)
    int lastRow_ = 0; // the last row of the block that holds a value
    int firstDroppedRow_ = 0;
    std::vector<SheetCell> cells_; // sheet rows and columns until Finish
    std::string text_;
    std::vector<CellRange> merges_;
};

} // namespace statrix
