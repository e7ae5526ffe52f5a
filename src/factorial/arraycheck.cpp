// Balance and confounding of factor columns: every level combination of two columns (or of a
// column and an interaction) must occur, and equally often.
#include "factorial/arraycheck.h"

#include "factorial/doelimits.h"

#include <algorithm>

namespace statrix {

void ArrayMarks::Clear() {
    factorMarks.assign(MaxFactorColumns + 1, MarkNone);
    combineMarks.assign(MaxFactorColumns + 1, MarkNone);
    aliasMarks.assign(MaxFactorColumns + 1, {});
    interactionMarks.clear();
}

int ArrayMarks::Factor(int column) const {
    return column >= 0 && column < static_cast<int>(factorMarks.size())
               ? factorMarks[static_cast<std::size_t>(column)]
               : MarkNone;
}

bool ArrayMarks::Alias(int column, int row) const {
    if (column < 0 || column >= static_cast<int>(aliasMarks.size())) return false;
    const auto& rows = aliasMarks[static_cast<std::size_t>(column)];
    return row >= 0 && row < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(row)];
}

bool ArrayMarks::Interaction(int row) const {
    return row >= 0 && row < static_cast<int>(interactionMarks.size()) &&
           interactionMarks[static_cast<std::size_t>(row)];
}

namespace {

// Levels of one column (or of a combination of two) per run row, 0 where it has none.
using RowLevels = std::vector<int>;

// The mark that the combinations of two level columns give: MarkError when some combination
// never occurs, MarkUnbalanced when all occur but not equally often, else MarkNone.
// With more combination cells than rows holding both levels some cell stays empty, so only tables
// small enough to hold every combination are counted.
int CombinationMark(const RowLevels& a, int na, const RowLevels& b, int nb,
                    std::vector<int>& count) {
    const long long cells = static_cast<long long>(na) * nb;
    if (cells == 0) return MarkNone;
    long long rows = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] > 0 && b[k] > 0) ++rows;
    if (cells > rows) return MarkError;
    count.assign(static_cast<std::size_t>(cells), 0);
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] > 0 && b[k] > 0) ++count[static_cast<std::size_t>((a[k] - 1) * nb + (b[k] - 1))];
    int mark = MarkNone;
    for (int n : count) {
        if (n == 0) return MarkError;
        if (n != count[0]) mark = MarkUnbalanced;
    }
    return mark;
}

void Raise(int& mark, int result) {
    if (result == MarkError || (result == MarkUnbalanced && mark != MarkError)) mark = result;
}

// Combined level (l1 - 1) n2 + l2 of two columns per row, 0 where either is empty.
RowLevels Combined(const RowLevels& a, const RowLevels& b, int n2) {
    RowLevels c(a.size(), 0);
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] > 0 && b[k] > 0) c[k] = (a[k] - 1) * n2 + b[k];
    return c;
}

} // namespace

void CheckArray(const Workspace& ws, const FactorCoding& coding, const InteractionList& list,
                const CombinePreview& preview, ArrayMarks& marks) {
    marks.Clear();
    const int interactionRows = std::min(static_cast<int>(list.rows.size()), MaxInteractionRows);
    for (auto& rows : marks.aliasMarks) rows.assign(static_cast<std::size_t>(interactionRows), 0);
    marks.interactionMarks.assign(static_cast<std::size_t>(interactionRows), 0);

    const int columns =
        std::min({ws.tables.FactorialExtent.columns, coding.tableColumns, MaxFactorColumns});
    const int lastRow = std::min(ws.tables.FactorialExtent.rows, LastRunRow);
    std::vector<RowLevels> levels(static_cast<std::size_t>(columns + 1));
    std::vector<int> counts(static_cast<std::size_t>(columns + 1), 0);
    for (int c = 1; c <= columns; ++c) {
        auto& col = levels[static_cast<std::size_t>(c)];
        for (int k = FirstRunRow; k <= lastRow; ++k) col.push_back(coding.LevelOf(c, k));
        counts[static_cast<std::size_t>(c)] = coding.Count(c);
    }
    auto levelsOf = [&](int c) -> const RowLevels& { return levels[static_cast<std::size_t>(c)]; };
    auto countOf = [&](int c) { return counts[static_cast<std::size_t>(c)]; };
    std::vector<int> scratch;
    // Every other column against the combination of c1 and c2: its factor mark is raised and
    // `also` gets the column and its mark.
    auto againstCombination = [&](int c1, int c2, auto also) {
        const RowLevels combined = Combined(levelsOf(c1), levelsOf(c2), countOf(c2));
        const int cells = countOf(c1) * countOf(c2);
        for (int c = 1; c <= columns; ++c) {
            if (c == c1 || c == c2) continue;
            const int mark = CombinationMark(combined, cells, levelsOf(c), countOf(c), scratch);
            Raise(marks.factorMarks[static_cast<std::size_t>(c)], mark);
            also(c, mark);
        }
    };

    // 1. Pairs of factors.
    for (int p = 1; p <= columns; ++p)
        for (int q = p + 1; q <= columns; ++q) {
            const int mark =
                CombinationMark(levelsOf(p), countOf(p), levelsOf(q), countOf(q), scratch);
            Raise(marks.factorMarks[static_cast<std::size_t>(p)], mark);
            Raise(marks.factorMarks[static_cast<std::size_t>(q)], mark);
        }

    // 2. Interactions against the other factor columns.
    for (int b = 0; b < interactionRows; ++b) {
        if (!IsInteraction(list, b)) continue;
        const InteractionRow& row = list.rows[static_cast<std::size_t>(b)];
        const int c1 = row.column1;
        const int c2 = row.column2;
        if (c1 > columns || c2 > columns) continue; // a column without levels has no cells
        againstCombination(c1, c2, [&](int c, int mark) {
            if (mark == MarkError)
                marks.aliasMarks[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)] = 1;
        });
    }

    // 3. Preview of "Combine Columns": the second column disappears; columns confounded with the
    // combination disappear with it, columns it unbalances are shown.
    const int c1 = preview.first;
    const int c2 = preview.second;
    if (c1 >= 1 && c2 >= 1 && c1 <= MaxFactorColumns && c2 <= MaxFactorColumns && c1 != c2) {
        marks.factorMarks[static_cast<std::size_t>(c2)] = MarkError;
        marks.combineMarks[static_cast<std::size_t>(c2)] = MarkError;
        if (c1 <= columns && c2 <= columns) {
            againstCombination(c1, c2, [&](int c, int mark) {
                Raise(marks.combineMarks[static_cast<std::size_t>(c)], mark);
            });
        }
    }

    // 4. Interactions confounded with the same factor column.
    for (int b1 = 0; b1 < interactionRows; ++b1)
        for (int b2 = b1 + 1; b2 < interactionRows; ++b2)
            for (int c = 1; c <= columns; ++c)
                if (marks.Alias(c, b1) && marks.Alias(c, b2)) {
                    marks.interactionMarks[static_cast<std::size_t>(b1)] = 1;
                    marks.interactionMarks[static_cast<std::size_t>(b2)] = 1;
                    break;
                }
}

} // namespace statrix
