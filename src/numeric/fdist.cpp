// FUpperTail, FTestP: the upper tail of the F distribution with d1 and d2 degrees of freedom.
//
// Method: P(F(d1, d2) > F) = I_x(d2/2, d1/2) with x = d2 / (d1 F + d2), the regularized
// incomplete beta function (26.6.2 of Abramowitz and Stegun).
//
// Accuracy: the relative accuracy of the incomplete beta function, a few units of 1e-16 for
// degrees of freedom up to some hundreds, 1e-14 at 1e4.
//
// Deviations: F <= 0 gives 1 (the whole distribution lies above it); d1 or d2 below 1 and NaN
// arguments give NaN ("no result"). x and 1 − x = d1 F / (d1 F + d2) are formed in extended
// precision, so huge F does not overflow d1 F and an upper tail near 1 keeps the digits of its
// small complement.
#include "numeric/distributions.h"

#include <cmath>

namespace statrix {

double FUpperTail(int d1, int d2, double F) {
    if (d1 < 1 || d2 < 1 || std::isnan(F)) return kNoResult;
    if (F <= 0) return 1;
    const long double d1F = static_cast<long double>(d1) * F;
    const long double denominator = d1F + d2;
    return static_cast<double>(
        detail::IncompleteBetaPQ(d2 / 2.0, d1 / 2.0, d2 / denominator, d1F / denominator).p);
}

double FTestP(int d1, int d2, double F) {
    return FUpperTail(d1, d2, F);
}

} // namespace statrix
