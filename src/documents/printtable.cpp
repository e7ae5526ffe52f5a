// A printed table and its pages (see the header).
#include "documents/printtable.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace statrix {

namespace {

constexpr Rgb kWhite{255, 255, 255};

// The end of the UTF-8 character that starts at byte `at`.
size_t CharEnd(const std::string& text, size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// The longest start of `text`, cut at a character, that is at most `width` wide with `suffix`
// after it; 0 when not even one character fits. The whole text with the suffix must not fit.
// The width grows with the length, so the length is found by doubling a bound and then halving
// the interval: O(log n) measurements of texts no longer than about twice the fit, where taking
// one character at a time measured the whole text again for each (quadratic in a cell's length).
size_t LongestFit(const PageMeasure& page, const std::string& text, int width,
                  const std::string& suffix) {
    const auto fits = [&](size_t length) {
        return page.TextWidth(text.substr(0, length) + suffix) <= width;
    };
    size_t good = 0; // a length (at a character boundary) that fits, or 0
    size_t bad = text.size();
    for (size_t probe = CharEnd(text, 0); probe < bad;) {
        if (!fits(probe)) {
            bad = probe;
            break;
        }
        good = probe;
        size_t next = probe;
        for (size_t k = 0; k < probe && next < text.size(); ++k) next = CharEnd(text, next);
        probe = next;
    }
    // Invariant: `good` fits, `bad` does not (or is the whole text); both at boundaries.
    while (true) {
        size_t mid = good + (bad - good) / 2;
        while (mid > good && mid < text.size() &&
               (static_cast<unsigned char>(text[mid]) & 0xC0) == 0x80)
            --mid;
        if (mid == good) mid = CharEnd(text, good);
        if (mid >= bad) break;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

// The width of a heading text: the whole text up to `least` wide; a wider one the narrowest width,
// `least` at least and `cap` at most, in which it takes two lines, broken at a space (the wider
// of its two parts at the best break). A text twice as wide as `cap` or more cannot take less, so
// its breaks are not measured.
int HeadingWidth(const PageMeasure& page, const std::string& text, int least, int cap) {
    const int whole = page.TextWidth(text);
    if (whole <= least || whole >= 2 * cap) return std::min(whole, cap);
    int best = whole;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const size_t next = text.find_first_not_of(' ', at);
        if (next == std::string::npos) break;
        best = std::min(
            best, std::max(page.TextWidth(text.substr(0, at)), page.TextWidth(text.substr(next))));
    }
    return std::clamp(best, std::min(least, cap), cap);
}

// The widths of number texts, measured once per shape: the text with every digit replaced by
// 0. The print fonts give all digits one advance (tabular figures, as Liberation Sans, Arial and
// DejaVu Sans do), so "12.34" is as wide as "00.00"; an input table of a million numbers takes a
// few dozen measurements instead of a million, and the page estimate stays instant.
class NumberWidths {
public:
    explicit NumberWidths(const PageMeasure& page) : page_(page) {}
    int Width(const std::string& text) {
        std::string shape = text;
        for (char& ch : shape)
            if (ch >= '1' && ch <= '9') ch = '0';
        const auto [at, added] = widths_.try_emplace(std::move(shape), 0);
        if (added) at->second = page_.TextWidth(at->first);
        return at->second;
    }

private:
    const PageMeasure& page_;
    std::unordered_map<std::string, int> widths_;
};

// What follows a number in its cell, from the first space on: " S" for a suspension, the spaces
// of a failure ("  "), or nothing.
std::string_view NumberSuffix(std::string_view cell) {
    const size_t space = cell.find(' ');
    return space == std::string_view::npos ? std::string_view() : cell.substr(space);
}

bool IsNumberCell(const PrintTable::Column& column, size_t row) {
    return row < column.values.size() && std::isfinite(column.values[row]);
}

// The space around the texts: three quarters of hW on either side of a column's texts, an
// eighth of a line above and below a row's.
int ColumnGap(const PrintMetrics& m) {
    return m.hW * 3 / 2;
}
int RowPad(const PrintMetrics& m) {
    return m.hH / 4;
}
int RowHeight(const PrintMetrics& m, int lines) {
    return lines * m.hH + RowPad(m);
}
// The lines of heading line `lines` heading texts; the heavy rule under them takes half a line.
int HeadingHeight(const PrintMetrics& m, const std::vector<int>& lines) {
    return std::accumulate(lines.begin(), lines.end(), 0) * m.hH + m.hH / 2;
}

// The lines a text takes `width` wide, at most maxLines: one when it fits.
std::vector<std::string> TextLines(const PageMeasure& page, const std::string& text, int width,
                                   int maxLines) {
    if (page.TextWidth(text) <= width) return {text};
    return WrapPrintText(page, text, width, maxLines);
}

// The lines of body cell (column, row) in its column's text width.
std::vector<std::string> CellLines(const PageMeasure& page, const PrintTable& table,
                                   const PrintTable::Column& column, size_t row, int width,
                                   int maxLines) {
    const std::string& cell = column.cells[row];
    if (IsNumberCell(column, row))
        return {FitPrintNumber(page, cell, column.values[row], table.decimals, width)};
    return TextLines(page, cell, width, maxLines);
}

} // namespace

PrintMetrics MeasurePrintMetrics(const PageMeasure& page) {
    PrintMetrics m;
    m.hW = std::max(1, page.TextWidth("H"));
    m.hH = std::max(1, page.TextHeight("H"));
    m.PW = page.PageWidth();
    m.PH = page.PageHeight();
    m.NW = std::max(1, page.TextWidth("12345678910"));
    return m;
}

TableLayout LayOutTable(const PrintTable& table, const PageMeasure& page) {
    const PrintMetrics m = MeasurePrintMetrics(page);
    const int gap = ColumnGap(m);
    TableLayout layout;

    // The label column holds its widest label, but takes at most a third of the page; a longer
    // label wraps.
    int widestLabel = 0;
    for (const auto* labels : {&table.headingLabels, &table.rowLabels})
        for (const std::string& label : *labels)
            widestLabel = std::max(widestLabel, page.TextWidth(label));
    layout.labelWidth = std::min(widestLabel + gap, std::max(2 * gap, m.PW / 3));
    const int labelText = layout.labelWidth - gap;

    // A column is as wide as its widest number, its widest text up to two NW and its headings
    // (on one line up to NW, else over two lines where two NW allow); never wider than the page
    // beside the labels. Texts wider than their column wrap; numbers never do.
    const int available = std::max(2 * gap, m.PW - layout.labelWidth);
    const int textCap = std::max(gap, std::min(available, 2 * m.NW) - gap);
    const size_t rows = table.rowLabels.size();
    std::vector<std::vector<int>> cellWidths(table.columns.size());
    NumberWidths numberWidths(page);
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const PrintTable::Column& column = table.columns[c];
        int numbers = 0, texts = 0, heading = 0, suffixWidth = 0;
        cellWidths[c].resize(column.cells.size());
        for (size_t r = 0; r < column.cells.size(); ++r) {
            const std::string& cell = column.cells[r];
            if (IsNumberCell(column, r)) {
                cellWidths[c][r] = numberWidths.Width(cell);
                numbers = std::max(numbers, cellWidths[c][r]);
                const std::string_view suffix = NumberSuffix(cell);
                if (suffix.find_first_not_of(' ') != std::string_view::npos)
                    suffixWidth = std::max(suffixWidth, numberWidths.Width(std::string(suffix)));
            } else {
                cellWidths[c][r] = page.TextWidth(cell);
                texts = std::max(texts, cellWidths[c][r]);
            }
        }
        for (const std::string& line : column.heading)
            heading = std::max(heading, HeadingWidth(page, line, m.NW, textCap));
        const int width = std::max({numbers, std::min(texts, textCap), heading, gap}) + gap;
        layout.columnWidths.push_back(std::min(width, available));
        layout.suffixWidths.push_back(suffixWidth);
    }

    // Heading lines: as many lines as their longest wrapped text, each at most a quarter of the
    // page's lines shared by the heading lines.
    const int top = PageContentTop(m);
    const int pageLines = std::max(1, (m.PH - top) / m.hH);
    const int headingCount = static_cast<int>(table.headingLabels.size());
    const int headingCap = std::max(2, pageLines / (4 * std::max(1, headingCount)));
    for (int k = 0; k < headingCount; ++k) {
        int lines = static_cast<int>(
            TextLines(page, table.headingLabels[static_cast<size_t>(k)], labelText, headingCap)
                .size());
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const auto& heading = table.columns[c].heading;
            if (k < static_cast<int>(heading.size()))
                lines = std::max(
                    lines, static_cast<int>(TextLines(page, heading[static_cast<size_t>(k)],
                                                      layout.columnWidths[c] - gap, headingCap)
                                                .size()));
        }
        layout.headingLines.push_back(lines);
    }

    // Body rows: as many lines as their longest wrapped cell, at most what a page holds.
    const int body = m.PH - top - HeadingHeight(m, layout.headingLines);
    layout.maxCellLines = std::max(1, (body - RowPad(m)) / m.hH);
    for (size_t r = 0; r < rows; ++r) {
        int lines = static_cast<int>(
            TextLines(page, table.rowLabels[r], labelText, layout.maxCellLines).size());
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const PrintTable::Column& column = table.columns[c];
            if (r >= column.cells.size() || IsNumberCell(column, r) ||
                cellWidths[c][r] <= layout.columnWidths[c] - gap)
                continue;
            lines = std::max(
                lines, static_cast<int>(CellLines(page, table, column, r,
                                                  layout.columnWidths[c] - gap, layout.maxCellLines)
                                            .size()));
        }
        layout.rowLines.push_back(lines);
    }

    // Pages across: the columns in order while they fit beside the labels, one at least; pages
    // down: the rows while they fit under the headings, one at least.
    int x = 0;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const int w = layout.columnWidths[c];
        if (layout.columnBlocks.empty() || (x > 0 && layout.labelWidth + x + w > m.PW)) {
            layout.columnBlocks.emplace_back(static_cast<int>(c), static_cast<int>(c));
            x = 0;
        }
        layout.columnBlocks.back().second = static_cast<int>(c) + 1;
        x += w;
    }
    int used = 0;
    layout.rowBlocks.emplace_back(0, 0);
    for (size_t r = 0; r < rows; ++r) {
        const int h = RowHeight(m, layout.rowLines[r]);
        if (used > 0 && used + h > body) {
            layout.rowBlocks.emplace_back(static_cast<int>(r), static_cast<int>(r));
            used = 0;
        }
        layout.rowBlocks.back().second = static_cast<int>(r) + 1;
        used += h;
    }
    return layout;
}

std::string FitPrintText(const PageMeasure& page, const std::string& text, int width) {
    if (page.TextWidth(text) <= width) return text;
    return text.substr(0, LongestFit(page, text, width, "\u2026")) + "\u2026";
}

std::string FitPrintNumber(const PageMeasure& page, const std::string& text, double value,
                           int decimals, int width) {
    if (page.TextWidth(text) <= width) return text;
    if (!std::isfinite(value)) return FitPrintText(page, text, width);
    const size_t space = text.find(' ');
    const std::string number = text.substr(0, space);
    const std::string suffix = space == std::string::npos ? std::string() : text.substr(space);
    const auto fits = [&](const std::string& shorter) {
        return page.TextWidth(shorter + suffix) <= width;
    };
    // Fixed notation drops decimals first, while a significant digit is left.
    if (number.find('E') == std::string::npos) {
        for (int d = std::min(decimals, 15) - 1; d >= 0; --d) {
            std::string fixed = FormatNumber(value, d);
            if (value != 0 && fixed.find_first_of("123456789") == std::string::npos) break;
            if (fits(fixed)) return fixed + suffix;
        }
    }
    // Scientific notation as the printout writes it (an upper-case E, two exponent digits at
    // least), one significant digit fewer at each step.
    int digits = 0;
    for (const char ch : number.substr(0, number.find('E'))) digits += ch >= '0' && ch <= '9';
    for (int k = std::clamp(digits - 1, 1, 17); k >= 1; --k) {
        char buffer[64];
        char* end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                  std::chars_format::scientific, k - 1)
                        .ptr;
        std::string scientific(buffer, end);
        std::replace(scientific.begin(), scientific.end(), 'e', 'E');
        if (fits(scientific)) return scientific + suffix;
    }
    return FitPrintText(page, text, width);
}

std::vector<std::string> WrapPrintText(const PageMeasure& page, const std::string& text, int width,
                                       int maxLines) {
    if (maxLines <= 1 || page.TextWidth(text) <= width) return {FitPrintText(page, text, width)};
    // Greedy filling, word by word: each line takes the words that fit; a word wider than a line
    // takes lines of its own, broken after the longest start that fits (a character at least).
    // Once one line is left it takes the rest.
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (static_cast<int>(lines.size()) + 1 < maxLines) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (page.TextWidth(longer) <= width) {
            line = longer;
            at = end;
        } else if (!line.empty()) {
            lines.push_back(std::move(line)); // the word starts the next line
            line.clear();
        } else {
            size_t fit = LongestFit(page, word, width, "");
            if (fit == 0) fit = CharEnd(word, 0);
            lines.push_back(word.substr(0, fit));
            at += fit;
        }
    }
    if (static_cast<int>(lines.size()) + 1 == maxLines && at != std::string::npos) {
        // The last line: what is still on it and the rest of the text, shortened if need be.
        const size_t rest = text.find_first_not_of(' ', at);
        std::string last = line;
        if (rest != std::string::npos) last += (last.empty() ? "" : " ") + text.substr(rest);
        line = FitPrintText(page, last, width);
    }
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

int DrawPageHeading(PrintCanvas& canvas, const PrintMetrics& m, const std::string& document,
                    const std::string& what, int page, int pages) {
    const std::string right =
        what + ", page " + std::to_string(page) + " of " + std::to_string(pages);
    const int rightWidth = canvas.TextWidth(right);
    canvas.Text(0, 0, FitPrintText(canvas, document, m.PW - rightWidth - 2 * m.hW), true);
    canvas.Text(m.PW - rightWidth, 0, right);
    const int rule = m.hH + m.hH / 2;
    canvas.Rule(0, rule, m.PW, rule, RuleWeight::Heavy);
    return PageContentTop(m);
}

int PageContentTop(const PrintMetrics& m) {
    return m.hH * 2;
}

void DrawTablePages(const PrintTable& table, const std::string& document, PrintCanvas& canvas) {
    const PrintMetrics m = MeasurePrintMetrics(canvas);
    if (table.columns.empty()) {
        DrawPageHeading(canvas, m, document, table.title, 1, 1);
        return;
    }
    const TableLayout layout = LayOutTable(table, canvas);
    const int gap = ColumnGap(m);
    const int labelText = layout.labelWidth - gap;
    const int pages = layout.Pages();

    // A text in the column from `left`, `width` wide, aligned within the space around its texts.
    auto place = [&](int left, int width, int y, const std::string& shown, TextAlign align,
                     bool bold, Rgb colour) {
        if (shown.empty()) return;
        const int w = canvas.TextWidth(shown);
        int x = left + width - gap / 2 - w;
        if (align == TextAlign::Left) x = left + gap / 2;
        if (align == TextAlign::Centre) x = left + (width - w) / 2;
        canvas.Text(x, y, shown, bold, colour);
    };
    auto lines = [&](const std::string& text, int width, int maxLines, int y, auto&& draw) {
        const std::vector<std::string> shown = TextLines(canvas, text, width, maxLines);
        for (size_t j = 0; j < shown.size(); ++j) draw(y + static_cast<int>(j) * m.hH, shown[j]);
    };

    int page = 0;
    for (const auto& [firstRow, lastRow] : layout.rowBlocks) {
        for (const auto& [firstColumn, lastColumn] : layout.columnBlocks) {
            if (page > 0) canvas.NewPage();
            ++page;
            std::vector<int> lefts;
            int right = layout.labelWidth;
            for (int c = firstColumn; c < lastColumn; ++c) {
                lefts.push_back(right);
                right += layout.columnWidths[static_cast<size_t>(c)];
            }
            // A copy: clang before 16 cannot capture a structured binding in a lambda.
            const int blockFirst = firstColumn;
            const auto left = [&](int c) { return lefts[static_cast<size_t>(c - blockFirst)]; };
            const auto width = [&](int c) { return layout.columnWidths[static_cast<size_t>(c)]; };
            int y = DrawPageHeading(canvas, m, document, table.title, page, pages);

            for (size_t k = 0; k < table.headingLabels.size(); ++k) {
                const int cap = layout.headingLines[k];
                lines(table.headingLabels[k], labelText, cap, y,
                      [&](int ly, const std::string& s) { canvas.Text(gap / 2, ly, s, true); });
                for (int c = firstColumn; c < lastColumn; ++c) {
                    const auto& heading = table.columns[static_cast<size_t>(c)].heading;
                    if (k >= heading.size()) continue;
                    lines(heading[k], width(c) - gap, cap, y, [&](int ly, const std::string& s) {
                        place(left(c), width(c), ly, s, table.headingAlign, true, Rgb{});
                    });
                }
                y += cap * m.hH;
            }
            y += m.hH / 4;
            canvas.Rule(0, y, right, y, RuleWeight::Heavy);
            y += m.hH / 4;

            // The backgrounds first, so that no cell paints over the rule above it.
            int rowTop = y;
            for (int r = firstRow; r < lastRow; ++r) {
                const int h = RowHeight(m, layout.rowLines[static_cast<size_t>(r)]);
                for (int c = firstColumn; c < lastColumn; ++c) {
                    const auto& styles = table.columns[static_cast<size_t>(c)].styles;
                    if (r < static_cast<int>(styles.size()) &&
                        styles[static_cast<size_t>(r)].background != kWhite)
                        canvas.Fill(left(c), rowTop, width(c), h,
                                    styles[static_cast<size_t>(r)].background);
                }
                rowTop += h;
            }
            for (int r = firstRow; r < lastRow; ++r) {
                const size_t row = static_cast<size_t>(r);
                const int h = RowHeight(m, layout.rowLines[row]);
                const int textTop = y + RowPad(m) / 2;
                lines(table.rowLabels[row], labelText, layout.maxCellLines, textTop,
                      [&](int ly, const std::string& s) { canvas.Text(gap / 2, ly, s); });
                for (int c = firstColumn; c < lastColumn; ++c) {
                    const auto& column = table.columns[static_cast<size_t>(c)];
                    if (row >= column.cells.size()) continue;
                    const Rgb colour = row < column.styles.size() ? column.styles[row].text : Rgb{};
                    const std::vector<std::string> shown =
                        CellLines(canvas, table, column, row, width(c) - gap, layout.maxCellLines);
                    const int suffixWidth = layout.suffixWidths[static_cast<size_t>(c)];
                    if (IsNumberCell(column, row) && suffixWidth > 0 &&
                        table.cellAlign == TextAlign::Right) {
                        // The numbers of a column with suffixes line up, the suffix after them:
                        // a failure's spaces are not as wide as " S" in a proportional font.
                        const std::string_view suffix = NumberSuffix(shown[0]);
                        const std::string number =
                            shown[0].substr(0, shown[0].size() - suffix.size());
                        const int end = left(c) + width(c) - gap / 2 - suffixWidth;
                        canvas.Text(end - canvas.TextWidth(number), textTop, number, false, colour);
                        if (suffix.find_first_not_of(' ') != std::string_view::npos)
                            canvas.Text(end, textTop, suffix, false, colour);
                        continue;
                    }
                    for (size_t j = 0; j < shown.size(); ++j)
                        place(left(c), width(c), textTop + static_cast<int>(j) * m.hH, shown[j],
                              table.cellAlign, false, colour);
                }
                y += h;
                canvas.Rule(0, y, right, y,
                            r + 1 == lastRow ? RuleWeight::Heavy : RuleWeight::Light);
            }
        }
    }
}

} // namespace statrix
