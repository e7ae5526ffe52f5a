// Descriptive statistics of the analysis columns: count, sum, mean, standard deviation, the
// sorted values with median, quartiles, outlier fences, box plot whiskers, minimum and maximum,
// the common axis range of the graphs, and the shape measures kurtosis and skewness.
#pragma once

#include "workspace/workspace.h"

namespace statrix {

// Fields 1, 2, 33, 39, 51 of every analysis column and the change flag ColumnChangeCache[c][3];
// zeroes fields 1 to 37 of a column without values. In Weibull mode n, the sum and the mean
// cover failures only and SortedLifeMarks receives the marks in row order.
void ComputeMeans(Workspace& ws);

// Fields 3 (sum of squared deviations) and 4 (sample standard deviation, n - 1 denominator) of
// every analysis column; 0 for a column with fewer than two values.
void ComputeStandardDeviations(Workspace& ws);

// SortedValues and fields 21, 25 to 32, 37, 38 of every column whose change flag is 0 (every
// column in Weibull mode), then AxisRange over all columns with spread.
void ComputeQuantiles(Workspace& ws);

// The values (field 2, n) of the columns 1 to `cols` whose change flag is not 1: the work of the
// per-column steps that pass over unchanged columns.
long long ChangedColumnValues(const Workspace& ws, int cols);

// Fields 15 (excess kurtosis) and 16 (skewness) of every column whose change flag is 0.
void ComputeShape(Workspace& ws);

// ComputeMeans followed by ComputeStandardDeviations, with the same results, in one pass over
// the values of every column whose mean is the same as at the last recalculation.
void ComputeMeansAndStandardDeviations(Workspace& ws);

// In-place quicksort of x[low..high] ascending (Hoare partition around the middle entry);
// `marks`, when given, is permuted along with x.
void QuickSort(double* x, int low, int high, int* marks = nullptr);

// Sorts x[0..n-1] ascending (radix sort on the bit patterns; same result as any ascending sort).
void SortAscending(double* x, int n);

// Median, quartiles by halves, fences, whiskers, minimum and maximum of x[1..n] sorted
// ascending (n >= 1), written into the record's fields 21, 25 to 32, 37 and 38.
void DescribeSorted(const double* x, int n, ColumnStatsRecord& stats);

// Population moments of x[0..n-1] about their mean: {excess kurtosis, skewness}. Both 0 when the
// values have no spread.
struct Shape {
    double kurtosis = 0;
    double skewness = 0;
};
Shape ShapeMoments(const double* x, int n);

} // namespace statrix
