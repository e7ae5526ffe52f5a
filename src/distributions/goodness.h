// Goodness of fit of a fitted distribution to complete data: the Anderson-Darling statistic of
// the fitted distribution function and its p-value.
#pragma once

#include "distributions/fit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace statrix::distributions {

// How a p-value was found.
enum class PValueKind {
    Formula,      // a published formula in the statistic
    Interpolated, // interpolated in a published table of critical values
    AtLeast,      // below the table: the p-value is at least `value`
    AtMost,       // beyond the table: the p-value is at most `value`
    Bootstrap,    // a parametric bootstrap
};

struct PValue {
    double value = 1;
    PValueKind kind = PValueKind::Formula;
    int samples = 0; // bootstrap samples, 0 otherwise
};

// A² = −n − (1/n) Σ (2i − 1) [ln F(x(i)) + ln S(x(n+1−i))] of the values (in any order) under
// `d`, from the log-scale distribution and survival functions so that the extreme order
// statistics keep their digits. Empty when there are no values or a value lies outside the
// support (a logarithm of 0).
std::optional<double> AndersonDarling(const Distribution& d, std::vector<double> values);

// The p-value of A² for a family fitted by maximum likelihood to n complete values, where a
// published result exists (D'Agostino and Stephens, Goodness-of-Fit Techniques, 1986, ch. 4):
//  - normal and lognormal (the normal of ln x): the formulas of table 4.9 in
//    A*² = A²(1 + 0.75/n + 2.25/n²);
//  - exponential (scale estimated): the formulas of table 4.14 in A*² = A²(1 + 0.6/n);
//  - Weibull and smallest and largest extreme value (the extreme-value distribution of ln x,
//    and of −x, whose A² is the same): the critical values of table 4.17 in
//    A*² = A²(1 + 0.2/√n), 0.474, 0.637, 0.757, 0.877, 1.038 for p = 0.25, 0.10, 0.05, 0.025,
//    0.01, ln p interpolated linearly in A*² between them and bounded beyond.
// Empty for the other families.
std::optional<PValue> TabledAndersonDarlingP(Family family, double a2, std::size_t n);

// The parametric bootstrap p-value of A²: `samples` samples of n values drawn from `fitted`
// (inverse distribution function of uniform numbers from std::mt19937_64 seeded with `seed`, 53
// bits each), each fitted again and its A² formed; p = (1 + #{A²_b ≥ A²}) / (1 + B), B the
// samples whose fit succeeded (Davison and Hinkley, Bootstrap Methods, 1997, 4.2).
// Deterministic for a given seed.
PValue BootstrapAndersonDarlingP(const Distribution& fitted, std::size_t n, double a2, int samples,
                                 std::uint64_t seed);

inline constexpr int kDefaultBootstrapSamples = 1000;
inline constexpr std::uint64_t kDefaultBootstrapSeed = 20240531;

struct GoodnessOfFit {
    std::optional<double> a2;
    std::optional<PValue> p;
    std::string message; // why there is no statistic; empty otherwise
};

// A² of the fit to `values` (complete data; for the 2-parameter exponential the values above the
// smallest, which is the threshold estimate) and its p-value: the published one where there is
// one, else the bootstrap with `bootstrapSamples` samples (none when 0).
GoodnessOfFit TestGoodnessOfFit(const FitResult& fit, const std::vector<double>& values,
                                int bootstrapSamples = kDefaultBootstrapSamples,
                                std::uint64_t seed = kDefaultBootstrapSeed);

} // namespace statrix::distributions
