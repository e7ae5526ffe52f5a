// Copying a range of a result grid (the DOE ANOVA and response-surface grids) as clipboard text,
// with or without the headings of its columns and the names of its rows.
#pragma once

#include "workspace/textgrid.h"

#include <string>

namespace statrix {

// A rectangle of grid cells, both corners inclusive.
struct GridRange {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// "Copy": the cells of the range, tab-separated, every row ended by CR LF.
std::string CopyGridRange(const TextGrid& grid, const GridRange& range);

// "Copy inc legend": first a line of an empty cell and the heading (row 0) of every column of the
// range, then per row of the range its name (column 0) and its cells.
std::string CopyGridRangeWithLegend(const TextGrid& grid, const GridRange& range);

} // namespace statrix
