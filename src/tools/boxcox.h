// The Box-Cox transformation: the power λ that makes a column most nearly normal, and the
// transformed values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

// The end of the search range: the coarse grid reaches ±10, the nine halving steps from 2.5 add
// at most 2.5 (1 + 1/2 + ... + 1/256).
inline constexpr double kBoxCoxSearchEnd = 14.990234375;
// How far beyond the range the largest likelihood and the interval are followed.
inline constexpr double kBoxCoxOuterLimit = 10000;

struct BoxCoxSearch {
    std::string message; // why there is no λ; empty when one was found
    double lambda = 1;   // the search's optimum, within ±kBoxCoxSearchEnd
    double criterion = 0;
    int evaluations = 0; // of the search itself

    // The optimum is the end of the search range and the likelihood still rises beyond it;
    // `likelihoodOptimum` is then the λ of the largest likelihood found beyond (within
    // ±kBoxCoxOuterLimit), else equal to `lambda`.
    bool atEdge = false;
    double likelihoodOptimum = 1;
    // The 95 % confidence interval of λ from the profile likelihood: the λ whose log-likelihood
    // lies within χ²(1, 0.95)/2 of the largest. A bound beyond ±kBoxCoxOuterLimit (or where the
    // powers leave the range of numbers) is open: no value.
    std::optional<double> lower, upper;
    // The usual power nearest the optimum within the interval (−2, −1, −0.5, 0, 0.5, 1, 2), if
    // one lies in it.
    std::optional<double> suggested;
};

// Searches λ over the values plus `offset`: the criterion of a λ is the sample standard
// deviation of the normalised values (y^λ − 1)/(λ g^(λ − 1)), g ln y for λ = 0, g the geometric
// mean. Coarse grid −10, −5, 0, 5, 10, then nine halving steps from 2.5 around the best; then
// the edge check, the confidence interval and the suggested power.
// `decimals` formats the minimum in the message for values not above 0.
BoxCoxSearch FindBoxCoxLambda(const std::vector<double>& values, double offset, int decimals);

// The criterion of one λ (for the tests and the search); not finite when it cannot be computed.
double BoxCoxCriterion(const std::vector<double>& shifted, double logGeometricMean, double lambda);

// y^λ, or ln y for λ = 0; nothing when y is not above 0 or the result is not finite.
std::optional<double> BoxCoxPower(double y, double lambda);

// Why the powers of `shifted` (the values plus the offset) must not be written, or empty when
// they may: a power below the smallest normal double (underflow) or beyond the largest, distinct
// values whose powers are equal (the power kept none of their differences), or powers that would
// all show as 0 with `decimals` decimals.
std::string BoxCoxPowerProblem(const std::vector<double>& shifted, double lambda, int decimals);

// The message after a transformation that left some numbers out: `values` data values and the
// result settings named in `settings` ("Nominal", "Max Tol.", "Min Tol.") had no power, because
// the number plus the offset is not above 0 or its power lies beyond the range of numbers.
// Empty when nothing was left out.
std::string BoxCoxRefusalMessage(int values, const std::vector<std::string>& settings);

} // namespace statrix::tools
