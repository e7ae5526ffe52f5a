// Level groups of the responses. The observation of response column j in run row k has the index
// (j - 1) * 1000 + k in every group, so the ten columns keep separate ranges.
#include "factorial/levelgroups.h"

#include "factorial/doelimits.h"
#include "factorial/doemodel.h"
#include "workspace/modes.h"

#include <algorithm>
#include <string>

namespace statrix {

// The last response column has the largest indices: with ten columns and a stride of 1000 they
// begin at 9000, so 9000 + LastRunRow must still be a row of the cell arrays.
static_assert((ResponseColumns - 1) * ObservationStride + LastRunRow < ArrayRows,
              "observation indices fit the cell arrays");
static_assert(MaxGroupColumn <= MaxAnalysisColumns, "level groups fit the analysis columns");

BlockedLevels::BlockedLevels() {
    Clear();
}

bool BlockedLevels::IsBlocked(int column, int level) const {
    return column >= 1 && column <= MaxFactorColumns && level >= 1 && level <= MaxLevelsPerFactor &&
           flags_[static_cast<std::size_t>(column)][static_cast<std::size_t>(level)] != 0;
}

// Changes the flag only. BlockedCount keeps its former number until CountBlocked runs, and
// operator== compares those counts as well.
void BlockedLevels::SetBlocked(int column, int level, bool blocked) {
    if (column < 1 || column > MaxFactorColumns || level < 1 || level > MaxLevelsPerFactor) return;
    // Stored as exactly 1, the value CountBlocked and FollowLevelTexts search for.
    flags_[static_cast<std::size_t>(column)][static_cast<std::size_t>(level)] = blocked ? 1 : 0;
}

void BlockedLevels::CountBlocked() {
    for (int c = 1; c <= MaxFactorColumns; ++c) {
        const auto& f = flags_[static_cast<std::size_t>(c)];
        counts_[static_cast<std::size_t>(c)] = static_cast<int>(std::count(f.begin(), f.end(), 1));
    }
}

int BlockedLevels::BlockedCount(int column) const {
    return column >= 1 && column <= MaxFactorColumns ? counts_[static_cast<std::size_t>(column)]
                                                     : 0;
}

void BlockedLevels::Clear() {
    // Entry 0 stays unused, so that columns and levels counted from 1 index the arrays directly.
    flags_.assign(MaxFactorColumns + 1, {});
    counts_.assign(MaxFactorColumns + 1, 0);
}

void BlockedLevels::ClearColumn(int column) {
    if (column < 1 || column > MaxFactorColumns) return;
    flags_[static_cast<std::size_t>(column)] = {};
    counts_[static_cast<std::size_t>(column)] = 0;
}

void BlockedLevels::RemoveColumn(int column) {
    if (column < 1 || column > MaxFactorColumns) return;
    // Erasing shifts the later columns left: when column 3 is removed, the flags of column 4
    // become those of column 3. The empty entry added at the end keeps the MaxFactorColumns + 1
    // entries the range checks rely on.
    flags_.erase(flags_.begin() + column);
    flags_.emplace_back();
    counts_.erase(counts_.begin() + column);
    counts_.push_back(0);
}

void BlockedLevels::FollowLevelTexts(const FactorCoding& before, const FactorCoding& after) {
    const int columns = std::min(before.tableColumns, MaxFactorColumns);
    for (int c = 1; c <= columns; ++c) {
        auto& flags = flags_[static_cast<std::size_t>(c)];
        if (std::find(flags.begin(), flags.end(), 1) == flags.end()) continue;
        const auto levelNamed = [c](const FactorCoding& coding, const std::string& text) {
            for (int l = 1; l <= coding.Count(c); ++l)
                if (coding.LevelName(c, l) == text) return l;
            return 0;
        };
        // Collected apart from the old flags: if levels 1 and 2 swap texts and only 1 is blocked,
        // writing in place would set flag 2 before the loop reads it and then block level 1 again.
        std::array<std::uint8_t, MaxLevelsPerFactor + 1> moved{};
        for (int l = 1; l <= std::min(before.Count(c), MaxLevelsPerFactor); ++l) {
            if (flags[static_cast<std::size_t>(l)] == 0) continue;
            int now = levelNamed(after, before.LevelName(c, l));
            // With levels A, B, C and B blocked, a table coded again as A, X, C keeps the block on
            // level 2, as X is new. Coded as A, C it ends the block, because C was already a level
            // before.
            if (now == 0 && l <= after.Count(c) && levelNamed(before, after.LevelName(c, l)) == 0)
                now = l; // renamed in place
            if (now >= 1 && now <= MaxLevelsPerFactor) moved[static_cast<std::size_t>(now)] = 1;
        }
        flags = moved;
    }
}

// The steps build on one another: the exclusions must stand before the observations are placed,
// and the interaction cells copy from column 1. The statistics of the filled columns are not
// calculated here.
void GroupByLevels(Workspace& ws, const DoeModel& model) {
    const FactorCoding& coding = model.coding;
    const InteractionList& list = model.interactions;
    const int factors = std::min(coding.tableColumns, MaxFactorColumns);
    const int lastRow = std::min(LastRunRow, static_cast<int>(ws.analysis.ExcludedRows.size()) - 1);

    // 1. Runs holding a blocked level are excluded.
    std::fill(ws.analysis.ExcludedRows.begin(), ws.analysis.ExcludedRows.end(), 0);
    for (int k = FirstRunRow; k <= lastRow; ++k)
        if (model.HoldsBlockedLevel(k)) ws.analysis.ExcludedRows[static_cast<std::size_t>(k)] = 1;

    // 2. and 3. All chosen observations into column 1 and the groups of their factor levels.
    ws.analysis.CellValid.Fill(0);
    ws.analysis.AnalysisExtent = {2, 2};
    auto put = [&ws](int column, int index, double value) {
        if (column < 1 || column > MaxGroupColumn) return;
        ws.analysis.CellValues(column, index) = value;
        ws.analysis.CellValid(column, index) = 1;
        ws.analysis.AnalysisExtent.columns = std::max(ws.analysis.AnalysisExtent.columns, column);
        ws.analysis.AnalysisExtent.rows = std::max(ws.analysis.AnalysisExtent.rows, index);
    };
    // "Use result Column": 0 "All", 1 to 10 "A" to "J"; any other number (a document can hold
    // one) groups all columns as "All" does.
    int chosen = ModeOf(ws).usesResultColumnChoice ? model.useResultColumn : 0;
    if (chosen < 0 || chosen > ResponseColumns) chosen = 0;
    for (int j = 1; j <= model.responseColumns; ++j) {
        if (chosen != 0 && chosen != j) continue;
        for (int k = FirstRunRow; k <= lastRow; ++k) {
            const DoeRun* run = model.RunInRow(k);
            if (run == nullptr) continue;
            const ParsedNumber& response = run->responses[static_cast<std::size_t>(j - 1)];
            if (!response.valid || ws.analysis.ExcludedRows[static_cast<std::size_t>(k)]) continue;
            // Response column 3 in run row 12 gives 2 * 1000 + 12 = 2012.
            const int i = (j - 1) * ObservationStride + k;
            const double value = response.value;
            put(1, i, value);
            for (int f = 1; f <= factors; ++f) {
                const int l = coding.LevelOf(f, k);
                // Level l has slot FirstSlot(f) + l, and slot s is column s + 1: with a first slot
                // of 3, level 2 goes to column 6. A run without a level of this factor still
                // counts in column 1.
                if (l > 0) put(coding.FirstSlot(f) + l + 1, i, value);
            }
        }
    }

    // 4. Interaction cells.
    for (int b = 0; b < static_cast<int>(list.rows.size()); ++b) {
        if (!IsInteraction(list, b)) continue;
        const InteractionRow& row = list.rows[static_cast<std::size_t>(b)];
        const int c1 = row.column1;
        const int c2 = row.column2;
        if (c1 > factors || c2 > factors) continue;
        // The cells of the levels the coding found; a record not coded against this table names
        // no cell beyond them.
        const int n1 = std::min(row.count1, coding.Count(c1));
        const int n2 = std::min(row.count2, coding.Count(c2));
        // All response columns can be passed through, since column 1 holds just the observations
        // that step 2 let in: chosen, valid and not excluded.
        for (int j = 1; j <= ResponseColumns; ++j)
            for (int k = FirstRunRow; k <= lastRow; ++k) {
                const int i = (j - 1) * ObservationStride + k;
                if (!ws.analysis.CellValid(1, i) ||
                    ws.analysis.ExcludedRows[static_cast<std::size_t>(k)])
                    continue;
                const int l1 = coding.LevelOf(c1, k);
                const int l2 = coding.LevelOf(c2, k);
                if (l1 < 1 || l2 < 1 || l1 > n1 || l2 > n2) continue;
                const long long column = InteractionSlot(row, l1, l2) + 1;
                // Checked in the wide type, so that a slot number too large for int is rejected
                // before the cast instead of wrapping to a valid column.
                if (column >= 1 && column <= MaxGroupColumn)
                    put(static_cast<int>(column), i, ws.analysis.CellValues(1, i));
            }
    }

    // 5. No stale results in the columns above the last group.
    for (int c = ws.analysis.AnalysisExtent.columns + 1; c <= MaxGroupColumn; ++c) {
        SummaryResults& s = ws.analysis.ColumnStats[static_cast<std::size_t>(c)].summary;
        s.n = 0;
        s.mean.reset();
        s.sd.reset();
    }
}

LevelGroupStats LevelGroupStatsOf(const Workspace& ws, int column) {
    LevelGroupStats stats;
    if (column < 0 || column >= static_cast<int>(ws.analysis.ColumnStats.size())) return stats;
    // A group without values has no mean, one value no sum of squares: both count as 0 here.
    const SummaryResults& s = ws.analysis.ColumnStats[static_cast<std::size_t>(column)].summary;
    stats.n = s.n;
    stats.mean = s.mean.value_or(0);
    stats.sum = s.sum;
    stats.sumSquares = s.sumSquares.value_or(0);
    return stats;
}

// The binary search needs ascending indices, which ReadLevelGroups ensures by appending in row
// order.
bool LevelGroup::Holds(int observation) const {
    return std::binary_search(index.begin(), index.end(), observation);
}

// Takes a long long so that a computed slot number can be checked before narrowing. Entry 0 exists
// but is refused.
const LevelGroup* LevelGroups::Column(long long column) const {
    return column >= 1 && column < static_cast<long long>(columns.size())
               ? &columns[static_cast<std::size_t>(column)]
               : nullptr;
}

// The column statistics must be calculated between GroupByLevels and this call, since `all` is
// copied from ColumnStats while the observations come straight from the cells.
LevelGroups ReadLevelGroups(const Workspace& ws) {
    LevelGroups groups;
    groups.all = LevelGroupStatsOf(ws, 1);
    groups.columns.resize(MaxGroupColumn + 1);
    const int last = std::min(ws.analysis.AnalysisExtent.rows, ws.analysis.CellValid.Rows() - 1);
    for (int c = 1; c <= MaxGroupColumn; ++c) {
        LevelGroup& group = groups.columns[static_cast<std::size_t>(c)];
        for (int i = 1; i <= last; ++i)
            if (ws.analysis.CellValid(c, i)) {
                group.index.push_back(i);
                group.values.push_back(ws.analysis.CellValues(c, i));
            }
    }
    return groups;
}

} // namespace statrix
