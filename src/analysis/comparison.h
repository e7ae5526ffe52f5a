// Two-sample comparisons of each analysis column with the column named in its "Compare with"
// cell: difference of means, t-tests with their required sample size, F test, Mann-Whitney /
// Wilcoxon signed-rank and Levene tests.
#pragma once

#include "workspace/workspace.h"

namespace statrix {

// The reference column of each analysis column from the "Compare with" row, normalised in
// place, and the difference of means, which needs values in both columns.
void CompareColumns(const ShownTables& tables, AnalysisState& analysis);
// Welch's or the one-sample t-test and its required sample size.
void ComputeTTests(const WorkspaceSettings& settings, AnalysisState& analysis);
// F test, when "Not normally distributed" is not ticked.
void ComputeFTests(const WorkspaceSettings& settings, AnalysisState& analysis);
// Mann-Whitney or signed-rank z and p, and Levene F and p, when it is.
void ComputeMannWhitneyAndLevene(AnalysisState& analysis);

} // namespace statrix
