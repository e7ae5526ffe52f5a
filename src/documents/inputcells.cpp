#include "documents/inputcells.h"

#include "documents/fields.h"
#include "numeric/numbertext.h"

#include <algorithm>

namespace statrix {

Extent SavedInputExtent(const Workspace& ws) {
    const TextGrid& input = ws.InputTable;
    const int lastCol = std::min(input.ColCount() - 1, ArrayColumns - 1);
    const int lastRow = std::min(input.RowCount() - 1, ws.CellTextCache.Rows() - 1);
    Extent extent{std::clamp(ws.InputExtent.columns, 1, std::max(lastCol, 1)),
                  std::clamp(ws.InputExtent.rows, 2, std::max(lastRow, 2))};
    for (int c = 1; c <= lastCol; ++c) {
        // Cells hidden by a smaller mode's shape stay out: they are kept in the table, not here.
        int r = std::min(input.UsedRows(c) - 1, lastRow);
        while (r >= 1 && input.Cell(c, r).empty()) --r;
        if (r < 1) continue;
        extent.columns = std::max(extent.columns, c);
        extent.rows = std::max(extent.rows, r);
    }
    return extent;
}

std::string SavedInputCell(const Workspace& ws, int c, int r) {
    if (ws.CellTextCache.HasNumber(c, r)) return GeneralNumberText(ws.CellValuesBackup(c, r));
    return QuoteField(ws.InputTable.Cell(c, r), false);
}

} // namespace statrix
