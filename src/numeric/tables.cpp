// The process-wide statistical tables, the normal tail lookup and the reader of the table files.
//
// File format: decimal numbers ("." as the point, read without the locale) separated by ASCII
// white space, in the order the tables fill: "n" the pairs (row 0, row 1) for i = 1..601, "a" the
// pairs (row 0, row 1) for i = 0..18, "x" the 20 values of rows 0..19 for each i = 0..136.
// A file may end right after its last value; anything after it is not read.
//
// A file is taken only when it is complete and its table is one the lookups can use (the
// searches in the Anderson-Darling and variance ratio tables rely on its end points); otherwise
// the built-in values stay and a message says which file is wrong and why.
#include "numeric/tables.h"

#include "numeric/numbertext.h"

#include <cmath>
#include <fstream>
#include <optional>

namespace statrix {

namespace {

StatisticalTableSet& Tables() {
    static StatisticalTableSet tables = BuiltInStatisticalTables();
    return tables;
}

std::string Quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

std::string BuiltInNote() {
    return "; built-in values are used.";
}

// Reads up to `needed` numbers. Returns an error text (without the file name) or nothing.
std::optional<std::string> ReadNumbers(const std::filesystem::path& file, std::size_t needed,
                                       std::vector<double>& numbers) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::string("was not found");
    if (std::filesystem::is_directory(file, ec)) return std::string("is a folder, not a file");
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
        token.clear();
        return std::nullopt;
    };
    char c;
    while (numbers.size() < needed && in.get(c)) {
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

std::optional<std::string> CheckNormalTail(const NormalTailRows& t) {
    for (int i = 1; i <= 601; ++i)
        if (!(t[0][i] >= 0.0 && t[0][i] <= 1.0))
            return std::string("holds a tail probability outside 0 to 1");
    for (int i = 1; i <= 601; ++i)
        if (!(t[1][i] >= 0.0)) return std::string("holds a negative normal curve height");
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

template <typename Fill, typename Check>
void LoadOne(const std::filesystem::path& file, std::size_t needed, Fill fill, Check check,
             std::vector<std::string>& messages) {
    std::vector<double> numbers;
    numbers.reserve(needed);
    std::optional<std::string> error = ReadNumbers(file, needed, numbers);
    if (!error && !AllFinite(numbers)) error = "holds a number too large for the program";
    if (!error) error = fill(numbers, check);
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

    LoadOne(
        folder / "n", 2 * 601,
        [&](const std::vector<double>& v, auto check) -> std::optional<std::string> {
            NormalTailRows t{};
            for (int i = 1; i <= 601; ++i) {
                t[0][i] = v[2 * (i - 1)];
                t[1][i] = v[2 * (i - 1) + 1];
            }
            if (auto e = check(t)) return e;
            tables.normalTail = t;
            return std::nullopt;
        },
        CheckNormalTail, messages);

    LoadOne(
        folder / "a", 2 * kAndersonDarlingPoints,
        [&](const std::vector<double>& v, auto check) -> std::optional<std::string> {
            AndersonDarlingRows t{};
            for (int i = 0; i < kAndersonDarlingPoints; ++i) {
                t[0][i] = v[2 * i];
                t[1][i] = v[2 * i + 1];
            }
            if (auto e = check(t)) return e;
            tables.andersonDarling = t;
            return std::nullopt;
        },
        CheckAndersonDarling, messages);

    LoadOne(
        folder / "x", std::size_t{kVarianceRatioRows} * kVarianceRatioPoints,
        [&](const std::vector<double>& v, auto check) -> std::optional<std::string> {
            VarianceRatioRows t{};
            for (int i = 0; i < kVarianceRatioPoints; ++i)
                for (int row = 0; row < kVarianceRatioRows; ++row)
                    t[row][i] = v[std::size_t(i) * kVarianceRatioRows + row];
            if (auto e = check(t)) return e;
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
