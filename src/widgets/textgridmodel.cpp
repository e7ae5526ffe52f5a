// A table model over a TextGrid.
#include "widgets/textgridmodel.h"

#include <algorithm>

namespace statrix {

// Only a reference to the grid is kept, so the grid must outlive the model.
TextGridModel::TextGridModel(TextGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
    TakeShape();
}

// Copies the grid's shape into the counts the views are given. The model's rows and columns start
// after the fixed ones, so 10 rows with 1 fixed give rows_ 9. The clamps keep a grid smaller than
// its fixed part from producing negative counts.
void TextGridModel::TakeShape() {
    fixedCols_ = std::clamp(grid_.FixedCols(), 0, std::max(0, grid_.ColCount()));
    fixedRows_ = std::clamp(grid_.FixedRows(), 0, std::max(0, grid_.RowCount()));
    cols_ = std::max(0, grid_.ColCount() - fixedCols_);
    rows_ = std::max(0, grid_.RowCount() - fixedRows_);
    seenRevision_ = grid_.Revision();
    TakeStamps();
}

void TextGridModel::SetRefreshByColumns(bool byColumns) {
    byColumns_ = byColumns;
    // A view up to date with the grid starts from its columns as they are; otherwise the next
    // refresh tells of every cell.
    if (grid_.Revision() == seenRevision_)
        TakeStamps();
    else
        seenStamps_.clear();
}

// Both lists are indexed by grid column, fixed columns included, not by model column. They stay
// empty while refreshing by columns is off.
void TextGridModel::TakeStamps() {
    seenStamps_.clear();
    seenCaptions_.clear();
    if (!byColumns_) return;
    seenStamps_.reserve(static_cast<size_t>(grid_.ColCount()));
    for (int c = 0; c < grid_.ColCount(); ++c) {
        seenStamps_.push_back(grid_.ColumnStamp(c));
        seenCaptions_.push_back(Caption(c));
    }
}

std::string TextGridModel::Caption(int col) const {
    std::string caption;
    for (int r = 0; r < fixedRows_; ++r) {
        caption += grid_.Cell(col, r);
        caption += '\n';
    }
    return caption;
}

void TextGridModel::ChangedColumns() {
    // An emptied list means the earlier state is unknown. A changed column count does not lead
    // here, because Refresh answers that with a reset, which takes new stamps.
    if (seenStamps_.size() != static_cast<size_t>(grid_.ColCount())) {
        // Switched on since the last refresh: everything counts as changed.
        TakeStamps();
        if (rows_ > 0 && cols_ > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole});
        if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
        return;
    }
    // Compares and records in one step, so a second call for the same column returns false unless
    // the stamp has moved again. The column that ends a run below is asked twice and relies on
    // this.
    auto changed = [this](int c) {
        const std::uint64_t stamp = grid_.ColumnStamp(c);
        const bool differs = stamp != seenStamps_[static_cast<size_t>(c)];
        seenStamps_[static_cast<size_t>(c)] = stamp;
        return differs;
    };
    // The fixed columns are the row headers.
    bool headerColumn = false;
    // The call stands left of the || so that it runs for each fixed column; the other way round,
    // the first change would leave the later stamps unrecorded.
    for (int c = 0; c < fixedCols_; ++c) headerColumn = changed(c) || headerColumn;
    if (headerColumn && rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    // Neighbouring changed columns are reported as one block. With 1 fixed column and changes in
    // grid columns 3, 4 and 7, the signals cover model columns 2 to 3 and then 6.
    for (int c = fixedCols_; c < grid_.ColCount();) {
        if (!changed(c)) {
            ++c;
            continue;
        }
        int last = c;
        while (last + 1 < grid_.ColCount() && changed(last + 1)) ++last;
        const int first = c - fixedCols_;
        const int end = last - fixedCols_;
        if (rows_ > 0) emit dataChanged(index(0, first), index(rows_ - 1, end), {Qt::DisplayRole});
        // A view lays itself out again, and repaints whole, at every change of a caption: only
        // the captions that changed are told of.
        for (int k = c; k <= last; ++k) {
            std::string caption = Caption(k);
            if (caption == seenCaptions_[static_cast<size_t>(k)]) continue;
            seenCaptions_[static_cast<size_t>(k)] = std::move(caption);
            emit headerDataChanged(Qt::Horizontal, k - fixedCols_, k - fixedCols_);
        }
        c = last + 1;
    }
}

// A cell in a fixed row or column gives a negative number here, for which index() returns an
// invalid index.
QModelIndex TextGridModel::IndexOfCell(int gridCol, int gridRow) const {
    return index(gridRow - fixedRows_, gridCol - fixedCols_);
}

// Brings the views up to date after the grid was changed from outside the model. Shape is compared
// before revision, because new counts need a full reset while changed text needs only change
// signals. Refreshed is emitted in each case, even when nothing differed.
void TextGridModel::Refresh() {
    const bool shapeChanged = grid_.FixedCols() != fixedCols_ || grid_.FixedRows() != fixedRows_ ||
                              grid_.ColCount() - fixedCols_ != cols_ ||
                              grid_.RowCount() - fixedRows_ != rows_;
    if (shapeChanged) {
        // Has to precede TakeShape: views must hear of the reset while the old counts still hold.
        beginResetModel();
        TakeShape();
        endResetModel();
    } else if (grid_.Revision() != seenRevision_ && byColumns_) {
        // Recorded before the signals go out, so a slot that calls Refresh again does not report
        // the same change a second time.
        seenRevision_ = grid_.Revision();
        ChangedColumns();
    } else if (grid_.Revision() != seenRevision_) {
        seenRevision_ = grid_.Revision();
        if (rows_ > 0 && cols_ > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole});
        if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }
    emit Refreshed();
}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : rows_;
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = GridCol(index.column());
    const int row = GridRow(index.row());
    if (role == Qt::DisplayRole) return QString::fromStdString(std::string(grid_.Cell(col, row)));
    // The text an editor starts from can differ from the one displayed; without an editText_
    // callback both are the cell's text.
    if (role == Qt::EditRole)
        return QString::fromStdString(editText_ ? editText_(col, row)
                                                : std::string(grid_.Cell(col, row)));
    if (role == Qt::ToolTipRole) return ToolTip(col, row);
    return {};
}

// Takes an edit in a fixed order: compare, check, announce, write, tell the views, report. A
// refused or unchanged text stops before beforeEdit_, so that callback runs only for edits that
// reach the grid.
bool TextGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable_) return false;
    const int col = GridCol(index.column());
    const int row = GridRow(index.row());
    std::string text = value.toString().toStdString();
    // An editor closed without a change is no edit, also when it started from a text other
    // than the one shown (a number at full precision).
    if (text == grid_.Cell(col, row) || (editText_ && text == editText_(col, row))) return true;
    if (entryCheck_) {
        if (const std::string refusal = entryCheck_(col, row, text); !refusal.empty()) {
            if (refused_) refused_(refusal);
            return false;
        }
    }
    // Called while the grid still holds the old text.
    if (beforeEdit_) beforeEdit_(col, row);
    grid_.SetCell(col, row, std::move(text));
    // Takes over the revision left by the model's own write, so the next Refresh does not treat
    // this edit as an outside change.
    seenRevision_ = grid_.Revision();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // Comes last, when the grid holds the new text and the views have been told.
    if (edited_) edited_(col, row);
    return true;
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) f |= Qt::ItemIsEditable;
    return f;
}

QVariant TextGridModel::ToolTip(int col, int row) const {
    if (!toolTip_) return {};
    const std::string text = toolTip_(col, row);
    // An empty text becomes an invalid variant, which Qt takes as no tooltip.
    return text.empty() ? QVariant() : QVariant(QString::fromStdString(text));
}

// Captions and header tooltips come from the first fixed row or column only, even when the grid
// has several.
QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::ToolTipRole && section >= 0) {
        if (orientation == Qt::Horizontal)
            return section < cols_ ? ToolTip(GridCol(section), 0) : QVariant();
        return section < rows_ ? ToolTip(0, GridRow(section)) : QVariant();
    }
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Horizontal) {
        // Without fixed rows, grid row 0 is data and must not appear as a caption.
        if (fixedRows_ == 0 || section >= cols_) return {};
        return QString::fromStdString(std::string(grid_.Cell(GridCol(section), 0)));
    }
    if (fixedCols_ == 0 || section >= rows_) return {};
    return QString::fromStdString(std::string(grid_.Cell(0, GridRow(section))));
}

} // namespace statrix
