// statrix-cli surface: the response-surface regression of a DOE-mode document's design, every
// candidate term (or the ones named) fitted to the responses of "Use result Column", printed as
// the report grid in tab-separated text or as one JSON object.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/workspacefile.h"

#include "documents/document.h"
#include "presentation/surfacereport.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/modes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

// Opens the named document, turns its design into a list of candidate terms, fits them and prints
// the outcome. RunSurface drives the path: it parses the options, loads the workspace, builds the
// terms, marks which take part and calls FitSurface. It refuses failed or singular fits before
// handing the result to PrintJson, or through a TextGrid to PrintText. Both printers work from the
// same SurfaceFit. The JSON keeps every number behind the flag that says whether it exists, so a
// missing figure becomes null and not a misleading zero.
constexpr const char* kUsage =
    "Usage: statrix-cli surface [--json] [--decimals N] [--terms LIST] FILE\n"
    "\n"
    "Opens a DOE-mode Statrix document and fits the response-surface model of its design to its\n"
    "responses (the document's \"Use result Column\"), as the Response Surface window does with\n"
    "every candidate term ticked.\n"
    "  --json        JSON: candidate terms, coefficients with SE, T and p in typed and coded\n"
    "                units, ANOVA, S, R², R²adj, lack of fit, aliased terms, factor coding\n"
    "  --decimals N  coefficients with N decimals in the text report (default: the document's)\n"
    "  --terms LIST  fit only these candidate terms, names separated by commas (\"A,B,A x B\")\n";

// Indexed by the useResultColumn setting, 0 to 10. PrintJson clamps the setting to that range, so
// its bounds must change together with the number of entries here.
const char* const kResponseNames[] = {"All", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};

// Splits at each comma without trimming or dropping anything. "A,B,A x B" gives three names with
// starts 0, 2 and 4, while "A," gives "A" and an empty name because the loop also runs when start
// equals the size. An empty list gives one empty name. RunSurface looks up each piece as a term,
// so a stray space or comma normally ends in an error and not in a silently smaller model.
std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma find returns npos. Capping it at the size makes the last name
        // end there, and start then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(list.find(',', start), list.size());
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Collects the whole grid before writing it, leaving out rows whose cells are all empty. Kept rows
// carry a tab for each column boundary, even before empty trailing cells, so the columns stay
// aligned for a reader that splits on tabs.
void PrintText(const TextGrid& grid) {
    std::string out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        std::string line;
        bool any = false;
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (c) line += '\t';
            line += grid.Cell(c, r);
            // Emptiness is judged by the cells, not by the line, which already holds tabs in a
            // blank row of several columns.
            any = any || !grid.Cell(c, r).empty();
        }
        if (any) out += line + "\n";
    }
    std::fputs(out.c_str(), stdout);
}

// The figures of coefficient j of a table: "coefficient", "se", "t" and "p" (null where none).
std::string CoefficientFields(const CoefficientTable& table, std::size_t j, bool present) {
    // The standard error, t and p share this one flag. The size test comes before the indexing, so
    // a table with a shorter hasT gives nulls. The conditionals below are needed as well:
    // arguments are evaluated before JsonNumberOrNull is called, so indexing there unconditionally
    // could read past an absent entry.
    const bool t = present && j < table.hasT.size() && table.hasT[j];
    return "\"coefficient\": " + JsonNumberOrNull(present, present ? table.coefficients[j] : 0) +
           ", \"se\": " + JsonNumberOrNull(t, t ? table.standardErrors[j] : 0) +
           ", \"t\": " + JsonNumberOrNull(t, t ? table.tValues[j] : 0) +
           ", \"p\": " + JsonNumberOrNull(t, t ? table.pValues[j] : 0);
}

void PrintJson(const Workspace& ws, const DoeModel& model, const std::vector<SurfaceTerm>& terms,
               const SurfaceFit& s) {
    const LeastSquaresFit& fit = s.fit;
    std::string out = "{\"response\": ";
    // The clamp keeps a setting outside 0 to 10 from indexing past the names: 12 would be reported
    // as "J" and -1 as "All".
    out += JsonString(kResponseNames[std::clamp(ws.settings.useResultColumn, 0, 10)]);
    out += ", \"candidates\": [";
    for (std::size_t i = 0; i < terms.size(); ++i)
        out += (i ? ", " : "") + JsonString(terms[i].name);
    out += "], \"observations\": " + std::to_string(fit.observations);
    out += std::string(", \"singular\": ") + (fit.singular ? "true" : "false");
    out += std::string(", \"blockedLevels\": ") + (s.blockedLevels ? "true" : "false");
    out += ", \"coefficients\": [";
    const bool fitted = !fit.singular;
    // Entry 0 is the constant, so the loop runs to fit.terms inclusive. The coefficient tables use
    // j directly, while the term names, factors and alias flags start at the first term and use j
    // - 1: coefficient 3 belongs to termNames[2].
    for (int j = 0; j <= fit.terms; ++j) {
        const auto u = static_cast<std::size_t>(j);
        out += j ? ",\n  {" : "\n  {";
        out += "\"term\": " + JsonString(j == 0 ? "Constant" : s.termNames[u - 1]);
        out += ", \"factors\": [";
        // The factor columns of a term are known whether or not the fit could be made.
        if (j > 0 && u <= s.termFactor1.size()) {
            out += std::to_string(s.termFactor1[u - 1]);
            // A second factor of 0 means the term has only one factor column, so the array then
            // holds a single number.
            if (s.termFactor2[u - 1] != 0) out += ", " + std::to_string(s.termFactor2[u - 1]);
        }
        out += "], ";
        // The constant is never marked as aliased. An aliased term keeps its place in the array,
        // but its figures are printed as null in both units.
        const bool aliased = j > 0 && u - 1 < s.aliased.size() && s.aliased[u - 1];
        // Gathers the fit's separate vectors into the same table type as s.coded, so one function
        // writes the typed and the coded figures under identical keys.
        const CoefficientTable typed{fit.coefficients, fit.standardErrors, fit.tValues, fit.pValues,
                                     fit.hasT};
        out += CoefficientFields(typed, u, fitted && !aliased);
        out += std::string(", \"aliased\": ") + (aliased ? "true" : "false");
        out += ", \"coded\": {" + CoefficientFields(s.coded, u, fitted && !aliased) + "}";
        out += "}";
    }
    out += "\n], \"anova\": [";
    // Each figure follows its own condition: degrees of freedom and sums of squares need a fit,
    // mean squares need hasMeanSquares, and F with its p needs hasF. A row can therefore have sums
    // of squares and still show null for the rest.
    out +=
        "\n  {\"source\": \"Regression\", \"df\": " + JsonNumberOrNull(fitted, fit.dfRegression) +
        ", \"ss\": " + JsonNumberOrNull(fitted, fit.ssRegression) +
        ", \"ms\": " + JsonNumberOrNull(fit.hasMeanSquares, fit.msRegression) +
        ", \"f\": " + JsonNumberOrNull(fit.hasF, fit.f) +
        ", \"p\": " + JsonNumberOrNull(fit.hasF, fit.p) + "},";
    out += "\n  {\"source\": \"Error\", \"df\": " + JsonNumberOrNull(fitted, fit.dfError) +
           ", \"ss\": " + JsonNumberOrNull(fitted, fit.ssError) +
           ", \"ms\": " + JsonNumberOrNull(fit.hasMeanSquares, fit.msError) + "},";
    out += "\n  {\"source\": \"Total\", \"df\": " + JsonNumberOrNull(fitted, fit.dfTotal) +
           ", \"ss\": " + JsonNumberOrNull(fitted, fit.ssTotal) + "}";
    out += "\n], \"s\": " + JsonNumberOrNull(fit.hasMeanSquares, fit.s);
    out += ", \"rSquared\": " + JsonNumberOrNull(fit.hasMeanSquares, fit.rSquared);
    out += ", \"rSquaredAdjusted\": " + JsonNumberOrNull(fit.hasMeanSquares, fit.rSquaredAdjusted);
    const LackOfFit& lof = s.lackOfFit;
    out += ",\n \"lackOfFit\": ";
    // The whole object is null when there is no lack-of-fit test. When there is one, F and p can
    // still be null on their own.
    if (lof.exists)
        out += "{\"df\": " + std::to_string(lof.dfLack) + ", \"ss\": " + JsonNumber(lof.ssLack) +
               ", \"ms\": " + JsonNumber(lof.msLack) +
               ", \"f\": " + JsonNumberOrNull(lof.hasF, lof.f) +
               ", \"p\": " + JsonNumberOrNull(lof.hasF, lof.p) +
               ", \"pureError\": {\"df\": " + std::to_string(lof.dfPure) +
               ", \"ss\": " + JsonNumber(lof.ssPure) + ", \"ms\": " + JsonNumber(lof.msPure) + "}}";
    else
        out += "null";
    out += ",\n \"aliased\": [";
    bool first = true;
    for (std::size_t i = 0; i < s.aliased.size(); ++i)
        if (s.aliased[i]) {
            out += (first ? "" : ", ") + JsonString(s.termNames[i]);
            first = false;
        }
    out += "],\n \"coding\": [";
    first = true;
    // Factors are numbered from 1, matching the numbers in each term's "factors" array, so
    // scales[0] is passed over.
    for (std::size_t f = 1; f < s.scales.size(); ++f) {
        const FactorScale& scale = s.scales[f];
        // Factors with levels set get no entry unless the flag holds. Because some are skipped,
        // the comma depends on `first` and not on f: if factor 1 is skipped, factor 2 is written
        // without a leading comma.
        if (!scale.levels) continue;
        out += std::string(first ? "" : ",") + "\n  {\"factor\": " + std::to_string(f) +
               ", \"name\": " + JsonString(model.coding.Name(static_cast<int>(f))) +
               ", \"low\": " + JsonNumber(scale.low) + ", \"high\": " + JsonNumber(scale.high) +
               ", \"centre\": " + JsonNumber(scale.centre) +
               ", \"halfRange\": " + JsonNumber(scale.halfRange) + "}";
        first = false;
    }
    out += "\n]}\n";
    std::fputs(out.c_str(), stdout);
}

} // namespace

// Returns 0 only once a report is printed. Every earlier exit hands back the status of the parser
// or of cl.Fail, so no partial report reaches stdout.
int RunSurface(const std::vector<std::string>& args) {
    CommandLine cl("surface", kUsage, {kJsonOption, kDecimalsOption, {"--terms", true}});
    if (const auto status = cl.Parse(args)) return *status;
    const bool json = cl.Has("--json");
    const bool chooseTerms = cl.Has("--terms");
    const std::string termList = cl.Value("--terms");
    std::string decimals;
    if (const auto status = cl.ReadDecimals(decimals)) return *status;
    std::string file;
    if (const auto status = cl.ReadOneFile(file)) return *status;

    const FixedWidthMeasure font;
    OpenedWorkspace opened = OpenWorkspaceFile("surface", file, false, decimals, font);
    if (!opened.ws) return cl.Fail(opened.error);
    const Workspace& ws = *opened.ws;
    if (!ModeOf(ws).runsDoeAnalysis) return cl.Fail(file + " is not a DOE-mode document");

    const DoeModel model = ReadDoeModel(ws, opened.doc.doe);
    const std::vector<SurfaceTerm> terms = BuildSurfaceTerms(model);
    // Runs parallel to `terms`. Without --terms everything starts ticked; with it everything
    // starts unticked and the named terms are switched on below.
    std::vector<bool> ticked(terms.size(), !chooseTerms);
    if (chooseTerms)
        for (const std::string& name : SplitNames(termList)) {
            bool found = false;
            for (std::size_t i = 0; i < terms.size(); ++i)
                if (terms[i].name == name) ticked[i] = found = true;
            if (!found) return cl.Fail("\"" + name + "\" is not a candidate term of the design");
        }
    const SurfaceFit fit = FitSurface(model, terms, ticked);
    // These states are turned away before fit.fit is looked at, and they bring their own message.
    if (fit.status == SurfaceFit::BadFactor || fit.status == SurfaceFit::TooManyTerms)
        return cl.Fail(fit.message);
    if (fit.status == SurfaceFit::NoFit)
        return cl.Fail("nothing to fit: the design needs at least 3 runs and a term");
    // A failed fit is a failure: no observation, a value that is not finite, or no ticked term
    // left beside the aliased ones.
    if (fit.fit.singular)
        return cl.Fail(fit.aliasMessage.empty()
                           ? std::string("the fit is singular: no observation of the response or a "
                                         "value that is not finite")
                           : "the fit is singular: " + fit.aliasMessage);
    // Warnings do not stop the report: a fit that dropped aliased terms is still printed and the
    // command succeeds.
    if (fit.blockedLevels) cl.Warn(kSurfaceBlockedMessage);
    if (!fit.aliasMessage.empty()) cl.Warn(fit.aliasMessage);
    if (json) {
        PrintJson(ws, model, terms, fit);
    } else {
        TextGrid grid(7, 2);
        WriteSurfaceReport(grid, fit, ws.settings.decimals);
        PrintText(grid);
    }
    return 0;
}

} // namespace statrix::cli
