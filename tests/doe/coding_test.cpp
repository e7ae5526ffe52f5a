// Level coding of the factorial table, the interaction slots and the LevelStrip texts.
#include "doefixture.h"
#include "factorial/doestate.h"
#include "factorial/factorcoding.h"
#include "factorial/interactions.h"
#include "presentation/levelstrip.h"
#include "support/interactionrow.h"

#include <gtest/gtest.h>

namespace statrix {
namespace {

using testing::DoeWorkspace;
using testing::Interaction;
using testing::SetRuns;

TEST(CodeFactorLevels, NumbersExactTextsInOrderOfFirstAppearance) {
    auto ws = DoeWorkspace();
    // Levels are told apart by their exact text, so "1" and "1.0" are two levels, and so are "a"
    // and "A". Column 3 stays empty in every run.
    SetRuns(
        *ws,
        {{"1", "a", "", "hi"}, {"1.0", "A", "", ""}, {"1", "a", "", "lo"}, {"", "b", "", "hi"}});
    ws->tables.FactorialTable.SetCell(2, 1, "Temp");
    ws->tables.FactorialTable.SetCell(3, 1, "Unused");
    FactorCoding coding;
    CodeFactorLevels(*ws, coding);

    // A column without a name gets its letter. Column 63 is BK, as 2 * 26 + 11 = 63. A name on an
    // empty column is kept although the column has no levels.
    EXPECT_EQ(coding.Name(1), "A");
    EXPECT_EQ(coding.Name(2), "Temp");
    EXPECT_EQ(coding.Name(3), "Unused");
    EXPECT_EQ(coding.Name(63), "BK");
    EXPECT_EQ(coding.factors[1].levelNames, (std::vector<std::string>{"1", "1.0"}));
    EXPECT_EQ(coding.factors[2].levelNames, (std::vector<std::string>{"a", "A", "b"}));
    EXPECT_EQ(coding.Count(3), 0);
    EXPECT_EQ(coding.factors[4].levelNames, (std::vector<std::string>{"hi", "lo"}));
    // The expected levels of table rows 2 to 5. The last run leaves the first factor empty, which
    // gives level 0.
    const int levelsOfA[] = {1, 2, 1, 0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(coding.LevelOf(1, k + 2), levelsOfA[k]);
    EXPECT_EQ(coding.LevelOf(4, 3), 0);
    // Slots: A 1-2, B 3-5, the empty column none, D 6-7.
    EXPECT_EQ(coding.FirstSlot(2), 2);
    // FirstSlot is the slot before the factor's first one, so level l sits in slot FirstSlot + l.
    // The empty column takes no slot, and column 4 therefore starts from the same 5.
    EXPECT_EQ(coding.FirstSlot(3), 5);
    EXPECT_EQ(coding.FirstSlot(4), 5);
    // 2 + 3 + 0 + 2 levels. The extent below counts the row of names too: 1 + 4 runs = 5 rows.
    EXPECT_EQ(coding.levelTotal, 7);
    EXPECT_EQ(ws->tables.FactorialExtent.columns, 4);
    EXPECT_EQ(ws->tables.FactorialExtent.rows, 5);
}

TEST(CodeFactorLevels, AnEmptyTableHasTheSmallestExtent) {
    auto ws = DoeWorkspace();
    // A stale extent from a larger table. Coding has to shrink it, and it stops at 2 by 2 instead
    // of 0.
    ws->tables.FactorialExtent = {40, 300};
    FactorCoding coding;
    CodeFactorLevels(*ws, coding);
    EXPECT_EQ(ws->tables.FactorialExtent.columns, 2);
    EXPECT_EQ(ws->tables.FactorialExtent.rows, 2);
    EXPECT_EQ(coding.levelTotal, 0);
}

TEST(CodeFactorLevels, LevelsBeyondTheShownColumnsAreReported) {
    // The strip shows "All factors" and 98 slots: 98 levels fit, a 99th is reported instead of
    // vanishing without a word (levels 99 and 100 of a 100-level column used to).
    auto ws = DoeWorkspace();
    // Rows 2 to 99 hold 98 different texts, each equal to its row number, so level 98 is "99".
    for (int k = 2; k <= 99; ++k) ws->tables.FactorialTable.SetCell(1, k, std::to_string(k));
    DoeState doe;
    EXPECT_TRUE(CodeFactorialArray(*ws, doe).empty());
    EXPECT_EQ(doe.coding.Count(1), 98);
    WriteLevelStrip(ws->tables.LevelStrip, doe.coding, doe.interactions);
    EXPECT_EQ(ws->tables.LevelStrip.Cell(98, 2), "99"); // the strip's last column, slot 98
    // The cell of row 100 stays when row 101 is filled, so the two passes have 99 and 100 levels.
    // Both are over what the strip shows, but within what the coding counts.
    for (const int rows : {100, 101}) {
        ws->tables.FactorialTable.SetCell(1, rows, std::to_string(rows));
        EXPECT_EQ(CodeFactorialArray(*ws, doe),
                  std::vector<std::string>{"Amount of levels is too high."});
    }
    EXPECT_EQ(doe.coding.Count(1), 100);
}

// Three two-level factors named by their letters and the interaction of the first two.
class InteractionTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so edits to the list or the table do not reach the
    // next test. The three factors take slots 1 to 6, which is why the first interaction starts at
    // slot 7 in the tests below.
    void SetUp() override {
        ws = DoeWorkspace();
        SetRuns(*ws, {{"1", "1", "1"}, {"2", "1", "2"}, {"1", "2", "2"}, {"2", "2", "1"}});
        doe.interactions.rows = {Interaction("A", 1, "B", 2)};
    }
    std::unique_ptr<Workspace> ws;
    DoeState doe;
};

TEST_F(InteractionTest, CellsFollowTheFactorSlotsWithTheFirstFactorFastest) {
    EXPECT_TRUE(CodeFactorialArray(*ws, doe).empty());
    const InteractionRow& row = doe.interactions.rows[0];
    // startSlot1 and startSlot2 are the slots before the first level of each factor, 0 and 2,
    // whereas startSlot is the first cell itself: 3 * 2 factor slots + 1 = 7.
    EXPECT_EQ(row, (InteractionRow{.name1 = "A",
                                   .name2 = "B",
                                   .column1 = 1,
                                   .column2 = 2,
                                   .startSlot1 = 0,
                                   .startSlot2 = 2,
                                   .count1 = 2,
                                   .count2 = 2,
                                   .cellCount = 4,
                                   .startSlot = 7}));
    EXPECT_EQ(doe.coding.levelTotal, 10);
    WriteLevelStrip(ws->tables.LevelStrip, doe.coding, doe.interactions);
    // The cell of levels i and j is in slot 7 + (j - 1) * 2 + (i - 1), so "1 - 2" is in slot 9.
    const char* cells[] = {"1 - 1", "2 - 1", "1 - 2", "2 - 2"};
    for (int s = 7; s <= 10; ++s) {
        EXPECT_EQ(ws->tables.LevelStrip.Cell(s, 1), "int A - B");
        EXPECT_EQ(ws->tables.LevelStrip.Cell(s, 2), cells[s - 7]);
    }
    EXPECT_EQ(ws->tables.LevelStrip.Cell(0, 1), "All factors");
    EXPECT_EQ(ws->tables.LevelStrip.Cell(3, 1), "B");
    EXPECT_EQ(ws->tables.LevelStrip.Cell(3, 2), "1");
    EXPECT_EQ(ws->tables.LevelStrip.Cell(11, 1), "");
    // The derived factor after the last used column (C): its level l has slot 6 + l.
    EXPECT_EQ(doe.coding.Name(4), "int A - B");
    // The interaction also acts as a factor with 2 * 2 levels. Its FirstSlot of 6 follows the
    // convention of the other factors and is one less than startSlot.
    EXPECT_EQ(doe.coding.Count(4), 4);
    EXPECT_EQ(doe.coding.FirstSlot(4), 6);
    EXPECT_EQ(doe.coding.LevelName(4, 2), "2 - 1");
    // (2 - 1) * 2 + 1 = 3, the same order as the cells.
    EXPECT_EQ(doe.coding.LevelOf(4, 4), 3); // run 3: A = 1, B = 2

    const auto texts = InteractionGridTexts(doe.interactions, 0);
    EXPECT_EQ(texts,
              (std::array<std::string, 11>{"1", "A", "B", "1", "2", "0", "2", "2", "2", "4", "7"}));
    // Two more than the rows of the list; the six rows in the next test give 8.
    EXPECT_EQ(InteractionGridRowCount(doe.interactions), 3);
    // The derived factor in coding column 4 is not offered, so an interaction cannot be picked as
    // part of another one.
    EXPECT_EQ(FactorChoices(doe.coding).size(), 4u); // the empty item and A, B, C
}

TEST_F(InteractionTest, RowsThatAreNoInteractionTakeNoSlots) {
    doe.interactions.rows = {
        Interaction("A", 1, "", 0),   Interaction("A", 1, "A", 1),     Interaction("A", 1, "X", 0),
        Interaction("A", 1, "Z", 64), Interaction("Q", -7, "R", 5000), Interaction("A", 1, "C", 3),
    };
    doe.interactions.rows[0].startSlot = 99; // stale numbers are cleared
    EXPECT_TRUE(CodeFactorialArray(*ws, doe).empty());
    // The first five rows fail for an empty name, a factor with itself, a column of 0 and columns
    // outside the table. They get no number in the grid, and the sixth row starts at slot 7 as if
    // they were not there.
    for (int b = 0; b < 5; ++b) {
        EXPECT_FALSE(IsInteraction(doe.interactions, b)) << b;
        EXPECT_EQ(doe.interactions.rows[static_cast<std::size_t>(b)].startSlot, 0);
        EXPECT_EQ(InteractionGridTexts(doe.interactions, b)[0], "");
    }
    EXPECT_EQ(doe.interactions.rows[5].startSlot, 7);
    EXPECT_EQ(doe.coding.levelTotal, 10);
    EXPECT_EQ(InteractionGridRowCount(doe.interactions), 8);
}

TEST_F(InteractionTest, AColumnBeyondTheTableHasNoCellsEvenWhereADerivedFactorSits) {
    // A x B goes to coding column 4; A x D names the empty table column 4.
    doe.interactions.rows = {Interaction("A", 1, "B", 2), Interaction("A", 1, "D", 4)};
    EXPECT_TRUE(CodeFactorialArray(*ws, doe).empty());
    // Coding column 4 has the four levels of A x B by now. Reading its count for the empty table
    // column D would give 2 * 4 = 8 cells instead of 0.
    EXPECT_EQ(doe.interactions.rows[1].cellCount, 0);
    EXPECT_EQ(doe.coding.levelTotal, 10);
}

TEST_F(InteractionTest, OnlyTheFirstNinetyNineRowsAreUsed) {
    // Index 98 is row 99, the last one used, and index 99 is the first one left out. Both hold a
    // valid interaction, so only the position decides.
    doe.interactions.rows.assign(120, InteractionRow{});
    doe.interactions.rows[98] = Interaction("A", 1, "B", 2);
    doe.interactions.rows[99] = Interaction("A", 1, "C", 3);
    const auto messages = CodeFactorialArray(*ws, doe);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("first 99 rows"), std::string::npos);
    EXPECT_EQ(doe.interactions.rows[98].startSlot, 7);
    EXPECT_EQ(doe.interactions.rows[99].startSlot, 0);
    // 6 factor slots and the 4 cells of row 99; row 100 adds nothing.
    EXPECT_EQ(doe.coding.levelTotal, 10);
}

TEST_F(InteractionTest, StoredColumnsThatDisagreeWithTheNamesFollowTheNames) {
    ws->tables.FactorialTable.SetCell(2, 1, "Press"); // B renamed: its rows keep column 2
    // Coding again puts the new name into doe.coding, which the cases below match against.
    CodeFactorialArray(*ws, doe);
    const struct {
        const char* what;
        // The name is looked up first, and the stored column counts only when no factor has that
        // name. So A and C are put right from swapped columns, while B, now called "Press", keeps
        // column 2 because that column has levels.
        InteractionRow stored;
        int column1, column2; // after matching
        bool message;
    } cases[] = {
        {"columns swapped", Interaction("A", 3, "C", 1), 1, 3, false},
        {"columns missing", Interaction("C", 0, "A", 0), 3, 1, false},
        {"a renamed factor keeps its column", Interaction("A", 1, "B", 2), 1, 2, false},
        {"a factor nowhere", Interaction("A", 1, "Temp", 0), 0, 0, true},
        {"a column without levels", Interaction("A", 1, "Z", 7), 0, 0, true},
    };
    for (const auto& tc : cases) {
        // A new list for each case, since matching writes the columns into it. When one factor
        // cannot be found, both columns become 0, even if the other name is valid.
        InteractionList list{{tc.stored}};
        const auto messages = MatchInteractionNames(doe.coding, list);
        EXPECT_EQ(list.rows[0].column1, tc.column1) << tc.what;
        EXPECT_EQ(list.rows[0].column2, tc.column2) << tc.what;
        EXPECT_EQ(messages.size(), tc.message ? 1u : 0u) << tc.what;
        // Matching changes the columns but leaves the stored name, also for a factor that was
        // renamed.
        EXPECT_EQ(list.rows[0].name1, tc.stored.name1) << tc.what;
    }
    InteractionList list{{Interaction("A", 1, "Temp", 0)}};
    EXPECT_EQ(MatchInteractionNames(doe.coding, list),
              std::vector<std::string>{"The interaction \"A - Temp\" in row 1 of the interaction "
                                       "list names a factor the factorial table does not hold; it "
                                       "is not used."});
}

TEST(CodeInteractions, ManyLevelsAndInteractionsEndWithTheMessageAndABoundedStrip) {
    auto ws = DoeWorkspace();
    // 100 different texts in each of two columns, the most levels the coding counts for one
    // column.
    for (int k = 2; k <= 101; ++k) {
        ws->tables.FactorialTable.SetCell(1, k, "a" + std::to_string(k));
        ws->tables.FactorialTable.SetCell(2, k, "b" + std::to_string(k));
    }
    DoeState doe;
    doe.interactions.rows.assign(99, Interaction("A", 1, "B", 2));
    EXPECT_EQ(CodeFactorialArray(*ws, doe), std::vector<std::string>{kTooManyLevelsMessage});
    // Each interaction has 100 * 100 cells, so the total is 200 + 990000 = 990200. The total keeps
    // counting past the limit, and the message still comes only once.
    EXPECT_EQ(doe.coding.levelTotal, 200 + 99 * 10000);
    WriteLevelStrip(ws->tables.LevelStrip, doe.coding, doe.interactions);
    // Slot 98 still belongs to the first factor, which has 100 levels. The strip stays at 99
    // columns: column 0 and 98 slots.
    EXPECT_EQ(ws->tables.LevelStrip.Cell(98, 1), "A");
    EXPECT_EQ(ws->tables.LevelStrip.ColCount(), 99);
}

} // namespace
} // namespace statrix
