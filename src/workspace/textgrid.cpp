#include "workspace/textgrid.h"

#include <algorithm>

namespace statrix {

namespace {
const std::string kEmpty;
}

TextGrid::TextGrid(int colCount, int rowCount, int defaultColWidth)
    : defaultColWidth_(defaultColWidth) {
    SetColCount(colCount);
    SetRowCount(rowCount);
}

void TextGrid::SetColCount(int n) {
    n = std::max(n, 0);
    colCount_ = n;
    if (static_cast<size_t>(n) > columns_.size()) {
        columns_.resize(static_cast<size_t>(n));
        colWidths_.resize(static_cast<size_t>(n), 0);
    }
    Touch();
}

void TextGrid::SetRowCount(int n) {
    rowCount_ = std::max(n, 0);
    Touch();
}

void TextGrid::SetFixed(int cols, int rows) {
    fixedCols_ = std::max(cols, 0);
    fixedRows_ = std::max(rows, 0);
    Touch();
}

const std::string& TextGrid::Cell(int col, int row) const {
    if (!Contains(col, row)) return kEmpty;
    const auto& c = columns_[static_cast<size_t>(col)];
    return static_cast<size_t>(row) < c.size() ? c[static_cast<size_t>(row)] : kEmpty;
}

void TextGrid::SetCell(int col, int row, std::string text) {
    if (!Contains(col, row)) return;
    auto& c = columns_[static_cast<size_t>(col)];
    if (static_cast<size_t>(row) >= c.size()) {
        if (text.empty()) return;
        // Grow geometrically but never beyond the table's rows: a full column of 10002 cells
        // must not hold room for 16384.
        if (static_cast<size_t>(row) >= c.capacity()) {
            const size_t rows = static_cast<size_t>(rowCount_);
            c.reserve(std::min(rows, std::max<size_t>(static_cast<size_t>(row) + 1,
                                                      std::max<size_t>(16, 2 * c.capacity()))));
        }
        c.resize(static_cast<size_t>(row) + 1);
    } else if (c[static_cast<size_t>(row)] == text) {
        return;
    }
    c[static_cast<size_t>(row)] = std::move(text);
    Touch();
}

void TextGrid::ClearColumn(int col, int fromRow) {
    if (col < 0 || static_cast<size_t>(col) >= columns_.size()) return;
    auto& c = columns_[static_cast<size_t>(col)];
    fromRow = std::max(fromRow, 0);
    if (static_cast<size_t>(fromRow) < c.size()) {
        c.resize(static_cast<size_t>(fromRow));
        c.shrink_to_fit();
    }
    Touch();
}

void TextGrid::Clear(int fromRow) {
    for (size_t c = 0; c < columns_.size(); ++c) ClearColumn(static_cast<int>(c), fromRow);
}

int TextGrid::UsedRows(int col) const {
    int n = StoredRows(col);
    if (n == 0) return 0;
    const auto& c = columns_[static_cast<size_t>(col)];
    while (n > 0 && c[static_cast<size_t>(n) - 1].empty()) --n;
    return n;
}

int TextGrid::StoredRows(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    return std::min(static_cast<int>(columns_[static_cast<size_t>(col)].size()), rowCount_);
}

void TextGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = w;
    Touch();
}

int TextGrid::ColWidth(int col) const {
    if (col < 0 || col >= colCount_) return defaultColWidth_;
    int w = colWidths_[static_cast<size_t>(col)];
    return w > 0 ? w : defaultColWidth_;
}

void TextGrid::SetColWidth(int col, int w) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<size_t>(col)] = std::max(w, 1);
    Touch();
}

void TextGrid::CopyFrame(const TextGrid& from) {
    colCount_ = from.colCount_;
    rowCount_ = from.rowCount_;
    fixedCols_ = from.fixedCols_;
    fixedRows_ = from.fixedRows_;
    defaultColWidth_ = from.defaultColWidth_;
    rowHeight_ = from.rowHeight_;
    colWidths_ = from.colWidths_;
    columns_.assign(from.columns_.size(), {});
    for (size_t c = 0; c < columns_.size(); ++c) {
        const auto& source = from.columns_[c];
        const size_t rows = static_cast<int>(c) < fixedCols_
                                ? source.size()
                                : std::min(source.size(), static_cast<size_t>(fixedRows_));
        columns_[c].assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(rows));
    }
    Touch();
}

void TextGrid::Swap(TextGrid& other) {
    const std::uint64_t next = std::max(revision_, other.revision_) + 1;
    std::swap(*this, other);
    revision_ = other.revision_ = next;
}

} // namespace statrix
