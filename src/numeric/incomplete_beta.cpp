// BetaContinuedFraction, IncompleteBeta: the regularized incomplete beta function I_x(a, b) and
// its complement 1 − I_x(a, b).
//
// Method: I_x(a, b) = x^a (1-x)^b / (a B(a, b)) · CF(a, b, x), with the continued fraction
// 26.5.8 of Abramowitz and Stegun evaluated by the three-term (forward) recurrence, renormalised
// at every step, for x < (a + 1) / (a + b + 2), where it converges fastest; above that point the
// symmetry I_x(a, b) = 1 - I_{1-x}(b, a) is used. The beta function comes from ln Γ.
//
// Accuracy: the fraction stops when two successive approximants agree to 1e-17 relative (in
// extended precision), or after 20000 terms, enough for shape parameters up to about 1e7 near the
// mean. The prefactor's exponent is a sum of terms as large as (a + b) ln(a + b), whose rounding
// in extended precision costs about 1e-19 (a + b) ln(a + b) relative: the result has a relative
// error of a few units of 1e-16 for shape parameters up to some hundreds, 1e-14 at 1e4.
//
// Deviations: extended precision throughout. The kernel takes x and y = 1 − x as two arguments,
// so a caller that knows 1 − x more precisely than 1 − (double) x (the t and F distributions)
// keeps the digits of small 1 − x; without it ln(1 - x) comes through log1p. The kernel returns
// both I and 1 − I as computed, so whichever tail is small keeps its relative accuracy. Results
// are clamped to [0, 1]; a breakdown of the recurrence (a zero denominator) returns the last
// finite approximant. NaN arguments and shapes that are not positive finite numbers give NaN ("no
// result"), and so does a continued fraction beyond the double range; x outside [0, 1] gives the
// ends 0 and 1 whatever the shapes.
#include "numeric/distributions.h"

#include <cmath>

namespace statrix {

namespace {

constexpr int kMaxTerms = 20000;
constexpr long double kTolerance = 1e-17L;

long double BetaContinuedFractionExt(long double a, long double b, long double x) {
    const long double qab = a + b;
    const long double qap = a + 1;
    const long double qam = a - 1;
    long double am = 1, bm = 1, az = 1;
    long double bz = 1 - qab * x / qap;
    for (int m = 1; m <= kMaxTerms; ++m) {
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
        if (std::fabs(az - aold) < kTolerance * std::fabs(az)) break;
    }
    return az;
}

bool IsShape(double v) {
    return v > 0 && std::isfinite(v);
}

} // namespace

namespace detail {

BetaPQ IncompleteBetaPQ(double a, double b, long double x, long double y) {
    BetaPQ r;
    if (std::isnan(a) || std::isnan(b) || std::isnan(x) || std::isnan(y)) return r;
    if (!IsShape(a) || !IsShape(b)) return r;
    r.valid = true;
    if (x <= 0) {
        r.q = 1;
        return r;
    }
    if (y <= 0) {
        r.p = 1;
        return r;
    }
    const long double la = a, lb = b;
    const long double bt = std::exp(LogGammaExt(la + lb) - LogGammaExt(la) - LogGammaExt(lb) +
                                    la * std::log(x) + lb * std::log(y));
    if (x < (la + 1) / (la + lb + 2)) {
        r.p = bt * BetaContinuedFractionExt(la, lb, x) / la;
        if (r.p > 1) r.p = 1;
        r.q = 1 - r.p;
    } else {
        r.q = bt * BetaContinuedFractionExt(lb, la, y) / lb;
        if (r.q > 1) r.q = 1;
        r.p = 1 - r.q;
    }
    if (!(r.p >= 0) || !(r.q >= 0)) r = BetaPQ{}; // inf * 0 when the prefactor breaks down
    return r;
}

} // namespace detail

double BetaContinuedFraction(double a, double b, double x) {
    if (!IsShape(a) || !IsShape(b) || !(x >= 0 && x <= 1)) return kNoResult;
    const long double result = BetaContinuedFractionExt(a, b, x);
    return std::isfinite(static_cast<double>(result)) ? static_cast<double>(result) : kNoResult;
}

double IncompleteBeta(double a, double b, double x) {
    if (std::isnan(a) || std::isnan(b) || std::isnan(x)) return kNoResult;
    if (x < 0) return 0;
    if (x > 1) return 1;
    if (!IsShape(a) || !IsShape(b)) return kNoResult;
    const long double lx = x;
    return static_cast<double>(detail::IncompleteBetaPQ(a, b, lx, 1 - lx).p);
}

} // namespace statrix
