// SolveIncreasing: the root of an increasing function by Newton's method kept inside a bracket,
// the kernel of the quantile functions.
//
// Method: safeguarded Newton iteration (Press et al., "Numerical Recipes", 3rd ed., sec. 9.4,
// rtsafe). Every evaluation narrows the bracket [lower, upper] by the sign of g; a Newton step
// that leaves the bracket, or a derivative that is not positive, is replaced by bisection, or,
// while one end is still unknown (infinite), by a step of at least 1 that triples |u| towards
// it. The quantiles call it on ln x or ln t and on the logarithm of the tail probability, where
// the tails are close to straight lines and Newton converges in a few steps from the usual
// starting approximations.
//
// Accuracy: u is carried in extended precision, so that x = e^u keeps the full relative precision
// of a double even for |u| in the hundreds. It stops when a step, or the bracket, is below
// `tolerance` (absolute in u), or when the steps stop shrinking although they are tiny: then they
// only follow the rounding noise of g, and the result is limited by the accuracy of g itself.
//
// Deviations: at most 300 evaluations; then the last iterate is returned, so no argument can keep
// it running.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix::detail {

struct NewtonStep {
    long double g = 0;     // the function at u, increasing in u
    long double slope = 0; // its derivative at u
};

template <typename Function>
long double SolveIncreasing(Function&& f, long double u, long double tolerance,
                            long double lower = -std::numeric_limits<long double>::infinity(),
                            long double upper = std::numeric_limits<long double>::infinity()) {
    constexpr int kMaxEvaluations = 300;
    long double lastChange = std::numeric_limits<long double>::infinity();
    for (int k = 0; k < kMaxEvaluations; ++k) {
        const NewtonStep s = f(u);
        if (s.g == 0 || std::isnan(s.g)) return u;
        if (s.g < 0)
            lower = u;
        else
            upper = u;
        long double next = u - s.g / s.slope;
        if (!(s.slope > 0) || !(next > lower && next < upper)) {
            if (std::isfinite(lower) && std::isfinite(upper))
                next = 0.5L * lower + 0.5L * upper;
            else if (std::isfinite(lower))
                next = u + std::max(1.0L, 2 * std::fabs(u));
            else
                next = u - std::max(1.0L, 2 * std::fabs(u));
        }
        const long double change = std::fabs(next - u);
        if (change <= tolerance || upper - lower <= tolerance) return next;
        if (change >= lastChange && change < 1e-12L * std::max(1.0L, std::fabs(u))) return next;
        lastChange = change;
        u = next;
    }
    return u;
}

} // namespace statrix::detail
