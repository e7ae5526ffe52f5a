// Which fields of a column's statistics record hold a computed statistic: the record keeps a
// placeholder (0, 1, or 2 for "no result") in every field a step did not compute, and readers
// that show the record as numbers (the command line's JSON report) tell the two apart here.
#pragma once

#include "workspace/workspace.h"

namespace statrix {

// Whether ColumnStats field `field` of analysis column c holds a computed value after the last
// recalculation, by the rules of the steps that write it: the counts (n, sum) always; the mean,
// order statistics and fences with a value; the standard deviation with two; capability with a
// spread and the tolerances it needs; the tolerances when typed; the comparison's fields when the
// compared pair qualifies for the test that writes them (the test of the chosen "Not normally
// distributed" setting, with the results shown); normality, shape, correlation and the Weibull
// fit when their steps ran and gave a result.
bool StatComputed(const Workspace& ws, int c, int field);

} // namespace statrix
