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
};

} // namespace statrix
