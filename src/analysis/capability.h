// Tolerances and capability: share outside the tolerances, Cp and Cpk.
#pragma once

#include "numeric/numbertext.h"
#include "workspace/workspace.h"

namespace statrix {

// Fields 5, 22, 23, 24, 34, 35 of every analysis column from the result table's settings rows.
void ComputeCapability(Workspace& ws);
// The three rows of the "% Cp Cpk" group ("% out of tol", "Cp", "Cpk") starting at firstRow:
// cells and marks of every result column (the labels are written by the caller).
void WriteCapabilityCells(Workspace& ws, int firstRow, const TextMeasure& resultFont);

} // namespace statrix
