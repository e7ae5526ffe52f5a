// Tolerance intervals: limits that hold at least the proportion P (the coverage) of the
// population with the confidence γ. Normal: x̄ ± k s, with the two-sided factor k exact (the
// integral of Odeh and Owen) or by Howe's approximation, and the one-sided factor from the
// noncentral t; nonparametric: the smallest and largest values, with the confidence they reach
// at the coverage, the coverage they reach at the confidence, and the smallest n that reaches
// both.
#pragma once

#include "tools/meantests.h"

#include <string>
#include <vector>

namespace statrix::tools {

// Both sides, or a lower (upper) limit alone with the other end open.
enum class ToleranceSides { TwoSided, Lower, Upper };

struct ToleranceSettings {
    double coverage = 0.9;    // P, 0 < P < 1
    double confidence = 0.95; // γ, 0 < γ < 1
    ToleranceSides sides = ToleranceSides::TwoSided;
};

// A normal tolerance interval x̄ ± k s; an open end is ±infinity.
struct NormalTolerance {
    double k = 0;
    Interval interval;
};

// The interval (x(1), x(n)), or (x(1), inf) / (-inf, x(n)) one-sided. Its coverage is
// Beta(n − 1, 2) distributed (two-sided) or Beta(n, 1) (one-sided) whatever the distribution
// (Wilks 1941; Hahn and Meeker, Statistical Intervals, 1991, sec. 5.3).
struct NonparametricTolerance {
    Interval interval;
    double confidence = 0;  // P(coverage ≥ P) reached by n values
    double coverage = 0;    // the coverage reached with confidence γ
    long long minimumN = 0; // the smallest n with a confidence of γ at the coverage P
    bool enough = false;    // n ≥ minimumN
};

struct ToleranceResult {
    std::string message; // a refused input
    SampleStatistics sample;
    ToleranceSettings settings;
    NormalTolerance normal;              // the exact two-sided factor, or the one-sided one
    std::optional<NormalTolerance> howe; // two-sided only
    NonparametricTolerance nonparametric;
};

// The message for a coverage or confidence outside (0, 1), or empty.
std::string CheckToleranceSettings(const ToleranceSettings& settings);

// The tolerance intervals of the values. Needs 2 values with spread.
ToleranceResult ToleranceIntervals(const std::vector<double>& values,
                                   const ToleranceSettings& settings);

// The normal tolerance factors for n values (n ≥ 2) at coverage P and confidence γ.
// Howe (1969, JASA 64, 610-620): k = z_{(1+P)/2} √((n − 1)(1 + 1/n) / χ²_{1−γ; n−1}).
double HoweToleranceFactor(long long n, double coverage, double confidence);
// The exact two-sided factor: the k with
//   √(2n/π) ∫₀^∞ P(χ²_{n−1} > (n − 1) r²(z)/k²) e^{−n z²/2} dz = γ,
// r(z) solving Φ(z + r) − Φ(z − r) = P (Odeh and Owen, Tables for Normal Tolerance Limits, 1980;
// Krishnamoorthy and Mathew, Statistical Tolerance Regions, 2009, sec. 2.3), by adaptive
// Gauss-Kronrod quadrature and a bracketed root search, to about 1e-11 relative.
double ExactToleranceFactor(long long n, double coverage, double confidence);
// The one-sided factor k = t'_{γ}(n − 1, z_P √n)/√n, the γ quantile of the noncentral t
// (Owen 1968; Boost.Math's non_central_t).
double OneSidedToleranceFactor(long long n, double coverage, double confidence);

} // namespace statrix::tools
