// Test output for an interaction row: its names and numbers by member, so a failed comparison
// shows which number differs.
#pragma once

#include "factorial/interactions.h"

#include <ostream>

namespace statrix {

inline void PrintTo(const InteractionRow& row, std::ostream* out) {
    *out << "{\"" << row.name1 << "\", \"" << row.name2 << "\", column1 " << row.column1
         << ", column2 " << row.column2 << ", unused3 " << row.unused3 << ", unused4 "
         << row.unused4 << ", startSlot1 " << row.startSlot1 << ", startSlot2 " << row.startSlot2
         << ", count1 " << row.count1 << ", count2 " << row.count2 << ", cellCount "
         << row.cellCount << ", startSlot " << row.startSlot << "}";
}

} // namespace statrix
