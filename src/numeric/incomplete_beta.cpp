// BetaContinuedFraction, IncompleteBeta: the regularized incomplete beta function I_x(a, b).
//
// Method: I_x(a, b) = x^a (1-x)^b / (a B(a, b)) · CF(a, b, x), with the continued fraction
// 26.5.8 of Abramowitz and Stegun evaluated by the three-term (forward) recurrence, renormalised
// at every step, for x < (a + 1) / (a + b + 2), where it converges fastest; above that point the
// symmetry I_x(a, b) = 1 - I_{1-x}(b, a) is used. The beta function comes from the Lanczos ln Γ.
//
// Accuracy: the fraction stops when two successive approximants agree to 1e-8 relative, or after
// 100 terms; together with the 2e-10 of ln Γ the result has a relative error of about 1e-9 for
// shape parameters up to a few thousand. Beyond that (a + b above about 1e4 near the mean) 100
// terms no longer suffice and the last approximant is returned.
//
// Deviations: extended precision throughout and ln(1 - x) through log1p, so small x keeps its
// accuracy. Results are clamped to [0, 1]; a breakdown of the recurrence (a zero denominator)
// returns the last finite approximant, and a result that cannot be formed gives 0.
#include "numeric/distributions.h"

#include <cmath>

namespace statrix {

namespace {

long double BetaContinuedFractionExt(long double a, long double b, long double x) {
    const long double qab = a + b;
    const long double qap = a + 1;
    const long double qam = a - 1;
    long double am = 1, bm = 1, az = 1;
    long double bz = 1 - qab * x / qap;
    for (int m = 1; m <= 100; ++m) {
        const long double em = m;
        const long double tem = 2 * em;
        long double d = em * (b - em) * x / ((qam + tem) * (a + tem));
        const long double ap = az + d * am;
        const long double bp = bz + d * bm;
        d = -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
        const long double app = ap + d * az;
        const long double bpp = bp + d * bz;
        const long double aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1;
        if (!std::isfinite(az)) return aold;
        if (std::fabs(az - aold) < 1e-8L * std::fabs(az)) break;
    }
    return az;
}

bool IsShape(double v) {
    return v > 0 && std::isfinite(v);
}

} // namespace

double BetaContinuedFraction(double a, double b, double x) {
    if (!IsShape(a) || !IsShape(b) || !(x >= 0 && x <= 1)) return 0;
    const long double result = BetaContinuedFractionExt(a, b, x);
    return std::isfinite(static_cast<double>(result)) ? static_cast<double>(result) : 0;
}

double IncompleteBeta(double a, double b, double x) {
    if (std::isnan(a) || std::isnan(b) || std::isnan(x)) return 0;
    if (x < 0) return 0;
    if (x > 1) return 1;
    if (!IsShape(a) || !IsShape(b)) return 0;
    const long double la = a, lb = b, lx = x;
    long double bt = 0;
    if (x != 0 && x != 1) {
        bt = std::exp(detail::LogGammaExt(la + lb) - detail::LogGammaExt(la) -
                      detail::LogGammaExt(lb) + la * std::log(lx) + lb * std::log1p(-lx));
    }
    long double result;
    if (lx < (la + 1) / (la + lb + 2)) {
        result = bt * BetaContinuedFractionExt(la, lb, lx) / la;
    } else {
        result = 1 - bt * BetaContinuedFractionExt(lb, la, 1 - lx) / lb;
    }
    if (!(result >= 0)) return 0; // also a NaN from inf * 0 in the prefactor
    if (result > 1) return 1;
    return static_cast<double>(result);
}

} // namespace statrix
