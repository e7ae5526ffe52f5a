// The "% Cp Cpk" and "Correlation" groups of the result table: their cells and marks as the
// capability and correlation steps leave them.
#include "presentation/resulttable.h"

#include "analysis/comparison.h"
#include "analysis/correlation.h"

#include "data/comparison_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace statrix {
namespace {

// Checks the cells and marks that WriteCapabilityCells and WriteCorrelationCells put into the
// result table from a given row on. The capability test sets the statistics by hand, so it tests
// the display alone. The correlation tests mostly type columns and a "Compare with" letter, run
// Recalc to fill Stat, and then write the cells. Marks are cleared before each group of cells is
// written, so that one left by an earlier case cannot pass for a new one.
class CapabilityGroupTest : public testdata::WorkspaceFixture {};

TEST_F(CapabilityGroupTest, DisplayRulesAndMarks) {
    constexpr int kRow = 20;
    // One percent is 10000 PPM, so 0.05 reads 500 PPM and 0.1 reads 1000 PPM; 0.11 is already
    // shown as a percentage. A normality p of 0.05 counts as not normal, 0.5 as normal.
    const struct {
        const char* upper;
        const char* lower;
        double percent;
        double normalityP;
        const char* percentText;
        const char* cpText;
        const char* cpkText;
        bool red;
    } cases[] = {
        {"13", "7", 0.05, 0.5, "500 PPM", "1.00", "1.00", false},
        {"13", "7", 0.1, 0.5, "1000 PPM", "1.00", "1.00", false},
        {"13", "7", 0.11, 0.5, "0.11", "1.00", "1.00", false},
        {"", "7", 12.345, 0.5, "12.35", "", "1.00", false},  // only "Min Tol.": no Cp
        {"13", "", 12.345, 0.05, "12.35", "", "1.00", true}, // not normal: all three red
        {"", "", 0, 0.05, "", "", "", false},                // no tolerance: empty, unmarked
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.percentText);
        // Rows 2 and 3 of the settings hold the upper and the lower tolerance.
        ws->tables.ResultTable.SetCell(1, 2, tc.upper);
        ws->tables.ResultTable.SetCell(1, 3, tc.lower);
        Stat(1).summary.n = 30;
        // Cp and Cpk are 1 in every case, also where a tolerance is absent, so an empty cell shows
        // that the writer looks at the tolerances and not only at the results.
        Stat(1).capability = CapabilityResults{tc.percent, 1, 1};
        Stat(1).normality = NormalityResults{0, tc.normalityP};
        for (int k = 0; k < 3; ++k) ws->analysis.ResultMarks[1][kRow + k].clear();
        WriteCapabilityCells(*ws, kRow);
        EXPECT_EQ(Result(1, kRow), tc.percentText);
        EXPECT_EQ(Result(1, kRow + 1), tc.cpText);
        EXPECT_EQ(Result(1, kRow + 2), tc.cpkText);
        // The red case marks its empty Cp cell as well.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Mark(1, kRow + k), tc.red ? "r" : "");
    }
    // A column with a single value shows three empty cells.
    ws->tables.ResultTable.SetCell(1, 2, "13");
    // The other results stay as the last case left them, and the upper tolerance is back: only n =
    // 1 can empty the cells.
    Stat(1).summary.n = 1;
    WriteCapabilityCells(*ws, kRow);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Result(1, kRow + k), "");
}

class CorrelationGroupTest : public testdata::WorkspaceFixture {
protected:
    // Four rows from here: r, the count of pairs, p and the regression text.
    static constexpr int kRow = 20;
    // Formats what Stat(2) holds at the moment and computes nothing, so tests may change the
    // result between Recalc and this call.
    void WriteCells() {
        for (int k = 0; k < 4; ++k) ws->analysis.ResultMarks[2][kRow + k].clear();
        WriteCorrelationCells(*ws, kRow);
    }
};

TEST_F(CorrelationGroupTest, PerfectLine) {
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "5"});
    TypeColumn(2, std::vector<std::string>{"2", "4", "6", "8", "10"});
    // Row 0 is "Compare with": column 2 is compared with A. The compared column is X and the
    // reference Y, hence a slope of 0.5 and not 2.
    TypeSetting(2, 0, "A");
    Recalc();
    // Compared exactly: a perfect line must give r = 1 without a rounding error, and p = 0 with
    // it.
    EXPECT_EQ(Stat(2).correlation.value().r, 1);
    EXPECT_EQ(Stat(2).correlation.value().p, 0);
    WriteCells();
    EXPECT_EQ(Result(2, kRow), "1.000");
    EXPECT_EQ(Result(2, kRow + 1), "0");
    EXPECT_EQ(Result(2, kRow + 2), "<0.01"); // p = 0
    EXPECT_EQ(Mark(2, kRow + 2), "y");
    EXPECT_EQ(Result(2, kRow + 3), "0.50X + 0.00"); // A = 0.5·B + 0
}

TEST_F(CorrelationGroupTest, RegressionTextWritesTheOperator) {
    // A = 0.5·B + a: the sign of a stands between the terms, also where a rounds to 0.00.
    const struct {
        // The sign comes from the value before rounding: -0.0005 reads "- 0.00", not "+ 0.00".
        double intercept;
        const char* text;
    } cases[] = {
        {0.12, "0.50X + 0.12"},
        {-0.0005, "0.50X - 0.00"},
        {-2, "0.50X - 2.00"},
    };
    TypeColumn(2, std::vector<double>{2, 4, 6, 8, 10});
    TypeSetting(2, 0, "A");
    for (const auto& tc : cases) {
        std::vector<double> a;
        for (double b : {2, 4, 6, 8, 10}) a.push_back(0.5 * b + tc.intercept);
        // Only the reference is typed again; the result of column 2 must follow it all the same.
        TypeColumn(1, a);
        Recalc();
        WriteCells();
        EXPECT_EQ(Result(2, kRow + 3), tc.text) << tc.intercept;
    }
}

TEST_F(CorrelationGroupTest, OnlyRowsWithBothValuesArePaired) {
    // Row 5 lacks B, row 6 lacks A and row 8 has text in A, so these three drop out as whole rows.
    TypeColumn(1, std::vector<std::string>{"3", "-1", "5", "-2", "5", "", "1", "abc"});
    TypeColumn(2, std::vector<std::string>{"3", "1", "4", "1", "", "9", "2", "6"});
    TypeSetting(2, 0, "A");
    Recalc();
    // Pairs in rows 1 to 4 and 7: (3,3) (1,-1) (4,5) (1,-2) (2,1).
    const double x[] = {3, 1, 4, 1, 2}, y[] = {3, -1, 5, -2, 1};
    // The reference result comes from the same pairs passed directly, B as x and A as y. Here Sxy
    // = 14.8 and Sxx = 6.8, so the slope is 2.176 and the intercept 1.2 - 2.176 · 2.2 = -3.588.
    const CorrelationResult ref = Correlate(x, y, 5);
    EXPECT_EQ(Stat(2).correlation.value().pairs, 5);
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().r, ref.r);
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().slope, ref.slope);
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().intercept, ref.intercept);
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().p, CorrelationP(ref.r, 5));
    // The text expected below has a fixed minus sign and relies on this; it reads "2.18X - 3.59".
    EXPECT_LT(ref.intercept, 0);
    WriteCells();
    EXPECT_EQ(Result(2, kRow + 3),
              FormatNumber(ref.slope, 2) + "X - " + FormatNumber(-ref.intercept, 2));
    // Needed and present counts are equal, which is the limit case of enough.
    EXPECT_EQ(PairsNeeded(ref.r), 5);
    EXPECT_EQ(Result(2, kRow + 1), "5"); // enough pairs: no count needed shown
    EXPECT_EQ(Mark(2, kRow + 2), "y");

    // Three complete pairs only: no result, the group stays empty.
    TypeColumn(2, std::vector<std::string>{"3", "1", "4", "", "", "9", "", "6"});
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "5", "", "7"});
    Recalc();
    // The result of the five pairs above must not survive.
    EXPECT_FALSE(Stat(2).correlation);
    WriteCells();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Result(2, kRow + k), "");
}

TEST_F(CorrelationGroupTest, OtherModesAndChangedReference) {
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "6"});
    TypeColumn(2, std::vector<std::string>{"2", "3", "1", "5", "4"});
    TypeColumn(3, std::vector<std::string>{"5", "3", "4", "1", "2"});
    TypeSetting(2, 0, "A");
    Recalc();
    // The second run meets unchanged data, so the change of reference below starts from a settled
    // result.
    Recalc();
    const double rA = Stat(2).correlation.value().r;
    // Compared with C instead, no data changed: the pair is new and is computed.
    TypeSetting(2, 0, "C");
    Recalc();
    // r goes from about 0.575 against A to -0.9 against C.
    EXPECT_NE(Stat(2).correlation.value().r, rA);
    const double x[] = {2, 3, 1, 5, 4}, y[] = {5, 3, 4, 1, 2};
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().r, Correlate(x, y, 5).r);
    // Outside Basic mode the group is empty.
    ws->settings.mode = ModeWeibull;
    // Called on its own, without Recalc: the step itself has to remove the result left from Basic
    // mode.
    ComputeCorrelation(ws->settings, ws->analysis);
    EXPECT_FALSE(Stat(2).correlation);
    WriteCells();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Result(2, kRow + k), "");
}

TEST_F(CorrelationGroupTest, PairsCellShowsTheNeededCount) {
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "6"});
    TypeColumn(2, std::vector<std::string>{"2", "3", "1", "5", "4"});
    TypeSetting(2, 0, "A");
    // Gives Stat(2) a correlation to overwrite. Recalc is not run again in the loop, as it would
    // replace the counts set there.
    Recalc();
    const struct {
        double pairs, needed;
        const char* text;
        const char* mark;
    } cases[] = {{20, 30, "20 (30)", "o"}, {30, 30, "30", ""}, {40, 14, "40", ""}};
    // The needed count appears in brackets, with the mark "o", only while it exceeds the pairs: 20
    // of 30 does, 30 of 30 does not.
    for (const auto& tc : cases) {
        Stat(2).correlation.value().pairs = tc.pairs;
        Stat(2).correlation.value().pairsNeeded = tc.needed;
        WriteCells();
        EXPECT_EQ(Result(2, kRow + 1), tc.text);
        EXPECT_EQ(Mark(2, kRow + 1), tc.mark);
    }
}

} // namespace
} // namespace statrix
