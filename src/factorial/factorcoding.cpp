// Level coding of the factorial table (first appearance from the top numbers the levels).
#include "factorial/factorcoding.h"

#include "factorial/doelimits.h"

#include <algorithm>
#include <unordered_map>

namespace statrix {

const char* const kTooManyLevelsMessage = "Amount of levels is too high.";

namespace {

// The readers return references, so the empty result needs an object that outlives the call.
const std::string kNoText;

} // namespace

int FactorCoding::LevelOf(int column, int row) const {
    if (column < 0 || column >= static_cast<int>(levelOf.size())) return 0;
    const auto& levels = levelOf[static_cast<std::size_t>(column)];
    return row >= 0 && row < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(row)]
                                                             : 0;
}

int FactorCoding::Count(int column) const {
    return column >= 1 && column < static_cast<int>(factors.size())
               ? factors[static_cast<std::size_t>(column)].count
               : 0;
}

int FactorCoding::FirstSlot(int column) const {
    return column >= 1 && column < static_cast<int>(factors.size())
               ? factors[static_cast<std::size_t>(column)].firstSlot
               : 0;
}

const std::string& FactorCoding::Name(int column) const {
    return column >= 1 && column < static_cast<int>(factors.size())
               ? factors[static_cast<std::size_t>(column)].name
               : kNoText;
}

const std::string& FactorCoding::LevelName(int column, int level) const {
    if (column < 1 || column >= static_cast<int>(factors.size())) return kNoText;
    const auto& names = factors[static_cast<std::size_t>(column)].levelNames;
    return level >= 1 && level <= static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(level - 1)]
               : kNoText;
}

// Level 0 stands both for an empty cell and for one beyond the level limit; the lookup in
// uncodedCells tells them apart.
const std::string& FactorCoding::CellText(int column, int row) const {
    if (const int level = LevelOf(column, row); level > 0) return LevelName(column, level);
    const auto uncoded = uncodedCells.find({column, row});
    return uncoded != uncodedCells.end() ? uncoded->second : kNoText;
}

// Stops at tableColumns so that derived interaction factors, stored after it, are not added in
// even when they are already present.
int FactorCoding::FactorLevelTotal() const {
    int total = 0;
    for (int c = 1; c <= tableColumns; ++c) total += Count(c);
    return total;
}

void CodeFactorLevels(Workspace& ws, FactorCoding& coding) {
    const TextGrid& table = ws.tables.FactorialTable;
    // An exclusive bound: with LastRunRow 1001 it is at most 1002, so the row loop ends at run
    // 1000.
    const int rows = std::min(table.RowCount(), LastRunRow + 1);
    const int columns = std::min(table.ColCount() - 1, MaxFactorColumns);

    // The extent starts at 2 by 2 and only grows, so even an empty table reports two factor
    // columns and run row 2. A column inside the extent can therefore have no levels.
    ws.tables.FactorialExtent = {2, 2};
    coding.factors.assign(MaxFactorColumns + 1, FactorLevels{});
    coding.levelOf.assign(MaxFactorColumns + 1,
                          std::vector<std::uint16_t>(static_cast<std::size_t>(std::max(rows, 0))));
    coding.levelTotal = 0;
    coding.tooManyLevels = false;
    coding.uncodedCells.clear();

    std::unordered_map<std::string, int> known;
    for (int j = 1; j <= MaxFactorColumns; ++j) {
        FactorLevels& factor = coding.factors[static_cast<std::size_t>(j)];
        const std::string_view typed = table.Cell(j, 1);
        factor.name = typed.empty() ? ColumnLetters(j) : std::string(typed);
        // A column the grid lacks still gets its name, but keeps a count of 0 and level 0 in every
        // row.
        if (j > columns) continue;
        // Levels are numbered per column, so the same text in two columns is two separate levels.
        known.clear();
        auto& levelOf = coding.levelOf[static_cast<std::size_t>(j)];
        const int last = std::min(rows, table.UsedRows(j));
        for (int k = FirstRunRow; k < last; ++k) {
            const std::string text(table.Cell(j, k));
            if (text.empty()) continue;
            // Done before the level is looked up, so a cell beyond the level limit still widens
            // the extent.
            ws.tables.FactorialExtent.columns = std::max(ws.tables.FactorialExtent.columns, j);
            ws.tables.FactorialExtent.rows = std::max(ws.tables.FactorialExtent.rows, k);
            const auto found = known.find(text);
            if (found != known.end()) {
                levelOf[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(found->second);
            } else if (factor.count < MaxLevelsPerFactor) {
                factor.levelNames.push_back(text);
                // Raised before the number is stored, which makes levels start at 1 and leaves 0
                // for uncoded cells. Cells "low", "high", "low" from the top get levels 1, 2, 1,
                // and levelNames holds "low" and "high".
                ++factor.count;
                known.emplace(text, factor.count);
                levelOf[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(factor.count);
                ++coding.levelTotal;
            } else {
                // Texts already known still match once the column is full; only a new text ends
                // here, and its row keeps level 0.
                coding.tooManyLevels = true;
                coding.uncodedCells.emplace(std::pair{j, k}, text);
            }
        }
    }
    // Runs after all counts are final, since each column starts where the one before it ends.
    // Counts 3, 2 and 4 give firstSlot 0, 3 and 5, so level 1 of the third column has slot 6.
    for (int j = 2; j <= MaxFactorColumns; ++j)
        coding.factors[static_cast<std::size_t>(j)].firstSlot =
            coding.factors[static_cast<std::size_t>(j - 1)].firstSlot +
            coding.factors[static_cast<std::size_t>(j - 1)].count;
    coding.tableColumns = ws.tables.FactorialExtent.columns;
}

} // namespace statrix
