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
    // The optimum within ±kBoxCoxSearchEnd (to about 1e-13), or the end of the range when the
    // likelihood still rises beyond it.
    double lambda = 1;
    // The profile log-likelihood −(n/2) ln(RSS/n) of the normalised values at `lambda`.
    double logLikelihood = 0;
    int evaluations = 0; // of the grid search that precedes the refinement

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

// Searches λ over the values plus `offset` for the largest profile log-likelihood of the
// normalised values (y^λ − 1)/(λ g^(λ − 1)), g ln y for λ = 0, g the geometric mean: coarse grid
// −10, −5, 0, 5, 10, nine halving steps from 2.5 around the best, then a refinement of the
// optimum; then the edge check, the confidence interval and the suggested power. Values that
// are all equal (with the offset) have no λ.
// `decimals` formats the minimum in the message for values not above 0.
BoxCoxSearch FindBoxCoxLambda(const std::vector<double>& values, double offset, int decimals);

// The profile log-likelihood −(n/2) ln(RSS(λ)/n) of the normalised values of `shifted` (all
// above 0), computed in the scaled form so that it is finite for any finite positive data;
// not finite when the values have no spread.
double BoxCoxLogLikelihood(const std::vector<double>& shifted, double lambda);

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
