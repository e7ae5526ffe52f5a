// Clipboard text of tables: one line per row, the cells of a line separated by a tab, every
// line (the last one included) ended by CR LF, no quoting. Spreadsheets and text editors read
// and write this form.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace statrix {

// Builds clipboard text line by line.
class ClipboardTextWriter {
public:
    // Appends a cell to the current line, after a tab unless it is the line's first cell.
    void Cell(std::string_view text);
    // Ends the current line with CR LF (an empty line when no cell was written).
    void EndLine();
    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    bool lineStarted_ = false;
};

// Clipboard text read back as a block of fields, without copying it: the text must outlive the
// block. A CR, a CR LF pair and a lone LF each end a line; a last line without a line break
// still counts, so a text copied without its final newline keeps its last field. A tab
// separates two fields; an empty line is one empty field.
class ClipboardBlock {
public:
    explicit ClipboardBlock(std::string_view text);

    // Number of lines and the field count of the widest line.
    int Rows() const { return static_cast<int>(lines_.size()); }
    int Columns() const { return columns_; }

    // Visits the fields for field columns below `maxColumns` and lines below `maxRows`:
    // f(column, row, field). The lines are taken in bands of kBandRows; within a band the fields
    // go column by column (every line's first field, then every second field, ...), so that a
    // column-wise grid is written in runs while the band's text stays in the processor's cache.
    // Lines with fewer fields are passed over in the columns they lack. Each character of the
    // text is examined once over the whole visit.
    template <typename F> void ForEachField(int maxColumns, int maxRows, F&& f) const {
        const int rows = std::min(maxRows, Rows());
        const int cols = std::min(maxColumns, columns_);
        if (rows <= 0 || cols <= 0) return;
        const char* data = text_.data();
        // Per line of the band, the start of its next field; past the line's end once it has
        // none left.
        size_t cursor[kBandRows];
        for (int band = 0; band < rows; band += kBandRows) {
            const int bandRows = std::min(kBandRows, rows - band);
            for (int i = 0; i < bandRows; ++i)
                cursor[i] = lines_[static_cast<size_t>(band + i)].begin;
            for (int k = 0; k < cols; ++k) {
                for (int i = 0; i < bandRows; ++i) {
                    const size_t at = cursor[i];
                    const size_t end = lines_[static_cast<size_t>(band + i)].end;
                    if (at > end) continue;
                    size_t stop = at;
                    while (stop < end && data[stop] != '\t') ++stop;
                    f(k, band + i, std::string_view(data + at, stop - at));
                    cursor[i] = stop + 1;
                }
            }
        }
    }

private:
    struct Line {
        size_t begin; // first character
        size_t end;   // one past the last character, before the line break
    };
    static constexpr int kBandRows = 128; // 128 lines of 250 numbers: about 256 KB of text
    std::string_view text_;
    std::vector<Line> lines_;
    int columns_ = 0;
};

} // namespace statrix
