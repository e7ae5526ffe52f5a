// Spreadsheet editing of the workspace tables: copy, cut and paste through clipboard text, and
// the column delete and insert of the input table.
#include "workspace/editing.h"

#include "numeric/numbertext.h"
#include "workspace/clipboardtext.h"
#include "workspace/edithistory.h"
#include "workspace/modes.h"

#include <algorithm>

namespace statrix {

const char* const kOutOfColumnsMessage = "Out of Columns!";

TextGrid& TableGrid(Workspace& ws, TableId table) {
    switch (table) {
    case TableId::Input:
        return ws.data.InputTable;
    case TableId::Result:
        return ws.tables.ResultTable;
    case TableId::Factorial:
        return ws.tables.FactorialTable;
    case TableId::Grr:
        return ws.tables.GrrTable;
    case TableId::Weibull:
        return ws.tables.WeibullTable;
    }
    return ws.data.InputTable;
}

const TextGrid& TableGrid(const Workspace& ws, TableId table) {
    return TableGrid(const_cast<Workspace&>(ws), table);
}

namespace {

// The rectangle cut to the table's cells (empty when it lies outside).
CellRect ClampToGrid(const TextGrid& grid, CellRect rect) {
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, grid.ColCount() - 1);
    rect.bottom = std::min(rect.bottom, grid.RowCount() - 1);
    return rect;
}

// Whether input cell (c, r) holds a number read by the last recalculation: its cached text is
// not empty and still the text of the cell (an edit not yet read shows a different text).
bool HoldsNumber(const Workspace& ws, int c, int r) {
    if (c < 1 || c > MaxAnalysisColumns || r < 2 || r >= ws.data.CellTextCache.Rows()) return false;
    if (!ws.data.CellTextCache.HasNumber(c, r)) return false;
    return ws.data.CellTextCache(c, r) == ws.data.InputTable.Cell(c, r);
}

// Every cell change of a table goes through the edit rules of the workspace: flags, and the
// rereading of input columns.
void MarkColumnsEdited(Workspace& ws, TableId table, int firstCol, int lastCol, int row) {
    if (table == TableId::Factorial) {
        MarkCellEdited(ws, table, firstCol, row); // the level groups all change at once
        return;
    }
    for (int c = firstCol; c <= lastCol; ++c) MarkCellEdited(ws, table, c, row);
}

std::string CountText(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

template <typename T> void SwapArrayColumns(ColumnArray<T>& array, int a, int b) {
    std::swap_ranges(array.Column(a), array.Column(a) + array.Rows(), array.Column(b));
}

// Exchanges the workspace arrays of input columns a and b.
void SwapInputArrays(Workspace& ws, int a, int b) {
    ws.data.CellTextCache.SwapColumns(a, b);
    SwapArrayColumns(ws.analysis.CellValues, a, b);
    SwapArrayColumns(ws.data.CellValuesBackup, a, b);
    SwapArrayColumns(ws.analysis.CellValid, a, b);
    // A suspension mark belongs to its cell.
    SwapArrayColumns(ws.life.SuspensionMarks, a, b);
}

void ClearInputArrays(Workspace& ws, int c) {
    ws.data.CellTextCache.ClearColumn(c);
    ws.analysis.CellValues.FillColumn(c, 0.0);
    ws.data.CellValuesBackup.FillColumn(c, 0.0);
    ws.analysis.CellValid.FillColumn(c, 0);
    ws.life.SuspensionMarks.FillColumn(c, 0);
}

// Cell texts of rows 1 to `lastRow`: column `to` takes the texts of column `from`.
void MoveColumnText(TextGrid& grid, int from, int to, int lastRow) {
    for (int r = 1; r <= lastRow; ++r) grid.SetCell(to, r, grid.Cell(from, r));
}

void ClearColumnText(TextGrid& grid, int c, int lastRow) {
    for (int r = 1; r <= lastRow; ++r) grid.SetCell(c, r, {});
}

} // namespace

std::string CopyBlock(const Workspace& ws, TableId table, CellRect rect) {
    const TextGrid& grid = TableGrid(ws, table);
    rect = ClampToGrid(grid, rect);
    ClipboardTextWriter out;
    if (rect.Empty()) return {};
    const bool input = table == TableId::Input;
    const bool result = table == TableId::Result;
    for (int r = rect.top; r <= rect.bottom; ++r) {
        for (int c = rect.left; c <= rect.right; ++c) {
            if (input && HoldsNumber(ws, c, r))
                out.Cell(GeneralNumberText(ws.data.CellValuesBackup(c, r)));
            else if (result && ShowsToleranceValue(ws, c, r))
                out.Cell(GeneralNumberText(*ToleranceValue(ws, c, r)));
            else
                out.Cell(grid.Cell(c, r));
        }
        out.EndLine();
    }
    return out.Take();
}

std::string CopyResultWithLegend(const Workspace& ws, CellRect rect) {
    const TextGrid& result = ws.tables.ResultTable;
    rect = ClampToGrid(result, rect);
    rect.left = std::max(rect.left, 1); // the labels are written with every row
    if (rect.Empty()) return {};
    ClipboardTextWriter out;
    if (ModeOf(ws).resultColumnsAreLevelGroups) {
        // Letters, factor names and level names of the level strip; strip column c - 1 stands
        // over result column c.
        for (int stripRow = 0; stripRow < 3; ++stripRow) {
            out.Cell(" ");
            for (int c = rect.left; c <= rect.right; ++c)
                out.Cell(ws.tables.LevelStrip.Cell(c - 1, stripRow));
            out.EndLine();
        }
        out.EndLine();
    } else {
        out.Cell("");
        for (int c = rect.left; c <= rect.right; ++c) {
            const std::string_view name = ws.data.InputTable.Cell(c, 1);
            out.Cell(name.empty() ? ws.data.InputTable.Cell(c, 0) : name);
        }
        out.EndLine();
    }
    for (int r = rect.top; r <= rect.bottom; ++r) {
        out.Cell(result.Cell(0, r));
        for (int c = rect.left; c <= rect.right; ++c) out.Cell(result.Cell(c, r));
        out.EndLine();
    }
    return out.Take();
}

std::string CopyGrrWithLegend(const Workspace& ws, CellRect rect) {
    const TextGrid& grr = ws.tables.GrrTable;
    rect = ClampToGrid(grr, rect);
    rect.left = std::max(rect.left, 1);
    if (rect.Empty()) return {};
    ClipboardTextWriter out;
    out.EndLine();
    for (int r = rect.top; r <= rect.bottom; ++r) {
        out.Cell(grr.Cell(0, r));
        for (int c = rect.left; c <= rect.right; ++c) out.Cell(grr.Cell(c, r));
        out.EndLine();
    }
    return out.Take();
}

EditResult CutBlock(Workspace& ws, TableId table, CellRect rect, std::string& clipboardText) {
    TextGrid& grid = TableGrid(ws, table);
    rect = ClampToGrid(grid, rect);
    clipboardText = CopyBlock(ws, table, rect);
    EditResult result;
    if (rect.Empty()) return result;
    if (table == TableId::Input) RecordInputCells(ws, rect);
    for (int c = rect.left; c <= rect.right; ++c)
        for (int r = rect.top; r <= rect.bottom; ++r) grid.SetCell(c, r, {});
    MarkColumnsEdited(ws, table, rect.left, rect.right, rect.top);
    result.changed = true;
    result.firstCol = rect.left;
    result.lastCol = rect.right;
    return result;
}

EditResult PasteText(Workspace& ws, TableId table, int left, int top, std::string_view text) {
    TextGrid& grid = TableGrid(ws, table);
    EditResult result;
    if (!grid.Contains(left, top)) return result;
    const ClipboardBlock block(text);
    if (block.Rows() == 0) return result;

    const int roomCols = grid.ColCount() - left;
    const int roomRows = grid.RowCount() - top;
    if (table == TableId::Input)
        RecordInputCells(ws, {left, top, left + std::min(block.Columns(), roomCols) - 1,
                              top + std::min(block.Rows(), roomRows) - 1});
    // Column-wise, as the grid stores its cells: each column grows once, in order.
    block.ForEachField(roomCols, roomRows, [&](int k, int r, std::string_view field) {
        grid.SetCell(left + k, top + r, field);
    });

    const int lastCol = left + std::min(block.Columns(), roomCols) - 1;
    MarkColumnsEdited(ws, table, left, lastCol, top);
    result.changed = true;
    result.firstCol = left;
    result.lastCol = lastCol;
    result.firstRow = top;
    result.lastRow = top + std::min(block.Rows(), roomRows) - 1;

    const int droppedCols = std::max(0, block.Columns() - roomCols);
    const int droppedRows = std::max(0, block.Rows() - roomRows);
    if (droppedCols > 0 || droppedRows > 0) {
        std::string dropped;
        if (droppedCols > 0) dropped = CountText(droppedCols, "column", "columns");
        if (droppedRows > 0) {
            if (!dropped.empty()) dropped += " and ";
            dropped += CountText(droppedRows, "row", "rows");
        }
        const bool one = dropped == "1 column" || dropped == "1 row";
        result.message = "The pasted block is larger than the table: " + dropped +
                         (one ? " was left out." : " were left out.");
    }
    return result;
}

EditResult DeleteInputColumn(Workspace& ws, int c) {
    EditResult result;
    TextGrid& input = ws.data.InputTable;
    if (c < 1 || c >= input.ColCount()) return result;
    const Extent used = UsedInputExtent(ws);
    const int last = used.columns;
    if (c > last) return result; // an empty column right of the data: nothing moves
    RecordInputColumns(ws, c, last);
    for (int k = c; k < last; ++k) {
        MoveColumnText(input, k + 1, k, used.rows);
        SwapInputArrays(ws, k, k + 1);
    }
    // The deleted column has travelled to the last used place, which becomes empty.
    ClearColumnText(input, last, used.rows);
    ClearInputArrays(ws, last);
    MarkColumnsEdited(ws, TableId::Input, c, last, 1);
    result.changed = true;
    result.firstCol = c;
    result.lastCol = last;
    return result;
}

EditResult InsertInputColumn(Workspace& ws, int c) {
    EditResult result;
    TextGrid& input = ws.data.InputTable;
    if (c < 1 || c >= input.ColCount()) return result;
    const Extent used = UsedInputExtent(ws);
    const int last = used.columns;
    if (last >= input.ColCount() - 1) {
        result.message = kOutOfColumnsMessage;
        return result;
    }
    if (c > last) return result; // inserting right of the data moves nothing
    RecordInputColumns(ws, c, last + 1);
    for (int k = last; k >= c; --k) {
        MoveColumnText(input, k, k + 1, used.rows);
        SwapInputArrays(ws, k, k + 1);
    }
    // The empty column from beyond the data has travelled to c.
    ClearColumnText(input, c, used.rows);
    ClearInputArrays(ws, c);
    MarkColumnsEdited(ws, TableId::Input, c, last + 1, 1);
    result.changed = true;
    result.firstCol = c;
    result.lastCol = last + 1;
    return result;
}

namespace {

void SetAllWidths(TextGrid& grid, int width, int labelWidth) {
    grid.SetDefaultColWidth(width);
    const int first = labelWidth > 0 ? 1 : 0;
    for (int c = first; c < grid.ColCount(); ++c) grid.SetColWidth(c, width);
    if (labelWidth > 0) grid.SetColWidth(0, labelWidth);
}

} // namespace

bool SetColumnWidths(Workspace& ws, int width, ColumnWidthTables tables) {
    width = std::clamp(width, 1, kMaxColumnWidth);
    if (tables.result) {
        SetAllWidths(ws.tables.ResultTable, width, 90);
        SetAllWidths(ws.tables.LevelStrip, width, 0);
    }
    if (tables.input) SetAllWidths(ws.data.InputTable, std::max(width, kMinInputColumnWidth), 38);
    if (tables.factorial) SetAllWidths(ws.tables.FactorialTable, width, 32);
    const bool linked = LinkResultWidths(ws);
    return linked || tables.result;
}

} // namespace statrix
