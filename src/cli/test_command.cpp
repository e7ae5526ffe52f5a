// statrix-cli test: the multi-column tests window's result grid for chosen columns of a
// document or CSV file.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/toolgridoutput.h"
#include "cli/workspacefile.h"

#include "presentation/toolgrids.h"
#include "tools/analysiscolumns.h"
#include "tools/multicolumn.h"
#include "workspace/fixedwidthmeasure.h"

#include <algorithm>

namespace statrix::cli {

namespace {

// Validates a request for one of five multi-column tests, loads the data and prints the grid the
// test returns. RunTest first passes the names that IsHypothesisTest knows to RunHypothesisTest.
// Otherwise it checks the test name, columns, response and decimals, so a mistyped command fails
// before a file is opened. The chosen columns are then copied into one list that
// RunMultiColumnTest addresses by position and not by column number. Regression differs from the
// others in having a response, an optional constant and a status that can turn the result into a
// failure.
constexpr const char* kUsage =
    "Usage: statrix-cli test anova|kruskal|levene|correlation|regression --columns A,B,...\n"
    "                        [--response D [--no-constant]] [--json] [--decimals N] [--header]\n"
    "                        [--sheet S] [--range R] FILE\n"
    "\n"
    "Opens a Statrix document (.statrix, .stx), a CSV file (.csv, .txt, .tsv) or a sheet of a\n"
    "workbook (.xlsx, .xlsm, .ods, .xls), recalculates it\n"
    "and prints the result grid of the multi-column tests window for the listed columns.\n"
    "  anova        one-way ANOVA (with minimum sample size, normality and Levene rows)\n"
    "  kruskal      Kruskal-Wallis test\n"
    "  levene       multiple Levene test of equal spread\n"
    "  correlation  correlation matrix (r and its p for every pair)\n"
    "  regression   multiple linear regression of --response on the listed columns\n"
    "  --columns A,B,...  the analysis columns (letters \"A\" to \"IP\"), each once\n"
    "  --response D  the response of the regression\n"
    "  --no-constant the regression through the origin (no constant; uncentred total and R²)\n"
    "  --json        one JSON object {\"rows\": [...], \"grid\": [...]}\n"
    "  --decimals N  sums of squares and coefficients with N decimals (default: the document's)\n"
    "  --header      the first line of the CSV file or sheet holds the column names\n"
    "  --sheet S     the sheet of a workbook: its name or its number from 1 (default 1)\n"
    "  --range R     the cells of the sheet to read, such as B3:F200 (default its used\n"
    "                range)\n"
    "\n"
    "The hypothesis tests one-sample, paired, two-sample, groups, tukey, games-howell, lsd,\n"
    "dunnett, welch-anova, bartlett, dunn, independence, fisher, binomial and two-proportions\n"
    "have their own options: statrix-cli test paired --help.\n";

} // namespace

// The order of checks matters: the hypothesis tests have their own options, so they must branch
// off before this parser would reject them. What remains needs exactly two positional arguments,
// the test and then the file.
int RunTest(const std::vector<std::string>& args) {
    if (!args.empty() && IsHypothesisTest(args[0])) return RunHypothesisTest(args);
    CommandLine cl("test", kUsage,
                   {{"--columns", true},
                    {"--response", true},
                    {"--no-constant", false},
                    kJsonOption,
                    kDecimalsOption,
                    kHeaderOption,
                    kSheetOption,
                    kRangeOption});
    if (const auto status = cl.Parse(args)) return *status;
    if (cl.Positional().size() != 2) return cl.UsageError("a TEST and one FILE are needed");
    const std::string& name = cl.Positional()[0];
    const struct {
        const char* name;
        tools::MultiColumnTest test;
    } tests[] = {{"anova", tools::MultiColumnTest::Anova},
                 {"kruskal", tools::MultiColumnTest::KruskalWallis},
                 {"levene", tools::MultiColumnTest::Levene},
                 {"correlation", tools::MultiColumnTest::Correlation},
                 {"regression", tools::MultiColumnTest::Regression}};
    // Names are compared exactly, so "ANOVA" is not found and ends in the usage error.
    const auto* chosen = std::find_if(std::begin(tests), std::end(tests),
                                      [&](const auto& t) { return name == t.name; });
    if (chosen == std::end(tests)) return cl.UsageError("unknown test \"" + name + "\"");
    const bool regression = chosen->test == tools::MultiColumnTest::Regression;
    if (!cl.Has("--columns")) return cl.UsageError("--columns is needed");
    // An empty list stands for text that could not be read as columns, which is why the error
    // quotes the value back.
    const std::vector<int> columns = CommandLine::ColumnList(cl.Value("--columns"));
    if (columns.empty())
        return cl.UsageError("--columns needs column letters separated by commas, not \"" +
                             cl.Value("--columns") + "\"");
    // Searches only the part of the list before c. For A,B,A the third step finds the A at
    // position 0, which differs from c, and the list is refused. A first occurrence gives back c
    // itself.
    for (auto c = columns.begin(); c != columns.end(); ++c)
        if (std::find(columns.begin(), c, *c) != c)
            return cl.UsageError("--columns lists column " + ColumnLetters(*c) + " twice");
    int response = 0;
    if (regression) {
        if (!cl.Has("--response")) return cl.UsageError("regression needs --response");
        // Column numbers start at 1 here, which leaves 0 free to mean letters that could not be
        // read.
        response = CommandLine::ColumnFromLetters(cl.Value("--response"));
        if (response == 0) return cl.UsageError("--response needs column letters");
    } else if (cl.Has("--response") || cl.Has("--no-constant")) {
        return cl.UsageError(std::string(cl.Has("--response") ? "--response" : "--no-constant") +
                             " belongs to the regression");
    }
    // Only the range check matters here; the number itself is not used again. The option's text
    // goes to OpenWorkspaceFile, where an empty text keeps the decimals of the document.
    long long decimals = 0;
    if (cl.Has("--decimals") && !CommandLine::WholeNumber(cl.Value("--decimals"), 0, 15, decimals))
        return cl.UsageError("--decimals needs a whole number from 0 to 15");

    const FixedWidthMeasure font;
    OpenedWorkspace opened = OpenWorkspaceFile("test", cl.Positional()[1], cl.Has("--header"),
                                               cl.Value("--decimals"), font, ReadSheetOptions(cl));
    if (!opened.ws) return cl.Fail(opened.error);
    const Workspace& ws = *opened.ws;

    // The listed columns, then the response; each must hold values.
    std::vector<tools::DataColumn> data;
    // The response goes last, after the predictors, so that positions 0 to columns.size() - 1 in
    // `data` match the order of --columns.
    std::vector<int> all = columns;
    if (regression) all.push_back(response);
    for (int c : all) {
        // The extent is tested first so that a column beyond it is refused without its statistics
        // being looked up. The comparison is written as not greater than 0, so a count that is
        // zero is refused too.
        if (c > ws.analysis.AnalysisExtent.columns ||
            !(ws.analysis.ColumnStats[static_cast<std::size_t>(c)].summary.n > 0))
            return cl.Fail("column " + ColumnLetters(c) + " holds no values");
        data.push_back(tools::AnalysisColumnData(ws, c));
    }
    // All listed columns take part, so this is simply 0, 1, 2 and so on. The appended response is
    // left out, which keeps it from being ticked as a predictor.
    std::vector<int> ticked(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) ticked[i] = static_cast<int>(i);
    // Stays -1 for the tests that have no response.
    int responsePosition = -1;
    if (regression) {
        // A response that is also listed as a predictor is found as the window finds it.
        const auto listed = std::find(columns.begin(), columns.end(), response);
        // With --columns B,C and --response D, `data` holds B, C, D and the position is 2. With
        // --response C the position is 1, which is also ticked, and the test can then report the
        // clash through the status handled below.
        responsePosition = listed != columns.end() ? static_cast<int>(listed - columns.begin())
                                                   : static_cast<int>(columns.size());
    }
    // Passed for every test but read only for regression. The last argument of the call asks for a
    // constant, and it is true for the other tests because --no-constant was refused for them
    // above.
    tools::MultipleRegressionResult fit;
    const tools::ToolGrid grid =
        tools::RunMultiColumnTest(chosen->test, data, ticked, responsePosition,
                                  ws.settings.decimals, &fit, !cl.Has("--no-constant"));
    if (regression) {
        // Only these two states end the command with an error. With any other status the grid is
        // printed and the command returns 0.
        switch (fit.status) {
        case tools::RegressionStatus::ResponseIsPredictor:
            return cl.Fail("the response " + ColumnLetters(response) + " is also a predictor");
        case tools::RegressionStatus::ConstantPredictor:
            return cl.Fail("a predictor has no spread (all its values are equal)");
        default:
            break;
        }
    }
    PrintGrid(grid, cl.Has("--json"));
    return 0;
}

} // namespace statrix::cli
