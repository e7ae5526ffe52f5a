// The input cells as the document and the CSV export store them.
#pragma once

#include "workspace/workspace.h"

#include <string>

namespace statrix {

// The block of the input table that is stored: from column 1 and row 1 to the last column and
// row holding any text within the table's shape (names, numbers and remarks alike), and never
// smaller than InputExtent. InputExtent alone counts only numbers, so a named column without
// values or a remark below the data would be dropped.
Extent SavedInputExtent(const Workspace& ws);

// Data cell (c, r) as stored: a number at full precision (general number text, from
// CellValuesBackup), any other text as typed, quoted where it holds a comma or a quote.
std::string SavedInputCell(const Workspace& ws, int c, int r);

} // namespace statrix
