// statrix-cli life: the life data analysis of one column by distribution: the fit by rank
// regression or maximum likelihood, its bounds, B-life, reliability at a time and the figures of
// the fit; with --distribution auto the identification table of every distribution first.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/workspacefile.h"

#include "reliability/lifeml.h"
#include "reliability/weibayes.h"
#include "workspace/fixedwidthmeasure.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

namespace dist = distributions;
using dist::Family;

// The defaults named here (mrr, weibull, 90, 10, two-sided) are written out again as literals in
// RunLife, so a changed default has to be changed in both places.
constexpr const char* kUsage =
    "Usage: statrix-cli life --column A [--end-column B] [--method mrr|mle]\n"
    "                        [--distribution D] [--confidence C] [--bounds fisher|lr|rank]\n"
    "                        [--side two|lower|upper] [--b-life P] [--at-time T] [--further D]\n"
    "                        [--weibayes-beta B] [--json] [--header] FILE\n"
    "\n"
    "Analyses the life test in input column A: each number a failure time, or a suspension\n"
    "where the document marks it so. With --end-column each row is a unit known to fail\n"
    "between its start (column A) and end (column B): start = end a failure, no end a\n"
    "suspension at the start, no start (or 0) a failure before the end.\n"
    "  --method M        mrr: median-rank regression (default; the figures of the Weibull\n"
    "                    table), mle: maximum likelihood\n"
    "  --distribution D  weibull (default), weibull3, lognormal, lognormal3, exponential,\n"
    "                    exponential2, normal, sev, loglogistic, or auto: the identification\n"
    "                    table of all of them by AICc and the maximum-likelihood fit of the best\n"
    "  --confidence C    confidence of the bounds in percent, above 0 and below 100 (default 90)\n"
    "  --bounds K        fisher (Fisher matrix), lr (likelihood ratio) or rank (the rank bounds\n"
    "                    of the Weibull table, B-lives only); default rank for mrr, fisher for "
    "mle\n"
    "  --side S          two-sided bounds (default), lower or upper only\n"
    "  --b-life P        the B-life at P percent failed (default 10)\n"
    "  --at-time T       reliability and unreliability at time T\n"
    "  --further D       with --at-time: the reliability for a further time D of units that\n"
    "                    survived T\n"
    "  --weibayes-beta B the Weibayes scale of the column with the shape B assumed\n"
    "  --json            one JSON object at full precision, null for what is missing\n"
    "  --header          the CSV file's first line holds the column names\n";

// Ties the word typed after --distribution to the family it selects.
struct FamilyName {
    const char* key;
    Family family;
};
// Read in both directions: RunLife looks up the family by key, KeyOf the key by family. A new
// family needs a row here, and its key in the usage text and in the error message for
// --distribution.
constexpr FamilyName kFamilyNames[] = {
    {"weibull", Family::Weibull},         {"weibull3", Family::Weibull3},
    {"lognormal", Family::Lognormal},     {"lognormal3", Family::Lognormal3},
    {"exponential", Family::Exponential}, {"exponential2", Family::Exponential2},
    {"normal", Family::Normal},           {"sev", Family::SmallestExtremeValue},
    {"loglogistic", Family::Loglogistic},
};

// Linear search for the option word of a family, so that a name in the output can be given back to
// --distribution. A family without a row yields an empty text.
const char* KeyOf(Family f) {
    for (const FamilyName& n : kFamilyNames)
        if (n.family == f) return n.key;
    return "";
}

// For the JSON output: an absent value becomes null, and so does an infinite or NaN one, through
// JsonNumber.
std::string Num(const std::optional<double>& v) {
    return v ? JsonNumber(*v) : "null";
}

// For the text output: absent and non-finite values both print as "-", which keeps the word null
// of JsonNumber out of the tables.
std::string Text(const std::optional<double>& v) {
    return v && std::isfinite(*v) ? JsonNumber(*v) : "-";
}

// Returns a complete object that begins with a brace. Callers that add members of their own in
// front cut that first character off with substr(1) and keep the closing brace, so the brace must
// stay the first character.
std::string BoundedJson(const BoundedValue& v) {
    return "{\"estimate\": " + Num(v.value) + ", \"lower\": " + Num(v.lower) +
           ", \"upper\": " + Num(v.upper) + "}";
}

// A message of the core as an error line of the command: lower case, no full stop (as every
// command's error lines read).
std::string ErrorLine(std::string message) {
    // Takes off one full stop and lowers one ASCII capital: "No data." becomes "no data". The
    // empty checks keep back() and the first character from being read in an empty text.
    if (!message.empty() && message.back() == '.') message.pop_back();
    if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z')
        message[0] = static_cast<char>(message[0] - 'A' + 'a');
    return message;
}

// Several calculations on one fit can report the same text. Each text is kept once, in the order
// of first appearance, and empty ones are dropped.
void AddMessage(std::vector<std::string>& messages, const std::string& m) {
    if (!m.empty() && std::find(messages.begin(), messages.end(), m) == messages.end())
        messages.push_back(m);
}

} // namespace

// Checks all options before the file is opened, then reads the test, fits it, calculates the
// figures and builds the whole output as one string. That string is written only at the end, so a
// failure on the way leaves no partial result on stdout.
int RunLife(const std::vector<std::string>& args) {
    CommandLine cl("life", kUsage,
                   {{"--column", true},
                    {"--end-column", true},
                    {"--method", true},
                    {"--distribution", true},
                    {"--confidence", true},
                    {"--bounds", true},
                    {"--side", true},
                    {"--b-life", true},
                    {"--at-time", true},
                    {"--further", true},
                    {"--weibayes-beta", true},
                    kJsonOption,
                    kHeaderOption});
    // A returned status ends the command at once with that exit status; an empty one means carry
    // on. ReadOneFile and ReadNumber are used the same way.
    if (const auto status = cl.Parse(args)) return *status;
    std::string file;
    if (const auto status = cl.ReadOneFile(file)) return *status;
    const int column = CommandLine::ColumnFromLetters(cl.Value("--column"));
    if (column == 0) return cl.UsageError("--column needs column letters (\"A\" to \"IP\")");
    // Zero stands for "no end column" from here on; a given option whose letters convert to zero
    // is refused, so the two cases cannot be confused.
    int endColumn = 0;
    if (cl.Has("--end-column")) {
        endColumn = CommandLine::ColumnFromLetters(cl.Value("--end-column"));
        if (endColumn == 0)
            return cl.UsageError("--end-column needs column letters (\"A\" to \"IP\")");
    }
    const std::string methodName = cl.Value("--method", "mrr");
    if (methodName != "mrr" && methodName != "mle")
        return cl.UsageError("--method needs mrr or mle, not \"" + methodName + "\"");
    const std::string familyName = cl.Value("--distribution", "weibull");
    const bool automatic = familyName == "auto";
    // Stays empty for auto until the identification has picked a family; every other word must
    // match a key in the table.
    std::optional<Family> family;
    for (const FamilyName& n : kFamilyNames)
        if (familyName == n.key) family = n.family;
    if (!family && !automatic)
        return cl.UsageError("--distribution needs weibull, weibull3, lognormal, lognormal3, "
                             "exponential, exponential2, normal, sev, loglogistic or auto, not \"" +
                             familyName + "\"");
    LifeMethod method =
        methodName == "mle" ? LifeMethod::MaximumLikelihood : LifeMethod::RankRegression;
    if (automatic) {
        // methodName reads "mrr" both when it was typed and when it is only the default, so Has
        // tells them apart. Only a typed mrr contradicts auto; a missing --method is switched to
        // maximum likelihood.
        if (cl.Has("--method") && methodName == "mrr")
            return cl.UsageError("--distribution auto picks the maximum-likelihood fit: use "
                                 "--method mle or leave --method out");
        method = LifeMethod::MaximumLikelihood;
    }
    LifeBoundSettings settings;
    double confidence = 90;
    if (const auto status = cl.ReadNumber("--confidence", confidence)) return *status;
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    // The other range checks below have the same form.
    if (!(confidence > 0 && confidence < 100))
        return cl.UsageError(CommandLine::Needs("--confidence", "a number above 0 and below 100",
                                                cl.Value("--confidence")));
    // The calculations take a fraction, 90 becoming 0.9, while the variable confidence stays in
    // percent for the output.
    settings.confidence = confidence / 100;
    // The default depends on the final method, so this has to come after the switch made for auto:
    // auto without --bounds gets fisher, not rank.
    const std::string boundsName =
        cl.Value("--bounds", method == LifeMethod::RankRegression ? "rank" : "fisher");
    if (boundsName == "fisher")
        settings.kind = LifeBoundKind::Fisher;
    else if (boundsName == "lr")
        settings.kind = LifeBoundKind::LikelihoodRatio;
    else if (boundsName == "rank")
        settings.kind = LifeBoundKind::Rank;
    else
        return cl.UsageError("--bounds needs fisher, lr or rank, not \"" + boundsName + "\"");
    // Rank bounds belong to rank regression and the other two kinds to maximum likelihood. The
    // defaults always match, so these two checks only stop a typed --bounds; auto counts as
    // maximum likelihood here.
    if (method == LifeMethod::RankRegression && settings.kind != LifeBoundKind::Rank)
        return cl.UsageError("Fisher-matrix and likelihood-ratio bounds go with --method mle");
    if (method == LifeMethod::MaximumLikelihood && settings.kind == LifeBoundKind::Rank)
        return cl.UsageError("rank bounds go with --method mrr");
    const std::string sideName = cl.Value("--side", "two");
    if (sideName == "two")
        settings.side = LifeBoundSide::Two;
    else if (sideName == "lower")
        settings.side = LifeBoundSide::Lower;
    else if (sideName == "upper")
        settings.side = LifeBoundSide::Upper;
    else
        return cl.UsageError("--side needs two, lower or upper, not \"" + sideName + "\"");
    double bPercent = 10;
    if (const auto status = cl.ReadNumber("--b-life", bPercent)) return *status;
    if (!(bPercent > 0 && bPercent < 100))
        return cl.UsageError(CommandLine::Needs("--b-life", "a percentage above 0 and below 100",
                                                cl.Value("--b-life")));
    // Left empty when the option is not given. Later steps test these for presence, so a time of 0
    // still counts as given.
    std::optional<double> atTime, further, weibayesBeta;
    for (const auto& [name, target] :
         {std::pair<const char*, std::optional<double>*>{"--at-time", &atTime},
          {"--further", &further},
          {"--weibayes-beta", &weibayesBeta}}) {
        // Without this skip, an option left out would store the initial 0 and look as if it had
        // been typed.
        if (!cl.Has(name)) continue;
        double v = 0;
        if (const auto status = cl.ReadNumber(name, v)) return *status;
        *target = v;
    }
    // The conditional reliability starts from survival to the --at-time value, so a further time
    // has no meaning alone.
    if (further && !atTime) return cl.UsageError("--further goes with --at-time");
    if (further && !(*further >= 0))
        return cl.UsageError(
            CommandLine::Needs("--further", "a number from 0", cl.Value("--further")));
    if (weibayesBeta && !(*weibayesBeta > 0))
        return cl.UsageError(CommandLine::Needs("--weibayes-beta", "a number greater than 0",
                                                cl.Value("--weibayes-beta")));

    const FixedWidthMeasure font;
    // Owns the workspace; ws and input below are references into it, so it must live until the
    // output is built.
    OpenedWorkspace opened = OpenWorkspaceFile("life", file, cl.Has("--header"), {}, font);
    if (!opened.ws) return cl.Fail(opened.error);
    const Workspace& ws = *opened.ws;
    const DataTable& input = ws.data;
    // The rows of the two columns, from the first data row to the last holding a number.
    std::vector<std::optional<double>> start, end;
    // The column comes first and the row second. A cell that does not parse as a number gives an
    // empty value, not 0.
    const auto cell = [&](int c, int r) -> std::optional<double> {
        const ParsedNumber p = ParseNumber(std::string(input.InputTable.Cell(c, r)));
        return p.valid ? std::optional<double>(p.value) : std::nullopt;
    };
    const int rows = input.InputTable.RowCount();
    // Row 1 holds the column name, read further down, so the data begin at row 2. One entry goes
    // into start and end for each row, which keeps the two lists the same length.
    for (int r = 2; r < rows; ++r) {
        const std::optional<double> a = cell(column, r);
        if (endColumn) {
            start.push_back(a);
            end.push_back(cell(endColumn, r));
        } else {
            // The mark is looked up only inside the bounds of the mark table, since the input may
            // have more rows or columns than it covers; a cell outside counts as not suspended.
            const bool suspended = r < ws.life.SuspensionMarks.Rows() &&
                                   column <= MaxAnalysisColumns &&
                                   ws.life.SuspensionMarks(column, r) != 0;
            start.push_back(a);
            // Puts a single column into the start and end form of two columns: 120 becomes 120 to
            // 120, a failure, and a suspended 120 becomes 120 with no end. ReadLifeTest then
            // handles both kinds of input alike.
            end.push_back(suspended ? std::nullopt : a);
        }
    }
    const LifeTest test = ReadLifeTest(start, end);
    if (!test.message.empty()) return cl.Fail(ErrorLine(test.message));

    std::vector<LifeIdentificationRow> identification;
    if (automatic) {
        identification = IdentifyLifeDistribution(test);
        // The first row is taken as the best fit, so a first row without an AICc means there is
        // nothing to choose.
        if (identification.empty() || !identification.front().aicc)
            return cl.Fail("no distribution could be fitted to the data");
        family = identification.front().family;
    }
    // By now family holds a value in either case: from the option, or from the identification just
    // above.
    const LifeModelFit fit = FitLife(*family, test, method);
    if (!fit.ok) return cl.Fail(fit.message.empty() ? "the fit failed" : ErrorLine(fit.message));

    std::vector<std::string> messages;
    // A fit that succeeded can still carry a message; it goes out as a note with the result, while
    // a failed fit has already ended the command.
    AddMessage(messages, fit.message);
    const std::vector<BoundedValue> parameters = ParameterBounds(fit, settings);
    for (const BoundedValue& p : parameters) AddMessage(messages, p.message);
    // The B-life percentage is passed in percent, unlike the confidence in settings, which is a
    // fraction.
    const BoundedValue bLife = BLife(fit, bPercent, settings);
    AddMessage(messages, bLife.message);
    // Filled only with --at-time. The output dereferences them only after testing atTime, so the
    // two conditions must stay the same.
    std::optional<BoundedValue> reliability, unreliability;
    std::optional<double> conditional;
    if (atTime) {
        reliability = ReliabilityAt(fit, *atTime, settings);
        unreliability = UnreliabilityAt(fit, *atTime, settings);
        AddMessage(messages, reliability->message);
        if (further) conditional = ConditionalReliability(fit, *atTime, *further);
    }
    std::optional<WeibayesEtaEstimate> weibayes;
    if (weibayesBeta) {
        std::vector<double> times;
        for (size_t i = 0; i < test.sample.size(); ++i) {
            // WeibayesEta takes one time per unit. Exact failures and suspensions, whose upper
            // limit is infinite, give their lower limit; a unit that failed between 100 and 200
            // gives 200.
            const double t = test.sample.Exact(i) || !std::isfinite(test.sample.upper[i])
                                 ? test.sample.lower[i]
                                 : test.sample.upper[i];
            times.push_back(t);
        }
        // Interval units are known to have failed, so they count as failures: 5 exact failures and
        // 2 intervals make 7.
        weibayes = WeibayesEta(times, test.counts.failures + test.counts.intervals, *weibayesBeta,
                               settings.confidence);
        AddMessage(messages, weibayes->message);
    }
    // Runs parallel to the bounds from ParameterBounds; both outputs index the two lists together,
    // so name i must belong to parameter i.
    const std::vector<std::string> names = dist::ParameterNames(fit.family);
    const std::string name(input.InputTable.Cell(column, 1));

    // The JSON keeps its keys whatever the options were: parts not asked for are written as null
    // instead of being left out.
    if (cl.Has("--json")) {
        std::string out = "{\"column\": " + JsonString(ColumnLetters(column));
        out += ", \"name\": " + JsonString(name);
        out += ", \"endColumn\": " + (endColumn ? JsonString(ColumnLetters(endColumn)) : "null");
        out += ", \"units\": " + std::to_string(test.counts.units);
        out += ", \"failures\": " + std::to_string(test.counts.failures);
        out += ", \"suspensions\": " + std::to_string(test.counts.suspensions);
        out += ", \"intervals\": " + std::to_string(test.counts.intervals);
        out += ",\n \"distribution\": " + JsonString(KeyOf(fit.family));
        out += ", \"family\": " + JsonString(dist::FamilyName(fit.family));
        // With auto, methodName may still be the default "mrr" although the fit was by maximum
        // likelihood, hence the second condition.
        out += ", \"method\": " + JsonString(methodName == "mle" || automatic ? "mle" : "mrr");
        out += ", \"confidence\": " + JsonNumber(confidence);
        out += ", \"bounds\": " + JsonString(boundsName);
        out += ", \"side\": " + JsonString(sideName);
        out += ",\n \"logLikelihood\": " + JsonNumber(fit.logLikelihood);
        out += ", \"r2\": " + Num(fit.r2);
        out += ", \"criticalR2\": " + Num(fit.criticalR2);
        out += ",\n \"parameters\": [";
        for (size_t i = 0; i < parameters.size(); ++i) {
            // substr(1) drops the opening brace of the value, so name, estimate, lower and upper
            // end up in one object, closed by the value's own brace. The std::string is needed
            // because two plain character pointers cannot be added.
            out += (i ? ", " : "") + std::string("{\"name\": ") + JsonString(names[i]) + ", " +
                   BoundedJson(parameters[i]).substr(1);
        }
        // The same joining as for the parameters: percent becomes the first member of the B-life
        // object.
        out += "],\n \"bLife\": {\"percent\": " + JsonNumber(bPercent) + ", " +
               BoundedJson(bLife).substr(1);
        out += ",\n \"atTime\": ";
        if (atTime) {
            out += "{\"time\": " + JsonNumber(*atTime);
            out += ", \"reliability\": " + BoundedJson(*reliability);
            out += ", \"unreliability\": " + BoundedJson(*unreliability);
            // Both are null when --at-time was given without --further.
            out += ", \"further\": " + Num(further);
            out += ", \"conditionalReliability\": " + Num(conditional) + "}";
        } else {
            out += "null";
        }
        out += ",\n \"mttf\": " + Num(MeanLife(fit));
        out += ", \"median\": " + Num(MedianLife(fit));
        out += ", \"characteristicLife\": " + Num(CharacteristicLife(fit));
        out += ",\n \"weibayes\": ";
        if (weibayes)
            out += "{\"beta\": " + JsonNumber(*weibayesBeta) + ", \"eta\": " + Num(weibayes->eta) +
                   ", \"lower\": " + Num(weibayes->lower) + "}";
        else
            out += "null";
        out += ",\n \"identification\": ";
        if (automatic) {
            out += "[";
            for (size_t i = 0; i < identification.size(); ++i) {
                const LifeIdentificationRow& row = identification[i];
                // Starts each distribution on a line of its own; from the second row on, the comma
                // ends the line before.
                out += i ? ",\n  " : "\n  ";
                out += "{\"distribution\": " + JsonString(KeyOf(row.family));
                out += ", \"logLikelihood\": " + Num(row.logLikelihood);
                out += ", \"aicc\": " + Num(row.aicc);
                out += ", \"adjustedAD\": " + Num(row.adjustedAD);
                out += ", \"r2\": " + Num(row.r2);
                out += ", \"message\": " + JsonString(row.message) + "}";
            }
            out += "]";
        } else {
            out += "null";
        }
        out += ",\n \"messages\": [";
        for (size_t i = 0; i < messages.size(); ++i)
            out += (i ? ", " : "") + JsonString(messages[i]);
        out += "]}\n";
        std::fputs(out.c_str(), stdout);
        return 0;
    }

    std::string out;
    // Pads the label with blanks to 24 characters so that the values line up: "MTTF" gets 20
    // blanks. The size test is needed because resize would cut a longer label down.
    const auto line = [&](const std::string& label, const std::string& rest) {
        std::string l = label;
        if (l.size() < 24) l.resize(24, ' ');
        out += l + rest + "\n";
    };
    // Estimate, lower and upper separated by tabs, in the order of the heading line printed above
    // the parameters.
    const auto bounded = [&](const BoundedValue& v) {
        return Text(v.value) + "\t" + Text(v.lower) + "\t" + Text(v.upper);
    };
    // The identification table comes first, by tabs and without padded labels, and prints the
    // option words instead of the full family names.
    if (automatic) {
        out += "Distribution\tLog-likelihood\tAICc\tAdjusted AD\tr2\n";
        for (const LifeIdentificationRow& row : identification)
            out += std::string(KeyOf(row.family)) + "\t" + Text(row.logLikelihood) + "\t" +
                   Text(row.aicc) + "\t" + Text(row.adjustedAD) + "\t" + Text(row.r2) + "\n";
        out += "\n";
    }
    line("Column", ColumnLetters(column) + (name.empty() ? "" : " (" + name + ")"));
    line("Units", std::to_string(test.counts.units) + " (" + std::to_string(test.counts.failures) +
                      " failures, " + std::to_string(test.counts.suspensions) + " suspensions, " +
                      std::to_string(test.counts.intervals) + " intervals)");
    line("Distribution", dist::FamilyName(fit.family));
    line("Method",
         method == LifeMethod::MaximumLikelihood ? "maximum likelihood" : "median-rank regression");
    // Gives for example "rank, 90 %, two-sided" or "fisher, 95 %, lower side".
    line("Bounds", boundsName + ", " + JsonNumber(confidence) + " %, " + sideName +
                       (sideName == "two" ? "-sided" : " side"));
    line("Log-likelihood", JsonNumber(fit.logLikelihood));
    // The text leaves out a figure the fit does not have, where the JSON writes null.
    if (fit.r2) line("r2", JsonNumber(*fit.r2));
    if (fit.criticalR2) line("Critical r2 (CCC2)", JsonNumber(*fit.criticalR2));
    out += "\n";
    line("", "Estimate\tLower\tUpper");
    for (size_t i = 0; i < parameters.size(); ++i) line(names[i], bounded(parameters[i]));
    // The percentage becomes part of the label: 10 gives "B10 life", 0.5 gives "B0.5 life".
    line("B" + JsonNumber(bPercent) + " life", bounded(bLife));
    if (atTime) {
        line("Reliability at " + JsonNumber(*atTime), bounded(*reliability));
        line("Unreliability at " + JsonNumber(*atTime), bounded(*unreliability));
        // The further time is allowed only together with --at-time, so this line can stay inside
        // that block.
        if (further)
            line("Conditional reliability", Text(conditional) + " (for " + JsonNumber(*further) +
                                                " more after " + JsonNumber(*atTime) + ")");
    }
    out += "\n";
    line("MTTF", Text(MeanLife(fit)));
    line("Median", Text(MedianLife(fit)));
    line("Characteristic life", Text(CharacteristicLife(fit)));
    if (weibayes)
        line("Weibayes eta", Text(weibayes->eta) + " (lower bound " + Text(weibayes->lower) +
                                 ", beta " + JsonNumber(*weibayesBeta) + ")");
    // The same messages as in the JSON array, but on stdout after the figures; they do not change
    // the exit status.
    for (const std::string& m : messages) out += "Note: " + m + "\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

} // namespace statrix::cli
