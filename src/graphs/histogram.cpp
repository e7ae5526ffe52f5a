// Histogram binning (see histogram.h).
#include "graphs/histogram.h"

#include "canvas/drawing.h"

#include <algorithm>
#include <cmath>

namespace statrix::graphs {

// Picks a bin count from the number of values, then sorts a 1-based column into that many bins,
// the outer two centred on the ends of the range.
int HistogramBinCount(int n, bool capAt20) {
    if (n < 36) return 6;
    if (capAt20 && n >= 400) return 20;
    return static_cast<int>(std::sqrt(static_cast<double>(n)));
}

std::vector<int> HistogramCounts(const double* x, int n, double lo, double hi, int k) {
    std::vector<int> counts(std::max(k, 1), 0);
    if (k < 2 || !(hi - lo > 0)) return counts;
    const double b = (hi - lo) / (k - 1);
    for (int i = 1; i <= n; ++i) {
        // With lo = 0, hi = 10 and k = 6, b is 2, so 3.2 gives 1.6 and lands in bin 2.
        const int bin = std::clamp(PixelRound((x[i] - lo) / b), 0, k - 1);
        ++counts[bin];
    }
    return counts;
}

} // namespace statrix::graphs
