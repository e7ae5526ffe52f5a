// The multi-column tests: one-way ANOVA, the Kruskal-Wallis test, the multiple Levene test, the
// correlation matrix and the multiple linear regression over several columns at once, each a
// function on plain values returning a result record, and the writers of the grids the
// multi-column tests window and statrix-cli show.
#pragma once

#include "numeric/linalg.h"
#include "tools/linearregression.h"

#include <cstdint>
#include <string>
#include <vector>

namespace statrix::tools {

// One column as the tests read it: its values by data row; only rows with `valid` set count.
struct DataColumn {
    std::string name;
    std::vector<double> values;
    std::vector<std::uint8_t> valid;

    // The valid values in row order.
    std::vector<double> Present() const;
    int Count() const;
};

// Count, mean, sum of squared deviations, sample standard deviation and median of one group,
// and its Anderson-Darling normality p (tested with at least 3 values and some spread).
struct GroupSummary {
    int n = 0;
    double mean = 0;
    double sumSquares = 0;
    double sd = 0;
    double median = 0;
    bool normalityTested = false;
    double normalityP = 0;
};
GroupSummary Summarise(const std::vector<double>& values);

struct OneWayAnovaResult {
    bool defined = false; // at least 2 groups with values
    int groups = 0;
    int dfBetween = 0, dfWithin = 0, dfTotal = 0;
    double ssBetween = 0, ssWithin = 0, ssTotal = 0;
    bool hasMeanSquares = false; // N - k > 0
    double msBetween = 0, msWithin = 0;
    bool hasF = false; // in addition MSW > 0
    double f = 0, p = 0;
    double rSquared = 0; // SSB / SST when SST > 0
    bool hasMinimumSampleSize = false;
    double minimumSampleSize = 0;
    bool sampleTooSmall = false; // the minimum exceeds the smallest group
    bool hasNormality = false;
    double normalityP = 0; // the smallest p of the tested groups
    bool hasLevene = false;
    double leveneP = 0;
};
// Groups without values take no part.
OneWayAnovaResult OneWayAnova(const std::vector<std::vector<double>>& groups);

// Sample size per group for a power of 80 % to find the observed range of means with the
// Bonferroni level 0.05 / (k (k - 1) / 2): factor (sqrt(MSW) (z1 + z2) / (max - min))^2,
// rounded up; factor 2 for the ANOVA, 2.3 for the Kruskal-Wallis test. False when the means
// are all equal or MSW is not defined or 0.
bool MinimumSampleSize(const std::vector<double>& means, double msWithin, double factor,
                       double& size);

// The values of all groups ranked together, 1 to N ascending, ties at the mean of their
// positions: each group's rank sum, Σ (t³ − t) over the runs of t tied values, and N.
struct PooledRanks {
    std::vector<double> rankSums;
    double tieSum = 0;
    double n = 0;
};
PooledRanks RankTogether(const std::vector<std::vector<double>>& groups);

struct KruskalWallisResult {
    bool defined = false; // at least 2 groups and not every value equal
    double h = 0;
    int df = 0;
    double p = 0;
    double tieCorrection = 1; // Kc
    bool hasMinimumSampleSize = false;
    double minimumSampleSize = 0;
    bool sampleTooSmall = false;
};
KruskalWallisResult KruskalWallis(const std::vector<std::vector<double>>& groups);

struct MultiLeveneResult {
    bool defined = false; // at least 2 groups, N > k and some spread of |y - median|
    double w = 0;
    int df1 = 0, df2 = 0;
    double p = 0;
};
// Levene's test around the group medians (the Brown-Forsythe form) of k groups.
MultiLeveneResult MultiLevene(const std::vector<std::vector<double>>& groups);

// r and p of one pair of columns of the correlation matrix.
struct MatrixCorrelation {
    bool defined = false; // both columns n > 3 with spread, at least 4 pairs with spread
    double r = 0;
    double p = 0;
    int pairs = 0;
};
// The correlation of every pair i < j: result[i][j]. p from Student's t with pairs - 2 degrees
// of freedom, 0 when |r| is 1.
std::vector<std::vector<MatrixCorrelation>>
CorrelationMatrix(const std::vector<DataColumn>& columns);

enum class RegressionStatus {
    Fitted,
    NoPredictors,
    NoResponse,
    ResponseIsPredictor,
    ConstantPredictor,
};
struct MultipleRegressionResult {
    RegressionStatus status = RegressionStatus::NoPredictors;
    LeastSquaresFit fit;
    std::vector<std::string> predictorNames;
    bool constant = true;       // fitted with a constant (else through the origin)
    std::vector<bool> aliased;  // per predictor: not estimated, a combination of the others
    double conditionNumber = 1; // of the estimated predictors, centred and scaled
    // The observations: response y and fitted y-hat, and the residuals sorted ascending.
    std::vector<double> observed, fitted, sortedResiduals;
    double lowest = 0, highest = 0; // over all y and y-hat
    bool hasNormality = false;      // at least 4 residuals with spread
    double normalityA2 = 0, normalityP = 0;
};
// Least squares of `response` on `predictors` over the rows where every one holds a value
// (FitLinearRegression), with a constant or through the origin. `responseIndex` is the
// response's position among all listed columns and `predictorIndices` the ticked ones, so a
// response that is also ticked is recognised.
MultipleRegressionResult MultipleRegression(const std::vector<DataColumn>& columns,
                                            const std::vector<int>& predictorIndices,
                                            int responseIndex, bool withConstant = true);

// The five tests of the multi-column tests window.
enum class MultiColumnTest { Anova, KruskalWallis, Levene, Correlation, Regression };

} // namespace statrix::tools
