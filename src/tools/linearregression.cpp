// Multiple linear regression by a rank-revealing QR decomposition.
//
// Method: with the constant, the predictors and the response are centred at their means, which
// takes the constant's column out of the decomposition (it is orthogonal to the centred columns)
// and with it the part of the condition number that comes from the level of the data alone; each
// predictor is scaled to unit length, so that the pivots of the QR decomposition with column
// pivoting (Businger and Golub 1965; Golub and Van Loan, Matrix Computations, 4th ed., 5.4.2) are
// the lengths of what remains of each predictor after the ones pivoted before it. A pivot below
// kAliasThreshold marks the predictor aliased: it gets no coefficient, as R's lm gives NA (R Core
// Team, ?lm, "singular.ok"). The decomposition and all sums run in long double (64-bit
// significand on x86-64): on NIST StRD Filip, a polynomial of degree 10 whose last pivot is
// 1.7e-9, the coefficients agree with the exact least-squares solution of the data as doubles to
// all but the last bits, 7.6 digits of the certified values (the normal equations in double keep
// none). One step of iterative refinement (A. Björck, Numerical Methods for Least Squares
// Problems, SIAM 1996, 2.9) solves again for the residual of the first solution (Wampler1 from
// 12.9 to 13.3 digits).
// Back transformation: slope b_j = β_j / s_j; b0 = ȳ − Σ m_j b_j; with C the unscaled inverse
// of the centred cross products, W_jl = C_jl, W_0j = −(C m)_j and W_00 = 1/N + mᵀ C m (the last a
// sum of positive terms, so the constant's standard error keeps its digits however far the data
// lie from 0).
// Sums of squares: SSE from the residuals, SSR from the fitted values around ȳ (around 0 without
// a constant, where SST is Σ y² with N degrees of freedom, as NIST StRD NoInt1 and NoInt2
// certify); residuals all below 1e-10 of the largest |y| make a perfect fit with SSE = 0, as in
// FitLeastSquares.
#include "tools/linearregression.h"

#include "numeric/distributions.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace statrix::tools {

namespace {

using Real = long double;
using MatrixR = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;
using VectorR = Eigen::Matrix<Real, Eigen::Dynamic, 1>;

bool Usable(const Matrix& x, const std::vector<double>& y) {
    if (x.empty() || y.empty()) return false;
    for (double v : y)
        if (!std::isfinite(v)) return false;
    for (const auto& column : x) {
        if (column.size() < y.size()) return false;
        for (std::size_t i = 0; i < y.size(); ++i)
            if (!std::isfinite(column[i])) return false;
    }
    return true;
}

} // namespace

LinearRegressionFit FitLinearRegression(const Matrix& x, const std::vector<double>& y,
                                        bool constant) {
    LinearRegressionFit out;
    out.constant = constant;
    const int k = static_cast<int>(x.size());
    const int n = static_cast<int>(y.size());
    LeastSquaresFit& fit = out.fit;
    fit.terms = k;
    fit.observations = n;
    out.aliased.assign(static_cast<std::size_t>(k), false);
    if (!Usable(x, y)) {
        fit.singular = true;
        return out;
    }

    // Centre (with the constant) and scale to unit length.
    std::vector<Real> means(k, 0.0L), scales(k, 1.0L);
    Real yMean = 0.0L;
    if (constant) {
        for (double v : y) yMean += v;
        yMean /= n;
    }
    MatrixR a(n, k);
    for (int j = 0; j < k; ++j) {
        if (constant) {
            for (int i = 0; i < n; ++i) means[j] += x[j][i];
            means[j] /= n;
        }
        for (int i = 0; i < n; ++i) a(i, j) = x[j][i] - means[j];
        const Real length = a.col(j).norm();
        if (length > 0) {
            scales[j] = length;
            a.col(j) /= length;
        }
    }
    VectorR yc(n);
    for (int i = 0; i < n; ++i) yc(i) = y[i] - yMean;

    Eigen::ColPivHouseholderQR<MatrixR> qr(n, k);
    qr.setThreshold(static_cast<Real>(kAliasThreshold));
    qr.compute(a);
    const int r = static_cast<int>(qr.rank());
    out.rank = r;
    const auto& permutation = qr.colsPermutation().indices();
    for (int i = r; i < k; ++i) out.aliased[permutation(i)] = true;

    // β of the estimated (pivoted) columns, then one refinement from the residual.
    VectorR beta = VectorR::Zero(k); // by original column, scaled
    if (r > 0) {
        const auto rFactor =
            qr.matrixR().topLeftCorner(r, r).template triangularView<Eigen::Upper>();
        auto solve = [&](const VectorR& rhs) {
            const VectorR qtb = qr.householderQ().adjoint() * rhs;
            const VectorR z = rFactor.solve(qtb.head(r));
            for (int i = 0; i < r; ++i) beta(permutation(i)) += z(i);
        };
        solve(yc);
        solve(VectorR(yc - a * beta));
        // The condition number of the estimated columns: the singular values of R11 are theirs.
        const MatrixR r11 = MatrixR(rFactor);
        Eigen::JacobiSVD<MatrixR> svd(r11);
        const auto& sv = svd.singularValues();
        if (sv(r - 1) > 0) out.conditionNumber = static_cast<double>(sv(0) / sv(r - 1));
    }

    // Coefficients on the scale of the data.
    fit.coefficients.assign(static_cast<std::size_t>(k) + 1, 0.0);
    Real b0 = yMean;
    for (int j = 0; j < k; ++j) {
        const Real b = beta(j) / scales[j];
        fit.coefficients[j + 1] = static_cast<double>(b);
        b0 -= means[j] * b;
    }
    if (constant) fit.coefficients[0] = static_cast<double>(b0);
    for (double b : fit.coefficients)
        if (!std::isfinite(b)) {
            fit.singular = true;
            return out;
        }

    // Fitted values, residuals and the sums of squares.
    const VectorR centredFit = a * beta;
    fit.fitted.assign(static_cast<std::size_t>(n), 0.0);
    Real sse = 0.0L, ssr = 0.0L, sst = 0.0L;
    double largest = 0.0;
    for (int i = 0; i < n; ++i) {
        const Real residual = yc(i) - centredFit(i);
        fit.fitted[i] = static_cast<double>(yMean + centredFit(i));
        sse += residual * residual;
        ssr += centredFit(i) * centredFit(i); // ŷ − ȳ, or ŷ without a constant
        sst += yc(i) * yc(i);
        largest = std::max(largest, std::fabs(y[i]));
    }
    const double noise = 1e-10 * largest;
    fit.ssError = sse <= n * noise * noise ? 0.0 : static_cast<double>(sse);
    fit.ssRegression = static_cast<double>(ssr);
    fit.ssTotal = static_cast<double>(sst);

    fit.dfRegression = r;
    fit.dfError = n - r - (constant ? 1 : 0);
    fit.dfTotal = n - (constant ? 1 : 0);

    // W = (X'X)^-1 of the original design from the inverse of R11.
    const std::size_t m = static_cast<std::size_t>(k) + 1;
    fit.inverse.assign(m, std::vector<double>(m, 0.0));
    MatrixR c = MatrixR::Zero(k, k); // by original column, unscaled
    if (r > 0) {
        const MatrixR rInverse =
            qr.matrixR().topLeftCorner(r, r).template triangularView<Eigen::Upper>().solve(
                MatrixR::Identity(r, r));
        const MatrixR cs = rInverse * rInverse.transpose();
        for (int i = 0; i < r; ++i)
            for (int l = 0; l < r; ++l) {
                const int p = permutation(i), q = permutation(l);
                c(p, q) = cs(i, l) / (scales[p] * scales[q]);
            }
    }
    Real corner = 1.0L / n;
    for (int j = 0; j < k; ++j) {
        Real cm = 0.0L;
        for (int l = 0; l < k; ++l) {
            cm += c(j, l) * means[l];
            fit.inverse[j + 1][l + 1] = static_cast<double>(c(j, l));
        }
        corner += means[j] * cm;
        if (constant) fit.inverse[0][j + 1] = fit.inverse[j + 1][0] = static_cast<double>(-cm);
    }
    if (constant) fit.inverse[0][0] = static_cast<double>(corner);

    fit.hasT.assign(m, false);
    fit.standardErrors.assign(m, 0.0);
    fit.tValues.assign(m, 0.0);
    fit.pValues.assign(m, 0.0);
    if (fit.dfError <= 0 || fit.dfTotal <= 0 || !(fit.ssTotal > 0.0)) return out;

    fit.hasMeanSquares = true;
    const Real mse = static_cast<Real>(fit.ssError) / fit.dfError;
    fit.msRegression = r > 0 ? fit.ssRegression / r : 0.0;
    fit.msError = static_cast<double>(mse);
    fit.s = static_cast<double>(std::sqrt(mse));
    fit.rSquared = static_cast<double>(ssr / sst);
    fit.rSquaredAdjusted = static_cast<double>(1.0L - mse / (sst / fit.dfTotal));
    if (fit.msError > 0.0 && r > 0) {
        fit.hasF = true;
        fit.f = static_cast<double>((ssr / r) / mse);
        // A NaN F (sums beyond the double range) has no p; the report shows 0.
        fit.p = ResultOr(FUpperTail(r, fit.dfError, fit.f), 0);
    }
    for (std::size_t j = 0; j < m; ++j) {
        if (j == 0 ? !constant : out.aliased[j - 1]) continue;
        const Real variance =
            (j == 0 ? corner : c(static_cast<int>(j) - 1, static_cast<int>(j) - 1)) * mse;
        if (!(variance > 0.0L) || !std::isfinite(static_cast<double>(variance))) continue;
        fit.hasT[j] = true;
        fit.standardErrors[j] = static_cast<double>(std::sqrt(variance));
        fit.tValues[j] = fit.coefficients[j] / fit.standardErrors[j];
        // A NaN t (a NaN coefficient) has no p; the report shows 0.
        fit.pValues[j] = ResultOr(TwoSidedTP(fit.dfError, std::fabs(fit.tValues[j])), 0);
    }
    return out;
}

} // namespace statrix::tools
