// The chi-square test of count data: a two-way table of two count columns, equal proportions
// over the rows of one column, or one column against given proportions.
#pragma once

#include "tools/multicolumn.h"

#include <string>

namespace statrix::tools {

enum class ChiSquareMode { TwoWay = 0, EqualProportions = 1, SpecificProportions = 2 };

struct ChiSquareResult {
    std::string message; // why there is no test; empty when it ran
    int rows = 0;        // categories taking part
    double chiSquare = 0;
    int df = 0;
    double p = 0;
};

// Rows take part where the count column holds a value and, for the two-column tests, the second
// column as well. Counts must be 0 or more; every expected count must be above 0 (no row or
// column total of 0); given proportions must lie strictly between 0 and 1 and add up to 1
// (within 1e-9, so 0.6 + 0.3 + 0.1 counts as 1).
ChiSquareResult ChiSquareTest(ChiSquareMode mode, const DataColumn& counts,
                              const DataColumn& second);

} // namespace statrix::tools
