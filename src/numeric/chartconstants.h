// The control-chart constants of normal subgroups of n values, computed from their definitions
// for any n >= 2 rather than read from a table that ends at n = 25:
//   d₂(n) = E[R]/σ,  d₃(n) = sd[R]/σ  (R the range of n independent N(0, σ²) values),
//   c₄(n) = E[S]/σ   (S the sample standard deviation with n − 1 in the denominator).
// Accurate to about 1e-13 relative for n up to several thousand; each value is computed once
// and kept.
#pragma once

namespace statrix {

// Undefined (NaN) below n = 2.
double D2(int n);
double D3(int n);
double C4(int n);

} // namespace statrix
