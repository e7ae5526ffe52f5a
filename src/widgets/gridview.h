// The view of one TextGrid: fixed header row and column drawn as plain grey cells, fixed row
// height, column widths taken from the grid, spreadsheet editing (typing, F2 and a double click
// start editing; Enter commits and moves one row down).
#pragma once

#include "widgets/textgridmodel.h"
#include "workspace/editing.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace statrix {

// Header cells drawn like the fixed cells of a grid: grey face, text 2 pixels from the left.
class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);
    // Captions are drawn centred instead of left-aligned (the Weibull table's names and
    // probabilities).
    void SetCentred(bool centred) { centred_ = centred; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool centred_ = false;
};

class GridView : public QTableView {
    Q_OBJECT

public:
    GridView(TextGridModel* model, QWidget* parent = nullptr);

    TextGridModel* GridModel() const { return model_; }
    // Applies the grid's column widths, row height and header visibility to the view.
    void SyncFromGrid();
    // Lets the user drag column borders; widths below `minimum` are not accepted.
    void SetUserResizable(bool resizable, int minimum);
    // The grid column of the first scrollable column in view.
    int LeftCol() const;
    // The first scrollable column that shows at least one pixel, and how many of its pixels lie
    // left of the viewport. Scrolled to the end, the view aligns its last column with the right
    // edge, so this column may show only in part and differ from LeftCol().
    struct ColumnInView {
        int gridCol = 0;
        int hiddenLeft = 0;
    };
    ColumnInView FirstColumnInView() const;
    void SetLeftCol(int gridCol);
    int TopRow() const;
    void SetTopRow(int gridRow);
    // The current cell in grid coordinates (-1 when none).
    int CurrentCol() const;
    int CurrentRow() const;
    void SetCurrentCell(int gridCol, int gridRow);
    // Ends an edit still open in a cell, handing its text to the model (as Enter does, without
    // moving on).
    void CommitEdit();
    // Selects the block of grid cells (both ends inclusive) and makes its first cell current.
    void SelectCells(int left, int top, int right, int bottom);

signals:
    // A mouse button went down on a cell, before the view acts on it.
    void Pressed();
    // The user dragged column `gridCol` to `width` pixels.
    void ColumnResized(int gridCol, int width);
    // An edit of a cell ended with its text handed to the model (Enter, Tab, an arrow key, a
    // click elsewhere); emitted once the editor is closed.
    void EditCommitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveDown();

    // How the current edit started: typing replaces the cell, so the arrow keys end it and
    // move on; after F2 or a double click Left and Right move the caret inside the text.
    bool editStartedByTyping_ = false;
    // The focus went to a cell editor of this view without the view repainting for it.
    bool focusInEditor_ = false;
    QPointer<QWidget> editor_;

    TextGridModel* model_;
    bool applyingWidths_ = false;
    int minimumWidth_ = 0;
};

// The grid cells of a view's selection: the rectangle around every selected range, or the
// current cell when nothing is selected (empty when there is neither).
CellRect SelectedCells(const QTableView& view, const TextGridModel& model);

} // namespace statrix
