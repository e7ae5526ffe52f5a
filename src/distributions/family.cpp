// Densities, distribution functions and quantiles of the families: the location-scale
// families through their standard distribution (standard.cpp), the gamma through Boost's
// regularized incomplete gamma functions and their inverses (DiDonato and Morris 1986), which
// keep the relative accuracy of both tails.
#include "distributions/family.h"

#include "distributions/policy.h"
#include "distributions/standard.h"

#include <boost/math/special_functions/gamma.hpp>

#include <cmath>
#include <limits>

namespace statrix::distributions {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using detail::LocationScale;

// The standardised z of x, and whether x lies inside the support (for the log families x > θ).
struct Standardised {
    // When this is false, z and logJacobian keep their zeros and mean nothing; callers test it
    // first and return the value for a point below the support.
    bool inside = true;
    double z = 0;
    double logJacobian = 0; // ln(x − θ) for the log families: the density of x divides by it
};

// Brings x to the scale of the standard distribution. With threshold 2, μ = 0, σ = 0.5 on the log
// scale, x = 5 gives t = 3, y = ln 3 ≈ 1.099 and z ≈ 2.197.
Standardised Standardise(const LocationScale& ls, double x) {
    Standardised s;
    double y = x;
    if (ls.logScale) {
        const double t = x - ls.threshold;
        // The threshold itself counts as outside, which keeps log(0) out of z; the negated test
        // also catches a NaN difference.
        if (!(t > 0)) {
            s.inside = false;
            return s;
        }
        y = std::log(t);
        s.logJacobian = y;
    }
    s.z = (y - ls.mu) / ls.sigma;
    return s;
}

// ln P(k, t) for the gamma's lower tail: below the double range of P its leading series term
// k ln t − t − ln Γ(k + 1).
double LogGammaLower(double k, double t) {
    const double p = boost::math::gamma_p(k, t, detail::NoThrow());
    // The switch comes before P sinks to 0, whose logarithm would be −∞. For k = 100, t = 0.01 the
    // series term gives about −824.3, while P itself is too small for a double.
    if (p > 1e-300) return std::log(p);
    return k * std::log(t) - t - boost::math::lgamma(k + 1, detail::NoThrow());
}

double GammaLogPdf(double k, double s, double x) {
    if (x < 0) return -kInf;
    // The limits at 0 are set by hand, because for k = 1 the general formula would multiply 0 by
    // −∞ and give NaN. With k = 1 and s = 2 the density is 1/2, so the result is −ln 2.
    if (x == 0) return k < 1 ? kInf : (k == 1 ? -std::log(s) : -kInf);
    const double t = x / s;
    return (k - 1) * std::log(t) - t - boost::math::lgamma(k, detail::NoThrow()) - std::log(s);
}

// Shared guard of the functions below, also used for probabilities. It lets infinite arguments
// through.
bool NaNArgument(const Distribution& d, double x) {
    return std::isnan(x) || !Valid(d);
}

} // namespace

std::string FamilyName(Family family) {
    switch (family) {
    case Family::Normal:
        return "Normal";
    case Family::Lognormal:
        return "Lognormal";
    case Family::Lognormal3:
        return "3-parameter lognormal";
    case Family::Weibull:
        return "Weibull";
    case Family::Weibull3:
        return "3-parameter Weibull";
    case Family::Gamma:
        return "Gamma";
    case Family::Exponential:
        return "Exponential";
    case Family::Exponential2:
        return "2-parameter exponential";
    case Family::SmallestExtremeValue:
        return "Smallest extreme value";
    case Family::LargestExtremeValue:
        return "Largest extreme value";
    case Family::Logistic:
        return "Logistic";
    case Family::Loglogistic:
        return "Loglogistic";
    }
    return "";
}

// The order here must match Distribution::p. ParameterCount takes the length of this list, and
// Valid checks that many entries, so a change here reaches both.
std::vector<std::string> ParameterNames(Family family) {
    switch (family) {
    case Family::Normal:
        return {"Mean", "StDev"};
    case Family::Lognormal:
    case Family::Loglogistic:
        return {"Location", "Scale"};
    case Family::Lognormal3:
        return {"Location", "Scale", "Threshold"};
    case Family::Weibull:
        return {"Shape", "Scale"};
    case Family::Weibull3:
        return {"Shape", "Scale", "Threshold"};
    case Family::Gamma:
        return {"Shape", "Scale"};
    case Family::Exponential:
        return {"Scale"};
    case Family::Exponential2:
        return {"Scale", "Threshold"};
    case Family::SmallestExtremeValue:
    case Family::LargestExtremeValue:
    case Family::Logistic:
        return {"Location", "Scale"};
    }
    return {};
}

int ParameterCount(Family family) {
    return static_cast<int>(ParameterNames(family).size());
}

bool PositiveSupport(Family family) {
    switch (family) {
    case Family::Lognormal:
    case Family::Weibull:
    case Family::Gamma:
    case Family::Exponential:
    case Family::Loglogistic:
        return true;
    default:
        return false;
    }
}

bool HasThreshold(Family family) {
    return family == Family::Lognormal3 || family == Family::Weibull3 ||
           family == Family::Exponential2;
}

bool Valid(const Distribution& d) {
    const int k = ParameterCount(d.family);
    for (int i = 0; i < k; ++i)
        if (!std::isfinite(d.p[i])) return false;
    switch (d.family) {
    case Family::Exponential:
    case Family::Exponential2:
        return d.p[0] > 0;
    // p[1] is a scale in all remaining families, but p[0] is a shape only for the Weibull and
    // gamma ones. A normal with mean −3 is therefore valid, a Weibull with shape −3 is not. A
    // threshold only has to be finite.
    default:
        return d.p[1] > 0 && (d.family == Family::Weibull || d.family == Family::Weibull3 ||
                                      d.family == Family::Gamma
                                  ? d.p[0] > 0
                                  : true);
    }
}

double SupportStart(const Distribution& d) {
    // The threshold is the last parameter: index 1 after the single scale of Exponential2, index 2
    // for the others.
    if (HasThreshold(d.family)) return d.p[d.family == Family::Exponential2 ? 1 : 2];
    return PositiveSupport(d.family) ? 0.0 : -kInf;
}

double LogPdf(const Distribution& d, double x) {
    if (NaNArgument(d, x)) return kNaN;
    if (d.family == Family::Gamma) return GammaLogPdf(d.p[0], d.p[1], x);
    const LocationScale ls = detail::LocationScaleOf(d);
    const Standardised s = Standardise(ls, x);
    if (!s.inside) return -kInf;
    // Change of variables: dz/dx is 1/σ, and 1/(σ(x − θ)) on the log scale. For a lognormal with μ
    // = 0, σ = 1 at x = e, z = 1 and the result is −1.419 − 0 − 1 = −2.419.
    return detail::StandardLogPdf(ls.standard, s.z) - std::log(ls.sigma) - s.logJacobian;
}

double Pdf(const Distribution& d, double x) {
    // A −∞ from outside the support becomes 0 and NaN passes through. Far in a tail this can
    // underflow to 0 while LogPdf is still finite.
    return std::exp(LogPdf(d, x));
}

double Cdf(const Distribution& d, double x) {
    if (NaNArgument(d, x)) return kNaN;
    if (d.family == Family::Gamma)
        return x <= 0 ? 0.0 : boost::math::gamma_p(d.p[0], x / d.p[1], detail::NoThrow());
    const LocationScale ls = detail::LocationScaleOf(d);
    const Standardised s = Standardise(ls, x);
    return s.inside ? detail::StandardCdf(ls.standard, s.z) : 0.0;
}

double Survival(const Distribution& d, double x) {
    if (NaNArgument(d, x)) return kNaN;
    // Q is computed directly, since 1 − P loses it: for k = 1, s = 1, x = 50 it is about 2e-22,
    // but P rounds to 1 and the difference would be 0.
    if (d.family == Family::Gamma)
        return x <= 0 ? 1.0 : boost::math::gamma_q(d.p[0], x / d.p[1], detail::NoThrow());
    const LocationScale ls = detail::LocationScaleOf(d);
    const Standardised s = Standardise(ls, x);
    return s.inside ? detail::StandardSurvival(ls.standard, s.z) : 1.0;
}

double LogCdf(const Distribution& d, double x) {
    if (NaNArgument(d, x)) return kNaN;
    if (d.family == Family::Gamma) return x <= 0 ? -kInf : LogGammaLower(d.p[0], x / d.p[1]);
    const LocationScale ls = detail::LocationScaleOf(d);
    const Standardised s = Standardise(ls, x);
    return s.inside ? detail::StandardLogCdf(ls.standard, s.z) : -kInf;
}

double LogSurvival(const Distribution& d, double x) {
    if (NaNArgument(d, x)) return kNaN;
    if (d.family == Family::Gamma) {
        if (x <= 0) return 0.0;
        const double q = boost::math::gamma_q(d.p[0], x / d.p[1], detail::NoThrow());
        // Far in the upper tail Q(k, t) ≈ t^(k−1) e^(−t)/Γ(k), its leading asymptotic term.
        if (q > 1e-300) return std::log(q);
        const double t = x / d.p[1];
        // For k = 1 this reduces to −t, so t = 800 gives −800 although e^(−800) underflows.
        // LogLikelihood thus keeps a finite term for a very late suspension.
        return (d.p[0] - 1) * std::log(t) - t - boost::math::lgamma(d.p[0], detail::NoThrow());
    }
    const LocationScale ls = detail::LocationScaleOf(d);
    const Standardised s = Standardise(ls, x);
    return s.inside ? detail::StandardLogSurvival(ls.standard, s.z) : 0.0;
}

namespace {

// The inverse of Standardise. On the log scale z = −∞ gives exp(−∞) = 0 and so exactly the
// threshold.
double FromStandard(const LocationScale& ls, double z) {
    const double y = ls.mu + ls.sigma * z;
    return ls.logScale ? ls.threshold + std::exp(y) : y;
}

} // namespace

double Quantile(const Distribution& d, double p) {
    if (NaNArgument(d, p) || p < 0 || p > 1) return kNaN;
    if (d.family == Family::Gamma) {
        // The ends of the support are answered here, so the inverse is asked only for 0 < p < 1.
        if (p == 0) return 0;
        if (p == 1) return kInf;
        return d.p[1] * boost::math::gamma_p_inv(d.p[0], p, detail::NoThrow());
    }
    const LocationScale ls = detail::LocationScaleOf(d);
    return FromStandard(ls, detail::StandardQuantile(ls.standard, p));
}

// Takes q itself because 1 − q can lose it: for q = 1e-20 the difference rounds to 1, and Quantile
// would return the upper end of the support. The ends are mirrored, with q = 1 the lower one.
double UpperQuantile(const Distribution& d, double q) {
    if (NaNArgument(d, q) || q < 0 || q > 1) return kNaN;
    if (d.family == Family::Gamma) {
        if (q == 1) return 0;
        if (q == 0) return kInf;
        return d.p[1] * boost::math::gamma_q_inv(d.p[0], q, detail::NoThrow());
    }
    const LocationScale ls = detail::LocationScaleOf(d);
    return FromStandard(ls, detail::StandardUpperQuantile(ls.standard, q));
}

double LogLikelihood(const Distribution& d, const Sample& sample) {
    // Checked here as well as in each term, so that an empty sample with invalid parameters gives
    // NaN and not the empty sum 0. A suspension below the support adds ln 1 = 0, whereas a failure
    // there makes the sum −∞.
    if (!Valid(d)) return kNaN;
    double sum = 0;
    for (std::size_t i = 0; i < sample.values.size(); ++i)
        sum += sample.Censored(i) ? LogSurvival(d, sample.values[i]) : LogPdf(d, sample.values[i]);
    return sum;
}

} // namespace statrix::distributions
