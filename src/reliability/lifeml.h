// Life data analysis by distribution: maximum-likelihood or median-rank-regression fits of the
// life distributions to right- or interval-censored data, Fisher-matrix, likelihood-ratio and
// rank bounds for the parameters, B-lives and reliability, the figures derived from a fit, the
// identification table of a column, and the critical r² of the rank regression.
#pragma once

#include "distributions/family.h"
#include "distributions/interval.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix {

enum class LifeMethod { RankRegression, MaximumLikelihood };
enum class LifeBoundKind { Fisher, LikelihoodRatio, Rank };
enum class LifeBoundSide { Two, Lower, Upper };

// The families of life data analysis, in the order of the identification table.
inline constexpr distributions::Family kLifeFamilies[] = {
    distributions::Family::Weibull,     distributions::Family::Weibull3,
    distributions::Family::Lognormal,   distributions::Family::Lognormal3,
    distributions::Family::Exponential, distributions::Family::Exponential2,
    distributions::Family::Normal,      distributions::Family::SmallestExtremeValue,
    distributions::Family::Loglogistic};

// The counts of a life test.
struct LifeCounts {
    int units = 0;
    int failures = 0;    // exact failure times
    int suspensions = 0; // right-censored
    int intervals = 0;   // interval- or left-censored
};

// Reads a life test from the start and end of each unit (interval2 convention): start = end a
// failure, an empty end (nothing) a suspension at start, an empty or zero start a unit failed
// before its end (left-censored), start < end a failure inside the interval. Messages for
// times of 0 or below, interval ends in the wrong order, and a test with no failure at all.
struct LifeTest {
    distributions::IntervalSample sample;
    LifeCounts counts;
    std::string message; // why the data cannot be analysed; empty when they can
};
LifeTest ReadLifeTest(const std::vector<std::optional<double>>& start,
                      const std::vector<std::optional<double>>& end);

struct LifeBoundSettings {
    double confidence = 0.9; // 0 < C < 1
    LifeBoundSide side = LifeBoundSide::Two;
    LifeBoundKind kind = LifeBoundKind::Fisher;
};

// A fit of one family to a life test.
struct LifeModelFit {
    distributions::Family family = distributions::Family::Weibull;
    LifeMethod method = LifeMethod::MaximumLikelihood;
    bool ok = false;
    std::string message; // why there is no fit, or a note on the fit (empty when regular)
    distributions::Distribution distribution;
    // The location-scale parameters (μ, ln σ[, θ]) and their covariance (k × k row by row; empty
    // where it is not defined, always for rank regression).
    std::vector<double> q;
    std::vector<double> covariance;
    double logLikelihood = 0; // ln L at the parameters (for rank regression too)
    // The maximum-likelihood estimate is an interior maximum of a smooth likelihood, which the
    // likelihood-ratio bounds need: not for the 2-parameter exponential (its threshold is the
    // smallest failure, where the likelihood jumps) nor for a threshold fit given as the
    // 2-parameter fit because the likelihood has no maximum.
    bool regular = false;
    std::optional<double> r2;         // rank regression: the coefficient of determination
    std::optional<double> criticalR2; // rank regression: CCC² for the number of failures
    // Rank regression of the Weibull: the plotting positions of the first and last failure, the
    // range of the rank bounds.
    double firstF = 0, lastF = 0;
    int rankEntries = 0; // m of the rank bounds
    LifeCounts counts;
    distributions::IntervalSample sample;
};

// The fit of `family` to the life test. Maximum likelihood for right-censored data by
// distributions::Fit, for interval-censored data by distributions::FitInterval; rank regression
// (right-censored data only) by least squares of the transformed time on the standard quantile of
// Benard's position of Johnson's adjusted rank (for the Weibull exactly the fit of the Weibull
// table), not for the threshold families.
LifeModelFit FitLife(distributions::Family family, const LifeTest& test, LifeMethod method);

// An estimate with its bounds at the settings' confidence and side (the other side empty).
struct BoundedValue {
    std::optional<double> value;
    std::optional<double> lower;
    std::optional<double> upper;
    std::string message; // why a value or bound is missing
};

// Bounds, all at the settings:
//  - Fisher matrix: a normal interval ± z·se on the log of a positive quantity (times, scale and
//    shape parameters) or on the quantity itself (locations, thresholds), for the reliability on
//    the standardised z = (y(t) − μ)/σ, se by the delta method from the covariance of the fit
//    (Meeker and Escobar 1998, 8.4);
//  - likelihood ratio: the roots of 2(ln L̂ − ln L_p(ψ)) = χ²₁ at C (two-sided) or at 1 − 2(1 − C)
//    (one-sided) of the profile likelihood of the quantity (Meeker and Escobar 1998, 8.3), found
//    by bisection outward from the estimate;
//  - rank (rank regression of the Weibull only, B-lives only): the beta-distribution bounds of
//    the Weibull table, between the first and the last failure.
// z = Φ⁻¹((1 + C)/2) two-sided, Φ⁻¹(C) one-sided.
std::vector<BoundedValue> ParameterBounds(const LifeModelFit& fit, const LifeBoundSettings& s);
// The time by which `percent` % of the units fail (B10 for 10).
BoundedValue BLife(const LifeModelFit& fit, double percent, const LifeBoundSettings& s);
// R(t) = 1 − F(t) with its bounds.
BoundedValue ReliabilityAt(const LifeModelFit& fit, double time, const LifeBoundSettings& s);
// F(t) with its bounds: 1 − R and its bounds reversed.
BoundedValue UnreliabilityAt(const LifeModelFit& fit, double time, const LifeBoundSettings& s);

// The figures of a fit; empty where the distribution has none (the mean of a loglogistic with
// σ ≥ 1 is infinite).
std::optional<double> MeanLife(const LifeModelFit& fit); // MTTF
std::optional<double> MedianLife(const LifeModelFit& fit);
// The time by which 1 − 1/e (63.2 %) fail: η (+ θ) for the Weibull.
std::optional<double> CharacteristicLife(const LifeModelFit& fit);
// R(t + further) / R(t): the reliability for a further time of a unit that has survived t.
std::optional<double> ConditionalReliability(const LifeModelFit& fit, double time, double further);

// A row of the identification table.
struct LifeIdentificationRow {
    distributions::Family family = distributions::Family::Weibull;
    LifeModelFit fit; // the maximum-likelihood fit
    std::optional<double> logLikelihood;
    std::optional<double> aicc; // −2 ln L + 2k + 2k(k + 1)/(n − k − 1), n units, k parameters
    // The adjusted Anderson-Darling statistic: n ∫ (F̃ − F̂)² / (F̂ (1 − F̂)) dF̂ with F̃ the
    // Kaplan-Meier estimate (Kaplan and Meier 1958), which is the empirical distribution
    // function for complete data, so that the statistic is then Anderson and Darling's A²
    // (D'Agostino and Stephens 1986, 4.2); for censored data the integral runs to F̂ at the
    // largest time, as in the censored form of Pettitt and Stephens (1976, Biometrika 63). Per
    // step of F̃ = c the integrand integrates in closed form: c² ln(u₂/u₁) − (1 − c)² ln((1 − u₂)
    // /(1 − u₁)) − (u₂ − u₁). Empty for interval-censored data.
    std::optional<double> adjustedAD;
    std::optional<double> r2; // of the rank regression of the family
    std::string message;
};
// Every family of kLifeFamilies, best first: by AICc from the smallest, rows without a fit last.
std::vector<LifeIdentificationRow> IdentifyLifeDistribution(const LifeTest& test);

// The adjusted Anderson-Darling statistic of a fitted distribution (see LifeIdentificationRow).
std::optional<double> AdjustedAndersonDarling(const distributions::Distribution& d,
                                              const distributions::IntervalSample& sample);

// CCC² (Abernethy, The New Weibull Handbook, 5th ed., 2006, 3.2): the critical r² of the
// Weibull rank regression for `failures` failures, the 10 % point of r² in complete samples
// of that size drawn from a Weibull, below which a Weibull fits worse than 90 % of true Weibull
// samples. By Monte Carlo (r² does not depend on β and η): B samples of standard smallest
// extreme values (inverse distribution of uniforms from std::mt19937_64 seeded 20270104, 53 bits
// each), B = 10000 up to 200 failures and 2·10⁶ / failures (at least 2000) above, the
// ⌈0.1 B⌉-th smallest r²; computed once per count and kept. Empty below 3 failures.
std::optional<double> CriticalR2(int failures);

// Records for the reliability and hazard plots beside the probability plot: a curve of points
// over times from the first to beyond the last observation, with the bounds where there are.
struct LifeCurvePoint {
    double time = 0;
    double value = 0;
    std::optional<double> lower, upper;
};
struct LifeCurves {
    std::vector<LifeCurvePoint> reliability; // R(t) with bounds
    std::vector<LifeCurvePoint> hazard;      // h(t) = f(t)/R(t)
};
LifeCurves LifeCurvesOf(const LifeModelFit& fit, const LifeBoundSettings& s, int points = 100);

} // namespace statrix
