// ResultGridView: a result grid of the DOE windows (ANOVA, response surface) shown in a table:
// row 0 of the grid as the headings, column 0 the row names, texts of the other columns
// right-aligned; p values in column 5 on yellow when significant and on teal otherwise.
#pragma once

#include "doe/gridcopy.h"
#include "presentation/significance.h"
#include "workspace/textgrid.h"

#include <QTableWidget>

#include <functional>

namespace statrix {

class ResultGridView : public QTableWidget {
    Q_OBJECT

public:
    explicit ResultGridView(QWidget* parent = nullptr);

    // Shows the grid's rows 1 and below; column widths from the grid (column 0 at least as wide
    // as its names). The p cells are coloured by `marks` where they hold the cell, else by
    // their text.
    void ShowGrid(const TextGrid& grid, const SignificanceMarks& marks = {});
    // Which grid columns the user may type into (none by default).
    void SetEditableColumns(std::function<bool(int column)> editable) {
        editable_ = std::move(editable);
    }
    // The selected range in grid coordinates; nothing selected: the current cell.
    GridRange SelectedRange() const;
    // Whether an editor or list is open over a cell.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // Width and height that show every cell without scrolling.
    QSize ContentSize() const;

    static const QColor kSignificant;    // yellow
    static const QColor kNotSignificant; // teal

private:
    std::function<bool(int)> editable_;
};

} // namespace statrix
