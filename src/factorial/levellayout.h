// The level layout of the factorial table's slots, as the DOE effects graph reads it.
#pragma once

#include "factorial/factorcoding.h"
#include "factorial/interactions.h"

namespace statrix {

// The layout the DOE effects graph reads: the number of main-effect columns (1 + every factor
// level), the natural order of every factor's levels and, per coded interaction with cells, its
// first slot, level counts and the second factor's level names. The order in which a factor's
// levels are plotted: level numbers (from 1) sorted by their value when every level name is a
// number (ties keep the order of the design), else the order of the design.
std::vector<int> NaturalLevelOrder(const std::vector<std::string>& names);

LevelLayout LevelLayoutOf(const FactorCoding& coding, const InteractionList& list);

} // namespace statrix
