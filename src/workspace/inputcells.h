// Reading the input table's cells as numbers, for the cores that read columns of the input
// table directly rather than the analysis columns.
#pragma once

#include "workspace/workspace.h"

namespace statrix {

// The highest row of input column c that holds a text, at least 1.
int LastInputRow(const DataTable& data, int c);

// The parsed value of input cell (c, r) when its text is a number: the full-precision value
// the last recalculation read, or the text read now when the cell was edited since.
bool InputNumber(const DataTable& data, int c, int r, double& value);

} // namespace statrix
