// The distribution families fitted to measurements and life data, with their density,
// distribution function, survival function and quantiles.
//
// Most families are location-scale families of x or of ln(x − θ): z = (y − μ)/σ follows one of
// four standard distributions (normal, smallest extreme value, largest extreme value, logistic).
// The Weibull is the smallest extreme value of ln x with μ = ln η and σ = 1/β, the exponential
// the Weibull with β = 1; the gamma is the only family of another kind.
//
// Parameters, in the order of Distribution::p:
//   Normal                 mean μ, standard deviation σ
//   Lognormal              μ and σ of ln x
//   Lognormal3             μ and σ of ln(x − θ), threshold θ
//   Weibull                shape β, scale η:                F = 1 − exp(−(x/η)^β)
//   Weibull3               β, η, threshold θ:               F = 1 − exp(−((x − θ)/η)^β)
//   Gamma                  shape k, scale s:                f ∝ x^(k−1) e^(−x/s)
//   Exponential            mean θ:                          F = 1 − exp(−x/θ)
//   Exponential2           mean θ, threshold γ:             F = 1 − exp(−(x − γ)/θ)
//   SmallestExtremeValue   location μ, scale σ:             F = 1 − exp(−e^((x − μ)/σ))
//   LargestExtremeValue    location μ, scale σ:             F = exp(−e^(−(x − μ)/σ))
//   Logistic               location μ, scale σ:             F = 1/(1 + e^(−(x − μ)/σ))
//   Loglogistic            μ and σ of ln x:                 F = 1/(1 + e^(−(ln x − μ)/σ))
//
// The functions are pure and throw nothing. Outside the support a density is 0 and the
// distribution function 0 or 1; the logarithms are then −∞ (the one infinite result). A
// distribution whose parameters are not valid (Valid false), or a NaN argument, gives NaN.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace statrix::distributions {

enum class Family {
    Normal,
    Lognormal,
    Lognormal3,
    Weibull,
    Weibull3,
    Gamma,
    Exponential,
    Exponential2,
    SmallestExtremeValue,
    LargestExtremeValue,
    Logistic,
    Loglogistic,
};

// Every family, in the order of the enumeration.
inline constexpr std::array<Family, 12> kAllFamilies = {Family::Normal,
                                                        Family::Lognormal,
                                                        Family::Lognormal3,
                                                        Family::Weibull,
                                                        Family::Weibull3,
                                                        Family::Gamma,
                                                        Family::Exponential,
                                                        Family::Exponential2,
                                                        Family::SmallestExtremeValue,
                                                        Family::LargestExtremeValue,
                                                        Family::Logistic,
                                                        Family::Loglogistic};

// The family's name as shown ("Normal", "3-parameter Weibull", ...).
std::string FamilyName(Family family);
// The names of its parameters in the order of Distribution::p ("Shape", "Scale", ...).
std::vector<std::string> ParameterNames(Family family);
// The number of parameters: 1, 2 or 3.
int ParameterCount(Family family);
// True for the families defined for x > 0 only (lognormal, Weibull, gamma, exponential,
// loglogistic); the threshold families are defined above their threshold.
bool PositiveSupport(Family family);
// True for the families with a threshold parameter (the last one).
bool HasThreshold(Family family);

struct Distribution {
    Family family = Family::Normal;
    std::array<double, 3> p{}; // the parameters, unused ones 0
};

// True when the parameters are finite and the scale and shape parameters are above 0.
bool Valid(const Distribution& d);
// The lower end of the support: the threshold, 0 for the positive families, −∞ else.
double SupportStart(const Distribution& d);

double Pdf(const Distribution& d, double x);
double LogPdf(const Distribution& d, double x);
double Cdf(const Distribution& d, double x);
// 1 − F(x), computed directly so that small upper tails keep their relative accuracy.
double Survival(const Distribution& d, double x);
double LogCdf(const Distribution& d, double x);
double LogSurvival(const Distribution& d, double x);
// x with F(x) = p, for 0 < p < 1 (the ends of the support at p = 0 and 1). Accurate in the
// lower tail; for the upper tail use UpperQuantile.
double Quantile(const Distribution& d, double p);
// x with 1 − F(x) = q: the upper-tail quantile, accurate for q down to the smallest doubles.
double UpperQuantile(const Distribution& d, double q);

// A sample: the values and, for life data, a flag per value marking a right-censored one
// (a suspension: the unit had not failed at that time). No flags means complete data.
struct Sample {
    std::vector<double> values;
    std::vector<bool> censored; // empty, or one flag per value
    bool Censored(std::size_t i) const { return i < censored.size() && censored[i]; }
};

// ln L = Σ ln f(x_i) over the failures + Σ ln S(x_i) over the suspensions: the density of the
// values themselves (with the Jacobian of ln x for the log families, as R's logLik gives it).
// −∞ when a failure lies outside the support; NaN for invalid parameters.
double LogLikelihood(const Distribution& d, const Sample& sample);

} // namespace statrix::distributions
