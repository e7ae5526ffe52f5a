// Generated full factorials (`GenerateFullFactorial`) and the checks of the level list that
// describes them (tab "Full Factorial" of the Array Selector).
#pragma once

#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace statrix {

extern const char* const kWrongLevelCountMessage; // "Wrong Input! It must be an integer 2...10"

// Entry n of the level list belongs to factor column n; 0 is an empty entry.
using LevelList = std::vector<int>;

// `GenerateFullFactorial`: all level combinations, factor A varying fastest, level texts "1" to
// "c", the whole design repeated `replicates` times below itself. Writes nothing and returns the
// message when the runs with their replicates exceed 1000 rows, an entry lies beyond column 63 or
// is outside 2 to 10, or the replicate count is below 1; else returns an empty text.
std::string GenerateFullFactorial(Workspace& ws, const LevelList& levels, int replicates);

// The message `GenerateFullFactorial` would give, without writing anything.
std::string CheckFullFactorial(const LevelList& levels, int replicates);

struct LevelListCheck {
    std::vector<std::string> messages; // one per rejected cell, then the row warning
    LevelList levels;                  // the accepted counts, 0 for empty entries
    int rowCount = 0;                  // rows the list shows: the last filled row + 2
};

// Checks the texts of the level list (entry n of `cells` is row n + 1 of the grid): a text that
// is not an integer from 2 to 10 is rejected with kWrongLevelCountMessage and emptied; when the
// product of the counts times the replicates exceeds 1000, "Amount of Rows is above the maximum of
// 1000 now: " and that number are added as a warning.
LevelListCheck CheckLevelList(std::vector<std::string>& cells, int replicates);

} // namespace statrix
