// Special functions and probability distributions: ln Γ, the regularized incomplete beta and
// gamma functions, and on them the normal, Student t, chi-square and F distributions with their
// quantiles.
//
// The functions are pure (no state, no allocation) and throw nothing. An argument outside a
// function's domain, and any NaN argument, gives NaN: the one "no result" of this library
// (kNoResult, tested by NoResult); so does a value beyond the double range (ln Γ and the series
// and continued-fraction kernels). Every other result is finite, and every probability lies in
// [0, 1].
// Degrees of freedom are integers; fewer than 1 is outside the domain. The ends of a
// distribution are results, not domain errors: a distribution function below or above its support
// gives 0 or 1 (x <= 0 for the chi-square, F <= 0 for the F upper tail, x outside [0, 1] for the
// incomplete beta function). A caller that shows a fixed value where there is no result (a p of 0,
// an empty cell) maps it itself, with ResultOr, where it shows the value.
#pragma once

#include <cmath>
#include <limits>

namespace statrix {

// The "no result" of a distribution function: a quiet NaN.
inline constexpr double kNoResult = std::numeric_limits<double>::quiet_NaN();

// True when `value` is the "no result" of a distribution function.
inline bool NoResult(double value) {
    return std::isnan(value);
}

// `value`, or `fixed` when it is "no result": for a caller that shows a fixed value there.
inline double ResultOr(double value, double fixed) {
    return NoResult(value) ? fixed : value;
}

// ln Γ(x) for x > 0 (Stirling's series above 10, the recurrence below). No result when x <= 0, x is
// not finite or ln Γ(x) is beyond the double range (x > about 2.5e305).
double LogGamma(double x);

// The continued fraction of I_x(a, b) (three-term recurrence, at most 20000 terms). Defined for
// a > 0, b > 0 and 0 <= x <= 1; no result otherwise, or when the fraction is beyond the double
// range.
double BetaContinuedFraction(double a, double b, double x);

// Regularized incomplete beta function I_x(a, b). 0 when x < 0, 1 when x > 1 (whatever the
// shapes); no result when an argument is NaN or, for x in [0, 1], a or b is not a positive finite
// number.
double IncompleteBeta(double a, double b, double x);

// Series part of P(a, x): the sum Σ x^n / (a (a+1) ... (a+n)), meant for x < a + 1. Defined for
// a > 0 and finite x >= 0; no result otherwise, or when the sum is beyond the double range.
double GammaSeries(double a, double x);

// Continued-fraction part of Q(a, x) (at most 20000 terms), meant for x >= a + 1. Defined for
// finite a > 0 and x > 0; no result otherwise, or when the fraction is beyond the double range.
double GammaContinuedFraction(double a, double x);

// Regularized lower incomplete gamma function P(a, x). 0 when x <= 0, 1 when x is +infinity; no
// result when an argument is NaN or a is not a positive finite number.
double IncompleteGammaP(double a, double x);

// Standard normal distribution function Φ(z). No result for NaN.
double NormalCdf(double z);

// Rational approximation of Φ⁻¹(p) (absolute error below 4.5e-4). No result when p <= 0, p >= 1 or
// NaN.
double NormalQuantileApprox(double p);

// Φ⁻¹(p), converged to the accuracy of Φ (a few units of 1e-16 relative in z in the body).
// No result when p <= 0, p >= 1 or NaN.
double NormalQuantile(double p);

// P(χ² <= x) with df degrees of freedom. 0 when x <= 0; no result when df < 1 or x is NaN.
double ChiSquareCdf(int df, double x);

// The chi-square quantile: x with P(χ² <= x) = p, converged to the accuracy of the distribution
// function (about 1e-15 relative in x). No result when p <= 0, p >= 1, p is NaN or df < 1.
double ChiSquareQuantile(int df, double p);

// P(F(d1, d2) > F). 1 when F <= 0; no result when d1 or d2 is below 1 or F is NaN.
double FUpperTail(int d1, int d2, double F);

// P(T <= t) with df degrees of freedom. No result when df < 1 or t is NaN.
double StudentTCdf(int df, double t);

// Cornish-Fisher approximation of the t quantile. No result when p <= 0, p >= 1, p is NaN or
// df < 1.
double StudentTQuantileApprox(int df, double p);

// t with P(T <= t) = p, converged to the accuracy of the distribution function (about 1e-15
// relative in t). No result when p <= 0, p >= 1, p is NaN or df < 1.
double StudentTQuantile(int df, double p);

// Convenience forms used by the analyses.

// p-value of the F test: FUpperTail(d1, d2, F).
double FTestP(int d1, int d2, double F);

// Two-sided p-value of the t test, 2 (1 - StudentTCdf(df, t)); callers pass t >= 0. No result
// when df < 1 or t is NaN.
double TwoSidedTP(int df, double t);

// TwoSidedTP for real degrees of freedom df > 0 (the Welch–Satterthwaite df of Welch's test).
// No result when df is not a positive finite number or t is NaN.
double TwoSidedTPFractional(double df, double t);

// Two-sided critical t value: StudentTQuantile(df, 1 - alpha / 2).
double TCritical(int df, double alpha);

// Upper tail of the chi-square distribution, 1 - ChiSquareCdf(df, x). No result when df < 1 or x is
// NaN.
double ChiSquareUpperP(int df, double x);

// Chi-square critical value: ChiSquareQuantile(df, 1 - alpha).
double ChiSquareCritical(int df, double alpha);

// Kernels shared by the distribution files, in extended precision.
namespace detail {

// ln Γ(x) for x > 0, Stirling's series above 10, the recurrence below.
long double LogGammaExt(long double x);

// P(a, x) and Q(a, x) = 1 - P(a, x); whichever is computed directly keeps its full relative
// accuracy, so small upper tails are not lost to 1 - P. valid is false (p = q = 0) for NaN
// arguments and for a that is not a positive finite number; x <= 0 gives p = 0, q = 1.
struct GammaPQ {
    bool valid = false;
    long double p = 0;
    long double q = 0;
};
GammaPQ IncompleteGammaPQ(double a, double x);

// I_x(a, b) and 1 − I_x(a, b) from x and y = 1 − x given separately (a caller that knows y more
// precisely than 1 − x passes it); each keeps its relative accuracy as for GammaPQ. valid is false
// for NaN arguments and shapes that are not positive finite numbers; x <= 0 gives p = 0, q = 1,
// y <= 0 gives p = 1, q = 0.
struct BetaPQ {
    bool valid = false;
    long double p = 0;
    long double q = 0;
};
BetaPQ IncompleteBetaPQ(double a, double b, long double x, long double y);

} // namespace detail

} // namespace statrix
