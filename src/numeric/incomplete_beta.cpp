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
// error of a few units of 1e-16 for shape parameters up to some hundreds, 1e-14 at 1e4. From a
// shape of 1e4 on, the prefactor is formed without that cancellation (NegativeLogBeta, and the
// logarithms of x and 1 − x from whichever is known more precisely), so that the t and F tails
// keep about 1e-15 up to a billion degrees of freedom.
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

// From this larger shape on, the prefactor is formed from differences that keep their digits.
constexpr long double kLargeShape = 1e4L;

// ln Γ(a + b) − ln Γ(a) − ln Γ(b), i.e. −ln B(a, b). With a large shape the three logarithms
// are of the order of a ln a (2e9 at a = 1e8), and their difference, of the order of b ln a,
// would keep only the digits that survive that cancellation (1e-10 absolute at 1e8). There the
// difference ln Γ(z + s) − ln Γ(z) (z the larger shape, s the smaller) is formed from Stirling's
// series 6.1.41 of Abramowitz and Stegun term by term: (z − ½) ln(1 + s/z) + s ln(z + s) − s
// plus the difference of the series' remainders 1/(12z) − 1/(360z³) + 1/(1260z⁵) − 1/(1680z⁷),
// whose next term is below 1e-36 for z >= 1e4.
long double NegativeLogBeta(long double a, long double b) {
    const long double z = std::fmax(a, b), s = std::fmin(a, b);
    using detail::LogGammaExt;
    if (z < kLargeShape) return LogGammaExt(a + b) - LogGammaExt(a) - LogGammaExt(b);
    const auto remainder = [](long double x) {
        const long double r = 1 / (x * x);
        return (1.0L / 12 - r * (1.0L / 360 - r * (1.0L / 1260 - r / 1680))) / x;
    };
    const long double ratio = (z - 0.5L) * std::log1p(s / z) + s * std::log(z + s) - s +
                              (remainder(z + s) - remainder(z));
    return ratio - LogGammaExt(s);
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
    // a ln x + b ln y: with a large shape a ln x is of order 1 while x lies within 1/a of 1,
    // where ln x from x itself keeps only the digits of 1 − x that x holds; ln(1 − y) from the
    // complement y keeps them all.
    const bool large = std::fmax(la, lb) >= kLargeShape;
    const long double logX = large && y < 0.5L ? std::log1p(-y) : std::log(x);
    const long double logY = large && x < 0.5L ? std::log1p(-x) : std::log(y);
    const long double bt = std::exp(NegativeLogBeta(la, lb) + la * logX + lb * logY);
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
