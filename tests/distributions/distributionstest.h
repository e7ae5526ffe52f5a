// Helpers the distribution tests share: relative error with a readable failure, a sample with
// suspensions, and a check that a fit carries no NaN.
#pragma once

#include "distributions/fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace statrix::distributions {

// |computed − reference| / |reference| at most `tolerance`, printing both when it is not.
inline void ExpectRelative(double computed, double reference, double tolerance,
                           const std::string& what) {
    const double error = std::fabs(computed - reference) / std::fabs(reference);
    EXPECT_LE(error, tolerance) << what << ": computed " << computed << ", reference " << reference
                                << ", relative error " << error;
}

inline Sample WithSuspensions(const std::vector<double>& values, const std::vector<bool>& flags) {
    Sample s;
    s.values = values;
    s.censored = flags;
    return s;
}

// Every number of a fit is finite, whether it succeeded or not.
inline void ExpectNoNaN(const FitResult& fit, const std::string& what) {
    EXPECT_TRUE(std::isfinite(fit.logLikelihood)) << what;
    for (double p : fit.distribution.p) EXPECT_TRUE(std::isfinite(p)) << what;
    for (double c : fit.covariance) EXPECT_TRUE(std::isfinite(c)) << what;
}

} // namespace statrix::distributions
