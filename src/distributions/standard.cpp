// The standard normal, smallest and largest extreme value and logistic distributions on the
// log scale, with the derivatives the Newton steps of the fits need.
//
// Normal tails: Q(z) = erfc(z/√2)/2 keeps its relative accuracy; where it would underflow
// (z above about 37) ln Q is the asymptotic series of Mills' ratio (Abramowitz and Stegun
// 7.1.23), ln Q(z) = −z²/2 − ln(z √(2π)) + ln(1 − 1/z² + 3/z⁴ − 15/z⁶ + 105/z⁸ − 945/z¹⁰). The
// quantiles come from Boost's inverse complementary error function, accurate in both tails.
// Extreme value and logistic: closed forms with expm1, log1p and the softplus ln(1 + e^x).
#include "distributions/standard.h"

#include "distributions/policy.h"

#include <boost/math/special_functions/erf.hpp>

#include <cmath>
#include <limits>

namespace statrix::distributions::detail {

namespace {

constexpr double kLogSqrtTwoPi = 0.91893853320467274178;
constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kInf = std::numeric_limits<double>::infinity();

// ln(1 + e^x) without overflow or loss for large |x|.
double Softplus(double x) {
    // Taking x out of the logarithm for positive x leaves only a non-positive exponent: at x =
    // 800, e^x would overflow, while this gives 800 + ln(1 + e^−800) = 800.
    return x > 0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x));
}

// ln Q(z), Q(z) = 1 − Φ(z).
double LogNormalUpper(double z) {
    // Below zero Q is above one half and ln Q tends to 0, so it is formed from the small lower
    // tail. At z = −10 that tail is about 7.6e-24 and the result −7.6e-24, where the logarithm of
    // a rounded Q would be 0.
    if (z < 0) return std::log1p(-0.5 * std::erfc(-z / kSqrt2));
    const double q = 0.5 * std::erfc(z / kSqrt2);
    // The switch to the series comes while q is still a normal double, before gradual underflow
    // takes its digits.
    if (q >= 1e-300) return std::log(q);
    if (std::isinf(z)) return -kInf;
    const double u = 1 / (z * z);
    // Horner form in u = 1/z². At z = 40, u = 6.25e-4 and the sum is about −6.24e-4, a small
    // correction that log1p adds without loss.
    const double series = u * (-1 + u * (3 + u * (-15 + u * (105 - 945 * u))));
    return -0.5 * z * z - std::log(z) - kLogSqrtTwoPi + std::log1p(series);
}

} // namespace

double StandardLogPdf(Standard s, double z) {
    switch (s) {
    case Standard::Normal:
        return -0.5 * z * z - kLogSqrtTwoPi;
    case Standard::SmallestExtremeValue:
        return z - std::exp(z);
    case Standard::LargestExtremeValue:
        return -z - std::exp(-z);
    case Standard::Logistic:
        // ln of e^−z/(1 + e^−z)². For z = −800 this is 800 − 2·800 = −800, with no overflow on the
        // way.
        return -z - 2 * Softplus(-z);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double StandardLogSurvival(Standard s, double z) {
    switch (s) {
    case Standard::Normal:
        return LogNormalUpper(z);
    case Standard::SmallestExtremeValue:
        return -std::exp(z);
    case Standard::LargestExtremeValue:
        // For large z the inner e^−z is tiny and 1 − exp(−e^−z) would round to 0. At z = 40, expm1
        // keeps 4.2e-18 and the logarithm comes out as −40.
        return std::log(-std::expm1(-std::exp(-z)));
    case Standard::Logistic:
        return -Softplus(z);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The symmetric normal and logistic reuse the upper-tail forms at −z; the two extreme value cases
// mirror each other's survival.
double StandardLogCdf(Standard s, double z) {
    switch (s) {
    case Standard::Normal:
        return LogNormalUpper(-z);
    case Standard::SmallestExtremeValue:
        return std::log(-std::expm1(-std::exp(z)));
    case Standard::LargestExtremeValue:
        return -std::exp(-z);
    case Standard::Logistic:
        return -Softplus(-z);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double StandardCdf(Standard s, double z) {
    switch (s) {
    case Standard::Normal:
        return 0.5 * std::erfc(-z / kSqrt2);
    case Standard::SmallestExtremeValue:
        return -std::expm1(-std::exp(z));
    case Standard::LargestExtremeValue:
        return std::exp(-std::exp(-z));
    case Standard::Logistic:
        return 1 / (1 + std::exp(-z));
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Each survival has its own formula rather than 1 − StandardCdf, which loses the upper tail: for
// the normal at z = 10 the difference would be 0 instead of about 7.6e-24.
double StandardSurvival(Standard s, double z) {
    switch (s) {
    case Standard::Normal:
        return 0.5 * std::erfc(z / kSqrt2);
    case Standard::SmallestExtremeValue:
        return std::exp(-std::exp(z));
    case Standard::LargestExtremeValue:
        return -std::expm1(-std::exp(-z));
    case Standard::Logistic:
        return 1 / (1 + std::exp(z));
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double StandardQuantile(Standard s, double p) {
    if (std::isnan(p) || p < 0 || p > 1) return std::numeric_limits<double>::quiet_NaN();
    // The ends are answered here, so erfc_inv below is not called at 0 or 2, where it is infinite
    // and would report an overflow through errno.
    if (p == 0) return -kInf;
    if (p == 1) return kInf;
    switch (s) {
    case Standard::Normal:
        return -kSqrt2 * boost::math::erfc_inv(2 * p, NoThrow());
    case Standard::SmallestExtremeValue:
        // Solves p = 1 − exp(−e^z). With p = 1e-20, 1 − p rounds to 1, but log1p keeps p and gives
        // ln(1e-20) = −46.05.
        return std::log(-std::log1p(-p));
    case Standard::LargestExtremeValue:
        return -std::log(-std::log(p));
    case Standard::Logistic:
        return std::log(p) - std::log1p(-p);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Takes the upper tail probability itself, because 1 − q would lose a small q. For the smallest
// extreme value, q = 1e-20 gives ln(46.05) = 3.83; the infinite ends are swapped relative to
// StandardQuantile.
double StandardUpperQuantile(Standard s, double q) {
    if (std::isnan(q) || q < 0 || q > 1) return std::numeric_limits<double>::quiet_NaN();
    if (q == 0) return kInf;
    if (q == 1) return -kInf;
    switch (s) {
    case Standard::Normal:
        return kSqrt2 * boost::math::erfc_inv(2 * q, NoThrow());
    case Standard::SmallestExtremeValue:
        return std::log(-std::log(q));
    case Standard::LargestExtremeValue:
        return -std::log(-std::log1p(-q));
    case Standard::Logistic:
        return std::log1p(-q) - std::log(q);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The value matches StandardLogPdf. The derivatives are in z, so a caller working in μ and σ must
// apply the chain rule. The second derivative is never positive in these four cases.
Derivatives StandardLogPdfDerivatives(Standard s, double z) {
    switch (s) {
    case Standard::Normal:
        return {-0.5 * z * z - kLogSqrtTwoPi, -z, -1};
    case Standard::SmallestExtremeValue: {
        const double e = std::exp(z);
        return {z - e, 1 - e, -e};
    }
    case Standard::LargestExtremeValue: {
        const double e = std::exp(-z);
        return {-z - e, e - 1, -e};
    }
    case Standard::Logistic: {
        // F0 and S0 each from its own exponential: 1 − 2F0 = S0 − F0 keeps its digits.
        const double f = 1 / (1 + std::exp(-z)), sv = 1 / (1 + std::exp(z));
        return {-z - 2 * Softplus(-z), sv - f, -2 * f * sv};
    }
    }
    return {};
}

// The smallest extreme value and logistic have closed forms; the normal and largest extreme value
// go through the general identity in the default branch.
Derivatives StandardLogSurvivalDerivatives(Standard s, double z) {
    switch (s) {
    case Standard::SmallestExtremeValue: {
        const double e = std::exp(z);
        return {-e, -e, -e};
    }
    case Standard::Logistic: {
        const double f = 1 / (1 + std::exp(-z)), sv = 1 / (1 + std::exp(z));
        return {-Softplus(z), -f, -f * sv};
    }
    default: {
        // h' = −f0/S0 = −e^(g − h), h'' = h'·g' − h'².
        const Derivatives g = StandardLogPdfDerivatives(s, z);
        const double h = StandardLogSurvival(s, z);
        // Subtracting logarithms before exponentiating avoids 0/0 in the far tail. For the normal
        // at z = 40, density and survival both underflow, yet d1 is about −40.025, and the next
        // line gives 1601 − 1602, about −1.
        const double d1 = -std::exp(g.value - h);
        return {h, d1, d1 * g.d1 - d1 * d1};
    }
    }
}

LocationScale LocationScaleOf(const Distribution& d) {
    LocationScale ls;
    // Invalid parameters leave with valid still false, before any logarithm or reciprocal of them
    // is taken.
    if (!Valid(d)) return ls;
    const auto& p = d.p;
    // Only the gamma case relies on this and takes it back; the others overwrite the whole struct.
    // A family added without its own case would leave here as a valid standard normal.
    ls.valid = true;
    switch (d.family) {
    case Family::Normal:
        ls = {true, Standard::Normal, false, p[0], p[1], 0};
        break;
    case Family::Lognormal:
        ls = {true, Standard::Normal, true, p[0], p[1], 0};
        break;
    case Family::Lognormal3:
        ls = {true, Standard::Normal, true, p[0], p[1], p[2]};
        break;
    case Family::Weibull:
        // p[0] is the shape and p[1] the scale. Shape 2 and scale 100 give μ = 4.605 and σ = 0.5,
        // so x = 100 has z = 0 and survival e^−1 = 0.368.
        ls = {true, Standard::SmallestExtremeValue, true, std::log(p[1]), 1 / p[0], 0};
        break;
    case Family::Weibull3:
        ls = {true, Standard::SmallestExtremeValue, true, std::log(p[1]), 1 / p[0], p[2]};
        break;
    case Family::Exponential:
        ls = {true, Standard::SmallestExtremeValue, true, std::log(p[0]), 1, 0};
        break;
    case Family::Exponential2:
        // A Weibull of shape 1, hence σ = 1; the threshold is p[1] here but p[2] in the
        // three-parameter families.
        ls = {true, Standard::SmallestExtremeValue, true, std::log(p[0]), 1, p[1]};
        break;
    case Family::SmallestExtremeValue:
        ls = {true, Standard::SmallestExtremeValue, false, p[0], p[1], 0};
        break;
    case Family::LargestExtremeValue:
        ls = {true, Standard::LargestExtremeValue, false, p[0], p[1], 0};
        break;
    case Family::Logistic:
        ls = {true, Standard::Logistic, false, p[0], p[1], 0};
        break;
    case Family::Loglogistic:
        ls = {true, Standard::Logistic, true, p[0], p[1], 0};
        break;
    case Family::Gamma:
        ls.valid = false;
        break;
    }
    return ls;
}

} // namespace statrix::distributions::detail
