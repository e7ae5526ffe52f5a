// GammaSeries, GammaContinuedFraction, IncompleteGammaP: the regularized incomplete gamma
// function P(a, x) = γ(a, x) / Γ(a) and its complement Q(a, x) = 1 - P(a, x).
//
// Method: with e = x^a e^-x / Γ(a), P(a, x) = e · Σ_{n>=0} x^n / (a (a+1) ... (a+n)) for
// x < a + 1 (series 6.5.29 of Abramowitz and Stegun), and Q(a, x) = e · CF(a, x) otherwise,
// where CF is Legendre's continued fraction 6.5.31 evaluated by the forward recurrence with
// renormalisation at every step.
//
// Accuracy: both the series and the fraction stop on a relative change below 1e-17 in extended
// precision (the fraction after at most 20000 terms, enough for a up to about 1e8 near x = a).
// The prefactor's exponent a ln x − x − ln Γ(a) cancels terms of size a ln a, whose rounding in
// extended precision costs about 1e-19 a ln a relative: the result has a relative error of a
// few units of 1e-16 for a up to some hundreds, 1e-14 at a = 1e4.
//
// Deviations: extended precision throughout. The series gets a cap of one million terms so that
// no argument can keep it running; the terms needed grow like 6 √a, so the cap is reached only for
// a above about 1e10. The complement Q is returned as computed (not as 1 - P), which keeps the
// relative accuracy of small tails. NaN arguments and a that is not a positive finite number give
// NaN ("no result"), as do series and fraction arguments outside their ranges and sums beyond the
// double range; P(a, x <= 0) is 0 and P(a, +inf) is 1.
#include "numeric/distributions.h"

#include <cmath>

namespace statrix {

namespace {

constexpr int kMaxSeriesTerms = 1000000;
constexpr int kMaxFractionTerms = 20000;
constexpr long double kTolerance = 1e-17L;

long double GammaSeriesExt(long double a, long double x) {
    long double ap = a;
    long double term = 1 / a;
    long double sum = term;
    for (int n = 0; n < kMaxSeriesTerms; ++n) {
        ap += 1;
        term *= x / ap;
        sum += term;
        if (std::fabs(term) < kTolerance * std::fabs(sum) || !std::isfinite(sum)) break;
    }
    return sum;
}

long double GammaContinuedFractionExt(long double a, long double x) {
    long double a0 = 1, a1 = x, b0 = 0, b1 = 1, fac = 1, g = 0;
    for (int n = 1; n <= kMaxFractionTerms; ++n) {
        const long double ana = n - a;
        a0 = (a1 + a0 * ana) * fac;
        b0 = (b1 + b0 * ana) * fac;
        const long double anf = n * fac;
        a1 = x * a0 + anf * a1;
        b1 = x * b0 + anf * b1;
        if (a1 != 0) {
            fac = 1 / a1;
            const long double gold = g;
            g = b1 * fac;
            if (std::fabs((g - gold) / g) < kTolerance) break;
        }
    }
    return g;
}

bool IsShape(double a) {
    return a > 0 && std::isfinite(a);
}

double FiniteOrNoResult(long double v) {
    const double d = static_cast<double>(v);
    return std::isfinite(d) ? d : kNoResult;
}

} // namespace

double GammaSeries(double a, double x) {
    if (!IsShape(a) || !(x >= 0) || !std::isfinite(x)) return kNoResult;
    return FiniteOrNoResult(GammaSeriesExt(a, x));
}

double GammaContinuedFraction(double a, double x) {
    if (!IsShape(a) || !(x > 0) || !std::isfinite(x)) return kNoResult;
    return FiniteOrNoResult(GammaContinuedFractionExt(a, x));
}

namespace detail {

GammaPQ IncompleteGammaPQ(double a, double x) {
    GammaPQ r;
    if (std::isnan(x) || !IsShape(a)) return r;
    r.valid = true;
    if (x <= 0) {
        r.q = 1;
        return r;
    }
    if (std::isinf(x)) {
        r.p = 1;
        return r;
    }
    const long double la = a, lx = x;
    const long double e = std::exp(la * std::log(lx) - lx - LogGammaExt(la));
    if (lx < la + 1) {
        r.p = e * GammaSeriesExt(la, lx);
        if (r.p > 1) r.p = 1;
        r.q = 1 - r.p;
    } else {
        r.q = e * GammaContinuedFractionExt(la, lx);
        if (r.q > 1) r.q = 1;
        r.p = 1 - r.q;
    }
    if (!(r.p >= 0) || !(r.q >= 0)) r = GammaPQ{}; // inf * 0 when the prefactor breaks down
    return r;
}

} // namespace detail

double IncompleteGammaP(double a, double x) {
    if (std::isnan(x) || !IsShape(a)) return kNoResult;
    return static_cast<double>(detail::IncompleteGammaPQ(a, x).p);
}

} // namespace statrix
