// The scratch grid of the developer's window "Debug": a large text grid to write intermediate
// results into while testing calculations, copied out as clipboard text and cleared by area.
#pragma once

#include "workspace/editing.h"
#include "workspace/textgrid.h"

#include <string>

namespace statrix {

constexpr int ScratchColumns = 500;
constexpr int ScratchRows = 10000;
// "Clear" empties this corner of the grid: rows 0 to 1000 of columns 0 to 100.
constexpr int ScratchClearColumns = 101;
constexpr int ScratchClearRows = 1001;

// 500 columns by 10000 rows, one fixed row and column; column 0 200 pixels wide, the others 60.
TextGrid MakeScratchGrid();

// The selected block as clipboard text: a tab between cells, CR LF after every row.
std::string CopyScratchBlock(const TextGrid& grid, CellRect rect);

// Empties rows 0 to 1000 of columns 0 to 100.
void ClearScratchGrid(TextGrid& grid);

} // namespace statrix
