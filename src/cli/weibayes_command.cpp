// statrix-cli weibayes: the Weibayes window's zero-failure test plan on the command line.
#include "cli/arguments.h"
#include "cli/commands.h"

#include "documents/document.h"
#include "reliability/weibayes.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

// Plans a zero- or few-failure test from text entries: given a test time it prints the units
// needed, given units it prints the test time. RunWeibayes checks each option twice, as a number
// of the command line and as an entry of the window, and stores the accepted text in a
// WeibayesEntries. Once the combination of options is complete, WeibayesResult computes the answer
// from those texts. The result is one line on stdout.
constexpr const char* kUsage =
    "Usage: statrix-cli weibayes --beta B --reliability R --confidence C --life L\n"
    "                            (--test-time T | --units N) [--failures R] [--decimals N]\n"
    "\n"
    "Plans a reliability demonstration test as the Weibayes window does: with --test-time the\n"
    "units that must survive it, with --units the test time they must survive, the test passing\n"
    "with at most R failures (default 0; binomial form).\n"
    "  --beta B         Weibull shape, a number greater than 0\n"
    "  --reliability R  reliability to show at the life requirement, percent, above 0 and below "
    "100\n"
    "  --confidence C   confidence, percent, above 0 and below 100\n"
    "  --life L         life requirement, a number greater than 0\n"
    "  --test-time T    the test time, a number greater than 0: prints the units needed\n"
    "  --units N        the units on test, a whole number greater than 0: prints the test time\n"
    "  --failures R     the failures the test may have, a whole number from 0 (fewer than N)\n"
    "  --decimals N     decimals of the test time (default 2)\n";

} // namespace

// Malformed values are reported before absent options: --beta x alone complains about the value
// and not about the missing --reliability. The checks on combinations come last because they rely
// on entries already accepted.
int RunWeibayes(const std::vector<std::string>& args) {
    CommandLine cl("weibayes", kUsage,
                   {{"--beta", true},
                    {"--reliability", true},
                    {"--confidence", true},
                    {"--life", true},
                    {"--test-time", true},
                    {"--units", true},
                    {"--failures", true},
                    kDecimalsOption});
    if (const auto status = cl.Parse(args)) return *status;
    if (!cl.Positional().empty()) return cl.UsageError("unknown argument " + cl.Positional()[0]);
    WeibayesEntries e;
    // An entry the window would not take (its check changes the text) is refused.
    auto take = [&](const char* option, std::string& target,
                    std::string (*check)(const std::string&), const char* what) -> int {
        // -1 means carry on, both for an absent option and for an accepted one. The loop below
        // treats 0 or more as an exit status to return.
        if (!cl.Has(option)) return -1;
        const std::string text = cl.Value(option);
        // The window reads a comma as the decimal point; the command's numbers, as every
        // command's, take "." only (CommandLine::Number), so "1,5" is refused here as in dist.
        double number = 0;
        // The check functions return the text they would leave in the field, so any difference
        // from the input counts as a refusal. Number must succeed as well, since text that is
        // still being typed can pass the check.
        if (!CommandLine::Number(text, number) || check(text) != text)
            return cl.UsageError(CommandLine::Needs(option, what, text));
        target = text;
        return -1;
    };
    // Ties each option to its field, check and wording. --test-time and --units write the same
    // field `given`, so the later row would overwrite the earlier one if both were present. That
    // is harmless only because the pair is refused before `given` is used.
    const struct {
        const char* option;
        std::string* target;
        std::string (*check)(const std::string&);
        const char* what;
    } entries[] = {
        {"--beta", &e.beta, &CheckWeibayesBeta, "a number greater than 0"},
        {"--reliability", &e.reliability, &CheckWeibayesReliability,
         "a number above 0 and below 100"},
        {"--confidence", &e.confidence, &CheckWeibayesConfidence, "a number above 0 and below 100"},
        {"--life", &e.life, &CheckWeibayesLife, "a number greater than 0"},
        {"--test-time", &e.given, &CheckWeibayesGiven, "a number greater than 0"},
        {"--units", &e.given, &CheckWeibayesUnits, "a whole number greater than 0"},
        {"--failures", &e.failures, &CheckWeibayesFailures, "a whole number from 0"},
    };
    for (const auto& entry : entries)
        if (const int status = take(entry.option, *entry.target, entry.check, entry.what);
            status >= 0)
            return status;
    const bool beta = cl.Has("--beta"), reliability = cl.Has("--reliability");
    const bool confidence = cl.Has("--confidence"), life = cl.Has("--life");
    const bool testTime = cl.Has("--test-time"), units = cl.Has("--units");
    // Starts at the default of 2 promised in the usage text; ReadDecimals is given the variable to
    // replace it.
    long long decimalsValue = 2;
    if (const auto status = cl.ReadDecimals(decimalsValue)) return *status;
    const int decimals = static_cast<int>(decimalsValue);
    // "1." is accepted while typing into the window, not as a finished value.
    if (beta && !e.beta.empty() && (e.beta.back() == '.' || e.beta.back() == ','))
        return cl.UsageError(CommandLine::Needs("--beta", "a number greater than 0", e.beta));
    if (!beta) return cl.UsageError("no --beta given");
    if (!reliability) return cl.UsageError("no --reliability given");
    if (!confidence) return cl.UsageError("no --confidence given");
    if (!life) return cl.UsageError("no --life given");
    // The two flags are equal when both options are present and when neither is, so one comparison
    // refuses both cases.
    if (testTime == units) return cl.UsageError("give either --test-time or --units");
    // Tells WeibayesResult and WeibayesNoPlanMessage how to read `given`: 0 for a test time, 1 for
    // a number of units.
    const int item = units ? 1 : 0;
    long long failures = 0, unitCount = 0;
    // Applies only when the units are given, since otherwise they are the answer. With 5 units, 4
    // failures pass and 5 are refused, because a test that allows every unit to fail shows
    // nothing. If either text does not parse as an integer, the comparison is skipped and the
    // entries go on to WeibayesResult.
    if (units && ParseEntryInteger(e.failures, failures) && ParseEntryInteger(e.given, unitCount) &&
        failures >= unitCount)
        return cl.UsageError("--failures must be fewer than the --units");
    // An empty result means that these entries give no plan, even though each was acceptable by
    // itself. It ends as a usage error, with nothing on stdout.
    const std::optional<std::string> result = WeibayesResult(e, item, decimals);
    if (!result) {
        // The window's message is a sentence; the command's error lines, like every command's,
        // start in lower case and end without a full stop before their pointer to --help.
        std::string message = WeibayesNoPlanMessage(item);
        // Drops one closing full stop and lowers the first letter if it is A to Z: "No plan."
        // would become "no plan". Both steps test for an empty message first, as back() on an
        // empty string is undefined.
        if (!message.empty() && message.back() == '.') message.pop_back();
        if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z')
            message[0] = static_cast<char>(message[0] - 'A' + 'a');
        return cl.UsageError(message);
    }
    std::printf("%s\n", result->c_str());
    return 0;
}

} // namespace statrix::cli
