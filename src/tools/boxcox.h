// The Box-Cox transformation: the power λ that makes a column most nearly normal, and the
// transformed values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

struct BoxCoxSearch {
    std::string message; // why there is no λ; empty when one was found
    double lambda = 1;
    double criterion = 0;
    int evaluations = 0;
};

// Searches λ over the values plus `offset`: the criterion of a λ is the sample standard
// deviation of the normalised values (y^λ − 1)/(λ g^(λ − 1)), g ln y for λ = 0, g the geometric
// mean. Coarse grid −10, −5, 0, 5, 10, then nine halving steps from 2.5 around the best.
// `decimals` formats the minimum in the message for values not above 0.
BoxCoxSearch FindBoxCoxLambda(const std::vector<double>& values, double offset, int decimals);

// The criterion of one λ (for the tests and the search); not finite when it cannot be computed.
double BoxCoxCriterion(const std::vector<double>& shifted, double logGeometricMean, double lambda);

// y^λ, or ln y for λ = 0; nothing when y is not above 0 or the result is not finite.
std::optional<double> BoxCoxPower(double y, double lambda);

// The message after a transformation that left some numbers out: `values` data values and the
// result settings named in `settings` ("Nominal", "Max Tol.", "Min Tol.") had no power, because
// the number plus the offset is not above 0 or its power lies beyond the range of numbers.
// Empty when nothing was left out.
std::string BoxCoxRefusalMessage(int values, const std::vector<std::string>& settings);

} // namespace statrix::tools
