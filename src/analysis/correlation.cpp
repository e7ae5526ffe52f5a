// Correlation and straight-line regression of a column (x) against its compared column (y),
// row by row over the rows where both hold a number; the statistics themselves are those of
// numeric/pearson.cpp:
//
// Pearson's r = Sxy/√(Sxx·Syy), slope b = Sxy/Sxx, intercept a = ȳ − b·x̄, with the sums of
// squares and products taken in two passes around the compensated means (no raw moments), so
// data such as 1000000.01, 1000000.02, ... keep their digits.
// p of r: t = |r|·√((k − 2)/(1 − r²)) with k − 2 degrees of freedom, two-sided (the standard
// test of zero correlation, e.g. Snedecor and Cochran, sec. 10.5).
// Pairs needed: Fisher's z-transformation, n = ((z_0.975 + z_0.8)/w)² + 3 with
// w = ½·ln((1 + r)/(1 − r)), rounded up (Lachin 1981, Controlled Clinical Trials 2, 93-113).
// Conventions of ours: r exactly ±1 reports p = 0 and no pair counts; w = 1 for |r| = 1; the
// number of pairs needed is capped at 1e9 (r = 0 needs infinitely many).
#include "analysis/correlation.h"
#include "workspace/modes.h"
#include "workspace/parallelcolumns.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// The pair sums of the workspace columns without copying them out: `visit` is called with
// (x, y) for every row where both columns hold a number.
template <typename Visit>
void ForEachPair(const AnalysisState& analysis, int cx, int cy, Visit visit) {
    const int lastRow = std::min(analysis.AnalysisExtent.rows, analysis.CellValid.Rows() - 1);
    const std::uint8_t* vx = analysis.CellValid.Column(cx);
    const std::uint8_t* vy = analysis.CellValid.Column(cy);
    const double* x = analysis.CellValues.Column(cx);
    const double* y = analysis.CellValues.Column(cy);
    for (int row = 2; row <= lastRow; ++row)
        if (vx[row] && vy[row]) visit(x[row], y[row]);
}

// The compared column of c when "Compare with" names one of the columns it may name, else 0.
int ComparedColumn(const ColumnResults& s) {
    const int r = s.comparison.compareWith.value_or(0);
    return r >= 1 && r <= MaxCompareColumn ? r : 0;
}
} // namespace

void ComputeCorrelation(const WorkspaceSettings& settings, AnalysisState& analysis) {
    const int last = std::clamp(analysis.AnalysisExtent.columns, 0, MaxAnalysisColumns);
    // Each column's pair sums read two columns and write only its own record: the columns
    // share the cores once the rows to go through are many.
    const long long rows = std::max(analysis.AnalysisExtent.rows - 1, 0);
    ForEachColumnInParallel(1, last, rows * last, [&](int c) {
        ColumnResults& s = analysis.ColumnStats[c];
        const int r = ComparedColumn(s);
        const SummaryResults& own = s.summary;
        const SummaryResults& ref = analysis.ColumnStats[r].summary;
        const bool runs = Modes(settings.mode).correlates && r != 0 && r != c && own.n > 3 &&
                          ref.n > 3 && own.sd.value_or(0) > 0 && ref.sd.value_or(0) > 0;
        if (!runs) {
            s.correlation.reset();
            s.comparison.correlationReference = 0;
            return;
        }
        const bool unchanged =
            static_cast<std::size_t>(std::max(c, r)) < analysis.ColumnChangeCache.size() &&
            analysis.ColumnChangeCache[c].unchanged && analysis.ColumnChangeCache[r].unchanged;
        if (unchanged && s.comparison.correlationReference == r) return; // same pair, same data
        s.comparison.correlationReference = r;
        s.correlation.reset();
        const CorrelationResult cr =
            FromPairSums(SumPairs([&](auto visit) { ForEachPair(analysis, c, r, visit); }));
        if (!cr.defined) return;
        CorrelationResults& out = s.correlation.emplace();
        out.slope = cr.slope;
        out.intercept = cr.intercept;
        out.r = cr.r;
        // A perfect straight line: p = 0, no pair counts to show.
        if (std::fabs(cr.r) == 1) return;
        out.p = CorrelationP(cr.r, cr.pairs);
        out.pairs = static_cast<double>(cr.pairs);
        out.pairsNeeded = PairsNeeded(cr.r);
    });
}

} // namespace statrix
