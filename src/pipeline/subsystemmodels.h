// The models the recalculation works on beside the workspace: the DOE state the GRR and DOE modes
// code and group the factorial table with, and what the GRR analysis leaves for the GrrTable.
#pragma once

#include "factorial/doestate.h"
#include "grr/grrmodel.h"

namespace statrix {

struct SubsystemModels {
    // The interaction list, blocked levels, coding and check marks of the factorial table.
    DoeState doe;
    // GRR mode: the last analysis and the values behind its cells, which the GrrTable's colours
    // and layout follow.
    GrrResults grr;
    // GRR and DOE modes: the levels are over the limit the level strip shows, and the box
    // saying so has been shown.
    // "Amount of levels is too high." is a message box only when the levels go over the limit;
    // while they stay over it the window shows it as a status text.
    bool levelsOverLimit = false;
};

} // namespace statrix
