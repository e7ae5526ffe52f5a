// The analysis columns as the multi-column tests list them: every analysis column that holds
// values, with the name the tests show for it and its values by data row.
#pragma once

#include "tools/multicolumn.h"
#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace statrix::tools {

struct ListedColumn {
    int column = 0;    // analysis column number
    DataColumn data;   // name and values
    std::string entry; // the list entry: the name and, in Basic and Weibull modes, the mean
                       // (the standard deviation with `showSpread`) in brackets
};

// The name of analysis column c: in Basic and Weibull modes the input column's name, or its
// letters when the name is empty; in GRR and DOE modes the level strip's factor name (or its
// letters), "-" and the level name.
std::string AnalysisColumnName(const Workspace& ws, int c);

// The analysis columns with values, in order, as the last recalculation left them.
std::vector<ListedColumn> ListAnalysisColumns(const Workspace& ws, bool showSpread);

// The values of analysis column c by data row (rows 2 and below).
DataColumn AnalysisColumnData(const Workspace& ws, int c);

// The values of input column c as the last recalculation read them, by data row.
DataColumn InputColumnData(const DataTable& input, int c);

} // namespace statrix::tools
