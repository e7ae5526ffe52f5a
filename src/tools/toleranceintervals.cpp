// Normal and nonparametric tolerance intervals; the methods and references are in the header.
#include "tools/toleranceintervals.h"

#include "tools/distributionpolicy.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace statrix::tools {

namespace {

namespace bm = boost::math;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double NormalQuantile(double p) {
    return bm::quantile(bm::normal_distribution<double, QuietPolicy>(), p);
}

// The root of an increasing f in [lo, hi] (f(lo) < 0 < f(hi)) by TOMS 748, to a relative 2^-50.
template <typename F> double Root(F f, double lo, double hi) {
    std::uintmax_t iterations = 200;
    const auto r = bm::tools::toms748_solve(f, lo, hi, bm::tools::eps_tolerance<double>(50),
                                            iterations, QuietPolicy());
    return 0.5 * r.first + 0.5 * r.second;
}

// r with Φ(z + r) − Φ(z − r) = P, solved on the complement Φc(r + z) + Φc(r − z) = 1 − P so
// that a coverage near 1 keeps its precision.
double HalfWidth(double z, double coverage) {
    const double miss = 1 - coverage;
    auto f = [&](double r) {
        return miss - 0.5 * (bm::erfc((r + z) / std::sqrt(2.0), QuietPolicy()) +
                             bm::erfc((r - z) / std::sqrt(2.0), QuietPolicy()));
    };
    const double hi = z + NormalQuantile(1 - miss / 2) + 1;
    return Root(f, 0, hi);
}

// The confidence that x̄ ± k s covers P of a normal population, for n values.
double TwoSidedConfidence(long long n, double coverage, double k) {
    const double nu = static_cast<double>(n - 1), nn = static_cast<double>(n);
    const bm::chi_squared_distribution<double, QuietPolicy> chi(nu);
    auto integrand = [&](double z) {
        const double r = HalfWidth(z, coverage);
        return bm::cdf(bm::complement(chi, nu * r * r / (k * k))) * std::exp(-nn * z * z / 2);
    };
    // e^{−n z²/2} is below 1e-19 beyond z = 9.4/√n.
    const double zmax = 9.4 / std::sqrt(nn);
    // The chi-square tail of many degrees of freedom is good to some 1e-13 relative: asking the
    // quadrature for more than 1e-11 only subdivides that noise (and slows a large n a
    // hundredfold) without moving k in its 15th digit.
    const double integral =
        bm::quadrature::gauss_kronrod<double, 31>::integrate(integrand, 0.0, zmax, 10, 1e-11);
    return std::sqrt(2 * nn / boost::math::constants::pi<double>()) * integral;
}

} // namespace

std::string CheckToleranceSettings(const ToleranceSettings& s) {
    if (!(s.coverage > 0 && s.coverage < 1)) return "The coverage must lie between 0 and 100 %.";
    if (!(s.confidence > 0 && s.confidence < 1))
        return "The confidence level must lie between 0 and 100 %.";
    return {};
}

double HoweToleranceFactor(long long n, double coverage, double confidence) {
    const double nu = static_cast<double>(n - 1);
    const bm::chi_squared_distribution<double, QuietPolicy> chi(nu);
    return NormalQuantile((1 + coverage) / 2) *
           std::sqrt(nu * (1 + 1.0 / static_cast<double>(n)) / bm::quantile(chi, 1 - confidence));
}

double ExactToleranceFactor(long long n, double coverage, double confidence) {
    const double howe = HoweToleranceFactor(n, coverage, confidence);
    // Howe's factor is within a few per cent of the exact one; widen the bracket until it holds.
    double lo = 0.8 * howe, hi = 1.25 * howe;
    auto f = [&](double k) { return TwoSidedConfidence(n, coverage, k) - confidence; };
    for (int i = 0; i < 20 && f(lo) > 0; ++i) lo *= 0.5;
    for (int i = 0; i < 20 && f(hi) < 0; ++i) hi *= 2;
    return Root(f, lo, hi);
}

double OneSidedToleranceFactor(long long n, double coverage, double confidence) {
    const double rn = std::sqrt(static_cast<double>(n));
    const bm::non_central_t_distribution<double, QuietPolicy> t(static_cast<double>(n - 1),
                                                                NormalQuantile(coverage) * rn);
    return bm::quantile(t, confidence) / rn;
}

ToleranceResult ToleranceIntervals(const std::vector<double>& values,
                                   const ToleranceSettings& settings) {
    ToleranceResult out;
    out.settings = settings;
    out.message = CheckToleranceSettings(settings);
    if (!out.message.empty()) return out;
    const GroupSummary s = Summarise(values);
    out.sample = {s.n, s.mean, s.sd};
    if (s.n < 2) {
        out.message = "A tolerance interval needs at least 2 values.";
        return out;
    }
    if (!(s.sd > 0) || !std::isfinite(s.sd)) {
        out.message = "The values are all equal: they have no spread.";
        return out;
    }
    const long long n = s.n;
    const double P = settings.coverage, g = settings.confidence;
    auto interval = [&](double k) -> NormalTolerance {
        switch (settings.sides) {
        case ToleranceSides::TwoSided:
            return {k, {s.mean - k * s.sd, s.mean + k * s.sd}};
        case ToleranceSides::Lower:
            return {k, {s.mean - k * s.sd, kInfinity}};
        case ToleranceSides::Upper:
            break;
        }
        return {k, {-kInfinity, s.mean + k * s.sd}};
    };
    const bool twoSided = settings.sides == ToleranceSides::TwoSided;
    if (twoSided) {
        out.normal = interval(ExactToleranceFactor(n, P, g));
        out.howe = interval(HoweToleranceFactor(n, P, g));
    } else {
        out.normal = interval(OneSidedToleranceFactor(n, P, g));
    }

    // Nonparametric: the confidence of (x(1), x(n)) is P(Beta(n − 1, 2) ≥ P), of one extreme
    // P(Beta(n, 1) ≥ P) = 1 − Pⁿ.
    auto confidenceOf = [&](long long m) {
        const double dm = static_cast<double>(m);
        return twoSided ? bm::ibetac(dm - 1, 2.0, P, QuietPolicy()) : -std::expm1(dm * std::log(P));
    };
    NonparametricTolerance& np = out.nonparametric;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    np.interval = {settings.sides == ToleranceSides::Upper ? -kInfinity : *lowest,
                   settings.sides == ToleranceSides::Lower ? kInfinity : *highest};
    np.confidence = confidenceOf(n);
    np.coverage = twoSided ? bm::ibeta_inv(static_cast<double>(n) - 1, 2.0, 1 - g, QuietPolicy())
                           : std::exp(std::log1p(-g) / static_cast<double>(n));
    // The confidence grows with n: double up to a sufficient n, then bisect.
    long long lo = twoSided ? 1 : 0, hi = 2;
    // (A coverage within 1e-15 of 1 would need more values than can be counted: stop at 2^60.)
    while (confidenceOf(hi) < g && hi < (1LL << 60)) lo = hi, hi *= 2;
    while (hi - lo > 1) {
        const long long mid = lo + (hi - lo) / 2;
        (confidenceOf(mid) < g ? lo : hi) = mid;
    }
    np.minimumN = hi;
    np.enough = n >= hi;
    return out;
}

} // namespace statrix::tools
