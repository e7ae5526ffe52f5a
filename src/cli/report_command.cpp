// statrix-cli report: opens a workspace document or a CSV file, recalculates it as the main
// window does and prints the result table, as tab-separated text or as one JSON object that
// carries every column result at full precision (null where the column has no such result).
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/doejson.h"
#include "cli/grrjson.h"
#include "cli/json.h"
#include "cli/workspacefile.h"

#include "documents/csv.h"
#include "documents/document.h"
#include "documents/documentstate.h"
#include "pipeline/recalculate.h"
#include "reliability/lifeml.h"
#include "reliability/weibull.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/modes.h"
#include "workspace/workspace.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace statrix::cli {

namespace {

// Only help text; the options come from the list in RunReport. The JSON parts it mentions depend
// on the mode and are chosen in PrintJson.
constexpr const char* kUsage =
    "Usage: statrix-cli report [--json] [--decimals N] [--header] [--sheet S] [--range R]\n"
    "                          [--confidence N] [--bounds both|lower|upper] FILE\n"
    "\n"
    "Opens a Statrix document (.statrix, .stx), a CSV file (.csv, .txt, .tsv) or a sheet of a\n"
    "workbook (.xlsx, .xlsm, .ods, .xls), recalculates it\n"
    "and prints the result table as tab-separated text, or with --json as one JSON object.\n"
    "  --json        JSON: mode, decimals, every column's statistics and the result table\n"
    "                (in GRR mode also the GRR analysis and the GRR table)\n"
    "  --decimals N  show results with N decimals (default: the document's, else 2)\n"
    "  --header      the first line of the CSV file or sheet holds the column names\n"
    "  --sheet S     the sheet of a workbook: its name or its number from 1 (default 1)\n"
    "  --range R     the cells of the sheet to read, such as B3:F200 (default its used\n"
    "                range)\n"
    "  --confidence N  Weibull mode: confidence of the bounds in percent, 0 to 100 (default 90)\n"
    "  --bounds B    Weibull mode: both, lower or upper bounds (default both)\n";

// One reported statistic: present, or printed as null.
using Reported = std::optional<double>;

// Reads one member out of a group of results that may be absent. The member function runs only
// when the group exists, so callers can pass a plain lambda without a check; an absent group gives
// an empty value, printed as null.
template <typename Group, typename Member>
Reported Of(const std::optional<Group>& group, Member member) {
    return group ? Reported(member(*group)) : std::nullopt;
}

// The key becomes the JSON name unchanged and is kept as a bare pointer, so it has to be a string
// literal or something else that outlives the list.
struct ReportedStat {
    const char* key;
    Reported value;
};

// The statistics of analysis column c with their JSON keys, in the report's order; null where
// the column has no such result. The per-column tests, normality and shape are reported as the
// result table shows them: not while the results are hidden, and of the location and spread
// tests only those of the chosen "Not normally distributed" setting (the others keep the
// results of their last run for when they are shown again).
std::vector<ReportedStat> ColumnReport(const Workspace& ws, int c) {
    // ColumnStats is indexed by the analysis column number itself, without subtracting 1, unlike
    // the level strip and the Weibull columns further down.
    const ColumnResults& s = ws.analysis.ColumnStats[static_cast<size_t>(c)];
    const SummaryResults& sum = s.summary;
    const std::optional<OrderStatistics>& order = s.order;
    const ComparisonResults& cmp = s.comparison;
    const bool results = ws.settings.showResult;
    const bool notNormal = ws.settings.notNormal;
    const std::optional<TTestResults> t = results ? cmp.tTest : std::nullopt;
    const std::optional<FTestResults> f = results && !notNormal ? cmp.fTest : std::nullopt;
    const std::optional<RankTestResults> rank = results && notNormal ? cmp.rankTest : std::nullopt;
    // Levene's result counts only when it has a p. Without one the whole group is dropped, so
    // leveneF is null together with leveneP even if an F was stored.
    const std::optional<LeveneResults> levene =
        results && notNormal && cmp.levene && cmp.levene->p ? cmp.levene : std::nullopt;
    const std::optional<NormalityResults> normality = results ? s.normality : std::nullopt;
    const std::optional<ShapeResults> shape = results ? s.shape : std::nullopt;
    const std::optional<CorrelationResults>& correl = s.correlation;
    const auto integer = [](const std::optional<int>& v) {
        return v ? Reported(*v) : std::nullopt;
    };
    // The order of this list is the order of the keys in the JSON output. Values such as t, df, cp
    // and the t-test's sample size are optional within their group, so they can be null although
    // the group exists; that is why they are picked with a condition of their own.
    return {
        {"mean", sum.mean},
        {"n", sum.n},
        {"sumSquares", sum.sumSquares},
        {"stdev", sum.sd},
        {"pctOutOfTol", Of(s.capability, [](auto& g) { return g.pctOutOfTol; })},
        {"compareWith", integer(cmp.compareWith)},
        {"diffMean", cmp.diffMean},
        {"tTestT", t ? t->t : std::nullopt},
        {"tTestP", Of(t, [](auto& g) { return g.p; })},
        {"normalityA2", Of(normality, [](auto& g) { return g.a2; })},
        {"normalityP", Of(normality, [](auto& g) { return g.p; })},
        {"fTestF", Of(f, [](auto& g) { return g.f; })},
        {"fTestP", Of(f, [](auto& g) { return g.p; })},
        {"kurtosis", Of(shape, [](auto& g) { return g.kurtosis; })},
        {"skewness", Of(shape, [](auto& g) { return g.skewness; })},
        {"correlR", Of(correl, [](auto& g) { return g.r; })},
        {"correlP", Of(correl, [](auto& g) { return g.p; })},
        {"tTestDf", t ? t->df : std::nullopt},
        {"median", Of(order, [](auto& g) { return g.median; })},
        {"nominal", s.tolerances.nominal},
        {"maxTol", s.tolerances.upper},
        {"minTol", s.tolerances.lower},
        {"q1", Of(order, [](auto& g) { return g.q1; })},
        {"q3", Of(order, [](auto& g) { return g.q3; })},
        {"lowerWhisker", Of(order, [](auto& g) { return g.lowerWhisker; })},
        {"lowerExtremeFence", Of(order, [](auto& g) { return g.lowerExtremeFence; })},
        {"upperWhisker", Of(order, [](auto& g) { return g.upperWhisker; })},
        {"upperExtremeFence", Of(order, [](auto& g) { return g.upperExtremeFence; })},
        {"min", Of(order, [](auto& g) { return g.min; })},
        {"max", Of(order, [](auto& g) { return g.max; })},
        {"lastRow", integer(sum.lastRow)},
        {"cp", s.capability ? s.capability->cp : std::nullopt},
        {"cpk", Of(s.capability, [](auto& g) { return g.cpk; })},
        {"tTestSampleSize", t ? t->sampleSize : std::nullopt},
        {"lowerFence", Of(order, [](auto& g) { return g.lowerFence; })},
        {"upperFence", Of(order, [](auto& g) { return g.upperFence; })},
        {"sum", sum.sum},
        {"intercept", Of(correl, [](auto& g) { return g.intercept; })},
        {"slope", Of(correl, [](auto& g) { return g.slope; })},
        {"fTestSampleSize", Of(f, [](auto& g) { return g.sampleSize; })},
        {"mannWhitneyZ", Of(rank, [](auto& g) { return g.z; })},
        {"mannWhitneyP", Of(rank, [](auto& g) { return g.p; })},
        {"leveneF", Of(levene, [](auto& g) { return g.f; })},
        {"leveneP", levene ? levene->p : std::nullopt},
        {"correlPairs", Of(correl, [](auto& g) { return g.pairs; })},
        {"correlPairsNeeded", Of(correl, [](auto& g) { return g.pairsNeeded; })},
        {"weibullBeta", Of(s.weibull, [](auto& g) { return g.beta; })},
        {"weibullEta", Of(s.weibull, [](auto& g) { return g.eta; })},
        {"entries", integer(sum.entries)},
    };
}

// The heading of result column c: the input column's name in Basic and Weibull modes, the level
// strip's factor and level in GRR and DOE modes.
std::string ColumnName(const Workspace& ws, int c) {
    // Row 1 of the input table supplies the name here, under the same column number c.
    if (!ModeOf(ws).resultColumnsAreLevelGroups) return std::string(ws.data.InputTable.Cell(c, 1));
    // The strip has no label column, so analysis column c is its column c - 1; row 1 is the factor
    // and row 2 the level.
    std::string name(ws.tables.LevelStrip.Cell(c - 1, 1));
    const std::string level(ws.tables.LevelStrip.Cell(c - 1, 2));
    // Factor "Operator" and level "A" give "Operator A". With an empty factor the level stands
    // alone without a leading space, and with an empty level the factor is left as it is.
    if (!level.empty()) name += name.empty() ? level : " " + level;
    return name;
}

// Decides which columns CollectReport lists. A column whose n is 0 still counts when it has
// entries; a missing entry count is taken as 0.
bool HasValues(const Workspace& ws, int c) {
    const SummaryResults& s = ws.analysis.ColumnStats[static_cast<size_t>(c)].summary;
    return s.n > 0 || s.entries.value_or(0) > 0;
}

// The same mode property that ColumnName tests, so a strip is printed exactly in the modes whose
// headings are built from it.
bool HasLevelStrip(const Workspace& ws) {
    return ModeOf(ws).resultColumnsAreLevelGroups;
}

// Labels of the level strip's three rows in the text report.
constexpr const char* kStripLabels[3] = {"Letters", "Factor", "Level"};

// The part of the result table that both output forms share. The cells stay indexed by analysis
// column, since index 0 of a row is the label; a column number from columns can therefore be used
// directly as an index into a row.
struct Report {
    int lastColumn = 0;       // the last analysis column of the table
    std::vector<int> columns; // analysis columns with values
    // Result rows as shown: the label, then one cell per analysis column 1 to lastColumn.
    std::vector<std::vector<std::string>> rows;
};

// Copies the shown table once, so that PrintText and PrintJson work from the same columns and
// rows. It must run after the last analysis that changes the workspace.
Report CollectReport(const Workspace& ws) {
    Report report;
    // Column 0 of the result table holds the labels, hence the - 1. With 5 analysed columns and a
    // table of 4 columns, last is 3. The smaller value keeps the cell reads inside the table.
    const int last =
        std::min(ws.analysis.AnalysisExtent.columns, ws.tables.ResultTable.ColCount() - 1);
    // A table without columns makes last -1; lastColumn is then 0 and the loops that start at 1 do
    // not run.
    report.lastColumn = std::max(last, 0);
    for (int c = 1; c <= last; ++c)
        if (HasValues(ws, c)) report.columns.push_back(c);
    for (int r = 0; r < ws.tables.ResultTable.RowCount(); ++r) {
        std::vector<std::string> row{std::string(ws.tables.ResultTable.Cell(0, r))};
        // A row is kept if its label or one of its cells has text. A label without results stays
        // in the report, while a completely blank row is left out.
        bool any = !row[0].empty();
        for (int c = 1; c <= report.lastColumn; ++c) {
            row.emplace_back(ws.tables.ResultTable.Cell(c, r));
            any = any || !row.back().empty();
        }
        // The row is moved, so it must not be used after this line. It always has lastColumn + 1
        // cells, blank ones included, which PrintText relies on when it indexes by column.
        if (any) report.rows.push_back(std::move(row));
    }
    return report;
}

// Prints only the columns with values, with their headings on the first line. With values in
// columns 1 and 3, each row shows its label, cell 1 and cell 3. The text is collected in one
// string and written at the end.
void PrintText(const Workspace& ws, const Report& report) {
    std::string out;
    // The tab before each name leaves the first field of the heading line empty, above the row
    // labels.
    for (int c : report.columns) out += "\t" + ColumnName(ws, c);
    out += "\n";
    // GRR and DOE modes: the level strip's letters, factor and level names over the columns
    // (strip column c - 1 describes analysis column c).
    if (HasLevelStrip(ws))
        for (int row = 0; row < 3; ++row) {
            out += kStripLabels[row];
            for (int c : report.columns) {
                out += '\t';
                out += ws.tables.LevelStrip.Cell(c - 1, row);
            }
            out += "\n";
        }
    for (const auto& row : report.rows) {
        out += row[0];
        // No offset is needed, because the label at index 0 shifts the cells to their analysis
        // column numbers.
        for (int c : report.columns) out += "\t" + row[static_cast<size_t>(c)];
        out += "\n";
    }
    std::fputs(out.c_str(), stdout);
}

// Writes a null for each absent time instead of leaving it out, so a value keeps its position in
// the list: a list that starts empty, 12.5 becomes "[null, 12.5, ...".
std::string JsonList(const std::array<std::optional<double>, 15>& list) {
    std::string out = "[";
    for (size_t k = 0; k < list.size(); ++k)
        out += (k ? ", " : "") + (list[k] ? JsonNumber(*list[k]) : std::string("null"));
    return out + "]";
}

// Weibull mode: the settings of the bounds, the grid and every analysable column's fit, ranks and
// the three lists of the WeibullTable.
std::string WeibullJson(const Workspace& ws) {
    // Returns a fragment that starts with a comma and its own key, to be appended inside the
    // object that PrintJson has open. The fits are computed anew from the workspace because the
    // table holds only formatted cells.
    const WorkspaceSettings& s = ws.settings;
    // The confidence is kept as text and inserted without quotes, so that text has to be a valid
    // JSON number.
    std::string out = ", \"weibull\": {\"confidence\": " + s.confidencePercent;
    // The clamp keeps the index within the three names whatever number the settings hold.
    out += ", \"bounds\": " + JsonString(kBoundsNames[std::clamp(s.weibullBounds, 0, 2)]);
    out += ", \"probabilities\": [";
    for (size_t k = 0; k < ProbabilityGrid.size(); ++k)
        out += (k ? ", " : "") + JsonNumber(ProbabilityGrid[k]);
    out += "], \"columns\": [";
    // Reads the life data from the workspace as it is now, and the sides of the bounds come from
    // the same settings; RunReport must have stored the options before this point.
    const LifeData data = ReadLifeData(ws.data, ws.analysis, ws.life, ws.tables);
    const WeibullResults results = AnalyseLifeData(data, ConfidenceSidesFor(s));
    // Columns can be skipped below, so the column number cannot tell whether a comma is due; the
    // flag records whether an object was written already.
    bool first = true;
    // Here c counts from 1 as the column letters do, while the columns of results and data start
    // at index 0, hence c - 1 in both.
    for (int c = 1; c <= results.lastUsed; ++c) {
        const LifeColumnResult& result = results.columns[static_cast<size_t>(c - 1)];
        const LifeFit& fit = result.fit;
        // Skipped before any member of the fit is written. The column is then missing from the
        // list altogether, so readers must go by "letters" and not by position.
        if (!fit.analysable) continue;
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"letters\": " + JsonString(ColumnLetters(c));
        out += ", \"name\": " + JsonString(data.columns[static_cast<size_t>(c - 1)].name);
        out += ", \"beta\": " + JsonNumber(fit.beta);
        out += ", \"eta\": " + JsonNumber(fit.eta);
        out += ", \"r2\": " + JsonNumber(fit.r2);
        // The critical value need not exist for the number of failures at hand; it is then written
        // as null next to the r2 it belongs to.
        const std::optional<double> critical = CriticalR2(fit.M);
        out += ", \"criticalR2\": " + (critical ? JsonNumber(*critical) : std::string("null"));
        out += ", \"failures\": " + std::to_string(fit.M);
        out += ", \"adjustedRanks\": [";
        for (size_t k = 0; k < fit.ranks.size(); ++k)
            out += (k ? ", " : "") + JsonNumber(fit.ranks[k]);
        const WeibullTimes& times = result.times;
        out += "], \"lower\": " + JsonList(times.lower);
        out += ", \"mean\": " + JsonList(times.mean);
        out += ", \"upper\": " + JsonList(times.upper) + "}";
    }
    // Closes the column list and the weibull object. Without an analysable column the brackets
    // stay on the same line, giving "[]}".
    out += first ? "]}" : "\n]}";
    return out;
}

// Builds one object piece by piece: the common parts first, then those the mode calls for. Each
// later part begins with its own comma, so it can be left out without disturbing the others. The
// output is written in one go at the end.
void PrintJson(const Workspace& ws, const DocumentState& doc, const Report& report) {
    std::string out = "{\"mode\": ";
    out += JsonString(ModeOf(ws).name);
    out += ", \"decimals\": " + std::to_string(ws.settings.decimals);
    out += ", \"columns\": [";
    for (size_t i = 0; i < report.columns.size(); ++i) {
        const int c = report.columns[i];
        // The separator comes before the element and not after it, so the last one leaves no
        // trailing comma, which JSON forbids.
        out += i ? ",\n  " : "\n  ";
        out += "{\"column\": " + std::to_string(c);
        out += ", \"letters\": " + JsonString(ColumnLetters(c));
        out += ", \"name\": " + JsonString(ColumnName(ws, c));
        out += ", \"stats\": {";
        bool first = true;
        for (const ReportedStat& stat : ColumnReport(ws, c)) {
            out += first ? "" : ", ";
            first = false;
            // Absent statistics are written as null and not left out, so each column carries the
            // same set of keys.
            out += JsonString(stat.key) + ": " +
                   (stat.value ? JsonNumber(*stat.value) : std::string("null"));
        }
        out += "}}";
    }
    // The line break goes only after elements; an empty list is written as "[]".
    out += report.columns.empty() ? "]" : "\n]";
    if (HasLevelStrip(ws)) {
        // Every analysis column from 1 to the table's last, with values or not.
        out += ", \"levelStrip\": [";
        for (int row = 0; row < 3; ++row) {
            out += row ? ",\n  [" : "\n  [";
            for (int c = 1; c <= report.lastColumn; ++c)
                out += (c > 1 ? ", " : "") + JsonString(ws.tables.LevelStrip.Cell(c - 1, row));
            out += "]";
        }
        out += "\n]";
    }
    // The ANOVA comes from the document state, not from the collected report, which holds only the
    // result table.
    if (ModeOf(ws).runsDoeAnalysis)
        out += ", \"doeAnova\": " + DoeAnovaJson(ws, doc.doe, doc.DoeAnovaTable);
    out += ", \"resultTable\": [";
    for (size_t r = 0; r < report.rows.size(); ++r) {
        out += r ? ",\n  [" : "\n  [";
        // Unlike the text form, this writes the cells of all columns up to lastColumn, so index i
        // in a row is analysis column i and index 0 the label.
        for (size_t i = 0; i < report.rows[r].size(); ++i)
            out += (i ? ", " : "") + JsonString(report.rows[r][i]);
        out += "]";
    }
    out += report.rows.empty() ? "]" : "\n]";
    // WeibullJson brings its own comma and key, while GrrJson returns just the value, so its key
    // is added here.
    if (ModeOf(ws).runsWeibullAnalysis) out += WeibullJson(ws);
    if (ModeOf(ws).runsGrrAnalysis) out += ", \"grr\": " + GrrJson(ws, doc.grr.analysis);
    out += "}\n";
    std::fputs(out.c_str(), stdout);
}

} // namespace

// Reads all options before opening the file, so that a wrong command line is reported without
// loading anything. Afterwards the order matters: open, store the Weibull options, analyse,
// collect, print.
int RunReport(const std::vector<std::string>& args) {
    CommandLine cl("report", kUsage,
                   {kJsonOption, kHeaderOption, kSheetOption, kRangeOption, kDecimalsOption,
                    kConfidenceOption, kBoundsOption});
    if (const auto status = cl.Parse(args)) return *status;
    const bool json = cl.Has("--json");
    const bool header = cl.Has("--header");
    std::string decimals;
    if (const auto status = cl.ReadDecimals(decimals)) return *status;
    // Read for every mode, so a wrong --confidence is an error even for a document that is not in
    // Weibull mode.
    WeibullBoundOptions weibull;
    if (const auto status = ReadWeibullBoundOptions(cl, weibull)) return *status;
    std::string file;
    if (const auto status = cl.ReadOneFile(file)) return *status;

    // Declared before opened, so it is destroyed after the workspace that was opened with it.
    const FixedWidthMeasure font;
    OpenedWorkspace opened =
        OpenWorkspaceFile("report", file, header, decimals, font, ReadSheetOptions(cl));
    if (!opened.ws) return cl.Fail(opened.error);
    // A plain view; opened keeps the ownership and must stay alive until the report is printed.
    // The line above has ruled out a null pointer.
    Workspace* ws = opened.ws.get();
    // The confidence settings are not kept in documents: the window's start values unless given.
    ws->settings.confidencePercent = weibull.confidence;
    ws->settings.weibullBounds = weibull.bounds;
    // Has to follow the two settings above, so that the analysis works with the confidence and
    // bounds asked for, and has to come before CollectReport copies the table.
    if (ModeOf(*ws).runsWeibullAnalysis) RunWeibullAnalysis(*ws, font);

    // From here on the workspace is only read; PrintJson gets it beside the report for the values
    // at full precision.
    const Report report = CollectReport(*ws);
    if (json)
        PrintJson(*ws, opened.doc, report);
    else
        PrintText(*ws, report);
    return 0;
}

} // namespace statrix::cli
