// Two-sample tests on plain values and summaries: the statistics behind the column comparison.
// Each function computes one test from its inputs and returns a small result record; the
// comparison steps decide when a test applies and write the results into the workspace.
#pragma once

#include <cstddef>
#include <span>

namespace statrix {

// n, mean and standard deviation (n − 1 denominator) of one column.
struct SampleSummary {
    double n = 0;
    double mean = 0;
    double sd = 0;
};

struct TTestResult {
    double t = 0;
    double df = 0;
    double p = 1;
};

// Welch's unequal-variance t-test of a − b; both n > 1 and both sd > 0.
TTestResult WelchTTest(const SampleSummary& a, const SampleSummary& b);
// One-sample t-test of the mean of m against x0; n(m) > 1 and sd(m) > 0.
TTestResult OneSampleTTest(const SampleSummary& m, double x0);
// Sample size for a power of 80 % to show the difference d with standard deviation sigma;
// twoSided follows the t-test's sides, twoSample chooses the two-sample or one-sample form.
double TTestSampleSize(double sigma, double d, bool twoSided, bool twoSample);

struct FTestResult {
    double f = 0; // larger variance / smaller variance, >= 1
    int d1 = 0;   // numerator degrees of freedom: n of the larger-variance sample − 1
    int d2 = 0;   // denominator degrees of freedom: n of the other sample − 1
    double p = 1; // one-sided upper tail
};
// F test of the variances; both n > 2 and both sd > 0.
FTestResult VarianceRatioTest(const SampleSummary& a, const SampleSummary& b);
// The two-sided p of the F test from its one-sided upper tail: twice the smaller tail, at most
// 1. The ratio is taken larger over smaller, but with fewer degrees of freedom on the larger
// variance the upper tail can still exceed 1/2 (F(199, 3) > 1.04 has probability 0.59).
double TwoSidedFTestP(double upperTail);
// Sample size needed by the F test for the ratio f, from the tabulated critical ratios
// `ratios` (descending) against the degrees of freedom `dfs` (ascending) of the same length.
double FTestSampleSize(double f, std::span<const double> dfs, std::span<const double> ratios);

struct RankTestResult {
    double z = 0;
    double p = 1;
};
// Mann-Whitney test of two samples, each sorted ascending; z = (U − Na·Nb/2)/σ <= 0 with the
// tie-corrected σ, p two-sided from the normal approximation.
RankTestResult MannWhitneyTest(const double* a, std::size_t na, const double* b, std::size_t nb);
// Wilcoxon signed-rank test of a sample (sorted ascending) about x0; z = |W − N(N+1)/4|/σ.
RankTestResult SignedRankTest(const double* sorted, std::size_t n, double x0);

struct LeveneResult {
    double f = 0;
    int df2 = 0;
    double p = 1;
    bool defined = false; // false when |x − median| has no spread inside the samples
};
// Levene's test around the medians (the Brown-Forsythe form) of two samples; n > 2 each.
LeveneResult LeveneMedianTest(const double* a, std::size_t na, double medianA, const double* b,
                              std::size_t nb, double medianB);

} // namespace statrix
