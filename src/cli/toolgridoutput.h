// The result grid of a tool window on stdout: tab-separated lines as the window shows them, or
// one JSON object {"rows": [...], "grid": [...]}.
#pragma once

#include "presentation/toolgrid.h"

#include <string>

namespace statrix::cli {

// Every grid row as one line, its cells separated by tabs.
std::string GridText(const tools::ToolGrid& grid);

// {"rows": [{"row": r, "source": label, key: value, ...}, ...], "grid": [[cells], ...]}: one
// entry in "rows" per grid row that is not a heading row, `row` its index in "grid"; each cell of
// columns 1 and above under its heading in lower case ("value" for an unheaded first column,
// "column N" for other unheaded ones): a number at full precision, a text as a string, an empty
// cell as null.
std::string GridJson(const tools::ToolGrid& grid);

// Prints the grid in either form.
void PrintGrid(const tools::ToolGrid& grid, bool json);

} // namespace statrix::cli
