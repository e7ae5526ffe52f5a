// Where the program finds its files and keeps the user's, and the millisecond tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace statrix {

// The folder "statrix" in the user's application-data folder, with a trailing separator:
// $XDG_CONFIG_HOME/statrix/ or ~/.config/statrix/ on Linux, the roaming application data
// (%APPDATA%\statrix\) on Windows. Empty when the system names no such folder. The folder is
// not created here.
std::string AppDataFolder();

// The program's application-data folder for the files it keeps by itself (the recovery files of
// unsaved work), with a trailing separator: QStandardPaths' AppDataLocation, on Linux
// $XDG_DATA_HOME/Statrix/ or ~/.local/share/Statrix/, on Windows %APPDATA%\Statrix\. Empty when the
// system names none. Not created here.
std::string RecoveryFolder();

// The folder of the running executable with a trailing separator; it holds the statistical
// tables, the design catalogue and the help pages. Qt's application folder once a
// QCoreApplication exists; before that (statrix-cli starts without one) the executable's path as
// the system reports it, the same folder. Empty when neither is known.
std::string ProgramFolder();

// The start-up of the window and of statrix-cli alike: reads the statistical tables from the
// files "n", "a" and "x" in ProgramFolder() into the process-wide tables (LoadStatisticalTables).
// The files are the tables the program runs with; a file that is missing or broken leaves its
// built-in values and gives one message, returned for the caller to show.
std::vector<std::string> LoadProgramStatisticalTables();

// Milliseconds from a monotonic clock; only differences are meaningful.
std::int64_t MillisecondTick();

} // namespace statrix
