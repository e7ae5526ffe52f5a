// Anderson-Darling test of normality, mean and variance estimated from the sample.
//
// Method: Anderson and Darling (1954, JASA 49, 765-769); the case of estimated parameters with
// the modified statistic A*² = A²(1 + 0.75/n + 2.25/n²) and its p-values of D'Agostino and
// Stephens ("Goodness-of-Fit Techniques", 1986, table 4.9).
//   z_j = (x_(j) − mean)/s,  F_j = Φ(z_j),
//   A² = |n + (1/n)·Σ_{j=1..n} (2j − 1)(ln(1 − F_{n+1−j}) + ln F_j)|.
// Φ comes from the normal tail table (linear interpolation at steps of 0.01), so A² carries
// that table's accuracy, about 1e-5 in each F_j. Both F_j and 1 − F_j are taken straight from
// the tail probability, never as 1 minus a value near 1, so the logarithms of the extreme
// order statistics keep their relative accuracy. Convention of ours: the p-value is the
// straight line between the two tabulated (A*², p) points around A*², and 0 above
// A*² = 1.035 (p below the table's last point).
#include "numeric/andersondarling.h"

#include "numeric/compensatedsum.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace statrix {

namespace {
constexpr double kLargestTabulated = 1.035;
}

double AndersonDarlingStatistic(const double* sorted, std::size_t n, double mean, double sd,
                                NormalTailFunction tail) {
    if (n == 0 || !(sd > 0)) return 0;
    // ln Φ(z_j) and ln(1 − Φ(z_j)) for every j.
    std::vector<double> logLower(n), logUpper(n);
    for (std::size_t j = 0; j < n; ++j) {
        if (j > 0 && sorted[j] == sorted[j - 1]) { // tied values share their probabilities
            logLower[j] = logLower[j - 1];
            logUpper[j] = logUpper[j - 1];
            continue;
        }
        const double z = (sorted[j] - mean) / sd;
        // 1 − Φ(|z|), kept off 0 so that a tail function without a floor gives finite logs.
        const double q = std::clamp(tail(z), 1e-300, 0.5);
        const double lower = z >= 0 ? 1 - q : q;
        const double upper = z >= 0 ? q : 1 - q;
        logLower[j] = std::log(lower);
        logUpper[j] = std::log(upper);
    }
    CompensatedSum s;
    for (std::size_t j = 0; j < n; ++j) {
        const double weight = 2.0 * static_cast<double>(j) + 1.0; // 2j − 1 for 1-based j
        s.Add(weight * (logUpper[n - 1 - j] + logLower[j]));
    }
    const double nd = static_cast<double>(n);
    return std::fabs(nd + s.Value() / nd);
}

double AndersonDarlingModified(double a2, double n) {
    return a2 * (1 + 0.75 / n + 2.25 / (n * n));
}

double AndersonDarlingP(double a2Star, std::span<const double> statistics,
                        std::span<const double> pValues) {
    const std::size_t size = std::min(statistics.size(), pValues.size());
    if (size == 0 || !(a2Star <= kLargestTabulated)) return 0;
    std::size_t k = 0;
    while (k < size && a2Star > statistics[k]) ++k;
    if (k == 0) return pValues[0];           // at or below the first point
    if (k == size) return pValues[size - 1]; // beyond a table that ends below 1.035
    const double x1 = statistics[k - 1], x2 = statistics[k];
    const double y1 = pValues[k - 1], y2 = pValues[k];
    if (x1 == x2) return y2;
    return y1 + (y1 - y2) * (a2Star - x1) / (x1 - x2);
}

} // namespace statrix
