// MLS intervals for variance components (see grrintervals.h).
//
// With alpha = 1 - confidence, for a mean square S² on n degrees of freedom
//   G = 1 - n / chi²(1 - alpha/2; n),   H = n / chi²(alpha/2; n) - 1
// (chi²(q; n) the q quantile), so that [S²(1 - G), S²(1 + H)] is the exact interval of E[S²].
// Sum of mean squares, gamma = sum c_q S_q² (Graybill & Wang 1980):
//   L = gamma - sqrt(sum G_q² c_q² S_q⁴),  U = gamma + sqrt(sum H_q² c_q² S_q⁴).
// Difference, gamma = c_1 S_1² - c_2 S_2² (Ting et al. 1990), with F_u = F(1 - alpha/2; n_1, n_2)
// and F_l = F(alpha/2; n_1, n_2):
//   G_12 = ((F_u - 1)² - G_1² F_u² - H_2²) / F_u,  H_12 = ((1 - F_l)² - H_1² F_l² - G_2²) / F_l,
//   L = gamma - sqrt(G_1² c_1² S_1⁴ + H_2² c_2² S_2⁴ + G_12 c_1 c_2 S_1² S_2²),
//   U = gamma + sqrt(H_1² c_1² S_1⁴ + G_2² c_2² S_2⁴ + H_12 c_1 c_2 S_1² S_2²).
// A lower bound below 0 is reported as 0 (a variance is not negative), as Burdick, Borror &
// Montgomery (2005) do.
#include "grr/grrintervals.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

double ChiQuantile(int n, double q) {
    return boost::math::quantile(boost::math::chi_squared_distribution<double>(n), q);
}

double FQuantile(int n1, int n2, double q) {
    return boost::math::quantile(boost::math::fisher_f_distribution<double>(n1, n2), q);
}

double G(int n, double alpha) {
    return 1 - n / ChiQuantile(n, 1 - alpha / 2);
}

double H(int n, double alpha) {
    return n / ChiQuantile(n, alpha / 2) - 1;
}

bool Usable(double confidence) {
    return confidence > 0 && confidence < 1;
}

} // namespace

std::optional<VarianceInterval> MlsSum(std::initializer_list<std::pair<double, MeanSquareDf>> terms,
                                       double confidence) {
    if (!Usable(confidence)) return std::nullopt;
    const double alpha = 1 - confidence;
    double gamma = 0, lower = 0, upper = 0;
    for (const auto& [c, s] : terms) {
        if (c == 0) continue;
        if (s.df < 1 || !(s.ms >= 0)) return std::nullopt;
        const double cs = c * s.ms;
        gamma += cs;
        lower += std::pow(G(s.df, alpha) * cs, 2);
        upper += std::pow(H(s.df, alpha) * cs, 2);
    }
    return VarianceInterval{std::max(gamma - std::sqrt(lower), 0.0), gamma + std::sqrt(upper)};
}

std::optional<VarianceInterval> MlsDifference(double c1, MeanSquareDf s1, double c2,
                                              MeanSquareDf s2, double confidence) {
    if (!Usable(confidence) || s1.df < 1 || s2.df < 1 || !(s1.ms >= 0) || !(s2.ms >= 0))
        return std::nullopt;
    const double alpha = 1 - confidence;
    const double g1 = G(s1.df, alpha), h1 = H(s1.df, alpha);
    const double g2 = G(s2.df, alpha), h2 = H(s2.df, alpha);
    const double fu = FQuantile(s1.df, s2.df, 1 - alpha / 2);
    const double fl = FQuantile(s1.df, s2.df, alpha / 2);
    const double g12 = ((fu - 1) * (fu - 1) - g1 * g1 * fu * fu - h2 * h2) / fu;
    const double h12 = ((1 - fl) * (1 - fl) - h1 * h1 * fl * fl - g2 * g2) / fl;
    const double a = c1 * s1.ms, b = c2 * s2.ms;
    const double gamma = a - b;
    const double vl = g1 * g1 * a * a + h2 * h2 * b * b + g12 * a * b;
    const double vu = h1 * h1 * a * a + g2 * g2 * b * b + h12 * a * b;
    return VarianceInterval{std::max(gamma - std::sqrt(std::max(vl, 0.0)), 0.0),
                            std::max(gamma + std::sqrt(std::max(vu, 0.0)), 0.0)};
}

std::optional<VarianceInterval> PartShareInterval(MeanSquareDf part, MeanSquareDf operators,
                                                  MeanSquareDf denominator, MeanSquareDf error,
                                                  double cO, double cD, double cE, int parts,
                                                  int operators_, double confidence) {
    if (!Usable(confidence) || part.df < 1 || operators.df < 1 || denominator.df < 1 ||
        (cE > 0 && error.df < 1) || parts < 1 || operators_ < 1)
        return std::nullopt;
    const double alpha = 1 - confidence;
    // lambda's bound with the F quantiles at q: the numerator's subtrahend and every term of the
    // denominator scaled by F(q; n_P, n_term).
    auto lambda = [&](double q) -> std::optional<double> {
        const double fD = FQuantile(part.df, denominator.df, q);
        double den =
            cO * FQuantile(part.df, operators.df, q) * operators.ms + cD * fD * denominator.ms;
        if (cE > 0) den += cE * FQuantile(part.df, error.df, q) * error.ms;
        if (!(den > 0)) return std::nullopt;
        return (part.ms - fD * denominator.ms) / den;
    };
    const auto low = lambda(1 - alpha / 2);
    const auto high = lambda(alpha / 2);
    if (!low || !high) return std::nullopt;
    auto share = [&](double l) {
        const double pl = parts * std::max(l, 0.0);
        return std::clamp(pl / (pl + operators_), 0.0, 1.0);
    };
    return VarianceInterval{share(*low), share(*high)};
}

} // namespace statrix
