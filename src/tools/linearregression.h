// The multiple linear regression fit of the multi-column tests: least squares by a rank-revealing
// QR decomposition in extended precision, with or without a constant.
#pragma once

#include "numeric/linalg.h"

#include <vector>

namespace statrix::tools {

// A predictor is aliased when what remains of it after the predictors pivoted before it (centred
// and scaled to unit length) is shorter than this: it is then, to the digits its values carry, a
// linear combination of the others (the squared multiple correlation with them exceeds
// 1 - 1e-22), and its coefficient is not estimated.
inline constexpr double kAliasThreshold = 1e-11;

// The fit and what the decomposition tells about the design.
struct LinearRegressionFit {
    // b0..bk, SE, T, p and the ANOVA as FitLeastSquares defines them. Without a constant b0 is 0
    // with no SE, and the total sum of squares is uncentred (Σ y², N degrees of freedom), so that
    // R² = SSR / SST and F are those of the model through the origin. An aliased predictor's
    // coefficient is 0 with no SE; the regression has as many degrees of freedom as predictors
    // were estimated.
    LeastSquaresFit fit;
    bool constant = true;
    int rank = 0;              // predictors estimated
    std::vector<bool> aliased; // per predictor, in the order given
    // The ratio of the largest to the smallest singular value of the estimated predictors,
    // centred (with a constant) and scaled to unit length; 1 for a single predictor.
    double conditionNumber = 1;
};

// Fits y on the k predictors (k vectors of at least N values each; N = y.size()). The predictors
// are centred at their means (when the fit has a constant) and scaled to unit length, the QR
// decomposition with column pivoting (Golub and Van Loan, Matrix Computations, 4th ed., 5.4.2)
// is computed in long double, the solution refined once from its residuals, and the
// coefficients moved back to the scale of the data. Values that are not finite, no predictor, or
// no observation make a singular fit.
LinearRegressionFit FitLinearRegression(const Matrix& predictors, const std::vector<double>& y,
                                        bool constant);

} // namespace statrix::tools
