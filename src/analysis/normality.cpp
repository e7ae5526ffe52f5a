// Anderson-Darling test of normality of each analysis column, mean and variance estimated from
// the column (the test itself: numeric/andersondarling.cpp).
#include "analysis/normality.h"

#include "analysis/descriptive.h"
#include "workspace/parallelcolumns.h"

#include <algorithm>
#include <cmath>

namespace statrix {

bool NotNormallyDistributed(const ColumnResults& s) {
    // A column of three values without spread has no test and counts as p = 0.
    return s.summary.n >= kNormalityMinimumN && s.normality.value_or(NormalityResults{}).p < 0.1;
}

void ComputeNormality(AnalysisState& analysis) {
    const int last = std::clamp(analysis.AnalysisExtent.columns, 0, MaxAnalysisColumns);
    ForEachColumnInParallel(1, last, ChangedColumnValues(analysis, last), [&](int c) {
        if (analysis.ColumnChangeCache[c].unchanged) return; // data unchanged: A² and p stand
        ColumnResults& s = analysis.ColumnStats[c];
        s.normality.reset();
        const double n =
            std::min(s.summary.n, static_cast<double>(analysis.SortedValues.Rows() - 1));
        const double sd = s.summary.sd.value_or(0), mean = s.summary.mean.value_or(0);
        if (!(n >= kNormalityMinimumN && sd > 0) || !std::isfinite(sd) || !std::isfinite(mean))
            return;
        const std::size_t count = static_cast<std::size_t>(n);
        const double a2 =
            AndersonDarlingStatistic(analysis.SortedValues.Column(c) + 1, count, mean, sd);
        s.normality = NormalityResults{a2, AndersonDarlingP(AndersonDarlingModified(a2, n))};
    });
}

} // namespace statrix
