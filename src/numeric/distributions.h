// Special functions and probability distributions: ln Γ, the regularized incomplete beta and
// gamma functions, and on them the normal, Student t, chi-square and F distributions with their
// quantiles.
//
// The functions are pure (no state, no allocation) and never fail: an argument outside a
// function's domain, and any NaN argument, gives a fixed "no result" value, 0 unless stated
// otherwise. Every result is finite, and every probability lies in [0, 1]. Degrees of freedom
// are integers; fewer than 1 is outside the domain.
#pragma once

namespace statrix {

// ln Γ(x) for x > 0 (Stirling's series above 10, the recurrence below). 0 when x <= 0, x is not
// finite or ln Γ(x) is beyond the double range (x > about 2.5e305).
double LogGamma(double x);

// The continued fraction of I_x(a, b) (three-term recurrence, at most 20000 terms). Defined for
// a > 0, b > 0 and 0 <= x <= 1; 0 otherwise.
double BetaContinuedFraction(double a, double b, double x);

// Regularized incomplete beta function I_x(a, b). 0 when x < 0, 1 when x > 1; 0 when a or b is
// not a positive finite number or an argument is NaN.
double IncompleteBeta(double a, double b, double x);

// Series part of P(a, x): the sum Σ x^n / (a (a+1) ... (a+n)), meant for x < a + 1. Defined for
// a > 0 and finite x >= 0; 0 otherwise.
double GammaSeries(double a, double x);

// Continued-fraction part of Q(a, x) (at most 20000 terms), meant for x >= a + 1. Defined for
// finite a > 0 and x > 0; 0 otherwise.
double GammaContinuedFraction(double a, double x);

// Regularized lower incomplete gamma function P(a, x). 0 when x <= 0, a <= 0 or an argument is
// NaN; 1 when x is +infinity and a is finite.
double IncompleteGammaP(double a, double x);

// Standard normal distribution function Φ(z). 0 for NaN.
double NormalCdf(double z);

// Rational approximation of Φ⁻¹(p) (absolute error below 4.5e-4). 0 when p <= 0, p >= 1 or NaN.
double NormalQuantileApprox(double p);

// Φ⁻¹(p), converged to the accuracy of Φ (a few units of 1e-16 relative in z in the body).
// 0 when p <= 0, p >= 1 or NaN.
double NormalQuantile(double p);

// P(χ² <= x) with df degrees of freedom. 0 when df < 1 or x <= 0.
double ChiSquareCdf(int df, double x);

// The chi-square quantile: x with P(χ² <= x) = p, converged to the accuracy of the distribution
// function (about 1e-15 relative in x). 0 when p <= 0, p >= 1 or df < 1.
double ChiSquareQuantile(int df, double p);

// P(F(d1, d2) > F). 1 when F <= 0; 0 when d1 or d2 is below 1.
double FUpperTail(int d1, int d2, double F);

// P(T <= t) with df degrees of freedom. 0 when df < 1.
double StudentTCdf(int df, double t);

// Cornish-Fisher approximation of the t quantile. 0 when p <= 0, p >= 1 or df < 1.
double StudentTQuantileApprox(int df, double p);

// t with P(T <= t) = p, converged to the accuracy of the distribution function (about 1e-15
// relative in t). 0 when p <= 0, p >= 1 or df < 1.
double StudentTQuantile(int df, double p);

// Convenience forms used by the analyses.

// p-value of the F test: FUpperTail(d1, d2, F).
double FTestP(int d1, int d2, double F);

// Two-sided p-value of the t test, 2 (1 - StudentTCdf(df, t)); callers pass t >= 0. 0 when
// df < 1 or t is NaN.
double TwoSidedTP(int df, double t);

// Two-sided critical t value: StudentTQuantile(df, 1 - alpha / 2).
double TCritical(int df, double alpha);

// Upper tail of the chi-square distribution, 1 - ChiSquareCdf(df, x). 0 when df < 1 or x is NaN.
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
