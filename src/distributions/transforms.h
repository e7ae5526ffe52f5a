// Transformations to normality for capability with non-normal data: Box-Cox with λ by maximum
// likelihood and the Johnson system fitted by Chou's method, each with its inverse so that
// tolerance limits can be transformed alike.
#pragma once

#include <string>
#include <vector>

namespace statrix::distributions {

inline constexpr double kBoxCoxLambdaLimit = 10; // λ is searched in [−10, 10]

struct BoxCoxFit {
    bool ok = false;
    double lambda = 1;
    // The profile log-likelihood −(n/2) ln σ̂²(λ) + (λ − 1) Σ ln y of the normal model for the
    // transformed values (Box and Cox 1964), up to the constant −(n/2)(1 + ln 2π).
    double logLikelihood = 0;
    bool atLimit = false; // the optimum is an end of the search range
    std::string message;  // why there is no λ
};

// The λ of the largest profile likelihood of the values (all above 0, not all equal).
BoxCoxFit FitBoxCox(const std::vector<double>& values);
// (y^λ − 1)/λ, ln y for λ = 0: increasing in y for every λ, so limits keep their order. NaN for
// y not above 0.
double BoxCoxTransform(double y, double lambda);
// The inverse: (1 + λ t)^(1/λ), e^t for λ = 0; NaN where 1 + λ t is not above 0.
double BoxCoxInverse(double t, double lambda);

enum class JohnsonFamily { SB, SL, SU };

// z = γ + η k((x − ε)/λ) with k = ln(u/(1 − u)) for SB (bounded, ε < x < ε + λ), ln for SL
// (ε < x, λ = 1), asinh for SU (unbounded).
struct JohnsonFit {
    bool ok = false;
    JohnsonFamily family = JohnsonFamily::SU;
    double gamma = 0, eta = 1, epsilon = 0, lambda = 1;
    double z = 0;  // the z of the quantile grid that was chosen
    double a2 = 0; // Anderson-Darling A² of the transformed values against the normal
    double p = 0;  // its p-value (D'Agostino and Stephens)
    std::string message;
};

// Chou, Polansky and Mason (1998, J. Quality Technology 30, 133-141): for each z of 0.25, 0.26,
// ..., 1.25 the sample quantiles x(−3z), x(−z), x(z), x(3z) at Φ(−3z) ... Φ(3z) give
// m = x(3z) − x(z), n = x(−z) − x(−3z), p = x(z) − x(−z); the quantile ratio mn/p² selects SB
// (below 1), SL (within 1e-3 of 1) or SU (above 1), and the percentile formulas of Slifker and
// Shapiro (1980, Technometrics 22, 239-246) give its parameters. Of the z whose fit is valid
// (positive η and λ, every value inside the support) the one with the largest Anderson-Darling
// p-value of the transformed values is chosen (Chou et al. use the Shapiro-Wilk test), the
// smaller A² on ties. Sample quantiles interpolate linearly between the order statistics at
// positions n·P + 1/2 (Hazen). Not ok when no z gives a valid fit or there are fewer than 4
// distinct values.
JohnsonFit FitJohnson(const std::vector<double>& values);
// z of x, NaN outside the support.
double JohnsonTransform(const JohnsonFit& fit, double x);
// x of z.
double JohnsonInverse(const JohnsonFit& fit, double z);

} // namespace statrix::distributions
