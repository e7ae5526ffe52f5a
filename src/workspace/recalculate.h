// The recalculation pipeline and the workspace actions of the main window that are not drawing.
#pragma once

#include "numeric/numbertext.h"
#include "workspace/workspace.h"

#include <functional>
#include <string>

namespace statrix {

// What the pipeline asks of the window it runs under (all optional; headless callers pass none).
struct RecalcHooks {
    std::function<void()> drawGraphs;  // redraw the graph strip (and the big graph when shown)
    std::function<void()> applyLayout; // lay the window out for the mode (ApplyLayout)
};

// The main window's creation steps that concern the workspace: table shapes of Basic mode,
// letters, "Name", row numbers, result table labels, GRR table defaults, widths; clears
// DocumentModified and sets EditPending. The caller then builds the result table and runs
// Recalculate with its font.
void InitialiseWorkspace(Workspace& ws);

// File "New", loading a document, importing CSV: empties the data and selects Basic mode.
void ResetWorkspace(Workspace& ws);

// Rereads the input table and recomputes everything that depends on data; skips the costly
// per-column steps for columns whose mean and n did not change. `resultFont` measures the
// result table's number cells.
void Recalculate(Workspace& ws, const TextMeasure& resultFont, const RecalcHooks& hooks = {});

// The table shapes (column and row counts) of the current mode.
void ApplyModeShape(Workspace& ws);

extern const char* const kModeRefusedMessage;
// Switches the statistical mode; returns false (and stays in Basic mode) when the input table
// is too large for GRR or DOE mode, in which case the caller shows kModeRefusedMessage.
bool SwitchMode(Workspace& ws, StatMode requested, const TextMeasure& resultFont,
                const RecalcHooks& hooks = {});

// The "Decimals" box: a text that is not an integer becomes "0"; returns the text to show.
// Rewrites every input number from its full-precision value and rebuilds the result table.
std::string SetDecimals(Workspace& ws, const std::string& text, const TextMeasure& resultFont);

// Linked widths: in Basic and Weibull modes each result column takes the width of the input
// column above it, in GRR and DOE modes that of the level strip column (strip column c - 1);
// input columns are never narrower than 60 pixels. Records the widths in ColumnWidths and
// returns true when a result column width changed (the caller then rebuilds the result table).
bool LinkResultWidths(Workspace& ws);

// Forces input column c, or every column, to be read again at the next recalculation (clipboard
// actions, column insert and delete, "Not normal distributed", documents).
void InvalidateColumn(Workspace& ws, int c);
void InvalidateAllColumns(Workspace& ws);

// The working values restored from the parsed input values: every cell with a number in
// CellTextCache gets CellValues from CellValuesBackup and CellValid set (Basic mode empties the
// working arrays first). Used when a mode ends as Basic or Weibull.
void RestoreWorkingValues(Workspace& ws);

enum class TableId { Input, Result, Factorial, Grr, Weibull };
// A cell edited by the user: sets EditPending and DocumentModified, and for an input cell forces
// its column to be read again.
void MarkCellEdited(Workspace& ws, TableId table, int col, int row);

} // namespace statrix
