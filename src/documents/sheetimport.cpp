/*
 * Brings one workbook sheet into the workspace's input table. A sheet is picked by name or number
 * and read into a grid of limited size; ImportSheet then resets the workspace and document, copies
 * the cells that fit and reports what was left out. Rows are cut twice, by the reader and by the
 * table, and the report adds both up.
 */
#include "documents/sheetimport.h"

#include "documents/csv.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace statrix {

SheetGrid ReadSheetForImport(const std::string& path, size_t sheet, const CellRange* range) {
    return ReadWorkbookSheet(path, sheet, range, MaxImportLines);
}

// Names are tried first, so a sheet named "2" wins over the second sheet. On failure `sheet` is
// left unchanged and `message` lists the names there are.
bool FindSheet(const WorkbookContents& book, std::string_view nameOrNumber, size_t& sheet,
               std::string& message) {
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        if (book.sheets[i].name == nameOrNumber) {
            sheet = i;
            return true;
        }
    }
    size_t number = 0;
    const auto [ptr, ec] =
        std::from_chars(nameOrNumber.data(), nameOrNumber.data() + nameOrNumber.size(), number);
    // The whole text must be a number: "2a" stops the parse early and is refused, as is 0, because
    // sheets count from 1.
    if (ec == std::errc() && ptr == nameOrNumber.data() + nameOrNumber.size() && number >= 1 &&
        number <= book.sheets.size()) {
        sheet = number - 1;
        return true;
    }
    message = "The workbook has no sheet \"" + std::string(nameOrNumber) + "\"; its sheets are";
    for (size_t i = 0; i < book.sheets.size(); ++i)
        message += (i == 0 ? " \"" : ", \"") + book.sheets[i].name + "\"";
    message += ".";
    return false;
}

std::string SheetChoiceText(const SheetSummary& sheet) {
    if (sheet.rows <= 0 || sheet.columns <= 0) return sheet.name + " (empty)";
    return sheet.name + " (" + std::to_string(sheet.rows) +
           (sheet.rows == 1 ? " row x " : " rows x ") + std::to_string(sheet.columns) +
           (sheet.columns == 1 ? " column)" : " columns)");
}

// The reset comes before anything is read from `grid`, and grid.ok is not consulted, so the caller
// must have dealt with a failed read beforehand.
std::string ImportSheet(Workspace& ws, DocumentState& doc, const SheetGrid& grid,
                        bool firstRowIsNames, const TextMeasure& resultFont,
                        const RecalcHooks& hooks) {
    ResetWorkspaceAndDocument(ws, doc);
    TextGrid& table = ws.data.InputTable;
    const int lastCol = table.ColCount() - 1;
    // Table row 1 holds the column names and data starts in row 2; without names in the sheet, its
    // first row goes straight to row 2.
    const int firstTableRow = firstRowIsNames ? 1 : 2;
    // The last data row is MaxDataRows + 1; the rows beyond it are counted, not imported.
    const size_t keptRows =
        std::min(grid.rows, static_cast<size_t>(MaxDataRows + 2 - firstTableRow));
    const size_t rowsLeftOut = grid.rows - keptRows + grid.rowsLeftOut;
    const std::uint32_t firstDataRow = firstRowIsNames ? 1 : 0;

    // Marks the columns with at least one number among the kept data rows; the names row doesn't
    // count. Dates in such a column are written from Text instead of DateText below, so the column
    // doesn't mix the two forms.
    std::vector<bool> numeric(static_cast<size_t>(std::max(grid.columns, 0)) + 1, false);
    for (const SheetCell& c : grid.cells)
        if (c.kind == SheetCellKind::Number && c.row >= firstDataRow && c.row < keptRows &&
            c.column < numeric.size())
            numeric[c.column] = true;

    // The grid reports a sheet row, so the block's first row is taken off before comparing. A row
    // that isn't imported anyway is not reported for its columns.
    int firstDropped =
        grid.firstRowBeyondColumns != 0 &&
                static_cast<size_t>(grid.firstRowBeyondColumns - grid.block.firstRow) < keptRows
            ? grid.firstRowBeyondColumns
            : 0;
    for (const SheetCell& c : grid.cells) {
        // Stopping here relies on the cells being in row order, as SheetGridBuilder::Finish leaves
        // them.
        if (c.row >= keptRows) break;
        const int col = c.column + 1;
        const int row = firstTableRow + static_cast<int>(c.row);
        if (col > lastCol || !table.Contains(col, row)) {
            const int sheetRow = grid.block.firstRow + static_cast<int>(c.row);
            // Cells beyond the table's last column join those the grid already dropped; the
            // smallest sheet row of both goes into the message.
            if (firstDropped == 0 || sheetRow < firstDropped) firstDropped = sheetRow;
            continue;
        }
        const bool asNumber =
            c.kind != SheetCellKind::Date ||
            (c.row >= firstDataRow && c.column < numeric.size() && numeric[c.column]);
        table.SetCell(col, row, asNumber ? grid.Text(c) : grid.DateText(c));
    }
    FinishImport(ws, doc, resultFont, hooks);
    return ImportLeftOutMessage(rowsLeftOut, lastCol,
                                firstDropped == 0
                                    ? std::string()
                                    : "in row " + std::to_string(firstDropped) + " of the sheet");
}

} // namespace statrix
