// The distribution of Dunnett's many-to-one statistics: the largest of m Student t values
// T_i = Z_i / s that share one s with df degrees of freedom and whose normal parts are
// correlated as ρ_ij = λ_i λ_j (the one-factor structure of comparisons with one control: with
// n_i values in group i and n_0 in the control, λ_i = √(n_i / (n_i + n_0))).
//
// Method: Dunnett (1955), "A multiple comparison procedure for comparing several treatments with
// a control", JASA 50, 1096-1121: given the common factor Z and s, the T_i are independent, so
// P(max |T_i| <= c) = ∫∫ Π_i [Φ((c s − λ_i z)/√(1 − λ_i²)) − Φ((−c s − λ_i z)/√(1 − λ_i²))]
// φ(z) dz f(s) ds, with f the density of χ_df/√df (one-sided: the first Φ alone). Both
// integrals are adaptive Gauss–Kronrod quadratures (21 nodes) to 1e-12 relative, over z in
// [−8.5, 8.5] and s between the 1e-16 and 1 − 1e-15 quantiles of its distribution, split at its
// mode. Accuracy: about 1e-10 absolute in the probability.
#pragma once

#include <span>

namespace statrix {

// P(max_i |T_i| <= c) (two-sided) or P(max_i T_i <= c) (one-sided) for λ_i in [0, 1), df >= 1.
// 0 for c <= 0 two-sided; no result (NaN) for no λ, a λ outside [0, 1) or df < 1.
double DunnettCdf(double c, std::span<const double> lambdas, int df, bool twoSided);

// c with DunnettCdf(c) = p, 0 < p < 1, to 1e-12 relative; no result outside the domain.
double DunnettQuantile(double p, std::span<const double> lambdas, int df, bool twoSided);

} // namespace statrix
