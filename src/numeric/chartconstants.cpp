// Control-chart constants from their integrals (see constants.h).
//
// d₂: the mean of the range, E[R] = ∫ 1 − Φ(x)ⁿ − (1 − Φ(x))ⁿ dx (Tippett, "On the extreme
// individuals and the range of samples taken from a normal population", Biometrika 17, 1925);
// the integrand is even, so twice the integral over x >= 0, where 1 − Φ(x)ⁿ is taken as
// −expm1(n·log1p(−Q(x))) with Q the upper tail, which keeps its digits far out.
// d₃: the range's second moment E[R²] = 2∫₀^∞ w·P(R > w) dw with
// P(R <= w) = n∫ φ(x)(Φ(x + w) − Φ(x))ⁿ⁻¹ dx (the distribution of the range, Hartley, "The range
// in random samples", Biometrika 32, 1942), then d₃ = √(E[R²] − d₂²). The subtraction costs at
// most about two digits at n in the thousands.
// c₄ = √(2/(n−1)) Γ(n/2)/Γ((n−1)/2) (ASTM E2587; Montgomery, "Introduction to Statistical
// Quality Control", 7th ed., appendix VI), with the gamma ratio from Boost's tgamma_delta_ratio,
// which is accurate where lgamma differences of large arguments would lose digits.
// The integrals use composite 15-point Gauss–Legendre rules on panels of 0.5 (the integrands
// are smooth and fall like a normal density): about 1e-15 per panel.
#include "numeric/chartconstants.h"

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <mutex>

namespace statrix {

namespace {

constexpr double kPanel = 0.5;
constexpr double kSqrt1_2 = 0.70710678118654752440;

// Lower and upper normal tails, each accurate in its own tail.
double Phi(double x) {
    return 0.5 * std::erfc(-x * kSqrt1_2);
}
double Q(double x) {
    return 0.5 * std::erfc(x * kSqrt1_2);
}
double Density(double x) {
    return 0.39894228040143267794 * std::exp(-0.5 * x * x);
}

// ∫ f over [a, b] by the composite rule on panels of about kPanel.
template <typename F> double Integrate(F f, double a, double b) {
    using Rule = boost::math::quadrature::gauss<double, 15>;
    const int panels = std::max(1, static_cast<int>(std::ceil((b - a) / kPanel)));
    const double h = (b - a) / panels;
    double sum = 0;
    for (int i = 0; i < panels; ++i) sum += Rule::integrate(f, a + i * h, a + (i + 1) * h);
    return sum;
}

// The values beyond which the integrands are below 1e-22 of their scale: normal tails beyond
// sqrt(2 ln(n·1e22)) hold less than that for each of the n values.
double TailEnd(int n) {
    return std::sqrt(2.0 * std::log(static_cast<double>(n) * 1e22));
}

// Φ(x + w) − Φ(x) for w >= 0, from the tail on the side where both points lie.
double Between(double x, double w) {
    if (x >= 0) return Q(x) - Q(x + w);
    if (x + w <= 0) return Phi(x + w) - Phi(x);
    return 1.0 - Q(x + w) - Phi(x);
}

double ComputeD2(int n) {
    const double dn = n;
    const auto f = [dn](double x) {
        const double q = Q(x);
        return -std::expm1(dn * std::log1p(-q)) - std::pow(q, dn);
    };
    return 2.0 * Integrate(f, 0.0, TailEnd(n));
}

// P(R > w): one minus the distribution function of the range.
double RangeTail(int n, double w) {
    const double end = TailEnd(n);
    const auto f = [n, w](double x) { return Density(x) * std::pow(Between(x, w), n - 1); };
    return 1.0 - n * Integrate(f, -end, end);
}

double ComputeD3(int n) {
    const double d2 = D2(n);
    const double second =
        2.0 * Integrate([n](double w) { return w * RangeTail(n, w); }, 0.0, 2.0 * TailEnd(n));
    return std::sqrt(second - d2 * d2);
}

double ComputeC4(int n) {
    // Γ(n/2)/Γ((n−1)/2) = 1 / tgamma_delta_ratio((n−1)/2, 1/2).
    const double a = 0.5 * (n - 1);
    return std::sqrt(2.0 / (n - 1)) / boost::math::tgamma_delta_ratio(a, 0.5);
}

// One cache per constant; the window and the command line may ask from one thread only, but the
// lock keeps a benchmark or test runner with threads safe.
double Cached(int n, std::map<int, double>& cache, double (*compute)(int)) {
    if (n < 2) return std::numeric_limits<double>::quiet_NaN();
    static std::recursive_mutex lock;
    const std::lock_guard<std::recursive_mutex> guard(lock);
    const auto it = cache.find(n);
    if (it != cache.end()) return it->second;
    const double value = compute(n);
    cache.emplace(n, value);
    return value;
}

} // namespace

double D2(int n) {
    static std::map<int, double> cache;
    return Cached(n, cache, ComputeD2);
}

double D3(int n) {
    static std::map<int, double> cache;
    return Cached(n, cache, ComputeD3);
}

double C4(int n) {
    static std::map<int, double> cache;
    return Cached(n, cache, ComputeC4);
}

} // namespace statrix
