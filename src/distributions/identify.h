// Distribution identification: every family and both transformations fitted to one sample, in
// a table ordered best first.
#pragma once

#include "distributions/fit.h"
#include "distributions/goodness.h"
#include "distributions/transforms.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix::distributions {

struct IdentificationRow {
    std::string name; // the family's name, "Box-Cox transformation" or "Johnson transformation"
    std::optional<Family> family; // empty for the transformations
    FitResult fit;                // the family's fit (not ok for the transformations)
    std::optional<BoxCoxFit> boxCox;
    std::optional<JohnsonFit> johnson;
    std::optional<double> a2; // A² (of the transformed values against the normal for the
                              // transformations)
    std::optional<PValue> p;
    std::string message; // why the row has no fit or no statistic
};

struct IdentificationOptions {
    int bootstrapSamples = kDefaultBootstrapSamples; // 0: no p where there is no formula
    std::uint64_t seed = kDefaultBootstrapSeed;
};

// Fits every family of kAllFamilies and the Box-Cox and Johnson transformations to the values
// (complete data) and orders the rows: those with a statistic first, by p-value (a bound counts
// as its value) from the largest, then by A² from the smallest, then by log-likelihood; rows
// without a statistic last, in the order of kAllFamilies.
std::vector<IdentificationRow> IdentifyDistribution(const std::vector<double>& values,
                                                    const IdentificationOptions& options = {});

} // namespace statrix::distributions
