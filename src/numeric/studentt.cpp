// StudentTCdf, TwoSidedTP, StudentTQuantileApprox, StudentTQuantile, TCritical: Student's t
// distribution with df degrees of freedom.
//
// Method: the two-sided tail P(|T| > |t|) = I_x(df/2, 1/2) with x = df / (df + t²) (26.7.1 and
// 26.5.27 of Abramowitz and Stegun); P(T <= t) is half of it below 0 and one minus half of it
// above. x and 1 − x = t² / (df + t²) are both formed in extended precision and handed to the
// incomplete beta kernel, so the central probability of a small t keeps its digits. The quantile
// solves the one-sided tail q = min(p, 1 − p) for |t| by Newton's method on u = ln |t| and
// ln(tail) (kept in a bracket), where the tail is close to a straight line (a power law far out);
// the slope is −f(t) t / tail with the density f(t) = Γ((df+1)/2) / (√(df π) Γ(df/2))
// (1 + t²/df)^(−(df+1)/2). For q above 1/4 the central probability P(|T| <= t) = 1 − 2q takes
// the tail's place, so that a t near 0 keeps its relative accuracy. The start is the
// Cornish-Fisher expansion 26.7.5 of Abramowitz and Stegun.
//
// Accuracy: the distribution function has the relative accuracy of the incomplete beta function
// (a few units of 1e-16 for df up to some hundreds) in both tails. The quantile stops on a step
// below 1e-17 in ln |t| (or at the noise of the tail); its relative error is that of the tail
// times tail / (t f(t)), a few units of 1e-16 in t for the usual probabilities (10 df and the
// double nearest 0.975 give 2.2281388519862744).
//
// TwoSidedTPFractional is the same tail for real df > 0 (the incomplete beta function takes any
// positive shape), for the Welch–Satterthwaite degrees of freedom.
//
// Deviations: p = 1/2 gives 0 exactly. The expansion takes the normal quantile of the tail
// probability min(p, 1 - p), which does not round to 1 for tiny p, and the quantile of p > 1/2
// works on 1 − p, exact in double. TwoSidedTP is the tail I_x itself, not 2 (1 - P), so small
// p-values keep their relative accuracy; it uses |t|, which leaves it unchanged for the t >= 0 its
// callers pass and keeps it a probability for negative t. df < 1, p outside (0, 1) and NaN
// arguments give NaN ("no result").
#include "numeric/distributions.h"
#include "numeric/monotoneroot.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// P(|T| > |t|) and P(|T| <= |t|), for df > 0 and t not NaN.
detail::BetaPQ TwoSidedTails(double df, long double t) {
    const long double n = df;
    const long double t2 = t * t;
    return detail::IncompleteBetaPQ(df / 2.0, 0.5, n / (t2 + n), t2 / (t2 + n));
}

double TwoSidedTail(double df, double t) {
    return static_cast<double>(TwoSidedTails(df, t).p);
}

} // namespace

double StudentTCdf(int df, double t) {
    if (df < 1 || std::isnan(t)) return kNoResult;
    const double s = TwoSidedTail(df, t);
    return t > 0 ? 1 - s / 2 : s / 2;
}

double TwoSidedTP(int df, double t) {
    if (df < 1 || std::isnan(t)) return kNoResult;
    return TwoSidedTail(df, std::fabs(t));
}

double TwoSidedTPFractional(double df, double t) {
    if (!(df > 0) || !std::isfinite(df) || std::isnan(t)) return kNoResult;
    return TwoSidedTail(df, std::fabs(t));
}

double StudentTQuantileApprox(int df, double p) {
    if (!(p > 0 && p < 1) || df < 1) return kNoResult;
    const double tail = p >= 0.5 ? 1 - p : p;
    const double x = -NormalQuantile(tail);
    const double x2 = x * x;
    const double n = df;
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n3 * n;
    const double t = x *
                     (92160 * n4 + 23040 * n3 + 2880 * n2 - 3600 * n - 945 +
                      x2 * (23040 * n3 + 15360 * n2 + 4080 * n - 1920 +
                            x2 * (4800 * n2 + 4560 * n + 1482 + x2 * (720 * n + 776 + x2 * 79)))) /
                     (92160 * n4);
    return p >= 0.5 ? t : -t;
}

namespace {

// From this many degrees of freedom on, and for tail probabilities from kExpansionTail on
// (|x| below 6.4), the quantile is the expansion itself; further out the tails lie far from the
// incomplete beta function's mean, where it keeps its digits.
constexpr int kExpansionDf = 100000;
constexpr double kExpansionTail = 1e-10;

// The Cornish-Fisher expansion 26.7.5 of Abramowitz and Stegun term by term in extended
// precision: t = x + g1(x)/n + g2(x)/n² + g3(x)/n³ + g4(x)/n⁴ with x the normal quantile of p.
// The first term left out is of order x^11/n^5: at 1e5 degrees of freedom and more it is below
// 1e-22 relative for |x| < 6.4, where the incomplete beta function
// near its mean (x within 1/df of 1) keeps only about 1e-12.
double ExpandedTQuantile(int df, double p) {
    const long double x = NormalQuantile(p);
    const long double x2 = x * x;
    const long double g1 = x * (x2 + 1) / 4;
    const long double g2 = x * ((5 * x2 + 16) * x2 + 3) / 96;
    const long double g3 = x * (((3 * x2 + 19) * x2 + 17) * x2 - 15) / 384;
    const long double g4 = x * ((((79 * x2 + 776) * x2 + 1482) * x2 - 1920) * x2 - 945) / 92160;
    const long double r = 1.0L / df;
    return static_cast<double>(x + r * (g1 + r * (g2 + r * (g3 + r * g4))));
}

} // namespace

double StudentTQuantile(int df, double p) {
    if (!(p > 0 && p < 1) || df < 1) return kNoResult;
    if (p == 0.5) return 0;
    if (df >= kExpansionDf && std::fmin(p, 1 - p) >= kExpansionTail)
        return ExpandedTQuantile(df, p);
    const double q = p < 0.5 ? p : 1 - p;
    // Near the centre the tail 1/2 − P(0 < T < t) would lose the digits of a small t: there the
    // central probability P(|T| <= t) = 1 − 2q (exact in extended precision) is solved instead.
    const bool central = q > 0.25;
    const long double logTarget =
        std::log(central ? 1 - 2 * static_cast<long double>(q) : static_cast<long double>(q));
    const long double n = df;
    // ln of the density's constant Γ((df+1)/2) / (√(df π) Γ(df/2)).
    const long double logDensityConstant =
        detail::LogGammaExt((n + 1) / 2) - detail::LogGammaExt(n / 2) -
        0.5L * std::log(n * 3.141592653589793238462643383279502884L);

    const double approx = std::fabs(StudentTQuantileApprox(df, p));
    const double start =
        std::clamp(approx > 0 && std::isfinite(approx) ? std::log(approx) : 0.0, -700.0, 700.0);
    auto step = [&](long double u) {
        detail::NewtonStep s;
        const long double t = std::exp(u);
        const detail::BetaPQ tails = TwoSidedTails(df, t);
        const long double part = central ? tails.q : tails.p / 2;
        if (!tails.valid || !(part > 0)) {
            s.g = central ? -1 : 1; // beyond the range of the part: below or above the root
            return s;
        }
        const long double density =
            std::exp(logDensityConstant - (n + 1) / 2 * std::log1p(t * t / n));
        if (central) {
            s.g = std::log(part) - logTarget;
            s.slope = 2 * density * t / part;
        } else {
            s.g = logTarget - std::log(part);
            s.slope = density * t / part;
        }
        return s;
    };
    // |t| between e^-745 and e^709 keeps every iterate a finite double.
    const double t =
        static_cast<double>(std::exp(detail::SolveIncreasing(step, start, 1e-17L, -745, 709)));
    return p < 0.5 ? -t : t;
}

double TCritical(int df, double alpha) {
    return StudentTQuantile(df, 1 - alpha / 2);
}

} // namespace statrix
