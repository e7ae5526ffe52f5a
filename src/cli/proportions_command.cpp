// statrix-cli proportions: the proportions window's results.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/toolgridoutput.h"

#include "presentation/toolgrids.h"
#include "tools/proportions.h"

#include <string>

namespace statrix::cli {

namespace {

// Only help text; the options themselves are declared in RunProportions. The limits given for P
// are not tested in that function, which only reads a number.
constexpr const char* kUsage =
    "Usage: statrix-cli proportions --samples N1 --events X1 (--samples2 N2 --events2 X2 | --p0 "
    "P)\n"
    "                               [--json]\n"
    "\n"
    "Tests two proportions X1/N1 and X2/N2 against each other, or one proportion X1/N1 against\n"
    "the proportion P (0 < P < 1), with the normal approximation, and prints the window's\n"
    "results: both percentages, z, the one- and two-sided p and the sample sizes needed.\n"
    "  --json   one JSON object {\"rows\": [...], \"grid\": [...]}\n";

} // namespace

// Reads one or two pairs of counts, decides from the options present which of the two tests is
// meant, and passes on the message of ProportionsTest as the error if there is one.
int RunProportions(const std::vector<std::string>& args) {
    CommandLine cl("proportions", kUsage,
                   {{"--samples", true},
                    {"--events", true},
                    {"--samples2", true},
                    {"--events2", true},
                    {"--p0", true},
                    kJsonOption});
    if (const auto status = cl.Parse(args)) return *status;
    if (!cl.Positional().empty()) return cl.UsageError("unexpected argument " + cl.Positional()[0]);
    tools::ProportionsInput in;
    // Returns false both for an absent option and for text that is not a whole number within plus
    // or minus 10^12. The callers cannot tell the two apart, which is why they look for missing
    // options first.
    auto count = [&](const char* name, long long& value) {
        if (!cl.Has(name)) return false;
        return CommandLine::WholeNumber(cl.Value(name), -1000000000000LL, 1000000000000LL, value);
    };
    // A missing count is named before counts that are not whole numbers.
    for (const char* name : {"--samples", "--events"})
        if (!cl.Has(name)) return cl.UsageError(std::string(name) + " is missing");
    if (!count("--samples", in.samples1) || !count("--events", in.events1))
        return cl.UsageError("--samples and --events need whole numbers");
    // One option of the second pair is enough to choose the test of two proportions. With only
    // "--samples2 50", two is true and the loop below can name --events2 as missing.
    const bool two = cl.Has("--samples2") || cl.Has("--events2");
    // Equal values mean that both forms were given (true, true) or neither (false, false); exactly
    // one is allowed.
    if (two == cl.Has("--p0"))
        return cl.UsageError("give either --samples2 and --events2, or --p0");
    in.twoProportions = two;
    if (two) {
        for (const char* name : {"--samples2", "--events2"})
            if (!cl.Has(name)) return cl.UsageError(std::string(name) + " is missing");
        if (!count("--samples2", in.samples2) || !count("--events2", in.events2))
            return cl.UsageError("--samples2 and --events2 need whole numbers");
    } else if (const auto status = cl.ReadNumber("--p0", in.p0)) {
        return *status;
    }
    const tools::ProportionsResult result = tools::ProportionsTest(in);
    // A message that is not empty stands for a failed test, so the grid is written only after this
    // check.
    if (!result.message.empty()) return cl.Fail(result.message);
    tools::ToolGrid grid;
    tools::WriteProportionsGrid(grid, in, result);
    PrintGrid(grid, cl.Has("--json"));
    return 0;
}

} // namespace statrix::cli
