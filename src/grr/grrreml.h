// Variance components of an unbalanced gauge study by restricted maximum likelihood, and the
// sequential least-squares sums of squares of an unbalanced crossed study with the expected mean
// squares their F tests are built from.
#pragma once

#include <optional>
#include <vector>

namespace statrix {

// A measurement with its random-effect groups: one group index per factor of the model (from 0
// within each factor), e.g. part, operator and part-operator cell.
struct RemlObservation {
    std::vector<int> groups;
    double value = 0;
};

// The REML estimates of y = mu + sum_k Z_k u_k + e with independent u_k ~ N(0, components[k] I)
// and e ~ N(0, residual I).
struct RemlFit {
    std::vector<double> components;
    double residual = 0;
};

// REML fit of the random-effects model with the given number of groups per factor, optionally
// started from the given variance ratios (components over the residual variance, e.g. from the
// expected mean squares). Empty when the model has nothing to estimate: fewer than two
// measurements, or no variation left within the finest groups (the residual variance would be 0
// and the likelihood unbounded).
std::optional<RemlFit> FitReml(const std::vector<RemlObservation>& data,
                               const std::vector<int>& groupCounts,
                               const std::vector<double>& start = {});

// One measurement of a crossed study with its part, operator and cell, each numbered from 0 over
// the measured ones.
struct CrossedObservation {
    int part = 0;
    int operator_ = 0;
    int cell = 0;
    double value = 0;
};

// Sequential sums of squares of the crossed study in the order parts, operators, interaction
// (the type I sums of squares of R's aov(y ~ Part * Operator)), their degrees of freedom (rank
// gains) and the coefficients of the expected mean squares in the random-effects model:
// E[MS_t] = sigma2_e + sum_k coef[t][k] sigma2_k, t and k over parts, operators, interaction.
struct SequentialAnova {
    double ss[3] = {0, 0, 0};
    int df[3] = {0, 0, 0};
    double emsCoefficient[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

SequentialAnova SequentialCrossedAnova(const std::vector<CrossedObservation>& data, int parts,
                                       int operators, int cells);

} // namespace statrix
