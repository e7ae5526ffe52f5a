// Anderson-Darling test of normality, mean and variance estimated from the sample.
//
// Method: Anderson and Darling (1954, JASA 49, 765-769); the case of estimated parameters with
// the modified statistic A*² = A²(1 + 0.75/n + 2.25/n²) and its p-values of D'Agostino and
// Stephens ("Goodness-of-Fit Techniques", 1986, table 4.9).
//   z_j = (x_(j) − mean)/s,  F_j = Φ(z_j),
//   A² = |n + (1/n)·Σ_{j=1..n} (2j − 1)(ln(1 − F_{n+1−j}) + ln F_j)|.
// Φ is the normal distribution function itself (numeric/normal.cpp). Both ln F_j and
// ln(1 − F_j) come from the tail probability Q(|z|) = 1 − Φ(|z|) in extended precision, never as
// 1 minus a value near 1, so the extreme order statistics keep their relative accuracy; beyond
// the extended range (|z| above about 150) ln Q(z) is the asymptotic series of Mills' ratio,
// −z²/2 − ln(z √(2π)) + ln(1 − 1/z² + 3/z⁴), exact to far below the rounding of A² there.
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
#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace statrix {

namespace {

// ln(1 − Φ(|z|)) for z not NaN.
long double LogUpperTail(double z) {
    const long double a = std::fabs(static_cast<long double>(z));
    const detail::GammaPQ h = detail::IncompleteGammaPQ(0.5, static_cast<double>(0.5L * a * a));
    if (h.valid && h.q > 0) return std::log(h.q / 2);
    constexpr long double kLogSqrtTwoPi = 0.918938533204672741780329736405617639861L;
    const long double inv2 = 1 / (a * a);
    return -0.5L * a * a - std::log(a) - kLogSqrtTwoPi + std::log1p(-inv2 + 3 * inv2 * inv2);
}

} // namespace

double AndersonDarlingStatistic(const double* sorted, std::size_t n, double mean, double sd) {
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
        const long double logTail = LogUpperTail(z);
        // ln(1 − Q) = log1p(−Q) keeps its digits for the tail Q <= 1/2.
        const long double logBody = std::log1p(-std::exp(logTail));
        logLower[j] = static_cast<double>(z >= 0 ? logBody : logTail);
        logUpper[j] = static_cast<double>(z >= 0 ? logTail : logBody);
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
