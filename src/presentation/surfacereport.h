// The report grid of the response-surface fit.
#pragma once

#include "doe/responsesurface.h"
#include "workspace/textgrid.h"

namespace statrix {

// The regression report of the fit (see WriteRegressionReport) with the coefficients at
// `decimals` decimals and the heading "Fixed value" over column 6; no fit or too many terms: an
// empty grid; a bad factor cell: the term names only.
void WriteSurfaceReport(TextGrid& grid, const SurfaceFit& fit, int decimals);

} // namespace statrix
