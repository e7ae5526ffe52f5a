// ToolGridView: the result grid of the tool windows and the control chart window. Shows a ToolGrid
// with its significance colours, numbers right-aligned, the selection white on navy, and a popup
// menu "&Copy" and "Copy &inc legend" that copies the selected cells as tab-separated lines.
#pragma once

#include "documents/services.h"
#include "presentation/toolgrid.h"

#include <QTableWidget>

namespace statrix {

class ToolGridView : public QTableWidget {
    Q_OBJECT

public:
    ToolGridView(Platform& platform, QWidget* parent);

    // Shows `grid`: row 0 and column 0 as the grid's own fixed cells.
    void Show(const tools::ToolGrid& grid);
    const tools::ToolGrid& Grid() const { return grid_; }

    // The popup entries: the selected block as shown; with the legend a heading line (a tab and
    // the heading over each selected column) comes first and every line starts with the row's
    // label (column 0).
    void Copy();
    void CopyIncLegend();

private:
    std::string SelectedText(bool legend) const;

    Platform& platform_;
    tools::ToolGrid grid_;
};

// The background and text colours of a result cell.
QColor CellBackground(tools::CellColour colour);
QColor CellForeground(tools::CellColour colour);

} // namespace statrix
