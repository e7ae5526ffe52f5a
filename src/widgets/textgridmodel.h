// A table model over a TextGrid: the grid's fixed rows and columns become the view's headers,
// its other cells the model's cells. The model keeps a snapshot of the grid's shape so that the
// view never sees a changed shape without a reset; Refresh() tells the view about every change
// since the last call with one signal.
#pragma once

#include "workspace/textgrid.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace statrix {

class TextGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TextGridModel(TextGrid& grid, QObject* parent = nullptr);

    TextGrid& Grid() { return grid_; }
    const TextGrid& Grid() const { return grid_; }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    int GridCol(int modelCol) const { return modelCol + fixedCols_; }
    int GridRow(int modelRow) const { return modelRow + fixedRows_; }
    QModelIndex IndexOfCell(int gridCol, int gridRow) const;

    void SetEditable(bool editable) { editable_ = editable; }
    bool Editable() const { return editable_; }
    // The text an editor starts with (default: the cell's text).
    void SetEditText(std::function<std::string(int col, int row)> editText) {
        editText_ = std::move(editText);
    }
    // The tooltip of a cell and of a header (grid coordinates; the row header is column 0,
    // the column header row 0); empty for none.
    void SetToolTip(std::function<std::string(int col, int row)> toolTip) {
        toolTip_ = std::move(toolTip);
    }
    // Called before the user's text replaces the text of a cell (grid coordinates).
    void SetBeforeEditHandler(std::function<void(int col, int row)> beforeEdit) {
        beforeEdit_ = std::move(beforeEdit);
    }
    // Called after the user changed the text of a cell (grid coordinates).
    void SetEditedHandler(std::function<void(int col, int row)> edited) {
        edited_ = std::move(edited);
    }
    // Checks a typed text before it replaces a cell's: a non-empty message refuses the entry (the
    // cell keeps its text) and goes to the refused handler, which tells the user.
    void SetEntryCheck(std::function<std::string(int col, int row, const std::string& text)> check,
                       std::function<void(const std::string& message)> refused) {
        entryCheck_ = std::move(check);
        refused_ = std::move(refused);
    }

    // Brings the view up to date with the grid: a reset when the shape changed, otherwise one
    // dataChanged over all cells (the view repaints only what it shows) when anything changed.
    void Refresh();
    // Refresh() tells of the columns whose cells changed alone (their column stamps), so that a
    // view repaints those columns only: for views whose cells look different only when their
    // texts do, or that follow their cells' colours themselves.
    void SetRefreshByColumns(bool byColumns);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // Emitted at the end of every Refresh(), after the view knows the new content.
    void Refreshed();

private:
    void TakeShape();
    void TakeStamps();
    // The texts of the fixed rows of grid column `col`, one line each.
    std::string Caption(int col) const;
    // dataChanged over the runs of columns whose stamps changed, and their headers.
    void ChangedColumns();
    QVariant ToolTip(int col, int row) const;

    TextGrid& grid_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    std::uint64_t seenRevision_ = 0;
    std::vector<std::uint64_t> seenStamps_; // grid column stamps at the last Refresh()
    std::vector<std::string> seenCaptions_; // the texts of each column's fixed rows then
    bool byColumns_ = false;
    bool editable_ = true;
    std::function<std::string(int, int)> editText_;
    std::function<std::string(int, int)> toolTip_;
    std::function<void(int, int)> beforeEdit_;
    std::function<std::string(int, int, const std::string&)> entryCheck_;
    std::function<void(const std::string&)> refused_;
    std::function<void(int, int)> edited_;
};

} // namespace statrix
