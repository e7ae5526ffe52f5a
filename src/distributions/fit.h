// Maximum-likelihood fits of the distribution families to complete or right-censored samples.
#pragma once

#include "distributions/family.h"

#include <string>
#include <vector>

namespace statrix::distributions {

struct FitResult {
    Distribution distribution; // the fitted family and parameters (all 0 when !ok)
    // The parameters are usable. A threshold fit whose likelihood rises towards an end of the
    // threshold's range is ok with the parameters of the defined result (see `message`).
    bool ok = false;
    // The maximum was found: the Newton steps met their stopping rule (or the fit is closed).
    bool converged = false;
    double logLikelihood = 0; // ln L of the values at the parameters (0 when !ok)
    // The inverse of the observed information (minus the Hessian of ln L) in the parameters of
    // Distribution::p, k × k row by row; empty where it is not defined (no fit, a Hessian that
    // is not negative definite, the 2-parameter exponential whose threshold estimate is the
    // smallest failure, an end of the likelihood's range).
    std::vector<double> covariance;
    int iterations = 0;
    // Why there is no fit, or what the result is instead of the fit asked for; empty for a
    // regular fit.
    std::string message;
};

// The maximum-likelihood estimate of `family` for `sample`. Failures contribute their density,
// suspensions their survival. Methods:
//  - exponential: closed form θ = Σ x / r (r failures); 2-parameter exponential: threshold the
//    smallest failure, θ = Σ (x − γ)⁺ / r (Lawless 2003, 3.5);
//  - the location-scale families of x or ln x: Newton's method on (μ, ln σ) with analytic first
//    and second derivatives and step halving, started from least squares on the probability plot
//    (Johnson's adjusted ranks with Benard's positions when there are suspensions);
//  - gamma: complete data by Newton's method on ln k − ψ(k) = ln x̄ − mean(ln x) from Minka's
//    start (Minka 2002, "Estimating a gamma distribution"); censored data by Newton's method
//    on (ln k, ln s) with differenced derivatives;
//  - 3-parameter Weibull and lognormal: the profile likelihood over the threshold θ < x(1): the
//    2-parameter fit of x − θ for each θ, the root of the profile's derivative (the threshold
//    derivative at the inner optimum) bracketed on a logarithmic grid of x(1) − θ and solved by
//    TOMS 748; the highest interior local maximum. When the profile rises all the way to
//    θ = x(1) (shapes below 1 make the likelihood unbounded there) or to θ → −∞, the result is
//    the 2-parameter fit with threshold 0, ok, with a message that says so; no result when that
//    fit is not defined either.
// Not ok, with a message: too few failures with distinct values (1 for the exponential, 2 for
// the 2-parameter families, 3 for the threshold families), values that are not finite, values
// not above 0 for the positive families.
FitResult Fit(Family family, const Sample& sample);
FitResult Fit(Family family, const std::vector<double>& values);

} // namespace statrix::distributions
