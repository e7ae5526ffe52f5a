// Weibull life data analysis (Weibull mode): Johnson's adjusted ranks for suspensions, Benard's
// median-rank positions, the rank regression of ln t on the Weibull probability scale, rank-based
// confidence bounds through the inverse incomplete beta function, and the times at fixed failure
// probabilities that result table rows 4 to 7 and the WeibullTable show.
#pragma once

#include "reliability/lifedata.h"
#include "workspace/editing.h"
#include "workspace/workspace.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace statrix {

// The 15 failure probabilities of the WeibullTable and of the plot's probability grid.
inline constexpr std::array<double, 15> ProbabilityGrid{
    0.005, 0.01, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.99, 0.999};

// The Weibull fit of one life test (one data column).
struct LifeFit {
    bool analysable = false; // n_f > 2, s > 0, more than two failures above 0 at differing
                             // times, and a regression that could be computed
    int m = 0;               // entries above 0: failures and suspensions
    int M = 0;               // failures used in the fit (time above 0)
    // Per failure used, in time order: its time, adjusted rank and plotting position F.
    std::vector<double> times;
    std::vector<double> ranks;
    std::vector<double> positions;
    double beta = 0;
    double eta = 0;
    double r2 = 0;
    double firstF = 0; // F_first, F_last: plotting positions of the first and last failure used
    double lastF = 0;
};

// The adjusted ranks, plotting positions and the fit of entries sorted ascending with their
// marks (1 suspension, 0 failure). Entries of 0 or below take no part: m counts only the entries
// above 0, and the ranks are their positions among them. `analysable` is the column's test
// (n_f > 2 and s > 0); when false only m is set.
// Entries of equal time must come failures first (the sort of the column sees to it).
LifeFit FitLifeData(std::span<const double> sorted, std::span<const int> marks, bool analysable);

// The fit of one column of the life data.
LifeFit FitLifeColumn(const LifeColumn& column);

// Column c passes the column's test (Weibull mode, after a recalculation).
bool LifeColumnAnalysable(const AnalysisState& analysis, int c);

// The time at which the fitted line reaches failure probability F: eta (-ln(1 - F))^(1/beta).
double FittedTime(const LifeFit& fit, double F);

// BoundTime: the p-quantile of the beta distribution of the rank that F stands for in Benard's
// formula, carried to a time through the fitted line.
double BoundTime(const LifeFit& fit, double F, double p);

// The confidence sides chosen by "Confidence %" and the bounds box ("Both", "Lower",
// "Upper"): bounds exist only for 0 < alpha < 1; "Both" takes alpha / 2 on each side.
struct ConfidenceSides {
    bool lower = false;
    bool upper = false;
    double pLower = 0; // alpha (or alpha / 2)
    double pUpper = 0; // 1 - alpha (or 1 - alpha / 2)
};
ConfidenceSides ConfidenceSidesFor(const std::string& confidencePercent, int bounds);
ConfidenceSides ConfidenceSidesFor(const WorkspaceSettings& settings);

// "Confidence %" on every change: a text that is not an integer from 0 to 100 becomes "90".
std::string CheckConfidenceEntry(const std::string& text);

// A bound curve: (F, time) through F_first, every grid probability strictly between F_first and
// F_last, and F_last.
struct CurvePoint {
    double F = 0;
    double time = 0;
};
std::vector<CurvePoint> BoundCurve(const LifeFit& fit, double p);

// The three lists of the WeibullTable for one analysable column, one entry per grid probability;
// nothing where the table stays empty (outside F_first..F_last, or a side not computed).
struct WeibullTimes {
    std::array<std::optional<double>, 15> lower;
    std::array<std::optional<double>, 15> mean;
    std::array<std::optional<double>, 15> upper;
};
WeibullTimes WeibullTableTimes(const LifeFit& fit, const ConfidenceSides& sides);

// The last column holding data (1 to 10 in Weibull mode, no further than the WeibullTable's
// columns), 0 when none: N_c.
int LastLifeColumn(const AnalysisState& analysis, const ShownTables& tables);

// The analysis of one column: its fit and, when analysable, the three lists of the WeibullTable.
struct LifeColumnResult {
    LifeFit fit;
    WeibullTimes times;
};

// The analysis of all the life data, column by column as in `LifeData`.
struct WeibullResults {
    std::vector<LifeColumnResult> columns;
    int lastUsed = 0; // N_c, as in `LifeData`
};
WeibullResults AnalyseLifeData(const LifeData& data, const ConfidenceSides& sides);

// WeibullAnalysis: fits every column of the workspace's life data (`ReadLifeData`) with the bounds
// of the settings and writes beta and eta into each column's Weibull results (none for a
// column without a fit); returns the results, which `WriteWeibullResults` and `WriteWeibullTable`
// (presentation/weibulltable.h) write into the result table and the WeibullTable.
WeibullResults WeibullAnalysis(Workspace& ws, const LifeData& data);

// "Fail" (0) and "Suspension" (1): marks every cell of the rectangle, empty cells too, and
// clears the change flags of every column so that all are read again, and marks the document
// modified (the marks are saved with it); the caller recalculates.
void MarkLifeCells(Workspace& ws, CellRect rect, int mark);

// "Copy &inc legend" of the WeibullTable: a line with, for each selected column, a TAB and its
// row-0 cell; then for each selected row its column-0 cell and, per selected column, a
// TAB and the cell. Every line ends with CR LF.
std::string CopyWeibullWithLegend(const ShownTables& tables, CellRect rect);

} // namespace statrix
