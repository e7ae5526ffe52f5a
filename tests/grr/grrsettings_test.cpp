// The settings rows of the GrrTable: the settings read from the cells (comma decimals, the
// replacements of invalid entries, the tolerance width) and the cells written back from them in
// normal form; and the run plan of the Generate GRR window.
#include "grr/grrplan.h"
#include "grr/grrsettings.h"
#include "presentation/grrtable.h"

#include "workspace/workspaceactions.h"

#include <gtest/gtest.h>

#include <memory>

namespace statrix {
namespace {

// One table row of the test: the four texts typed into the settings cells, then what those cells
// must show after a read and a rewrite. An empty shown limit means that no usable limit was read.
struct SettingsCase {
    const char* minTol;
    const char* maxTol;
    const char* minP;
    const char* sigma;
    // The cells afterwards and the settings they give.
    const char* minTolShown;
    const char* maxTolShown;
    const char* minPShown;
    const char* sigmaShown;
    // Upper limit minus lower limit, for example 7.25 - 2.5 = 4.75. It is 0 when a limit is
    // missing or the two are in the wrong order, although the limits themselves stay in their
    // cells.
    double width;
};

TEST(GrrSettingsRows, ReadAndAreRewrittenInNormalForm) {
    const SettingsCase cases[] = {
        {"", "", "0.05", "6.00", "", "", "0.05", "6", 0},
        {"10", "12", "0,1", "6", "10", "12", "0.1", "6", 2},
        // Invalid entries take the start-up values 0.05 and 6.
        {"12", "10", "1", "0", "12", "10", "0.05", "6", 0}, // upper below lower: no width
        {"10", "", "0", "", "10", "", "0.05", "6", 0},      // one limit: no width
        {"abc", "1,5", "-0.2", "-1", "", "1.5", "0.05", "6", 0},
        {"-0.00001", "2.50000", "x", "5.15", "-0.00001", "2.5", "0.05", "5.15", 2.50001},
        {"1e-7", "3", "0.999", "1e3", "1e-07", "3", "0.999", "1000", 3 - 1e-7},
        {" 2,5 ", "7,25", " 0,01", "5,15", "2.5", "7.25", "0.01", "5.15", 4.75},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(std::string(c.minTol) + " | " + c.maxTol + " | " + c.minP + " | " + c.sigma);
        TextGrid grr(GrrTableColumns, GrrTableRows);
        // Cells are addressed by column, then row: the limits sit in column 1 and "Min p" and
        // "Sigma" in column 3, each to the right of its label.
        grr.SetCell(1, 1, c.minTol);
        grr.SetCell(1, 2, c.maxTol);
        grr.SetCell(3, 1, c.minP);
        grr.SetCell(3, 2, c.sigma);
        grr.SetCell(4, 9, "old result");
        // The typed texts have to be read before the write, which replaces them in the same cells.
        const GrrSettings s = ReadGrrSettings(grr);
        WriteGrrSettings(grr, s);
        EXPECT_EQ(grr.Cell(1, 1), c.minTolShown);
        EXPECT_EQ(grr.Cell(1, 2), c.maxTolShown);
        EXPECT_EQ(grr.Cell(3, 1), c.minPShown);
        EXPECT_EQ(grr.Cell(3, 2), c.sigmaShown);
        EXPECT_EQ(grr.Cell(0, 1), "Minimum Tol.");
        EXPECT_EQ(grr.Cell(0, 2), "Maximum Tol.");
        EXPECT_EQ(grr.Cell(2, 1), "Min p");
        EXPECT_EQ(grr.Cell(2, 2), "Sigma");
        EXPECT_EQ(grr.Cell(4, 9), "") << "results are cleared";
        EXPECT_DOUBLE_EQ(s.toleranceWidth, c.width);
        // The setting must agree with the number shown, so a replaced entry such as "x" counts as
        // 0.05 in the settings as well as in the cell.
        EXPECT_DOUBLE_EQ(s.minP, std::stod(c.minPShown));
        EXPECT_DOUBLE_EQ(s.sigmaMultiplier, std::stod(c.sigmaShown));
        // Reading the normalised cells gives the same settings.
        const GrrSettings again = ReadGrrSettings(grr);
        // Compared exactly, unlike the width above: the rewritten text must keep enough digits to
        // give back the same double, as "1e-07" does for 1e-7.
        EXPECT_EQ(again.minTol, s.minTol);
        EXPECT_EQ(again.maxTol, s.maxTol);
        EXPECT_EQ(again.toleranceWidth, s.toleranceWidth);
        EXPECT_EQ(again.minP, s.minP);
        EXPECT_EQ(again.sigmaMultiplier, s.sigmaMultiplier);
    }
}

class GrrPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        // The mode is set first because ApplyModeShape receives nothing but the workspace to take
        // it from.
        ws->settings.mode = ModeGrr;
        ApplyModeShape(*ws);
    }
    // The part and operator labels of one table row, joined by a comma. Row 1 holds the factor
    // names, runs start at row 2, and an empty row gives ",".
    std::string Run(int row) const {
        return std::string(ws->tables.FactorialTable.Cell(1, row)) + "," +
               std::string(ws->tables.FactorialTable.Cell(2, row));
    }
    std::unique_ptr<Workspace> ws;
};

TEST_F(GrrPlanTest, WritesThePlanPartMajor) {
    // Blanks around a count are accepted.
    const GrrPlanResult plan = GenerateGrrArray(*ws, "2", "2", " 2 ");
    ASSERT_TRUE(plan.written) << plan.message;
    const char* runs[] = {"1,1", "1,1", "1,2", "1,2", "2,1", "2,1", "2,2", "2,2"};
    // Replications change fastest and parts slowest, so 2 x 2 x 2 fills rows 2 to 9 and leaves row
    // 10 empty.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Run(k + 2), runs[k]) << "row " << k + 2;
    EXPECT_EQ(Run(10), ",");
    EXPECT_EQ(Run(1), "Parts,Operators");

    // 10 x 3 x 3: part 4, operator 2, replication 3 is row 2 + (3 * 3 + 1) * 3 + 2 = 34.
    ASSERT_TRUE(GenerateGrrArray(*ws, "10", "3", "3").written);
    EXPECT_EQ(Run(34), "4,2");
    // The 90 runs end at row 91, one row above the first empty one.
    EXPECT_EQ(Run(91), "10,3");
    EXPECT_EQ(Run(92), ",");
}

TEST_F(GrrPlanTest, RefusesCountsItCannotLayOut) {
    struct Case {
        const char* parts;
        const char* operators;
        const char* replications;
        const char* message;
    };
    // 10 x 10 x 11 is 1100 runs, just over the limit, while 2000000 cubed is 8e18, which a 32-bit
    // product could not hold. A count too long for an integer gets the same message as text that
    // is no number.
    const Case cases[] = {
        {"1", "3", "3", "Amount of operators, parts or replication is smaller than 2"},
        {"10", "0", "3", "Amount of operators, parts or replication is smaller than 2"},
        {"10", "3", "-2", "Amount of operators, parts or replication is smaller than 2"},
        {"10", "abc", "3", "'abc' is not a valid integer value."},
        {"2.5", "3", "3", "'2.5' is not a valid integer value."},
        {"", "3", "3", "'' is not a valid integer value."},
        {"99999999999999999999", "3", "3", "'99999999999999999999' is not a valid integer value."},
        {"10", "10", "11",
         "A plan of 10 parts, 10 operators and 11 replications has more runs than the 1000 rows "
         "of the table."},
        {"2000000", "2000000", "2000000",
         "A plan of 2000000 parts, 2000000 operators and 2000000 replications has more runs than "
         "the 1000 rows of the table."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parts) + " x " + c.operators + " x " + c.replications);
        // Cleared for each case, so that the used rows counted below come from this call.
        ws->tables.FactorialTable.Clear(1);
        const GrrPlanResult plan = GenerateGrrArray(*ws, c.parts, c.operators, c.replications);
        EXPECT_FALSE(plan.written);
        EXPECT_EQ(plan.message, c.message);
        // Only the two factor names are written.
        EXPECT_EQ(Run(1), "Parts,Operators");
        // UsedRows is the index after the last filled row, so 2 means that nothing stands below
        // the names in row 1.
        EXPECT_EQ(ws->tables.FactorialTable.UsedRows(1), 2);
    }
    // 10 x 10 x 10 fills the table exactly.
    EXPECT_TRUE(GenerateGrrArray(*ws, "10", "10", "10").written);
    // The 1000 runs take rows 2 to 1001, as the row of names does not count towards the limit.
    EXPECT_EQ(Run(1001), "10,10");
}

} // namespace
} // namespace statrix
