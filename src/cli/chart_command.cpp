// statrix-cli chart: a control chart of a column of a document or CSV file, its limits, sigma
// within and the points the tests for special causes flag, as text or one JSON object, and with
// -o its picture.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/jsonwriter.h"
#include "cli/offscreengui.h"
#include "cli/workspacefile.h"

#include "documents/document.h"
#include "platform/graphpicture.h"
#include "spc/chart.h"
#include "spc/chartdata.h"
#include "spc/chartdrawing.h"
#include "workspace/fixedwidthmeasure.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

// The defaults and limits stated here are repeated in RunChart or come from the chart options: 800
// by 600 pixels, at least 200, and moving ranges of 2 to 100 points. Keep the text in step when
// one of them changes.
constexpr const char* kUsage =
    "Usage: statrix-cli chart --kind KIND --column A\n"
    "                         [--subgroup-size N | --subgroup-column B | --row-columns A:E]\n"
    "                         [--sizes C|N] [--stage D] [--tests LIST] [--test-k T=K,...]\n"
    "                         [--sigma-method mr|rbar|sbar|pooled] [--mr-length W]\n"
    "                         [--mean M] [--sigma S] [--lambda L] [--ewma-l L] [--k K] [--h H]\n"
    "                         [--zones] [--width W] [--height H] [--header] [--sheet S] [--range "
    "R]\n"
    "                         [--json]\n"
    "                         [-o OUT.png|OUT.svg|OUT.pdf] FILE\n"
    "\n"
    "Computes a control chart of the data in input column A of a Statrix document or CSV file\n"
    "and prints its centre lines, control limits, sigma within and the points the tests for\n"
    "special causes flag (with their rows).\n"
    "  --kind KIND          imr, xbar-r, xbar-s, p, np, c, u, ewma or cusum\n"
    "  --column A           the values (the counts of the attributes charts)\n"
    "  --subgroup-size N    consecutive values in subgroups of N\n"
    "  --subgroup-column B  consecutive rows with the same text in column B form a subgroup\n"
    "  --row-columns A:E    one subgroup per row across columns A to E\n"
    "  --sizes C|N          p, np: sample sizes, u (and c): units, from column C or the constant "
    "N\n"
    "  --stage D            stage labels in column D (an empty cell continues the stage above);\n"
    "                       each stage has its own limits\n"
    "  --tests LIST         tests for special causes: numbers 1 to 8 (\"1,2,5,6\"), \"all\",\n"
    "                       \"none\" or \"we\" (default: we, the Western Electric rules 1, 2 with\n"
    "                       K 8, 5 and 6)\n"
    "  --test-k T=K,...     K of test T (defaults 3, 9, 6, 14, 2, 4, 15, 8; \"we\" sets test 2\n"
    "                       to 8)\n"
    "  --sigma-method M     sigma within: mr (moving range), rbar (R-bar/d2), sbar (S-bar/c4)\n"
    "                       or pooled (pooled SD/c4); default mr for single values, rbar for\n"
    "                       xbar-r, ewma and cusum of subgroups, sbar for xbar-s\n"
    "  --mr-length W        points per moving range (default 2)\n"
    "  --mean M             known mean (p, np: p-bar; c, u: defects per unit): fixed limits\n"
    "  --sigma S            known sigma of the single values: fixed limits\n"
    "  --lambda L           ewma weight, above 0 and up to 1 (default 0.2)\n"
    "  --ewma-l L           ewma limits at L sigma (default 3)\n"
    "  --k K --h H          cusum reference value and decision interval in sigmas (default 0.5\n"
    "                       and 4)\n"
    "  --zones              the picture shows the 1 and 2 sigma zone lines\n"
    "  --width W --height H picture size in pixels (default 800 by 600, 200 to 10000)\n"
    "  --header             the first line of the CSV file or sheet holds the column names\n"
    "  --sheet S            the sheet of a workbook: its name or its number from 1 (default 1)\n"
    "  --range R            the cells of the sheet to read, such as B3:F200 (default its used\n"
    "                       range)\n"
    "  --json               one JSON object, every number at full precision\n"
    "  -o OUT               the picture: PNG, or SVG or PDF by the file name's ending\n";

// "12.5" with 7 significant digits for the text output, "." as the point whatever the locale
// (the picture's GUI application sets the locale from the environment).
std::string Num(double x) {
    // to_chars returns the end of the text and writes no terminating zero, so the string is built
    // from both pointers. Seven digits with sign, point and exponent stay well below 40
    // characters.
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 7).ptr;
    return std::string(buf, end);
}

// For values a chart may lack, such as sigma, "-" marks the gap. Limits do not use this function,
// because PanelLine tells two kinds of missing value apart.
std::string OptNum(const std::optional<double>& x) {
    return x ? Num(*x) : std::string("-");
}

// The separator goes before each number but the first, so {1, 5} gives "1, 5" and an empty list
// gives an empty text.
std::string TestList(const std::vector<int>& tests) {
    std::string s;
    for (size_t i = 0; i < tests.size(); ++i) s += (i ? ", " : "") + std::to_string(tests[i]);
    return s;
}

// Panel 0 is the main panel, and any other number means the second one. The caller must make sure
// that r.second is set before asking for it, since the optional is dereferenced without a test.
const spc::ChartPanel& PanelOf(const spc::ChartResult& r, int panel) {
    return panel == 0 ? r.main : *r.second;
}

// "1 point", "2 points".
std::string Count(int n, const char* what) {
    // Only 1 takes the singular, so zero reads "0 points". The plural is made by adding "s", so
    // the word passed must form its plural that way.
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// A stage's centre and limits on one panel: the level, "stepped" where it changes with the
// subgroup size, "none" where the stage's points have no such line.
std::string PanelLine(const spc::ChartPanel& panel, int stage) {
    // The stage number is an index into the panel's own list of stages. The callers pass an index
    // from the result's list, so the two lists must run in the same order.
    const spc::PanelStage& s = panel.stages[stage];
    // A set value is printed as a number. For an unset one StageHasLine decides: when the stage's
    // points do have the line, the text is ", UCL stepped", otherwise ", UCL none".
    const auto level = [&](const char* name, const std::optional<double>& x, spc::ChartLine line) {
        return name + (x ? Num(*x) : spc::StageHasLine(panel, stage, line) ? "stepped" : "none");
    };
    return "  " + panel.name + ":" + level(" centre ", s.centre, spc::ChartLine::Centre) +
           level(", LCL ", s.lcl, spc::ChartLine::Lower) +
           level(", UCL ", s.ucl, spc::ChartLine::Upper) + "\n";
}

// Prints a heading, then a block for each stage, then the flagged points and the notes. The single
// points are not listed here; they appear in the JSON output.
std::string TextReport(const spc::ChartResult& r) {
    std::ostringstream out;
    // EWMA and CUSUM charts can be drawn from single values or from subgroups, and the counts tell
    // which. With 100 values in 20 points the unit is "subgroup"; with 20 values in 20 points it
    // is "point". The two X-bar kinds are charts of subgroups by definition.
    const bool subgroups = r.kind == spc::ChartKind::XbarR || r.kind == spc::ChartKind::XbarS ||
                           ((r.kind == spc::ChartKind::EWMA || r.kind == spc::ChartKind::CUSUM) &&
                            r.values > static_cast<int>(r.main.points.size()));
    // The total is summed over the stages, so the heading agrees with the counts in the stage
    // lines below it.
    int count = 0;
    for (const spc::StageResult& s : r.stages) count += s.subgroups;
    const char* unit = subgroups ? "subgroup" : "point";
    out << spc::KindTitle(r.kind) << " chart of " << r.column << ": " << Count(count, unit) << ", "
        << Count(r.values, "value") << "\n";
    for (size_t s = 0; s < r.stages.size(); ++s) {
        const spc::StageResult& st = r.stages[s];
        // A chart with one unnamed stage was not divided by the user, so the stage heading is left
        // out. A single stage with a label still gets one.
        if (r.stages.size() > 1 || !st.label.empty())
            out << "Stage \"" << st.label << "\": " << Count(st.subgroups, unit) << ", "
                << Count(st.values, "value") << "\n";
        out << PanelLine(r.main, static_cast<int>(s));
        if (r.second) out << PanelLine(*r.second, static_cast<int>(s));
        // Attributes charts print their mean as p-bar or as defects per unit and have no sigma
        // line. The other kinds print the mean together with sigma within and the method used for
        // it.
        if (spc::IsAttributes(r.kind))
            out << "  "
                << (r.kind == spc::ChartKind::P || r.kind == spc::ChartKind::NP
                        ? "p-bar "
                        : "defects per unit ")
                << Num(st.mean) << (st.knownMean ? " (known)" : "") << "\n";
        else
            out << "  mean " << Num(st.mean) << (st.knownMean ? " (known)" : "")
                << ", sigma within " << OptNum(st.sigma) << " (" << spc::SigmaMethodName(st.method)
                << ")\n";
    }
    const std::vector<spc::FlaggedPoint> flagged = spc::FlaggedPoints(r);
    if (flagged.empty())
        out << "Tests failed: none\n";
    else {
        out << "Tests failed:\n";
        // Point numbers are counted from 0 in the result and from 1 in the output, so f.point 4
        // prints as "point 5". The row is printed as it stands.
        for (const spc::FlaggedPoint& f : flagged)
            out << "  " << PanelOf(r, f.panel).name << " point " << f.point + 1 << ", row " << f.row
                << (f.tests.size() == 1 ? ": test " : ": tests ") << TestList(f.tests) << "\n";
    }
    for (const std::string& note : r.notes) out << "Note: " << note << "\n";
    return out.str();
}

// The key is written even without a value, so readers can tell "no such limit" (null) from a key
// they do not know.
void JsonOptional(JsonWriter& json, const char* key, const std::optional<double>& x) {
    json.Key(key);
    if (x)
        json.Number(*x);
    else
        json.Null();
}

// Writes the stages first, with their levels on each panel, and then the panels with all their
// points. The name "panels" therefore occurs twice: inside a stage it holds centre and limits, at
// the top level it holds points.
std::string JsonReport(const spc::ChartResult& r) {
    JsonWriter json;
    json.BeginObject();
    json.Key("kind").String(spc::KindName(r.kind));
    json.Key("column").String(r.column);
    json.Key("values").Number(r.values);
    json.Key("stages").BeginArray();
    for (size_t s = 0; s < r.stages.size(); ++s) {
        const spc::StageResult& st = r.stages[s];
        json.Break().BeginObject();
        json.Key("label").String(st.label);
        json.Key("subgroups").Number(st.subgroups);
        json.Key("values").Number(st.values);
        json.Key("mean").Number(st.mean);
        json.Key("knownMean").Bool(st.knownMean);
        JsonOptional(json, "sigma", st.sigma);
        json.Key("sigmaMethod");
        // Without a sigma there is no method to name, so the method is null together with the
        // value.
        if (st.sigma)
            json.String(spc::SigmaMethodName(st.method));
        else
            json.Null();
        json.Key("panels").BeginArray();
        // The second panel is visited just when r.second is set, which is what PanelOf needs. The
        // same count is used for the point lists below.
        for (int p = 0; p < (r.second ? 2 : 1); ++p) {
            const spc::ChartPanel& panel = PanelOf(r, p);
            json.BeginObject().Key("name").String(panel.name);
            // The stage index s is used for both the result's stages and the panel's stages. An
            // unset level is null here, with no distinction between a stepped line and a missing
            // one; the points below carry their own limits.
            JsonOptional(json, "centre", panel.stages[s].centre);
            JsonOptional(json, "lcl", panel.stages[s].lcl);
            JsonOptional(json, "ucl", panel.stages[s].ucl);
            json.EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
    json.Key("panels").BeginArray();
    for (int p = 0; p < (r.second ? 2 : 1); ++p) {
        const spc::ChartPanel& panel = PanelOf(r, p);
        json.Break().BeginObject().Key("name").String(panel.name).Key("points").BeginArray();
        for (const spc::ChartPoint& pt : panel.points) {
            json.Break().BeginObject();
            json.Key("row").Number(pt.row);
            // The subgroup is counted from 0 inside the program and from 1 in the output, like the
            // point numbers under "flagged".
            json.Key("subgroup").Number(pt.subgroup + 1);
            // The attributes charts count defectives of a sample or defects on units: their n.
            json.Key("n").Number(spc::IsAttributes(r.kind) ? pt.size : pt.n);
            json.Key("value").Number(pt.value);
            // This key is left out when there is no second value, unlike the limits, which are
            // written as null.
            if (pt.lowerValue) json.Key("lower").Number(*pt.lowerValue);
            json.Key("centre").Number(pt.centre);
            JsonOptional(json, "lcl", pt.lcl);
            JsonOptional(json, "ucl", pt.ucl);
            json.Key("tests").BeginArray();
            for (int t : pt.tests) json.Number(t);
            json.EndArray().EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
    json.Key("flagged").BeginArray();
    // Uses the same FlaggedPoints list as the text report, so both outputs name the same points in
    // the same order.
    for (const spc::FlaggedPoint& f : spc::FlaggedPoints(r)) {
        json.Break().BeginObject();
        json.Key("panel").String(PanelOf(r, f.panel).name);
        json.Key("point").Number(f.point + 1);
        json.Key("row").Number(f.row);
        json.Key("tests").BeginArray();
        for (int t : f.tests) json.Number(t);
        json.EndArray().EndObject();
    }
    json.EndArray();
    json.Key("notes").BeginArray();
    for (const std::string& note : r.notes) json.String(note);
    json.EndArray();
    json.EndObject();
    return json.Take() + "\n";
}

// "A:E" into two column numbers.
bool ColumnRange(const std::string& text, int& first, int& last) {
    const auto colon = text.find(':');
    // Without a colon the function returns before it touches first and last. In the other failing
    // cases they may already hold unusable numbers, so the caller must stop on false, as RunChart
    // does.
    if (colon == std::string::npos) return false;
    first = CommandLine::ColumnFromLetters(text.substr(0, colon));
    last = CommandLine::ColumnFromLetters(text.substr(colon + 1));
    // A bad entry converts to 0, so testing first against 0 and last against first catches errors
    // on either side. "A:E" gives 1 and 5, "C:C" is a range of one column, and "E:A" is refused.
    // In "A:B:C" the part after the first colon is not a column.
    return first > 0 && last >= first;
}

// "2=8,5=3" into the tests' K.
bool ReadTestK(const std::string& text, spc::SpecialCauseTests& tests) {
    // Takes the pairs from left to right and stores each as soon as it is checked. A later pair
    // for the same test replaces an earlier one, and a bad pair returns false with the earlier
    // ones already stored.
    std::stringstream list(text);
    std::string item;
    bool any = false;
    while (std::getline(list, item, ',')) {
        const auto eq = item.find('=');
        long long t = 0, k = 0;
        if (eq == std::string::npos || !CommandLine::WholeNumber(item.substr(0, eq), 1, 8, t))
            return false;
        // The allowed K depends on the test, so the test number must be read first. It then
        // selects the lower and upper bound for the second number.
        if (!CommandLine::WholeNumber(item.substr(eq + 1), spc::MinimumK(static_cast<int>(t)),
                                      spc::MaximumK(static_cast<int>(t)), k))
            return false;
        // Tests are numbered from 1 and the array from 0, so "2=8" sets k[1] to 8. The check above
        // keeps t between 1 and 8.
        tests.k[t - 1] = static_cast<int>(k);
        any = true;
    }
    // An empty text produces no items and would pass the loop untested, so it is refused here.
    return any;
}

} // namespace

// All options are turned into a layout (where the data is) and chart options (how to compute)
// before the file is opened. Reading, computing and drawing follow in that order, and each step is
// checked for a message before its result is used.
int RunChart(const std::vector<std::string>& args) {
    CommandLine cl("chart", kUsage,
                   {{"--kind", true},
                    {"--column", true},
                    {"--subgroup-size", true},
                    {"--subgroup-column", true},
                    {"--row-columns", true},
                    {"--sizes", true},
                    {"--stage", true},
                    {"--tests", true},
                    {"--test-k", true},
                    {"--sigma-method", true},
                    {"--mr-length", true},
                    {"--mean", true},
                    {"--sigma", true},
                    {"--lambda", true},
                    {"--ewma-l", true},
                    {"--k", true},
                    {"--h", true},
                    {"--zones", false},
                    {"--width", true},
                    {"--height", true},
                    {"-o", true},
                    {"--output", true},
                    kHeaderOption,
                    kSheetOption,
                    kRangeOption,
                    kJsonOption});
    if (const auto status = cl.Parse(args)) return *status;
    std::string file;
    if (const auto status = cl.ReadOneFile(file)) return *status;
    if (!cl.Has("--kind")) return cl.UsageError("no --kind given");
    const auto kind = spc::KindFromName(cl.Value("--kind"));
    if (!kind) return cl.UsageError("unknown chart kind \"" + cl.Value("--kind") + "\"");

    spc::ChartLayout layout;
    spc::ChartOptions options;
    options.kind = *kind;
    // Returns true for an option that was not given and leaves the target unchanged, so false
    // means bad letters and nothing else. The callers can therefore use it directly for optional
    // columns.
    const auto column = [&](const char* name, int& target) -> bool {
        if (!cl.Has(name)) return true;
        target = CommandLine::ColumnFromLetters(cl.Value(name));
        return target != 0;
    };
    // This option also sets the first column, so --column may be left out beside it. That is why
    // it is handled before the test for a missing --column.
    if (cl.Has("--row-columns")) {
        if (!ColumnRange(cl.Value("--row-columns"), layout.column, layout.lastColumn))
            return cl.UsageError("--row-columns needs two column letters \"A:E\", the first not "
                                 "after the second");
        // Giving both is accepted when they agree: "--column B --row-columns B:D" passes,
        // "--column A" with the same range does not. Bad letters convert to 0, which cannot equal
        // a checked first column, so they end in the same message.
        if (cl.Has("--column") &&
            CommandLine::ColumnFromLetters(cl.Value("--column")) != layout.column)
            return cl.UsageError("--column and --row-columns name different first columns");
    } else if (!cl.Has("--column")) {
        return cl.UsageError("no --column given");
    } else if (!column("--column", layout.column)) {
        return cl.UsageError("--column needs column letters (\"A\" to \"IP\")");
    }
    for (const auto& [name, target] :
         {std::pair<const char*, int*>{"--subgroup-column", &layout.subgroupColumn},
          {"--stage", &layout.stageColumn}})
        if (!column(name, *target))
            return cl.UsageError(std::string(name) + " needs column letters (\"A\" to \"IP\")");
    if (cl.Has("--subgroup-size")) {
        long long n = 0;
        if (!CommandLine::WholeNumber(cl.Value("--subgroup-size"), 2, 1000, n))
            return cl.UsageError(CommandLine::Needs(
                "--subgroup-size", "a whole number from 2 to 1000", cl.Value("--subgroup-size")));
        layout.subgroupSize = static_cast<int>(n);
    }
    if (cl.Has("--sizes")) {
        const std::string s = cl.Value("--sizes");
        double n = 0;
        // The text is tried as a number first and as column letters second: "50" is a constant
        // size, "C" is column 3. A number that is 0 or negative gets its own message instead of
        // being tried as a column.
        if (CommandLine::Number(s, n)) {
            if (!(n > 0)) return cl.UsageError("--sizes needs a constant above 0");
            layout.size = n;
        } else if (!column("--sizes", layout.sizesColumn)) {
            return cl.UsageError(CommandLine::Needs("--sizes", "column letters or a number", s));
        }
    }
    // The list must be read before --test-k, because "we" also sets the K of test 2 to 8. In this
    // order "--tests we --test-k 2=9" ends with 9; the other way round the user's value would be
    // overwritten.
    if (cl.Has("--tests") && !spc::ParseTestList(cl.Value("--tests"), options.tests))
        return cl.UsageError(CommandLine::Needs(
            "--tests", "test numbers 1 to 8 separated by commas, all, none or we",
            cl.Value("--tests")));
    if (cl.Has("--test-k") && !ReadTestK(cl.Value("--test-k"), options.tests))
        return cl.UsageError(CommandLine::Needs("--test-k", "T=K pairs within each test's range",
                                                cl.Value("--test-k")));
    if (cl.Has("--sigma-method")) {
        const std::string m = cl.Value("--sigma-method");
        const std::optional<spc::SigmaMethod> method = spc::SigmaMethodOfKey(m);
        if (!method)
            return cl.UsageError(
                CommandLine::Needs("--sigma-method", "mr, rbar, sbar or pooled", m));
        options.sigma = *method;
    }
    if (cl.Has("--mr-length")) {
        long long w = 0;
        // A moving range needs at least two points, hence the lower bound of 2. The upper bound
        // keeps the cast to int exact.
        if (!CommandLine::WholeNumber(cl.Value("--mr-length"), 2, 100, w))
            return cl.UsageError(CommandLine::Needs("--mr-length", "a whole number from 2 to 100",
                                                    cl.Value("--mr-length")));
        options.movingRangeLength = static_cast<int>(w);
    }
    for (const auto& [name, target] :
         {std::pair<const char*, std::optional<double>*>{"--mean", &options.knownMean},
          {"--sigma", &options.knownSigma}}) {
        // Known values are optionals, and a set one means fixed limits. Storing the 0 of an absent
        // option would turn an estimated mean or sigma into a known one.
        if (!cl.Has(name)) continue;
        double v = 0;
        if (const auto status = cl.ReadNumber(name, v)) return *status;
        *target = v;
    }
    // These targets already hold their defaults, and ReadNumber leaves them alone when the option
    // is absent. No test with Has() is needed here, in contrast to the known values above.
    for (const auto& [name, target] : {std::pair<const char*, double*>{"--lambda", &options.lambda},
                                       {"--ewma-l", &options.ewmaL},
                                       {"--k", &options.cusumK},
                                       {"--h", &options.cusumH}})
        if (const auto status = cl.ReadNumber(name, *target)) return *status;
    options.zones = cl.Has("--zones");
    int width = 800, height = 600;
    if (const auto status = cl.ReadPictureSize(200, width, height)) return *status;
    // An empty name means no picture. --output is the fallback of -o, so -o wins when both are
    // given.
    const std::string out = cl.Value("-o", cl.Value("--output"));

    // The picture's fonts need a GUI application (offscreen without a display).
    std::optional<OffscreenGui> gui;
    // Created before the workspace is opened and kept until the function returns, so it exists
    // while the picture is drawn. Runs that just print do without it.
    if (!out.empty()) gui.emplace();
    const FixedWidthMeasure font;
    OpenedWorkspace opened =
        OpenWorkspaceFile("chart", file, cl.Has("--header"), {}, font, ReadSheetOptions(cl));
    if (!opened.ws) return cl.Fail(opened.error);
    // The kind is needed while reading as well as in the options, because the reader takes it
    // along with the layout to collect the data.
    spc::ChartData data = spc::ReadChartData(opened.ws->data, layout, *kind);
    if (!data.message.empty()) return cl.Fail(data.message);
    // The data is moved into the chart input, so it must not be used after this statement. Its
    // message has been tested before for that reason.
    const spc::ChartResult result =
        spc::ComputeChart(spc::MakeChartInput(std::move(data), options));
    if (!result.Ok()) return cl.Fail(result.message);
    const std::string report = cl.Has("--json") ? JsonReport(result) : TextReport(result);
    // The report goes out before the picture is written. If writing the picture fails, the command
    // returns 1 although the report is already on stdout.
    std::fputs(report.c_str(), stdout);
    if (!out.empty()) {
        spc::ChartDrawing look;
        look.width = width;
        look.height = height;
        look.zones = options.zones;
        look.decimals = opened.ws->settings.decimals;
        // The callback refers to result and look instead of copying them, so it must run before
        // this block ends, as it does in the call below. Width and height are given to both
        // objects and have to match.
        const GraphDrawing drawing{width, height, [&](graphs::Canvas& canvas) {
                                       spc::DrawControlChart(result, look, canvas);
                                   }};
        const WriteResult written = WriteGraphPicture(out, drawing, PictureFormatOfName(out));
        if (!written.ok) return cl.Fail(written.message);
    }
    return 0;
}

} // namespace statrix::cli
