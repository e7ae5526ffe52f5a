// The process-wide statistical tables, the normal tail lookup and the reader of the table files.
//
// File format: decimal numbers ("." as the point, read without the locale) separated by ASCII
// white space, in the order the tables fill: "n" the pairs (row 0, row 1) for i = 1..601, "a" the
// pairs (row 0, row 1) for i = 0..18, "x" the 20 values of rows 0..19 for each i = 0..136.
// A file may end right after its last value; anything after it is not read.
//
// A file is taken only when it is a regular file (a device such as /dev/zero or a FIFO would
// never end or never start), complete, ordered as its kind requires (tail probabilities
// descending, the normal curve rising to its top, Anderson-Darling statistics ascending with
// their p-values descending, variance ratios descending) and equal to the built-in values within
// the digits it prints; otherwise the built-in values stay and one message says which file is
// wrong and why. So a flipped digit in a file beside the program cannot change a result.
#include "numeric/tables.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

namespace statrix {

namespace {

// The built-in tables, computed when the program was built (their F quantiles would be a
// noticeable part of starting up): the process-wide tables start as a copy, and loading the
// table files compares against the same set.
const StatisticalTableSet& BuiltIn() {
    return CompiledStatisticalTables();
}

StatisticalTableSet& Tables() {
    static StatisticalTableSet tables = BuiltIn();
    return tables;
}

std::string Quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

std::string BuiltInNote() {
    return "; built-in values are used.";
}

// The shipped files are about 15 KB; a file far larger is no table, and the reading stops there.
constexpr std::uintmax_t kMaxTableFileBytes = 1 << 20;

// Half a unit in the last digit a number text prints ("0.15865" 0.000005, "1.5e-07" 0.05e-07):
// how far the value it stands for may lie from the number printed.
double HalfUnitOfLastDigit(const std::string& token) {
    const std::size_t e = token.find_first_of("eE");
    const std::string mantissa = token.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    int exponent = 0;
    if (e != std::string::npos) {
        const ParsedNumber p = ParseNumber(token.substr(e + 1));
        if (p.valid) exponent = static_cast<int>(p.value);
    }
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// Reads up to `needed` numbers, each with half a unit of its last printed digit. Returns an
// error text (without the file name) or nothing.
std::optional<std::string> ReadNumbers(const std::filesystem::path& file, std::size_t needed,
                                       std::vector<double>& numbers,
                                       std::vector<double>& halfUnits) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::string("was not found");
    if (std::filesystem::is_directory(file, ec)) return std::string("is a folder, not a file");
    if (!std::filesystem::is_regular_file(file, ec))
        return std::string("is not a regular file (a device or a pipe)");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxTableFileBytes)
        return "is larger than " + std::to_string(kMaxTableFileBytes >> 10) + " KB";
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("cannot be opened");

    constexpr std::size_t kMaxTokenLength = 64; // longer than any number written in full
    std::string token;
    auto takeToken = [&]() -> std::optional<std::string> {
        if (token.size() > kMaxTokenLength)
            return "holds a text of more than " + std::to_string(kMaxTokenLength) +
                   " characters at number " + std::to_string(numbers.size() + 1) +
                   ", which is not a number";
        const bool comma = token.find(',') != std::string::npos;
        const ParsedNumber p = ParseNumber(token);
        if (comma || !p.valid)
            return "holds \"" + token + "\" at number " + std::to_string(numbers.size() + 1) +
                   ", which is not a number";
        numbers.push_back(p.value);
        halfUnits.push_back(HalfUnitOfLastDigit(token));
        token.clear();
        return std::nullopt;
    };
    char c;
    std::uintmax_t read = 0;
    while (numbers.size() < needed && in.get(c)) {
        if (++read > kMaxTableFileBytes)
            return "is larger than " + std::to_string(kMaxTableFileBytes >> 10) + " KB";
        const bool blank =
            c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        if (!blank) {
            if (token.size() <= kMaxTokenLength) token += c;
            continue;
        }
        if (!token.empty())
            if (auto error = takeToken()) return error;
    }
    if (in.bad()) return std::string("cannot be read");
    if (numbers.size() < needed && !token.empty())
        if (auto error = takeToken()) return error;
    if (numbers.size() < needed)
        return "holds " + std::to_string(numbers.size()) + " numbers, " + std::to_string(needed) +
               " are needed";
    return std::nullopt;
}

bool AllFinite(const std::vector<double>& v) {
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

std::optional<std::string> CheckNormalTail(const NormalTailRows& t, const NormalTailRows& builtIn) {
    for (int i = 1; i <= 601; ++i)
        if (!(t[0][i] >= 0.0 && t[0][i] <= 1.0))
            return std::string("holds a tail probability outside 0 to 1");
    for (int i = 2; i <= 601; ++i) {
        if (t[0][i] < t[0][i - 1]) continue;
        // Of the two values out of order, the one farther from the built-in table is the altered
        // one: a value made smaller breaks the order with the next, one made larger with the
        // previous. Entry i holds z = (i - 1) / 100.
        const int at =
            std::fabs(t[0][i - 1] - builtIn[0][i - 1]) > std::fabs(t[0][i] - builtIn[0][i]) ? i - 1
                                                                                            : i;
        return "holds tail probabilities that do not descend (" + GeneralNumberText(t[0][at]) +
               " at z = " + FormatNumber((at - 1) / 100.0, 2) + " where the table has " +
               GeneralNumberText(builtIn[0][at]) + ")";
    }
    for (int i = 1; i <= 601; ++i)
        if (!(t[1][i] >= 0.0)) return std::string("holds a negative normal curve height");
    for (int k = 2; k <= kNormalCurvePoints; ++k)
        if (!(t[1][k] > t[1][k - 1]))
            return std::string("holds normal curve heights that do not rise from z = -4 to 0");
    return std::nullopt;
}

std::optional<std::string> CheckAndersonDarling(const AndersonDarlingRows& t) {
    if (!(t[0][0] <= 0.0))
        return std::string("does not start at a statistic of 0 or below (it starts at ") +
               GeneralNumberText(t[0][0]) + ")";
    for (int i = 1; i < kAndersonDarlingPoints; ++i)
        if (!(t[0][i] > t[0][i - 1])) return std::string("holds statistics that do not ascend");
    if (!(t[0][kAndersonDarlingPoints - 1] >= 1.035))
        return std::string("ends below a statistic of 1.035");
    for (int i = 0; i < kAndersonDarlingPoints; ++i)
        if (!(t[1][i] >= 0.0 && t[1][i] <= 1.0))
            return std::string("holds a p-value outside 0 to 1");
    for (int i = 1; i < kAndersonDarlingPoints; ++i)
        if (!(t[1][i] < t[1][i - 1])) return std::string("holds p-values that do not descend");
    return std::nullopt;
}

std::optional<std::string> CheckVarianceRatio(const VarianceRatioRows& t) {
    for (int i = 1; i < kVarianceRatioPoints; ++i)
        if (!(t[0][i] > t[0][i - 1]))
            return std::string("holds degrees of freedom that do not ascend");
    for (int row : {kOneSidedRatioRow, kTwoSidedRatioRow}) {
        if (!(t[row][kVarianceRatioPoints - 1] <= 1.0))
            return "holds variance ratios in row " + std::to_string(row) + " that end above 1";
        for (int i = 1; i < kVarianceRatioPoints; ++i)
            if (!(t[row][i] <= t[row][i - 1]))
                return "holds variance ratios in row " + std::to_string(row) +
                       " that do not descend";
    }
    return std::nullopt;
}

// Where the numbers of a file differ from the built-in values by more than the digits printed
// allow. The built-in values are within about 1e-12 (relative) of the exact ones and the shipped
// files print 16 to 17 digits, so a relative 1e-9 is allowed besides; a changed digit beyond
// that is a corrupt file, not a rounding.
std::optional<std::string> CompareWithBuiltIn(const std::vector<double>& numbers,
                                              const std::vector<double>& halfUnits,
                                              const std::vector<double>& builtIn) {
    for (std::size_t k = 0; k < numbers.size() && k < builtIn.size(); ++k) {
        const double allowed = std::max(halfUnits[k], 1e-9 * std::fabs(builtIn[k]));
        if (!(std::fabs(numbers[k] - builtIn[k]) <= allowed))
            return "holds " + GeneralNumberText(numbers[k]) + " at number " +
                   std::to_string(k + 1) + " where the table has " + GeneralNumberText(builtIn[k]);
    }
    return std::nullopt;
}

template <typename Fill, typename Check>
void LoadOne(const std::filesystem::path& file, std::size_t needed,
             const std::vector<double>& builtIn, Fill fill, Check check,
             std::vector<std::string>& messages) {
    std::vector<double> numbers, halfUnits;
    numbers.reserve(needed);
    halfUnits.reserve(needed);
    std::optional<std::string> error = ReadNumbers(file, needed, numbers, halfUnits);
    if (!error && !AllFinite(numbers)) error = "holds a number too large for the program";
    if (!error)
        error =
            fill(numbers, check, [&] { return CompareWithBuiltIn(numbers, halfUnits, builtIn); });
    if (error) messages.push_back("The table file " + Quoted(file) + " " + *error + BuiltInNote());
}

} // namespace

const NormalTailRows& NormalTailTable() {
    return Tables().normalTail;
}
const AndersonDarlingRows& AndersonDarlingTable() {
    return Tables().andersonDarling;
}
const VarianceRatioRows& VarianceRatioTable() {
    return Tables().varianceRatio;
}

std::vector<std::string> LoadStatisticalTables(const std::filesystem::path& folder) {
    return LoadStatisticalTables(folder, Tables());
}

std::vector<std::string> LoadStatisticalTables(const std::filesystem::path& folder,
                                               StatisticalTableSet& tables) {
    std::vector<std::string> messages;
    const StatisticalTableSet& builtIn = BuiltIn();

    // The built-in tables in the order of each file's numbers.
    std::vector<double> normal, anderson, ratios;
    for (int i = 1; i <= 601; ++i) {
        normal.push_back(builtIn.normalTail[0][i]);
        normal.push_back(builtIn.normalTail[1][i]);
    }
    for (int i = 0; i < kAndersonDarlingPoints; ++i) {
        anderson.push_back(builtIn.andersonDarling[0][i]);
        anderson.push_back(builtIn.andersonDarling[1][i]);
    }
    for (int i = 0; i < kVarianceRatioPoints; ++i)
        for (int row = 0; row < kVarianceRatioRows; ++row)
            ratios.push_back(builtIn.varianceRatio[row][i]);

    LoadOne(
        folder / "n", 2 * 601, normal,
        [&](const std::vector<double>& v, auto check, auto same) -> std::optional<std::string> {
            NormalTailRows t{};
            for (int i = 1; i <= 601; ++i) {
                t[0][i] = v[2 * (i - 1)];
                t[1][i] = v[2 * (i - 1) + 1];
            }
            if (auto e = check(t, builtIn.normalTail)) return e;
            if (auto e = same()) return e;
            tables.normalTail = t;
            return std::nullopt;
        },
        CheckNormalTail, messages);

    LoadOne(
        folder / "a", 2 * kAndersonDarlingPoints, anderson,
        [&](const std::vector<double>& v, auto check, auto same) -> std::optional<std::string> {
            AndersonDarlingRows t{};
            for (int i = 0; i < kAndersonDarlingPoints; ++i) {
                t[0][i] = v[2 * i];
                t[1][i] = v[2 * i + 1];
            }
            if (auto e = check(t)) return e;
            if (auto e = same()) return e;
            tables.andersonDarling = t;
            return std::nullopt;
        },
        CheckAndersonDarling, messages);

    LoadOne(
        folder / "x", std::size_t{kVarianceRatioRows} * kVarianceRatioPoints, ratios,
        [&](const std::vector<double>& v, auto check, auto same) -> std::optional<std::string> {
            VarianceRatioRows t{};
            for (int i = 0; i < kVarianceRatioPoints; ++i)
                for (int row = 0; row < kVarianceRatioRows; ++row)
                    t[row][i] = v[std::size_t(i) * kVarianceRatioRows + row];
            if (auto e = check(t)) return e;
            if (auto e = same()) return e;
            tables.varianceRatio = t;
            return std::nullopt;
        },
        CheckVarianceRatio, messages);

    return messages;
}

double NormalTailLookup(double z) {
    return NormalTailLookup(z, Tables().normalTail);
}

double NormalTailLookup(double z, const NormalTailRows& table) {
    if (std::isnan(z)) return 0.5; // no statistic: no evidence either way
    // Beyond z = 5.985 the tail is below 1.1e-9; the table's last interval is not used.
    if (std::fabs(std::nearbyint(100.0 * z)) >= 599.0) return 1e-9;
    const double d = std::fabs(100.0 * z) + 1.0;
    const int l = static_cast<int>(std::nearbyint(d)); // halves to even; 1 <= l <= 599
    return table[0][l] + (table[0][l + 1] - table[0][l]) * (d - l);
}

} // namespace statrix
