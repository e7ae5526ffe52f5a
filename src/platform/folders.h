// Where the program finds its files and keeps the user's, and the millisecond tick.
#pragma once

#include <cstdint>
#include <string>

namespace statrix {

// The folder "statrix" in the user's application-data folder, with a trailing separator:
// $XDG_CONFIG_HOME/statrix/ or ~/.config/statrix/ on Linux, the roaming application data
// (%APPDATA%\statrix\) on Windows. Empty when the system names no such folder. The folder is
// not created here.
std::string AppDataFolder();

// The folder of the running executable with a trailing separator; it holds the statistical
// tables, the design catalogue and the help pages. Needs a QCoreApplication.
std::string ProgramFolder();

// Milliseconds from a monotonic clock; only differences are meaningful.
std::int64_t MillisecondTick();

} // namespace statrix
