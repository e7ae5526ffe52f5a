// Writing tool results into the input table through the workspace's edit rules.
#include "tools/inputwriting.h"

#include "workspace/edithistory.h"
#include "workspace/workspaceactions.h"

#include <algorithm>

namespace statrix::tools {

// Puts text into the input and result tables and marks each accepted write as an edit of the
// workspace. For an input column, the span of requested rows is recorded before the first cell
// changes, then the cells are written in list order, and the returned range covers the rows whose
// text really changed.
EditResult WriteInputColumn(Workspace& ws, int column, const std::vector<CellWrite>& cells) {
    EditResult result;
    TextGrid& input = ws.data.InputTable;
    if (column < 1 || column >= input.ColCount()) return result;
    int first = -1, last = -1;
    int low = input.RowCount(), high = -1;
    for (const CellWrite& cell : cells) {
        low = std::min(low, cell.row);
        high = std::max(high, cell.row);
    }
    RecordInputCells(ws, {column, std::max(low, 2), column, high});
    for (const CellWrite& cell : cells) {
        if (cell.row < 2 || cell.row >= input.RowCount()) continue;
        // Equal text is no change, so a list that repeats the table's contents returns an
        // unchanged result and marks no edit.
        if (input.Cell(column, cell.row) == cell.text) continue;
        input.SetCell(column, cell.row, cell.text);
        // Changes in rows 5, 3 and 9 take first through 5, 3, 3 and last through 5, 5, 9.
        first = first < 0 ? cell.row : std::min(first, cell.row);
        last = std::max(last, cell.row);
    }
    if (first < 0) return result;
    MarkCellEdited(ws, TableId::Input, column, first);
    result.changed = true;
    result.firstCol = result.lastCol = column;
    result.firstRow = first;
    result.lastRow = last;
    return result;
}

void WriteResultSetting(Workspace& ws, int column, int row, const std::string& text) {
    if (!ws.tables.ResultTable.Contains(column, row) || row < 1 || row >= ResultSettingRows) return;
    ws.tables.ResultTable.SetCell(column, row, text);
    MarkCellEdited(ws, TableId::Result, column, row);
}

} // namespace statrix::tools
