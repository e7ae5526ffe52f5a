// statrix-cli test paired|one-sample|two-sample|groups|tukey|games-howell|dunnett|lsd|
// welch-anova|bartlett|dunn|independence|fisher|binomial|two-proportions|tost|tolerance|spearman:
// the hypothesis tests and intervals, on chosen columns of a document or CSV file or on typed
// counts; "power" is handed to power_command.cpp.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/toolgridoutput.h"
#include "cli/workspacefile.h"

#include "presentation/hypothesisgrids.h"
#include "tools/analysiscolumns.h"
#include "tools/equivalence.h"
#include "tools/exacttests.h"
#include "tools/groupcomparisons.h"
#include "tools/meantests.h"
#include "tools/rankcorrelation.h"
#include "tools/toleranceintervals.h"
#include "workspace/fixedwidthmeasure.h"

#include <algorithm>

namespace statrix::cli {

namespace {

// CommandLine receives this as its usage text. Several defaults quoted here are literals in
// RunHypothesisTest (holm, welch, two-sided, 0.5), so a change to one of them has to be made in
// both places.
constexpr const char* kUsage =
    "Usage: statrix-cli test TEST [OPTIONS] [FILE]\n"
    "\n"
    "Hypothesis tests and intervals on analysis columns of a Statrix document or CSV file (FILE),\n"
    "or on typed counts (fisher, binomial, two-proportions, without FILE):\n"
    "  one-sample --columns A [--mu M]        one-sample t-test, intervals for the mean and the\n"
    "                                         standard deviation\n"
    "  paired --columns A,B [--mu M]          paired t-test of A - B row by row\n"
    "  two-sample --columns A,B [--mu M]      Welch's and the pooled t-test with the intervals\n"
    "                                         for the difference, the variance ratio (F) test\n"
    "  groups --columns A,B,...               one-way ANOVA group table: N, mean, StDev and\n"
    "                                         intervals from the pooled StDev, R-sq\n"
    "  tukey | games-howell | lsd --columns A,B,...   pairwise comparisons with simultaneous\n"
    "                                         intervals and grouping letters (LSD: individual)\n"
    "  dunnett --columns A,B,... [--control X]   comparisons with the control X (default the\n"
    "                                         first column)\n"
    "  welch-anova --columns A,B,...          Welch's ANOVA (unequal variances)\n"
    "  bartlett --columns A,B,...             Bartlett's test beside the multiple Levene test\n"
    "  dunn --columns A,B,... [--adjust holm|bonferroni]   Kruskal-Wallis with medians, mean\n"
    "                                         ranks and Dunn's comparisons (default holm)\n"
    "  independence --columns A,B,...         chi-square test of independence of the table of\n"
    "                                         counts in the input columns (rows: data rows)\n"
    "  fisher --table A11,A12,A21,A22         Fisher's exact test of a 2 x 2 table\n"
    "  binomial --trials N --events X [--p0 P]   exact binomial test (P default 0.5) and the\n"
    "                                         Clopper-Pearson interval\n"
    "  two-proportions --samples N1 --events X1 --samples2 N2 --events2 X2\n"
    "                                         pooled and unpooled z tests, Fisher's exact test\n"
    "  tost --columns A[,B] --lower L --upper U [--design paired|welch|pooled] [--significance S]\n"
    "                                         equivalence by two one-sided tests of the mean of A\n"
    "                                         or of the difference A - B (default welch)\n"
    "  tolerance --columns A [--coverage P] [--sides two-sided|lower|upper]\n"
    "                                         normal (exact and Howe) and nonparametric tolerance\n"
    "                                         intervals (P in percent, default 90)\n"
    "  spearman --columns A,B                 Spearman's and Pearson's correlation with p and\n"
    "                                         Fisher-z intervals\n"
    "  power DESIGN ...                       power and sample size: statrix-cli test power "
    "--help\n"
    "Options:\n"
    "  --confidence C  the confidence level in percent (default 95)\n"
    "  --alternative two-sided|less|greater   the alternative (one-sample, paired, two-sample,\n"
    "                  dunnett, binomial, two-proportions, spearman; default two-sided)\n"
    "  --significance S  the level of each one-sided test of tost in percent (default 5)\n"
    "  --json          one JSON object {\"rows\": [...], \"grid\": [...]}\n"
    "  --decimals N    estimates with N decimals (default: the document's)\n"
    "  --header        the CSV file's first line holds the column names\n";

// A new kind needs a row in kTests to be reachable. Without further changes it would count as a
// file test with two or more columns, and end in the default case of the last switch, which treats
// it as Dunnett's comparisons.
enum class Kind {
    OneSample,
    Paired,
    TwoSample,
    Groups,
    Tukey,
    GamesHowell,
    Lsd,
    Dunnett,
    WelchAnova,
    Bartlett,
    Dunn,
    Independence,
    Fisher,
    Binomial,
    TwoProportions,
    Tost,
    Tolerance,
    Spearman,
};

// The one place where a command-line name is tied to its Kind. IsHypothesisTest and
// RunHypothesisTest both search it, so a name added here is recognised and dispatched together.
// "power" is absent because it is handled by name before the search.
const struct {
    const char* name;
    Kind kind;
} kTests[] = {{"one-sample", Kind::OneSample},
              {"paired", Kind::Paired},
              {"two-sample", Kind::TwoSample},
              {"groups", Kind::Groups},
              {"tukey", Kind::Tukey},
              {"games-howell", Kind::GamesHowell},
              {"lsd", Kind::Lsd},
              {"dunnett", Kind::Dunnett},
              {"welch-anova", Kind::WelchAnova},
              {"bartlett", Kind::Bartlett},
              {"dunn", Kind::Dunn},
              {"independence", Kind::Independence},
              {"fisher", Kind::Fisher},
              {"binomial", Kind::Binomial},
              {"two-proportions", Kind::TwoProportions},
              {"tost", Kind::Tost},
              {"tolerance", Kind::Tolerance},
              {"spearman", Kind::Spearman}};

// Separates the tests on columns from the three on typed counts. The answer decides whether a FILE
// argument is required, whether --columns is accepted and which half of RunHypothesisTest does the
// work.
bool OnFile(Kind k) {
    return k != Kind::Fisher && k != Kind::Binomial && k != Kind::TwoProportions;
}

// The number of columns a test takes: exactly 1 or 2, or at least 2 (0).
int ColumnsNeeded(Kind k) {
    // The result is a code as much as a count: the caller compares a positive value exactly, takes
    // -1 as an upper limit of two and 0 as a lower limit of two. A kind that is not named here
    // gets the lower limit.
    switch (k) {
    case Kind::OneSample:
    case Kind::Tolerance:
        return 1;
    case Kind::Paired:
    case Kind::TwoSample:
    case Kind::Spearman:
        return 2;
    case Kind::Tost:
        return -1; // one or two
    default:
        return 0;
    }
}

// The options each test reads beyond --confidence, --json, --decimals and --header.
bool Takes(Kind k, const std::string& option) {
    if (option == "--columns") return OnFile(k);
    if (option == "--mu") return k == Kind::OneSample || k == Kind::Paired || k == Kind::TwoSample;
    if (option == "--alternative")
        return k == Kind::OneSample || k == Kind::Paired || k == Kind::TwoSample ||
               k == Kind::Dunnett || k == Kind::Binomial || k == Kind::TwoProportions ||
               k == Kind::Spearman;
    if (option == "--lower" || option == "--upper" || option == "--design" ||
        option == "--significance")
        return k == Kind::Tost;
    if (option == "--coverage" || option == "--sides") return k == Kind::Tolerance;
    // tost is refused a confidence level because its level comes from --significance.
    if (option == "--confidence") return k != Kind::Tost;
    if (option == "--control") return k == Kind::Dunnett;
    if (option == "--adjust") return k == Kind::Dunn;
    if (option == "--table") return k == Kind::Fisher;
    if (option == "--trials" || option == "--p0") return k == Kind::Binomial;
    // Shared by two tests: the event count of binomial, and that of the first sample in
    // two-proportions, whose second sample has --events2.
    if (option == "--events") return k == Kind::Binomial || k == Kind::TwoProportions;
    if (option == "--samples" || option == "--samples2" || option == "--events2")
        return k == Kind::TwoProportions;
    // An option without a rule above is accepted for every test, so a new entry in kOwnOptions
    // stays unrestricted until it gets a line here.
    return true;
}

// Serves twice in RunHypothesisTest: each entry is registered with the parser as an option, then
// checked against Takes for the chosen test. An option that is only registered elsewhere would
// skip the second check.
const char* const kOwnOptions[] = {
    "--columns", "--mu",       "--alternative",  "--control",  "--adjust",    "--table", "--trials",
    "--p0",      "--events",   "--samples",      "--samples2", "--events2",   "--lower", "--upper",
    "--design",  "--coverage", "--significance", "--sides",    "--confidence"};

// Reads a required count from 0 to 1000000000000 into value. An empty result means success;
// otherwise it holds the exit status, with the usage error already raised, and the caller returns
// it at once.
std::optional<int> ReadCount(const CommandLine& cl, const char* name, long long& value) {
    if (!cl.Has(name)) return cl.UsageError(std::string(name) + " is missing");
    if (!CommandLine::WholeNumber(cl.Value(name), 0, 1000000000000LL, value))
        return cl.UsageError(
            CommandLine::Needs(name, "a whole number of 0 or more", cl.Value(name)));
    return std::nullopt;
}

} // namespace

// RunHypothesisTest has no branch for an unknown name, so a name should pass this check before the
// arguments are handed over.
bool IsHypothesisTest(const std::string& name) {
    return name == "power" || std::any_of(std::begin(kTests), std::end(kTests),
                                          [&](const auto& t) { return name == t.name; });
}

// Works in stages: parse, reject options of other tests, check the settings, then either compute
// from typed counts or open the file, collect the columns and run the chosen test. Both ways fill
// the same grid, which is printed only after the test has succeeded. Precondition: the first
// positional argument is a name in kTests.
int RunHypothesisTest(const std::vector<std::string>& args) {
    // Power has its own options, so it branches off before the parser below is set up. The
    // arguments are passed on whole, with the word "power" still in front.
    if (!args.empty() && args[0] == "power") return RunPowerTest(args);
    std::vector<OptionSpec> options{kJsonOption, kDecimalsOption, kHeaderOption};
    // The parser knows the options of every test here, not just those of the chosen one, since the
    // test name is only available after parsing. Misplaced options are therefore caught by the
    // loop over Takes, which can name both the option and the test.
    for (const char* o : kOwnOptions) options.push_back({o, true});
    CommandLine cl("test", kUsage, options);
    if (const auto status = cl.Parse(args)) return *status;
    const std::string& name = cl.Positional().at(0);
    const auto* chosen = std::find_if(std::begin(kTests), std::end(kTests),
                                      [&](const auto& t) { return name == t.name; });
    const Kind kind = chosen->kind;
    for (const char* o : kOwnOptions)
        if (cl.Has(o) && !Takes(kind, o))
            return cl.UsageError(std::string(o) + " does not belong to the test " + name);
    // The test name is itself a positional argument, so tukey must have two of them (name and
    // FILE) and fisher exactly one. This count also guarantees that Positional()[1] exists when
    // the file is opened.
    const std::size_t files = OnFile(kind) ? 1 : 0;
    if (cl.Positional().size() != 1 + files)
        return cl.UsageError(files ? "the test " + name + " needs one FILE"
                                   : "the test " + name + " takes no FILE");

    tools::TestSettings settings;
    if (const auto status = ReadPercent(cl, "--confidence", settings.confidence)) return *status;
    // The word two-sided matches neither assignment and leaves settings.alternative at its initial
    // value; it is compared in the last branch only to keep it from being refused.
    const std::string alternative = cl.Value("--alternative", "two-sided");
    if (alternative == "less")
        settings.alternative = tools::Alternative::Less;
    else if (alternative == "greater")
        settings.alternative = tools::Alternative::Greater;
    else if (alternative != "two-sided")
        return cl.UsageError("--alternative is two-sided, less or greater, not \"" + alternative +
                             "\"");
    // Stays 0 unless --mu is given, and Takes admits that option only for one-sample, paired and
    // two-sample.
    double mu = 0;
    if (const auto status = cl.ReadNumber("--mu", mu)) return *status;
    tools::ToolGrid grid;

    if (!OnFile(kind)) {
        switch (kind) {
        case Kind::Fisher: {
            // Splits the text at its commas and keeps empty pieces, so the number of pieces is the
            // number of commas plus one: "8,2,1,5" gives four, "8,2,1" three and "8,2,1," four
            // with an empty last one.
            const std::vector<std::string> cells = [&] {
                std::vector<std::string> out;
                std::string text = cl.Value("--table");
                for (std::size_t start = 0;;) {
                    const std::size_t comma = text.find(',', start);
                    // After the last comma, find returns npos and the length becomes a huge
                    // number; substr cuts it to what is left, so the final piece needs no special
                    // case.
                    out.push_back(text.substr(start, comma - start));
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
                return out;
            }();
            long long n[4] = {};
            // The size is tested first because the loop below indexes four cells. Once whole is
            // false the loop ends, so a short list is never read past its end and the first bad
            // cell stops the conversion.
            bool whole = cl.Has("--table") && cells.size() == 4;
            for (std::size_t i = 0; whole && i < 4; ++i)
                whole = CommandLine::WholeNumber(cells[i], 0, 1000000000000LL, n[i]);
            if (!whole)
                return cl.UsageError(CommandLine::Needs(
                    "--table", "four whole counts of 0 or more (A11,A12,A21,A22)",
                    cl.Value("--table")));
            const tools::FisherResult r = tools::FisherExactTest(n[0], n[1], n[2], n[3]);
            // The result types used in this function share a convention: a non-empty message means
            // there is no usable result, and it is reported in place of a grid. It has to be
            // tested before the result goes to a Write function.
            if (!r.message.empty()) return cl.Fail(r.message);
            tools::WriteFisherGrid(grid, r);
            break;
        }
        case Kind::Binomial: {
            long long trials = 0, events = 0;
            if (const auto s = ReadCount(cl, "--trials", trials)) return *s;
            if (const auto s = ReadCount(cl, "--events", events)) return *s;
            // Used when --p0 is absent; the usage text quotes the same value.
            double p0 = 0.5;
            if (const auto s = cl.ReadNumber("--p0", p0)) return *s;
            const tools::BinomialResult r = tools::BinomialTest(trials, events, p0, settings);
            if (!r.message.empty()) return cl.Fail(r.message);
            tools::WriteBinomialGrid(grid, r, settings);
            break;
        }
        // Only TwoProportions can arrive here, as OnFile lets three kinds into this branch and the
        // other two have their own cases. A further count-based kind would need a case of its own
        // above.
        default: {
            long long n1 = 0, x1 = 0, n2 = 0, x2 = 0;
            if (const auto s = ReadCount(cl, "--samples", n1)) return *s;
            if (const auto s = ReadCount(cl, "--events", x1)) return *s;
            if (const auto s = ReadCount(cl, "--samples2", n2)) return *s;
            if (const auto s = ReadCount(cl, "--events2", x2)) return *s;
            const tools::TwoProportionsResult r =
                tools::TwoProportionsTest(n1, x1, n2, x2, settings);
            if (!r.message.empty()) return cl.Fail(r.message);
            tools::WriteTwoProportionsGrid(grid, r, settings);
            break;
        }
        }
        PrintGrid(grid, cl.Has("--json"));
        // The typed-count tests end here, so they never open a workspace or go through the column
        // checks below.
        return 0;
    }

    if (!cl.Has("--columns")) return cl.UsageError("--columns is needed");
    const std::vector<int> columns = CommandLine::ColumnList(cl.Value("--columns"));
    if (columns.empty())
        return cl.UsageError("--columns needs column letters separated by commas, not \"" +
                             cl.Value("--columns") + "\"");
    // Each column is searched for only among those before it, so with A,B,A the third entry finds
    // the first and is reported. A repeated column would otherwise enter a comparison as two
    // separate groups.
    for (auto c = columns.begin(); c != columns.end(); ++c)
        if (std::find(columns.begin(), c, *c) != c)
            return cl.UsageError("--columns lists column " + ColumnLetters(*c) + " twice");
    // Interprets the code from ColumnsNeeded; the three checks exclude one another. Past them
    // data[0] is sure to exist for every file test, and data[1] for those that take exactly two
    // columns.
    const int needed = ColumnsNeeded(kind);
    if (needed > 0 && static_cast<int>(columns.size()) != needed)
        return cl.UsageError("the test " + name + " takes " +
                             (needed == 1 ? "one column" : "two columns"));
    if (needed == -1 && columns.size() > 2)
        return cl.UsageError("the test " + name + " takes one or two columns");
    if (needed == 0 && columns.size() < 2)
        return cl.UsageError("the test " + name + " needs at least two columns");
    // A position within --columns, not a column number: with --columns B,D,F and --control D it is
    // 1. It matches the index in data, which is filled in the same order, and 0 makes the first
    // column the control.
    int control = 0;
    if (cl.Has("--control")) {
        const int letters = CommandLine::ColumnFromLetters(cl.Value("--control"));
        const auto at = std::find(columns.begin(), columns.end(), letters);
        if (at == columns.end())
            return cl.UsageError("--control must be one of the --columns, not \"" +
                                 cl.Value("--control") + "\"");
        control = static_cast<int>(at - columns.begin());
    }
    // The equivalence settings: the limits, the level and the design.
    tools::EquivalenceSettings equivalence;
    // The value for a single column. The chain below assigns a design only for paired, welch and
    // pooled, so the word one-sample passes through and leaves this as it is.
    tools::EquivalenceDesign design = tools::EquivalenceDesign::OneSample;
    if (kind == Kind::Tost) {
        // The limits have no default, so both must be given.
        if (!cl.Has("--lower") || !cl.Has("--upper"))
            return cl.UsageError("tost needs --lower and --upper");
        if (const auto status = cl.ReadNumber("--lower", equivalence.lower)) return *status;
        if (const auto status = cl.ReadNumber("--upper", equivalence.upper)) return *status;
        if (const auto status = ReadPercent(cl, "--significance", equivalence.alpha))
            return *status;
        // The default follows the number of columns: --columns A gives one-sample, --columns A,B
        // gives welch. With one column any other design is refused next, since there is no second
        // column to compare with.
        const std::string d = cl.Value("--design", columns.size() == 1 ? "one-sample" : "welch");
        if (columns.size() == 1 && d != "one-sample")
            return cl.UsageError("--design " + d + " needs two columns");
        if (d == "paired")
            design = tools::EquivalenceDesign::Paired;
        else if (d == "welch")
            design = tools::EquivalenceDesign::Welch;
        else if (d == "pooled")
            design = tools::EquivalenceDesign::Pooled;
        else if (d != "one-sample")
            return cl.UsageError("--design is paired, welch or pooled, not \"" + d + "\"");
    }
    tools::ToleranceSettings tolerance;
    // The tolerance intervals have their own settings type, so the level read from --confidence
    // has to be copied over or the option would have no effect on them.
    tolerance.confidence = settings.confidence;
    if (kind == Kind::Tolerance) {
        if (const auto status = ReadPercent(cl, "--coverage", tolerance.coverage)) return *status;
        const std::string sides = cl.Value("--sides", "two-sided");
        if (sides == "lower")
            tolerance.sides = tools::ToleranceSides::Lower;
        else if (sides == "upper")
            tolerance.sides = tools::ToleranceSides::Upper;
        else if (sides != "two-sided")
            return cl.UsageError("--sides is two-sided, lower or upper, not \"" + sides + "\"");
    }
    // Checked here so that the Dunn case can treat whatever is not holm as bonferroni. For other
    // tests the value is always holm, because Takes has already refused the option.
    const std::string adjust = cl.Value("--adjust", "holm");
    if (adjust != "holm" && adjust != "bonferroni")
        return cl.UsageError("--adjust is holm or bonferroni, not \"" + adjust + "\"");
    std::string decimalsText;
    if (const auto status = cl.ReadDecimals(decimalsText)) return *status;

    const FixedWidthMeasure font;
    // The option checks come before this point, so a mistyped command is reported without reading
    // the file. The decimals are passed in as text and read back from the workspace settings
    // below, which gives one value whether they come from the option or the document.
    OpenedWorkspace opened =
        OpenWorkspaceFile("test", cl.Positional()[1], cl.Has("--header"), decimalsText, font);
    if (!opened.ws) return cl.Fail(opened.error);
    // Refers into opened, which must therefore stay alive until the grid has been written.
    const Workspace& ws = *opened.ws;
    const int decimals = ws.settings.decimals;

    std::vector<tools::DataColumn> data;
    // Handled apart from the other file tests because it needs the counts from the input columns
    // rather than the analysis columns. It returns from this block, so the check for columns
    // without values below does not apply to it.
    if (kind == Kind::Independence) {
        // The counts as typed in the input columns, one category per data row.
        std::vector<std::string> names;
        for (int c : columns) {
            data.push_back(tools::InputColumnData(ws.data, c));
            // A column without a name is labelled with its letters. This is done in data before
            // the test runs, so the test and the grid's names agree.
            if (data.back().name.empty()) data.back().name = ColumnLetters(c);
            names.push_back(data.back().name);
        }
        const tools::IndependenceResult r = tools::IndependenceTest(data);
        if (!r.message.empty()) return cl.Fail(r.message);
        tools::WriteIndependenceGrid(grid, r, names, decimals);
        // A warning, unlike a message, does not stop the command: the grid is still printed and
        // the status is 0.
        if (!r.warning.empty()) cl.Warn(r.warning);
        PrintGrid(grid, cl.Has("--json"));
        return 0;
    }
    for (int c : columns) {
        // The extent is compared first because ColumnStats is indexed by the column number; a
        // column beyond the analysis stops there and is reported like one with no values.
        if (c > ws.analysis.AnalysisExtent.columns ||
            !(ws.analysis.ColumnStats[static_cast<std::size_t>(c)].summary.n > 0))
            return cl.Fail("column " + ColumnLetters(c) + " holds no values");
        // Keeps the order of --columns. The cases below rely on it: data[0] is A and data[1] is B
        // in a difference A - B, and control is an index into this vector.
        data.push_back(tools::AnalysisColumnData(ws, c));
    }
    auto fail = [&](const std::string& message) { return cl.Fail(message); };
    switch (kind) {
    case Kind::OneSample: {
        const tools::OneSampleResult r = tools::OneSampleTTest(data[0].Present(), mu, settings);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteOneSampleGrid(grid, r, settings, decimals);
        break;
    }
    case Kind::Paired: {
        // The columns go in whole, not through Present(), because the pairs are formed row by row
        // and each value must keep its row.
        const tools::PairedResult r = tools::PairedTTest(data[0], data[1], mu, settings);
        if (!r.message.empty()) return fail(r.message);
        tools::WritePairedGrid(grid, r, settings, decimals);
        break;
    }
    case Kind::TwoSample: {
        const tools::TwoSampleResult r =
            tools::TwoSampleTTest(data[0].Present(), data[1].Present(), mu, settings);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteTwoSampleGrid(grid, r, settings, decimals);
        break;
    }
    case Kind::Tost: {
        const tools::EquivalenceResult r = tools::EquivalenceTest(
            design, data[0], data.size() > 1 ? data[1] : tools::DataColumn{}, equivalence);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteEquivalenceGrid(grid, r, decimals);
        break;
    }
    case Kind::Tolerance: {
        // Takes the tolerance settings alone; the confidence level reaches it through the copy
        // made above.
        const tools::ToleranceResult r = tools::ToleranceIntervals(data[0].Present(), tolerance);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteToleranceGrid(grid, r, decimals);
        break;
    }
    case Kind::Spearman: {
        const tools::RankCorrelationResult r = tools::RankCorrelation(data[0], data[1], settings);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteRankCorrelationGrid(grid, r, settings);
        break;
    }
    case Kind::Groups: {
        const tools::GroupTable r = tools::OneWayGroups(data, settings.confidence);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteGroupTableGrid(grid, r, settings.confidence, decimals);
        break;
    }
    case Kind::WelchAnova: {
        const tools::WelchAnovaResult r = tools::WelchAnova(data);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteWelchAnovaGrid(grid, r);
        break;
    }
    case Kind::Bartlett: {
        const tools::BartlettResult r = tools::BartlettTest(data);
        if (!r.message.empty()) return fail(r.message);
        // MultiLevene works on plain lists of values, so the columns are unpacked for it. This
        // happens after Bartlett's message has been checked, so a failed test does not get as far
        // as the Levene one.
        std::vector<std::vector<double>> values;
        for (const auto& d : data) values.push_back(d.Present());
        tools::WriteBartlettGrid(grid, r, tools::MultiLevene(values));
        break;
    }
    case Kind::Dunn: {
        const tools::RankComparisons r = tools::KruskalWallisComparisons(
            data, adjust == "holm" ? tools::PAdjust::Holm : tools::PAdjust::Bonferroni);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteRankComparisonsGrid(grid, r, decimals);
        break;
    }
    // Tukey, Games-Howell, LSD and Dunnett share one result type and one grid and differ only in
    // the method. Dunnett is the last arm of the chain and so also catches any kind without a case
    // of its own.
    default: {
        const tools::ComparisonMethod method =
            kind == Kind::Tukey         ? tools::ComparisonMethod::Tukey
            : kind == Kind::GamesHowell ? tools::ComparisonMethod::GamesHowell
            : kind == Kind::Lsd         ? tools::ComparisonMethod::FisherLsd
                                        : tools::ComparisonMethod::Dunnett;
        tools::ComparisonSettings s;
        s.confidence = settings.confidence;
        // The alternative and the control are copied for all four methods, but can differ from
        // their defaults only for Dunnett, as Takes refuses --alternative and --control for the
        // other three.
        s.alternative = settings.alternative;
        s.control = control;
        const tools::MultipleComparisons r = tools::CompareGroups(data, method, s);
        if (!r.message.empty()) return fail(r.message);
        tools::WriteComparisonsGrid(grid, r, decimals);
        break;
    }
    }
    // Reached only when a case has filled the grid, since failures return earlier; a failed test
    // therefore prints no partial table.
    PrintGrid(grid, cl.Has("--json"));
    return 0;
}

} // namespace statrix::cli
