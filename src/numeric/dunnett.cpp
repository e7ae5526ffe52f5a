// Dunnett's many-to-one distribution by numerical integration over the common normal factor and
// the common standard deviation (see dunnett.h).
#include "numeric/dunnett.h"

#include "numeric/distributions.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace statrix {

namespace {

using Quadrature = boost::math::quadrature::gauss_kronrod<double, 21>;
constexpr unsigned kDepth = 15;
constexpr double kTolerance = 1e-12;
constexpr double kNormalEnd = 8.5; // 2 Φ(−8.5) < 2e-17: the z beyond it do not count

double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

bool ValidLambdas(std::span<const double> lambdas) {
    if (lambdas.empty()) return false;
    for (double l : lambdas)
        if (!(l >= 0 && l < 1)) return false;
    return true;
}

// P(max |T_i| <= c s, or max T_i <= c s) given s, as the integral over the common factor z.
double GivenS(double cs, std::span<const double> lambdas, const std::vector<double>& scales,
              bool twoSided) {
    auto integrand = [&](double z) {
        double product = std::exp(-0.5 * z * z) / 2.506628274631000502415765284811;
        for (std::size_t i = 0; i < lambdas.size() && product > 0; ++i) {
            const double centre = lambdas[i] * z;
            const double upper = (cs - centre) / scales[i];
            // Φ(u) − Φ(l) as the difference of upper tails when both lie above 0 keeps its digits.
            if (twoSided) {
                const double lower = (-cs - centre) / scales[i];
                product *= lower > 0 ? Phi(-lower) - Phi(-upper) : Phi(upper) - Phi(lower);
            } else {
                product *= Phi(upper);
            }
        }
        return product;
    };
    return Quadrature::integrate(integrand, -kNormalEnd, kNormalEnd, kDepth, kTolerance);
}

} // namespace

double DunnettCdf(double c, std::span<const double> lambdas, int df, bool twoSided) {
    if (std::isnan(c) || !ValidLambdas(lambdas) || df < 1) return kNoResult;
    if (twoSided && c <= 0) return 0;
    if (c == std::numeric_limits<double>::infinity()) return 1;
    std::vector<double> scales;
    for (double l : lambdas) scales.push_back(std::sqrt((1 - l) * (1 + l)));
    const double nu = df;
    // ln of the density of s = χ_ν/√ν: ln 2 + (ν/2) ln(ν/2) − ln Γ(ν/2) + (ν − 1) ln s − ν s²/2.
    const double logConstant =
        std::log(2.0) + 0.5 * nu * std::log(0.5 * nu) - std::lgamma(0.5 * nu);
    auto outer = [&](double s) {
        if (!(s > 0)) return 0.0;
        const double density = std::exp(logConstant + (nu - 1) * std::log(s) - 0.5 * nu * s * s);
        return density > 0 ? density * GivenS(c * s, lambdas, scales, twoSided) : 0.0;
    };
    const double low = std::sqrt(ChiSquareQuantile(df, 1e-16) / nu);
    const double high = std::sqrt(ChiSquareQuantile(df, 1 - 1e-15) / nu);
    const double mode = std::sqrt((nu - 1) / nu);
    double p = 0;
    if (mode > low) p += Quadrature::integrate(outer, low, mode, kDepth, kTolerance);
    p += Quadrature::integrate(outer, std::fmax(low, mode), high, kDepth, kTolerance);
    return std::fmin(1.0, std::fmax(0.0, p));
}

double DunnettQuantile(double p, std::span<const double> lambdas, int df, bool twoSided) {
    if (!(p > 0 && p < 1) || !ValidLambdas(lambdas) || df < 1) return kNoResult;
    auto f = [&](double c) { return DunnettCdf(c, lambdas, df, twoSided) - p; };
    // One-sided the distribution reaches below 0: the bracket starts low enough for any p.
    double low = twoSided ? 0 : -1, high = 2;
    while (f(low) > 0 && low > -1e3) low *= 2;
    while (f(high) < 0 && high < 1e6) high *= 2;
    std::uintmax_t iterations = 200;
    const auto root = boost::math::tools::toms748_solve(
        f, low, high, boost::math::tools::eps_tolerance<double>(42), iterations);
    return 0.5 * (root.first + root.second);
}

} // namespace statrix
