// The result grids of the hypothesis tests: each result record written as the shown texts, the
// full-precision values behind them and the colours of their cells, one grid that the test
// windows and statrix-cli show alike. Estimates are written with `decimals` decimals (the main
// window's), test statistics with 3, p-values as PValueText writes them with 4; an open end of
// a one-sided interval reads "-inf" or "inf". A refused input writes the headings and the
// message in a row "Message".
#pragma once

#include "presentation/toolgrid.h"
#include "tools/equivalence.h"
#include "tools/exacttests.h"
#include "tools/groupcomparisons.h"
#include "tools/meantests.h"
#include "tools/powersamplesize.h"
#include "tools/rankcorrelation.h"
#include "tools/toleranceintervals.h"

namespace statrix::tools {

void WriteOneSampleGrid(ToolGrid& grid, const OneSampleResult& r, const TestSettings& settings,
                        int decimals);
void WritePairedGrid(ToolGrid& grid, const PairedResult& r, const TestSettings& settings,
                     int decimals);
void WriteTwoSampleGrid(ToolGrid& grid, const TwoSampleResult& r, const TestSettings& settings,
                        int decimals);

// The groups (N, mean, StDev, interval), then the pooled StDev, R² and the ANOVA's F and p.
void WriteGroupTableGrid(ToolGrid& grid, const GroupTable& t, double confidence, int decimals);
void WriteWelchAnovaGrid(ToolGrid& grid, const WelchAnovaResult& r);
// Bartlett's test beside the multiple Levene test of the same groups.
void WriteBartlettGrid(ToolGrid& grid, const BartlettResult& r, const MultiLeveneResult& levene);
// The pairs (difference, SE, t, DF, adjusted p, simultaneous interval), then the groups with
// their grouping letters.
void WriteComparisonsGrid(ToolGrid& grid, const MultipleComparisons& c, int decimals);
// The groups' medians and mean ranks with H, then Dunn's pairs.
void WriteRankComparisonsGrid(ToolGrid& grid, const RankComparisons& r, int decimals);

void WriteFisherGrid(ToolGrid& grid, const FisherResult& r);
void WriteBinomialGrid(ToolGrid& grid, const BinomialResult& r, const TestSettings& settings);
void WriteTwoProportionsGrid(ToolGrid& grid, const TwoProportionsResult& r,
                             const TestSettings& settings);
// The observed counts, the expected counts and the contributions, one block each, then χ², DF,
// p and the warning about small expected counts.
void WriteIndependenceGrid(ToolGrid& grid, const IndependenceResult& r,
                           const std::vector<std::string>& columnNames, int decimals);

// The samples, the two one-sided tests (t, DF, p), then the estimate, the limits, the 1 − 2α
// interval, the TOST p and the conclusion.
void WriteEquivalenceGrid(ToolGrid& grid, const EquivalenceResult& r, int decimals);
// The sample, the normal intervals (k and limits; two-sided exact and Howe's) and the
// nonparametric one, with its achieved confidence and coverage and the N it needs.
void WriteToleranceGrid(ToolGrid& grid, const ToleranceResult& r, int decimals);
// Pearson's and Spearman's coefficients with p and interval, then the pairs, S and how
// Spearman's p was found.
void WriteRankCorrelationGrid(ToolGrid& grid, const RankCorrelationResult& r,
                              const TestSettings& settings);
// The settings and the solution (the whole sample size with the achieved power, the exact
// one), then the power curve's points.
void WritePowerGrid(ToolGrid& grid, const PowerResult& r, const PowerSettings& settings,
                    int decimals);

} // namespace statrix::tools
