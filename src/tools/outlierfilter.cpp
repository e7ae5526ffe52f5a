// The outlier filter.
#include "tools/outlierfilter.h"

#include "numeric/numbertext.h"
#include "numeric/orderstatistics.h"

#include <algorithm>
#include <optional>

namespace statrix::tools {

namespace {

// The values a filter keeps with "Exclude": inside the typed bounds (strictly), or not beyond
// the fences by the rule the input table colours outliers with (a value on a fence is no
// outlier).
struct Range {
    bool hasLow = false, hasHigh = false;
    double low = 0, high = 0;
    // Set only for the outlier kinds, and only when the input has a value. Once set, Inside
    // ignores low and high.
    std::optional<OrderStatistics> fences;
    bool extreme = false;
    bool Inside(double v) const {
        if (fences) return !(extreme ? BeyondExtremeFences(*fences, v) : BeyondFences(*fences, v));
        return (!hasLow || v > low) && (!hasHigh || v < high);
    }
};

} // namespace

// Works in two passes, because the fences depend on the whole column: the first collects the
// values, the second decides row by row. It only plans the writes; data stays unchanged.
FilterPlan PlanFilter(const DataTable& data, int input, int output, const FilterRequest& request) {
    FilterPlan plan;
    const int last = std::max(LastInputRow(data, input), 1);
    // Indexed by row number like present, so slots 0 and 1 stay unused.
    std::vector<double> values(static_cast<std::size_t>(last) + 1, 0.0);
    std::vector<bool> present(values.size(), false);
    std::vector<double> sorted{0.0}; // DescribeSorted reads x[1..n]
    for (int r = 2; r <= last; ++r) {
        double v = 0;
        if (!InputNumber(data, input, r, v)) continue;
        values[r] = v;
        present[r] = true;
        sorted.push_back(v);
    }

    Range range;
    bool unchanged = false; // "Min/max" without bounds
    switch (request.kind) {
    case FilterKind::AllOutliers:
    case FilterKind::ExtremeOutliers: {
        const int n = static_cast<int>(sorted.size()) - 1;
        // Without values the fences stay unset, which is harmless: no row is present, so Inside is
        // never called.
        if (n >= 1) {
            std::sort(sorted.begin() + 1, sorted.end());
            range.fences = DescribeSorted(sorted.data(), n);
            range.extreme = request.kind == FilterKind::ExtremeOutliers;
        }
        break;
    }
    case FilterKind::MinMax: {
        // Returns true for a blank text too, leaving has false; false means plan.message is set.
        auto bound = [&](const std::string& text, const char* name, bool& has, double& value) {
            if (text.find_first_not_of(" \t") == std::string::npos) return true;
            const ParsedNumber parsed = ParseNumber(text);
            if (!parsed.valid) {
                plan.message = std::string("\"") + name + "\" is not a number.";
                return false;
            }
            has = true;
            value = parsed.value;
            return true;
        };
        // Min is checked first, so if both texts are bad only its message appears. The plan
        // returns with no cells.
        if (!bound(request.minText, "Min", range.hasLow, range.low) ||
            !bound(request.maxText, "Max", range.hasHigh, range.high))
            return plan;
        unchanged = !range.hasLow && !range.hasHigh;
        break;
    }
    case FilterKind::ZeroValues:
        break;
    }

    // Rows of the output column below the input's data are emptied as well.
    const int lastRow = std::max(last, LastInputRow(data, output));
    for (int r = 2; r <= lastRow; ++r) {
        // The test on last must come first, since present ends at that row.
        if (r > last || !present[r]) {
            plan.cells.push_back({r, {}});
            continue;
        }
        const double v = values[r];
        bool keep = false;
        if (request.kind == FilterKind::ZeroValues) {
            keep = v != 0;
        } else if (unchanged) {
            // No entry at all, unlike an empty text, which would clear the cell.
            continue;
        } else {
            // Equality flips the choice for "Copy": with bounds 2 and 5, the value 7 is not
            // inside, so keepInside true drops it and false keeps it.
            keep = range.Inside(v) == request.keepInside;
        }
        plan.cells.push_back({r, keep ? GeneralNumberText(v) : std::string()});
    }
    return plan;
}

} // namespace statrix::tools
