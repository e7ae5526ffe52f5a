// statrix-cli chisquare: the chi-square window's results for count columns of a document or CSV
// file.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/toolgridoutput.h"
#include "cli/workspacefile.h"

#include "presentation/toolgrids.h"
#include "tools/analysiscolumns.h"
#include "tools/chisquare.h"
#include "workspace/fixedwidthmeasure.h"

namespace statrix::cli {

namespace {

// Turns command-line arguments into one chi-square test and prints its result as a grid in text or
// JSON. The checks on columns and mode come before the file is opened, so a combination they
// refuse ends as a usage error without touching the data. From there the data moves one way: input
// columns of the opened workspace, test result, grid, printed output. A failure to open the file
// or to run the test leaves through cl.Fail, before a grid is built.
constexpr const char* kUsage =
    "Usage: statrix-cli chisquare --columns A[,B] [--mode table|equal|expected] [--json]\n"
    "                             [--header] [--sheet S] [--range R] FILE\n"
    "\n"
    "Runs the chi-square test of the count data in input column A (one category per row):\n"
    "  --mode table     A and B as the two columns of a two-way table (default with two columns)\n"
    "  --mode equal     A against equal proportions (default with one column)\n"
    "  --mode expected  A against the proportions in column B (between 0 and 1, adding up to 1)\n"
    "  --json           one JSON object {\"rows\": [...], \"grid\": [...]}\n"
    "  --header         the first line of the CSV file or sheet holds the column names\n"
    "  --sheet S        the sheet of a workbook: its name or its number from 1 (default 1)\n"
    "  --range R        the cells of the sheet to read, such as B3:F200 (default its used\n"
    "                   range)\n";

} // namespace

int RunChiSquare(const std::vector<std::string>& args) {
    CommandLine cl("chisquare", kUsage,
                   {{"--columns", true},
                    {"--mode", true},
                    kJsonOption,
                    kHeaderOption,
                    kSheetOption,
                    kRangeOption});
    if (const auto status = cl.Parse(args)) return *status;
    if (cl.Positional().size() != 1) return cl.UsageError("one FILE is needed");
    const std::vector<int> columns = CommandLine::ColumnList(cl.Value("--columns"));
    // The list may be neither empty nor longer than two, so columns[0] exists for every mode
    // further down.
    if (columns.empty() || columns.size() > 2)
        return cl.UsageError("--columns needs one or two column letters (A or A,B)");
    // The default follows the column count: "A,B" gives table and "A" gives equal, so leaving out
    // --mode cannot fail the count check below.
    const std::string mode = cl.Value("--mode", columns.size() == 2 ? "table" : "equal");
    tools::ChiSquareMode chosen = tools::ChiSquareMode::TwoWay;
    if (mode == "equal")
        chosen = tools::ChiSquareMode::EqualProportions;
    else if (mode == "expected")
        chosen = tools::ChiSquareMode::SpecificProportions;
    else if (mode != "table")
        return cl.UsageError("--mode is table, equal or expected, not \"" + mode + "\"");
    // Table and expected both read two columns. Comparing the two conditions catches a mismatch
    // either way: --mode table with "A" (true against false) and --mode equal with "A,B" (false
    // against true).
    const bool twoColumns = chosen != tools::ChiSquareMode::EqualProportions;
    if (twoColumns != (columns.size() == 2))
        return cl.UsageError(twoColumns ? "--mode " + mode + " needs two columns"
                                        : "--mode equal takes one column");

    const FixedWidthMeasure font;
    OpenedWorkspace opened = OpenWorkspaceFile("chisquare", cl.Positional()[0], cl.Has("--header"),
                                               {}, font, ReadSheetOptions(cl));
    if (!opened.ws) return cl.Fail(opened.error);
    const tools::DataColumn a = tools::InputColumnData(opened.ws->data, columns[0]);
    // columns[1] is read only when twoColumns holds, which the check above ties to a list of two;
    // equal mode passes an empty column instead.
    const tools::DataColumn b =
        twoColumns ? tools::InputColumnData(opened.ws->data, columns[1]) : tools::DataColumn{};
    const tools::ChiSquareResult result = tools::ChiSquareTest(chosen, a, b);
    // A non-empty message is how the test reports that it has no result, so it is checked before
    // the grid is filled.
    if (!result.message.empty()) return cl.Fail(result.message);
    tools::ToolGrid grid;
    tools::WriteChiSquareGrid(grid, result);
    PrintGrid(grid, cl.Has("--json"));
    return 0;
}

} // namespace statrix::cli
