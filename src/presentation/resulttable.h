// The result table: formatting the column results into the rows chosen by the twelve group
// selectors, with the marks and bands that colour it, and the colouring rules of the input table.
#pragma once

#include "numeric/numbertext.h"
#include "workspace/cellstyle.h"
#include "workspace/workspace.h"

#include <array>
#include <cstdint>
#include <string>

namespace statrix {

// The 14 items of a result group selector; the not-normal list has "Diff Median" as item 6.
const std::array<std::string, ResultGroupItems>& ResultGroupList(bool notNormal);

// Rebuilds rows 4 and below (8 and below in Weibull mode), ResultMarks and ResultBands.
void BuildResultTable(Workspace& ws, const TextMeasure& resultFont);
// Rows 1 to 3 ("Nominal", "Max Tol.", "Min Tol.") of the result columns: every tolerance read into
// Tolerances shown with the current decimals fitted to the column (the text kept as its `shown`),
// a cell without one emptied.
void WriteToleranceCells(Workspace& ws, const TextMeasure& resultFont);
// Row 0 ("Compare with") of the analysis columns: letters in upper case, a cell that holds no
// letters emptied.
void WriteCompareWithCells(Workspace& ws);
// The three rows of the "% Cp Cpk" group ("% out of tol", "Cp", "Cpk") starting at firstRow:
// cells and marks of every result column (the labels are written by the caller); with a font the
// numbers are fitted to their columns.
void WriteCapabilityCells(Workspace& ws, int firstRow, const TextMeasure* resultFont = nullptr);
// The four rows of the "Correlation" group ("Correl r", "Correl pairs", "Correl p",
// "Regression") starting at firstRow: cells and marks of every result column; with a font the
// numbers are fitted to their columns.
void WriteCorrelationCells(Workspace& ws, int firstRow, const TextMeasure* resultFont = nullptr);

// Why the result table does not take `text` typed into cell (col, row), empty when it does: the
// result rows are computed, "Compare with" takes a column's letters and the tolerances a number
// (an empty text clears any of these).
std::string ResultEntryRefusal(const Workspace& ws, int col, int row, const std::string& text);

// The tooltip of result table row `row` (its label and cells), empty for rows without one: the
// "Cp" and "Cpk" rows say which standard deviation they use.
std::string ResultRowToolTip(const Workspace& ws, int row);

// Colours of result table cell (col >= 1, row).
CellStyle ResultCellStyle(const Workspace& ws, int col, int row);

// Colours of an input table data cell: silver for an outlier, gray for an extreme outlier,
// red letters outside a filled tolerance (Basic mode); silver for a suspension (Weibull mode);
// red letters in a run that a blocked level excludes (GRR and DOE modes).
CellStyle InputCellStyle(const Workspace& ws, int col, int row);
// Whether run row `row` is excluded by a blocked level (GRR and DOE modes).
bool RunExcluded(const Workspace& ws, int row);

} // namespace statrix
