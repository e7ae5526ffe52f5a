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

constexpr const char* kUsage =
    "Usage: statrix-cli surface [--json] [--decimals N] [--terms LIST] FILE\n"
    "\n"
    "Opens a DOE-mode Statrix document and fits the response-surface model of its design to its\n"
    "responses (the document's \"Use result Column\"), as the Response Surface window does with\n"
    "every candidate term ticked.\n"
    "  --json        JSON: candidate terms, coefficients with SE, T and p, ANOVA, S, R², R²adj\n"
    "  --decimals N  coefficients with N decimals in the text report (default: the document's)\n"
    "  --terms LIST  fit only these candidate terms, names separated by commas (\"A,B,A x B\")\n";

const char* const kResponseNames[] = {"All", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};

std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

void PrintText(const TextGrid& grid) {
    std::string out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        std::string line;
        bool any = false;
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (c) line += '\t';
            line += grid.Cell(c, r);
            any = any || !grid.Cell(c, r).empty();
        }
        if (any) out += line + "\n";
    }
    std::fputs(out.c_str(), stdout);
}

void PrintJson(const Workspace& ws, const std::vector<SurfaceTerm>& terms, const SurfaceFit& s) {
    const LeastSquaresFit& fit = s.fit;
    std::string out = "{\"response\": ";
    out += JsonString(kResponseNames[std::clamp(ws.settings.useResultColumn, 0, 10)]);
    out += ", \"candidates\": [";
    for (std::size_t i = 0; i < terms.size(); ++i)
        out += (i ? ", " : "") + JsonString(terms[i].name);
    out += "], \"observations\": " + std::to_string(fit.observations);
    out += std::string(", \"singular\": ") + (fit.singular ? "true" : "false");
    out += std::string(", \"blockedLevels\": ") + (s.blockedLevels ? "true" : "false");
    out += ", \"coefficients\": [";
    const bool fitted = !fit.singular;
    for (int j = 0; j <= fit.terms; ++j) {
        const auto u = static_cast<std::size_t>(j);
        const bool t = fitted && u < fit.hasT.size() && fit.hasT[u];
        out += j ? ",\n  {" : "\n  {";
        out += "\"term\": " + JsonString(j == 0 ? "Constant" : s.termNames[u - 1]);
        out += ", \"factors\": [";
        // The factor columns of a term are known whether or not the fit could be made.
        if (j > 0 && u <= s.termFactor1.size()) {
            out += std::to_string(s.termFactor1[u - 1]);
            if (s.termFactor2[u - 1] != 0) out += ", " + std::to_string(s.termFactor2[u - 1]);
        }
        out += "], \"coefficient\": " + JsonNumberOrNull(fitted, fitted ? fit.coefficients[u] : 0);
        out += ", \"se\": " + JsonNumberOrNull(t, t ? fit.standardErrors[u] : 0);
        out += ", \"t\": " + JsonNumberOrNull(t, t ? fit.tValues[u] : 0);
        out += ", \"p\": " + JsonNumberOrNull(t, t ? fit.pValues[u] : 0);
        out += "}";
    }
    out += "\n], \"anova\": [";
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
    out += "}\n";
    std::fputs(out.c_str(), stdout);
}

} // namespace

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
    std::vector<bool> ticked(terms.size(), !chooseTerms);
    if (chooseTerms)
        for (const std::string& name : SplitNames(termList)) {
            bool found = false;
            for (std::size_t i = 0; i < terms.size(); ++i)
                if (terms[i].name == name) ticked[i] = found = true;
            if (!found) return cl.Fail("\"" + name + "\" is not a candidate term of the design");
        }
    const SurfaceFit fit = FitSurface(model, terms, ticked);
    if (fit.status == SurfaceFit::BadFactor || fit.status == SurfaceFit::TooManyTerms)
        return cl.Fail(fit.message);
    if (fit.status == SurfaceFit::NoFit)
        return cl.Fail("nothing to fit: the design needs at least 3 runs and a term");
    if (fit.blockedLevels) cl.Warn(kSurfaceBlockedMessage);
    if (json) {
        PrintJson(ws, terms, fit);
    } else {
        TextGrid grid(7, 2);
        WriteSurfaceReport(grid, fit, ws.settings.decimals);
        PrintText(grid);
    }
    return 0;
}

} // namespace statrix::cli
