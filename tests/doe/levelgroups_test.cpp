// GroupByLevels: which observations land in which level group, at which index.
#include "doe/factorialediting.h"
#include "doe/fullfactorial.h"
#include "doefixture.h"
#include "factorial/doemodel.h"
#include "factorial/doestate.h"
#include "factorial/levelgroups.h"
#include "presentation/resulttable.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace statrix {
namespace {

using testing::DoeWorkspace;
using testing::Interaction;
using testing::SetResponse;
using testing::SetRuns;

// A 2 x 2 factorial (A: 1 2 1 2, B: 1 1 2 2) in rows 2 to 5, a run without levels in row 6, and
// three responses: column A 10, 20, 30, 40, 50; column B 1 to 5; column C 100 to 500.
class LevelGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = DoeWorkspace();
        SetRuns(*ws, {{"1", "1"}, {"2", "1"}, {"1", "2"}, {"2", "2"}});
        for (int k = 2; k <= 6; ++k) {
            // The responses differ by factors of ten, and their indices by column, so a value in
            // the wrong group or at the wrong index shows up in the expected maps.
            SetResponse(*ws, 1, k, 10.0 * (k - 1));
            SetResponse(*ws, 2, k, k - 1.0);
            SetResponse(*ws, 3, k, 100.0 * (k - 1));
        }
    }
    // Coding comes first because the model is read from the state it updates. Tests call this
    // again after changing blocks or interactions, so that the groups are built from the new
    // state.
    void Group() {
        CodeFactorialArray(*ws, doe);
        GroupByLevels(*ws, ReadDoeModel(*ws, doe));
    }
    // index -> value of the valid cells of analysis column c.
    std::map<int, double> Values(int c) const {
        // Only valid cells enter the map, so comparing whole maps also catches a cell that should
        // not be in the group.
        std::map<int, double> v;
        for (int i = 0; i < ws->analysis.CellValid.Rows(); ++i)
            if (ws->analysis.CellValid(c, i)) v[i] = ws->analysis.CellValues(c, i);
        return v;
    }
    std::unique_ptr<Workspace> ws;
    DoeState doe;
};

TEST_F(LevelGroupTest, AllColumnsPoolIntoEveryGroupAtSeparateIndices) {
    Group();
    // 5 runs times 3 responses: the run without levels in row 6 belongs to no level group but
    // still counts in the column of all observations.
    EXPECT_EQ(Values(1).size(), 15u);
    // The index is (response column - 1) * 1000 + row, so column B's value in row 6 is at 1000 +
    // 6.
    EXPECT_EQ(Values(1).at(1006), 5.0);
    // Slot 1 (A = 1) is analysis column 2: runs 1 and 3 of all three responses.
    EXPECT_EQ(Values(2), (std::map<int, double>{
                             {2, 10}, {4, 30}, {1002, 1}, {1004, 3}, {2002, 100}, {2004, 300}}));
    EXPECT_EQ(Values(5), (std::map<int, double>{
                             {4, 30}, {5, 40}, {1004, 3}, {1005, 4}, {2004, 300}, {2005, 400}}));
    // One column for all observations plus two levels each of A and B; the last row is column C's
    // row 6, 2 * 1000 + 6.
    EXPECT_EQ(ws->analysis.AnalysisExtent.columns, 5);
    EXPECT_EQ(ws->analysis.AnalysisExtent.rows, 2006);
}

TEST_F(LevelGroupTest, UseResultColumnGroupsOnlyThatColumn) {
    ws->settings.useResultColumn = 3;
    Group();
    // Column C keeps its offset of 2000 even when it is the only response grouped.
    EXPECT_EQ(Values(1), (std::map<int, double>{
                             {2002, 100}, {2003, 200}, {2004, 300}, {2005, 400}, {2006, 500}}));
    EXPECT_EQ(Values(3), (std::map<int, double>{{2003, 200}, {2005, 400}}));
}

TEST_F(LevelGroupTest, InteractionCellsAndBlockedLevels) {
    ws->settings.useResultColumn = 1;
    doe.interactions.rows = {Interaction("A", 1, "B", 2)};
    Group();
    // Cells (1,1), (2,1), (1,2), (2,2) in slots 5 to 8, analysis columns 6 to 9.
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(Values(6 + cell), (std::map<int, double>{{cell + 2, 10.0 * (cell + 1)}}));

    doe.blocked.SetBlocked(1, 2, true); // A = 2: runs 2 and 4
    Group();
    EXPECT_EQ(ws->analysis.ExcludedRows[3], 1);
    EXPECT_EQ(ws->analysis.ExcludedRows[5], 1);
    EXPECT_EQ(ws->analysis.ExcludedRows[6], 0); // a run without levels is never excluded
    EXPECT_EQ(Values(1), (std::map<int, double>{{2, 10}, {4, 30}, {6, 50}}));
    EXPECT_TRUE(Values(3).empty());
    // B = 1 holds rows 2 and 3, and row 3 is excluded through its level of A: a block on one
    // factor thins the groups of the others.
    EXPECT_EQ(Values(4), (std::map<int, double>{{2, 10}}));
    EXPECT_TRUE(Values(7).empty());
    EXPECT_TRUE(Values(9).empty());
    // Column 9, the cell (2,2), is now empty, so the extent ends at the cell (1,2) in column 8.
    // The empty columns 3 and 7 keep their places.
    EXPECT_EQ(ws->analysis.AnalysisExtent.columns, 8);
}

// Each case blocks A = 180 as level 2, edits the table and codes it again. The block must follow
// the level to its new number or new name, and must vanish when the column is deleted or combined.
TEST(BlockedLevels, ABlockStaysWithItsLevelText) {
    const struct {
        const char* what;
        std::function<void(Workspace&, DoeState&)> edit;
        std::vector<int> blockedLevelsOfA; // level numbers of column A blocked afterwards
        std::vector<int> excludedRows;
    } cases[] = {
        {"run 1 typed as 180: 180 becomes level 1",
         [](Workspace& ws, DoeState&) { ws.tables.FactorialTable.SetCell(1, 2, "180"); },
         {1},
         {2, 3, 5}},
        {"180 renamed Hot",
         [](Workspace& ws, DoeState&) {
             // Both runs of the level change together, so the block passes to the new text and the
             // same rows stay excluded.
             for (int r : {3, 5}) ws.tables.FactorialTable.SetCell(1, r, "Hot");
         },
         {2},
         {3, 5}},
        {"column A deleted",
         [](Workspace& ws, DoeState& doe) { DeleteFactorColumn(ws, doe, 1); },
         {},
         {}},
        {"A and B combined",
         [](Workspace& ws, DoeState& doe) { CombineFactorColumns(ws, doe, 1, 2); },
         {},
         {}},
    };
    for (const auto& tc : cases) {
        auto ws = DoeWorkspace();
        SetRuns(*ws, {{"150", "1"}, {"180", "1"}, {"150", "2"}, {"180", "2"}});
        DoeState doe;
        // Level numbers exist only after coding, so this call must precede the block on level 2;
        // the second call, after the edit, renumbers the levels.
        CodeFactorialArray(*ws, doe);
        doe.blocked.SetBlocked(1, 2, true); // A = 180
        tc.edit(*ws, doe);
        CodeFactorialArray(*ws, doe);
        GroupByLevels(*ws, ReadDoeModel(*ws, doe));
        std::vector<int> blocked, excluded;
        // All level numbers are scanned, so a block left behind on an old number would be found
        // too.
        for (int l = 1; l <= MaxLevelsPerFactor; ++l)
            if (doe.blocked.IsBlocked(1, l)) blocked.push_back(l);
        for (int r = 2; r <= 5; ++r) {
            if (ws->analysis.ExcludedRows[static_cast<std::size_t>(r)]) excluded.push_back(r);
            // An excluded run is written in red.
            const bool red = InputCellStyle(*ws, 1, r).text == Rgb{255, 0, 0};
            EXPECT_EQ(red, ws->analysis.ExcludedRows[static_cast<std::size_t>(r)] != 0)
                << tc.what << r;
        }
        EXPECT_EQ(blocked, tc.blockedLevelsOfA) << tc.what;
        EXPECT_EQ(excluded, tc.excludedRows) << tc.what;
        EXPECT_FALSE(doe.blocked.IsBlocked(2, 2)) << tc.what;
    }
}

TEST_F(LevelGroupTest, StaleStatisticsAboveTheLastGroupAreCleared) {
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        ws->analysis.ColumnStats[static_cast<std::size_t>(c)].summary.mean = 7;
        ws->analysis.ColumnStats[static_cast<std::size_t>(c)].summary.n = 7;
    }
    Group();
    // Grouping leaves the statistics of the five columns in use alone, so the planted 7 survives
    // there; column 6 is the first one cleared.
    EXPECT_EQ(ws->analysis.ColumnStats[5].summary.mean.value(), 7);
    EXPECT_FALSE(ws->analysis.ColumnStats[6].summary.mean);
    EXPECT_EQ(ws->analysis.ColumnStats[101].summary.n, 0);
}

TEST_F(LevelGroupTest, SlotsBeyondTheLimitFormNoGroup) {
    // A holds 100 levels, so B's levels would take slots 101 and 102.
    for (int k = 2; k <= 101; ++k) {
        // Rows 2 to 101 give 100 different texts, which fill slots 1 to 100, that is analysis
        // columns 2 to 101.
        ws->tables.FactorialTable.SetCell(1, k, "a" + std::to_string(k));
        ws->tables.FactorialTable.SetCell(2, k, k % 2 ? "odd" : "even");
        SetResponse(*ws, 1, k, k);
    }
    // The interaction's cells come after B's levels, so they lie beyond the limit as well.
    doe.interactions.rows = {Interaction("A", 1, "B", 2)};
    Group();
    EXPECT_EQ(ws->analysis.AnalysisExtent.columns, MaxGroupColumn);
    EXPECT_EQ(Values(101), (std::map<int, double>{{101, 101}})); // level 100 of A
    for (int c = MaxGroupColumn + 1; c <= MaxAnalysisColumns; ++c)
        ASSERT_TRUE(Values(c).empty()) << c;
}

} // namespace
} // namespace statrix
