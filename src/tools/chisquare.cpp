// Pearson's chi-square tests of count data (e.g. Snedecor and Cochran, Statistical Methods,
// 8th ed., ch. 11): χ² = Σ (observed − expected)²/expected with rows − 1 degrees of freedom (an
// r x 2 table has (r − 1)(2 − 1) of them).
#include "tools/chisquare.h"

#include "numeric/distributions.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>

namespace statrix::tools {

namespace {
// Proportions typed as decimals rarely add up to exactly 1 in binary: ten times 0.1 sums to
// 0.9999999999999999, which an exact comparison would refuse.
constexpr double kProportionSumTolerance = 1e-9;
}

// Gathers the usable rows, sums the columns, then adds up χ² by the mode's own expected counts.
// Each refusal returns early with `message` set and before `chiSquare`, `df` and `p` are assigned.
ChiSquareResult ChiSquareTest(ChiSquareMode mode, const DataColumn& a, const DataColumn& b) {
    ChiSquareResult out;
    const bool twoColumns = mode != ChiSquareMode::EqualProportions;
    std::vector<double> first, second;
    std::size_t rows = std::min(a.values.size(), a.valid.size());
    if (twoColumns) rows = std::min(rows, std::min(b.values.size(), b.valid.size()));
    for (std::size_t r = 0; r < rows; ++r) {
        // A row with a gap in either used column is dropped whole, so `first[i]` and `second[i]`
        // stay from the same data row.
        if (!a.valid[r] || (twoColumns && !b.valid[r])) continue;
        first.push_back(a.values[r]);
        if (twoColumns) second.push_back(b.values[r]);
    }
    const int n = static_cast<int>(first.size());
    // Set before the checks, so a refused test still reports its usable rows.
    out.rows = n;
    if (n < 2) {
        out.message = "The test needs at least 2 rows with counts.";
        return out;
    }
    double sa = 0, sb = 0;
    for (int i = 0; i < n; ++i) {
        // A negative proportion passes here and gets the message of the range check below.
        if (first[i] < 0 || (mode == ChiSquareMode::TwoWay && second[i] < 0)) {
            out.message = "Counts cannot be negative.";
            return out;
        }
        sa += first[i];
        if (twoColumns) sb += second[i];
    }
    double chi = 0;
    switch (mode) {
    case ChiSquareMode::TwoWay: {
        const double total = sa + sb;
        if (!(sa > 0) || !(sb > 0)) {
            out.message = "A column of the table has a total of 0.";
            return out;
        }
        for (int i = 0; i < n; ++i) {
            const double rowTotal = first[i] + second[i];
            if (!(rowTotal > 0)) {
                out.message = "A row of the table has a total of 0.";
                return out;
            }
            // Rows (10, 20) and (30, 40) give sa = 40, sb = 60, total = 100; the first row expects
            // 12 and 18 and adds 4/12 + 4/18 ≈ 0.56. The checks on column and row totals keep
            // these divisors from being 0.
            const double ea = sa * rowTotal / total, eb = sb * rowTotal / total;
            chi +=
                (first[i] - ea) * (first[i] - ea) / ea + (second[i] - eb) * (second[i] - eb) / eb;
        }
        break;
    }
    case ChiSquareMode::EqualProportions: {
        if (!(sa > 0)) {
            out.message = "The counts add up to 0.";
            return out;
        }
        // Counts 10, 20, 30 expect 20 each: χ² = 5 + 0 + 5 = 10.
        const double e = sa / n;
        for (double x : first) chi += (x - e) * (x - e) / e;
        break;
    }
    case ChiSquareMode::SpecificProportions: {
        for (double p : second)
            if (!(p > 0 && p < 1)) {
                out.message = "The Percentage data must be between 0 and 1.";
                return out;
            }
        if (std::fabs(sb - 1) > kProportionSumTolerance) {
            out.message = "The Sum of the percentages is not 1! (" + GeneralNumberText(sb) + ")";
            return out;
        }
        if (!(sa > 0)) {
            out.message = "The counts add up to 0.";
            return out;
        }
        for (int i = 0; i < n; ++i) {
            const double e = sa * second[i];
            chi += (first[i] - e) * (first[i] - e) / e;
        }
        break;
    }
    }
    // Counts near 1e200 overflow when squared, leaving infinity or NaN.
    if (!std::isfinite(chi)) {
        out.message = "The counts are too large for the test.";
        return out;
    }
    out.chiSquare = chi;
    out.df = n - 1;
    // One category leaves df = 0 and no p-value; the grid shows 0 then.
    out.p = ResultOr(ChiSquareUpperP(out.df, chi), 0);
    return out;
}

} // namespace statrix::tools
