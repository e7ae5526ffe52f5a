// Histogram binning of a sorted column: k bins centred on lo, lo + b, ..., hi with
// b = (hi - lo) / (k - 1), so the smallest value falls into bin 0 and the largest into bin k - 1.
#pragma once

#include <vector>

namespace statrix::graphs {

// Number of bins for n values: 6 below 36 values, else trunc(sqrt n); the strip caps it at 20
// (from 400 values on), the big graph window does not.
int HistogramBinCount(int n, bool capAt20);

// Counts of x[1..n] in k bins over lo..hi; bin of a value round((v - lo) / b), halves to even.
// Values that would fall outside the bins (only possible for a range that does not cover the
// data) are counted in the nearest end bin.
std::vector<int> HistogramCounts(const double* x, int n, double lo, double hi, int k);

} // namespace statrix::graphs
