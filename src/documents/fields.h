// Row lines of documents and CSV files: one field per cell, each field followed by the
// separator.
//
// Writing uses standard CSV quoting (RFC 4180): a field holding the separator, a double quote or
// a line break is enclosed in double quotes with every inner quote doubled; name fields are
// always quoted, as the program has always written them.
//
// Reading accepts both that form and the older one, in which names were quoted without any
// escaping and data cells were written bare. A field that starts with a quote runs to the quote
// that is followed by the separator or the end of the line, and "" inside it stands for one
// quote. A lone quote inside it that is followed by anything else is dropped, and a quoted field
// that never closes is read as a bare field; in a bare field every quote is dropped. Older files
// therefore read exactly as they always did, except that a quoted name holding the separator
// now stays one cell.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace statrix {

// The fields of one row line. A line of k separators gives k + 1 fields, the last one being the
// (usually empty) text after the final separator.
std::vector<std::string> SplitFields(std::string_view line, char separator = ',');

// Reads the field of a row line that starts at `pos` as SplitFields does: `field` is a view of
// the line when the field holds no quote, else of `scratch`, which holds it unquoted. Returns
// the position of the separator after the field, or the line's length.
size_t ReadField(std::string_view line, size_t pos, char separator, std::string& scratch,
                 std::string_view& field);

// Calls f(k, field) for every field of a row line in order, k from 0, without building them;
// each view is valid during its call. An f that returns bool stops the line by returning false.
template <typename F>
void ForEachField(std::string_view line, char separator, std::string& scratch, F&& f) {
    size_t pos = 0;
    for (size_t k = 0;; ++k) {
        std::string_view field;
        const size_t end = ReadField(line, pos, separator, scratch, field);
        if constexpr (std::is_same_v<decltype(f(k, field)), bool>) {
            if (!f(k, field)) break;
        } else {
            f(k, field);
        }
        if (end >= line.size()) break;
        pos = end + 1; // past the separator
    }
}

// One field as written: quoted when `alwaysQuote` or when the text needs quoting.
std::string QuoteField(std::string_view text, bool alwaysQuote, char separator = ',');

// The separator of a CSV file, decided on the lines that hold data: of the first lines (up to
// 100) that hold a tab, semicolon or comma outside quoted text, a tab when at least half of them
// hold one, else a semicolon by the same rule, else a comma. A title line above the data ("Run
// 17 bore gauge") therefore does not decide, nor does a remark with a stray semicolon in a comma
// file. Counting
// lines rather than characters keeps decimal commas ("1,5;2,25") from outvoting the semicolons.
char DetectSeparator(const std::vector<std::string_view>& lines);

} // namespace statrix
