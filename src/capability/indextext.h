// The figures of a capability study as a text table for the clipboard (tab-separated, CR LF),
// which spreadsheets take cell by cell: the process data, every index with its estimate, its
// two-sided interval and its one-sided lower bound at the study's confidence level, Z.bench and
// the PPM figures. Numbers at full precision; a figure that was not computed is an empty cell.
#pragma once

#include "capability/capability.h"

#include <string>

namespace statrix::capability {

std::string CapabilityIndexText(const CapabilityResult& result);

} // namespace statrix::capability
