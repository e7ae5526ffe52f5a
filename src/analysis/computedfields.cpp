// StatComputed: the conditions under which the recalculation steps write each ColumnStats field,
// mirrored from the steps (descriptive.cpp, capability.cpp, comparison.cpp, normality.cpp,
// correlation.cpp, weibull.cpp) so that a reader can tell a statistic from its placeholder.
#include "analysis/computedfields.h"

#include "analysis/comparison.h"
#include "analysis/normality.h"

#include <cmath>

namespace statrix {

namespace {

// Judges from the stored record, the settings and the typed tolerances whether a field is a real
// result; nothing is recalculated or written. StatComputed works out the shared conditions once
// and then picks a rule per field, sending the comparison fields through PairOf to
// LocationTestApplies or SpreadTestApplies. The answer holds only after the steps have filled the
// record, and a changed condition in a step must be changed here too.
constexpr double kNoCorrelationP = 2; // field 18 when no correlation was computed

// The compared column of c; 0 when none, when it names c itself or is out of range.
int Reference(const ColumnStatsRecord& s, int c) {
    const double r = s[stat::CompareWith];
    // The negated range test also turns NaN into 0, and it runs before the cast because converting
    // an out-of-range double to int is undefined.
    if (!(r >= 1 && r <= MaxCompareColumn) || static_cast<int>(r) == c) return 0;
    return static_cast<int>(r);
}

struct Pair {
    double n = 0, sd = 0, mean = 0;
    double nRef = 0, sdRef = 0, meanRef = 0;
    bool usable = false; // a reference column, both means and spreads finite
};

Pair PairOf(const Workspace& ws, int c) {
    const ColumnStatsRecord& s = ws.ColumnStats[static_cast<size_t>(c)];
    const int r = Reference(s, c);
    Pair p;
    if (r == 0) return p;
    const ColumnStatsRecord& ref = ws.ColumnStats[static_cast<size_t>(r)];
    p.n = s[stat::N], p.sd = s[stat::Stdev], p.mean = s[stat::Mean];
    p.nRef = ref[stat::N], p.sdRef = ref[stat::Stdev], p.meanRef = ref[stat::Mean];
    p.usable = std::isfinite(p.mean) && std::isfinite(p.sd) && std::isfinite(p.meanRef) &&
               std::isfinite(p.sdRef);
    return p;
}

// Welch's test or the one-sample test applies to the pair (ComputeTTests, the rank tests).
bool LocationTestApplies(const Pair& p) {
    if (!p.usable) return false;
    const bool twoSample = p.n > 1 && p.nRef > 1 && p.sd > 0 && p.sdRef > 0;
    // A single value has a stored sd of 0, so only the other column's spread counts: n = 1 against
    // nRef = 5 with sdRef > 0 qualifies, 1 against 1 does not.
    const bool oneSample =
        (p.n == 1 && p.nRef > 1 && p.sdRef > 0) || (p.nRef == 1 && p.n > 1 && p.sd > 0);
    return twoSample || oneSample;
}

// The F and Levene tests apply to the pair.
bool SpreadTestApplies(const Pair& p) {
    // Stricter than the location tests: columns of 2 and 5 values can have a t-test but no F or
    // Levene result.
    return p.usable && p.n > 2 && p.nRef > 2 && p.sd > 0 && p.sdRef > 0;
}

} // namespace

bool StatComputed(const Workspace& ws, int c, int field) {
    if (c < 1 || c > MaxAnalysisColumns) return false;
    const ColumnStatsRecord& s = ws.ColumnStats[static_cast<size_t>(c)];
    const double n = s[stat::N];
    const double sd = s[stat::Stdev];
    // SetStandardDeviation stores infinity when the squared deviations overflow, so a positive sd
    // alone does not prove a usable spread.
    const bool spread = n > 1 && sd > 0 && std::isfinite(sd);
    const bool upper = ToleranceValue(ws, c, 2).has_value();
    const bool lower = ToleranceValue(ws, c, 3).has_value();
    const bool results = ws.settings.showResult;
    const bool notNormal = ws.settings.notNormal;
    switch (field) {
    case stat::N:
    case stat::Sum:
        return true;
    case stat::Entries:
        return ws.settings.mode == ModeWeibull;
    case stat::Mean:
    case stat::LastRow:
    case stat::Median:
    case stat::Q1:
    case stat::Q3:
    case stat::LowerWhisker:
    case stat::UpperWhisker:
    case stat::LowerFence:
    case stat::UpperFence:
    case stat::LowerExtremeFence:
    case stat::UpperExtremeFence:
    case stat::Min:
    case stat::Max:
        return n > 0;
    case stat::SumSquares:
    case stat::Stdev:
        return n > 1;
    case stat::PctOutOfTol:
    case stat::Cpk:
        return spread && (upper || lower);
    case stat::Cp:
        return spread && upper && lower;
    case stat::Nominal:
        return ToleranceValue(ws, c, 1).has_value();
    case stat::MaxTol:
        return upper;
    case stat::MinTol:
        return lower;
    case stat::CompareWith:
        return s[stat::CompareWith] >= 1;
    case stat::DiffMean: {
        // Reference is not used here: a difference of means needs no spread and does not exclude a
        // column that names itself.
        const int r = s[stat::CompareWith] >= 1 && s[stat::CompareWith] <= MaxAnalysisColumns
                          ? static_cast<int>(s[stat::CompareWith])
                          : 0;
        return r > 0 && n > 0 && ws.ColumnStats[static_cast<size_t>(r)][stat::N] > 0;
    }
    case stat::TTestP:
        return results && LocationTestApplies(PairOf(ws, c));
    case stat::TTestT:
    case stat::TTestDf: {
        const Pair p = PairOf(ws, c);
        // Equal means still leave a computed p, but t and the degrees of freedom count only when
        // the means differ.
        return results && LocationTestApplies(p) && p.mean != p.meanRef;
    }
    case stat::TTestSampleSize:
        return results && s[stat::TTestSampleSize] > 0;
    case stat::MannWhitneyZ:
    case stat::MannWhitneyP:
        return results && notNormal && LocationTestApplies(PairOf(ws, c));
    case stat::FTestF:
    case stat::FTestP:
    case stat::FTestSampleSize:
        return results && !notNormal && SpreadTestApplies(PairOf(ws, c));
    case stat::LeveneF:
    case stat::LeveneP:
        return results && notNormal && SpreadTestApplies(PairOf(ws, c)) &&
               s[stat::LeveneP] != kLeveneNoResult;
    case stat::NormalityA2:
    case stat::NormalityP:
        return results && n >= kNormalityMinimumN && spread && std::isfinite(s[stat::Mean]);
    case stat::Kurtosis:
    case stat::Skewness:
        return results && n > 3 && spread;
    case stat::CorrelR:
    case stat::CorrelP:
    case stat::CorrelPairs:
    case stat::CorrelPairsNeeded:
    case stat::Intercept:
    case stat::Slope:
        // SetNoResult leaves slope and intercept untouched, so they may still hold an earlier
        // line; the p value therefore decides for all six fields.
        return ws.settings.mode == ModeBasic && Reference(s, c) != 0 &&
               s[stat::CorrelP] != kNoCorrelationP;
    case stat::WeibullBeta:
    case stat::WeibullEta:
        // A positive beta vouches for eta as well.
        return ws.settings.mode == ModeWeibull && s[stat::WeibullBeta] > 0;
    default:
        // Fields without a case, such as MeanLow and the reference slots, count as not computed,
        // and so will a new field until it gets one.
        return false;
    }
}

} // namespace statrix
