// The comparison steps of the recalculation: each analysis column against the column named in
// its "Compare with" cell. The statistics themselves live in ttest.cpp, ftest.cpp,
// mannwhitney.cpp and levene.cpp; these steps decide which test applies to a pair, read the
// column statistics and sorted values, and write the results into ColumnStats.
//
// The rank tests and the Levene test read every value of both columns; a pair whose two
// columns kept their mean and n since the last recalculation, and whose reference column is
// still the same, keeps its previous results instead of being ranked again.
#include "analysis/comparison.h"

#include "analysis/twosample.h"
#include "numeric/tables.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace statrix {

namespace {

// n, mean and standard deviation of column c. Values near the largest doubles overflow the
// sums to infinity; such a column is treated as empty, so no test runs on it.
SampleSummary Summary(const Workspace& ws, int c) {
    const ColumnStatsRecord& s = ws.ColumnStats[c];
    if (!std::isfinite(s[stat::Mean]) || !std::isfinite(s[stat::Stdev])) return {};
    return {s[stat::N], s[stat::Mean], s[stat::Stdev]};
}

// The reference column of c, or 0 when c has none or names itself.
int Reference(const Workspace& ws, int c) {
    const double r = ws.ColumnStats[c][stat::CompareWith];
    if (!(r >= 1 && r <= MaxCompareColumn)) return 0;
    const int ref = static_cast<int>(r);
    return ref == c ? 0 : ref;
}

int LastColumn(const Workspace& ws) {
    return std::clamp(ws.AnalysisExtent.columns, 0, MaxAnalysisColumns);
}

// The sorted values SortedValues[c][1..n] of column c.
const double* SortedData(const Workspace& ws, int c) {
    return ws.SortedValues.Column(c) + 1;
}
std::size_t SortedCount(const Workspace& ws, int c) {
    const double n = ws.ColumnStats[c][stat::N];
    const double cap = ws.SortedValues.Rows() - 1;
    return n > 0 ? static_cast<std::size_t>(std::min(n, cap)) : 0;
}

bool Unchanged(const Workspace& ws, int c) {
    return static_cast<std::size_t>(c) < ws.ColumnChangeCache.size() &&
           ws.ColumnChangeCache[c][3] == 1.0;
}

// Exactly one of the two holds a single value and the other several values with a spread:
// the one-sample case. Returns the column with several values, or 0.
int OneSampleColumn(const SampleSummary& sc, const SampleSummary& sr, int c, int r) {
    if (sc.n == 1 && sr.n > 1 && sr.sd > 0) return r;
    if (sr.n == 1 && sc.n > 1 && sc.sd > 0) return c;
    return 0;
}

} // namespace

void CompareColumns(Workspace& ws) {
    for (int c = 1; c <= LastColumn(ws); ++c) {
        ColumnStatsRecord& s = ws.ColumnStats[c];
        const std::string text(ws.ResultTable.Cell(c, 0));
        if (text.empty()) {
            s[stat::CompareWith] = 0;
            s[stat::DiffMean] = 0;
            continue;
        }
        const LettersResult letters = LettersToColumn(text);
        if (letters.text != text) ws.ResultTable.SetCell(c, 0, letters.text);
        s[stat::CompareWith] = letters.column;
        // A column without values has no mean to compare with (its mean field is a 0).
        const ColumnStatsRecord& ref = ws.ColumnStats[letters.column];
        s[stat::DiffMean] = letters.column > 0 && s[stat::N] > 0 && ref[stat::N] > 0
                                ? s[stat::Mean] - ref[stat::Mean]
                                : 0;
    }
}

void ComputeTTests(Workspace& ws) {
    const bool twoSided = ws.settings.tTestSides == 1;
    for (int c = 1; c <= LastColumn(ws); ++c) {
        ColumnStatsRecord& s = ws.ColumnStats[c];
        s[stat::TTestT] = 0;
        s[stat::TTestDf] = 0;
        s[stat::TTestP] = 1;
        s[stat::TTestSampleSize] = 0;
        const int r = Reference(ws, c);
        if (r == 0) continue;
        const SampleSummary sc = Summary(ws, c), sr = Summary(ws, r);
        if (sc.mean == sr.mean) continue; // equal means: p = 1, no statistic
        double sigma = 0;
        bool twoSample = false;
        if (sc.n > 1 && sr.n > 1 && sc.sd > 0 && sr.sd > 0) {
            const TTestResult t = WelchTTest(sc, sr);
            s[stat::TTestT] = t.t;
            s[stat::TTestDf] = t.df;
            s[stat::TTestP] = t.p;
            sigma = std::max(sc.sd, sr.sd);
            twoSample = true;
        } else if (const int m = OneSampleColumn(sc, sr, c, r)) {
            const SampleSummary& several = m == c ? sc : sr;
            const double x0 = m == c ? sr.mean : sc.mean;
            const TTestResult t = OneSampleTTest(several, x0);
            s[stat::TTestT] = t.t;
            s[stat::TTestDf] = t.df;
            s[stat::TTestP] = t.p;
            sigma = several.sd;
        } else {
            continue;
        }
        const double d = s[stat::DiffMean];
        if (s[stat::TTestP] < 0.99 && d != 0)
            s[stat::TTestSampleSize] = TTestSampleSize(sigma, d, twoSided, twoSample);
    }
}

void ComputeFTests(Workspace& ws) {
    const VarianceRatioRows& table = VarianceRatioTable();
    const int ratioRow = ws.settings.fTestSides == 1 ? kTwoSidedRatioRow : kOneSidedRatioRow;
    const std::span<const double> dfs(table[0].data(), kVarianceRatioPoints);
    const std::span<const double> ratios(table[ratioRow].data(), kVarianceRatioPoints);
    for (int c = 1; c <= LastColumn(ws); ++c) {
        ColumnStatsRecord& s = ws.ColumnStats[c];
        s[stat::FTestF] = 0;
        s[stat::FTestP] = 1;
        s[stat::FTestSampleSize] = 0;
        const int r = Reference(ws, c);
        if (r == 0) continue;
        const SampleSummary sc = Summary(ws, c), sr = Summary(ws, r);
        if (!(sc.n > 2 && sr.n > 2 && sc.sd > 0 && sr.sd > 0)) continue;
        const FTestResult f = VarianceRatioTest(sc, sr);
        s[stat::FTestF] = f.f;
        s[stat::FTestP] = f.p;
        s[stat::FTestSampleSize] = FTestSampleSize(f.f, dfs, ratios);
    }
}

void ComputeMannWhitneyAndLevene(Workspace& ws) {
    for (int c = 1; c <= LastColumn(ws); ++c) {
        ColumnStatsRecord& s = ws.ColumnStats[c];
        const int r = Reference(ws, c);
        if (r != 0 && Unchanged(ws, c) && Unchanged(ws, r) && s[RankTestReferenceSlot] == r)
            continue; // the same pair with the same data: the previous results stand
        s[RankTestReferenceSlot] = r;
        s[stat::MannWhitneyZ] = 0;
        s[stat::MannWhitneyP] = 1;
        s[stat::LeveneF] = 0;
        s[stat::LeveneP] = 1;
        if (r == 0) continue;
        const SampleSummary sc = Summary(ws, c), sr = Summary(ws, r);
        const bool spreads = sc.sd > 0 && sr.sd > 0;
        if (sc.mean != sr.mean) {
            RankTestResult rank;
            if (sc.n > 1 && sr.n > 1 && spreads) {
                rank = MannWhitneyTest(SortedData(ws, c), SortedCount(ws, c), SortedData(ws, r),
                                       SortedCount(ws, r));
            } else if (const int m = OneSampleColumn(sc, sr, c, r)) {
                const double x0 = m == c ? sr.mean : sc.mean;
                rank = SignedRankTest(SortedData(ws, m), SortedCount(ws, m), x0);
            }
            s[stat::MannWhitneyZ] = rank.z;
            s[stat::MannWhitneyP] = rank.p;
        }
        if (sc.n > 2 && sr.n > 2 && spreads) {
            const LeveneResult lev = LeveneMedianTest(
                SortedData(ws, c), SortedCount(ws, c), s[stat::Median], SortedData(ws, r),
                SortedCount(ws, r), ws.ColumnStats[r][stat::Median]);
            s[stat::LeveneF] = lev.f;
            s[stat::LeveneP] = lev.defined ? lev.p : kLeveneNoResult;
        }
    }
}

} // namespace statrix
