// `GroupByLevels`: the responses regrouped into level groups, one analysis column per level slot
// (slot s is analysis column s + 1): column 1 "All factors", then every factor level, then every
// interaction cell. `BlockedLevels` take their runs out of every group.
#pragma once

#include "factorial/doelimits.h"
#include "factorial/factorcoding.h"
#include "factorial/interactions.h"

#include <array>
#include <cstdint>
#include <vector>

namespace statrix {

// BlockedLevels: per factor column (1 to 63) and level (1 to 100), set when the level is blocked;
// beside it the number of blocked levels per column, counted by the Block Level window's "OK".
struct BlockedLevels {
    BlockedLevels();
    bool IsBlocked(int column, int level) const;
    void SetBlocked(int column, int level, bool blocked); // ignored outside the range
    // Counts the blocked levels of every column into `blockedCount`.
    void CountBlocked();
    int BlockedCount(int column) const;
    void Clear();
    // The blocks of one column end; `RemoveColumn` also moves those of the columns after it one
    // column to the left, as deleting a factor column moves the columns themselves.
    void ClearColumn(int column);
    void RemoveColumn(int column);
    bool operator==(const BlockedLevels&) const = default;
    // Keeps every block on its level text after the table was coded again (`before` is the coding
    // the blocks were set under): a level whose text moved to another level number, because the
    // order of first appearance changed, stays blocked under its new number. A blocked level whose
    // text is gone stays blocked when a new text now stands at its number that the column did not
    // hold before (the level was renamed); otherwise its block ends.
    void FollowLevelTexts(const FactorCoding& before, const FactorCoding& after);

private:
    std::vector<std::array<std::uint8_t, MaxLevelsPerFactor + 1>> flags_;
    std::vector<int> counts_;
};

struct DoeModel;

// Refills ExcludedRows, CellValues, CellValid and AnalysisExtent from the responses of the model's
// runs; only the response column chosen by "Use result Column" (0 for all ten) is grouped in DOE
// mode, every column in GRR mode. Slots beyond the 100th (reported by the coding) form no group.
void GroupByLevels(Workspace& ws, const DoeModel& model);

// The statistics of a level group that the DOE cores read from the column statistics.
struct LevelGroupStats {
    double n = 0;
    double mean = 0;
    double sum = 0;
    double sumSquares = 0; // the corrected sum of squares
};

// The one place the DOE cores read the column statistics of analysis column `column`.
LevelGroupStats LevelGroupStatsOf(const Workspace& ws, int column);

// One level group: its observations by index (response column j, run row k: (j - 1) * 1000 + k),
// in ascending order of the index.
struct LevelGroup {
    std::vector<int> index;
    std::vector<double> values;
    bool Holds(int observation) const;
};

// The level groups the last grouping built, as the ANOVA reads them: analysis column c at index
// c (1 "All factors", slot s at s + 1) up to MaxGroupColumn, and the statistics of "All factors".
struct LevelGroups {
    LevelGroupStats all;
    std::vector<LevelGroup> columns;
    // The group of analysis column `column`, or null outside 1 to MaxGroupColumn.
    const LevelGroup* Column(long long column) const;
};

// The level groups of the analysis columns (CellValid, CellValues up to AnalysisExtent's row).
LevelGroups ReadLevelGroups(const Workspace& ws);

} // namespace statrix
