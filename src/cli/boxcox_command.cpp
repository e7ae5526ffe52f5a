// statrix-cli boxcox: the optimum λ of the Box-Cox window for a column of a document or CSV file.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/toolgridoutput.h"
#include "cli/workspacefile.h"

#include "presentation/toolgrids.h"
#include "tools/analysiscolumns.h"
#include "tools/boxcox.h"
#include "workspace/fixedwidthmeasure.h"

namespace statrix::cli {

namespace {

// This is the text --help prints. The options it lists must stay in step with the specs passed to
// CommandLine in RunBoxCox, because parsing works from the specs.
constexpr const char* kUsage =
    "Usage: statrix-cli boxcox --column A [--offset X] [--json] [--header] [--sheet S]\n"
    "                          [--range R] FILE\n"
    "\n"
    "Searches the Box-Cox power lambda that makes input column A (plus the offset X, default 0)\n"
    "most nearly normal and prints it as the window shows it (\"Optimum lambda\", 2 decimals;\n"
    "at full precision in JSON). Every value plus the offset must be above 0.\n"
    "  --json    one JSON object {\"rows\": [...], \"grid\": [...]}\n"
    "  --header  the first line of the CSV file or sheet holds the column names\n"
    "  --sheet S the sheet of a workbook: its name or its number from 1 (default 1)\n"
    "  --range R the cells of the sheet to read, such as B3:F200 (default its used\n"
    "            range)\n";

} // namespace

// All arguments are checked before the file is opened, so bad usage ends with status 2 without any
// data being read. Failures to open the file or to find a lambda end with 1 through Fail().
int RunBoxCox(const std::vector<std::string>& args) {
    CommandLine cl("boxcox", kUsage,
                   {{"--column", true},
                    {"--offset", true},
                    kJsonOption,
                    kHeaderOption,
                    kSheetOption,
                    kRangeOption});
    if (const auto status = cl.Parse(args)) return *status;
    if (cl.Positional().size() != 1) return cl.UsageError("one FILE is needed");
    // Value() gives an empty text when --column is missing, and that converts to 0 just like bad
    // letters, so one message serves both cases. "C" gives 3.
    const int column = CommandLine::ColumnFromLetters(cl.Value("--column"));
    if (column == 0) return cl.UsageError("--column needs column letters (\"A\" to \"IP\")");
    // ReadNumber leaves this 0 alone when --offset is not given, which is the default the help
    // text promises.
    double offset = 0;
    if (const auto status = cl.ReadNumber("--offset", offset)) return *status;

    const FixedWidthMeasure font;
    OpenedWorkspace opened = OpenWorkspaceFile("boxcox", cl.Positional()[0], cl.Has("--header"), {},
                                               font, ReadSheetOptions(cl));
    if (!opened.ws) return cl.Fail(opened.error);
    const tools::BoxCoxSearch search =
        tools::FindBoxCoxLambda(tools::InputColumnData(opened.ws->data, column).Present(), offset,
                                opened.ws->settings.decimals);
    // A message means the search gave no lambda, so it must be tested before the grid is written
    // from the result.
    if (!search.message.empty()) return cl.Fail(search.message);
    tools::ToolGrid grid;
    tools::WriteBoxCoxGrid(grid, search);
    PrintGrid(grid, cl.Has("--json"));
    return 0;
}

} // namespace statrix::cli
