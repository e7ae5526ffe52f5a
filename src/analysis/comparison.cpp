// The comparison steps of the recalculation: each analysis column against the column named in
// its "Compare with" cell. The statistics themselves live in ttest.cpp, ftest.cpp,
// mannwhitney.cpp and levene.cpp; these steps decide which test applies to a pair, read the
// column statistics and sorted values, and write the results into the columns' comparison groups.
//
// The rank tests and the Levene test read every value of both columns; a pair whose two
// columns kept their mean and n since the last recalculation, and whose reference column is
// still the same, keeps its previous results instead of being ranked again.
//
// Each pair's tests read the two columns and write only the own column's record, so the columns
// share the cores (ForEachColumnInParallel) once the work is large enough.
#include "analysis/comparison.h"

#include "analysis/twosample.h"
#include "numeric/tables.h"
#include "workspace/parallelcolumns.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace statrix {

namespace {

// n, mean and standard deviation of column c. Values near the largest doubles overflow the
// sums to infinity; such a column is treated as empty, so no test runs on it.
SampleSummary Summary(const AnalysisState& analysis, int c) {
    const SummaryResults& s = analysis.ColumnStats[c].summary;
    const double mean = s.mean.value_or(0), sd = s.sd.value_or(0);
    if (!std::isfinite(mean) || !std::isfinite(sd)) return {};
    return {s.n, mean, sd};
}

// The reference column of c, or 0 when c has none or names itself.
int Reference(const AnalysisState& analysis, int c) {
    const int ref = analysis.ColumnStats[c].comparison.compareWith.value_or(0);
    if (!(ref >= 1 && ref <= MaxCompareColumn)) return 0;
    return ref == c ? 0 : ref;
}

int LastColumn(const AnalysisState& analysis) {
    return std::clamp(analysis.AnalysisExtent.columns, 0, MaxAnalysisColumns);
}

// The sorted values SortedValues[c][1..n] of column c.
const double* SortedData(const AnalysisState& analysis, int c) {
    return analysis.SortedValues.Column(c) + 1;
}
std::size_t SortedCount(const AnalysisState& analysis, int c) {
    const double n = analysis.ColumnStats[c].summary.n;
    const double cap = analysis.SortedValues.Rows() - 1;
    return n > 0 ? static_cast<std::size_t>(std::min(n, cap)) : 0;
}

double Median(const AnalysisState& analysis, int c) {
    return analysis.ColumnStats[c].order.value_or(OrderStatistics{}).median;
}

// A t-test or F test with its p-value and sample size (incomplete beta functions and t
// quantiles) costs about as much as reading this many values: the estimate handed to
// ForEachColumnInParallel for the tests of every column.
constexpr long long kTestCostInValues = 2000;

long long TestWork(const AnalysisState& analysis) {
    return static_cast<long long>(LastColumn(analysis)) * kTestCostInValues;
}

bool Unchanged(const AnalysisState& analysis, int c) {
    return static_cast<std::size_t>(c) < analysis.ColumnChangeCache.size() &&
           analysis.ColumnChangeCache[c].unchanged;
}

// Exactly one of the two holds a single value and the other several values with a spread:
// the one-sample case. Returns the column with several values, or 0.
int OneSampleColumn(const SampleSummary& sc, const SampleSummary& sr, int c, int r) {
    if (sc.n == 1 && sr.n > 1 && sr.sd > 0) return r;
    if (sr.n == 1 && sc.n > 1 && sc.sd > 0) return c;
    return 0;
}

// Both columns hold several values with a spread: the two-sample case.
bool TwoSamples(const SampleSummary& sc, const SampleSummary& sr) {
    return sc.n > 1 && sr.n > 1 && sc.sd > 0 && sr.sd > 0;
}

// The F and Levene tests compare spreads of more than two values each.
bool SpreadsComparable(const SampleSummary& sc, const SampleSummary& sr) {
    return sc.n > 2 && sr.n > 2 && sc.sd > 0 && sr.sd > 0;
}

} // namespace

void CompareColumns(const ShownTables& tables, AnalysisState& analysis) {
    for (int c = 1; c <= LastColumn(analysis); ++c) {
        ComparisonResults& s = analysis.ColumnStats[c].comparison;
        const std::string text(tables.ResultTable.Cell(c, 0));
        s.compareWith.reset();
        s.diffMean.reset();
        if (text.empty()) continue;
        const LettersResult letters = LettersToColumn(text);
        if (letters.column == 0) continue;
        s.compareWith = letters.column;
        // A column without values has no mean to compare with.
        const SummaryResults& own = analysis.ColumnStats[c].summary;
        const SummaryResults& ref = analysis.ColumnStats[letters.column].summary;
        if (own.n > 0 && ref.n > 0) s.diffMean = *own.mean - *ref.mean;
    }
}

void ComputeTTests(const WorkspaceSettings& settings, AnalysisState& analysis) {
    const bool twoSided = settings.tTestSides == 1;
    ForEachColumnInParallel(1, LastColumn(analysis), TestWork(analysis), [&](int c) {
        ComparisonResults& s = analysis.ColumnStats[c].comparison;
        s.tTest.reset();
        s.tTestRun = true;
        const int r = Reference(analysis, c);
        if (r == 0) return;
        const SampleSummary sc = Summary(analysis, c), sr = Summary(analysis, r);
        const bool twoSample = TwoSamples(sc, sr);
        const int m = twoSample ? 0 : OneSampleColumn(sc, sr, c, r);
        if (!twoSample && m == 0) return;
        TTestResults& result = s.tTest.emplace();
        if (sc.mean == sr.mean) return; // equal means: p = 1, no statistic
        TTestResult t;
        double sigma = 0;
        if (twoSample) {
            t = WelchTTest(sc, sr);
            sigma = std::max(sc.sd, sr.sd);
        } else {
            const SampleSummary& several = m == c ? sc : sr;
            const double x0 = m == c ? sr.mean : sc.mean;
            t = OneSampleTTest(several, x0);
            sigma = several.sd;
        }
        result.t = t.t;
        result.df = t.df;
        result.p = t.p;
        const double d = s.diffMean.value_or(0);
        if (result.p < 0.99 && d != 0) {
            const double size = TTestSampleSize(sigma, d, twoSided, twoSample);
            if (size > 0) result.sampleSize = size;
        }
    });
}

void ComputeFTests(const WorkspaceSettings& settings, AnalysisState& analysis) {
    const VarianceRatioRows& table = VarianceRatioTable();
    const int ratioRow = settings.fTestSides == 1 ? kTwoSidedRatioRow : kOneSidedRatioRow;
    const std::span<const double> dfs(table[0].data(), kVarianceRatioPoints);
    const std::span<const double> ratios(table[ratioRow].data(), kVarianceRatioPoints);
    ForEachColumnInParallel(1, LastColumn(analysis), TestWork(analysis), [&](int c) {
        ComparisonResults& s = analysis.ColumnStats[c].comparison;
        s.fTest.reset();
        s.fTestRun = true;
        const int r = Reference(analysis, c);
        if (r == 0) return;
        const SampleSummary sc = Summary(analysis, c), sr = Summary(analysis, r);
        if (!SpreadsComparable(sc, sr)) return;
        const FTestResult f = VarianceRatioTest(sc, sr);
        s.fTest = FTestResults{f.f, f.p, FTestSampleSize(f.f, dfs, ratios)};
    });
}

void ComputeMannWhitneyAndLevene(AnalysisState& analysis) {
    // The rank tests go through the sorted values of both columns of a pair.
    const long long rows = std::max(analysis.AnalysisExtent.rows - 1, 0);
    ForEachColumnInParallel(1, LastColumn(analysis), 2 * rows * LastColumn(analysis), [&](int c) {
        ComparisonResults& s = analysis.ColumnStats[c].comparison;
        const int r = Reference(analysis, c);
        if (r != 0 && Unchanged(analysis, c) && Unchanged(analysis, r) && s.rankTestsReference == r)
            return; // the same pair with the same data: the previous results stand
        s.rankTestsReference = r;
        s.rankTestsRun = true;
        s.rankTest.reset();
        s.levene.reset();
        if (r == 0) return;
        const SampleSummary sc = Summary(analysis, c), sr = Summary(analysis, r);
        const bool twoSample = TwoSamples(sc, sr);
        const int m = twoSample ? 0 : OneSampleColumn(sc, sr, c, r);
        if (twoSample || m != 0) {
            // Equal means say nothing about the ranks (a long tail on one side moves the mean
            // alone), so the rank tests run for every pair.
            RankTestResult rank;
            if (twoSample) {
                rank = MannWhitneyTest(SortedData(analysis, c), SortedCount(analysis, c),
                                       SortedData(analysis, r), SortedCount(analysis, r));
            } else {
                const double x0 = m == c ? sr.mean : sc.mean;
                rank = SignedRankTest(SortedData(analysis, m), SortedCount(analysis, m), x0);
            }
            s.rankTest = RankTestResults{rank.z, rank.p};
        }
        if (SpreadsComparable(sc, sr)) {
            const LeveneResult lev = LeveneMedianTest(
                SortedData(analysis, c), SortedCount(analysis, c), Median(analysis, c),
                SortedData(analysis, r), SortedCount(analysis, r), Median(analysis, r));
            s.levene = LeveneResults{lev.f, std::nullopt};
            if (lev.defined) s.levene->p = lev.p;
        }
    });
}

} // namespace statrix
