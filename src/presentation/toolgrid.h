// ToolGrid: the result grid of a tool window as the tool grids (toolgrids.h) write it. Beside the
// shown texts it keeps the full-precision number behind each numeric cell (for the command line's
// JSON) and the colour a cell is drawn on, so the windows and statrix-cli show one and the same
// result.
#pragma once

#include "presentation/significance.h"
#include "workspace/textgrid.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace statrix::tools {

// Background of a result cell.
enum class CellColour {
    None,
    Significant,    // p below 0.05: yellow
    NotSignificant, // teal
    SmallSample,    // orange (hex FF8000): a sample smaller than the test needs
};

// The significance colour of a p-value.
inline CellColour SignificanceColour(double p) {
    return IsSignificant(p) ? CellColour::Significant : CellColour::NotSignificant;
}

class ToolGrid {
public:
    // Empties every cell and gives the grid `cols` x `rows` cells, row 0 being the headings.
    void Reset(int cols, int rows);

    // A text cell.
    void Put(int col, int row, std::string text, CellColour colour = CellColour::None);
    // A number cell: `text` as shown, `value` behind it.
    void Put(int col, int row, std::string text, double value,
             CellColour colour = CellColour::None);
    // Marks a further row as a heading row (row 0 always is one).
    void AddHeadingRow(int row) { headingRows_.push_back(row); }
    // Marks `row` as a single figure in column 1 below a table rather than a row of that table:
    // its own key names it in the command line's JSON ("value" for a number, "text" for a text).
    // `keepsHeadingKey`: the row also keeps the cells under the heading above, as outputs
    // stored before it had a key of its own read it.
    void AddValueRow(int row, bool keepsHeadingKey = false) { valueRows_[row] = keepsHeadingKey; }

    const TextGrid& Text() const { return text_; }
    int ColCount() const { return text_.ColCount(); }
    int RowCount() const { return text_.RowCount(); }
    std::string_view Cell(int col, int row) const { return text_.Cell(col, row); }
    std::optional<double> Value(int col, int row) const;
    CellColour Colour(int col, int row) const;
    bool IsHeadingRow(int row) const;
    // The heading that stands over cell (col, row): column col of the nearest heading row above.
    std::string HeadingOver(int col, int row) const;
    bool IsValueRow(int row) const { return valueRows_.count(row) != 0; }
    bool KeepsHeadingKey(int row) const;

private:
    TextGrid text_;
    std::map<std::pair<int, int>, double> values_;
    std::map<std::pair<int, int>, CellColour> colours_;
    std::vector<int> headingRows_{0};
    std::map<int, bool> valueRows_;
};

} // namespace statrix::tools
