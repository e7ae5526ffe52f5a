// Undo and redo of the document's edits: which tables and values of the workspace and the
// document state the history compares, and the undo and redo that write a step back and
// recalculate (switching the mode back when the step switched it).
#pragma once

#include "documents/documentstate.h"
#include "pipeline/recalculate.h"
#include "workspace/edithistory.h"

namespace statrix {

// Registers with the history everything a user edits beside the input cells: the result
// table's settings rows and typed tolerances, the factorial table, the GRR settings cells, the
// pool, level and effect columns of the DOE ANOVA grid, the interaction list, the blocked levels
// and the mode.
void TrackDocumentEdits(EditHistory& history, Workspace& ws, DocumentState& doc);

// "Mode" as one step of its own: what was edited before becomes its own step, then the switch
// (SwitchMode) and what it normalised form the step "Mode". Returns SwitchMode's answer.
bool SwitchModeEdit(EditHistory& history, Workspace& ws, DocumentState& doc, StatMode requested,
                    const TextMeasure& resultFont, const RecalcHooks& hooks = {});

// Writes the last step back (UndoEdit) or the last undone step again (RedoEdit) and
// recalculates; the modified mark then tells whether the state differs from the saved one.
// Returns false when there is no step.
bool UndoEdit(EditHistory& history, Workspace& ws, DocumentState& doc,
              const TextMeasure& resultFont, const RecalcHooks& hooks = {});
bool RedoEdit(EditHistory& history, Workspace& ws, DocumentState& doc,
              const TextMeasure& resultFont, const RecalcHooks& hooks = {});

} // namespace statrix
