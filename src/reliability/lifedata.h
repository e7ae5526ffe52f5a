// LifeData: the life tests of Weibull mode as typed data — per data column its entries
// (failures and suspensions) in time order with their suspension marks — read once from the
// workspace as the last recalculation sorted its input columns.
#pragma once

#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace statrix {

struct LifeColumn {
    std::string name; // row 1 of the input table, empty when the column has no name
    // The entries sorted ascending, failures before suspensions among equal times, and their
    // marks (1 suspension, 0 failure). Entries of 0 or below are kept: the fit leaves them out.
    std::vector<double> times;
    std::vector<int> suspended;
    // The column's test: more than two failures and a standard deviation of them above 0.
    bool analysable = false;
};

struct LifeData {
    std::vector<LifeColumn> columns; // data columns 1 to the last Weibull mode uses, at c - 1
    int lastUsed = 0;                // the last column holding an entry, 0 when none: N_c
};

// The life data of the workspace in Weibull mode: the input table's names, the entries per column
// and the column's test of the analysis, the sorted entries and marks the recalculation left,
// for as many columns as the WeibullTable has.
LifeData ReadLifeData(const DataTable& input, const AnalysisState& analysis,
                      const LifeDataArrays& life, const ShownTables& tables);

} // namespace statrix
