// Correlation and regression of each analysis column against its compared column.
#pragma once

#include "numeric/numbertext.h"
#include "numeric/pearson.h"
#include "workspace/workspace.h"

namespace statrix {

// Correlation and regression of every analysis column against its compared column (Basic mode).
void ComputeCorrelation(const WorkspaceSettings& settings, AnalysisState& analysis);

} // namespace statrix
