// Power and sample size. The power functions, with n per group and q the upper α/sides quantile:
//  t-tests (as power.t.test): P(T'_ν(λ) > q) with ν = (n − 1)m, λ = |δ|√(n/m)/σ, m = 1 for one
//    sample and paired, 2 for two samples; strict adds P(T'_ν(λ) < −q).
//  two proportions (as power.prop.test): Φ((√n|p1 − p2| − q √((p1 + p2)(q1 + q2)/2)) /
//    √(p1q1 + p2q2)); strict adds the far tail with +q.
//  one proportion, the z test of p = p0 when the proportion is p1 (e.g. Chow, Shao and Wang,
//    Sample Size Calculations in Clinical Research, 2nd ed., sec. 4.1):
//    Φ((√n|p1 − p0| − q√(p0q0)) / √(p1q1)); strict adds the far tail.
//  one-way ANOVA (as power.anova.test): P(F'_{k−1,(n−1)k}(λ) > F_{1−α}) with λ = n d²/(2σ²), the
//    between-group variance d²/(2(k − 1)) times (k − 1)n/σ².
//  TOST (Owen 1965, Biometrika 52, 437-446; Phillips 1990, J. Pharmacokin. Biopharm. 18,
//    137-144): with SE = σ√(m/n), t = t_{1−α,ν} and u = s/σ distributed as χ_ν/√ν, the exact
//    power ∫₀^{u*} [Φ((U − δ)/SE − t u) − Φ((L − δ)/SE + t u)] f(u) du, u* = (U − L)/(2 t SE),
//    by adaptive Gauss-Kronrod quadrature (the bivariate noncentral t of Owen's Q functions as
//    one integral).
// The noncentral t and F are Boost.Math's. Solutions are TOMS 748 root searches to a relative
// 2^-50 (n in [2, 10⁷], the effect in its range); a solved n is rounded up.
#include "tools/powersamplesize.h"

#include "tools/distributionpolicy.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace statrix::tools {

namespace {

namespace bm = boost::math;
constexpr double kLargestN = 1e7;

double Phi(double x) {
    return bm::cdf(bm::normal_distribution<double, QuietPolicy>(), x);
}
double UpperZ(double p) {
    return bm::quantile(bm::complement(bm::normal_distribution<double, QuietPolicy>(), p));
}

bool TwoSample(const PowerSettings& s) {
    return s.test == PowerTest::TwoSampleT ||
           (s.test == PowerTest::Equivalence && s.twoSampleEquivalence);
}
bool IsProportion(PowerTest t) {
    return t == PowerTest::OneProportion || t == PowerTest::TwoProportions;
}

// The normal approximation of a proportion test: d = √n |p1 − p0| against the standard
// deviations s0 under H0 and s1 under the alternative.
double NormalPower(double d, double q, double s0, double s1, bool farTail) {
    if (!(s1 > 0)) return d > q * s0 ? 1 : 0; // no spread under the alternative
    return Phi((d - q * s0) / s1) + (farTail ? Phi((-d - q * s0) / s1) : 0);
}

double TostPower(const PowerSettings& s, double n, double delta) {
    const double m = TwoSample(s) ? 2 : 1;
    const double nu = (n - 1) * m, se = s.sd * std::sqrt(m / n);
    const double t =
        bm::quantile(bm::complement(bm::students_t_distribution<double, QuietPolicy>(nu), s.alpha));
    const double a = (s.upperLimit - delta) / se, b = (s.lowerLimit - delta) / se;
    const double umax = (a - b) / (2 * t);
    const double logNorm = std::log(2.0) + nu / 2 * std::log(nu / 2) - bm::lgamma(nu / 2);
    auto integrand = [&](double u) {
        if (!(u > 0)) return 0.0;
        const double width = Phi(a - t * u) - Phi(b + t * u);
        return width > 0 ? width * std::exp(logNorm + (nu - 1) * std::log(u) - nu * u * u / 2)
                         : 0.0;
    };
    // Integrate over the bulk of u's distribution only (all but 1e-16 in each tail), where a
    // large ν concentrates it in a narrow peak at 1 that the quadrature must not step over.
    const bm::chi_squared_distribution<double, QuietPolicy> chi(nu);
    const double ulo = std::sqrt(bm::quantile(chi, 1e-16) / nu);
    const double uhi = std::min(umax, std::sqrt(bm::quantile(bm::complement(chi, 1e-16)) / nu));
    if (!(uhi > ulo)) return 0;
    // A relative 1e-12 is near what the rounding of the integrand allows; asking for more only
    // subdivides the noise.
    const double p =
        bm::quadrature::gauss_kronrod<double, 31>::integrate(integrand, ulo, uhi, 10, 1e-12);
    return std::clamp(p, 0.0, 1.0);
}

// The root of f, which changes sign in [lo, hi], to a relative 2^-50.
template <typename F> double Root(F f, double lo, double hi) {
    std::uintmax_t iterations = 300;
    const auto r = bm::tools::toms748_solve(f, lo, hi, bm::tools::eps_tolerance<double>(50),
                                            iterations, QuietPolicy());
    return 0.5 * r.first + 0.5 * r.second;
}

std::string CheckSettings(const PowerSettings& s) {
    const int given = s.sampleSize.has_value() + s.effect.has_value() + s.power.has_value();
    if (given != 2) return "Give exactly two of the sample size, the difference and the power.";
    const bool tost = s.test == PowerTest::Equivalence;
    if (!(s.alpha > 0 && s.alpha < (tost ? 0.5 : 1)))
        return tost ? "The significance level must lie between 0 and 50 %."
                    : "The significance level must lie between 0 and 100 %.";
    if (s.sampleSize && !(*s.sampleSize >= 2 && *s.sampleSize <= kLargestN))
        return "The sample size must be at least 2 (and at most 10000000).";
    if (s.power && !(*s.power > s.alpha && *s.power < 1))
        return "The power must lie above the significance level and below 100 %.";
    if (s.effect && !std::isfinite(*s.effect)) return "The difference must be a number.";
    if (IsProportion(s.test)) {
        if (!(s.proportion > 0 && s.proportion < 1))
            return "The proportion must lie between 0 and 1.";
        if (s.effect && !(*s.effect >= 0 && *s.effect <= 1))
            return "The compared proportion must lie between 0 and 1.";
        if (s.effect && *s.effect == s.proportion)
            return "The compared proportion must differ from the proportion it is compared with.";
        return {};
    }
    if (!(s.sd > 0 && std::isfinite(s.sd))) return "The standard deviation must be above 0.";
    if (s.test == PowerTest::OneWayAnova && s.groups < 2)
        return "The ANOVA needs at least 2 groups.";
    if (tost) {
        if (!std::isfinite(s.lowerLimit) || !std::isfinite(s.upperLimit) ||
            !(s.lowerLimit < s.upperLimit))
            return "The lower equivalence limit must be below the upper one.";
        if (s.effect && !(*s.effect > s.lowerLimit && *s.effect < s.upperLimit))
            return "The true difference must lie between the equivalence limits.";
    } else if (s.effect && *s.effect == 0) {
        return "The difference must not be 0.";
    }
    return {};
}

} // namespace

double PowerOf(const PowerSettings& s, double n, double effect) {
    const double sides = s.oneSided ? 1 : 2;
    const bool farTail = s.strict && !s.oneSided;
    switch (s.test) {
    case PowerTest::OneSampleT:
    case PowerTest::PairedT:
    case PowerTest::TwoSampleT: {
        const double m = TwoSample(s) ? 2 : 1;
        const double nu = (n - 1) * m;
        const double ncp = std::sqrt(n / m) * std::fabs(effect) / s.sd;
        const double q = bm::quantile(
            bm::complement(bm::students_t_distribution<double, QuietPolicy>(nu), s.alpha / sides));
        const bm::non_central_t_distribution<double, QuietPolicy> t(nu, ncp);
        return bm::cdf(bm::complement(t, q)) + (farTail ? bm::cdf(t, -q) : 0);
    }
    case PowerTest::OneProportion: {
        const double p0 = s.proportion, p1 = effect;
        return NormalPower(std::sqrt(n) * std::fabs(p1 - p0), UpperZ(s.alpha / sides),
                           std::sqrt(p0 * (1 - p0)), std::sqrt(p1 * (1 - p1)), farTail);
    }
    case PowerTest::TwoProportions: {
        const double p1 = s.proportion, p2 = effect;
        return NormalPower(std::sqrt(n) * std::fabs(p1 - p2), UpperZ(s.alpha / sides),
                           std::sqrt((p1 + p2) * (2 - p1 - p2) / 2),
                           std::sqrt(p1 * (1 - p1) + p2 * (1 - p2)), farTail);
    }
    case PowerTest::OneWayAnova: {
        const double df1 = s.groups - 1, df2 = (n - 1) * s.groups;
        const double lambda = n * effect * effect / (2 * s.sd * s.sd);
        const double f = bm::quantile(
            bm::complement(bm::fisher_f_distribution<double, QuietPolicy>(df1, df2), s.alpha));
        return bm::cdf(bm::complement(
            bm::non_central_f_distribution<double, QuietPolicy>(df1, df2, lambda), f));
    }
    case PowerTest::Equivalence:
        break;
    }
    return TostPower(s, n, effect);
}

PowerResult SolvePower(const PowerSettings& s) {
    PowerResult out;
    out.message = CheckSettings(s);
    if (!out.message.empty()) return out;
    const bool tost = s.test == PowerTest::Equivalence;
    const double centre = 0.5 * (s.lowerLimit + s.upperLimit);
    if (!s.power) {
        out.solved = PowerUnknown::Power;
        out.sampleSize = *s.sampleSize;
        out.effect = *s.effect;
    } else if (!s.sampleSize) {
        out.solved = PowerUnknown::SampleSize;
        out.targetPower = s.power;
        out.effect = *s.effect;
        const double target = *s.power;
        auto f = [&](double n) { return PowerOf(s, n, out.effect) - target; };
        if (f(kLargestN) < 0) {
            out.message = "The power cannot reach the wanted power with up to 10000000 values" +
                          std::string(TwoSample(s) || s.test == PowerTest::TwoProportions ||
                                              s.test == PowerTest::OneWayAnova
                                          ? " per group."
                                          : ".");
            return out;
        }
        // Already 2 values (the fewest a test takes) can reach the power.
        const double n = f(2) >= 0 ? 2 : Root(f, 2, kLargestN);
        out.exactSampleSize = n;
        // Round up, but not a root that lies on a whole number within its rounding.
        out.sampleSize = std::ceil(n * (1 - 1e-12));
    } else {
        out.solved = PowerUnknown::Effect;
        out.targetPower = s.power;
        out.sampleSize = *s.sampleSize;
        const double n = out.sampleSize, target = *s.power;
        auto f = [&](double e) { return PowerOf(s, n, e) - target; };
        const char* unreachable = "With this sample size no difference reaches the wanted power.";
        if (tost) {
            if (f(centre) < 0) {
                out.message = "With this sample size the power stays below the wanted power even "
                              "for a true difference at the centre of the equivalence limits.";
                return out;
            }
            out.effect = Root(f, centre, s.upperLimit);
            out.mirroredEffect = Root([&](double e) { return -f(e); }, s.lowerLimit, centre);
        } else if (IsProportion(s.test)) {
            const double p = s.proportion;
            if (f(1) < 0) {
                out.message = unreachable;
                return out;
            }
            out.effect = Root(f, p, 1);
        } else {
            double hi = s.sd;
            for (int i = 0; i < 60 && f(hi) < 0; ++i) hi *= 2;
            if (f(hi) < 0) {
                out.message = unreachable;
                return out;
            }
            out.effect = Root(f, 0, hi);
        }
    }
    out.power = PowerOf(s, out.sampleSize, out.effect);

    // The power curve at the sample size: over 0 to twice the effect, over the proportions from
    // the compared-with one to twice the distance (within 0 and 1), over the equivalence limits.
    double from = 0, to = 2 * out.effect;
    if (tost) {
        from = s.lowerLimit;
        to = s.upperLimit;
    } else if (IsProportion(s.test)) {
        from = s.proportion;
        to = std::clamp(2 * out.effect - s.proportion, 0.0, 1.0);
    }
    constexpr int kPoints = 21;
    for (int i = 0; i < kPoints; ++i) {
        const double e = from + (to - from) * i / (kPoints - 1);
        out.curve.push_back({e, PowerOf(s, out.sampleSize, e)});
    }
    return out;
}

} // namespace statrix::tools
