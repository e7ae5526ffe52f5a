// Tests and confidence intervals for one and two samples: the one-sample and paired t-tests,
// Welch's and the pooled two-sample t-tests with the interval for the difference of the means,
// and the intervals for a standard deviation and for the ratio of two variances. Each takes the
// values and the typed settings and returns a result record; a refused input leaves a message
// and nothing else.
#pragma once

#include "tools/multicolumn.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

// The alternative hypothesis of a test: the difference (or the mean less the hypothesised one)
// is not 0, below it or above it.
enum class Alternative { TwoSided, Less, Greater };

// Settings shared by the tests: the confidence level of the intervals (0 < level < 1) and the
// sides of the test; a one-sided test has a one-sided interval, open on the other side.
struct TestSettings {
    double confidence = 0.95;
    Alternative alternative = Alternative::TwoSided;
};

// An interval; an open end is ±infinity (a one-sided interval).
struct Interval {
    double lower = 0;
    double upper = 0;
};

// n, mean and standard deviation (n − 1 denominator) of one sample.
struct SampleStatistics {
    int n = 0;
    double mean = 0;
    double sd = 0;
};

// A t-test of an estimate (a mean, a mean difference, a difference of means) against a value.
struct TTest {
    double estimate = 0;
    double standardError = 0;
    double t = 0;
    double df = 0; // real for Welch's test (Welch–Satterthwaite)
    double p = 1;
    Interval interval; // for the estimate, at the settings' confidence
};

// The interval for σ from the chi-square distribution of (n − 1) s²/σ², two-sided at the
// confidence level: [s √((n−1)/χ²_{1−α/2}), s √((n−1)/χ²_{α/2})].
struct SpreadInterval {
    Interval sd;
    Interval variance;
};

struct OneSampleResult {
    std::string message; // a refused input
    SampleStatistics sample;
    double hypothesisedMean = 0;
    TTest test;
    SpreadInterval spread; // two-sided at the confidence level
};
// The one-sample t-test of the mean against `mu0`, with the interval for the mean and for σ.
// Needs 2 values with spread.
OneSampleResult OneSampleTTest(const std::vector<double>& values, double mu0,
                               const TestSettings& settings);

struct PairedResult {
    std::string message;
    SampleStatistics first, second; // over the pairs only
    SampleStatistics difference;    // first − second, row by row
    double hypothesisedDifference = 0;
    TTest test;
};
// The paired t-test of a − b row by row over the rows where both hold a value (as
// t.test(paired = TRUE)). Needs 2 pairs whose differences have spread.
PairedResult PairedTTest(const DataColumn& a, const DataColumn& b, double mu0,
                         const TestSettings& settings);

// The F test of σ₁²/σ₂² = 1 (as var.test): F = s₁²/s₂² with n₁ − 1 and n₂ − 1 degrees of
// freedom, and the interval for the ratio, F / F_{1−α/2} to F / F_{α/2} (two-sided).
struct VarianceRatio {
    double ratio = 0;
    int df1 = 0, df2 = 0;
    double p = 1; // two-sided: twice the smaller tail
    Interval interval;
};

struct TwoSampleResult {
    std::string message;
    SampleStatistics first, second;
    double hypothesisedDifference = 0;
    TTest welch;  // Welch's test with the Welch–Satterthwaite degrees of freedom (not rounded)
    TTest pooled; // the pooled-variance test with n₁ + n₂ − 2 degrees of freedom
    double pooledSd = 0;
    std::optional<VarianceRatio> variances;   // both samples with spread
    SpreadInterval firstSpread, secondSpread; // two-sided at the confidence level
};
// The two-sample t-tests of mean(a) − mean(b) against `mu0`. Needs 2 values in each sample and
// spread in at least one (Welch) and in both (the variance ratio).
TwoSampleResult TwoSampleTTest(const std::vector<double>& a, const std::vector<double>& b,
                               double mu0, const TestSettings& settings);

// The message for a confidence level outside (0, 1), or empty.
std::string CheckConfidence(double confidence);

} // namespace statrix::tools
