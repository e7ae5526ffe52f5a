// The GrrTable: the settings rows in their normal form, the results of a GRR analysis written
// below them, the colours and alignment its cells are drawn with and the widths of its columns.
#pragma once

#include "grr/grrmodel.h"
#include "numeric/numbertext.h"
#include "workspace/cellstyle.h"
#include "workspace/textgrid.h"

namespace statrix {

// Clears rows 3 and below, writes the labels "Minimum Tol.", "Maximum Tol.", "Min p", "Sigma",
// "Pool p" and "Method" and every settings cell as the general number text of its setting (empty
// for a limit that is absent; the method as "ANOVA" or "Avg&Range").
void WriteGrrSettings(TextGrid& grr, const GrrSettings& settings);

// Writes the analysis into rows 3 and below (cleared by `WriteGrrSettings`): the ANOVA
// table(s) from row 3, the variance block and the verdict legend below them. The variance block:
// "STDEV", "% Var", "% Tol", "% Contr" (share of the variance) and the interval of each standard
// deviation ("95% low", "95% high" at the analysis's confidence), then "ndc" and the "% GRR
// interval". SS, MS, F, the standard deviations and their bounds with `decimals` decimals, p and
// percentages with two, degrees of freedom as integers; "unbalanced: REML" or "Average & Range"
// beside the variance block's headings when the components are not the ANOVA's. `values`, when
// given, receives the full-precision p, "% Var" and
// "% Tol" behind the cells written, by (column, row).
void WriteGrrTable(TextGrid& grr, const GrrAnalysis& analysis, int decimals,
                   GrrCellValues* values = nullptr);

// The three layouts the drawing knows, with the rows of the standard study (two factor columns,
// one interaction).
enum class GrrLayout { Nested, CrossedRetained, CrossedRemoved };
GrrLayout GrrLayoutOf(bool destructive, bool interactionRetained);

// How a GrrTable cell (col >= 1) is drawn: its background, and whether its text is
// right-aligned. Settings cells light yellow; p values yellow below "Min p", teal otherwise;
// the colours judge the full-precision value of `values` where the cell has one (a p of 0.0475
// shown "0.05" is below a "Min p" of 0.05), else the cell's text;
// "% Var" and "% Tol" of "Total Gage R&R" yellow above 10 and red above 30; the legend's
// "10%-30%" yellow and ">30%" red. The rows of the layout's tables are right-aligned, except the
// table titles in column 1 of row 3 and, with the interaction pooled, row 11.
struct GrrCellLook {
    CellStyle style;
    bool rightAligned = false;
};
GrrCellLook GrrCellLookOf(const TextGrid& grr, const GrrCellValues& values, GrrLayout layout,
                          int col, int row);

// Every column as wide as its widest text in `font`, the table's font (at least the width it
// starts with: 120 pixels for the names, 60 for the others; the ANOVA titles span their table
// and do not count), so that no number is cut.
void FitGrrColumnWidths(TextGrid& grr, GrrLayout layout, const TextMeasure& font);

} // namespace statrix
