// ChiSquareCdf, ChiSquareUpperP, ChiSquareQuantile, ChiSquareCritical: the chi-square
// distribution with df degrees of freedom.
//
// Method: P(χ² <= x) = P(df/2, x/2), the regularized incomplete gamma function (26.4.19 of
// Abramowitz and Stegun). The quantile is the Wilson-Hilferty approximation 26.4.17,
// x = df (1 - h + z √h)³ with h = 2 / (9 df) and z the normal quantile of p; a negative cube
// becomes 0.
//
// Accuracy: the distribution function has the relative accuracy of the incomplete gamma function
// (about 1e-9). The Wilson-Hilferty quantile is an approximation: its relative error is about
// 3 % at df = 1 (median 0.4705 against 0.4549), below 1e-3 for df >= 5 between the 1 % and
// 99 % points, and shrinks like 1/df.
//
// Deviations: the upper tail is the complement Q(df/2, x/2) as computed, not 1 - P, so small
// p-values keep their relative accuracy. df < 1 and NaN arguments give 0.
#include "numeric/distributions.h"

#include <cmath>

namespace statrix {

double ChiSquareCdf(int df, double x) {
    if (df < 1) return 0;
    return IncompleteGammaP(df / 2.0, x / 2);
}

double ChiSquareUpperP(int df, double x) {
    if (df < 1) return 0;
    const detail::GammaPQ h = detail::IncompleteGammaPQ(df / 2.0, x / 2);
    return h.valid ? static_cast<double>(h.q) : 0;
}

double ChiSquareQuantile(int df, double p) {
    if (!(p > 0 && p < 1) || df < 1) return 0;
    const double z = NormalQuantile(p);
    const double h = 2.0 / (9.0 * df);
    const double root = 1 - h + z * std::sqrt(h);
    if (root <= 0) return 0;
    return df * root * root * root;
}

double ChiSquareCritical(int df, double alpha) {
    return ChiSquareQuantile(df, 1 - alpha);
}

} // namespace statrix
