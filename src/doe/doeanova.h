// The analysis of variance of a designed experiment from its level groups: one row per factor
// column and per interaction, the error and the total, with pooling of rows into the error and
// the predicted response of a confirmation run at chosen levels. The user's entries (pool mark,
// chosen level, effect) live in columns 6 to 8 of the ANOVA grid and stay on their row numbers.
#pragma once

#include "doe/doestate.h"
#include "workspace/textgrid.h"
#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace statrix {

// Columns of the ANOVA grid.
namespace anova {
enum Column : int {
    Name = 0,
    Df = 1,
    Ss = 2,
    Ms = 3,
    F = 4,
    P = 5,
    Pool = 6,
    Level = 7,
    Effect = 8,
};
constexpr int ColumnCount = 9;
} // namespace anova

// A level of a factor, or a cell of an interaction, that a confirmation run can choose: its name
// and its effect. A level's effect is the mean of its level group minus the grand mean; a cell's
// is its mean less the means of its two levels plus the grand mean, so that the two levels and
// their cell predict the cell mean in a balanced design. Levels without values have no effect
// and are not offered.
struct AnovaLevel {
    std::string name;
    double effect = 0;
};

struct DoeAnovaRow {
    enum Kind { Factor, Interaction, Error, Total };
    Kind kind = Factor;
    std::string name;
    bool hasSs = false; // DF and SS (factor and interaction rows that take part; "e"; "Total")
    // A factor or interaction row whose levels explain nothing the rows above it have not
    // explained (confounded with them): no DF and no SS, "aliased" in the SS column.
    bool aliased = false;
    double df = 0, ss = 0;
    bool hasMs = false;
    double ms = 0;
    bool hasF = false; // F and its p
    double f = 0, p = 0;
    // The user's entries (factor and interaction rows): the pool mark, the chosen level as shown
    // and the number the effect column stands for (full precision when it is the program's own
    // text for the chosen level, else the typed number).
    bool pooled = false;
    std::string level;
    bool hasEffect = false;
    double effect = 0;
    std::vector<AnovaLevel> levels; // the levels the confirmation run may choose, in level order
};

struct DoeAnova {
    // False when "All factors" holds fewer than 2 values: only the row names are known.
    bool calculated = false;
    double mean = 0;       // grand mean of "All factors"
    double prediction = 0; // mean + the effects of the factor and interaction rows
    // Grid rows 1 to F + I + 2: the factor columns, the interactions in list order, "e", "Total".
    std::vector<DoeAnovaRow> rows;
};

// The ANOVA of the level groups the last recalculation built (the summaries of the analysis
// columns), with the pool marks, chosen levels and effects of `table` (columns 6 to 8).
//
// The rows are fitted one after the other in grid order (sequential sums of squares). DF of a
// row: the independent columns its levels (or cells) add to the rows above it, so only levels
// holding values count (a blocked level, or one whose runs have no response, adds none) and a
// row confounded with the rows above adds none and is aliased. SS of a row: in an orthogonal
// design the level-mean formula SS = sum n_l (ybar_l - ybar)^2 over the levels holding values
// (for an interaction that of its cells less those of its two factors), which equals the
// textbook T_l^2 / n_l - T^2 / N without the loss of digits of the difference of two large sums;
// otherwise the part of the response the row adds to the fit. An interaction takes part only
// when every cell holds values. The total SS is the corrected sum of squares of "All factors";
// the error takes what the rows that are not pooled leave of it, never below 0 DF or SS.
// F = MS / MS_e with p the upper tail of F(DF, DF_e), for rows not pooled with DF and SS above 0,
// when the error has DF and a mean square above 0.
DoeAnova CalculateDoeAnova(const Workspace& ws, const DoeState& doe, const TextGrid& table);

// Writes the row names and columns 1 to 5 of every row, and the prediction into the effect
// column of "Total"; sets the grid to F + I + 3 rows. The user's columns 6 to 8 of the factor and
// interaction rows are left as they are; "e" and "Total" hold none (KeepEntriesOnModelRows).
// SS, MS, F and effects with `decimals` decimals, p with 2, DF as integers.
void WriteDoeAnova(TextGrid& table, const DoeAnova& anova, int decimals);

// Empties the pool mark and chosen level of every row below the factor and interaction rows of
// `anova` ("e", "Total" and any row beyond), and the effect of every such row but "Total", whose
// effect column is the prediction. Entries left there by an earlier design with more rows would
// otherwise show on the error and total rows and be saved with the document.
void KeepEntriesOnModelRows(TextGrid& table, const DoeAnova& anova);

// Writes the row names of `anova` into column 0, leaving columns 1 to 8 as they are (a document
// stores the grid without its names). A grid with fewer than F + I + 3 rows was not calculated for
// this design: its names are emptied.
void NameAnovaRows(TextGrid& table, const DoeAnova& anova);

// Empties the user's columns 6 to 8 of every row: a new design's rows are other factors, so the
// pool marks and confirmation levels of the last one do not apply to it.
void ClearAnovaEntries(TextGrid& table);

// The item text of a level in the drop-down list: the name, two blanks and the effect in
// brackets with `decimals` decimals.
std::string AnovaLevelItem(const AnovaLevel& level, int decimals);

// Whether grid row `row` (from 1) is a factor or interaction row, the rows the user can pool and
// choose a level for.
bool IsModelRow(const DoeAnova& anova, int row);

// Writes the choice of level item `item` of grid row `row` (0: none, else level item - 1) into
// columns 7 and 8: the item text and the level's effect, or two empty cells.
void ChooseAnovaLevel(TextGrid& table, const DoeAnova& anova, int row, int item, int decimals);

} // namespace statrix
