// The argument parser every statrix-cli command uses: options "--name VALUE" (or "--name=VALUE"),
// flags "--name", positional arguments, "--help" with the command's text, and the messages and
// exit statuses of bad usage (2) and of file or data errors (1), so all commands behave alike.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace statrix::cli {

struct OptionSpec {
    std::string name; // "--json", "-o"
    bool takesValue = false;
};

// Options several commands take, with one meaning everywhere.
inline const OptionSpec kJsonOption{"--json", false};            // one JSON object instead of text
inline const OptionSpec kHeaderOption{"--header", false};        // the CSV file's first line: names
inline const OptionSpec kDecimalsOption{"--decimals", true};     // see CommandLine::ReadDecimals
inline const OptionSpec kConfidenceOption{"--confidence", true}; // see ReadWeibullBoundOptions
inline const OptionSpec kBoundsOption{"--bounds", true};         // see ReadWeibullBoundOptions

class CommandLine {
public:
    // `usage` is the text --help prints.
    CommandLine(std::string command, std::string usage, std::vector<OptionSpec> options);

    // Reads the arguments. Returns nothing when the command should go on; otherwise the exit
    // status to end with: 0 after printing the help text, 2 after a usage error.
    std::optional<int> Parse(const std::vector<std::string>& args);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // The option's value (the last one given), or `fallback` when it was not given.
    std::string Value(const std::string& name, const std::string& fallback = {}) const;
    const std::vector<std::string>& Positional() const { return positional_; }

    // Prints one line "statrix-cli COMMAND: problem (see statrix-cli COMMAND --help)" on stderr;
    // returns 2.
    int UsageError(const std::string& problem) const;
    // Prints "statrix-cli COMMAND: message" on stderr; returns 1.
    int Fail(const std::string& message) const;
    // Prints "statrix-cli COMMAND: message" on stderr as a warning; the command goes on.
    void Warn(const std::string& message) const;

    // "--decimals N", a whole number from 0 to 15, into `value` (left as it is when the option is
    // not given). Returns the usage error's exit status for any other text.
    std::optional<int> ReadDecimals(long long& value) const;
    // The same check, keeping the text (empty when not given) for the document reader.
    std::optional<int> ReadDecimals(std::string& text) const;
    // The one FILE of a command whose only positional argument it is, into `file`. Returns the
    // usage error's exit status when more than one or none is given.
    std::optional<int> ReadOneFile(std::string& file) const;
    const std::string& Command() const { return command_; }

    // Reads a whole number from `lowest` to `highest`; false for anything else.
    static bool WholeNumber(const std::string& text, long long lowest, long long highest,
                            long long& value);
    // Reads a number argument by the one rule of every command: an optional sign, decimal digits
    // with "." as the point and an optional exponent, the whole text, whose value lies in the
    // range of a double. Anything else is no number: a comma ("1,5"), blanks, "inf", "nan",
    // hexadecimal and "1e999" or "1e-999" as well.
    static bool Number(const std::string& text, double& value);
    // The problem a usage error names for an argument that is no number (or not of the kind
    // `what` describes): "NAME needs WHAT, not "TEXT"".
    static std::string Needs(const std::string& name, const std::string& what,
                             const std::string& text);
    // "--name N" by Number() into `value` (left as it is when the option is not given). Returns
    // the usage error's exit status for a text that is no number.
    std::optional<int> ReadNumber(const std::string& name, double& value) const;
    // "--width W" and "--height H" of a picture, whole numbers from `least` to 10000, into
    // `width` and `height` (left as they are when not given). Returns the usage error's exit
    // status for a text that is not such a number.
    std::optional<int> ReadPictureSize(int least, int& width, int& height) const;
    // Column letters of either case, "A" = 1 to "IP" = 250; 0 for anything else.
    static int ColumnFromLetters(const std::string& text);
    // A comma-separated list of column letters; empty when an entry is not a column.
    static std::vector<int> ColumnList(const std::string& text);

private:
    std::string command_;
    std::string usage_;
    std::vector<OptionSpec> options_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

// The Weibull bound settings of `report` and `graph`: "--confidence N" (a whole percentage,
// default 90) and "--bounds both|lower|upper" (default both, index 0).
struct WeibullBoundOptions {
    std::string confidence = "90";
    int bounds = 0;
};
inline constexpr const char* kBoundsNames[] = {"both", "lower", "upper"};
// Reads them into `options`; returns the usage error's exit status when one is bad.
std::optional<int> ReadWeibullBoundOptions(const CommandLine& cl, WeibullBoundOptions& options);

// Reads the option `name`, a percentage strictly between 0 and 100, into `fraction` (95 gives
// 0.95) when it is given; returns the usage error's exit status when it is bad.
std::optional<int> ReadPercent(const CommandLine& cl, const char* name, double& fraction);

} // namespace statrix::cli
