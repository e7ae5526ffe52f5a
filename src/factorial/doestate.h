// DoeState: what the DOE and GRR cores keep beside the workspace for the whole run (the
// interaction list, the blocked levels, the "Combine Columns" preview) and what every
// recalculation derives from the factorial table (the coding and the check marks). The main
// window owns one for the whole run and passes it to `Recalculate`; the Interactions, Block
// Level and Edit Factorial Array windows and the document reader work on the same object.
#pragma once

#include "factorial/arraycheck.h"
#include "factorial/factorcoding.h"
#include "factorial/interactions.h"
#include "factorial/levelgroups.h"

#include <string>
#include <vector>

namespace statrix {

struct DoeState {
    InteractionList interactions;
    BlockedLevels blocked;
    CombinePreview combinePreview;
    FactorCoding coding;
    ArrayMarks marks;
};

// The first step of the recalculation in GRR and DOE modes: `CodeFactorLevels`,
// `CodeInteractions`, `CheckArray` when "Check" is ticked (otherwise the marks are cleared) and
// the level layout the graphs read (ws.analysis.Levels); the recalculation writes the LevelStrip
// texts from the coding after it. Returns the messages to show: "Amount of levels is too high."
// when more slots are in use than the level strip shows (98) or a column holds more than 100
// distinct texts.
std::vector<std::string> CodeFactorialArray(Workspace& ws, DoeState& doe);

// "Check" ticked or unticked: clears all column marks; the caller recalculates and
// lays the window out again.
void SetCheckArray(Workspace& ws, DoeState& doe, bool checked);

// What a new workspace empties (`ResetWorkspace`): the blocked levels always, the interaction
// list when the workspace was not in Basic mode.
void ResetDoeState(DoeState& doe, StatMode modeBefore);

} // namespace statrix
