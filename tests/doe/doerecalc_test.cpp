// The recalculation in DOE mode: the factorial table is coded and the responses are grouped by
// level before the column statistics run, so ColumnStats holds the level-group means.
#include "doe/fullfactorial.h"
#include "doefixture.h"
#include "pipeline/recalculate.h"
#include "pipeline/subsystemmodels.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix {
namespace {

using testing::Interaction;

const FixedWidthMeasure kFont;

class DoeRecalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, models, kFont);
        ASSERT_TRUE(SwitchMode(*ws, ModeDoe, kFont));
        // 2 x 2 factorial, two replicates: rows 2 to 9; A 1 2 1 2 1 2 1 2, B 1 1 2 2 1 1 2 2.
        ASSERT_EQ(GenerateFullFactorial(*ws, {2, 2}, 2), "");
        const char* responses[] = {"10", "20", "30", "40", "12", "22", "32", "42"};
        for (int k = 2; k <= 9; ++k) Type(1, k, responses[k - 2]);
    }
    void Type(int col, int row, const std::string& text) {
        ws->data.InputTable.SetCell(col, row, text);
        MarkCellEdited(*ws, TableId::Input, col, row);
    }
    void Recalc() {
        RecalcHooks hooks;
        hooks.showMessage = [this](const std::string& m) { messages.push_back(m); };
        Recalculate(*ws, models, kFont, hooks);
    }
    const ColumnResults& Stat(int c) const {
        return ws->analysis.ColumnStats[static_cast<std::size_t>(c)];
    }
    std::unique_ptr<Workspace> ws;
    SubsystemModels models;
    std::vector<std::string> messages;
};

TEST_F(DoeRecalcTest, ColumnStatsHoldTheLevelGroupMeans) {
    models.doe.interactions.rows = {Interaction("A", 1, "B", 2)};
    Recalc();
    EXPECT_TRUE(messages.empty());
    // All, A1, A2, B1, B2, then the cells (1,1), (2,1), (1,2), (2,2).
    const double means[] = {26, 21, 31, 16, 36, 11, 21, 31, 41};
    for (int c = 1; c <= 9; ++c) {
        EXPECT_DOUBLE_EQ(Stat(c).summary.mean.value(), means[c - 1]) << "analysis column " << c;
        EXPECT_EQ(Stat(c).summary.n, c == 1 ? 8 : c <= 5 ? 4 : 2) << c;
    }
    EXPECT_DOUBLE_EQ(Stat(6).summary.sd.value(), std::sqrt(2.0));
    EXPECT_EQ(Stat(10).summary.n, 0);
    EXPECT_EQ(ws->tables.LevelStrip.Cell(1, 1), "A");
    EXPECT_EQ(ws->tables.LevelStrip.Cell(8, 2), "2 - 2");
    EXPECT_EQ(ws->data.InputTable.Cell(1, 2), "10.00");
}

TEST_F(DoeRecalcTest, EditsOfTheFactorialTableAndBlockedLevelsRegroup) {
    Recalc();
    EXPECT_DOUBLE_EQ(Stat(2).summary.mean.value(), 21);
    // Run 1 moves from A = 1 to A = 2: the groups change though no response did, and "2" is
    // now A's first level.
    ws->tables.FactorialTable.SetCell(1, 2, "2");
    Recalc();
    EXPECT_EQ(ws->tables.LevelStrip.Cell(1, 2), "2");
    EXPECT_DOUBLE_EQ(Stat(2).summary.mean.value(), 26.8);
    EXPECT_EQ(Stat(2).summary.n, 5);
    EXPECT_DOUBLE_EQ(Stat(3).summary.mean.value(), 74.0 / 3);

    models.doe.blocked.SetBlocked(2, 2, true); // B = 2: rows 4, 5, 8, 9
    Recalc();
    EXPECT_EQ(Stat(1).summary.n, 4);
    EXPECT_DOUBLE_EQ(Stat(1).summary.mean.value(), 16);
    EXPECT_EQ(Stat(5).summary.n, 0);
}

TEST_F(DoeRecalcTest, TheInputExtentIsThatOfTheInputCellsNotOfTheGroups) {
    Type(2, 5, "7");
    Recalc();
    Recalc();
    EXPECT_EQ(ws->data.InputExtent.rows, 9);
    EXPECT_EQ(ws->data.InputExtent.columns, 10);
    EXPECT_EQ(ws->analysis.AnalysisExtent.rows, 1005); // column B's value of run 4
}

TEST_F(DoeRecalcTest, TooManyLevelsAreReportedAndTheGroupsStayInRange) {
    for (int k = 2; k <= 102; ++k) ws->tables.FactorialTable.SetCell(3, k, "t" + std::to_string(k));
    Recalc();
    EXPECT_EQ(messages, std::vector<std::string>{kTooManyLevelsMessage});
    EXPECT_LE(ws->analysis.AnalysisExtent.columns, MaxGroupColumn);
    EXPECT_DOUBLE_EQ(Stat(1).summary.mean.value(), 26);
}

TEST(GrrRecalcTest, TheTwoFactorColumnsOfGrrModeAreGrouped) {
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    SubsystemModels models;
    ASSERT_TRUE(SwitchMode(*ws, ModeDoe, kFont));
    ws->tables.FactorialTable.SetCell(5, 2, "hidden in GRR mode");
    ASSERT_TRUE(SwitchMode(*ws, ModeGrr, kFont));
    // Parts 1 to 3 by operators 1 and 2, two trials: rows 2 to 13.
    ASSERT_EQ(GenerateFullFactorial(*ws, {3, 2}, 2), "");
    for (int k = 2; k <= 13; ++k) {
        ws->data.InputTable.SetCell(1, k, std::to_string(k));
        MarkCellEdited(*ws, TableId::Input, 1, k);
    }
    Recalculate(*ws, models, kFont);
    EXPECT_EQ(ws->tables.FactorialExtent.columns, 2);
    // 3 parts, 2 operators and their 6 part-by-operator cells, which GRR mode groups from the
    // first recalculation on.
    EXPECT_EQ(models.doe.coding.levelTotal, 11);
    EXPECT_EQ(ws->tables.LevelStrip.Cell(5, 1), "B");
    EXPECT_EQ(ws->tables.LevelStrip.Cell(6, 1), "int A - B");
    EXPECT_EQ(ws->tables.LevelStrip.Cell(12, 1), "");
    // Part 1 is in rows 2, 5, 8, 11.
    EXPECT_DOUBLE_EQ(ws->analysis.ColumnStats[2].summary.mean.value(), 6.5);
    EXPECT_EQ(ws->analysis.ColumnStats[2].summary.n, 4);
    EXPECT_EQ(ws->analysis.AnalysisExtent.columns, 12);
}

} // namespace
} // namespace statrix
