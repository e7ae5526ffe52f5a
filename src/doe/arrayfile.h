// Array files: the runs of a catalogue design (or of a hand-edited file in the same format) and
// `LoadArrayFile`, which writes them into the FactorialTable with their replicates.
//
// Format: line 1 "<%Input%>", line 2 a name line (not read), one run per line (level texts
// separated by ",", double quotes removed), and "<%End%>".
#pragma once

#include "workspace/workspace.h"

#include <filesystem>
#include <string>
#include <vector>

namespace statrix {

struct ArrayFile {
    enum class Status {
        Runs,      // the runs were read
        NotInput,  // the first line is not "<%Input%>": no run is loaded
        FileError, // missing or unreadable file
        TooLarge,  // more runs, factors or bytes than the table can take
        Ragged,    // a run misses a level: no run is loaded
    };
    Status status = Status::NotInput;
    std::vector<std::vector<std::string>> runs; // level texts of factor columns 1, 2, ...
    int factors = 0;                            // the last column any run fills with a text
    std::string message;                        // for FileError, TooLarge and Ragged
};

// Reads the runs: the lines from line 3 up to the first "<%End%>" (or to the end of the file,
// where empty last lines are not runs). Lines end with LF or CR LF; a UTF-8 byte order mark
// before "<%Input%>" is skipped. Every run must give a level to every factor: a run with fewer
// level texts than the widest one, or an empty text among them, makes the file Ragged.
ArrayFile ReadArrayFile(const std::filesystem::path& file);

// The message when `runs` base runs repeated `replicates` times, or `factors` columns, do not
// fit the FactorialTable; empty when they fit.
std::string CheckTableFits(long long runs, int replicates, int factors);

// Writes base run t (from 0) of replicate h (from 0) into row 2 + h N + t, field n into column n;
// an empty field writes an empty cell. The caller has checked that the runs fit.
void WriteArrayRuns(TextGrid& factorial, const ArrayFile& file, int replicates);

struct ArrayLoad {
    bool loaded = false;  // runs were written (none for a file that is not an array file)
    bool changed = false; // the table was changed
    std::string message;  // to show when not empty
};

// `LoadArrayFile`: reads the file and, when its runs with their replicates fit the table, writes
// them. A file that does not fit (more than 63 factors, more than 1000 rows with the replicates)
// or a replicate count below 1 changes nothing and gives a message; so do a missing file and a
// ragged one.
ArrayLoad LoadArrayFile(Workspace& ws, const std::filesystem::path& file, int replicates);

} // namespace statrix
