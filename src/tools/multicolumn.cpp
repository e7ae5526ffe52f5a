// The multi-column tests.
//
// One-way ANOVA: SSB = Σ n_j (ȳ − m_j)², SSW = Σ Σ (y − m_j)², F = MSB/MSW with k − 1 and N − k
// degrees of freedom (Snedecor and Cochran, Statistical Methods, 8th ed., ch. 12). The values
// are shifted by the first value before anything is summed, and every sum is compensated
// (Neumaier) with the squared deviations taken in a second pass around the means, so data whose
// spread is small beside their level (NIST StRD SmLs07 to SmLs09) keep what digits the input
// carries.
// Kruskal-Wallis: average ranks of the pooled values, H = 12/(N(N + 1)) Σ n_j (R̄_j − R̄)² divided
// by the tie correction 1 − Σ (t³ − t)/(N³ − N), chi-square with k − 1 degrees of freedom
// (Kruskal and Wallis 1952, JASA 47, 583-621).
// Multiple Levene: the ANOVA F of z = |y − median_j| (Brown and Forsythe 1974, JASA 69, 364-367).
// Correlation matrix: Pearson's r over the rows where both columns hold a value; p from
// Student's t with pairs − 2 degrees of freedom, as the column correlation does.
// Multiple regression: least squares by a rank-revealing QR decomposition (FitLinearRegression)
// and the Anderson-Darling test of its residuals.
#include "tools/multicolumn.h"

#include "numeric/andersondarling.h"
#include "numeric/compensatedsum.h"
#include "numeric/distributions.h"
#include "numeric/numbertext.h"
#include "numeric/pearson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix::tools {

// Turns columns with gaps into plain groups of values, runs the chosen test on them and lays the
// figures out in a grid. The tests share the compensated moments, the group summary and the sample
// size estimate; the ANOVA also runs the Levene test, and Kruskal-Wallis takes its within-group
// mean square from the ANOVA. Each result carries flags or a status saying which of its figures
// exist, and the grid writers read these before they put a number in a cell. Correlation and
// regression keep the row positions instead, because their columns must be matched row by row.
std::vector<double> DataColumn::Present() const {
    std::vector<double> out;
    const std::size_t rows = std::min(values.size(), valid.size());
    for (std::size_t r = 0; r < rows; ++r)
        if (valid[r]) out.push_back(values[r]);
    return out;
}

// Agrees with the size of Present() without building the vector: both stop at the shorter of the
// two arrays.
int DataColumn::Count() const {
    int n = 0;
    const std::size_t rows = std::min(values.size(), valid.size());
    for (std::size_t r = 0; r < rows; ++r) n += valid[r] ? 1 : 0;
    return n;
}

namespace {

// Mean and sum of squared deviations of values shifted by `shift`, both compensated; the mean is
// returned shifted.
void ShiftedMoments(const std::vector<double>& values, double shift, double& mean, double& ss) {
    // The deviations do not depend on the shift, so only the mean has to be moved back by a caller
    // that wants it in the original units.
    CompensatedSum sum;
    for (double v : values) sum.Add(v - shift);
    const double n = static_cast<double>(values.size());
    mean = values.empty() ? 0 : sum.Value() / n;
    CompensatedSum squares, residue;
    for (double v : values) {
        const double d = (v - shift) - mean;
        squares.Add(d * d);
        residue.Add(d);
    }
    // Corrected two-pass: remove what the rounding of the mean left in Σd.
    ss =
        values.empty() ? 0 : std::max(0.0, squares.Value() - residue.Value() * residue.Value() / n);
}

// The input must be in ascending order. An even count takes the middle pair: 1, 2, 4, 9 gives (2 +
// 4)/2 = 3.
double MedianOfSorted(const std::vector<double>& sorted) {
    const std::size_t n = sorted.size();
    if (n == 0) return 0;
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

// The pointers refer to the caller's vectors, which must outlive the result and stay unmodified.
// Dropping empty groups keeps them out of k and the degrees of freedom, and makes front() and the
// division by a group's size valid later.
std::vector<const std::vector<double>*> NonEmpty(const std::vector<std::vector<double>>& groups) {
    std::vector<const std::vector<double>*> out;
    for (const auto& g : groups)
        if (!g.empty()) out.push_back(&g);
    return out;
}

double NormalityPOfSorted(const std::vector<double>& sorted, double mean, double sd) {
    const double n = static_cast<double>(sorted.size());
    const double a2 = AndersonDarlingStatistic(sorted.data(), sorted.size(), mean, sd);
    return AndersonDarlingP(AndersonDarlingModified(a2, n));
}

// Average ranks of the pooled values of the groups (ties share the mean of their positions).
PooledRanks RankPointers(const std::vector<const std::vector<double>*>& groups) {
    struct Entry {
        double value;
        int group;
    };
    std::vector<Entry> pooled;
    for (std::size_t j = 0; j < groups.size(); ++j)
        for (double v : *groups[j]) pooled.push_back({v, static_cast<int>(j)});
    std::sort(pooled.begin(), pooled.end(),
              [](const Entry& a, const Entry& b) { return a.value < b.value; });
    PooledRanks out;
    out.n = static_cast<double>(pooled.size());
    out.rankSums.assign(groups.size(), 0.0);
    for (std::size_t i = 0; i < pooled.size();) {
        std::size_t end = i + 1;
        while (end < pooled.size() && pooled[end].value == pooled[i].value) ++end;
        const double t = static_cast<double>(end - i);
        const double rank = (static_cast<double>(i + 1) + static_cast<double>(end)) / 2.0;
        for (std::size_t m = i; m < end; ++m) out.rankSums[pooled[m].group] += rank;
        out.tieSum += t * t * t - t;
        i = end;
    }
    return out;
}

} // namespace

PooledRanks RankTogether(const std::vector<std::vector<double>>& groups) {
    std::vector<const std::vector<double>*> pointers;
    for (const auto& g : groups) pointers.push_back(&g);
    return RankPointers(pointers);
}

// Without values the summary keeps its defaults. A single value has an sd of 0, which the callers
// treat as no spread, and the normality test runs only when there are enough values with a finite
// spread above 0.
GroupSummary Summarise(const std::vector<double>& values) {
    GroupSummary s;
    s.n = static_cast<int>(values.size());
    if (s.n == 0) return s;
    const double shift = values.front();
    ShiftedMoments(values, shift, s.mean, s.sumSquares);
    s.mean += shift;
    s.sd = s.n > 1 ? std::sqrt(s.sumSquares / (s.n - 1)) : 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    s.median = MedianOfSorted(sorted);
    if (s.n >= kNormalityMinimumN && s.sd > 0 && std::isfinite(s.sd)) {
        s.normalityTested = true;
        s.normalityP = NormalityPOfSorted(sorted, s.mean, s.sd);
    }
    return s;
}

// The level 0.05 is divided among the k(k − 1)/2 pairs of groups. Three groups with msWithin = 1,
// a range of 1 and factor 2 give quantiles of about −2.394 and −0.842, so 2·3.236² ≈ 20.9 is
// rounded up to 21. Both quantiles are negative and add up in size; squaring removes the sign. On
// false, size is left untouched.
bool MinimumSampleSize(const std::vector<double>& means, double msWithin, double factor,
                       double& size) {
    // Without spread within the groups any difference of means is certain: no size is asked for.
    if (means.size() < 2 || !(msWithin > 0) || !std::isfinite(msWithin)) return false;
    const auto [low, high] = std::minmax_element(means.begin(), means.end());
    const double range = *high - *low;
    if (!(range > 0) || !std::isfinite(range)) return false;
    const double k = static_cast<double>(means.size());
    const double alpha = 0.05 / (k * (k - 1) / 2);
    const double z1 = NormalQuantile(alpha / 2);
    const double z2 = NormalQuantile(0.2);
    const double root = std::sqrt(msWithin) * (z1 + z2) / range;
    const double n = std::ceil(factor * root * root);
    if (!std::isfinite(n)) return false;
    size = n;
    return true;
}

OneWayAnovaResult OneWayAnova(const std::vector<std::vector<double>>& all) {
    OneWayAnovaResult a;
    const auto groups = NonEmpty(all);
    const int k = static_cast<int>(groups.size());
    a.groups = k;
    if (k < 2) return a;
    const double shift = groups.front()->front();
    std::vector<double> means(k), counts(k);
    CompensatedSum total, within;
    double n = 0;
    int smallest = std::numeric_limits<int>::max();
    for (int j = 0; j < k; ++j) {
        double ss = 0;
        ShiftedMoments(*groups[j], shift, means[j], ss);
        counts[j] = static_cast<double>(groups[j]->size());
        total.Add(counts[j] * means[j]);
        within.Add(ss);
        n += counts[j];
        smallest = std::min(smallest, static_cast<int>(groups[j]->size()));
    }
    const double grand = total.Value() / n;
    CompensatedSum between;
    for (int j = 0; j < k; ++j) between.Add(counts[j] * (grand - means[j]) * (grand - means[j]));
    if (!std::isfinite(between.Value()) || !std::isfinite(within.Value())) return a;

    a.defined = true;
    const int N = static_cast<int>(n);
    a.dfBetween = k - 1;
    a.dfWithin = N - k;
    a.dfTotal = N - 1;
    a.ssBetween = between.Value();
    a.ssWithin = within.Value();
    a.ssTotal = a.ssBetween + a.ssWithin;
    if (a.ssTotal > 0) a.rSquared = a.ssBetween / a.ssTotal;
    if (a.dfWithin > 0) {
        a.hasMeanSquares = true;
        a.msBetween = a.ssBetween / a.dfBetween;
        a.msWithin = a.ssWithin / a.dfWithin;
        if (a.msWithin > 0) {
            a.hasF = true;
            a.f = a.msBetween / a.msWithin;
            // One group (no degree of freedom between) or a NaN F has no p; the table shows 0.
            a.p = ResultOr(FUpperTail(a.dfBetween, a.dfWithin, a.f), 0);
        }
        std::vector<double> levels(k);
        for (int j = 0; j < k; ++j) levels[j] = means[j]; // shifted alike: the range is the same
        a.hasMinimumSampleSize = MinimumSampleSize(levels, a.msWithin, 2.0, a.minimumSampleSize);
        a.sampleTooSmall = a.hasMinimumSampleSize && a.minimumSampleSize > smallest;
    }
    double lowestP = 2;
    for (const auto* g : groups) {
        const GroupSummary s = Summarise(*g);
        if (s.normalityTested) lowestP = std::min(lowestP, s.normalityP);
    }
    if (lowestP <= 1) {
        a.hasNormality = true;
        a.normalityP = lowestP;
    }
    const MultiLeveneResult levene = MultiLevene(all);
    a.hasLevene = levene.defined;
    a.leveneP = levene.p;
    return a;
}

KruskalWallisResult KruskalWallis(const std::vector<std::vector<double>>& all) {
    KruskalWallisResult kw;
    const auto groups = NonEmpty(all);
    const int k = static_cast<int>(groups.size());
    if (k < 2) return kw;
    const PooledRanks ranked = RankPointers(groups);
    const double n = ranked.n;
    const std::vector<double>& rankSums = ranked.rankSums;
    const double ties = ranked.tieSum;
    kw.tieCorrection = 1 - ties / (n * n * n - n);
    if (!(kw.tieCorrection > 0)) return kw; // every value equal: no ranking at all
    const double meanRank = (n + 1) / 2;
    double sum = 0;
    for (int j = 0; j < k; ++j) {
        const double nj = static_cast<double>(groups[j]->size());
        const double d = rankSums[j] / nj - meanRank;
        sum += nj * d * d;
    }
    kw.defined = true;
    kw.h = 12 / (n * (n + 1)) * sum / kw.tieCorrection;
    kw.df = k - 1;
    // One group (df = 0) or a NaN H (all values tied) has no p; the table shows 0.
    kw.p = ResultOr(ChiSquareUpperP(kw.df, kw.h), 0);

    const OneWayAnovaResult anova = OneWayAnova(all);
    if (anova.hasMeanSquares) {
        std::vector<double> means;
        int smallest = std::numeric_limits<int>::max();
        for (const auto* g : groups) {
            means.push_back(Summarise(*g).mean);
            smallest = std::min(smallest, static_cast<int>(g->size()));
        }
        kw.hasMinimumSampleSize =
            MinimumSampleSize(means, anova.msWithin, 2.3, kw.minimumSampleSize);
        kw.sampleTooSmall = kw.hasMinimumSampleSize && kw.minimumSampleSize > smallest;
    }
    return kw;
}

MultiLeveneResult MultiLevene(const std::vector<std::vector<double>>& all) {
    MultiLeveneResult result;
    const auto groups = NonEmpty(all);
    const int k = static_cast<int>(groups.size());
    if (k < 2) return result;
    std::vector<std::vector<double>> deviations;
    for (const auto* g : groups) {
        std::vector<double> sorted = *g;
        std::sort(sorted.begin(), sorted.end());
        const double median = MedianOfSorted(sorted);
        std::vector<double> z;
        for (double v : *g) z.push_back(std::fabs(v - median));
        deviations.push_back(std::move(z));
    }
    // The ANOVA of the deviations: W is its F.
    {
        CompensatedSum total, within;
        double n = 0;
        std::vector<double> means(k), counts(k);
        for (int j = 0; j < k; ++j) {
            double ss = 0;
            ShiftedMoments(deviations[j], 0.0, means[j], ss);
            counts[j] = static_cast<double>(deviations[j].size());
            total.Add(counts[j] * means[j]);
            within.Add(ss);
            n += counts[j];
        }
        const double grand = total.Value() / n;
        CompensatedSum between;
        for (int j = 0; j < k; ++j)
            between.Add(counts[j] * (grand - means[j]) * (grand - means[j]));
        result.df1 = k - 1;
        result.df2 = static_cast<int>(n) - k;
        if (result.df2 < 1 || !(within.Value() > 0) || !std::isfinite(within.Value()) ||
            !std::isfinite(between.Value()))
            return result;
        result.w = (between.Value() / result.df1) / (within.Value() / result.df2);
    }
    result.defined = std::isfinite(result.w);
    // One group leaves df1 = 0 and no p; the table shows 0.
    if (result.defined) result.p = ResultOr(FUpperTail(result.df1, result.df2, result.w), 0);
    return result;
}

std::vector<std::vector<MatrixCorrelation>>
CorrelationMatrix(const std::vector<DataColumn>& columns) {
    const std::size_t k = columns.size();
    // Only the cells with i < j are filled, since r is the same in both directions. The diagonal
    // and the lower half keep their defaults, so readers must put the smaller index first.
    std::vector<std::vector<MatrixCorrelation>> matrix(k, std::vector<MatrixCorrelation>(k));
    std::vector<bool> usable(k);
    for (std::size_t i = 0; i < k; ++i) {
        const GroupSummary s = Summarise(columns[i].Present());
        // A column qualifies by its own values, before it is paired. The rows it shares with
        // another column can still be too few or constant, which the defined flag of Correlate
        // reports.
        usable[i] = s.n > 3 && s.sd > 0;
    }
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = i + 1; j < k; ++j) {
            MatrixCorrelation& cell = matrix[i][j];
            std::vector<double> x, y;
            const DataColumn& a = columns[i];
            const DataColumn& b = columns[j];
            const std::size_t rows =
                std::min({a.values.size(), a.valid.size(), b.values.size(), b.valid.size()});
            for (std::size_t r = 0; r < rows; ++r)
                if (a.valid[r] && b.valid[r]) {
                    x.push_back(a.values[r]);
                    y.push_back(b.values[r]);
                }
            // The number of shared rows is stored before the checks, so it is known even for a
            // pair without a correlation.
            cell.pairs = static_cast<int>(x.size());
            if (!usable[i] || !usable[j]) continue;
            const CorrelationResult c = Correlate(x.data(), y.data(), x.size());
            if (!c.defined) continue;
            cell.defined = true;
            cell.r = c.r;
            cell.p = CorrelationP(c.r, x.size());
        }
    return matrix;
}

MultipleRegressionResult MultipleRegression(const std::vector<DataColumn>& columns,
                                            const std::vector<int>& predictorIndices,
                                            int responseIndex, bool withConstant) {
    MultipleRegressionResult out;
    if (predictorIndices.empty()) return out;
    const int count = static_cast<int>(columns.size());
    if (responseIndex < 0 || responseIndex >= count) {
        out.status = RegressionStatus::NoResponse;
        return out;
    }
    for (int p : predictorIndices)
        if (p == responseIndex) {
            out.status = RegressionStatus::ResponseIsPredictor;
            return out;
        }
    for (int p : predictorIndices) {
        if (p < 0 || p >= count || !(Summarise(columns[p].Present()).sd > 0)) {
            out.status = RegressionStatus::ConstantPredictor;
            return out;
        }
        out.predictorNames.push_back(columns[p].name);
    }
    out.status = RegressionStatus::Fitted;
    const int k = static_cast<int>(predictorIndices.size());
    const DataColumn& response = columns[responseIndex];
    std::size_t rows = std::min(response.values.size(), response.valid.size());
    for (int p : predictorIndices)
        rows = std::min({rows, columns[p].values.size(), columns[p].valid.size()});
    Matrix x(static_cast<std::size_t>(k));
    std::vector<double> y;
    for (std::size_t r = 0; r < rows; ++r) {
        bool all = response.valid[r] != 0;
        for (int p : predictorIndices) all = all && columns[p].valid[r];
        if (!all) continue;
        for (int i = 0; i < k; ++i) x[i].push_back(columns[predictorIndices[i]].values[r]);
        y.push_back(response.values[r]);
    }
    const int n = static_cast<int>(y.size());
    LinearRegressionFit solved = FitLinearRegression(x, y, withConstant);
    out.fit = std::move(solved.fit);
    out.constant = withConstant;
    out.aliased = std::move(solved.aliased);
    out.conditionNumber = solved.conditionNumber;
    if (out.fit.singular) return out;
    out.observed = y;
    out.fitted = out.fit.fitted;
    out.lowest = std::numeric_limits<double>::max();
    out.highest = std::numeric_limits<double>::lowest();
    for (int i = 0; i < n; ++i) {
        out.sortedResiduals.push_back(y[i] - out.fitted[i]);
        out.lowest = std::min({out.lowest, y[i], out.fitted[i]});
        out.highest = std::max({out.highest, y[i], out.fitted[i]});
    }
    std::sort(out.sortedResiduals.begin(), out.sortedResiduals.end());
    if (n >= 4) {
        const GroupSummary s = Summarise(out.sortedResiduals);
        if (s.sd > 0 && std::isfinite(s.sd)) {
            out.hasNormality = true;
            out.normalityA2 = AndersonDarlingStatistic(out.sortedResiduals.data(), n, s.mean, s.sd);
            out.normalityP = NormalityPOfSorted(out.sortedResiduals, s.mean, s.sd);
        }
    }
    return out;
}

} // namespace statrix::tools
