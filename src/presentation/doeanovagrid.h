// The DOE ANOVA grid (the document's ANOVA table and the grid of the "Anova" window): the rows
// of a DoeAnova written as texts, and the user's entries in columns 6 to 8 (pool mark, chosen
// level, effect), which stay on their row numbers, read into typed choices.
#pragma once

#include "doe/doeanova.h"
#include "factorial/doemodel.h"
#include "factorial/levelgroups.h"
#include "presentation/significance.h"
#include "workspace/textgrid.h"

#include <string>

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

// The user's entries of the model rows of `design` (grid rows 1 to F + I): a pool mark "p" or
// "P" (blanks around it allowed), the chosen level's text, and the effect. The effect stands for
// the chosen level's own effect (so it keeps full precision) while the level shows that level's
// item and the effect is the number in the item's brackets, or the text written for the level's
// effect with `decimals` decimals; any other effect text is the typed number, or none when it is
// no number. `design` gives the levels of the rows, as calculated without choices.
AnovaChoices ReadAnovaChoices(const TextGrid& table, const DoeAnova& design, int decimals);

// The ANOVA with the user's entries of `table` (ReadAnovaChoices), as the "Anova" window and the
// command line calculate it.
DoeAnova CalculateDoeAnovaOfTable(const DoeModel& model, const LevelGroups& groups,
                                  const TextGrid& table, int decimals);

// Writes the row names and columns 1 to 5 of every row, and the prediction into the effect
// column of "Total"; sets the grid to F + I + 3 rows and note rows below "Total" for the runs
// left out and, when the prediction does not start from the grand mean (a fitted model of
// unbalanced data), for the constant it starts from; the SS heading reads "Seq SS" for
// sequential sums of squares. The user's columns 6 to 8 of the factor and interaction rows are
// left as they are, but for a chosen level that stands for its own effect: its item and effect
// are rewritten with the effect of the model that predicts (which pooling a row of unbalanced
// data changes), so that "Total" adds the effects shown; "e", "Total" and the notes hold none
// (KeepEntriesOnModelRows). SS, MS and F with `decimals` decimals, or more to show
// three significant digits, the effects with `decimals`, p as PValueText writes it, DF as
// integers. A row that adds nothing to the rows above it reads "aliased" in the SS column, or "not
// estimable" for an interaction with empty cells; a level effect or prediction that the fitted
// model does not determine (empty interaction cells) reads "not estimable", with a note. Returns
// the significance of every p written, judged on its full-precision value.
SignificanceMarks WriteDoeAnova(TextGrid& table, const DoeAnova& anova, int decimals);

// Whether a note row below "Total" explains the prediction: when it adds effects (a chosen level
// or a typed effect of a row not pooled) to the constant of a fitted model that is not the grand
// mean, which the note then shows, or when the fitted model has no estimable constant (empty
// interaction cells), where the note says what is estimable.
bool HasPredictionNote(const DoeAnova& anova);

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
// brackets with `decimals` decimals, or "not estimable".
std::string AnovaLevelItem(const AnovaLevel& level, int decimals);

// Writes the choice of level item `item` of grid row `row` (0: none, else level item - 1) into
// columns 7 and 8: the item text and the level's effect, or two empty cells. Returns whether the
// chosen level's text changed.
bool ChooseAnovaLevel(TextGrid& table, const DoeAnova& anova, int row, int item, int decimals);

// Writes the pool mark of grid row `row`: "p" when pooled, else an empty cell. Returns whether
// the cell changed.
bool SetPoolMark(TextGrid& table, int row, bool pooled);

// Writes the effect the user typed into factor or interaction row `row` of `anova` ("Total"
// shows the prediction). Returns whether the cell changed.
bool EnterEffect(TextGrid& table, const DoeAnova& anova, int row, const std::string& text);

} // namespace statrix
