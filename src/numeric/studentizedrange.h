// The studentized range distribution: the range of `groups` independent standard normal values
// divided by an independent s with `df` degrees of freedom (the distribution of Tukey's HSD and
// of the Games–Howell test), as the largest of `ranges` such ranges.
//
// Method: Copenhaver and Holland (1988), "Computation of the distribution of the maximum
// studentized range statistic with application to multiple significance testing of simple
// effects", J. Statist. Comput. Simul. 30, 1-15: Gauss–Legendre quadrature of the normal range
// (12 nodes over up to 3 intervals) inside a Gauss–Legendre quadrature of the chi density
// (16 nodes over steps of 1 to 1/8 by df, at most 50 steps). The quantile is the secant search
// started from the approximation of Odeh and Evans' kind by the same authors, stopped at a step
// below 1e-4 (usually converged much further, but for two groups up to about 2e-7 relative off
// the exact quantile, as R's qtukey is); a failed search (for small p with many groups) falls
// back to bisection.
// Accuracy: about 1e-10 absolute in the probability; above 25000 degrees of freedom the range
// of normal values is used (s = σ).
#pragma once

namespace statrix {

// P(Q <= q) for `groups` >= 2 means, df >= 2 (real) and ranges >= 1. 0 for q <= 0, 1 for
// q = +infinity; no result (NaN) for a NaN argument or one outside the domain.
double StudentizedRangeCdf(double q, double groups, double df, double ranges = 1);

// The upper tail P(Q > q), 1 − StudentizedRangeCdf: the p of a studentized range statistic.
double StudentizedRangeUpperP(double q, double groups, double df, double ranges = 1);

// q with P(Q <= q) = p for 0 < p < 1 (0 for p = 0, +infinity for p = 1); no result outside the
// domain.
double StudentizedRangeQuantile(double p, double groups, double df, double ranges = 1);

} // namespace statrix
