// The row calculator: one input column computed row by row from one or two others.
#pragma once

#include "tools/inputwriting.h"
#include "workspace/workspace.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

// In the order of the window's list: "+", "-", "*", "/", "Sqr", "Sqrt", "log", "*-1".
enum class RowOperation { Add, Subtract, Multiply, Divide, Square, SquareRoot, Log, Negate };
bool TakesSecondOperand(RowOperation op);

// The result of one row; nothing when it is not defined (a division by zero, the root of a
// negative number, the logarithm of a number not above 0) or not finite.
std::optional<double> ApplyRowOperation(RowOperation op, double a, double b);

struct RowCalculation {
    std::vector<CellWrite> cells; // the output column's new texts
    int undefinedRows = 0;        // rows whose result is not defined: their cells are emptied
    std::string message;          // says so when there are such rows
};

// For every data row where the operands hold numbers (full-precision values): the result as
// general number text. Rows without operands keep their output cell.
RowCalculation CalculateRows(const DataTable& data, int first, RowOperation op, int second);

} // namespace statrix::tools
