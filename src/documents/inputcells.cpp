/*
 * Settles which block of the input table is stored and turns each of its cells into field text.
 */
#include "documents/inputcells.h"

#include "documents/fields.h"
#include "numeric/numbertext.h"

#include <algorithm>

namespace statrix {

Extent SavedInputExtent(const Workspace& ws) {
    const int lastCol = std::max(std::min(ws.InputTable.ColCount() - 1, ArrayColumns - 1), 1);
    // Row 2 is the least limit even for a tiny table, because std::clamp below needs a low bound
    // no greater than its high one.
    const int lastRow =
        std::max(std::min(ws.InputTable.RowCount() - 1, ws.CellTextCache.Rows() - 1), 2);
    const Extent used = UsedInputExtent(ws);
    return {std::clamp(std::max(ws.InputExtent.columns, used.columns), 1, lastCol),
            std::clamp(std::max(ws.InputExtent.rows, used.rows), 2, lastRow)};
}

std::string SavedInputCell(const Workspace& ws, int c, int r) {
    if (ws.CellTextCache.HasNumber(c, r)) return GeneralNumberText(ws.CellValuesBackup(c, r));
    return QuoteField(ws.InputTable.Cell(c, r), false);
}

} // namespace statrix
