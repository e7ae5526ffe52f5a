// Correlation and regression of each analysis column against its compared column.
#pragma once

#include "numeric/numbertext.h"
#include "workspace/workspace.h"

#include <cstddef>

namespace statrix {

struct CorrelationResult {
    std::size_t pairs = 0;
    double r = 0;         // Pearson's correlation coefficient, within [−1, 1]
    double slope = 0;     // b of y = a + b·x
    double intercept = 0; // a
    bool defined = false; // false with fewer than 4 pairs or without spread in x or y
};
// Pearson's r and the least-squares line of y on x over the pairs (x[i], y[i]).
CorrelationResult Correlate(const double* x, const double* y, std::size_t pairs);
// Two-sided p of r over k pairs: Student's t with k − 2 degrees of freedom.
double CorrelationP(double r, std::size_t pairs);
// Number of pairs needed to show the correlation r at 5 % (two-sided) with a power of 80 %.
double PairsNeeded(double r);

// Correlation and regression of every analysis column against its compared column (Basic mode).
void ComputeCorrelation(Workspace& ws);
// The four rows of the "Correlation" group ("Correl r", "Correl pairs", "Correl p",
// "Regression") starting at firstRow: cells and marks of every result column.
void WriteCorrelationCells(Workspace& ws, int firstRow, const TextMeasure& resultFont);

} // namespace statrix
