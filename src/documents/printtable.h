// A printed table and its pages: heading lines over the columns, a label column on the left, each
// column as wide as its widest text (a long text wraps over lines at the column's widest, its
// heading over two lines), the
// cells in the colours the window gives them, and the rows in blocks that fit a page. Columns that
// do not fit across a page go on to the next page, rows that do not fit down start a new block of
// pages; every page repeats the labels and headings.
#pragma once

#include "documents/printcanvas.h"
#include "workspace/cellstyle.h"

#include <string>
#include <utility>
#include <vector>

namespace statrix {

// The page metrics of the layout, measured on the page in the print font.
struct PrintMetrics {
    int hW = 0; // width of "H"; one and a half of it part two columns' texts
    int hH = 0; // height of "H", the line height
    int PW = 0; // page width
    int PH = 0; // page height
    int NW = 0; // width of "12345678910": a column holds texts up to two NW before they wrap
};
PrintMetrics MeasurePrintMetrics(const PageMeasure& page);

enum class TextAlign { Left, Centre, Right };

struct PrintTable {
    std::string title;                      // named in every page heading, e.g. "Result table"
    std::vector<std::string> headingLabels; // the label of each heading line
    std::vector<std::string> rowLabels;     // the label of each body row
    struct Column {
        std::vector<std::string> heading; // one text per heading line
        std::vector<std::string> cells;   // one text per body row
        // The number each cell shows (NaN for a text cell), or empty when none does. A number's
        // cell is its text, then what follows it from a space on (a suspension's " S"); it never
        // wraps, and on a page too narrow for it is shown with fewer digits (FitPrintNumber).
        std::vector<double> values;
        // The colours of each body row's cell as the window draws it, or empty for black on
        // white.
        std::vector<CellStyle> styles;
    };
    std::vector<Column> columns; // only the columns that take a place on the page
    TextAlign headingAlign = TextAlign::Right;
    TextAlign cellAlign = TextAlign::Right;
    int decimals = 0; // of the numbers in Column::values
};

// How a table falls into pages. Widths include the space around the texts; a body row takes
// rowLines lines and a heading line headingLines lines on every page.
struct TableLayout {
    int labelWidth = 0;
    std::vector<int> columnWidths;
    // Per column, the widest suffix of its numbers (" S"); its numbers end that far before the
    // column's text edge, each suffix after its number.
    std::vector<int> suffixWidths;
    std::vector<int> headingLines;
    std::vector<int> rowLines;
    int maxCellLines = 1; // the lines a page holds for one row: a longer cell is shortened
    std::vector<std::pair<int, int>> columnBlocks; // columns [first, last) of each page across
    std::vector<std::pair<int, int>> rowBlocks;    // rows [first, last) of each page down
    // 0 when no column takes a place.
    int Pages() const { return static_cast<int>(columnBlocks.size() * rowBlocks.size()); }
};
TableLayout LayOutTable(const PrintTable& table, const PageMeasure& page);

// The first line of every page: the document's name on the left, what is printed and the page
// number on the right, above a heavy rule. Returns the y where the page's content starts.
int DrawPageHeading(PrintCanvas& canvas, const PrintMetrics& m, const std::string& document,
                    const std::string& what, int page, int pages);

// Where the content of a page starts below the page heading.
int PageContentTop(const PrintMetrics& m);

// `text` cut at the end, with "…" in place of the cut, so that it is at most `width` wide.
std::string FitPrintText(const PageMeasure& page, const std::string& text, int width);

// A number cell (`text`, showing `value` with `decimals` decimals, then perhaps " S") at most
// `width` wide: the text itself when it fits; else the number with fewer decimals, then in
// scientific notation with fewer significant digits ("1.2346E+06", "1.2E+06", "1E+06"), each
// rounded from the value, the exponent and the suffix always kept; cut by FitPrintText only when
// not even one digit fits.
std::string FitPrintNumber(const PageMeasure& page, const std::string& text, double value,
                           int decimals, int width);

// `text` in lines at most `width` wide, at most `maxLines` of them: broken at spaces, a word wider
// than a line broken between its characters; the last line shortened by FitPrintText only when
// the lines run out.
std::vector<std::string> WrapPrintText(const PageMeasure& page, const std::string& text, int width,
                                       int maxLines);

// Prints the table on the job's pages: the page that is current, then one new page per further
// block. A table without columns prints one page with its heading only.
void DrawTablePages(const PrintTable& table, const std::string& document, PrintCanvas& canvas);

} // namespace statrix
