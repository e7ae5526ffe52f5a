// Correlation and regression of each analysis column against its compared column.
#pragma once

#include "numeric/numbertext.h"
#include "numeric/pearson.h"
#include "workspace/workspace.h"

namespace statrix {

// Correlation and regression of every analysis column against its compared column (Basic mode).
void ComputeCorrelation(const WorkspaceSettings& settings, AnalysisState& analysis);
// The four rows of the "Correlation" group ("Correl r", "Correl pairs", "Correl p",
// "Regression") starting at firstRow: cells and marks of every result column.
void WriteCorrelationCells(Workspace& ws, int firstRow, const TextMeasure& resultFont);

} // namespace statrix
