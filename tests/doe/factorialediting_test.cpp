// Editing of the factorial table: deleting and combining factor columns, the level grid and the
// renaming of levels.
#include "doe/factorialediting.h"

#include "doe/arrayfile.h"
#include "doefixture.h"

#include <gtest/gtest.h>

#include <map>

namespace statrix {
namespace {

using testing::DoeWorkspace;
using testing::Interaction;
using testing::SetRuns;

std::vector<std::string> Column(const Workspace& ws, int col, int firstRow, int lastRow) {
    std::vector<std::string> texts;
    for (int r = firstRow; r <= lastRow; ++r)
        texts.emplace_back(ws.tables.FactorialTable.Cell(col, r));
    return texts;
}

TEST(DeleteFactorColumn, MovesTheColumnsRightOfItLeftAndEmptiesTheInteractions) {
    auto ws = DoeWorkspace();
    DoeState doe;
    SetRuns(*ws, {{"1", "a", "x"}, {"2", "b", "y"}});
    ws->tables.FactorialTable.SetCell(2, 1, "Temp");
    ws->tables.FactorialTable.SetCell(3, 1, "Time");
    doe.interactions.rows.push_back(Interaction("A", 1, "Temp", 2));

    ASSERT_TRUE(DeleteFactorColumn(*ws, doe, 2));
    EXPECT_EQ(ws->tables.FactorialTable.Cell(2, 1), "Time");
    EXPECT_EQ(Column(*ws, 2, 2, 3), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Column(*ws, 1, 2, 3), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(*ws, 3, 1, 3), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(doe.interactions.rows.empty());
    // The letters and run numbers stay where they are.
    EXPECT_EQ(ws->tables.FactorialTable.Cell(2, 0), "B");
    EXPECT_EQ(ws->tables.FactorialTable.Cell(0, 2), "1");

    // The last column of the table can go; columns outside it change nothing.
    ws->tables.FactorialTable.SetCell(MaxFactorColumns, 2, "z");
    EXPECT_TRUE(DeleteFactorColumn(*ws, doe, MaxFactorColumns));
    EXPECT_EQ(ws->tables.FactorialTable.Cell(MaxFactorColumns, 2), "");
    for (int outside : {0, -1, MaxFactorColumns + 1}) {
        EXPECT_FALSE(DeleteFactorColumn(*ws, doe, outside));
        EXPECT_EQ(Column(*ws, 1, 2, 3), (std::vector<std::string>{"1", "2"}));
    }
}

TEST(CombineFactorColumns, NumbersEveryPairOfLevelsOnceAndRemovesTheSecondColumn) {
    auto ws = DoeWorkspace();
    DoeState doe;
    // Column A with 2 levels, B with 3 levels, crossed; C is a third factor balanced against both.
    SetRuns(*ws, {{"lo", "1", "p"},
                  {"hi", "1", "q"},
                  {"lo", "2", "q"},
                  {"hi", "2", "p"},
                  {"lo", "3", "p"},
                  {"hi", "3", "q"},
                  {"lo", "", "q"}});
    const CombineOutcome outcome = CombineFactorColumns(*ws, doe, 1, 2);
    ASSERT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.deletedColumns, std::vector<int>{2});
    // (l1 - 1) * N2 + l2; a run where B is empty keeps its cell.
    EXPECT_EQ(Column(*ws, 1, 2, 8), (std::vector<std::string>{"1", "4", "2", "5", "3", "6", "lo"}));
    EXPECT_EQ(Column(*ws, 2, 2, 3), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(doe.combinePreview.first, 0);

    // A column with itself, or outside the table, changes nothing.
    for (auto [first, second] : {std::pair{1, 1}, {0, 2}, {1, 64}}) {
        EXPECT_FALSE(CombineFactorColumns(*ws, doe, first, second).changed);
        EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 3), "4");
    }
}

TEST(CombineFactorColumns, WithTheCheckTheColumnsConfoundedWithTheCombinationGoToo) {
    auto ws = DoeWorkspace();
    DoeState doe;
    ASSERT_TRUE(LoadArrayFile(*ws, std::string(STATRIX_BIN_DIR) + "l8.mtx", 1).loaded);
    ws->settings.checkArray = true;
    const CombineOutcome outcome = CombineFactorColumns(*ws, doe, 1, 2);
    ASSERT_TRUE(outcome.changed);
    // B and the column of the A x B interaction are removed, the remaining four move left.
    EXPECT_EQ(outcome.deletedColumns.size(), 2u);
    EXPECT_EQ(outcome.deletedColumns.back(), 2);
    std::map<std::string, int> counts;
    for (const std::string& text : Column(*ws, 1, 2, 9)) ++counts[text];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}}));
    for (int c = 2; c <= 5; ++c) EXPECT_FALSE(ws->tables.FactorialTable.Cell(c, 2).empty()) << c;
    EXPECT_TRUE(ws->tables.FactorialTable.Cell(6, 2).empty());
    // What is left is a clean array: the 4-level column is balanced against the others.
    CodeFactorialArray(*ws, doe);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(doe.marks.Factor(c), MarkNone) << c;
}

TEST(LevelGrid, ShowsTheNamesAndTheFirstElevenLevelsOfEachFactor) {
    auto ws = DoeWorkspace();
    DoeState doe;
    std::vector<std::vector<std::string>> runs;
    for (int i = 1; i <= 12; ++i) runs.push_back({std::to_string(i), i % 2 ? "a" : "b"});
    SetRuns(*ws, runs);
    ws->tables.FactorialTable.SetCell(2, 1, "Operator");
    CodeFactorialArray(*ws, doe);
    const LevelGrid grid = LevelGridOf(doe.coding);
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[1].size(), 12u); // "A" and levels 1 to 11
    EXPECT_EQ(grid[1][0], "A");
    EXPECT_EQ(grid[1][11], "11");
    EXPECT_EQ(grid[2], (std::vector<std::string>{"Operator", "a", "b"}));
}

TEST(RenameLevels, RenamesTheLevelsOfOneColumnOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> newNames; // levels 1 and 2 of column A
        std::vector<std::string> columnA;
    };
    const Case cases[] = {
        {"one level", {"low", "2"}, {"low", "2", "low", "2"}},
        {"swapped", {"2", "1"}, {"2", "1", "2", "1"}},
        {"emptied", {"", "2"}, {"", "2", "", "2"}},
    };
    for (const Case& tc : cases) {
        auto ws = DoeWorkspace();
        DoeState doe;
        SetRuns(*ws, {{"1", "1"}, {"2", "1"}, {"1", "2"}, {"2", "2"}});
        CodeFactorialArray(*ws, doe);
        LevelGrid grid = LevelGridOf(doe.coding);
        grid[1][1] = tc.newNames[0];
        grid[1][2] = tc.newNames[1];
        grid[1][0] = "ignored";
        EXPECT_TRUE(RenameLevels(*ws, doe.coding, grid)) << tc.what;
        EXPECT_EQ(Column(*ws, 1, 2, 5), tc.columnA) << tc.what;
        EXPECT_EQ(Column(*ws, 2, 2, 5), (std::vector<std::string>{"1", "1", "2", "2"})) << tc.what;
        EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 1), "") << tc.what;
    }
}

TEST(RenameLevels, LevelsBeyondTheGridAndAShortGridKeepTheirTexts) {
    auto ws = DoeWorkspace();
    DoeState doe;
    std::vector<std::vector<std::string>> runs;
    for (int i = 1; i <= 12; ++i) runs.push_back({std::to_string(i)});
    SetRuns(*ws, runs);
    CodeFactorialArray(*ws, doe);
    LevelGrid grid = LevelGridOf(doe.coding);
    for (std::size_t l = 1; l < grid[1].size(); ++l) grid[1][l] = "x";
    EXPECT_TRUE(RenameLevels(*ws, doe.coding, grid));
    EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 12), "x");  // level 11
    EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 13), "12"); // level 12 is not in the grid

    // A grid that lacks factors or levels renames nothing it does not hold.
    EXPECT_FALSE(RenameLevels(*ws, doe.coding, LevelGrid{}));
    EXPECT_FALSE(RenameLevels(*ws, doe.coding, LevelGrid{{}, {"A"}}));
}

} // namespace
} // namespace statrix
