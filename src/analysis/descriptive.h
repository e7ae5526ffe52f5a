// Descriptive statistics of the analysis columns: count, sum, mean, standard deviation, the
// sorted values with median, quartiles, outlier fences, box plot whiskers, minimum and maximum,
// the common axis range of the graphs, and the shape measures kurtosis and skewness. The steps
// read the working values of the analysis state and write its results; in Weibull mode they read
// the suspension marks and write the sorted life entries.
#pragma once

#include "numeric/orderstatistics.h"
#include "workspace/workspace.h"

namespace statrix {

// n, sum, mean and its low part, last row and (Weibull mode) entries of every analysis column's
// summary, and ColumnChangeCache[c].unchanged; a column without values loses every result that
// rests on its values. In Weibull mode n, the sum and the mean cover failures only and
// SortedLifeMarks receives the marks in row order.
void ComputeMeans(const WorkspaceSettings& settings, AnalysisState& analysis, LifeDataArrays& life);

// The sum of squared deviations and the sample standard deviation (n - 1 denominator) of every
// analysis column's summary; empty for a column with fewer than two values.
void ComputeStandardDeviations(const WorkspaceSettings& settings, AnalysisState& analysis,
                               const LifeDataArrays& life);

// SortedValues and the order statistics of every column that changed (every column in Weibull
// mode), then AxisRange over all columns with spread.
void ComputeQuantiles(const WorkspaceSettings& settings, AnalysisState& analysis,
                      LifeDataArrays& life);

// The values (n) of the columns 1 to `cols` that changed: the work of the per-column steps that
// pass over unchanged columns.
long long ChangedColumnValues(const AnalysisState& analysis, int cols);

// Excess kurtosis and skewness of every column that changed: with more than three values and a
// finite spread.
void ComputeShape(AnalysisState& analysis);

// ComputeMeans followed by ComputeStandardDeviations, with the same results, in one pass over
// the values of every column whose mean is the same as at the last recalculation.
// `valuesKept[c]`, when given, says that column c's working values are those of the last call:
// such a column keeps the results it has (and counts as unchanged) without a pass.
void ComputeMeansAndStandardDeviations(const WorkspaceSettings& settings, AnalysisState& analysis,
                                       LifeDataArrays& life,
                                       const std::uint8_t* valuesKept = nullptr);

// In-place quicksort of x[low..high] ascending (Hoare partition around the middle entry);
// `marks`, when given, is permuted along with x.
void QuickSort(double* x, int low, int high, int* marks = nullptr);

// Population moments of x[0..n-1] about their mean: {excess kurtosis, skewness}. Both 0 when the
// values have no spread.
struct Shape {
    double kurtosis = 0;
    double skewness = 0;
};
Shape ShapeMoments(const double* x, int n);

} // namespace statrix
