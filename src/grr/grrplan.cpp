// The run plan of a crossed gauge study.
#include "grr/grrplan.h"

#include "factorial/doelimits.h"

#include <charconv>

namespace statrix {

const char* const kGrrCountsTooSmallMessage =
    "Amount of operators, parts or replication is smaller than 2";

namespace {

// A whole number, blanks around it allowed.
bool ReadCount(const std::string& text, long long& value) {
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

GrrPlanEntry ReadGrrPlan(const std::string& parts, const std::string& operators,
                         const std::string& replications) {
    long long counts[3] = {};
    const std::string* texts[3] = {&parts, &operators, &replications};
    for (int i = 0; i < 3; ++i)
        if (!ReadCount(*texts[i], counts[i]))
            return {std::nullopt, "'" + *texts[i] + "' is not a valid integer value."};
    const long long p = counts[0], o = counts[1], r = counts[2];
    if (p < 2 || o < 2 || r < 2) return {std::nullopt, kGrrCountsTooSmallMessage};
    // Each count is at least 2, so a product beyond the table is caught before it can overflow.
    if (p > MaxRuns || o > MaxRuns || r > MaxRuns || p * o * r > MaxRuns)
        return {std::nullopt, "A plan of " + std::to_string(p) + " parts, " + std::to_string(o) +
                                  " operators and " + std::to_string(r) +
                                  " replications has more runs than the 1000 rows of the table."};
    return {GrrPlan{static_cast<int>(p), static_cast<int>(o), static_cast<int>(r)}, {}};
}

GrrPlanResult GenerateGrrArray(Workspace& ws, const std::string& parts,
                               const std::string& operators, const std::string& replications) {
    ws.tables.FactorialTable.SetCell(1, 1, "Parts");
    ws.tables.FactorialTable.SetCell(2, 1, "Operators");

    const GrrPlanEntry entry = ReadGrrPlan(parts, operators, replications);
    if (!entry.plan) return {false, entry.message};
    const GrrPlan& plan = *entry.plan;
    int row = FirstRunRow;
    for (int part = 1; part <= plan.parts; ++part)
        for (int op = 1; op <= plan.operators; ++op)
            for (int k = 1; k <= plan.replications; ++k, ++row) {
                ws.tables.FactorialTable.SetCell(1, row, std::to_string(part));
                ws.tables.FactorialTable.SetCell(2, row, std::to_string(op));
            }
    // The plan replaces the whole study plan: part and operator labels left below it from an
    // earlier, larger plan would pair old runs with the measurements still standing there.
    ws.tables.FactorialTable.ClearColumn(1, row);
    ws.tables.FactorialTable.ClearColumn(2, row);
    return {true, {}};
}

} // namespace statrix
