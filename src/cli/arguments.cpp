// The shared argument parser of statrix-cli.
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace statrix::cli {

// Sorts a command's arguments into named option values and positional ones, then hands them out
// through readers that check their form and range. Parse must run first, since the readers look
// only at what it stored. Functions returning an optional int give nothing when the command may go
// on, else the exit status it should end with. A reader whose option is absent leaves the caller's
// variable alone, so defaults are set beforehand; ReadWeibullBoundOptions is the exception, as it
// supplies its own confidence.
CommandLine::CommandLine(std::string command, std::string usage, std::vector<OptionSpec> options)
    : command_(std::move(command)), usage_(std::move(usage)), options_(std::move(options)) {}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends parsing with status 0 at once, so mistakes after it go unreported, while one
        // before it has already returned its error.
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage_.c_str(), stdout);
            return 0;
        }
        if (arg == "--") { // everything after is positional
            positional_.insert(positional_.end(), args.begin() + static_cast<long>(i) + 1,
                               args.end());
            break;
        }
        // An empty argument and a lone "-" are too short to be options and count as positional.
        if (arg.size() < 2 || arg[0] != '-') {
            positional_.push_back(arg);
            continue;
        }
        // A negative number is a value, not an option.
        double number = 0;
        if (Number(arg, number)) {
            positional_.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = arg.find('=');
            eq != std::string::npos && arg.rfind("--", 0) == 0) {
            // Only the first "=" splits, so "--name=a=b" gives the value "a=b". An argument with a
            // single dash is looked up whole, "=" included.
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& option : options_)
            if (option.name == name) spec = &option;
        if (spec == nullptr) return UsageError("unknown option " + name);
        if (!spec->takesValue) {
            if (inlineValue) return UsageError(name + " takes no value");
            // The entry itself records that the flag was given; its text stays empty.
            values_[name] = "";
            continue;
        }
        if (inlineValue) {
            values_[name] = *inlineValue;
        } else {
            if (i + 1 == args.size()) return UsageError(name + " needs a value");
            // The next argument is taken whatever it looks like, so a value may begin with a dash.
            // Advancing i keeps it from being parsed again, and a repeated option keeps its last
            // value.
            values_[name] = args[++i];
        }
    }
    return std::nullopt;
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

// Returns 2 for a wrongly written command line, where Fail returns 1, so a caller can pass either
// straight on as the exit status.
int CommandLine::UsageError(const std::string& problem) const {
    std::fprintf(stderr, "statrix-cli %s: %s (see statrix-cli %s --help)\n", command_.c_str(),
                 problem.c_str(), command_.c_str());
    return 2;
}

int CommandLine::Fail(const std::string& message) const {
    std::fprintf(stderr, "statrix-cli %s: %s\n", command_.c_str(), message.c_str());
    return 1;
}

void CommandLine::Warn(const std::string& message) const {
    std::fprintf(stderr, "statrix-cli %s: %s\n", command_.c_str(), message.c_str());
}

std::optional<int> CommandLine::ReadDecimals(long long& value) const {
    if (!Has("--decimals")) return std::nullopt;
    const std::string text = Value("--decimals");
    if (!WholeNumber(text, 0, 15, value))
        return UsageError("--decimals needs a whole number from 0 to 15, not \"" + text + "\"");
    return std::nullopt;
}

// Checks through the numeric overload but hands back the text as typed, so "03" stays "03".
std::optional<int> CommandLine::ReadDecimals(std::string& text) const {
    long long value = 0;
    if (const auto status = ReadDecimals(value)) return status;
    text = Value("--decimals");
    return std::nullopt;
}

std::optional<int> CommandLine::ReadOneFile(std::string& file) const {
    if (positional_.size() > 1) return UsageError("only one FILE may be given");
    if (positional_.empty()) return UsageError("no FILE given");
    file = positional_[0];
    return std::nullopt;
}

// The whole text must be the number: "12x", " 5" and "+5" are refused, as is a value too large for
// long long. The output is written only on success.
bool CommandLine::WholeNumber(const std::string& text, long long lowest, long long highest,
                              long long& value) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || v < lowest || v > highest) return false;
    value = v;
    return true;
}

// Parse uses this too, to tell "-1.5" from an option, so widening what it accepts changes which
// arguments are positional.
bool CommandLine::Number(const std::string& text, double& value) {
    double v = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts no leading plus, so it is skipped here.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return false; // one sign only: "+-1"
    }
    // std::from_chars reads "." whatever the locale, and no hexadecimal in its general format;
    // it does read "inf" and "nan", which the finiteness test refuses.
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    if (begin == end || ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::string CommandLine::Needs(const std::string& name, const std::string& what,
                               const std::string& text) {
    return name + " needs " + what + ", not \"" + text + "\"";
}

std::optional<int> CommandLine::ReadNumber(const std::string& name, double& value) const {
    if (!Has(name)) return std::nullopt;
    const std::string text = Value(name);
    if (!Number(text, value)) return UsageError(Needs(name, "a number", text));
    return std::nullopt;
}

// Width and height are checked in turn, so width may already be written when height fails.
std::optional<int> CommandLine::ReadPictureSize(int least, int& width, int& height) const {
    for (const auto& [name, target] :
         {std::pair<const char*, int*>{"--width", &width}, {"--height", &height}}) {
        if (!Has(name)) continue;
        long long v = 0;
        if (!WholeNumber(Value(name), least, 10000, v))
            return UsageError(Needs(
                name, "a whole number from " + std::to_string(least) + " to 10000", Value(name)));
        *target = static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<int> ReadPercent(const CommandLine& cl, const char* name, double& fraction) {
    if (!cl.Has(name)) return std::nullopt;
    double percent = 0;
    // Both ends are excluded: 95 becomes 0.95, while 0 and 100 are refused.
    if (!CommandLine::Number(cl.Value(name), percent) || !(percent > 0) || !(percent < 100))
        return cl.UsageError(
            CommandLine::Needs(name, "a percentage between 0 and 100", cl.Value(name)));
    fraction = percent / 100;
    return std::nullopt;
}

// Returns the column number counted from 1, or 0 for text that names no column. Case does not
// matter.
int CommandLine::ColumnFromLetters(const std::string& text) {
    if (text.empty() || text.size() > 2) return 0;
    int column = 0;
    for (const char ch : text) {
        const char upper = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        if (upper < 'A' || upper > 'Z') return 0;
        // Base 26 with digits 1 to 26 and no zero: "AB" is 1 * 26 + 2 = 28.
        column = column * 26 + (upper - 'A' + 1);
    }
    // The last column is 250, "IP" (9 * 26 + 16); "IQ" gives 0.
    return column <= 250 ? column : 0;
}

// One bad name empties the whole list, so an empty result means failure. Order and duplicates are
// kept: "C,A,C" gives 3, 1, 3.
std::vector<int> CommandLine::ColumnList(const std::string& text) {
    std::vector<int> columns;
    std::size_t start = 0;
    // The "<=" lets an empty last piece be seen, so "A," and empty text are refused rather than
    // passed over.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const int column = ColumnFromLetters(text.substr(start, end - start));
        if (column == 0) return {};
        columns.push_back(column);
        start = end + 1;
    }
    return columns;
}

std::optional<int> ReadWeibullBoundOptions(const CommandLine& cl, WeibullBoundOptions& options) {
    const std::string confidence = cl.Value("--confidence", "90");
    long long value = 0;
    if (!CommandLine::WholeNumber(confidence, 0, 100, value))
        return cl.UsageError("--confidence needs a whole number from 0 to 100, not \"" +
                             confidence + "\"");
    // Written back from the number, so "090" is stored as "90".
    options.confidence = std::to_string(value);
    if (cl.Has("--bounds")) {
        const std::string name = cl.Value("--bounds");
        const auto* it = std::find(std::begin(kBoundsNames), std::end(kBoundsNames), name);
        if (it == std::end(kBoundsNames))
            return cl.UsageError("--bounds needs both, lower or upper, not \"" + name + "\"");
        // The stored value is the position in kBoundsNames, so reordering that table changes what
        // each name selects.
        options.bounds = static_cast<int>(it - std::begin(kBoundsNames));
    }
    return std::nullopt;
}

} // namespace statrix::cli
