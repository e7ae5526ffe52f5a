// statrix-cli dist: the distribution calculator. Evaluates one function of the numerical library
// and prints the result with 17 significant digits, so the printed text reads back as the exact
// double. Numbers are read and written with std::from_chars / std::to_chars, which use "." as
// the decimal point whatever the process locale. Where the library has no result (an argument
// outside the function's domain) nothing is printed on standard output: one line on standard
// error names the function and the argument, and the status is 1.
#include "cli/commands.h"

#include "cli/arguments.h"

#include "numeric/distributions.h"
#include "numeric/invbeta.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

namespace statrix::cli {

// What a dist invocation prints and returns, apart from the printing itself.
struct DistOutcome {
    // 0 for a computed value or the help text, 2 for anything built by Failure.
    int status = 0;
    std::string out; // standard output
    std::string err; // standard error: one line when status is not 0
};

// Declared outside the unnamed namespace, so it has external linkage and a caller can get the
// outcome as strings without capturing stdout.
DistOutcome EvaluateDist(const std::vector<std::string>& args);

namespace {

// Selects the parser for an argument: Real goes to ParseReal, DegreesOfFreedom to
// ParseDegreesOfFreedom.
enum class Kind { Real, DegreesOfFreedom };

// One argument's domain: the test and the condition the message shows.
struct Domain {
    bool (*inside)(double v) = nullptr;
    std::string_view condition;
};

struct DistFunction {
    std::string_view name;
    std::string_view arguments;
    std::string_view description;
    int arity;
    std::array<Kind, 3> kinds;
    double (*evaluate)(const std::array<double, 3>& v);
    std::array<Domain, 3> domains;
};

constexpr Kind R = Kind::Real;
constexpr Kind D = Kind::DegreesOfFreedom;

bool IsNumber(double v) {
    return !std::isnan(v);
}
bool IsPositiveFinite(double v) {
    return v > 0 && std::isfinite(v);
}
bool IsOpenProbability(double v) {
    return v > 0 && v < 1;
}
bool IsDegreesOfFreedom(double v) {
    return v >= 1;
}

constexpr Domain kNumber{IsNumber, "a number"};
constexpr Domain kShape{IsPositiveFinite, "a finite number above 0"};
constexpr Domain kProbability{IsOpenProbability, "strictly between 0 and 1"};
constexpr Domain kDf{IsDegreesOfFreedom, "at least 1"};

int Df(double v) {
    return static_cast<int>(v);
} // exact: parsed as an int

const DistFunction kFunctions[] = {
    {"log-gamma",
     "x",
     "ln Gamma(x)",
     1,
     {R},
     [](const auto& v) { return LogGamma(v[0]); },
     {kShape}},
    {"beta-inc",
     "a b x",
     "regularized incomplete beta I_x(a, b)",
     3,
     {R, R, R},
     [](const auto& v) { return IncompleteBeta(v[0], v[1], v[2]); },
     {kShape, kShape, kNumber}},
    {"beta-inv",
     "a b p",
     "x with I_x(a, b) = p",
     3,
     {R, R, R},
     [](const auto& v) { return InverseIncompleteBeta(v[0], v[1], v[2]); },
     {kShape, kShape, kNumber}},
    {"gamma-p",
     "a x",
     "regularized lower incomplete gamma P(a, x)",
     2,
     {R, R},
     [](const auto& v) { return IncompleteGammaP(v[0], v[1]); },
     {kShape, kNumber}},
    {"normal-cdf",
     "z",
     "standard normal distribution function",
     1,
     {R},
     [](const auto& v) { return NormalCdf(v[0]); },
     {kNumber}},
    {"normal-quantile",
     "p",
     "standard normal quantile",
     1,
     {R},
     [](const auto& v) { return NormalQuantile(v[0]); },
     {kProbability}},
    {"t-cdf",
     "df t",
     "Student t distribution function P(T <= t)",
     2,
     {D, R},
     [](const auto& v) { return StudentTCdf(Df(v[0]), v[1]); },
     {kDf, kNumber}},
    {"t-quantile",
     "df p",
     "Student t quantile",
     2,
     {D, R},
     [](const auto& v) { return StudentTQuantile(Df(v[0]), v[1]); },
     {kDf, kProbability}},
    {"chisq-cdf",
     "df x",
     "chi-square distribution function P(X <= x)",
     2,
     {D, R},
     [](const auto& v) { return ChiSquareCdf(Df(v[0]), v[1]); },
     {kDf, kNumber}},
    {"chisq-quantile",
     "df p",
     "chi-square quantile (Wilson-Hilferty)",
     2,
     {D, R},
     [](const auto& v) { return ChiSquareQuantile(Df(v[0]), v[1]); },
     {kDf, kProbability}},
    {"f-upper",
     "d1 d2 F",
     "upper tail of the F distribution P(F(d1, d2) > F)",
     3,
     {D, D, R},
     [](const auto& v) { return FUpperTail(Df(v[0]), Df(v[1]), v[2]); },
     {kDf, kDf, kNumber}},
};

std::string HelpText() {
    std::string text = "Usage: statrix-cli dist FUNCTION ARG...\n"
                       "\n"
                       "Prints the value of a distribution function with 17 significant digits.\n"
                       "Numbers use \".\" as the decimal point (\"1,5\", \"inf\" and \"nan\" are\n"
                       "not numbers); df, d1 and d2 are integers.\n"
                       "An argument outside a function's domain gives no result: a message\n"
                       "names it and the exit status is 1.\n"
                       "\n"
                       "Functions:\n";
    for (const DistFunction& f : kFunctions) {
        std::string usage = "  " + std::string(f.name) + " " + std::string(f.arguments);
        usage.resize(std::max<std::size_t>(usage.size() + 2, 28), ' ');
        text += usage + std::string(f.description) + "\n";
    }
    return text;
}

// A usage error: one line on stderr that names the help, status 2.
DistOutcome Failure(std::string message) {
    return {2, "", "statrix-cli dist: " + message + " (see statrix-cli dist --help)\n"};
}

// The names of a function's arguments ("df", "t").
std::vector<std::string> ArgumentNames(const DistFunction& f) {
    std::vector<std::string> names;
    for (std::string_view rest = f.arguments; !rest.empty();) {
        const std::size_t blank = rest.find(' ');
        names.emplace_back(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    return names;
}

// Reads an argument as every command reads a number (CommandLine::Number).
bool ParseReal(const std::string& name, const std::string& text, double& value,
               std::string& problem) {
    if (CommandLine::Number(text, value)) return true;
    problem = CommandLine::Needs(name, "a number", text);
    return false;
}

// Degrees of freedom: a whole number in the range of an int; an optional leading "+".
bool ParseDegreesOfFreedom(const std::string& name, const std::string& text, double& value,
                           std::string& problem) {
    std::string_view digits = text;
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
    int df = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), df);
    if (ec == std::errc() && end == digits.data() + digits.size()) {
        value = df;
        return true;
    }
    problem = CommandLine::Needs(name,
                                 ec == std::errc::result_out_of_range
                                     ? "a whole number of at most 2147483647"
                                     : "a whole number",
                                 text);
    return false;
}

// The message for a result the library does not have: the first argument outside its domain, or
// (ln Gamma beyond the double range) the arguments together.
std::string NoResultMessage(const DistFunction& f, const std::vector<std::string>& args,
                            const std::array<double, 3>& values) {
    const std::vector<std::string> names = ArgumentNames(f);
    const std::string prefix = "statrix-cli dist: " + std::string(f.name) + ": ";
    for (int i = 0; i < f.arity; ++i) {
        const Domain& domain = f.domains[static_cast<std::size_t>(i)];
        if (domain.inside(values[static_cast<std::size_t>(i)])) continue;
        const std::string& name = names[static_cast<std::size_t>(i)];
        return prefix + name + " = " + args[i + 1] + " is outside the domain; " + name +
               " must be " + std::string(domain.condition) + "\n";
    }
    std::string given;
    for (int i = 0; i < f.arity; ++i)
        given += (i ? ", " : "") + names[static_cast<std::size_t>(i)] + " = " + args[i + 1];
    return prefix + "no result for " + given + " (beyond the range of a double)\n";
}

std::string NumberText(double value) {
    // 17 digits with sign, point and exponent need far fewer than 64 characters, so the conversion
    // always fits.
    std::array<char, 64> buffer{};
    // The general format drops trailing zeros: 0.5 prints as 0.5, while 0.1 prints as
    // 0.10000000000000001.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 17);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

DistOutcome EvaluateDist(const std::vector<std::string>& args) {
    if (args.empty()) return Failure("a function is required");
    if (args[0] == "--help" || args[0] == "-h") return {0, HelpText(), ""};
    const DistFunction* function = nullptr;
    for (const DistFunction& f : kFunctions)
        if (f.name == args[0]) function = &f;
    if (!function) return Failure("unknown function '" + args[0] + "'");
    const int given = static_cast<int>(args.size()) - 1;
    if (given != function->arity) {
        return Failure(std::string(function->name) + " takes " + std::to_string(function->arity) +
                       (function->arity == 1 ? " argument: " : " arguments: ") +
                       std::string(function->arguments) + ", " + std::to_string(given) + " given");
    }
    std::array<double, 3> values{};
    const std::vector<std::string> names = ArgumentNames(*function);
    for (int i = 0; i < function->arity; ++i) {
        std::string problem;
        const std::string& text = args[i + 1];
        const std::string& name = names[static_cast<std::size_t>(i)];
        const bool ok = function->kinds[i] == Kind::DegreesOfFreedom
                            ? ParseDegreesOfFreedom(name, text, values[i], problem)
                            : ParseReal(name, text, values[i], problem);
        if (!ok) return Failure(problem);
    }
    const double result = function->evaluate(values);
    if (NoResult(result)) return {1, "", NoResultMessage(*function, args, values)};
    return {0, NumberText(result) + "\n", ""};
}

int RunDist(const std::vector<std::string>& args) {
    const DistOutcome outcome = EvaluateDist(args);
    // One of the two strings is empty in every outcome, and writing an empty string prints
    // nothing.
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    return outcome.status;
}

} // namespace statrix::cli
