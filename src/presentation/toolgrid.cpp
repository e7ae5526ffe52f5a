// ToolGrid: shown texts, full-precision values and cell colours of a tool window's result grid.
#include "presentation/toolgrid.h"

#include <algorithm>

namespace statrix::tools {

// Values, colours and row marks are kept apart from the texts by position, so all must go together
// or old ones would attach to the new cells.
void ToolGrid::Reset(int cols, int rows) {
    text_ = TextGrid(cols, rows);
    values_.clear();
    colours_.clear();
    headingRows_.assign(1, 0);
    valueRows_.clear();
}

void ToolGrid::Put(int col, int row, std::string text, CellColour colour) {
    text_.SetCell(col, row, std::move(text));
    // A cell rewritten as text must not keep the number of its former content.
    values_.erase({col, row});
    if (colour == CellColour::None)
        colours_.erase({col, row});
    else
        colours_[{col, row}] = colour;
}

void ToolGrid::Put(int col, int row, std::string text, double value, CellColour colour) {
    // The text overload erases any value at this position, so the new value has to be stored after
    // it.
    Put(col, row, std::move(text), colour);
    if (text_.Contains(col, row)) values_[{col, row}] = value;
}

std::optional<double> ToolGrid::Value(int col, int row) const {
    const auto it = values_.find({col, row});
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

CellColour ToolGrid::Colour(int col, int row) const {
    const auto it = colours_.find({col, row});
    return it == colours_.end() ? CellColour::None : it->second;
}

bool ToolGrid::IsHeadingRow(int row) const {
    return std::find(headingRows_.begin(), headingRows_.end(), row) != headingRows_.end();
}

std::string ToolGrid::HeadingOver(int col, int row) const {
    int heading = -1;
    // Heading rows may have been added in any order, so all are searched; row 0 has none above it
    // and gets an empty text.
    for (int r : headingRows_)
        if (r < row && r > heading) heading = r;
    return heading < 0 ? std::string() : std::string(text_.Cell(col, heading));
}

bool ToolGrid::KeepsHeadingKey(int row) const {
    // False both for a row that is no value row and for one marked without the flag.
    const auto it = valueRows_.find(row);
    return it != valueRows_.end() && it->second;
}

} // namespace statrix::tools
