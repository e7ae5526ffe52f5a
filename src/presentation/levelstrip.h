// The LevelStrip texts: per slot the factor name (row 1) and the level name (row 2).
#pragma once

#include "factorial/factorcoding.h"
#include "factorial/interactions.h"
#include "workspace/textgrid.h"

namespace statrix {

// Empties rows 1 and 2 and writes "All factors" over slot 0, then every factor level and every
// interaction cell over its slot ("int " + the two names for an interaction, its two level names
// joined by " - "). Slots beyond the strip's columns are not written.
void WriteLevelStrip(TextGrid& strip, const FactorCoding& coding, const InteractionList& list);

} // namespace statrix
