// The studentized range distribution by Copenhaver and Holland's method (see studentizedrange.h).
// The constants are those of the method: the Gauss–Legendre nodes and weights (12 for the range
// of normal values, 16 for the chi density), the cut-offs below which a term is dropped and the
// lengths of the integration steps.
#include "numeric/studentizedrange.h"

#include "numeric/distributions.h"

#include <cmath>
#include <limits>

namespace statrix {

namespace {

constexpr double kSqrt2Pi = 2.506628274631000502415765284811;

// Φ(x) to full relative accuracy in both tails.
double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// P(range of cc normal values <= w), raised to the power rr: the probability that rr such
// ranges all stay below w. The range's density is integrated over [w/2, 8] in wincr intervals by
// 12-point Gauss–Legendre; beyond 8 standard deviations the integrand is below 1e-15.
double RangeProbability(double w, double rr, double cc) {
    constexpr int kNodes = 12, kHalf = 6;
    constexpr double kDropTerm = -30, kDropExponent = 60, kUpper = 8;
    constexpr double kWideRange = 3; // above it 2 intervals, else 3
    static constexpr double x[kHalf] = {
        0.981560634246719250690549090149, 0.904117256370474856678465866119,
        0.769902674194304687036893833213, 0.587317954286617447296702418941,
        0.367831498998180193752691536644, 0.125233408511468915472441369464};
    static constexpr double a[kHalf] = {
        0.047175336386511827194615961485, 0.106939325995318430960254718194,
        0.160078328543346226334652529543, 0.203167426723065921749064455810,
        0.233492536538354808760849898925, 0.249147045813402785000562436043};
    const double half = w * 0.5;
    if (half >= kUpper) return 1.0;
    // The probability that all cc values lie within ±w/2 of 0: the first term of the range.
    double pr = 2 * Phi(half) - 1;
    pr = pr >= 1 ? 1 : std::pow(pr, cc);
    const int intervals = w > kWideRange ? 2 : 3;
    double low = half;
    const double step = (kUpper - half) / intervals;
    double high = low + step;
    double sum = 0;
    const double cc1 = cc - 1;
    for (int i = 1; i <= intervals; ++i) {
        double part = 0;
        const double mid = 0.5 * (high + low), radius = 0.5 * (high - low);
        for (int jj = 1; jj <= kNodes; ++jj) {
            int j;
            double node;
            if (kHalf < jj) {
                j = kNodes - jj + 1;
                node = x[j - 1];
            } else {
                j = jj;
                node = -x[j - 1];
            }
            const double u = mid + radius * node;
            const double exponent = u * u;
            if (exponent > kDropExponent) break;
            // P(u − w < Z < u): the other cc − 1 values within w below the largest at u.
            const double within = Phi(u) - Phi(u - w);
            if (within >= std::exp(kDropTerm / cc1))
                part += a[j - 1] * std::exp(-0.5 * exponent) * std::pow(within, cc1);
        }
        sum += part * (2.0 * radius * cc / kSqrt2Pi);
        low = high;
        high += step;
    }
    pr += sum;
    if (pr <= std::exp(kDropTerm / rr)) return 0;
    pr = std::pow(pr, rr);
    return pr >= 1 ? 1 : pr;
}

bool OutsideDomain(double groups, double df, double ranges) {
    return !(df >= 2) || !(ranges >= 1) || !(groups >= 2) || std::isnan(df);
}

} // namespace

double StudentizedRangeCdf(double q, double cc, double df, double rr) {
    if (std::isnan(q) || std::isnan(cc) || std::isnan(df) || std::isnan(rr)) return kNoResult;
    if (OutsideDomain(cc, df, rr)) return kNoResult;
    if (q <= 0) return 0;
    if (!std::isfinite(q)) return 1;
    constexpr double kLargeDf = 25000;
    if (df > kLargeDf) return RangeProbability(q, rr, cc);

    constexpr int kNodes = 16, kHalf = 8, kSteps = 50;
    constexpr double kDropTerm = -30, kConverged = 1e-14;
    static constexpr double x[kHalf] = {
        0.989400934991649932596154173450, 0.944575023073232576077988415535,
        0.865631202387831743880467897712, 0.755404408355003033895101194847,
        0.617876244402643748446671764049, 0.458016777657227386342419442984,
        0.281603550779258913230460501460, 0.950125098376374401853193354250e-1};
    static constexpr double a[kHalf] = {
        0.271524594117540948517805724560e-1, 0.622535239386478928628438369944e-1,
        0.951585116824927848099251076022e-1, 0.124628971255533872052476282192,
        0.149595988816576732081501730547,    0.169156519395002538189312079030,
        0.182603415044923588866763667969,    0.189450610455068496285396723208};
    // ln of the density of χ²/df (with the step length): f2 ln df − df ln 2 − ln Γ(df/2).
    const double f2 = df * 0.5;
    double logDensity = f2 * std::log(df) - df * std::log(2.0) - std::lgamma(f2);
    const double f21 = f2 - 1.0;
    const double ff4 = df * 0.25;
    const double length = df <= 100 ? 1 : df <= 800 ? 0.5 : df <= 5000 ? 0.25 : 0.125;
    logDensity += std::log(length);
    double total = 0, part = 0;
    for (int i = 1; i <= kSteps; ++i) {
        part = 0;
        const double centre = (2 * i - 1) * length;
        for (int jj = 1; jj <= kNodes; ++jj) {
            // Nodes in pairs about the step's centre: u = centre ± x_j length.
            const int j = kHalf < jj ? jj - kHalf - 1 : jj - 1;
            const double u = kHalf < jj ? centre + x[j] * length : centre - x[j] * length;
            const double t1 = logDensity + f21 * std::log(u) - u * ff4;
            if (t1 >= kDropTerm) {
                const double scaled = q * std::sqrt(u * 0.5);
                part += RangeProbability(scaled, rr, cc) * a[j] * std::exp(t1);
            }
        }
        // Past the first unit of the chi-square scale a step that adds nothing ends the sum.
        if (i * length >= 1.0 && part <= kConverged) break;
        total += part;
    }
    return total > 1 ? 1 : total;
}

double StudentizedRangeUpperP(double q, double cc, double df, double rr) {
    const double p = StudentizedRangeCdf(q, cc, df, rr);
    return NoResult(p) ? p : 0.5 - p + 0.5;
}

namespace {

// The starting value of the quantile search (Copenhaver and Holland's approximation, from a
// normal quantile by the rational form of Odeh and Evans, adjusted for df and for the groups).
double QuantileStart(double p, double cc, double df) {
    constexpr double p0 = 0.322232421088, q0 = 0.993484626060e-01;
    constexpr double p1 = -1.0, q1 = 0.588581570495;
    constexpr double p2 = -0.342242088547, q2 = 0.531103462366;
    constexpr double p3 = -0.204231210125, q3 = 0.103537752850;
    constexpr double p4 = -0.453642210148e-04, q4 = 0.38560700634e-02;
    constexpr double c1 = 0.8832, c2 = 0.2368, c3 = 1.214, c4 = 1.208, c5 = 1.4142;
    constexpr double kLargeDf = 120;
    const double ps = 0.5 - 0.5 * p;
    const double yi = std::sqrt(std::log(1.0 / (ps * ps)));
    double t = yi + ((((yi * p4 + p3) * yi + p2) * yi + p1) * yi + p0) /
                        ((((yi * q4 + q3) * yi + q2) * yi + q1) * yi + q0);
    if (df < kLargeDf) t += (t * t * t + t) / df / 4.0;
    double q = c1 - c2 * t;
    if (df < kLargeDf) q += -c3 / df + c4 * t / df;
    return t * (q * std::log(cc - 1.0) + c5);
}

} // namespace

double StudentizedRangeQuantile(double p, double cc, double df, double rr) {
    if (std::isnan(p) || std::isnan(cc) || std::isnan(df) || std::isnan(rr)) return kNoResult;
    if (OutsideDomain(cc, df, rr) || p < 0 || p > 1) return kNoResult;
    if (p == 0) return 0;
    if (p == 1) return std::numeric_limits<double>::infinity();
    constexpr double kStep = 0.0001;
    constexpr int kIterations = 50;
    double x0 = QuantileStart(p, cc, df);
    double f0 = StudentizedRangeCdf(x0, cc, df, rr) - p;
    double x1 = f0 > 0 ? std::fmax(0.0, x0 - 1.0) : x0 + 1.0;
    double f1 = StudentizedRangeCdf(x1, cc, df, rr) - p;
    double next = x1;
    for (int iter = 1; iter < kIterations; ++iter) {
        next = x1 - f1 * (x1 - x0) / (f1 - f0);
        f0 = f1;
        x0 = x1;
        if (next < 0) {
            next = 0;
            f1 = -p;
        }
        f1 = StudentizedRangeCdf(next, cc, df, rr) - p;
        x1 = next;
        if (std::fabs(x1 - x0) < kStep) break;
    }
    // The secant's result as it stands (its stopping rule leaves up to about 2e-7 relative in q
    // for two groups, the figures R's qtukey gives), unless it failed.
    if (std::isfinite(next) && next > 0 &&
        std::fabs(StudentizedRangeCdf(next, cc, df, rr) - p) < 1e-5)
        return next;
    // The secant can leave the distribution's support for small p with many groups (it steps to
    // q = 0, where the distribution function is flat): bisection then finds the quantile.
    double low = 0, high = 1;
    while (StudentizedRangeCdf(high, cc, df, rr) < p && high < 1e6) high *= 2;
    for (int i = 0; i < 200 && high - low > 1e-15 * high; ++i) {
        const double mid = 0.5 * (low + high);
        (StudentizedRangeCdf(mid, cc, df, rr) < p ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

} // namespace statrix
