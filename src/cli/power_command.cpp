// statrix-cli test power DESIGN: power and sample size of a t-test, a test of one or two
// proportions, the one-way ANOVA or the equivalence test (TOST), given two of the sample size,
// the difference and the power; no FILE.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/toolgridoutput.h"

#include "presentation/hypothesisgrids.h"
#include "tools/powersamplesize.h"

#include <algorithm>

namespace statrix::cli {

namespace {

// Only help text: the options it names are accepted because RunPowerTest lists them again for
// CommandLine. The 3 decimals named as the default are also set there a second time, so both
// places have to change together.
constexpr const char* kUsage =
    "Usage: statrix-cli test power DESIGN [OPTIONS]\n"
    "\n"
    "Power and sample size: give two of --n, --difference and --power, the third is solved\n"
    "(a sample size is rounded up to a whole number and shown with the power it achieves).\n"
    "DESIGN:\n"
    "  one-sample | paired | two-sample   t-tests (noncentral t, as R's power.t.test); --sd S\n"
    "                  the standard deviation (paired: of the differences), default 1\n"
    "  one-proportion  the z test of --proportion P0 when the proportion is --difference P1\n"
    "  two-proportions the test of --proportion P1 against --difference P2 (power.prop.test)\n"
    "  anova --groups K   one-way ANOVA (noncentral F, power.anova.test); --difference is the\n"
    "                  largest difference between two means, the others halfway between\n"
    "  tost | tost-two-sample --lower L --upper U   equivalence of one mean (or paired) or of\n"
    "                  two means; --difference is the true difference, within the limits\n"
    "Options:\n"
    "  --n N           the sample size (per group for two samples, two proportions, anova)\n"
    "  --difference D  the difference (for proportions the compared proportion)\n"
    "  --power P       the power in percent\n"
    "  --significance S   the significance level in percent (default 5)\n"
    "  --one-sided     a one-sided test (t-tests, proportions)\n"
    "  --strict        two-sided: also count the rejections in the far tail\n"
    "  --json          one JSON object {\"rows\": [...], \"grid\": [...]}\n"
    "  --decimals N    differences and limits with N decimals (default 3)\n";

// Maps the DESIGN word to the test to solve. Both equivalence names lead to the same test, so the
// table alone cannot tell one mean from two; RunPowerTest looks at the name again for that.
const struct {
    const char* name;
    tools::PowerTest test;
} kDesigns[] = {{"one-sample", tools::PowerTest::OneSampleT},
                {"paired", tools::PowerTest::PairedT},
                {"two-sample", tools::PowerTest::TwoSampleT},
                {"one-proportion", tools::PowerTest::OneProportion},
                {"two-proportions", tools::PowerTest::TwoProportions},
                {"anova", tools::PowerTest::OneWayAnova},
                {"tost", tools::PowerTest::Equivalence},
                {"tost-two-sample", tools::PowerTest::Equivalence}};

} // namespace

// Turns the command line into PowerSettings, lets SolvePower compute and prints the grid. Each
// check returns its status at once, so the first problem found is the only one reported and
// nothing is solved from a bad command line.
int RunPowerTest(const std::vector<std::string>& args) {
    // The second value of an entry is true for an option followed by a value, read later with
    // Value or one of the Read functions, and false for a plain switch that is only asked for with
    // Has.
    CommandLine cl("test power", kUsage,
                   {kJsonOption,
                    kDecimalsOption,
                    {"--n", true},
                    {"--difference", true},
                    {"--power", true},
                    {"--significance", true},
                    {"--sd", true},
                    {"--proportion", true},
                    {"--groups", true},
                    {"--lower", true},
                    {"--upper", true},
                    {"--one-sided", false},
                    {"--strict", false}});
    // Drops the first argument, so args must hold at least one element: begin() + 1 of an empty
    // vector is undefined.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (const auto status = cl.Parse(rest)) return *status;
    if (cl.Positional().size() != 1) return cl.UsageError("give one DESIGN and no FILE");
    const std::string& name = cl.Positional()[0];
    // An exact comparison in table order, so "Anova" is not found; a miss gives the end pointer,
    // which must be ruled out before chosen is read.
    const auto* chosen = std::find_if(std::begin(kDesigns), std::end(kDesigns),
                                      [&](const auto& d) { return name == d.name; });
    if (chosen == std::end(kDesigns)) return cl.UsageError("unknown DESIGN \"" + name + "\"");

    tools::PowerSettings s;
    s.test = chosen->test;
    // The one thing that separates the two equivalence designs, as chosen->test is the same for
    // both.
    s.twoSampleEquivalence = name == "tost-two-sample";
    const bool proportion =
        s.test == tools::PowerTest::OneProportion || s.test == tools::PowerTest::TwoProportions;
    const bool tost = s.test == tools::PowerTest::Equivalence;
    const bool anova = s.test == tools::PowerTest::OneWayAnova;
    // Gives a usage error only when the option is present and the design has no use for it; an
    // absent option passes whatever the design is.
    auto belongs = [&](const char* option, bool ok) -> std::optional<int> {
        if (cl.Has(option) && !ok)
            return cl.UsageError(std::string(option) + " does not belong to the design " + name);
        return std::nullopt;
    };
    // Rejects an option that the design would otherwise ignore without a word. For example, "tost
    // --sd 2" passes because only the proportion designs refuse --sd, while "anova --one-sided"
    // stops here. With several misplaced options the first in this list is named.
    for (const auto& [option, ok] : {std::pair{"--sd", !proportion},
                                     {"--proportion", proportion},
                                     {"--groups", anova},
                                     {"--lower", tost},
                                     {"--upper", tost},
                                     {"--one-sided", !anova && !tost},
                                     {"--strict", !anova && !tost}})
        if (const auto status = belongs(option, ok)) return *status;
    // The limits have no usable default for an equivalence design, so one of them alone is not
    // enough.
    if (tost && (!cl.Has("--lower") || !cl.Has("--upper")))
        return cl.UsageError("the design " + name + " needs --lower and --upper");

    // Leaves the setting empty when the option is not given. That matters because an empty sample
    // size, effect or power marks the quantity to be solved, and a 0 in its place would count as a
    // given value.
    auto optional = [&](const char* option, std::optional<double>& value) -> std::optional<int> {
        if (!cl.Has(option)) return std::nullopt;
        double x = 0;
        if (const auto status = cl.ReadNumber(option, x)) return *status;
        value = x;
        return std::nullopt;
    };
    if (const auto status = optional("--n", s.sampleSize)) return *status;
    if (const auto status = optional("--difference", s.effect)) return *status;
    // The same rule as in the lambda above, but the text is read as a percentage: s.power is
    // assigned only when --power is there.
    if (cl.Has("--power")) {
        double power = 0;
        if (const auto status = ReadPercent(cl, "--power", power)) return *status;
        s.power = power;
    }
    if (const auto status = ReadPercent(cl, "--significance", s.alpha)) return *status;
    if (const auto status = cl.ReadNumber("--sd", s.sd)) return *status;
    if (const auto status = cl.ReadNumber("--proportion", s.proportion)) return *status;
    if (const auto status = cl.ReadNumber("--lower", s.lowerLimit)) return *status;
    if (const auto status = cl.ReadNumber("--upper", s.upperLimit)) return *status;
    if (cl.Has("--groups")) {
        long long groups = 0;
        // The range from 2 to 10000 also guarantees that the cast to int below cannot lose
        // anything.
        if (!CommandLine::WholeNumber(cl.Value("--groups"), 2, 10000, groups))
            return cl.UsageError(CommandLine::Needs("--groups", "a whole number from 2 to 10000",
                                                    cl.Value("--groups")));
        s.groups = static_cast<int>(groups);
    }
    s.oneSided = cl.Has("--one-sided");
    s.strict = cl.Has("--strict");
    long long decimals = 3;
    if (const auto status = cl.ReadDecimals(decimals)) return *status;

    // How many of sample size, difference and power were given is not counted in this function;
    // SolvePower gets the settings as they are. A message that is not empty means there is no
    // result, so it must be checked before the grid is written.
    const tools::PowerResult r = tools::SolvePower(s);
    if (!r.message.empty()) return cl.Fail(r.message);
    tools::ToolGrid grid;
    tools::WritePowerGrid(grid, r, s, static_cast<int>(decimals));
    PrintGrid(grid, cl.Has("--json"));
    return 0;
}

} // namespace statrix::cli
