// A printed table and its pages (see the header).
#include "documents/printtable.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace statrix {

namespace {

// The label column: CW for the result table's labels, RW for row numbers, widened to hold its
// widest label with a character of space on either side (the input table's "Name" and row
// numbers of five digits are wider than RW), but never wider than CW.
int LabelWidth(const PrintTable& table, const PageMeasure& page, const PrintMetrics& m) {
    int width = table.labelColumn == PrintTable::LabelColumn::Labels ? m.CW : m.RW;
    int widest = 0;
    for (const auto* labels : {&table.headingLabels, &table.rowLabels})
        for (const std::string& label : *labels) widest = std::max(widest, page.TextWidth(label));
    return std::max(width, std::min(m.CW, widest + 2 * m.hW));
}

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

} // namespace

PrintMetrics MeasurePrintMetrics(const PageMeasure& page) {
    PrintMetrics m;
    m.hW = std::max(1, page.TextWidth("H"));
    m.hH = std::max(1, page.TextHeight("H"));
    m.PW = page.PageWidth();
    m.PH = page.PageHeight();
    m.CW = page.TextWidth("Compare With  ");
    m.NW = std::max(1, page.TextWidth("12345678910"));
    m.RW = page.TextWidth("1000");
    return m;
}

PagePlan PlanPages(const PrintTable& table, const PageMeasure& page) {
    const PrintMetrics m = MeasurePrintMetrics(page);
    PagePlan plan;
    // A column takes slot p while its right edge, labelWidth + p NW, stays on the page; at least
    // one column goes on every page however narrow it is.
    plan.columnsPerPage = std::max(1, (m.PW - LabelWidth(table, page, m)) / m.NW);
    // Ten lines of the page are kept for its heading, the table's headings and the rules.
    plan.rowsPerPage = std::max(1, (m.PH - 10 * m.hH) / m.hH);
    const int columns = static_cast<int>(table.columns.size());
    const int rows = static_cast<int>(table.rowLabels.size());
    plan.pagesAcross = CeilDiv(columns, plan.columnsPerPage);
    plan.pagesDown = std::max(1, CeilDiv(rows, plan.rowsPerPage));
    return plan;
}

std::string FitPrintText(const PageMeasure& page, const std::string& text, int width) {
    if (page.TextWidth(text) <= width) return text;
    // The longest start of the text, cut at a character, that fits with an ellipsis after it.
    // The width grows with the length, so the length is found by doubling a bound and then
    // halving the interval: O(log n) measurements of texts no longer than about twice the fit,
    // where taking one character at a time measured the whole text again for each (quadratic in
    // a cell's length).
    const auto charEnd = [&text](size_t at) { // the end of the character that starts at `at`
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        return at;
    };
    const auto fits = [&](size_t length) {
        return page.TextWidth(text.substr(0, length) + "\u2026") <= width;
    };
    size_t good = 0; // a length (at a character boundary) that fits, or 0
    size_t bad = text.size();
    for (size_t probe = charEnd(0); probe < bad;) {
        if (!fits(probe)) {
            bad = probe;
            break;
        }
        good = probe;
        size_t next = probe;
        for (size_t k = 0; k < probe && next < text.size(); ++k) next = charEnd(next);
        probe = next;
    }
    // Invariant: `good` fits, `bad` does not (or is the whole text); both at boundaries.
    while (true) {
        size_t mid = good + (bad - good) / 2;
        while (mid > good && mid < text.size() &&
               (static_cast<unsigned char>(text[mid]) & 0xC0) == 0x80)
            --mid;
        if (mid == good) mid = charEnd(good);
        if (mid >= bad) break;
        (fits(mid) ? good : bad) = mid;
    }
    return text.substr(0, good) + "\u2026";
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
    std::vector<std::string> lines;
    std::string rest = text;
    // Each line but the last takes the longest part of the rest that ends before a space and
    // fits; the last line takes what remains, shortened if need be.
    while (static_cast<int>(lines.size()) + 1 < maxLines && page.TextWidth(rest) > width) {
        size_t cut = std::string::npos;
        for (size_t at = rest.find(' '); at != std::string::npos; at = rest.find(' ', at + 1)) {
            if (page.TextWidth(rest.substr(0, at)) > width) break;
            cut = at;
        }
        const size_t next = cut == std::string::npos ? cut : rest.find_first_not_of(' ', cut);
        if (cut == 0 || next == std::string::npos) break;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(next);
    }
    lines.push_back(FitPrintText(page, rest, width));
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
    const PagePlan plan = PlanPages(table, canvas);
    const int labelWidth = LabelWidth(table, canvas, m);
    const int labelSpace = m.hW + m.hW / 2; // the labels start at hW and end half a character early
    const int pages = std::max(1, plan.Pages());
    const int columns = static_cast<int>(table.columns.size());
    const int rows = static_cast<int>(table.rowLabels.size());
    const int headingLines = static_cast<int>(table.headingLabels.size());
    if (columns == 0) {
        DrawPageHeading(canvas, m, document, table.title, 1, 1);
        return;
    }

    // Half a character of space at least parts two columns; the result table's label column
    // ends in a space of its own, so its first slot may be filled. Left-aligned text starts a
    // character into its slot.
    auto slotWidth = [&](int p, TextAlign align) {
        if (align == TextAlign::Left) return m.NW - m.hW - m.hW / 2;
        const bool besideLabels = p == 1 && table.labelColumn == PrintTable::LabelColumn::Labels;
        return besideLabels ? m.NW : m.NW - m.hW / 2;
    };
    auto text = [&](int y, const std::string& shown, TextAlign align, int p, bool bold) {
        if (shown.empty()) return;
        const int w = canvas.TextWidth(shown);
        const int right = labelWidth + p * m.NW;
        int x = right - w;
        if (align == TextAlign::Left) x = right - m.NW + m.hW;
        if (align == TextAlign::Centre) x = right - m.NW / 2 - w / 2;
        canvas.Text(x, y, shown, bold);
    };

    int page = 0;
    for (int down = 0; down < plan.pagesDown; ++down) {
        const int firstRow = down * plan.rowsPerPage;
        const int lastRow = std::min(rows, firstRow + plan.rowsPerPage); // one past
        for (int across = 0; across < plan.pagesAcross; ++across) {
            if (page > 0) canvas.NewPage();
            ++page;
            const int firstColumn = across * plan.columnsPerPage;
            const int lastColumn = std::min(columns, firstColumn + plan.columnsPerPage);
            const int right = labelWidth + (lastColumn - firstColumn) * m.NW;
            int y = DrawPageHeading(canvas, m, document, table.title, page, pages);

            // Headings of several lines fit the lines a page keeps for them: two lines of
            // headings may take three lines each, three (the level strip) two each.
            const int maxLines = headingLines <= 2 ? 3 : 2;
            for (int k = 0; k < headingLines; ++k) {
                if (!table.headingLabels[k].empty())
                    canvas.Text(
                        m.hW, y,
                        FitPrintText(canvas, table.headingLabels[k], labelWidth - labelSpace),
                        true);
                // A heading too wide for its slot goes on over the next lines.
                int lines = 1;
                for (int c = firstColumn; c < lastColumn; ++c) {
                    const auto& heading = table.columns[static_cast<size_t>(c)].heading;
                    if (k >= static_cast<int>(heading.size())) continue;
                    const int p = c - firstColumn + 1;
                    const std::vector<std::string> wrapped =
                        WrapPrintText(canvas, heading[static_cast<size_t>(k)],
                                      slotWidth(p, table.headingAlign), maxLines);
                    for (size_t j = 0; j < wrapped.size(); ++j)
                        text(y + static_cast<int>(j) * m.hH, wrapped[j], table.headingAlign, p,
                             true);
                    lines = std::max(lines, static_cast<int>(wrapped.size()));
                }
                y += lines * m.hH;
            }
            y += m.hH / 4;
            canvas.Rule(0, y, right, y, RuleWeight::Heavy);
            y += m.hH / 4;

            for (int r = firstRow; r < lastRow; ++r, y += m.hH) {
                const std::string& label = table.rowLabels[static_cast<size_t>(r)];
                if (!label.empty())
                    canvas.Text(m.hW, y, FitPrintText(canvas, label, labelWidth - labelSpace));
                for (int c = firstColumn; c < lastColumn; ++c) {
                    const auto& column = table.columns[static_cast<size_t>(c)];
                    const auto& cells = column.cells;
                    const int p = c - firstColumn + 1;
                    if (r >= static_cast<int>(cells.size())) continue;
                    const std::string& cell = cells[static_cast<size_t>(r)];
                    const int width = slotWidth(p, table.cellAlign);
                    text(y,
                         r < static_cast<int>(column.values.size())
                             ? FitPrintNumber(canvas, cell, column.values[static_cast<size_t>(r)],
                                              table.decimals, width)
                             : FitPrintText(canvas, cell, width),
                         table.cellAlign, p, false);
                }
                const bool last = r + 1 == lastRow;
                canvas.Rule(0, y + m.hH, right, y + m.hH,
                            last ? RuleWeight::Heavy : RuleWeight::Light);
            }
        }
    }
}

} // namespace statrix
