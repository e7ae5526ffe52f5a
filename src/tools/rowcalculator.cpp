// The row calculator. Every row is computed from the full-precision values the last
// recalculation read, so the output column may be one of the operands. A result that is not
// defined empties its output cell instead of leaving a value from before, and the calculation
// says how many rows that concerned.
#include "tools/rowcalculator.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>

namespace statrix::tools {

bool TakesSecondOperand(RowOperation op) {
    return op == RowOperation::Add || op == RowOperation::Subtract ||
           op == RowOperation::Multiply || op == RowOperation::Divide;
}

std::optional<double> ApplyRowOperation(RowOperation op, double a, double b) {
    double v = 0;
    switch (op) {
    case RowOperation::Add:
        v = a + b;
        break;
    case RowOperation::Subtract:
        v = a - b;
        break;
    case RowOperation::Multiply:
        v = a * b;
        break;
    case RowOperation::Divide:
        if (b == 0) return std::nullopt;
        v = a / b;
        break;
    case RowOperation::Square:
        v = a * a;
        break;
    case RowOperation::SquareRoot:
        if (a < 0) return std::nullopt;
        v = std::sqrt(a);
        break;
    case RowOperation::Log:
        if (!(a > 0)) return std::nullopt;
        v = std::log(a);
        break;
    case RowOperation::Negate:
        v = a == 0 ? 0.0 : -a; // no "-0"
        break;
    }
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

RowCalculation CalculateRows(const DataTable& data, int first, RowOperation op, int second) {
    RowCalculation out;
    const bool two = TakesSecondOperand(op);
    int last = LastInputRow(data, first);
    if (two) last = std::max(last, LastInputRow(data, second));
    for (int r = 2; r <= last; ++r) {
        double a = 0, b = 0;
        if (!InputNumber(data, first, r, a)) continue;
        if (two && !InputNumber(data, second, r, b)) continue;
        const std::optional<double> v = ApplyRowOperation(op, a, b);
        if (!v) ++out.undefinedRows;
        out.cells.push_back({r, v ? GeneralNumberText(*v) : std::string()});
    }
    if (out.undefinedRows > 0)
        out.message = std::to_string(out.undefinedRows) +
                      (out.undefinedRows == 1 ? " row has" : " rows have") +
                      " no defined result (a division by 0, the root or logarithm of a number "
                      "out of range, or a result beyond the range of numbers); " +
                      (out.undefinedRows == 1 ? "its cell was" : "their cells were") + " emptied.";
    return out;
}

} // namespace statrix::tools
