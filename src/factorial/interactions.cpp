// Interaction cells and slots: the first factor's level varies fastest, and the interactions
// follow each other after the last factor level.
#include "factorial/interactions.h"

#include "factorial/doelimits.h"

#include <algorithm>
#include <utility>

namespace statrix {

// Level counts are not tested here, so a row whose factor column has no levels still passes and is
// coded with 0 cells.
bool IsInteraction(const InteractionList& list, int index) {
    if (index < 0 || index >= std::min(static_cast<int>(list.rows.size()), MaxInteractionRows))
        return false;
    const InteractionRow& row = list.rows[static_cast<std::size_t>(index)];
    const int c1 = row.column1;
    const int c2 = row.column2;
    return !row.name1.empty() && !row.name2.empty() && row.name1 != row.name2 && c1 >= 1 &&
           c1 <= MaxFactorColumns && c2 >= 1 && c2 <= MaxFactorColumns && c1 != c2;
}

// With startSlot 6 and count1 3, cell (2, 2) has slot 6 + 1 + 3 = 10. The casts come before the
// sum and the product, so both are formed in 64 bits.
long long InteractionSlot(const InteractionRow& row, int l1, int l2) {
    return static_cast<long long>(row.startSlot) + (l1 - 1) +
           static_cast<long long>(l2 - 1) * row.count1;
}

std::vector<FactorChoice> FactorChoices(const FactorCoding& coding) {
    std::vector<FactorChoice> choices{{}};
    // A column inside the extent can be empty, so columns without levels are skipped; the choice
    // keeps the real column number, which may differ from its place in the list.
    for (int c = 1; c <= coding.tableColumns; ++c)
        if (coding.Count(c) > 0) choices.push_back({coding.Name(c), c});
    return choices;
}

// Needs a coding fresh from CodeFactorLevels: levelTotal is added to, not recomputed, so a second
// call on the same coding would count the cells twice.
std::vector<std::string> CodeInteractions(FactorCoding& coding, InteractionList& list) {
    // Slots count from 1: five factor levels take slots 1 to 5, and the first interaction starts
    // at 6.
    int next = coding.FactorLevelTotal() + 1;
    // Derived factors sit after the table's last used column, so a column beyond it (which holds
    // no levels) must not be read through the coding: it may hold a derived factor by now.
    const int table = coding.tableColumns;
    auto count = [&](int c) { return c <= table ? coding.Count(c) : 0; };
    auto level = [&](int c, int k) { return c <= table ? coding.LevelOf(c, k) : 0; };
    int derived = table;
    bool unused = false;
    for (int b = 0; b < static_cast<int>(list.rows.size()); ++b) {
        InteractionRow& row = list.rows[static_cast<std::size_t>(b)];
        // Cleared before the test, so a row that is no longer an interaction does not keep numbers
        // from an earlier coding or a document.
        row.startSlot1 = row.startSlot2 = row.count1 = row.count2 = row.cellCount = row.startSlot =
            0;
        if (!IsInteraction(list, b)) {
            // IsInteraction rejects every row past the limit, so the names are tested again here
            // to report only rows that someone filled in.
            if (b >= MaxInteractionRows && !row.name1.empty() && !row.name2.empty() &&
                row.name1 != row.name2)
                unused = true;
            continue;
        }
        const int c1 = row.column1;
        const int c2 = row.column2;
        const int n1 = count(c1);
        const int n2 = count(c2);
        row.startSlot1 = c1 <= table ? coding.FirstSlot(c1) : 0;
        row.startSlot2 = c2 <= table ? coding.FirstSlot(c2) : 0;
        row.count1 = n1;
        row.count2 = n2;
        row.cellCount = n1 * n2;
        row.startSlot = next;
        // Moves on by the cell count, so the slots of successive interactions neither overlap nor
        // leave gaps; an interaction with 0 cells takes none.
        next += n1 * n2;

        // The derived factor: level l has the slot "Start int" - 1 + l like any factor's.
        const auto column = static_cast<std::size_t>(++derived);
        if (coding.factors.size() <= column) coding.factors.resize(column + 1);
        if (coding.levelOf.size() <= column) coding.levelOf.resize(column + 1);
        FactorLevels& factor = coding.factors[column];
        factor = FactorLevels{};
        factor.name = "int " + row.name1 + " - " + row.name2;
        factor.count = n1 * n2;
        factor.firstSlot = row.startSlot - 1;
        factor.levelNames.reserve(static_cast<std::size_t>(n1 * n2));
        // The nesting must match the level formula below, l1 + (l2 - 1) * n1. With n1 = 3 and n2 =
        // 2, cell (2, 2) is level 5 and its name is the fifth one pushed.
        for (int l2 = 1; l2 <= n2; ++l2)
            for (int l1 = 1; l1 <= n1; ++l1)
                factor.levelNames.push_back(coding.LevelName(c1, l1) + " - " +
                                            coding.LevelName(c2, l2));
        // Column 1 supplies the row count, which CodeFactorLevels made the same for all table
        // columns.
        const std::size_t rows = coding.levelOf.size() > 1 ? coding.levelOf[1].size() : 0;
        std::vector<std::uint16_t> levelOf(rows, 0);
        for (std::size_t k = 0; k < rows; ++k) {
            const int l1 = level(c1, static_cast<int>(k));
            const int l2 = level(c2, static_cast<int>(k));
            // A run missing either factor keeps level 0. Each factor has at most 100 levels, so
            // the largest cell number is 10000 and fits 16 bits.
            if (l1 > 0 && l2 > 0) levelOf[k] = static_cast<std::uint16_t>(l1 + (l2 - 1) * n1);
        }
        coding.levelOf[column] = std::move(levelOf);
        coding.levelTotal += n1 * n2;
    }
    if (!unused) return {};
    return {"Only the first " + std::to_string(MaxInteractionRows) +
            " rows of the interaction list are used; the interactions below them are ignored."};
}

// Corrects only the names' columns; slots and counts are left as they are until CodeInteractions
// runs. Searches end at tableColumns, so a derived factor is never taken for a table factor.
std::vector<std::string> MatchInteractionNames(const FactorCoding& coding, InteractionList& list) {
    std::vector<std::string> messages;
    const auto hasLevels = [&](int c) {
        return c >= 1 && c <= coding.tableColumns && coding.Count(c) > 0;
    };
    // The factor column of `name`, when exactly one column with levels carries it; else 0.
    const auto columnNamed = [&](const std::string& name) {
        int found = 0;
        for (int c = 1; c <= coding.tableColumns; ++c) {
            if (!hasLevels(c) || coding.Name(c) != name) continue;
            // A second match makes the name ambiguous, and 0 sends the caller on to the stored
            // column.
            if (found) return 0;
            found = c;
        }
        return found;
    };
    const int rows = std::min(static_cast<int>(list.rows.size()), MaxInteractionRows);
    for (int b = 0; b < rows; ++b) {
        InteractionRow& row = list.rows[static_cast<std::size_t>(b)];
        if (row.name1.empty() || row.name2.empty() || row.name1 == row.name2) continue;
        bool found = true;
        // Each pair points into the row, so a corrected column is written straight back to it.
        for (const auto& [name, column] :
             {std::pair{&row.name1, &row.column1}, {&row.name2, &row.column2}}) {
            // A stored column that already carries the name is kept, even when other columns share
            // that name.
            if (hasLevels(*column) && coding.Name(*column) == *name) continue;
            if (const int named = columnNamed(*name)) {
                *column = named;
            } else if (!hasLevels(*column)) {
                found = false;
            }
        }
        // Both names can be resolved and still end on one column: if the first keeps renamed
        // column 3 and the second is found in column 3, the row is rejected.
        if (found && row.column1 != row.column2) continue;
        // Zero columns make IsInteraction fail, which keeps the row out of later coding.
        row.column1 = 0;
        row.column2 = 0;
        messages.push_back("The interaction \"" + row.name1 + " - " + row.name2 + "\" in row " +
                           std::to_string(b + 1) +
                           " of the interaction list names a factor the factorial table does "
                           "not hold; it is not used.");
    }
    return messages;
}

std::array<std::string, InteractionGridColumns> InteractionGridTexts(const InteractionList& list,
                                                                     int index) {
    // Grid columns 3 to 10 show the numbers of an interaction, its two factor columns first.
    static constexpr std::pair<int, int InteractionRow::*> numberColumns[] = {
        {3, &InteractionRow::column1},    {4, &InteractionRow::column2},
        {5, &InteractionRow::startSlot1}, {6, &InteractionRow::startSlot2},
        {7, &InteractionRow::count1},     {8, &InteractionRow::count2},
        {9, &InteractionRow::cellCount},  {10, &InteractionRow::startSlot},
    };
    std::array<std::string, InteractionGridColumns> texts;
    if (index < 0 || index >= static_cast<int>(list.rows.size())) return texts;
    const InteractionRow& row = list.rows[static_cast<std::size_t>(index)];
    texts[1] = row.name1;
    texts[2] = row.name2;
    // A half-filled row shows its names but no row number or figures, so stale numbers from a
    // document stay hidden.
    if (!IsInteraction(list, index)) return texts;
    texts[0] = std::to_string(index + 1);
    for (const auto& [column, number] : numberColumns)
        texts[static_cast<std::size_t>(column)] = std::to_string(row.*number);
    return texts;
}

int InteractionGridRowCount(const InteractionList& list) {
    int last = 0;
    for (int b = 0; b < static_cast<int>(list.rows.size()); ++b)
        if (IsInteraction(list, b)) last = b + 1;
    return last + 2;
}

} // namespace statrix
