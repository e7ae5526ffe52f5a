// Writing tool results into the input table. The cells change exactly as when the user types
// them: the document is marked modified, the column is read again and an edit is pending, so the
// caller's recalculation shows the new values.
#pragma once

#include "workspace/editing.h"
#include "workspace/inputcells.h"
#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace statrix::tools {

// One cell of a column: its data row (2 and below) and the new text, empty to empty the cell.
struct CellWrite {
    int row = 0;
    std::string text;
};

// Writes the cells into input column `column`; cells outside the table are left out. The result
// names the column when something was written.
EditResult WriteInputColumn(Workspace& ws, int column, const std::vector<CellWrite>& cells);

// A setting cell of the result table (rows 1 to 3: "Nominal", "Max Tol.", "Min Tol."), written
// as if typed.
void WriteResultSetting(Workspace& ws, int column, int row, const std::string& text);

// The readers of input cells as numbers (workspace/inputcells.h).
using statrix::InputNumber;
using statrix::LastInputRow;

} // namespace statrix::tools
