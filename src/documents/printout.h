// The printouts of the print window and of statrix-cli print: the result table, the input table
// and the DOE array as text tables, and the graphs as pictures, with the page estimate the
// window shows before printing.
#pragma once

#include "documents/printcanvas.h"
#include "documents/printtable.h"
#include "workspace/workspace.h"

#include <functional>
#include <string>

namespace statrix {

// What to print: the items of "What to Print", and the graphs of the command line.
enum class PrintWhat : int { Result = 0, Input = 1, DoeArray = 2, Graphs = 3 };

struct PrintChoice {
    PrintWhat what = PrintWhat::Result;
    // "Range of filled columns": from column `first` to column `last` (either order); otherwise
    // every filled column.
    bool range = false;
    int first = 1;
    int last = 1;
};

// The DOE array (the factorial table) is printable in the modes that have one: GRR and DOE.
bool DoeArrayPrintable(StatMode mode);

// The number of columns the range selectors offer for `what` in the workspace's mode: the
// result table's analysis columns, the input columns or the factorial columns.
int PrintableColumns(const Workspace& ws, PrintWhat what);

// A number in a printed input cell: fixed notation with N decimals while its integer part has
// at most 8 - N digits (7 - N for a negative number, never fewer than one), so that it fits a
// column of eleven characters with room to spare; otherwise scientific notation with that many
// significant digits ("1.23457E+06").
std::string PrintedNumberText(double value, int decimals);

// The tables as printed. Result: the analysis columns with values, headed by the input columns'
// letters and names (Basic and Weibull modes) or the level strip (GRR and DOE modes), every row
// of the result table as shown, in the colours the window draws it with (ResultCellStyle).
// Input: the input columns holding numbers, their rows down to the last filled one, numbers by
// PrintedNumberText, in Weibull mode a suspension followed by " S", in the input table's colours
// (InputCellStyle). DOE array: every factorial column of the range, its runs down to the last
// filled one, left-aligned.
PrintTable ResultPrintTable(const Workspace& ws, const PrintChoice& choice);
PrintTable InputPrintTable(const Workspace& ws, const PrintChoice& choice);
PrintTable DoeArrayPrintTable(const Workspace& ws, const PrintChoice& choice);

// The pages the choice prints on pages of `page`; 0 when no column takes a place.
int EstimatePages(const Workspace& ws, const PrintChoice& choice, const PageMeasure& page);
// The page count line of the print window: "Pages to print " and the estimate.
std::string PagesToPrintText(int pages);

// Prints the choice on the job's pages; `document` names the document in every page heading.
// Nothing to print leaves one page with its heading.
void PrintWorkspace(const Workspace& ws, const PrintChoice& choice, const std::string& document,
                    PrintCanvas& canvas);

// The document's file name for the page headings, "Untitled" for a new workspace.
std::string PrintedDocumentName(const std::string& documentPath);

// One picture of pictureWidth x pictureHeight pixels drawn by `draw`, on one page under the page
// heading (`document` and `what`), as wide as the page allows with its proportions kept.
void PrintPicturePage(PrintCanvas& canvas, const std::string& document, const std::string& what,
                      int pictureWidth, int pictureHeight,
                      const std::function<void(graphs::Canvas&)>& draw);

} // namespace statrix
