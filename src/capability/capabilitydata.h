// The data of a capability study as it stands in the workspace: one column of values, single or
// in subgroups of a constant size or by a column of subgroup IDs (read as the control charts read
// them), with the tolerance limits and the target given or else the tolerances typed in the
// result table ("Min Tol.", "Max Tol.", "Nominal").
#pragma once

#include "capability/capability.h"
#include "workspace/workspace.h"

#include <optional>
#include <string>

namespace statrix::capability {

struct CapabilityLayout {
    int column = 0;         // the values
    int subgroupSize = 0;   // consecutive values in subgroups of this many; 0: none
    int subgroupColumn = 0; // consecutive rows with the same text here form a subgroup
};

// The limits and target the user gave; each empty one may come from the result table.
struct CapabilityLimits {
    std::optional<double> lsl, usl, target;
};

struct CapabilityData {
    std::string message; // why the data cannot be read; empty when they were
    CapabilityInput input;
};

// Reads the values of `layout` into the input (with the options of `options`, its subgroups,
// column and limits replaced). When `given` has neither limit, both limits and the target come
// from the column's tolerance cells of the result table (a note says so); a nominal value that
// does not lie strictly inside the limits (a base dimension with a one-sided tolerance, say) is
// not taken as the target. A target given alone is kept with the table's limits.
CapabilityData ReadCapabilityData(const DataTable& data, const ShownTables& tables,
                                  const CapabilityLayout& layout, const CapabilityLimits& given,
                                  const CapabilityInput& options);

} // namespace statrix::capability
