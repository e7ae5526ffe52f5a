// The workspace actions of the main window that compute nothing: table shapes, the reset of File
// "New", linked widths, cell edits and the columns to read again.
#pragma once

#include "workspace/workspace.h"

#include <string>

namespace statrix {

// The main window's creation steps that concern the workspace: table shapes of Basic mode,
// letters, "Name", row numbers, result table labels, GRR table defaults, widths; clears
// DocumentModified and sets EditPending. The caller then builds the result table and runs
// the recalculation with its font.
void InitialiseWorkspace(Workspace& ws);

// File "New", loading a document, importing CSV: empties the data and selects Basic mode.
void ResetWorkspace(Workspace& ws);

// The table shapes (column and row counts) of the current mode.
void ApplyModeShape(Workspace& ws);

// Linked widths: in Basic and Weibull modes each result column takes the width of the input
// column above it, in GRR and DOE modes that of the level strip column (strip column c - 1);
// input columns are never narrower than 60 pixels. Records the widths in ColumnWidths and
// returns true when a result column width changed (the caller then rebuilds the result table).
bool LinkResultWidths(Workspace& ws);

// Forces input column c, or every column, to be read again at the next recalculation (clipboard
// actions, column insert and delete, "Not normally distributed", documents).
void InvalidateColumn(Workspace& ws, int c);
void InvalidateAllColumns(Workspace& ws);

// The working values restored from the parsed input values: every cell with a number in
// CellTextCache, in the columns the input table shows, gets CellValues from CellValuesBackup and
// CellValid set, in working arrays emptied first. Used when a mode ends as Basic or Weibull,
// after the mode's shape is applied.
void RestoreWorkingValues(Workspace& ws);

enum class TableId { Input, Result, Factorial, Grr, Weibull };
// A cell edited by the user: sets EditPending and DocumentModified, and for an input cell forces
// its column to be read again.
void MarkCellEdited(Workspace& ws, TableId table, int col, int row);

} // namespace statrix
