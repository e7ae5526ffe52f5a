// Inverse of the regularized incomplete beta function: the quantiles of the beta distribution,
// used for exact rank estimates of ordered failures.
#pragma once

namespace statrix {

// The x in [0, 1] with IncompleteBeta(A, B, x) = y. y <= 0 gives 0 and y >= 1 gives 1 whatever
// the shapes; a NaN y, and otherwise shape parameters that are not positive finite numbers, give
// NaN, the "no result" of distributions.h. For
// example the median rank of the i-th of n ordered failures is InverseIncompleteBeta(i, n - i + 1,
// 0.5).
double InverseIncompleteBeta(double A, double B, double y);

} // namespace statrix
