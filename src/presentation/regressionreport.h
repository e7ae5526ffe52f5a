// The regression report: a least-squares fit (numeric/linalg.h) written into a result grid.
#pragma once

#include "numeric/linalg.h"
#include "workspace/textgrid.h"

#include <string>
#include <vector>

namespace statrix {

// How a caller wants the report written beyond the fixed layout.
struct RegressionReportOptions {
    // Coefficients, SE, SS, MS and S that the fixed format would show as zeros (or with fewer
    // significant digits than its decimals) are shown with that many significant digits, in
    // exponent notation below 0.0001 (see ReadableNumber).
    bool readableSmallNumbers = false;
    // A fit through the origin: the constant's row says "none", the total and R² rows are
    // labelled uncentred.
    bool constant = true;
    // Per term: not estimated; its coefficient cell says "aliased".
    std::vector<bool> aliased;
    // The decimals of the sums of squares and mean squares.
    int sumOfSquaresDecimals = 2;
};

// Writes the fit into `grid` (grown to at least 6 columns and k + 13 rows; every cell emptied
// first): row 0 the headings, rows 1..k+1 "Constant" and the term names with coefficient, SE, T
// and p; rows k+3..k+6 the ANOVA table; rows k+8..k+10 S, R^2 and R^2adj. Coefficients with
// `coefficientDecimals` decimals, degrees of freedom as integers, SS and MS with
// `options.sumOfSquaresDecimals`, F and the ANOVA p with 2 decimals, S, R^2, R^2adj, SE, T and the
// coefficient p with 3. Figures the fit does not define stay empty. A singular fit shows only
// kSingularFitText in row 1, column 0.
void WriteRegressionReport(TextGrid& grid, const LeastSquaresFit& fit,
                           const std::vector<std::string>& termNames, int coefficientDecimals,
                           const RegressionReportOptions& options = {});

// x with `decimals` decimals when that shows at least max(decimals, 2) significant digits;
// otherwise with that many significant digits: in fixed notation down to 0.0001 ("0.00067"),
// in exponent notation below ("7.3e-07"). 0 and ordinary values keep the fixed text.
std::string ReadableNumber(double x, int decimals);

} // namespace statrix
