// Anderson-Darling test of normality, mean and variance estimated from the sample.
//
// Method: Anderson and Darling (1954, JASA 49, 765-769); the case of estimated parameters with
// the modified statistic A*² = A²(1 + 0.75/n + 2.25/n²) and its p-values of D'Agostino and
// Stephens ("Goodness-of-Fit Techniques", 1986, table 4.9).
//   z_j = (x_(j) − mean)/s,  F_j = Φ(z_j),
//   A² = |n + (1/n)·Σ_{j=1..n} (2j − 1)(ln(1 − F_{n+1−j}) + ln F_j)|.
// Φ is the normal distribution function itself. Both ln F_j and ln(1 − F_j) come from the tail
// probability Q(|z|) = 1 − Φ(|z|), never as 1 minus a value near 1, so the extreme order
// statistics keep their relative accuracy.
//
// p-value: the four exponential pieces of D'Agostino and Stephens, table 4.9, in A*²:
//   a < 0.2:         1 − exp(−13.436 + 101.14 a − 223.73 a²)
//   0.2  <= a < 0.34: 1 − exp(−8.318 + 42.796 a − 59.938 a²)
//   0.34 <= a < 0.6:  exp(0.9177 − 4.279 a − 1.38 a²)
//   0.6  <= a < 10:   exp(1.2937 − 5.709 a + 0.0186 a²)      with a = A*²,
// and 3.7e-24 from 10 on, where the last quadratic would turn upwards at A*² = 153 (the same
// ranges as in the R package nortest). The pieces are clamped to [0, 1].
#include "numeric/andersondarling.h"

#include "numeric/compensatedsum.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace statrix {

namespace {

// Q(|z|) = 1 − Φ(|z|) = erfc(|z|/√2)/2, with ln Q and ln(1 − Q) for z not NaN. The C library's
// erfc is accurate to an ulp or two over its whole normal range; where Q would leave that range
// (|z| above about 37) ln Q is the asymptotic series of Mills' ratio (Abramowitz and
// Stegun 7.1.23),
//   ln Q(z) = −z²/2 − ln(z √(2π)) + ln(1 − 1/z² + 3/z⁴ − 15/z⁶ + 105/z⁸ − 945/z¹⁰),
// whose first left-out term is below 2e-15 relative there, and ln(1 − Q) is 0.
struct LogTails {
    double tail; // ln Q(|z|)
    double body; // ln(1 − Q(|z|))
};

LogTails LogNormalTails(double z) {
    const double a = std::fabs(z);
    const double q = 0.5 * std::erfc(a * 0.70710678118654752440);
    if (q >= 1e-300) return {std::log(q), std::log1p(-q)};
    constexpr double kLogSqrtTwoPi = 0.91893853320467274178;
    const double u = 1 / (a * a);
    const double series = u * (-1 + u * (3 + u * (-15 + u * (105 - 945 * u))));
    return {-0.5 * a * a - std::log(a) - kLogSqrtTwoPi + std::log1p(series), 0.0};
}

} // namespace

double AndersonDarlingStatistic(const double* sorted, std::size_t n, double mean, double sd) {
    if (n == 0 || !(sd > 0)) return 0;
    // ln Φ(z_j) and ln(1 − Φ(z_j)) for every j; every element is written below, so the
    // arrays are not cleared first (on the 250 x 10000 study that saved 40 MB of zeros).
    const std::unique_ptr<double[]> logLower(new double[n]), logUpper(new double[n]);
    for (std::size_t j = 0; j < n; ++j) {
        if (j > 0 && sorted[j] == sorted[j - 1]) { // tied values share their probabilities
            logLower[j] = logLower[j - 1];
            logUpper[j] = logUpper[j - 1];
            continue;
        }
        const double z = (sorted[j] - mean) / sd;
        const LogTails t = LogNormalTails(z);
        logLower[j] = z >= 0 ? t.body : t.tail;
        logUpper[j] = z >= 0 ? t.tail : t.body;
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

double AndersonDarlingP(double a) {
    if (!(a >= 0)) return 1;
    double p;
    if (a < 0.2)
        p = 1.0 - std::exp(-13.436 + 101.14 * a - 223.73 * a * a);
    else if (a < 0.34)
        p = 1.0 - std::exp(-8.318 + 42.796 * a - 59.938 * a * a);
    else if (a < 0.6)
        p = std::exp(0.9177 - 4.279 * a - 1.38 * a * a);
    else if (a < 10)
        p = std::exp(1.2937 - 5.709 * a + 0.0186 * a * a);
    else
        p = 3.7e-24;
    return std::clamp(p, 0.0, 1.0);
}

} // namespace statrix
