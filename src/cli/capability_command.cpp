// statrix-cli capability: the capability study of a column of a document or CSV file against its
// tolerance limits (given, or the tolerances of the document's result table): sigma within
// and overall, the indices with their confidence intervals, PPM and Z.bench, as text or one JSON
// object, and with -o the one-page report.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/jsonwriter.h"
#include "cli/offscreengui.h"
#include "cli/workspacefile.h"

#include "capability/capability.h"
#include "capability/capabilitydata.h"
#include "capability/reportdrawing.h"
#include "platform/graphpicture.h"
#include "workspace/fixedwidthmeasure.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

// The defaults and ranges named in this text are set again in RunCapability, for example 1200 by
// 900 pixels with a least size of 600 and subgroups by one of two options. A change to either
// place needs the same change in the other.
constexpr const char* kUsage =
    "Usage: statrix-cli capability --column A [--lsl L] [--usl U] [--target T]\n"
    "                              [--subgroup-size N | --subgroup-column B]\n"
    "                              [--sigma rbar|sbar|pooled|mr]\n"
    "                              [--distribution normal|nonparametric] [--confidence C]\n"
    "                              [--width W] [--height H] [--header] [--json]\n"
    "                              [-o OUT.png|OUT.svg|OUT.pdf] FILE\n"
    "\n"
    "Computes the process capability of the values in input column A of a Statrix document or\n"
    "CSV file: sigma within and overall, Cp, CPL, CPU, Cpk, Pp, PPL, PPU, Ppk and Cpm with their\n"
    "confidence intervals, the PPM observed and expected outside the limits and Z.bench.\n"
    "  --column A           the measured values\n"
    "  --lsl L --usl U      the tolerance limits (either may be left out: one-sided);\n"
    "                       without both, the tolerances of the document's result table\n"
    "                       (\"Min Tol.\", \"Max Tol.\", and \"Nominal\" as the target)\n"
    "  --target T           the target of Cpm\n"
    "  --subgroup-size N    consecutive values in subgroups of N\n"
    "  --subgroup-column B  consecutive rows with the same text in column B form a subgroup\n"
    "                       (without either the values are individual: sigma within from the\n"
    "                       moving range of two)\n"
    "  --sigma M            sigma within of subgroups: rbar (R-bar/d2, the default), sbar\n"
    "                       (S-bar/c4) or pooled (pooled SD/c4); mr for individual values\n"
    "  --distribution D     normal (default) or nonparametric (the empirical 0.135 %, 50 % and\n"
    "                       99.865 % points; 740 values or more)\n"
    "  --confidence C       the level of the intervals in percent (default 95)\n"
    "  --width W --height H picture size in pixels (default 1200 by 900, 600 to 10000)\n"
    "  --header             the CSV file's first line holds the column names\n"
    "  --json               one JSON object, every number at full precision\n"
    "  -o OUT               the one-page report: PNG, or SVG or PDF by the file name's ending\n";

// 7 significant digits for the text output, "." as the point whatever the locale (the report's
// GUI application takes the user's); "-" for what is not computed.
std::string Num(const std::optional<double>& x) {
    // Missing values and NaN or infinity all become "-", so callers can pass any index without
    // testing it first. A plain double converts to the optional by itself.
    if (!x || !std::isfinite(*x)) return "-";
    // Seven significant digits with sign, point and exponent, as in "-1.234567e-308", take 14
    // characters, so the conversion fits the buffer. to_chars writes no terminating zero, which is
    // why the string is built from the two pointers. 12345678 comes out as "1.234568e+07".
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, *x, std::chars_format::general, 7).ptr;
    return std::string(buf, end);
}

// A missing interval gives a single "-" rather than "- .. -". A bound that is not finite still
// shows as "-" on its own side through Num().
std::string IntervalText(const std::optional<capability::Interval>& i) {
    return i ? Num(i->lower) + " .. " + Num(i->upper) : std::string("-");
}

// Writes one line of the index table. The widths 8, 12 and 28 are the same as in the heading built
// in TextReport, and both must change together or the columns no longer line up.
void Row(std::ostringstream& out, const char* name, const std::optional<double>& value,
         const std::optional<capability::Interval>& interval, const std::optional<double>& bound) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-8s %-12s %-28s %s\n", name, Num(value).c_str(),
                  IntervalText(interval).c_str(), Num(bound).c_str());
    out << line;
}

// Builds the whole text in memory, so RunCapability can print it in one call. Parts the result
// does not carry are either left out, like the percentile and normality lines, or shown as "-" by
// Num().
std::string TextReport(const capability::CapabilityResult& r) {
    std::ostringstream out;
    out << "Capability of " << r.column << ": " << r.n << " values";
    // For individual values the subgroup count would tell the reader nothing, so it is left out
    // here, while the JSON output gives it together with the "individuals" flag.
    if (!r.individuals) out << " in " << r.subgroups << " subgroups";
    out << ", " << capability::MethodName(r.method) << " method\n";
    out << "Limits: LSL " << Num(r.lsl) << ", USL " << Num(r.usl) << ", target " << Num(r.target)
        << "\n";
    out << "Mean " << Num(r.mean) << "; sigma within " << Num(r.within.sigma) << " ("
        << spc::SigmaMethodName(r.sigmaMethod) << ", " << Num(r.within.degreesOfFreedom)
        << " df); sigma overall " << Num(r.overall.sigma) << " (" << Num(r.overall.degreesOfFreedom)
        << " df)\n";
    // The confidence is held as a fraction, so 0.95 becomes "95 %". Rounding to seven digits also
    // hides the noise of the multiplication: 100 times 0.07 is slightly more than 7 in a double
    // but still prints as "7".
    const std::string level = Num(100 * r.confidence) + " %";
    char head[160];
    std::snprintf(head, sizeof head, "  %-8s %-12s %-28s %s\n", "Index", "estimate",
                  (level + " interval").c_str(), (level + " lower bound").c_str());
    // The tables of indices by sigma belong to the normal method. With the nonparametric method
    // they are skipped, and the indices come from the percentile block below.
    if (r.method == capability::Method::Normal) {
        out << "Within\n" << head;
        Row(out, "Cp", r.within.potential, r.within.potentialInterval,
            r.within.potentialLowerBound);
        // The one-sided indices are passed with empty optionals for the interval and the lower
        // bound, so those two columns show "-". The same holds for CPU, PPL and PPU.
        Row(out, "CPL", r.within.lower, {}, {});
        Row(out, "CPU", r.within.upper, {}, {});
        Row(out, "Cpk", r.within.k, r.within.kInterval, r.within.kLowerBound);
        out << "Overall\n" << head;
        Row(out, "Pp", r.overall.potential, r.overall.potentialInterval,
            r.overall.potentialLowerBound);
        Row(out, "PPL", r.overall.lower, {}, {});
        Row(out, "PPU", r.overall.upper, {}, {});
        Row(out, "Ppk", r.overall.k, r.overall.kInterval, r.overall.kLowerBound);
        // Cpm is a field of the result itself, not of an index set, but it is printed in the
        // overall table.
        Row(out, "Cpm", r.cpm, r.cpmInterval, r.cpmLowerBound);
    }
    // This depends on the percentile data being there, not on the method, so the block is printed
    // whenever the computation filled it in.
    if (r.percentile) {
        const capability::PercentileCapability& p = *r.percentile;
        out << "Percentile method (" << p.distribution << "): X0.00135 " << Num(p.low)
            << ", median " << Num(p.median) << ", X0.99865 " << Num(p.high) << "\n";
        out << "  Pp " << Num(p.pp) << ", PPL " << Num(p.ppl) << ", PPU " << Num(p.ppu) << ", Ppk "
            << Num(p.ppk) << "\n";
    }
    // The pointer to member picks below, above or total, so one lambda serves the three PPM rows
    // for both sigmas. An index set without expected values gives "-".
    const auto expected = [](const capability::IndexSet& s, double capability::Ppm::*side) {
        return s.expected ? Num((*s.expected).*side) : std::string("-");
    };
    char line[200];
    std::snprintf(line, sizeof line, "PPM          %-14s %-16s %s\n", "observed", "expected within",
                  "expected overall");
    out << line;
    // std::pair deduces const char* for the three names although the literals differ in length.
    // The pairs therefore have one common type, which the braced list needs to be iterated.
    for (const auto& [name, side] : {std::pair{"below LSL", &capability::Ppm::below},
                                     std::pair{"above USL", &capability::Ppm::above},
                                     std::pair{"total", &capability::Ppm::total}}) {
        // The observed PPM is present in the result without an optional, whereas the expected
        // values go through the lambda because they may be missing.
        std::snprintf(line, sizeof line, "  %-10s %-14s %-16s %s\n", name,
                      Num(r.observed.*side).c_str(), expected(r.within, side).c_str(),
                      expected(r.overall, side).c_str());
        out << line;
    }
    out << "Z.bench: within " << Num(r.within.zBench) << ", overall " << Num(r.overall.zBench)
        << "\n";
    if (r.normality)
        out << "Normality: Anderson-Darling A2 " << Num(r.normality->a2) << ", p "
            << Num(r.normality->p) << "\n";
    for (const std::string& note : r.notes) out << "Note: " << note << "\n";
    return out.str();
}

// The key is written in either case, so a reader of the JSON finds the same keys whatever was
// computed. JSON has no notation for NaN or infinity, hence null for those as well as for a
// missing value.
void Optional(JsonWriter& json, const char* key, const std::optional<double>& x) {
    json.Key(key);
    if (x && std::isfinite(*x))
        json.Number(*x);
    else
        json.Null();
}

// Key() must be followed by exactly one value, here an object with both ends or null. A missing
// interval thus keeps its key.
void IntervalJson(JsonWriter& json, const char* key, const std::optional<capability::Interval>& i) {
    json.Key(key);
    if (i)
        json.BeginObject().Key("lower").Number(i->lower).Key("upper").Number(i->upper).EndObject();
    else
        json.Null();
}

// Takes an optional so that the expected PPM, which may be missing, and the observed PPM, which is
// a plain value and converts, can share this function.
void PpmJson(JsonWriter& json, const char* key, const std::optional<capability::Ppm>& p) {
    json.Key(key);
    if (p)
        json.BeginObject()
            .Key("below")
            .Number(p->below)
            .Key("above")
            .Number(p->above)
            .Key("total")
            .Number(p->total)
            .EndObject();
    else
        json.Null();
}

// One sigma's indices under its own names: cp, cpl, cpu, cpk or pp, ppl, ppu, ppk.
void IndexSetJson(JsonWriter& json, const capability::IndexSet& s, const char* prefix) {
    // The prefix is copied into a std::string because two C strings cannot be joined with +. With
    // "c" the names become "cp", "cpk" and "cpkLowerBound"; with "p" they become "pp", "ppk" and
    // "ppkLowerBound".
    const std::string p = prefix;
    json.BeginObject();
    Optional(json, "sigma", s.sigma);
    Optional(json, "degreesOfFreedom", s.degreesOfFreedom);
    // The joined name is a temporary that lives until the end of the statement, so the pointer
    // from c_str() is valid during the call but must not be kept after it.
    Optional(json, (p + "p").c_str(), s.potential);
    Optional(json, (p + "pl").c_str(), s.lower);
    Optional(json, (p + "pu").c_str(), s.upper);
    Optional(json, (p + "pk").c_str(), s.k);
    IntervalJson(json, (p + "pInterval").c_str(), s.potentialInterval);
    IntervalJson(json, (p + "pkInterval").c_str(), s.kInterval);
    Optional(json, (p + "pLowerBound").c_str(), s.potentialLowerBound);
    Optional(json, (p + "pkLowerBound").c_str(), s.kLowerBound);
    PpmJson(json, "expectedPpm", s.expected);
    Optional(json, "zBench", s.zBench);
    json.EndObject();
}

// Unlike the text report, this writes both index sets whatever the method, with null for what is
// missing. Numbers go to the writer unrounded, not through Num().
std::string JsonReport(const capability::CapabilityResult& r) {
    JsonWriter json;
    json.BeginObject();
    json.Key("column").String(r.column);
    json.Key("method").String(capability::MethodName(r.method));
    json.Key("n").Number(r.n);
    json.Key("subgroups").Number(r.subgroups);
    json.Key("individuals").Bool(r.individuals);
    json.Key("mean").Number(r.mean);
    Optional(json, "lsl", r.lsl);
    Optional(json, "usl", r.usl);
    Optional(json, "target", r.target);
    json.Key("confidence").Number(r.confidence);
    json.Key("sigmaMethod").String(spc::SigmaMethodName(r.sigmaMethod));
    // The key is written here and its value by IndexSetJson, which opens and closes the object
    // itself. Nothing may be written between the two calls.
    json.Break().Key("within");
    IndexSetJson(json, r.within, "c");
    json.Break().Key("overall");
    IndexSetJson(json, r.overall, "p");
    json.Break();
    Optional(json, "cpm", r.cpm);
    IntervalJson(json, "cpmInterval", r.cpmInterval);
    Optional(json, "cpmLowerBound", r.cpmLowerBound);
    PpmJson(json, "observedPpm", r.observed);
    json.Break().Key("percentile");
    if (r.percentile) {
        const capability::PercentileCapability& p = *r.percentile;
        json.BeginObject();
        json.Key("distribution").String(p.distribution);
        json.Key("x0.00135").Number(p.low);
        json.Key("median").Number(p.median);
        json.Key("x0.99865").Number(p.high);
        Optional(json, "pp", p.pp);
        Optional(json, "ppl", p.ppl);
        Optional(json, "ppu", p.ppu);
        Optional(json, "ppk", p.ppk);
        // The braces fill Ppm by position, so these three values must stay in the order of its
        // members: below, above, total.
        PpmJson(json, "expectedPpm", capability::Ppm{p.ppmBelow, p.ppmAbove, p.ppmTotal});
        json.EndObject();
    } else {
        json.Null();
    }
    json.Break().Key("normality");
    if (r.normality)
        json.BeginObject()
            .Key("a2")
            .Number(r.normality->a2)
            .Key("p")
            .Number(r.normality->p)
            .EndObject();
    else
        json.Null();
    json.Break().Key("notes").BeginArray();
    for (const std::string& note : r.notes) json.String(note);
    json.EndArray();
    json.EndObject();
    return json.Take() + "\n";
}

} // namespace

// Runs in three stages: check all arguments, read and compute, then print and draw. Usage errors
// return 2 before the file is opened; failures afterwards return 1. The layout says which columns
// to read, the limits what was given, and the options how to compute.
int RunCapability(const std::vector<std::string>& args) {
    CommandLine cl("capability", kUsage,
                   {{"--column", true},
                    {"--lsl", true},
                    {"--usl", true},
                    {"--target", true},
                    {"--subgroup-size", true},
                    {"--subgroup-column", true},
                    {"--sigma", true},
                    {"--distribution", true},
                    {"--confidence", true},
                    {"--width", true},
                    {"--height", true},
                    {"-o", true},
                    {"--output", true},
                    kHeaderOption,
                    kJsonOption});
    // Parse returns a status both for --help (0) and for bad usage (2), so a value here means the
    // command is finished, not necessarily that it failed.
    if (const auto status = cl.Parse(args)) return *status;
    std::string file;
    if (const auto status = cl.ReadOneFile(file)) return *status;
    capability::CapabilityLayout layout;
    // Tested apart from the conversion below, so that a missing option and bad column letters get
    // different messages.
    if (!cl.Has("--column")) return cl.UsageError("no --column given");
    layout.column = CommandLine::ColumnFromLetters(cl.Value("--column"));
    if (layout.column == 0) return cl.UsageError("--column needs column letters (\"A\" to \"IP\")");
    // The two options describe the same grouping in different ways, and the layout has a field for
    // each. Refusing both here means no rule of precedence is needed later.
    if (cl.Has("--subgroup-size") && cl.Has("--subgroup-column"))
        return cl.UsageError("give --subgroup-size or --subgroup-column, not both");
    if (cl.Has("--subgroup-column")) {
        layout.subgroupColumn = CommandLine::ColumnFromLetters(cl.Value("--subgroup-column"));
        if (layout.subgroupColumn == 0)
            return cl.UsageError("--subgroup-column needs column letters (\"A\" to \"IP\")");
    }
    if (cl.Has("--subgroup-size")) {
        long long n = 0;
        // The range check comes before the cast: a value from 2 to 1000 fits an int, so nothing is
        // lost.
        if (!CommandLine::WholeNumber(cl.Value("--subgroup-size"), 2, 1000, n))
            return cl.UsageError(CommandLine::Needs(
                "--subgroup-size", "a whole number from 2 to 1000", cl.Value("--subgroup-size")));
        layout.subgroupSize = static_cast<int>(n);
    }
    // The limits are optionals, so "not given" stays distinct from 0: "--lsl 0" is a real lower
    // limit, while leaving the option out keeps the field empty.
    capability::CapabilityLimits given;
    for (const auto& [name, target] :
         {std::pair<const char*, std::optional<double>*>{"--lsl", &given.lsl},
          {"--usl", &given.usl},
          {"--target", &given.target}}) {
        // ReadNumber leaves v alone when the option is absent, so without this test a missing
        // limit would be stored as 0.
        if (!cl.Has(name)) continue;
        double v = 0;
        if (const auto status = cl.ReadNumber(name, v)) return *status;
        *target = v;
    }
    capability::CapabilityInput options;
    if (cl.Has("--sigma")) {
        const std::string m = cl.Value("--sigma");
        // The lookup gives nothing for an unknown key, which becomes a usage error. Whether the
        // method suits the data is not tested at this point, because the file has not been read
        // yet.
        const std::optional<spc::SigmaMethod> method = spc::SigmaMethodOfKey(m);
        if (!method)
            return cl.UsageError(CommandLine::Needs("--sigma", "rbar, sbar, pooled or mr", m));
        options.sigma = *method;
    }
    if (cl.Has("--distribution")) {
        const auto method = capability::MethodFromName(cl.Value("--distribution"));
        if (!method)
            return cl.UsageError(CommandLine::Needs("--distribution", "normal or nonparametric",
                                                    cl.Value("--distribution")));
        options.method = *method;
    }
    if (cl.Has("--confidence")) {
        double level = 0;
        if (const auto status = cl.ReadNumber("--confidence", level)) return *status;
        // Both ends are excluded: 0 and 100 are refused, while 95 is stored as the fraction 0.95.
        if (!(level > 0 && level < 100))
            return cl.UsageError(CommandLine::Needs(
                "--confidence", "a percentage above 0 and below 100", cl.Value("--confidence")));
        options.confidence = level / 100;
    }
    int width = 1200, height = 900;
    // The size is checked even when no picture is asked for, so a bad --width is a usage error
    // with or without -o.
    if (const auto status = cl.ReadPictureSize(600, width, height)) return *status;
    // -o wins when both spellings are given, because --output is just its fallback. With neither
    // the name is empty, and that is the test for "no picture" from here on.
    const std::string out = cl.Value("-o", cl.Value("--output"));

    // The picture's fonts need a GUI application (offscreen without a display).
    std::optional<OffscreenGui> gui;
    // The object lives until the function returns, so it covers the drawing at the end. Without a
    // picture it is not created at all.
    if (!out.empty()) gui.emplace();
    const FixedWidthMeasure font;
    OpenedWorkspace opened = OpenWorkspaceFile("capability", file, cl.Has("--header"), {}, font);
    if (!opened.ws) return cl.Fail(opened.error);
    // Combines the workspace, the layout, the given limits and the options into data.input, which
    // is what the computation takes. The message must be tested first, since it reports that the
    // data could not be used.
    const capability::CapabilityData data =
        capability::ReadCapabilityData(opened.ws->data, opened.ws->tables, layout, given, options);
    if (!data.message.empty()) return cl.Fail(data.message);
    const capability::CapabilityResult result = capability::ComputeCapability(data.input);
    if (!result.Ok()) return cl.Fail(result.message);
    const std::string report = cl.Has("--json") ? JsonReport(result) : TextReport(result);
    // fputs is used because the text contains percent signs, as in "95 %", which printf would take
    // for format specifiers. The report is printed before the picture is written, so a failed
    // picture still leaves it on stdout, with status 1.
    std::fputs(report.c_str(), stdout);
    if (!out.empty()) {
        capability::ReportLook look;
        look.width = width;
        look.height = height;
        look.decimals = opened.ws->settings.decimals;
        // The lambda holds references to result and look, so the drawing must be used while both
        // exist, as it is in this block. The size goes into both the look and the drawing, and the
        // two must agree.
        const GraphDrawing drawing{width, height, [&](graphs::Canvas& canvas) {
                                       capability::DrawCapabilityReport(result, look, canvas);
                                   }};
        const WriteResult written = WriteGraphPicture(out, drawing, PictureFormatOfName(out));
        if (!written.ok) return cl.Fail(written.message);
    }
    return 0;
}

} // namespace statrix::cli
