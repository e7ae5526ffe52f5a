// A printed table and its pages: heading lines over the columns, a label column on the left, the
// columns laid side by side in slots of a fixed width and the rows in blocks that fit a page.
// Columns that do not fit across a page go on to the next page, rows that do not fit down start
// a new block of pages; every page repeats the labels and headings.
#pragma once

#include "documents/printcanvas.h"

#include <string>
#include <vector>

namespace statrix {

// The page metrics of the layout, measured on the page in the print font.
struct PrintMetrics {
    int hW = 0; // width of "H"
    int hH = 0; // height of "H", the line height
    int PW = 0; // page width
    int PH = 0; // page height
    int CW = 0; // width of "Compare With  ", the label column of the result table
    int NW = 0; // width of "12345678910", one data column
    int RW = 0; // width of "1000", the row-number column of the input table and the DOE array
};
PrintMetrics MeasurePrintMetrics(const PageMeasure& page);

enum class TextAlign { Left, Centre, Right };

struct PrintTable {
    // The label column: the result table's row labels (CW wide) or row numbers (RW wide).
    enum class LabelColumn { Labels, RowNumbers };

    std::string title; // named in every page heading, e.g. "Result table"
    LabelColumn labelColumn = LabelColumn::Labels;
    std::vector<std::string> headingLabels; // the label of each heading line
    std::vector<std::string> rowLabels;     // the label of each body row
    struct Column {
        std::vector<std::string> heading; // one text per heading line
        std::vector<std::string> cells;   // one text per body row
        // The number each cell shows (NaN for a text cell), or empty when none does. A number's
        // cell is its text, then what follows it from a space on (a suspension's " S"); too
        // wide for its slot it is shown with fewer digits (FitPrintNumber), never cut.
        std::vector<double> values;
    };
    std::vector<Column> columns; // only the columns that take a place on the page
    TextAlign headingAlign = TextAlign::Right;
    TextAlign cellAlign = TextAlign::Right;
    int decimals = 0; // of the numbers in Column::values
};

// How a table falls into pages: columns per page across, body rows per page down.
struct PagePlan {
    int columnsPerPage = 1;
    int rowsPerPage = 1;
    int pagesAcross = 0; // 0 when no column takes a place
    int pagesDown = 1;
    int Pages() const { return pagesAcross * pagesDown; }
};
PagePlan PlanPages(const PrintTable& table, const PageMeasure& page);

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

// `text` in lines at most `width` wide, at most `maxLines` of them: split at spaces, the last
// line shortened by FitPrintText when the rest is still too wide.
std::vector<std::string> WrapPrintText(const PageMeasure& page, const std::string& text, int width,
                                       int maxLines);

// Prints the table on the job's pages: the page that is current, then one new page per further
// block. A table without columns prints one page with its heading only.
void DrawTablePages(const PrintTable& table, const std::string& document, PrintCanvas& canvas);

} // namespace statrix
