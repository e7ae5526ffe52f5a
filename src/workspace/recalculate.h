// The recalculation pipeline and the workspace actions of the main window that are not drawing.
#pragma once

#include "numeric/numbertext.h"
#include "workspace/workspace.h"

#include <functional>
#include <string>

namespace statrix {

// What the pipeline asks of the window it runs under (all optional; headless callers pass none).
struct RecalcHooks {
    std::function<void()> drawGraphs; // redraw the graph strip (and the big graph when shown)
};

// The main window's creation steps that concern the workspace: table shapes of Basic mode,
// letters, "Name", row numbers, result table labels, GRR table defaults, widths.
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

enum class TableId { Input, Result, Factorial, Grr, Weibull };
// A cell edited by the user: sets EditPending and DocumentModified, and for an input cell forces
// its column to be read again.
void MarkCellEdited(Workspace& ws, TableId table, int col, int row);

} // namespace statrix
