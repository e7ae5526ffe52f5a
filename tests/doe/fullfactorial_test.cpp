// Generated full factorials and the checks of their level list.
#include "doe/fullfactorial.h"
#include "doefixture.h"
#include "factorial/factorcoding.h"

#include <gtest/gtest.h>

namespace statrix {
namespace {

using testing::DoeWorkspace;

// Joins rows fromRow to toRow of column c, both included, with a dot for an empty cell. A
// character's position gives its row only while each level is one character long.
std::string ColumnText(const Workspace& ws, int c, int fromRow, int toRow) {
    std::string s;
    for (int r = fromRow; r <= toRow; ++r)
        s +=
            ws.tables.FactorialTable.Cell(c, r).empty() ? "." : ws.tables.FactorialTable.Cell(c, r);
    return s;
}

TEST(GenerateFullFactorial, FactorAVariesFastestAndReplicatesRepeatTheDesign) {
    auto ws = DoeWorkspace();
    // 2 x 3 levels in two replicates make 12 runs in rows 2 to 13. Row 14 is read as well, and its
    // dot shows that nothing is written past the last run.
    ASSERT_EQ(GenerateFullFactorial(*ws, {2, 3}, 2), "");
    EXPECT_EQ(ColumnText(*ws, 1, 2, 14), "121212121212.");
    EXPECT_EQ(ColumnText(*ws, 2, 2, 14), "112233112233.");
    EXPECT_EQ(ColumnText(*ws, 3, 2, 3), "..");

    auto three = DoeWorkspace();
    ASSERT_EQ(GenerateFullFactorial(*three, {2, 2, 3}, 1), "");
    EXPECT_EQ(ColumnText(*three, 1, 2, 13), "121212121212");
    EXPECT_EQ(ColumnText(*three, 2, 2, 13), "112211221122");
    EXPECT_EQ(ColumnText(*three, 3, 2, 13), "111122223333");
}

TEST(GenerateFullFactorial, AnEmptyEntryLeavesItsColumnEmptyAndTheSlotsFollowOn) {
    auto ws = DoeWorkspace();
    // The 0 does not multiply the run count: 2 x 3 = 6 runs, and column 3 changes every 2 runs as
    // if it followed column 1 directly.
    ASSERT_EQ(GenerateFullFactorial(*ws, {2, 0, 3}, 1), "");
    EXPECT_EQ(ColumnText(*ws, 2, 2, 7), "......");
    EXPECT_EQ(ColumnText(*ws, 3, 2, 7), "112233");
    FactorCoding coding;
    CodeFactorLevels(*ws, coding);
    EXPECT_EQ(coding.Count(2), 0);
    // Only A's two levels take slots before column 3, since the empty column 2 takes none.
    EXPECT_EQ(coding.FirstSlot(3), 2);
    EXPECT_EQ(coding.levelTotal, 5);
}

TEST(GenerateFullFactorial, RefusesWhatDoesNotFitTheTable) {
    const struct {
        LevelList levels;
        int replicates;
        const char* message;
    } cases[] = {
        {{10, 10}, 11, "Amount of Rows is above the maximum of 1000 now: 1100"},
        {LevelList(40, 10), 1,
         "Amount of Rows is above the maximum of 1000 now: 1" // 10^40, exactly
         "0000000000000000000000000000000000000000"},
        {[] {
             // One factor is asked for, but an entry's position is its column, so the 64th entry
             // does not fit.
             LevelList l(64, 0);
             l[63] = 2;
             return l;
         }(),
         1, "The factorial table has room for 63 factors (A to BK); 64 were asked for."},
        {{2, 11}, 1, "Wrong Input! It must be an integer 2...10"},
        {{2, 2}, 0, "The amount of replicates must be 1 or more."},
    };
    for (const auto& tc : cases) {
        auto ws = DoeWorkspace();
        // The first run's cell must still be empty afterwards: a refused design writes no levels
        // there.
        EXPECT_EQ(GenerateFullFactorial(*ws, tc.levels, tc.replicates), tc.message);
        EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 2), "");
    }
}

TEST(LevelList, RejectsCountsOutsideTwoToTenAndWarnsAboveAThousandRows) {
    std::vector<std::string> cells{"10", "10", "11"};
    LevelListCheck check = CheckLevelList(cells, 1);
    EXPECT_EQ(check.messages, std::vector<std::string>{kWrongLevelCountMessage});
    EXPECT_EQ(cells, (std::vector<std::string>{"10", "10", ""}));
    EXPECT_EQ(check.levels, (LevelList{10, 10, 0}));
    // This is not the number of runs, which would be 100 for the two tens that remain.
    EXPECT_EQ(check.rowCount, 4);

    cells = {"10", "10"};
    check = CheckLevelList(cells, 11);
    EXPECT_EQ(check.messages,
              std::vector<std::string>{"Amount of Rows is above the maximum of 1000 now: 1100"});

    cells = {"1", "", "2.5", "x", "3", ""};
    check = CheckLevelList(cells, 1);
    // "1", "2.5" and "x" give one message each and are blanked in place; empty cells give none.
    EXPECT_EQ(check.messages.size(), 3u);
    EXPECT_EQ(cells, (std::vector<std::string>{"", "", "", "", "3", ""}));
    EXPECT_EQ(check.rowCount, 7);
}

} // namespace
} // namespace statrix
