#include "workspace/textgrid.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace statrix {

namespace {

// Column stamps come from one counter for every grid, so that no two contents share a stamp.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

TextGrid::TextGrid(int colCount, int rowCount, int defaultColWidth)
    : defaultColWidth_(defaultColWidth) {
    SetColCount(colCount);
    SetRowCount(rowCount);
}

void TextGrid::Changed(Column& c) {
    c.stamp = 0;
    Touch();
}

void TextGrid::StampAll() {
    for (Column& c : columns_) c.stamp = 0;
    Touch();
}

void TextGrid::SetColCount(int n) {
    n = std::max(n, 0);
    if (n == colCount_) return Touch();
    colCount_ = n;
    if (static_cast<size_t>(n) > columns_.size()) {
        columns_.resize(static_cast<size_t>(n));
        colWidths_.resize(static_cast<size_t>(n), 0);
    }
    StampAll();
}

void TextGrid::SetRowCount(int n) {
    n = std::max(n, 0);
    if (n == rowCount_) return Touch();
    rowCount_ = n;
    StampAll();
}

void TextGrid::SetFixed(int cols, int rows) {
    fixedCols_ = std::max(cols, 0);
    fixedRows_ = std::max(rows, 0);
    Touch();
}

std::string_view TextGrid::Text(const Column& c, const Slot& s) {
    if (s.b[0] != kPooled) return {reinterpret_cast<const char*>(s.b + 1), s.b[0]};
    std::uint64_t offset = 0;
    std::memcpy(&offset, s.b + 1, 7); // little-endian: the low 7 bytes
    std::uint64_t length = 0;
    std::memcpy(&length, c.pool.data() + offset, sizeof length);
    return {c.pool.data() + offset + sizeof length, static_cast<size_t>(length)};
}

void TextGrid::Release(Column& c, const Slot& s) {
    if (s.b[0] == kPooled) c.unused += sizeof(std::uint64_t) + Text(c, s).size();
}

void TextGrid::Store(Column& c, Slot& s, std::string_view text) {
    std::memset(s.b, 0, sizeof s.b);
    if (text.size() <= kInline) {
        s.b[0] = static_cast<unsigned char>(text.size());
        if (!text.empty()) std::memcpy(s.b + 1, text.data(), text.size());
        return;
    }
    const std::uint64_t offset = c.pool.size();
    const std::uint64_t length = text.size();
    c.pool.append(reinterpret_cast<const char*>(&length), sizeof length);
    c.pool.append(text);
    s.b[0] = kPooled;
    std::memcpy(s.b + 1, &offset, 7);
}

// Rewrites the pool with only the texts still in use; runs once the replaced texts outweigh
// them, so that repeated edits of long texts keep the pool at most about twice its content.
void TextGrid::CompactPool(Column& c) {
    Column fresh;
    fresh.pool.reserve(c.pool.size() - c.unused);
    for (Slot& s : c.cells)
        if (s.b[0] == kPooled) Store(fresh, s, Text(c, s));
    c.pool.swap(fresh.pool);
    c.unused = 0;
}

std::string_view TextGrid::Cell(int col, int row) const {
    if (!Contains(col, row)) return {};
    const Column& c = columns_[static_cast<size_t>(col)];
    return static_cast<size_t>(row) < c.cells.size() ? Text(c, c.cells[static_cast<size_t>(row)])
                                                     : std::string_view();
}

void TextGrid::SetCell(int col, int row, std::string_view text) {
    if (SetColumnCell(col, row, text)) Touch();
}

bool TextGrid::SetColumnCell(int col, int row, std::string_view text) {
    if (!Contains(col, row)) return false;
    Column& c = columns_[static_cast<size_t>(col)];
    // A text taken from this very column may move while the column grows: copy it first.
    const char* p = text.data();
    const auto inside = [p](const void* begin, size_t bytes) {
        const char* b = static_cast<const char*>(begin);
        return p >= b && p < b + bytes;
    };
    if (!text.empty() && (inside(c.cells.data(), c.cells.size() * sizeof(Slot)) ||
                          inside(c.pool.data(), c.pool.size()))) {
        const std::string copy(text);
        return SetColumnCell(col, row, copy);
    }
    const auto r = static_cast<size_t>(row);
    if (r >= c.cells.size()) {
        if (text.empty()) return false;
        // Grow geometrically but never beyond the table's rows: a full column of 10002 cells
        // must not hold room for 16384. A column reaching row 256 is likely to be filled (a
        // paste, a document) and takes room for the table's rows at once.
        if (r >= c.cells.capacity()) {
            const auto rows = static_cast<size_t>(rowCount_);
            const size_t grown = r >= 256 ? rows : std::max<size_t>(16, 2 * c.cells.capacity());
            c.cells.reserve(std::min(rows, std::max(r + 1, grown)));
        }
        // Reading a table row by row appends to each column: one slot, not a general resize.
        if (r == c.cells.size())
            c.cells.push_back(Slot{});
        else
            c.cells.resize(r + 1, Slot{});
    } else if (Text(c, c.cells[r]) == text) {
        return false;
    } else {
        Release(c, c.cells[r]);
    }
    Store(c, c.cells[r], text);
    if (c.unused > 4096 && 2 * c.unused > c.pool.size()) CompactPool(c);
    c.stamp = 0;
    return true;
}

void TextGrid::ClearColumn(int col, int fromRow) {
    if (col < 0 || static_cast<size_t>(col) >= columns_.size()) return;
    Column& c = columns_[static_cast<size_t>(col)];
    const auto from = static_cast<size_t>(std::max(fromRow, 0));
    if (from < c.cells.size()) {
        for (size_t r = from; r < c.cells.size(); ++r) Release(c, c.cells[r]);
        c.cells.resize(from);
        c.cells.shrink_to_fit();
        if (c.unused > 0 && 2 * c.unused >= c.pool.size()) {
            CompactPool(c);
            c.pool.shrink_to_fit();
        }
    }
    Changed(c);
}

void TextGrid::Clear(int fromRow) {
    for (size_t c = 0; c < columns_.size(); ++c) ClearColumn(static_cast<int>(c), fromRow);
}

int TextGrid::UsedRows(int col) const {
    int n = StoredRows(col);
    if (n == 0) return 0;
    const Column& c = columns_[static_cast<size_t>(col)];
    while (n > 0 && c.cells[static_cast<size_t>(n) - 1].b[0] == 0) --n;
    return n;
}

int TextGrid::StoredRows(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    return std::min(static_cast<int>(columns_[static_cast<size_t>(col)].cells.size()), rowCount_);
}

std::uint64_t TextGrid::ColumnStamp(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    const Column& c = columns_[static_cast<size_t>(col)];
    if (c.stamp == 0) c.stamp = NextStamp();
    return c.stamp;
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
        const Column& source = from.columns_[c];
        const size_t rows = static_cast<int>(c) < fixedCols_
                                ? source.cells.size()
                                : std::min(source.cells.size(), static_cast<size_t>(fixedRows_));
        Column& target = columns_[c];
        target.cells.resize(rows, Slot{});
        for (size_t r = 0; r < rows; ++r)
            Store(target, target.cells[r], Text(source, source.cells[r]));
    }
    StampAll();
}

void TextGrid::Swap(TextGrid& other) {
    const std::uint64_t next = std::max(revision_, other.revision_) + 1;
    std::swap(*this, other);
    revision_ = other.revision_ = next;
}

} // namespace statrix
