// Anderson-Darling test of normality of an array of values, with estimated mean and variance.
#pragma once

#include <cstddef>

namespace statrix {

// A² of the values `sorted` (ascending) standardised with `mean` and `sd` (sd > 0, n > 0), with
// the normal probabilities from the normal distribution function.
double AndersonDarlingStatistic(const double* sorted, std::size_t n, double mean, double sd);
// The modified statistic A*² = A²·(1 + 0.75/n + 2.25/n²).
double AndersonDarlingModified(double a2, double n);
// p of A*² for the test of normality with estimated mean and variance, by the formulas of
// D'Agostino and Stephens over the whole range; 1 for a NaN or negative A*².
double AndersonDarlingP(double a2Star);

// The test needs more than two values; a shorter sample has no normality result.
constexpr double kNormalityMinimumN = 3;

} // namespace statrix
