// Linear algebra for the least-squares fits: matrix inversion by LU decomposition, the
// ordinary least-squares fit through the normal equations, and the regression report both
// fitting windows show.
#pragma once

#include <string>
#include <vector>

namespace statrix {

// A matrix as rows of doubles, indexed [row][column] from 0.
using Matrix = std::vector<std::vector<double>>;

// Crout's LU decomposition with implicit partial pivoting (Numerical Recipes, 2nd ed., ludcmp)
// of the (n + 1) x (n + 1) matrix a, in place: L below the diagonal (unit diagonal implied), U on
// and above it. rowInterchanges[j] is the row swapped with row j at step j. Among rows of equal
// scaled magnitude the last one becomes the pivot. Returns false when a row is all zero or a
// pivot falls below 1e-100 in magnitude (it is then set to 1e-100 and the decomposition goes
// on), when a is smaller than (n + 1) x (n + 1), or when an entry is not finite.
bool LuDecompose(Matrix& a, int n, std::vector<int>& rowInterchanges);

// Replaces the (n + 1) x (n + 1) matrix a by its inverse (LU decomposition, then forward and
// back substitution for every unit vector) and returns true; returns false when a is singular
// as LuDecompose judges it, leaving a partly decomposed.
bool MatrixInvert(Matrix& a, int n);

// An ordinary least-squares fit of y = b0 + b1 x1 + ... + bk xk. Values that are not defined
// for the fit are 0 and their flag says so; nothing is NaN or infinite.
struct LeastSquaresFit {
    // X'X could not be inverted (or there are fewer observations than coefficients, or the
    // input holds a value that is not finite): nothing below holds.
    bool singular = false;
    int terms = 0;        // k
    int observations = 0; // N

    std::vector<double> coefficients; // b0..bk
    Matrix inverse;                   // W = (X'X)^-1, (k + 1) x (k + 1)
    std::vector<double> fitted;       // y-hat per observation

    int dfRegression = 0; // k
    int dfError = 0;      // N - k - 1
    int dfTotal = 0;      // N - 1
    double ssRegression = 0.0, ssError = 0.0, ssTotal = 0.0;

    // MS, S, R^2 and R^2adj exist when the error and total degrees of freedom and SST are
    // above 0.
    bool hasMeanSquares = false;
    double msRegression = 0.0, msError = 0.0;
    double s = 0.0, rSquared = 0.0, rSquaredAdjusted = 0.0;
    // F and its p exist when in addition MSE is above 0 (not a perfect fit).
    bool hasF = false;
    double f = 0.0, p = 0.0;

    // Per coefficient: SE, T and the two-sided p exist when the mean squares exist and SE > 0.
    std::vector<bool> hasT;
    std::vector<double> standardErrors, tValues, pValues;
};

// Fits y by least squares on the design matrix x: k + 1 rows (row 0 the constant 1 for every
// observation, rows 1..k the term values) of N columns, y of N values. Normal equations
// M = X'X inverted by MatrixInvert; b = W X'y; SST = sum (y - ybar)^2, SSR = sum (yhat - ybar)^2,
// SSE = sum (y - yhat)^2 (equal to SST - SSR in exact arithmetic, and never negative); the
// overall p by FUpperTail(k, N - k - 1, F), each coefficient's by TwoSidedTP(N - k - 1, |T|).
// A fit whose residuals all lie below 1e-10 of the largest |y| is taken as a perfect fit
// (SSE = 0). Fewer observations than coefficients count as singular.
LeastSquaresFit FitLeastSquares(const Matrix& x, const std::vector<double>& y, int k, int n);

// The heading of a singular fit in the report.
inline constexpr const char* kSingularFitText = "Singular matrix";

} // namespace statrix
