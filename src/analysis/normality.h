// Anderson-Darling test of normality with estimated mean and variance.
#pragma once

#include "numeric/andersondarling.h"
#include "workspace/workspace.h"

namespace statrix {

// A² and p of every analysis column that changed, with three values and a finite spread.
void ComputeNormality(AnalysisState& analysis);

// Whether the column's data count as not normally distributed: tested, and p below 0.1. This
// colours the results that assume normal data red.
bool NotNormallyDistributed(const ColumnResults& s);

} // namespace statrix
