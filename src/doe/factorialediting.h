// Editing of the factorial table beside typing: deleting a factor column, combining two factor
// columns into one factor, and the level grid of the Rename and Block Level windows with the
// renaming of levels. The operations change the workspace; the caller recalculates.
#pragma once

#include "factorial/doestate.h"
#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace statrix {

constexpr int LevelGridLevels = 11; // level names 1 to 11 of each factor show in the level grid

// Deletes factor column `column` (1 to 63): the columns to its right move one to the left with
// their names and runs, the last column becomes empty, and the interaction list is emptied since
// its column numbers no longer hold. False (nothing changes) for a column outside the table.
bool DeleteFactorColumn(Workspace& ws, DoeState& doe, int column);

struct CombineOutcome {
    bool changed = false;
    std::vector<int> deletedColumns; // right to left, as deleted
};

// "Combine Columns": codes the table with the preview of `first` and `second` (so the check
// marks the columns confounded with the combination when "Check" is ticked), writes into `first`
// the number (l1 - 1) * N2 + l2 of every run in which both columns hold a level, then deletes,
// from the right, `second` and every column the check marked as confounded with the combination.
// A column combined with itself, or a column outside the table, changes nothing.
CombineOutcome CombineFactorColumns(Workspace& ws, DoeState& doe, int first, int second);

// The level grid: entry j (1 to the coded table columns) is factor j, with its name at index 0
// and its level names 1 to 11 at indices 1 to 11; entry 0 is empty.
using LevelGrid = std::vector<std::vector<std::string>>;
LevelGrid LevelGridOf(const FactorCoding& coding);

// Renames levels: every run cell of factor column j whose text is level name l of the coding
// (l within the grid) takes the grid's text for (j, l); names (index 0) are not applied. Returns
// whether a cell changed.
bool RenameLevels(Workspace& ws, const FactorCoding& coding, const LevelGrid& grid);

} // namespace statrix
