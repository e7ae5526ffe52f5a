// The report grid of the response-surface fit.
#pragma once

#include "doe/responsesurface.h"
#include "presentation/significance.h"
#include "workspace/textgrid.h"

#include <string>
#include <vector>

namespace statrix {

// The regression report of the fit (see WriteRegressionReport) in the units as typed, with the
// heading "Fixed value" over column 6, and in addition:
// - the coefficients with `decimals` decimals, or with more where that shows fewer than four
//   significant digits; standard errors with at least two significant digits;
// - column 3 "Coded": the coefficients in coded levels (centre and half-range of each factor);
// - an aliased term's row "aliased" in place of its figures;
// - p texts with 3 decimals that never read 0 for a p above 0 ("<0.001" below 0.001);
// - SS, MS and F with `decimals` decimals, or more where that shows fewer than three
//   significant digits; no cell with more than 15 significant digits;
// - rows k + 12 and k + 13: the lack-of-fit test, "Lack of fit" (df, SS, MS, F, p) and "Pure
//   error" (df, SS, MS), where the design has replicates and the model leaves degrees of freedom
//   beside them.
// No fit or too many terms: an empty grid; a bad factor cell: the term names only.
// Returns the significance judgements of the p cells, made on their full-precision p.
SignificanceMarks WriteSurfaceReport(TextGrid& grid, const SurfaceFit& fit, int decimals);

// A p cell of the report with its full-precision p, from which its significance colour is judged
// (a text such as "<0.001" is no number to judge).
struct SurfacePCell {
    int column = 0, row = 0;
    double p = 0;
};
// The p cells WriteSurfaceReport writes for `fit`.
std::vector<SurfacePCell> SurfacePCells(const SurfaceFit& fit);

// A coefficient with `decimals` decimals, or with as many more as it takes to show four
// significant digits (at most 15 decimals), never over 15 significant digits.
std::string SurfaceCoefficientText(double b, int decimals);

} // namespace statrix
