// TextGrid: a two-dimensional grid of text cells addressed (column, row) from 0, with the shape
// and column widths of the table that shows it. The logic treats every table of the program as
// one of these; windows only show them through a model.
//
// Storage is compact: one 8-byte slot per cell, in one column-major block for the whole grid
// with room for the rows written so far (ZeroedMemory; it grows by half when a row beyond it is
// written), so that a short table takes memory for its own rows only. A text of up to 7 bytes
// lives in its slot; a longer one in the column's text pool, which the slot points into. A full
// input table of 250 x 10000 numbers takes 20 MB instead of the 80 MB of one string object per
// cell, a new text costs no allocation of its own, and the block is written in large pages.
#pragma once

#include "workspace/zeroedmemory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace statrix {

class TextGrid {
public:
    TextGrid() = default;
    TextGrid(int colCount, int rowCount, int defaultColWidth = 64);
    TextGrid(const TextGrid& other);
    TextGrid& operator=(const TextGrid& other);
    TextGrid(TextGrid&&) noexcept = default;
    TextGrid& operator=(TextGrid&&) noexcept = default;

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Shrinking hides the cells outside the new shape without dropping them, so that a mode with
    // a smaller table loses no data; growing shows them again. Clear and ClearColumn drop
    // hidden cells as well.
    void SetColCount(int n);
    void SetRowCount(int n);

    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixed(int cols, int rows);

    // Out-of-range reads give an empty text; out-of-range writes are ignored. The text stays
    // valid until the next change of the same column.
    std::string_view Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    // SetCell for threads that each rewrite their own columns: over a cell below the column's
    // stored rows it changes nothing but the column (its cells, pool and stamp), and it returns
    // whether the text changed. The caller then runs ColumnsWritten() once, on one thread, so
    // that views see the change. A cell beyond the stored rows may move the grid's storage, and
    // is written on one thread only.
    bool SetColumnCell(int col, int row, std::string_view text);
    void ColumnsWritten() { Touch(); }
    // SetColumnCell for the common rewrite of a short cell by another short text (a number
    // written again at the decimals): a text of up to 7 bytes over a stored cell holding one is
    // compared and written in its slot; anything else goes through SetColumnCell.
    bool ReplaceShortCell(int col, int row, std::string_view text) {
        if (text.size() > kInline || !Contains(col, row) ||
            static_cast<size_t>(row) >= columns_[static_cast<size_t>(col)].stored)
            return SetColumnCell(col, row, text);
        Slot& s = Slots(static_cast<size_t>(col))[static_cast<size_t>(row)];
        if (s.b[0] == kPooled) return SetColumnCell(col, row, text);
        if (s.b[0] == text.size() && std::memcmp(s.b + 1, text.data(), text.size()) == 0)
            return false;
        Slot fresh{}; // built first: the text may be this very slot's
        fresh.b[0] = static_cast<unsigned char>(text.size());
        if (!text.empty()) std::memcpy(fresh.b + 1, text.data(), text.size());
        s = fresh;
        columns_[static_cast<size_t>(col)].stamp = 0;
        return true;
    }
    // Makes room in the storage for the first `rows` rows of every column of the current shape,
    // so that SetColumnCell on any cell within them changes nothing but that cell's column:
    // threads may then each write their own columns of a table being filled.
    void ReserveRows(int rows) {
        rows = std::min(rows, rowCount_);
        if (colCount_ > 0 && rows > 0) Reserve(colCount_ - 1, rows - 1);
    }
    // ReserveRows for a table about to fill `rows` rows of its columns: when they fill most of
    // the block, it takes large pages (ZeroedMemory::UseLargePages).
    void ReserveDenseRows(int rows) {
        ReserveRows(rows);
        if (2 * static_cast<long long>(rows) >= slotRows_) slots_.UseLargePages();
    }
    // Filling cells that no column stores yet from several threads, each taking its own rows
    // (a table being read line by line): after ReserveRows, FillShortCell writes a text of up to
    // 7 bytes into the cell's own 8 bytes and touches nothing else, so that threads may write
    // different rows of the same column. It writes nothing and returns false for a longer text
    // or a cell outside the reserved block or below the column's StoredRows, which the caller
    // writes with SetColumnCell on one thread once FilledRows has run. FilledRows(col, rows),
    // on one thread, makes the column store at least `rows` rows and changes its stamp; then
    // ColumnsWritten().
    bool FillShortCell(int col, int row, std::string_view text) {
        if (text.size() > kInline || col < 0 || row < 0 || col >= slotCols_ || row >= slotRows_ ||
            static_cast<size_t>(row) < columns_[static_cast<size_t>(col)].stored)
            return false;
        Slot& s = Slots(static_cast<size_t>(col))[static_cast<size_t>(row)];
        s.b[0] = static_cast<unsigned char>(text.size());
        if (!text.empty()) std::memcpy(s.b + 1, text.data(), text.size());
        return true;
    }
    void FilledRows(int col, int rows);
    bool Contains(int col, int row) const {
        return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_;
    }
    // Empties the cells of one column, or of all columns, from `fromRow` down.
    void ClearColumn(int col, int fromRow = 0);
    void Clear(int fromRow = 0);
    // Highest row index + 1 that holds a non-empty text in the column (0 when none); cheap.
    int UsedRows(int col) const;
    // Rows stored for the column (within the shape): every row at or beyond it is empty.
    int StoredRows(int col) const;

    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w);
    int ColWidth(int col) const;
    void SetColWidth(int col, int w);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int h) { rowHeight_ = h; }

    // Increases on every change of a cell, the shape or a width; views compare it to know
    // whether they must refresh.
    std::uint64_t Revision() const { return revision_; }
    // A number that changes whenever a cell of the column changes or the shape changes, and is
    // never given to another content (any grid, any column): equal stamps mean equal visible
    // cells. 0 for a column outside the grid.
    std::uint64_t ColumnStamp(int col) const;

    // Exchanges everything with `other`. Both revisions move past both old ones, so a view of
    // either grid sees the exchange as a change.
    void Swap(TextGrid& other);
    // Takes `from`'s shape, column widths and header cells (its fixed rows and columns); every
    // other cell is empty.
    void CopyFrame(const TextGrid& from);

private:
    // One cell: byte 0 is the length (0 to 7) of the text in bytes 1 to 7, or kPooled, in which
    // case bytes 1 to 7 hold the offset of the text in the column's pool (an 8-byte length,
    // then the bytes).
    struct Slot {
        unsigned char b[8];
    };
    static constexpr unsigned char kPooled = 0xFF;
    static constexpr size_t kInline = 7;

    // One cache line or more each: columns are written on several threads at once, and two
    // columns sharing a line would make every write of one reload the other's.
    struct alignas(64) Column {
        size_t stored = 0; // slots in use: every row at or beyond it is empty
        std::string pool;
        size_t unused = 0; // pool bytes of texts since replaced
        // Issued when first asked for after a change (0 until then), so that writing a whole
        // column costs one stamp.
        mutable std::uint64_t stamp = 0;
    };

    Slot* Slots(size_t col) const {
        return static_cast<Slot*>(slots_.Data()) + col * static_cast<size_t>(slotRows_);
    }
    // Makes room for the cell (col, row) in the block, which grows to the grid's shape.
    void Reserve(int col, int row);
    void Touch() { ++revision_; }
    void Changed(Column& c);
    void StampAll();
    static std::string_view Text(const Column& c, const Slot& s);
    static void Release(Column& c, const Slot& s);
    static void Store(Column& c, Slot& s, std::string_view text);
    static void CompactPool(Column& c, Slot* slots);

    int colCount_ = 0;
    int rowCount_ = 0;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int rowHeight_ = 16;
    // The texts: slots_ holds slotCols_ columns of slotRows_ slots each, allocated when first
    // written with the grid's columns and the rows written; an empty grid costs next to nothing.
    std::vector<Column> columns_;
    ZeroedMemory slots_{0, ZeroedMemory::Pages::SmallFirst};
    int slotCols_ = 0;
    int slotRows_ = 0;
    std::vector<int> colWidths_; // 0 = default width
    std::uint64_t revision_ = 0;
};

} // namespace statrix
