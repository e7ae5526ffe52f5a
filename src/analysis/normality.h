// Anderson-Darling test of normality with estimated mean and variance.
#pragma once

#include "workspace/workspace.h"

namespace statrix {

// Fields 11 (A²) and 12 (p) of every analysis column.
void ComputeNormality(Workspace& ws);

} // namespace statrix
