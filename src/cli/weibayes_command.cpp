// statrix-cli weibayes: the Weibayes window's zero-failure test plan on the command line.
#include "cli/commands.h"

#include "documents/document.h"
#include "reliability/weibayes.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

constexpr const char* kUsage =
    "Usage: statrix-cli weibayes --beta B --reliability R --confidence C --life L\n"
    "                            (--test-time T | --units N) [--decimals N]\n"
    "\n"
    "Plans a zero-failure demonstration test as the Weibayes window does: with --test-time the\n"
    "units that must survive it without failure, with --units the test time they must survive.\n"
    "  --beta B         Weibull shape, a number greater than 0\n"
    "  --reliability R  reliability to show at the life requirement, percent, 1 to 99\n"
    "  --confidence C   confidence, percent, 1 to 99\n"
    "  --life L         life requirement, a whole number greater than 0\n"
    "  --test-time T    the test time, a whole number greater than 0: prints the units needed\n"
    "  --units N        the units on test, a whole number greater than 0: prints the test time\n"
    "  --decimals N     decimals of the test time (default 2)\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "statrix-cli weibayes: %s\n", problem.c_str());
    return 2;
}

} // namespace

int RunWeibayes(const std::vector<std::string>& args) {
    WeibayesEntries e;
    bool beta = false, reliability = false, confidence = false, life = false;
    bool testTime = false, units = false;
    int decimals = 2;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const bool hasValue = i + 1 < args.size();
        auto take = [&](std::string& target, bool& seen, std::string (*check)(const std::string&),
                        const char* what) -> int {
            if (!hasValue) return Usage(a + " needs " + what);
            const std::string& text = args[++i];
            if (check(text) != text) return Usage(a + " needs " + what + ", not \"" + text + "\"");
            target = text;
            seen = true;
            return -1;
        };
        int status = -1;
        if (a == "--beta")
            status = take(e.beta, beta, &CheckWeibayesBeta, "a number greater than 0");
        else if (a == "--reliability")
            status = take(e.reliability, reliability, &CheckWeibayesReliability,
                          "a whole number from 1 to 99");
        else if (a == "--confidence")
            status = take(e.confidence, confidence, &CheckWeibayesConfidence,
                          "a whole number from 1 to 99");
        else if (a == "--life")
            status = take(e.life, life, &CheckWeibayesLife, "a whole number greater than 0");
        else if (a == "--test-time")
            status = take(e.given, testTime, &CheckWeibayesGiven, "a whole number greater than 0");
        else if (a == "--units")
            status = take(e.given, units, &CheckWeibayesGiven, "a whole number greater than 0");
        else if (a == "--decimals") {
            if (!hasValue) return Usage("--decimals needs a number");
            if (!ParseWholeNumber(args[++i], decimals) || decimals < 0 || decimals > 15)
                return Usage("--decimals needs a whole number from 0 to 15, not \"" + args[i] +
                             "\"");
        } else
            return Usage("unknown argument " + a);
        if (status >= 0) return status;
    }
    // "1." is accepted while typing into the window, not as a finished value.
    if (beta && !e.beta.empty() && (e.beta.back() == '.' || e.beta.back() == ','))
        return Usage("--beta needs a number greater than 0, not \"" + e.beta + "\"");
    if (!beta) return Usage("no --beta given");
    if (!reliability) return Usage("no --reliability given");
    if (!confidence) return Usage("no --confidence given");
    if (!life) return Usage("no --life given");
    if (testTime == units) return Usage("give either --test-time or --units");
    const int item = units ? 1 : 0;
    const std::optional<std::string> result = WeibayesResult(e, item, decimals);
    if (!result) return Usage(WeibayesNoPlanMessage(item));
    std::printf("%s\n", result->c_str());
    return 0;
}

} // namespace statrix::cli
