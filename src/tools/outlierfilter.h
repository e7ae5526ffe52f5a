// The outlier filter: one input column copied into another, keeping the values inside a range
// ("Exclude") or only those outside it ("Copy"), or leaving out the zeros.
#pragma once

#include "tools/inputwriting.h"
#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace statrix::tools {

// In the order of the window's list.
enum class FilterKind { AllOutliers, ExtremeOutliers, MinMax, ZeroValues };

struct FilterRequest {
    FilterKind kind = FilterKind::AllOutliers;
    bool keepInside = true; // "Exclude"; false: "Copy"
    std::string minText;    // "Min/max": the bounds as typed, empty for none
    std::string maxText;
};

struct FilterPlan {
    std::string message; // a bound that is not a number: nothing is written
    std::vector<CellWrite> cells;
};

// The new cells of column `output`, from the input column's full-precision values. The fences of
// the outlier kinds are those of the input column's own values (quartiles by halves, Q1 − 1.5
// IQR and Q3 + 1.5 IQR, 3 IQR for the extreme ones), in every mode; a value is an outlier when
// it lies strictly beyond a fence, as the input table marks it, so one on a fence is kept by
// "Exclude". The typed bounds of "Min/max" are strict: a value on a bound is outside. Rows
// without a value are emptied; "Min/max" without either bound leaves rows with a value
// unchanged.
FilterPlan PlanFilter(const DataTable& data, int input, int output, const FilterRequest& request);

} // namespace statrix::tools
