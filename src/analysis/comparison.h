// Two-sample comparisons of each analysis column with the column named in its "Compare with"
// cell: difference of means, t-tests with their required sample size, F test, Mann-Whitney /
// Wilcoxon signed-rank and Levene tests.
#pragma once

#include "workspace/workspace.h"

namespace statrix {

// Unused ColumnStats slots in which the rank tests and the correlation remember the reference
// column they were last computed against: a pair whose two columns did not change is skipped
// only while it is still the same pair.
constexpr int RankTestReferenceSlot = 52;
constexpr int CorrelationReferenceSlot = 53;

// Field 46 (Levene p) when the test gave no result: no spread of |x − median| inside either
// column. No p can be 2, so the result table leaves the Levene cells empty.
constexpr double kLeveneNoResult = 2;

// Reference column (field 6) from the "Compare with" row, normalised in place, and the
// difference of means (field 7), which needs values in both columns (0 otherwise).
void CompareColumns(Workspace& ws);
// t statistic, degrees of freedom, p (fields 8, 19, 9) and the sample size (field 36).
void ComputeTTests(Workspace& ws);
// F test (fields 13, 14, 42), when "Not normally distributed" is not ticked.
void ComputeFTests(Workspace& ws);
// Mann-Whitney or signed-rank z and p (fields 43, 44) and Levene F and p (45, 46).
void ComputeMannWhitneyAndLevene(Workspace& ws);

} // namespace statrix
