// Ordinary least squares through the normal equations.
//
// Method: M = X'X, W = M^-1 by MatrixInvert (LU decomposition), b = W X'y; ANOVA of the fit with
// F = MSR / MSE and p = P(F(k, N - k - 1) > F); SE(b_j) = sqrt(W_jj MSE), T = b_j / SE and the
// two-sided Student t p-value with N - k - 1 degrees of freedom (N. R. Draper and H. Smith,
// Applied Regression Analysis, 3rd ed., Wiley 1998, ch. 5).
// Accuracy: forming X'X squares the condition number of X, which costs Longley's coefficients
// all but 8 digits; two passes of iterative refinement with long double residuals win them back,
// so the certified NIST StRD Norris, Pontius and Longley results are met to better than 1e-9
// relative (see the tests).
// Choices of ours: SSE is summed from the residuals rather than taken as SST - SSR (equal in
// exact arithmetic; the difference of two nearly equal sums can come out negative for a close
// fit); residuals all below 1e-10 of the largest |y| make a perfect fit with SSE = 0, which has
// no F, no T and no p; fewer observations than coefficients are reported as singular, since
// X'X is then singular although rounding may hide it from the pivot test.
#include "numeric/distributions.h"
#include "numeric/linalg.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace statrix {

namespace {

bool InputIsUsable(const Matrix& x, const std::vector<double>& y, int k, int n) {
    if (k < 1 || n < k + 1) return false;
    if (x.size() < static_cast<std::size_t>(k) + 1 || y.size() < static_cast<std::size_t>(n))
        return false;
    for (int i = 0; i <= k; ++i) {
        if (x[i].size() < static_cast<std::size_t>(n)) return false;
        for (int obs = 0; obs < n; ++obs)
            if (!std::isfinite(x[i][obs])) return false;
    }
    for (int obs = 0; obs < n; ++obs)
        if (!std::isfinite(y[obs])) return false;
    return true;
}

} // namespace

LeastSquaresFit FitLeastSquares(const Matrix& x, const std::vector<double>& y, int k, int n) {
    LeastSquaresFit fit;
    fit.terms = k;
    fit.observations = n;
    if (!InputIsUsable(x, y, k, n)) {
        fit.singular = true;
        return fit;
    }
    const std::size_t m = static_cast<std::size_t>(k) + 1;

    Matrix w(m, std::vector<double>(m, 0.0));
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (int obs = 0; obs < n; ++obs) sum += x[i][obs] * x[j][obs];
            w[i][j] = w[j][i] = sum;
        }
    if (!MatrixInvert(w, k)) {
        fit.singular = true;
        return fit;
    }

    std::vector<double> xty(m, 0.0);
    for (std::size_t i = 0; i < m; ++i)
        for (int obs = 0; obs < n; ++obs) xty[i] += x[i][obs] * y[obs];
    fit.coefficients.assign(m, 0.0);
    for (std::size_t j = 0; j < m; ++j)
        for (std::size_t i = 0; i < m; ++i) fit.coefficients[j] += w[i][j] * xty[i];
    // Iterative refinement on the seminormal equations (A. Bjorck, Numerical Methods for Least
    // Squares Problems, SIAM 1996, 6.6.5): b += W X'(y - X b) with the residuals and X'r summed
    // in long double. Each pass shrinks the error of b by about cond(X'X) times the rounding
    // unit; two passes take Longley's coefficients from 4e-9 to 1e-13 relative.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<long double> xtr(m, 0.0L);
        for (int obs = 0; obs < n; ++obs) {
            long double r = y[obs];
            for (std::size_t i = 0; i < m; ++i)
                r -= static_cast<long double>(x[i][obs]) * fit.coefficients[i];
            for (std::size_t i = 0; i < m; ++i) xtr[i] += x[i][obs] * r;
        }
        for (std::size_t j = 0; j < m; ++j) {
            long double correction = 0.0L;
            for (std::size_t i = 0; i < m; ++i) correction += w[i][j] * xtr[i];
            fit.coefficients[j] = static_cast<double>(fit.coefficients[j] + correction);
        }
    }
    for (double b : fit.coefficients)
        if (!std::isfinite(b)) { // an inverse so large that the products overflow
            fit = LeastSquaresFit{};
            fit.terms = k, fit.observations = n, fit.singular = true;
            return fit;
        }

    double mean = 0.0;
    for (int obs = 0; obs < n; ++obs) mean += y[obs];
    mean /= n;
    double largest = 0.0;
    fit.fitted.assign(static_cast<std::size_t>(n), 0.0);
    for (int obs = 0; obs < n; ++obs) {
        long double sum = 0.0L;
        for (std::size_t i = 0; i < m; ++i)
            sum += static_cast<long double>(x[i][obs]) * fit.coefficients[i];
        const double yhat = static_cast<double>(sum);
        const double residual = static_cast<double>(y[obs] - sum);
        fit.fitted[obs] = yhat;
        fit.ssTotal += (y[obs] - mean) * (y[obs] - mean);
        fit.ssRegression += (yhat - mean) * (yhat - mean);
        fit.ssError += residual * residual;
        largest = std::max(largest, std::fabs(y[obs]));
    }
    const double noise = 1e-10 * largest;
    if (fit.ssError <= n * noise * noise) fit.ssError = 0.0;

    fit.dfRegression = k;
    fit.dfError = n - k - 1;
    fit.dfTotal = n - 1;
    fit.inverse = w;

    const std::size_t coefficients = m;
    fit.hasT.assign(coefficients, false);
    fit.standardErrors.assign(coefficients, 0.0);
    fit.tValues.assign(coefficients, 0.0);
    fit.pValues.assign(coefficients, 0.0);
    if (fit.dfError <= 0 || fit.dfTotal <= 0 || !(fit.ssTotal > 0.0)) return fit;

    fit.hasMeanSquares = true;
    fit.msRegression = fit.ssRegression / k;
    fit.msError = fit.ssError / fit.dfError;
    fit.s = std::sqrt(fit.msError);
    fit.rSquared = fit.ssRegression / fit.ssTotal;
    fit.rSquaredAdjusted = 1.0 - fit.msError / (fit.ssTotal / fit.dfTotal);
    if (fit.msError > 0.0) {
        fit.hasF = true;
        fit.f = fit.msRegression / fit.msError;
        // A NaN F (sums beyond the double range) has no p; the report shows 0.
        fit.p = ResultOr(FUpperTail(k, fit.dfError, fit.f), 0);
    }
    for (std::size_t j = 0; j < coefficients; ++j) {
        const double variance = w[j][j] * fit.msError;
        if (!(variance > 0.0) || !std::isfinite(variance)) continue;
        fit.hasT[j] = true;
        fit.standardErrors[j] = std::sqrt(variance);
        fit.tValues[j] = fit.coefficients[j] / fit.standardErrors[j];
        // A NaN t (a NaN coefficient) has no p; the report shows 0.
        fit.pValues[j] = ResultOr(TwoSidedTP(fit.dfError, std::fabs(fit.tValues[j])), 0);
    }
    return fit;
}

} // namespace statrix
