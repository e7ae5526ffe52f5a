#include "workspace/textgrid.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace statrix {

namespace {

// Column stamps come from one counter for every grid, so that no two contents share a stamp.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> counter{0};
    // The first stamp issued is 1, which leaves 0 free to mean "not issued since the last change".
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
    // Setting the same count still raises the revision but keeps the column stamps, since no
    // visible cell changed.
    if (n == colCount_) return Touch();
    colCount_ = n;
    // `columns_` only grows here: going from 10 columns to 4 keeps all 10 entries, and going back
    // to 10 shows their texts again.
    if (static_cast<size_t>(n) > columns_.size()) {
        columns_.resize(static_cast<size_t>(n));
        colWidths_.resize(static_cast<size_t>(n), 0);
    }
    StampAll();
}

void TextGrid::SetRowCount(int n) {
    n = std::max(n, 0);
    if (n == rowCount_) return Touch();
    // Only the number changes, so `stored` may exceed `rowCount_`; Cell and StoredRows limit what
    // they show to the shape.
    rowCount_ = n;
    StampAll();
}

void TextGrid::SetFixed(int cols, int rows) {
    fixedCols_ = std::max(cols, 0);
    fixedRows_ = std::max(rows, 0);
    Touch();
}

std::string_view TextGrid::Text(const Column& c, const Slot& s) {
    // An inline length is at most 7, so it cannot be mistaken for kPooled, and a zeroed slot reads
    // as a text of length 0.
    if (s.b[0] != kPooled) return {reinterpret_cast<const char*>(s.b + 1), s.b[0]};
    std::uint64_t offset = 0;
    std::memcpy(&offset, s.b + 1, 7); // little-endian: the low 7 bytes
    std::uint64_t length = 0;
    // Copied byte by byte because an entry can start at any offset in the pool, aligned or not.
    std::memcpy(&length, c.pool.data() + offset, sizeof length);
    return {c.pool.data() + offset + sizeof length, static_cast<size_t>(length)};
}

void TextGrid::Release(Column& c, const Slot& s) {
    // A pooled text of 20 bytes adds 28, its 8-byte length included. The bytes stay in the pool
    // until CompactPool runs, and an inline text leaves nothing behind.
    if (s.b[0] == kPooled) c.unused += sizeof(std::uint64_t) + Text(c, s).size();
}

// The text must not lie in this slot or in this column's pool, as both are rewritten here. In an
// empty pool a 10-byte text gets offset 0 and fills 18 bytes, so the next long text starts at 18.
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
void TextGrid::CompactPool(Column& c, Slot* slots) {
    Column fresh;
    fresh.pool.reserve(c.pool.size() - c.unused);
    // Text points into the old pool while Store appends to the fresh one, so the source stays
    // valid even as its slot is overwritten.
    for (size_t r = 0; r < c.stored; ++r)
        if (slots[r].b[0] == kPooled) Store(fresh, slots[r], Text(c, slots[r]));
    c.pool.swap(fresh.pool);
    c.unused = 0;
}

void TextGrid::Reserve(int col, int row) {
    if (col < slotCols_ && row < slotRows_) return;
    // The block takes the grid's columns at once and the rows written so far, at least
    // kMinimumRows and never beyond the shape unless a cell there is written. Each column's slots
    // are contiguous, so a block sized for the shape's 10000 rows would spread a 1000-row table
    // over every page of it (a large page holds the slots of a few columns only); sized to the
    // rows, the table's pages hold its cells. A grid that grows row by row (a table being typed
    // or pasted) grows its block by half each time, so that it is copied a few times, not at
    // every row.
    constexpr int kMinimumRows = 64;
    const auto grown = [](int have, int shape, int needed, int least) {
        if (needed <= have) return have;
        const int wanted = std::max({needed, have + have / 2, least});
        return std::max(needed, std::min(wanted, shape));
    };
    const int cols = grown(slotCols_, colCount_, col + 1, colCount_);
    // Columns of a page or more take whole 4 KB pages (512 slots), so that each starts on a
    // page boundary and its first rows take as few pages as they fill.
    constexpr int kPageSlots = 4096 / static_cast<int>(sizeof(Slot));
    int rows = grown(slotRows_, rowCount_, row + 1, kMinimumRows);
    if (rows > slotRows_ && rows > kPageSlots)
        rows = (rows + kPageSlots - 1) / kPageSlots * kPageSlots;
    ZeroedMemory block(static_cast<size_t>(cols) * static_cast<size_t>(rows) * sizeof(Slot),
                       ZeroedMemory::Pages::SmallFirst);
    for (size_t c = 0; c < columns_.size() && c < static_cast<size_t>(slotCols_); ++c)
        if (columns_[c].stored > 0)
            std::memcpy(static_cast<Slot*>(block.Data()) + c * static_cast<size_t>(rows), Slots(c),
                        columns_[c].stored * sizeof(Slot));
    slots_ = std::move(block);
    slotCols_ = cols;
    slotRows_ = rows;
}

std::string_view TextGrid::Cell(int col, int row) const {
    if (!Contains(col, row)) return {};
    const auto c = static_cast<size_t>(col);
    const Column& column = columns_[c];
    return static_cast<size_t>(row) < column.stored
               ? Text(column, Slots(c)[static_cast<size_t>(row)])
               : std::string_view();
}

void TextGrid::SetCell(int col, int row, std::string_view text) {
    if (SetColumnCell(col, row, text)) Touch();
}

bool TextGrid::SetColumnCell(int col, int row, std::string_view text) {
    if (!Contains(col, row)) return false;
    Column& c = columns_[static_cast<size_t>(col)];
    const auto r = static_cast<size_t>(row);
    // A text taken from this grid may move while it is stored (the pool or the block grows, the
    // slot is rewritten): copy it first.
    const auto inside = [p = text.data()](const void* begin, size_t bytes) {
        const auto* b = static_cast<const char*>(begin);
        return b != nullptr && p >= b && p < b + bytes;
    };
    // Only this column's pool needs the test, since storing here leaves the pools of other columns
    // where they are.
    if (!text.empty() &&
        (inside(c.pool.data(), c.pool.size()) ||
         inside(slots_.Data(), static_cast<size_t>(slotCols_) * slotRows_ * sizeof(Slot)))) {
        const std::string copy(text);
        return SetColumnCell(col, row, copy);
    }
    if (r >= c.stored) {
        // Rows past `stored` already read as empty, so nothing is allocated or stamped for them.
        if (text.empty()) return false;
        Reserve(col, row);
        c.stored = r + 1; // the slots between are zero: empty texts
    } else {
        Slot& s = Slots(static_cast<size_t>(col))[r];
        // Rewriting an equal text keeps the stamp, so the column does not count as changed.
        if (Text(c, s) == text) return false;
        // Must come before Store, which overwrites the slot that tells where the old text lies.
        Release(c, s);
    }
    // Fetched only now because Reserve may have replaced the block.
    Slot* const slots = Slots(static_cast<size_t>(col));
    Store(c, slots[r], text);
    // A pool of 10000 bytes with 5100 unused is compacted; one of 5000 with 4000 unused is not,
    // which spares small pools frequent rewriting.
    if (c.unused > 4096 && 2 * c.unused > c.pool.size()) CompactPool(c, slots);
    c.stamp = 0;
    return true;
}

void TextGrid::FilledRows(int col, int rows) {
    if (col < 0 || col >= slotCols_ || rows <= 0) return;
    Column& c = columns_[static_cast<size_t>(col)];
    c.stored = std::max(c.stored, static_cast<size_t>(std::min(rows, slotRows_)));
    c.stamp = 0;
}

void TextGrid::ClearColumn(int col, int fromRow) {
    // Tested against `columns_` rather than the shape, so that hidden columns are cleared too.
    if (col < 0 || static_cast<size_t>(col) >= columns_.size()) return;
    Column& c = columns_[static_cast<size_t>(col)];
    const auto from = static_cast<size_t>(std::max(fromRow, 0));
    if (from < c.stored) {
        Slot* const slots = Slots(static_cast<size_t>(col));
        for (size_t r = from; r < c.stored; ++r) Release(c, slots[r]);
        slots_.Zero((static_cast<size_t>(col) * static_cast<size_t>(slotRows_) + from) *
                        sizeof(Slot),
                    (c.stored - from) * sizeof(Slot));
        // Lowered before compaction, so that CompactPool visits only the rows that remain.
        c.stored = from;
        // Emptying a whole column makes `unused` equal the pool size, so its memory is released
        // here whatever the size.
        if (c.unused > 0 && 2 * c.unused >= c.pool.size()) {
            CompactPool(c, slots);
            c.pool.shrink_to_fit();
        }
    }
    // Runs even when there was nothing to clear, so a call on an existing column always counts as
    // a change.
    Changed(c);
}

void TextGrid::Clear(int fromRow) {
    for (size_t c = 0; c < columns_.size(); ++c) ClearColumn(static_cast<int>(c), fromRow);
}

// Scans back from the stored rows, because writing an empty text over a cell does not lower
// `stored`.
int TextGrid::UsedRows(int col) const {
    int n = StoredRows(col);
    if (n == 0) return 0;
    const Slot* const slots = Slots(static_cast<size_t>(col));
    while (n > 0 && slots[static_cast<size_t>(n) - 1].b[0] == 0) --n;
    return n;
}

int TextGrid::StoredRows(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    return std::min(static_cast<int>(columns_[static_cast<size_t>(col)].stored), rowCount_);
}

std::uint64_t TextGrid::ColumnStamp(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    const Column& c = columns_[static_cast<size_t>(col)];
    // The stamp is mutable, so this const call writes to the column when it is the first after a
    // change.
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
    // At least 1, because 0 in `colWidths_` stands for the default width.
    colWidths_[static_cast<size_t>(col)] = std::max(w, 1);
    Touch();
}

TextGrid::TextGrid(const TextGrid& other)
    : colCount_(other.colCount_), rowCount_(other.rowCount_), fixedCols_(other.fixedCols_),
      fixedRows_(other.fixedRows_), defaultColWidth_(other.defaultColWidth_),
      rowHeight_(other.rowHeight_), columns_(other.columns_), colWidths_(other.colWidths_),
      revision_(other.revision_) {
    size_t rows = 0;
    for (const Column& c : columns_) rows = std::max(rows, c.stored);
    if (rows == 0) return;
    // A copy takes room for the cells in use only; it grows like any grid when written.
    slotCols_ = static_cast<int>(columns_.size());
    slotRows_ = static_cast<int>(rows);
    slots_ = ZeroedMemory(static_cast<size_t>(slotCols_) * rows * sizeof(Slot),
                          ZeroedMemory::Pages::SmallFirst);
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].stored > 0)
            std::memcpy(Slots(c), other.Slots(c), columns_[c].stored * sizeof(Slot));
}

TextGrid& TextGrid::operator=(const TextGrid& other) {
    if (this != &other) {
        // The copy is complete before this grid is touched, so a failed allocation leaves it as it
        // was.
        TextGrid copy(other);
        *this = std::move(copy);
    }
    return *this;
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
    slots_ = ZeroedMemory(0, ZeroedMemory::Pages::SmallFirst);
    slotCols_ = slotRows_ = 0;
    for (size_t c = 0; c < columns_.size(); ++c) {
        const size_t rows =
            static_cast<int>(c) < fixedCols_
                ? from.columns_[c].stored
                : std::min(from.columns_[c].stored, static_cast<size_t>(fixedRows_));
        for (size_t r = 0; r < rows; ++r) {
            const std::string_view text = Text(from.columns_[c], from.Slots(c)[r]);
            if (text.empty()) continue;
            Reserve(static_cast<int>(c), static_cast<int>(r));
            Store(columns_[c], Slots(c)[r], text);
            columns_[c].stored = r + 1;
        }
    }
    StampAll();
}

void TextGrid::Swap(TextGrid& other) {
    // Revisions 5 and 9 both become 10. The stamps travel with their columns.
    const std::uint64_t next = std::max(revision_, other.revision_) + 1;
    std::swap(*this, other);
    revision_ = other.revision_ = next;
}

} // namespace statrix
