// The results of one analysis column after the last recalculation, one group per analysis step.
// A plain record: the steps in analysis/, reliability/ and doe/ write it, the result table, the
// graphs, the tools and the reports read it. A result that was not computed is empty (an empty
// optional), never a number standing for "no result"; a reader that shows a figure for it
// (a 0 on a graph, "1.00" in a result cell) says so where it shows it.
//
// A step that passes over a column whose data did not change (ColumnChange::unchanged) leaves
// its group as the last run wrote it, and so does a step that a setting keeps from running
// (results hidden, the other test of "Not normally distributed"): the results come back as they
// were once the setting lets them be shown.
#pragma once

#include "numeric/orderstatistics.h"

#include <optional>

namespace statrix {

// Count, sum and moments of the values (ComputeMeansAndStandardDeviations); in Weibull mode of
// the failures only.
struct SummaryResults {
    double n = 0;   // number of values (a count, kept as a double as the statistics use it)
    double sum = 0; // the compensated sum
    // With a value: the mean correctly rounded, and the row of the last value.
    std::optional<double> mean;
    double meanLow = 0; // the exact mean less `mean` (what a double cannot hold); 0 without one
    std::optional<int> lastRow;
    // With two values: the sum of squared deviations and the sample standard deviation
    // (n − 1 denominator).
    std::optional<double> sumSquares;
    std::optional<double> sd;
    // Weibull mode: failures and suspensions.
    std::optional<int> entries;

    friend bool operator==(const SummaryResults&, const SummaryResults&) = default;
};

// The tolerances of result rows 1 to 3 the last capability step read (Workspace::Tolerances
// holds them as typed); empty where the cell is.
struct ToleranceResults {
    std::optional<double> nominal;
    std::optional<double> upper; // "Max Tol."
    std::optional<double> lower; // "Min Tol."

    friend bool operator==(const ToleranceResults&, const ToleranceResults&) = default;
};

// Capability against the tolerances (ComputeCapability): with a spread and at least one limit.
struct CapabilityResults {
    double pctOutOfTol = 0;
    std::optional<double> cp; // both limits given
    double cpk = 0;

    friend bool operator==(const CapabilityResults&, const CapabilityResults&) = default;
};

struct TTestResults {
    // Empty when the two means are equal: p is then 1 without a statistic.
    std::optional<double> t;
    std::optional<double> df;
    double p = 1;
    // The sample size for a power of 80 %, when the test gave one.
    std::optional<double> sampleSize;

    friend bool operator==(const TTestResults&, const TTestResults&) = default;
};

struct FTestResults {
    double f = 0;
    double p = 1; // one-sided upper tail
    double sampleSize = 0;

    friend bool operator==(const FTestResults&, const FTestResults&) = default;
};

struct RankTestResults {
    double z = 0; // Mann-Whitney, or the signed-rank test against a single value
    double p = 1; // z 0 and p 1 when the two means are equal

    friend bool operator==(const RankTestResults&, const RankTestResults&) = default;
};

struct LeveneResults {
    double f = 0;
    std::optional<double> p; // empty when |x − median| has no spread inside either column

    friend bool operator==(const LeveneResults&, const LeveneResults&) = default;
};

// The comparison with the column named in the "Compare with" cell (comparison.cpp). The tests
// are present where the pair qualifies for them: the t-test and the rank tests with two columns
// of several values with a spread, or one of them a single value; the F and Levene tests with
// more than two values and a spread on both sides.
struct ComparisonResults {
    std::optional<int> compareWith; // the column the cell names, when it names one
    std::optional<double> diffMean; // with values on both sides
    std::optional<TTestResults> tTest;
    std::optional<FTestResults> fTest;
    std::optional<RankTestResults> rankTest;
    std::optional<LeveneResults> levene;
    // The reference columns the rank tests and the correlation were last computed against, 0
    // when none: a pair whose two columns did not change is passed over only while it is
    // still the same pair.
    int rankTestsReference = 0;
    int correlationReference = 0;
    // Whether the t-test, the F test and the rank and Levene tests have run for the column since
    // its results were last cleared, found the pair qualifies or not. The result table shows a
    // test that has not run (results hidden) with every figure 0, one that ran for a pair it does
    // not apply to with p 1.
    bool tTestRun = false;
    bool fTestRun = false;
    bool rankTestsRun = false;

    friend bool operator==(const ComparisonResults&, const ComparisonResults&) = default;
};

// Anderson-Darling test of normality: with three values and a spread.
struct NormalityResults {
    double a2 = 0;
    double p = 0;

    friend bool operator==(const NormalityResults&, const NormalityResults&) = default;
};

// Population moment ratios: with four values and a spread.
struct ShapeResults {
    double kurtosis = 0; // excess kurtosis
    double skewness = 0;

    friend bool operator==(const ShapeResults&, const ShapeResults&) = default;
};

// Correlation and regression against the compared column (Basic mode), when defined.
struct CorrelationResults {
    double r = 0;
    double p = 0;
    double pairs = 0;       // 0 for a perfect straight line
    double pairsNeeded = 0; // likewise
    double intercept = 0;
    double slope = 0;

    friend bool operator==(const CorrelationResults&, const CorrelationResults&) = default;
};

// The Weibull fit of the failures and suspensions (Weibull mode), when the column has one.
struct WeibullFitResults {
    double beta = 0;
    double eta = 0;

    friend bool operator==(const WeibullFitResults&, const WeibullFitResults&) = default;
};

struct ColumnResults {
    SummaryResults summary;
    std::optional<OrderStatistics> order; // with a value (ComputeQuantiles)
    ToleranceResults tolerances;
    std::optional<CapabilityResults> capability;
    ComparisonResults comparison;
    std::optional<NormalityResults> normality;
    std::optional<ShapeResults> shape;
    std::optional<CorrelationResults> correlation;
    std::optional<WeibullFitResults> weibull;

    friend bool operator==(const ColumnResults&, const ColumnResults&) = default;
};

// What the skip rule compares between two recalculations of a column.
struct ColumnChange {
    double mean = 0; // the mean of the last recalculation
    double n = 0;
    // Set by the mean step when mean and n came out as before and by the recalculation for
    // columns beyond the table; cleared by an edit of the column, so that it is read again.
    bool unchanged = false;
};

} // namespace statrix
