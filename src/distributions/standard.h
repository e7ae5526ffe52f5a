// The four standard distributions of the location-scale families and their log-density and
// log-survival with the first two derivatives, for the likelihoods and their Newton steps.
//
// For a standard density f0 and survival S0, g = ln f0 and h = ln S0; h' = −f0/S0 and
// h'' = h'·g' − h'² follow from S0' = −f0 (Lawless, Statistical Models and Methods for
// Lifetime Data, 2nd ed., 2003, section 5.1). The logarithms are formed without 1 − F
// cancelling: ln Φ and ln(1 − Φ) from erfc with Mills' ratio beyond its range, expm1 and log1p
// for the extreme-value and logistic forms.
#pragma once

#include "distributions/family.h"

namespace statrix::distributions::detail {

enum class Standard { Normal, SmallestExtremeValue, LargestExtremeValue, Logistic };

// How a family maps onto a standard distribution: y = x, or y = ln(x − θ), z = (y − μ)/σ.
struct LocationScale {
    bool valid = false; // false for the gamma, or when the parameters are not valid
    Standard standard = Standard::Normal;
    bool logScale = false;
    double mu = 0, sigma = 1, threshold = 0;
};
LocationScale LocationScaleOf(const Distribution& d);

double StandardLogPdf(Standard s, double z);
double StandardLogCdf(Standard s, double z);
double StandardLogSurvival(Standard s, double z);
double StandardCdf(Standard s, double z);
double StandardSurvival(Standard s, double z);
double StandardQuantile(Standard s, double p);      // F0⁻¹(p)
double StandardUpperQuantile(Standard s, double q); // S0⁻¹(q)

// A function's value with its first and second derivative in z.
struct Derivatives {
    double value = 0, d1 = 0, d2 = 0;
};
Derivatives StandardLogPdfDerivatives(Standard s, double z);
Derivatives StandardLogSurvivalDerivatives(Standard s, double z);

} // namespace statrix::distributions::detail
