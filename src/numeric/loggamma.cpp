// LogGamma: ln Γ(x) for x > 0.
//
// Method: Stirling's series (6.1.40 of Abramowitz and Stegun)
//   ln Γ(y) = (y − ½) ln y − y + ½ ln 2π + Σ_{k=1..8} B_2k / (2k (2k − 1) y^(2k − 1))
// for y >= 10, and below that the recurrence Γ(x) = Γ(x + m) / (x (x + 1) ... (x + m − 1))
// (6.1.15) with the smallest m that lifts x to 10 or more.
//
// Accuracy: at y >= 10 the first neglected term, B_18 / (306 y^17), is below 2e-18, so the
// kernel is exact to the rounding of extended precision: an absolute error of a few units of
// 1e-19 times |ln Γ|. The double result is ln Γ(x) correctly rounded or one unit off, except near
// the zeros at x = 1 and 2, where the absolute error stays about 1e-18.
//
// Deviations: extended precision throughout, so tiny x (down to denormals), where the product of
// the shift is about x, keeps -ln x + O(x). Non-finite x, x <= 0 and x whose ln Γ exceeds the
// double range give NaN ("no result").
#include "numeric/distributions.h"

#include <cmath>
#include <limits>

namespace statrix {

namespace detail {

long double LogGammaExt(long double x) {
    // B_2k / (2k (2k − 1)) for k = 1..8.
    static constexpr long double kStirling[8] = {1.0L / 12,    -1.0L / 360,      1.0L / 1260,
                                                 -1.0L / 1680, 1.0L / 1188,      -691.0L / 360360,
                                                 1.0L / 156,   -3617.0L / 122400};
    static constexpr long double kHalfLogTwoPi = 0.918938533204672741780329736405617639861L;
    long double y = x;
    long double product = 1;
    while (y < 10) product *= y++;
    const long double inverse = 1 / y;
    const long double inverse2 = inverse * inverse;
    long double series = 0;
    for (int k = 7; k >= 0; --k) series = series * inverse2 + kStirling[k];
    const long double result = (y - 0.5L) * std::log(y) - y + kHalfLogTwoPi + series * inverse;
    return product == 1 ? result : result - std::log(product);
}

} // namespace detail

double LogGamma(double x) {
    if (!(x > 0) || !std::isfinite(x)) return kNoResult;
    const long double result = detail::LogGammaExt(x);
    if (!(std::fabs(result) <= std::numeric_limits<double>::max())) return kNoResult;
    return static_cast<double>(result);
}

} // namespace statrix
