// Anderson-Darling test of normality of an array of values, with estimated mean and variance.
#pragma once

#include <cstddef>
#include <span>

namespace statrix {

// Upper-tail probability 1 − Φ(|z|) of the standard normal distribution.
using NormalTailFunction = double (*)(double z);

// A² of the values `sorted` (ascending) standardised with `mean` and `sd` (sd > 0, n > 0),
// with the normal probabilities taken from `tail`.
double AndersonDarlingStatistic(const double* sorted, std::size_t n, double mean, double sd,
                                NormalTailFunction tail);
// The modified statistic A*² = A²·(1 + 0.75/n + 2.25/n²).
double AndersonDarlingModified(double a2, double n);
// p of A*² by linear interpolation in the table of (A*², p) points `statistics` (ascending)
// and `pValues`; 0 above 1.035.
double AndersonDarlingP(double a2Star, std::span<const double> statistics,
                        std::span<const double> pValues);

// The test needs more than two values; a shorter sample has no normality result.
constexpr double kNormalityMinimumN = 3;

} // namespace statrix
