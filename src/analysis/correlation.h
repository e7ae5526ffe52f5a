// Correlation and regression of each analysis column against its compared column.
#pragma once

#include "numeric/numbertext.h"
#include "workspace/workspace.h"

namespace statrix {

// Fields 17, 18, 40, 41, 47, 48 of every analysis column.
void ComputeCorrelation(Workspace& ws);
// The four rows of the "Correlation" group ("Correl r", "Correl pairs", "Correl p",
// "Regression") starting at firstRow: cells and marks of every result column.
void WriteCorrelationCells(Workspace& ws, int firstRow, const TextMeasure& resultFont);

} // namespace statrix
