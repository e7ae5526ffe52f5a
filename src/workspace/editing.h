// Spreadsheet editing of the workspace tables: copying a selected block as clipboard text,
// cutting it, pasting clipboard text, and deleting or inserting input columns. The operations
// change the workspace and say what they changed; they never show anything, and the caller runs
// Recalculate afterwards.
#pragma once

#include "workspace/workspace.h"
#include "workspace/workspaceactions.h"

#include <string>
#include <string_view>

namespace statrix {

// A selected block in grid coordinates (column, row), both ends inclusive.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// What an editing operation did.
struct EditResult {
    bool changed = false; // cells changed: the caller recalculates and refreshes the view
    int firstCol = 0;     // the grid columns that changed, when `changed`
    int lastCol = -1;
    int firstRow = 0; // a paste: the rows it wrote
    int lastRow = -1;
    std::string message; // for an information box; empty when there is nothing to say
};

TextGrid& TableGrid(Workspace& ws, TableId table);
const TextGrid& TableGrid(const Workspace& ws, TableId table);

// The block as clipboard text. The input table writes a cell that holds a number as its parsed
// value at full precision (general number text), any other cell as its text; the result table
// writes its typed tolerances at full precision in the same way; the other cells are written as
// shown. The block is cut to the table's cells.
std::string CopyBlock(const Workspace& ws, TableId table, CellRect rect);

// "Copy &inc legend" of the result table: in Basic and Weibull modes a heading line with the
// input column names (their letters where a name is empty); in GRR and DOE modes the three
// level strip rows and an empty line; then each row with its label.
std::string CopyResultWithLegend(const Workspace& ws, CellRect rect);

// "Copy &inc legend" of the GRR table: an empty line, then each row with its label.
std::string CopyGrrWithLegend(const Workspace& ws, CellRect rect);

// Copies the block into `clipboardText`, then empties its cells. Cut input columns are read
// again at the next recalculation.
EditResult CutBlock(Workspace& ws, TableId table, CellRect rect, std::string& clipboardText);

// Pastes clipboard text with its first field at (left, top). Fields that fall outside the table
// are left out and the result's message says how many columns and rows were dropped. Input
// columns that receive text are read again at the next recalculation.
EditResult PasteText(Workspace& ws, TableId table, int left, int top, std::string_view text);

extern const char* const kOutOfColumnsMessage; // "Out of Columns!"

// Deletes input column c (c >= 1): every column to its right moves one to the left with its
// name, cells, cached texts and values; the last used column becomes empty.
EditResult DeleteInputColumn(Workspace& ws, int c);

// Inserts an empty input column at c (c >= 1): column c and those to its right move one to the
// right. When the last column of the table is in use nothing moves and the message is
// kOutOfColumnsMessage.
EditResult InsertInputColumn(Workspace& ws, int c);

// The tables "Column width" sets.
struct ColumnWidthTables {
    bool input = true;
    bool result = false; // the result table and the level strip
    bool factorial = false;
};
constexpr int kMinInputColumnWidth = 60;
constexpr int kMaxColumnWidth = 2000;

// "Column width": every column of the chosen tables gets `width` pixels and the row-label column
// its fixed width again (input table 38, result table 90, factorial table 32); the level strip
// has no label column. Input columns are never narrower than 60 pixels; every width is kept
// between 1 and kMaxColumnWidth pixels. The linked result widths follow (LinkResultWidths);
// returns true when result columns changed, in which case the caller rebuilds the result table.
bool SetColumnWidths(Workspace& ws, int width, ColumnWidthTables tables);

} // namespace statrix
