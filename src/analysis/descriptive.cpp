// Descriptive statistics of the analysis columns.
//
// Mean: the values are summed with Neumaier's compensation (Neumaier 1974, "Rundungsfehleranalyse
// einiger Verfahren zur Summation endlicher Summen") in each of four lanes, and the lanes are
// joined into a double-double sum; the quotient by n is corrected once with its exact remainder
// (fma), so the mean is the exact mean of the values correctly rounded (up to the n eps² error of
// the compensated sum, which decides only means within 1e-28 relative of a rounding tie). What
// the rounding left over is kept as the mean's low part, so that differences to nearby limits
// (Cpk) keep the digits a double mean of values near 1e7 loses: the NIST StRD NumAcc4 set has
// its exact mean 9.3e-10 from the nearest double.
//
// Standard deviation: two passes, the second over the deviations from the mean with the
// correction term of Chan, Golub and LeVeque ("Algorithms for computing the sample variance",
// Am. Stat. 37, 1983): SS = sum(d^2) - (sum d)^2 / n. Values such as 1000000.01, 1000000.02, ...
// keep every digit of their spread, which the textbook sum(x^2) - n*mean^2 loses.
//
// Kurtosis and skewness are the population moment ratios m4/m2^2 - 3 and m3/m2^1.5 (divisor n).
// The moments are taken about the mean, again with the first-moment correction, instead of
// being expanded into raw power sums (mean of x^4 - 4*mean*mean of x^3 + ...), which cancel
// catastrophically for data far from zero; both give the same quantities in exact arithmetic.
//
// Sorting and the order statistics of the sorted values: numeric/orderstatistics.cpp (radix
// sort, Tukey's hinges and fences). The quicksort below sorts the Weibull entries, whose
// suspension marks travel with the values.
#include "analysis/descriptive.h"

#include "workspace/modes.h"
#include "workspace/parallelcolumns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace statrix {

namespace {

// Whether values may be marked suspensions: they then leave the sums and are always sorted.
bool SuspensionsMarked(const WorkspaceSettings& settings) {
    return Modes(settings.mode).marksSuspensions;
}

// Last data row the column statistics read (the arrays hold ArrayRows rows).
int LastRow(const AnalysisState& analysis) {
    return std::clamp(analysis.AnalysisExtent.rows, 1, ArrayRows - 1);
}

int ColumnCount(const AnalysisState& analysis) {
    return std::clamp(analysis.AnalysisExtent.columns, 0, MaxAnalysisColumns);
}

bool IsSuspension(const LifeDataArrays& life, int c, int r) {
    return r < life.SuspensionMarks.Rows() && life.SuspensionMarks(c, r) != 0;
}

// Calls lane(j, r) for the rows first..last, row r going to lane j = (r - first) mod 4 while
// whole groups of four remain; the rest go to lane 0.
template <typename Lane> void InFourLanes(int first, int last, Lane&& lane) {
    int r = first;
    for (; r + 3 <= last; r += 4) {
        lane(0, r);
        lane(1, r + 1);
        lane(2, r + 2);
        lane(3, r + 3);
    }
    for (; r <= last; ++r) lane(0, r);
}

// Neumaier's step: adds x to the running sum and the rounding error of the addition to
// `compensation`. Both candidates of the lost part are formed and one is selected, which
// compiles without a branch.
inline void CompensatedAdd(double& sum, double& compensation, double x) {
    const double t = sum + x;
    compensation += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
}

// The double-double sum hi + lo of a compensated sum and its compensation (Knuth's TwoSum,
// exact whatever the magnitudes). A sum that overflowed stays as it is, without a low part.
inline void JoinCompensation(double sum, double compensation, double& hi, double& lo) {
    hi = sum + compensation;
    const double back = hi - sum;
    lo = (sum - (hi - back)) + (compensation - back);
    if (!std::isfinite(hi) || !std::isfinite(lo)) hi = sum, lo = 0;
}

struct ColumnSums {
    double sum = 0;    // the compensated sum, rounded
    double sumLow = 0; // what the rounding of `sum` left over
    int n = 0;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    double sumSq = 0;  // sum of (x - k)^2
    double sumDev = 0; // sum of (x - k)
};

// Sum, count and extremes of the valid entries of rows first..last, and the sums of their
// deviations from k. Four independent lanes without branches keep the floating-point adders
// busy; this runs over every column at every recalculation, and one pass instead of two halves
// the memory it reads. With k equal to the mean the deviation sums are exactly those of the
// second pass of the two-pass algorithm.
ColumnSums SumValid(const double* v, const std::uint8_t* ok, int first, int last, double k) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double sum[4] = {0, 0, 0, 0};
    double comp[4] = {0, 0, 0, 0};
    double lo[4] = {inf, inf, inf, inf};
    double hi[4] = {-inf, -inf, -inf, -inf};
    double sq[4] = {0, 0, 0, 0};
    double dev[4] = {0, 0, 0, 0};
    int n[4] = {0, 0, 0, 0};
    auto lane = [&](int j, int r) {
        const bool valid = ok[r] != 0;
        const double x = v[r];
        const double d = valid ? x - k : 0.0;
        CompensatedAdd(sum[j], comp[j], valid ? x : 0.0);
        n[j] += valid;
        lo[j] = valid && x < lo[j] ? x : lo[j];
        hi[j] = valid && x > hi[j] ? x : hi[j];
        sq[j] += d * d;
        dev[j] += d;
    };
    InFourLanes(first, last, lane);
    ColumnSums out;
    double total = 0, totalComp = 0;
    for (int j = 0; j < 4; ++j) CompensatedAdd(total, totalComp, sum[j]);
    for (int j = 0; j < 4; ++j) totalComp += comp[j];
    JoinCompensation(total, totalComp, out.sum, out.sumLow);
    out.n = n[0] + n[1] + n[2] + n[3];
    out.lo = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
    out.hi = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
    out.sumSq = (sq[0] + sq[1]) + (sq[2] + sq[3]);
    out.sumDev = (dev[0] + dev[1]) + (dev[2] + dev[3]);
    return out;
}

// Sum of squared deviations from `mean` and sum of deviations over the valid entries.
void SumDeviations(const double* v, const std::uint8_t* ok, int first, int last, double mean,
                   double& sumSq, double& sumDev) {
    double sq[4] = {0, 0, 0, 0};
    double dev[4] = {0, 0, 0, 0};
    auto lane = [&](int k, int r) {
        const double d = ok[r] ? v[r] - mean : 0.0;
        sq[k] += d * d;
        dev[k] += d;
    };
    InFourLanes(first, last, lane);
    sumSq = (sq[0] + sq[1]) + (sq[2] + sq[3]);
    sumDev = (dev[0] + dev[1]) + (dev[2] + dev[3]);
}

// Highest row index in first..last with ok set, `fallback` when none.
int LastValid(const std::uint8_t* ok, int first, int last, int fallback) {
    if (last < first) return fallback;
    const void* hit = memrchr(ok + first, 1, static_cast<size_t>(last - first + 1));
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - ok) : fallback;
}

} // namespace

namespace {

// The sum of squares and the standard deviation from the sums of squared deviations about the
// mean and of the deviations (the second term corrects for the rounding of the mean).
void SetStandardDeviation(SummaryResults& s, double sumSq, double sumDev) {
    const double n = s.n;
    if (n < 2) {
        s.sumSquares.reset();
        s.sd.reset();
        return;
    }
    double ss = sumSq - sumDev * sumDev / n;
    if (std::isnan(ss)) ss = std::numeric_limits<double>::infinity(); // overflowing deviations
    ss = std::max(ss, 0.0);
    s.sumSquares = ss;
    s.sd = std::sqrt(ss / (n - 1));
}

// The mean step of column c; returns the sums of the pass, whose deviation sums are about k.
ColumnSums MeanOfColumn(const WorkspaceSettings& settings, AnalysisState& analysis,
                        LifeDataArrays& life, int c, double k) {
    const int last = LastRow(analysis);
    const bool weibull = SuspensionsMarked(settings);
    ColumnResults& results = analysis.ColumnStats[static_cast<size_t>(c)];
    SummaryResults& s = results.summary;
    const double* v = analysis.CellValues.Column(c);
    const std::uint8_t* ok = analysis.CellValid.Column(c);
    ColumnSums sums;
    int lastRow = 1;
    int entries = 0;
    if (!weibull) {
        sums = SumValid(v, ok, 2, last, k);
        lastRow = LastValid(ok, 2, last, 1);
    } else {
        double compensation = 0;
        const int lifeRows = std::min(last, life.SortedLifeMarks.Rows() - 2);
        for (int r = 2; r <= lifeRows; ++r) {
            if (!ok[r]) continue;
            const bool suspension = IsSuspension(life, c, r);
            life.SortedLifeMarks(c, ++entries) = suspension ? 1 : 0;
            if (suspension) continue;
            const double x = v[r];
            CompensatedAdd(sums.sum, compensation, x);
            ++sums.n;
            lastRow = r;
            sums.lo = std::min(sums.lo, x);
            sums.hi = std::max(sums.hi, x);
            sums.sumSq += (x - k) * (x - k);
            sums.sumDev += x - k;
        }
        JoinCompensation(sums.sum, compensation, sums.sum, sums.sumLow);
    }
    const int n = sums.n;
    s.entries = weibull ? std::optional<int>(entries) : std::nullopt;
    s.sum = sums.sum;
    s.meanLow = 0;
    double mean = 0, meanLow = 0;
    if (n == 0) {
        // A column without values has no results that rest on its values.
        s.n = 0;
        s.mean.reset();
        s.lastRow.reset();
        s.sumSquares.reset();
        s.sd.reset();
        results.order.reset();
        results.tolerances = {};
        results.capability.reset();
        results.comparison.compareWith.reset();
        results.comparison.diffMean.reset();
        results.comparison.tTest.reset();
        results.comparison.tTestRun = false;
        results.comparison.fTest.reset();
        results.comparison.fTestRun = false;
        results.normality.reset();
        results.shape.reset();
    } else {
        // The quotient of the double-double sum, corrected once by its exact remainder.
        const double q = sums.sum / n;
        mean = q + (std::fma(-q, n, sums.sum) + sums.sumLow) / n;
        meanLow = (std::fma(-mean, n, sums.sum) + sums.sumLow) / n;
        // Values near the limit of a double overflow the sum; their mean does not.
        if (!std::isfinite(mean)) {
            mean = 0;
            meanLow = 0;
            for (int r = 2; r <= last; ++r)
                if (ok[r] && !(weibull && IsSuspension(life, c, r))) mean += v[r] / n;
        }
        if (!std::isfinite(meanLow)) meanLow = 0;
        // Equal values have their value as exact mean, so that their spread comes out exactly
        // 0; the correctly rounded mean of other values lies within them.
        if (sums.lo == sums.hi || mean < sums.lo || mean > sums.hi) {
            mean = sums.lo == sums.hi ? sums.lo : std::clamp(mean, sums.lo, sums.hi);
            meanLow = 0;
        }
        s.mean = mean;
        s.meanLow = meanLow;
        s.n = n;
        s.lastRow = lastRow;
    }
    ColumnChange& cache = analysis.ColumnChangeCache[static_cast<size_t>(c)];
    cache.unchanged = cache.mean == mean && cache.n == n;
    cache.mean = mean;
    cache.n = n;
    return sums;
}

// Sums of the deviations from the column's mean (second pass of the two-pass algorithm).
void DeviationsFromMean(const WorkspaceSettings& settings, const AnalysisState& analysis,
                        const LifeDataArrays& life, int c, double& sumSq, double& sumDev) {
    const int last = LastRow(analysis);
    const double mean = analysis.ColumnStats[static_cast<size_t>(c)].summary.mean.value_or(0);
    const double* v = analysis.CellValues.Column(c);
    const std::uint8_t* ok = analysis.CellValid.Column(c);
    sumSq = 0;
    sumDev = 0;
    if (!SuspensionsMarked(settings)) {
        SumDeviations(v, ok, 2, last, mean, sumSq, sumDev);
        return;
    }
    for (int r = 2; r <= last; ++r) {
        if (!ok[r] || IsSuspension(life, c, r)) continue;
        const double d = v[r] - mean;
        sumSq += d * d;
        sumDev += d;
    }
}

} // namespace

long long ChangedColumnValues(const AnalysisState& analysis, int cols) {
    long long values = 0;
    for (int c = 1; c <= cols; ++c)
        if (!analysis.ColumnChangeCache[static_cast<size_t>(c)].unchanged)
            values +=
                static_cast<long long>(analysis.ColumnStats[static_cast<size_t>(c)].summary.n);
    return values;
}

void ComputeMeans(const WorkspaceSettings& settings, AnalysisState& analysis,
                  LifeDataArrays& life) {
    const int cols = ColumnCount(analysis);
    for (int c = 1; c <= cols; ++c) MeanOfColumn(settings, analysis, life, c, 0.0);
}

void ComputeStandardDeviations(const WorkspaceSettings& settings, AnalysisState& analysis,
                               const LifeDataArrays& life) {
    const int cols = ColumnCount(analysis);
    for (int c = 1; c <= cols; ++c) {
        SummaryResults& s = analysis.ColumnStats[static_cast<size_t>(c)].summary;
        double sumSq = 0, sumDev = 0;
        if (s.n >= 2) DeviationsFromMean(settings, analysis, life, c, sumSq, sumDev);
        SetStandardDeviation(s, sumSq, sumDev);
    }
}

void ComputeMeansAndStandardDeviations(const WorkspaceSettings& settings, AnalysisState& analysis,
                                       LifeDataArrays& life, const std::uint8_t* valuesKept) {
    const int cols = ColumnCount(analysis);
    // A column whose values are those of the last pass and whose results came from them keeps
    // its results: the pass would give them again bit for bit (with k equal to the mean the one
    // pass sums exactly what the two passes summed). In Weibull mode the pass also sorts the
    // life marks, so it always runs.
    const bool weibull = SuspensionsMarked(settings);
    auto kept = [&analysis, valuesKept, weibull](int c) {
        if (valuesKept == nullptr || !valuesKept[c] || weibull) return false;
        const SummaryResults& s = analysis.ColumnStats[static_cast<size_t>(c)].summary;
        const ColumnChange& cache = analysis.ColumnChangeCache[static_cast<size_t>(c)];
        return s.n > 0 && s.n == cache.n && s.mean && *s.mean == cache.mean;
    };
    long long summed = 0; // columns that take the pass
    for (int c = 1; c <= cols; ++c) {
        if (!kept(c)) {
            ++summed;
            continue;
        }
        analysis.ColumnChangeCache[static_cast<size_t>(c)].unchanged = true;
    }
    ForEachColumnInParallel(
        1, cols, summed * LastRow(analysis), [&settings, &analysis, &life, &kept](int c) {
            if (kept(c)) return;
            // The mean of the last recalculation: when the mean comes out the same, the deviations
            // summed in the mean's own pass are those the second pass would sum.
            const double k = analysis.ColumnChangeCache[static_cast<size_t>(c)].mean;
            const ColumnSums sums = MeanOfColumn(settings, analysis, life, c, k);
            SummaryResults& s = analysis.ColumnStats[static_cast<size_t>(c)].summary;
            double sumSq = sums.sumSq, sumDev = sums.sumDev;
            if (s.n >= 2 && *s.mean != k)
                DeviationsFromMean(settings, analysis, life, c, sumSq, sumDev);
            SetStandardDeviation(s, sumSq, sumDev);
        });
}

void QuickSort(double* x, int low, int high, int* marks) {
    while (low < high) {
        int i = low;
        int j = high;
        const double pivot = x[(low + high) / 2];
        do {
            while (x[i] < pivot) ++i;
            while (x[j] > pivot) --j;
            if (i <= j) {
                std::swap(x[i], x[j]);
                if (marks) std::swap(marks[i], marks[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Recurse into the smaller part and loop on the larger: the depth stays logarithmic.
        if (j - low < high - i) {
            if (low < j) QuickSort(x, low, j, marks);
            low = i;
        } else {
            if (i < high) QuickSort(x, i, high, marks);
            high = j;
        }
    }
}

void ComputeQuantiles(const WorkspaceSettings& settings, AnalysisState& analysis,
                      LifeDataArrays& life) {
    const int cols = ColumnCount(analysis);
    const int last = LastRow(analysis);
    const bool weibull = SuspensionsMarked(settings);
    // Weibull mode sorts every column: the suspension marks change without the values.
    const auto sortsColumn = [&analysis, weibull](int c) {
        return weibull || !analysis.ColumnChangeCache[static_cast<size_t>(c)].unchanged;
    };
    for (int c = 1; c <= cols; ++c)
        if (sortsColumn(c) && analysis.ColumnStats[static_cast<size_t>(c)].summary.n != 0)
            ++analysis.Counters.columnsSorted;
    const long long values =
        weibull ? static_cast<long long>(cols) * last : ChangedColumnValues(analysis, cols);
    ForEachColumnInParallel(1, cols, values, [&](int c) {
        ColumnResults& s = analysis.ColumnStats[static_cast<size_t>(c)];
        if (!sortsColumn(c)) return;
        const int n = static_cast<int>(s.summary.n);
        double* sorted = analysis.SortedValues.Column(c);
        if (n == 0) {
            s.order.reset();
            sorted[1] = 0;
            return;
        }
        const double* v = analysis.CellValues.Column(c);
        const std::uint8_t* ok = analysis.CellValid.Column(c);
        if (!weibull) {
            int k = 0;
            for (int r = 2; r <= last && k < n; ++r)
                if (ok[r]) sorted[++k] = v[r];
            SortAscending(sorted + 1, k);
        } else {
            // Failures and suspensions sorted together with their marks; the failures alone are
            // then packed to the front of SortedValues, in order.
            const int entries = s.summary.entries.value_or(0);
            double* times = life.SortedLifeValues.Column(c);
            int* marks = life.SortedLifeMarks.Column(c);
            int k = 0;
            for (int r = 2; r <= last && k < entries; ++r)
                if (ok[r]) times[++k] = v[r];
            QuickSort(times, 1, k, marks);
            // Equal times: failures before suspensions, the usual convention of the adjusted
            // ranks (a unit that failed at t was not known to survive t), so the ranks do not
            // depend on the order of the rows.
            for (int i = 1; i <= k;) {
                int j = i;
                int suspensions = 0;
                while (j <= k && times[j] == times[i]) suspensions += marks[j++] != 0;
                for (int t = i; t < j; ++t) marks[t] = t >= j - suspensions ? 1 : 0;
                i = j;
            }
            int f = 0;
            for (int i = 1; i <= k; ++i)
                if (marks[i] == 0) sorted[++f] = times[i];
        }
        s.order = DescribeSorted(sorted, n);
        // A column without spread: every order statistic is its one value.
        if (s.summary.sd.value_or(0) == 0) s.order->median = *s.summary.mean;
    });

    analysis.AxisRange = {};
    for (int c = 1; c <= cols; ++c) {
        const ColumnResults& s = analysis.ColumnStats[static_cast<size_t>(c)];
        if (s.summary.sd.value_or(0) == 0) continue;
        // A column with a spread has its order statistics; one without values counts as zeros.
        const OrderStatistics o = s.order.value_or(OrderStatistics{});
        const double low = std::min(o.lowerWhisker, o.min);
        const double high = std::max(o.upperWhisker, o.max);
        if (analysis.AxisRange.set == 0) {
            analysis.AxisRange = {low, 1, high};
        } else {
            analysis.AxisRange.low = std::min(analysis.AxisRange.low, low);
            analysis.AxisRange.high = std::max(analysis.AxisRange.high, high);
        }
    }
}

Shape ShapeMoments(const double* x, int n) {
    if (n < 1) return {};
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += x[i];
    const double mean = sum / n;
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - mean;
        const double d2 = d * d;
        s1 += d;
        s2 += d2;
        s3 += d2 * d;
        s4 += d2 * d2;
    }
    // Moments about the exact mean from those about the rounded one (delta is tiny).
    const double delta = s1 / n;
    const double a2 = s2 / n, a3 = s3 / n, a4 = s4 / n;
    const double m2 = a2 - delta * delta;
    const double m3 = a3 - 3 * delta * a2 + 2 * delta * delta * delta;
    const double m4 =
        a4 - 4 * delta * a3 + 6 * delta * delta * a2 - 3 * delta * delta * delta * delta;
    if (!(m2 > 0) || !std::isfinite(m4)) return {};
    Shape shape;
    shape.kurtosis = m4 / (m2 * m2) - 3;
    shape.skewness = m3 / std::pow(m2, 1.5);
    if (!std::isfinite(shape.kurtosis) || !std::isfinite(shape.skewness)) return {};
    return shape;
}

void ComputeShape(AnalysisState& analysis) {
    const int cols = ColumnCount(analysis);
    ForEachColumnInParallel(1, cols, ChangedColumnValues(analysis, cols), [&analysis](int c) {
        if (analysis.ColumnChangeCache[static_cast<size_t>(c)].unchanged) return;
        ColumnResults& s = analysis.ColumnStats[static_cast<size_t>(c)];
        const int n = static_cast<int>(s.summary.n);
        const double sd = s.summary.sd.value_or(0);
        s.shape.reset();
        // Values that overflow the sums have an infinite spread and no moments.
        if (n > 3 && sd > 0 && std::isfinite(sd)) {
            const Shape shape = ShapeMoments(analysis.SortedValues.Column(c) + 1, n);
            s.shape = ShapeResults{shape.kurtosis, shape.skewness};
        }
    });
}

} // namespace statrix
