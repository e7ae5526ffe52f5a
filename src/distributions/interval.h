// Life data with interval censoring, and the parameters of the location-scale families on the
// scale of the log-location-scale regression model.
//
// A unit's life is known to lie in (lower, upper]: lower = upper is a failure observed at that
// time, upper = +∞ a unit still running at `lower` (a suspension), lower = −∞ (or below the
// support) a unit found failed at its first inspection `upper` (left-censored). The likelihood
// of a censored unit is F(upper) − F(lower) (Meeker and Escobar, Statistical Methods for
// Reliability Data, 1998, 2.4), of a failure the density.
#pragma once

#include "distributions/fit.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix::distributions {

struct IntervalSample {
    std::vector<double> lower;
    std::vector<double> upper; // as many as `lower`
    std::size_t size() const { return lower.size(); }
    bool Exact(std::size_t i) const { return lower[i] == upper[i]; }
};

// The interval sample of a right-censored sample: failures exact, suspensions (x, +∞).
IntervalSample ToIntervalSample(const Sample& sample);
// True when every unit is a failure or a suspension (no interval or left-censored unit), so
// that `sample` holds the same data as a right-censored sample.
bool RightCensoredOnly(const IntervalSample& sample, Sample* out);

// ln L = Σ ln f(x) over the failures + Σ ln(F(upper) − F(lower)) over the censored units, the
// difference formed from the survival function where both ends lie in the upper half so that
// it does not cancel. −∞ when a unit has no probability; NaN for invalid parameters.
double LogLikelihood(const Distribution& d, const IntervalSample& sample);

// The free parameters of a family on the scale of the log-location-scale model (the scale of
// survreg's coefficients): (μ, ln σ) with y = ln(x − θ) or y = x and z = (y − μ)/σ, then θ for
// the threshold families. The Weibull has μ = ln η, σ = 1/β; the exponential is the Weibull with
// σ = 1 fixed, so its only coefficients are μ = ln θ and, for the 2-parameter one, the threshold.
// Not for the gamma.
bool HasLocationScaleForm(Family family);
bool FixedScale(Family family); // the exponentials: σ = 1
std::vector<double> LocationScaleParameters(const Distribution& d);
Distribution FromLocationScaleParameters(Family family, const std::vector<double>& q);
// ∂p_i/∂q_j of Distribution::p in the location-scale parameters, k × k row by row.
std::vector<double> LocationScaleJacobian(Family family, const std::vector<double>& q);

// The maximum-likelihood fit of a family with a location-scale form to interval-censored data:
// Newton's method on the location-scale parameters (derivatives by central differences),
// started from the fit of the right-censored sample that puts each censored interval at its
// midpoint (a left-censored unit at half its upper end, a suspension where it is). Threshold
// families are not fitted to interval data (a message says so). The covariance is that of
// Distribution::p from the differenced observed information (delta method).
FitResult FitInterval(Family family, const IntervalSample& sample);

} // namespace statrix::distributions
