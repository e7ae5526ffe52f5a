// The level layout of the factorial table's slots, as the DOE effects graph reads it.
#pragma once

#include "factorial/factorcoding.h"
#include "factorial/interactions.h"

namespace statrix {

// The layout the DOE effects graph reads: the number of main-effect columns (1 + every factor
// level) and, per coded interaction with cells, its first slot, level counts and the second
// factor's level names.
LevelLayout LevelLayoutOf(const FactorCoding& coding, const InteractionList& list);

} // namespace statrix
