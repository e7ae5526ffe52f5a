// Input cells read as numbers (see inputcells.h).
#include "workspace/inputcells.h"

#include "numeric/numbertext.h"

#include <algorithm>

namespace statrix {

int LastInputRow(const DataTable& data, int c) {
    return std::max(1, data.InputTable.UsedRows(c) - 1);
}

bool InputNumber(const DataTable& data, int c, int r, double& value) {
    if (c < 1 || c > MaxAnalysisColumns || r < 2 || r >= data.CellValuesBackup.Rows()) return false;
    const std::string_view text = data.InputTable.Cell(c, r);
    const ParsedNumber parsed = ParseNumber(text);
    if (!parsed.valid) return false;
    // The cached text is the backup value with the current decimals: while the cell still shows
    // it, the backup holds the digits the rounding hides.
    const bool current = data.CellTextCache.HasNumber(c, r) && data.CellTextCache(c, r) == text;
    value = current ? data.CellValuesBackup(c, r) : parsed.value;
    return true;
}

} // namespace statrix
