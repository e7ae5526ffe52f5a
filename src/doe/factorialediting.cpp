/*
 * Edits the factorial table by whole columns or by level names and keeps the column-numbered state
 * in `doe` in step with it. Combining first codes the table, takes level numbers and confounding
 * marks from that result, and then removes columns through the same function that deletes a single
 * one. Renaming compares cells with a coding made earlier. Nothing here codes the table again
 * after an edit, so `doe.coding` describes the old table until the caller recalculates.
 */
#include "doe/factorialediting.h"

#include "factorial/doelimits.h"

#include <algorithm>

namespace statrix {

bool DeleteFactorColumn(Workspace& ws, DoeState& doe, int column) {
    TextGrid& table = ws.tables.FactorialTable;
    const int last = std::min(MaxFactorColumns, table.ColCount() - 1);
    if (column < 1 || column > last) return false;
    for (int c = column; c < last; ++c) {
        // The longer of the two columns sets the count: with 9 stored rows in c and 5 in c + 1,
        // rows 5 to 8 of c are overwritten with empty text instead of keeping their old runs.
        const int rows = std::max(table.StoredRows(c), table.StoredRows(c + 1));
        for (int r = 1; r < std::min(rows, table.RowCount()); ++r)
            table.SetCell(c, r, table.Cell(c + 1, r));
    }
    table.ClearColumn(last, 1);
    doe.interactions.rows.clear();
    doe.blocked.RemoveColumn(column);
    ws.status.DocumentModified = true;
    return true;
}

CombineOutcome CombineFactorColumns(Workspace& ws, DoeState& doe, int first, int second) {
    CombineOutcome outcome;
    const int last = std::min(MaxFactorColumns, ws.tables.FactorialTable.ColCount() - 1);
    if (first == second || first < 1 || second < 1 || first > last || second > last) return outcome;
    // The pair is set for this one coding call, whose levels and marks are read below, and emptied
    // at once so that later codings run without a preview.
    doe.combinePreview = {first, second};
    CodeFactorialArray(ws, doe);
    doe.combinePreview = {};

    const FactorCoding& coding = doe.coding;
    const int n2 = coding.Count(second);
    const int lastRow =
        std::min(ws.tables.FactorialExtent.rows, ws.tables.FactorialTable.RowCount() - 1);
    for (int r = FirstRunRow; r <= lastRow; ++r) {
        // Levels come from the coding, not from the cells, so overwriting `first` does not disturb
        // later rows. With n2 = 3, levels 2 and 1 give (2 - 1) * 3 + 1 = 4; each pair of levels
        // gets its own number.
        const int l1 = coding.LevelOf(first, r);
        const int l2 = coding.LevelOf(second, r);
        if (l1 > 0 && l2 > 0)
            ws.tables.FactorialTable.SetCell(first, r, std::to_string((l1 - 1) * n2 + l2));
    }
    // The combined column's levels are new: no block of the first column applies to them.
    doe.blocked.ClearColumn(first);
    // A copy, widened so that index `last` is valid: `second` must go even when the check marked
    // nothing.
    std::vector<int> marks = doe.marks.combineMarks;
    if (static_cast<int>(marks.size()) <= last) marks.resize(static_cast<std::size_t>(last) + 1);
    marks[static_cast<std::size_t>(second)] = MarkError;
    // Going from the right keeps the numbers still to be visited valid, as a deletion moves only
    // the columns to its right.
    for (int c = last; c >= 1; --c) {
        if (c == first || marks[static_cast<std::size_t>(c)] != MarkError) continue;
        DeleteFactorColumn(ws, doe, c);
        outcome.deletedColumns.push_back(c);
    }
    doe.marks.Clear();
    outcome.changed = true;
    ws.status.DocumentModified = true;
    return outcome;
}

LevelGrid LevelGridOf(const FactorCoding& coding) {
    LevelGrid grid(static_cast<std::size_t>(std::max(0, coding.tableColumns)) + 1);
    for (int j = 1; j <= coding.tableColumns; ++j) {
        std::vector<std::string>& column = grid[static_cast<std::size_t>(j)];
        column.push_back(coding.Name(j));
        for (int l = 1; l <= std::min(LevelGridLevels, coding.Count(j)); ++l)
            column.push_back(coding.LevelName(j, l));
    }
    return grid;
}

bool RenameLevels(Workspace& ws, const FactorCoding& coding, const LevelGrid& grid) {
    TextGrid& table = ws.tables.FactorialTable;
    bool changed = false;
    const int columns =
        std::min({coding.tableColumns, static_cast<int>(grid.size()) - 1, table.ColCount() - 1});
    for (int j = 1; j <= columns; ++j) {
        const std::vector<std::string>& names = grid[static_cast<std::size_t>(j)];
        const int levels =
            std::min({LevelGridLevels, coding.Count(j), static_cast<int>(names.size()) - 1});
        if (levels <= 0) continue;
        const int rows = std::min(table.StoredRows(j), table.RowCount());
        for (int r = FirstRunRow; r < rows; ++r) {
            const std::string_view text = table.Cell(j, r);
            if (text.empty()) continue;
            for (int l = 1; l <= levels; ++l) {
                // The match is against the coding's names and ends at the first hit, so a cell is
                // renamed at most once and swapping two names works.
                if (text != coding.LevelName(j, l)) continue;
                const std::string& renamed = names[static_cast<std::size_t>(l)];
                if (renamed != text) {
                    table.SetCell(j, r, renamed);
                    changed = true;
                }
                break;
            }
        }
    }
    if (changed) ws.status.DocumentModified = true;
    return changed;
}

} // namespace statrix
