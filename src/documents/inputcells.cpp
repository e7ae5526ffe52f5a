/*
 * Works out how much of the input table is stored and turns each of its cells into the text
 * written for it.
 */
#include "documents/inputcells.h"

#include "documents/fields.h"
#include "numeric/numbertext.h"

#include <algorithm>

namespace statrix {

Extent SavedInputExtent(const Workspace& ws) {
    // The floors of 1 and 2 keep each upper bound at or above its lower one, which std::clamp
    // below requires.
    const int lastCol = std::max(std::min(ws.data.InputTable.ColCount() - 1, ArrayColumns - 1), 1);
    const int lastRow =
        std::max(std::min(ws.data.InputTable.RowCount() - 1, ws.data.CellTextCache.Rows() - 1), 2);
    const Extent used = UsedInputExtent(ws);
    return {std::clamp(std::max(ws.data.InputExtent.columns, used.columns), 1, lastCol),
            std::clamp(std::max(ws.data.InputExtent.rows, used.rows), 2, lastRow)};
}

std::string SavedInputCell(const Workspace& ws, int c, int r) {
    if (ws.data.CellTextCache.HasNumber(c, r))
        return GeneralNumberText(ws.data.CellValuesBackup(c, r));
    return QuoteField(ws.data.InputTable.Cell(c, r), false);
}

} // namespace statrix
