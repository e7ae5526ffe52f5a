// The data of a control chart as it stands in the input table: one column of values with a
// constant subgroup size or a column of subgroup IDs, or one subgroup per row across several
// columns; for the attributes charts one count per row with a column or a constant of sample
// sizes (units); optionally a column of stage labels.
#pragma once

#include "spc/chart.h"
#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace statrix::spc {

struct ChartLayout {
    int column = 0;         // the values (counts); with row columns the first of them
    int lastColumn = 0;     // one subgroup per row across column..lastColumn; 0: one column
    int subgroupSize = 0;   // consecutive values in subgroups of this many; 0: none
    int subgroupColumn = 0; // consecutive rows with the same text here form a subgroup; a value
                            // beside an empty cell is left out (a note names its row)
    int sizesColumn = 0;    // attributes: sample size or units of each row
    double size = 0;        // attributes: the constant sample size or units (C: 1 when 0)
    int stageColumn = 0;    // stage labels; an empty cell continues the stage above it
};

struct ChartData {
    std::string message; // why the layout cannot be read; empty when it was
    std::string column;  // the name of the value column (its letters without a name)
    std::vector<Subgroup> subgroups;
    std::vector<std::string> notes; // cells left out and why
};

// Reads the data rows of the input table. Empty value cells are skipped; a cell whose text is
// no number is left out and named in a note; an attributes row with a count takes its size from
// the sizes column (an empty or text cell there gives size 0, which the chart refuses with the
// row). A subgroup closes at a change of stage; with a constant size the last subgroup of a stage
// may be smaller (a note says so).
ChartData ReadChartData(const DataTable& data, const ChartLayout& layout, ChartKind kind);

// The chart input of the data and the options, notes passed on.
ChartInput MakeChartInput(ChartData data, const ChartOptions& options);

} // namespace statrix::spc
