// FactorCoding: the levels of the factorial table's columns, numbered in the order of their first
// appearance, and their level slots. Rebuilt from the table at every recalculation in GRR and DOE
// modes.
#pragma once

#include "workspace/workspace.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace statrix {

struct FactorLevels {
    std::string name;                    // row 1 text, or the column letters when it is empty
    std::vector<std::string> levelNames; // level l at index l - 1
    int count = 0;                       // number of levels
    int firstSlot = 0;                   // slot of level l is firstSlot + l
};

struct FactorCoding {
    // Index = factor column: 1 to 63 the table columns; the interactions follow as derived
    // factors from FactorialExtent's column + 1 on. Index 0 is unused.
    std::vector<FactorLevels> factors;
    // levelOf[column][row]: level number of the cell, 0 for an empty cell.
    std::vector<std::vector<std::uint16_t>> levelOf;
    int tableColumns = 0;       // factor columns coded from the table (FactorialExtent's column)
    int levelTotal = 0;         // level slots in use: all factor levels plus all interaction cells
    bool tooManyLevels = false; // some column holds more distinct texts than can be matched
    // The texts of the cells left at level 0 because their column already had 100 levels, by
    // (column, row): with the level names they give every factor cell's text.
    std::map<std::pair<int, int>, std::string> uncodedCells;

    // Bounds-checked readers: 0, or an empty text, outside the coded range.
    int LevelOf(int column, int row) const;
    int Count(int column) const;
    int FirstSlot(int column) const;
    const std::string& Name(int column) const;
    const std::string& LevelName(int column, int level) const;
    // The text of the factor cell in `column`, `row`: its level's name, the text of a cell
    // beyond the levels, or an empty text.
    const std::string& CellText(int column, int row) const;
    // Sum of the level counts of the table's factor columns.
    int FactorLevelTotal() const;
};

// `CodeFactorLevels`: codes every factor column of the FactorialTable (texts compared exactly,
// case and every character) and sets FactorialExtent. A column keeps at most 100 levels; a cell
// holding a further text gets level 0, keeps its text in `uncodedCells` and sets `tooManyLevels`.
// The only reader of the factorial table's cells in the DOE and GRR cores.
void CodeFactorLevels(Workspace& ws, FactorCoding& coding);

} // namespace statrix
