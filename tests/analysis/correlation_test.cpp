// Correlation and regression between a column and its compared column: r, slope, intercept,
// the p of r, the pairs needed, and the "Correlation" cells with their marks.
#include "analysis/comparison.h"
#include "analysis/correlation.h"
#include "numeric/distributions.h"

#include "data/comparison_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace statrix {
namespace {

using testdata::ExpectRelative;
using testdata::Grid;

// Expected values computed exactly by tests/data/comparison_reference.py (fractions.Fraction
// for the sums, mpmath at 50 digits for the root and the t tail with k − 2 df).
struct CorrelationCase {
    const char* name;
    std::vector<double> x, y;
    double r, slope, intercept, p;
};

std::vector<CorrelationCase> Cases() {
    auto lineWithNoise = [](std::vector<double> x, const std::vector<double>& e, double b,
                            double a) {
        for (size_t i = 0; i < x.size(); ++i) x[i] = b * x[i] + a + e[i];
        return x;
    };
    const std::vector<double> x1 = Grid(1, 3000, 1000000.0, 0.37, 500);
    const std::vector<double> x3 = Grid(9, 40, -5.0, 0.5, 30);
    return {
        {"linear", x1, lineWithNoise(x1, Grid(8, 3000, 0.0, 0.37, 300), 2.0, -1500000.0),
         0.9579005496541414, 1.9949065186765527, -1494850.471270036, 0},
        {"unrelated", Grid(3, 3500, -50.0, 0.25, 401), Grid(4, 3500, -40.0, 0.2, 500),
         -0.013772117435905444, -0.013719541319725418, 9.2913270070292029, 0.41534881214843755},
        {"small", x3, lineWithNoise(x3, Grid(10, 40, -3.0, 0.5, 16), 0.25, 0.0),
         0.35490992068402177, 0.22991709548313322, 0.84317824471126357, 0.024628196835176915},
    };
}

TEST(CorrelationTest, AgreesWithExactReference) {
    for (const CorrelationCase& tc : Cases()) {
        const CorrelationResult r = Correlate(tc.x.data(), tc.y.data(), tc.x.size());
        ASSERT_TRUE(r.defined) << tc.name;
        EXPECT_EQ(r.pairs, tc.x.size());
        ExpectRelative(tc.r, r.r, 1e-10, std::string(tc.name) + " r");
        ExpectRelative(tc.slope, r.slope, 1e-10, std::string(tc.name) + " slope");
        ExpectRelative(tc.intercept, r.intercept, 1e-10, std::string(tc.name) + " intercept");
        // The 1e-8 stopping rule of the incomplete beta continued fraction; p underflows to 0
        // for the strong correlation.
        const double p = CorrelationP(r.r, r.pairs);
        if (tc.p == 0)
            EXPECT_LT(p, 1e-300) << tc.name;
        else
            ExpectRelative(tc.p, p, 1e-7, std::string(tc.name) + " p");
    }
}

TEST(CorrelationTest, PValueUsesPairsMinusTwoDegreesOfFreedom) {
    // r = 0.5 over 20 pairs: t = 0.5·√(18/0.75) with 18 df (reference by mpmath). With k in
    // both places the p was 0.0178.
    EXPECT_NEAR(CorrelationP(0.5, 20), 0.024769558804109693, 1e-9);
    EXPECT_EQ(CorrelationP(1, 20), 0);
    EXPECT_EQ(CorrelationP(-1, 20), 0);
}

TEST(CorrelationTest, PairsNeeded) {
    // ((z0.975 + z0.8)/atanh r)² + 3 rounded up: 29.012 → 30, 13.434 → 14; |r| = 1 uses
    // w = 1: 10.849 → 11; r = 0 needs more pairs than any column holds.
    const struct {
        double r, needed;
    } cases[] = {{0.5, 30}, {-0.5, 30}, {0.7, 14}, {1, 11}, {-1, 11}, {0, 1e9}};
    for (const auto& tc : cases) EXPECT_EQ(PairsNeeded(tc.r), tc.needed) << tc.r;
}

TEST(CorrelationTest, NoSpreadOverThePairsGivesNoResult) {
    const double x[] = {1, 1, 1, 1, 1}, y[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(Correlate(x, y, 5).defined);
    EXPECT_FALSE(Correlate(y, x, 5).defined);
    EXPECT_FALSE(Correlate(y, y, 3).defined); // fewer than 4 pairs
}

class CorrelationStepTest : public testdata::WorkspaceFixture {
protected:
    static constexpr int kRow = 20;
    void WriteCells() {
        for (int k = 0; k < 4; ++k) ws->analysis.ResultMarks[2][kRow + k].clear();
        WriteCorrelationCells(*ws, kRow, font);
    }
};

TEST_F(CorrelationStepTest, PerfectLine) {
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "5"});
    TypeColumn(2, std::vector<std::string>{"2", "4", "6", "8", "10"});
    TypeSetting(2, 0, "A");
    Recalc();
    EXPECT_EQ(Stat(2).correlation.value().r, 1);
    EXPECT_EQ(Stat(2).correlation.value().p, 0);
    WriteCells();
    EXPECT_EQ(Result(2, kRow), "1.000");
    EXPECT_EQ(Result(2, kRow + 1), "0");
    EXPECT_EQ(Result(2, kRow + 2), "0.00");
    EXPECT_EQ(Mark(2, kRow + 2), "y");
    EXPECT_EQ(Result(2, kRow + 3), "0.50X + 0.00"); // A = 0.5·B + 0
}

TEST_F(CorrelationStepTest, RegressionTextWritesTheOperator) {
    // A = 0.5·B + a: the sign of a stands between the terms, also where a rounds to 0.00.
    const struct {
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
        TypeColumn(1, a);
        Recalc();
        WriteCells();
        EXPECT_EQ(Result(2, kRow + 3), tc.text) << tc.intercept;
    }
}

TEST_F(CorrelationStepTest, OnlyRowsWithBothValuesArePaired) {
    TypeColumn(1, std::vector<std::string>{"3", "-1", "5", "-2", "5", "", "1", "abc"});
    TypeColumn(2, std::vector<std::string>{"3", "1", "4", "1", "", "9", "2", "6"});
    TypeSetting(2, 0, "A");
    Recalc();
    // Pairs in rows 1 to 4 and 7: (3,3) (1,-1) (4,5) (1,-2) (2,1).
    const double x[] = {3, 1, 4, 1, 2}, y[] = {3, -1, 5, -2, 1};
    const CorrelationResult ref = Correlate(x, y, 5);
    EXPECT_EQ(Stat(2).correlation.value().pairs, 5);
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().r, ref.r);
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().slope, ref.slope);
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().intercept, ref.intercept);
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().p, CorrelationP(ref.r, 5));
    EXPECT_LT(ref.intercept, 0);
    WriteCells();
    EXPECT_EQ(Result(2, kRow + 3),
              FormatNumber(ref.slope, 2) + "X - " + FormatNumber(-ref.intercept, 2));
    EXPECT_EQ(PairsNeeded(ref.r), 5);
    EXPECT_EQ(Result(2, kRow + 1), "5"); // enough pairs: no count needed shown
    EXPECT_EQ(Mark(2, kRow + 2), "y");

    // Three complete pairs only: no result, the group stays empty.
    TypeColumn(2, std::vector<std::string>{"3", "1", "4", "", "", "9", "", "6"});
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "5", "", "7"});
    Recalc();
    EXPECT_FALSE(Stat(2).correlation);
    WriteCells();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Result(2, kRow + k), "");
}

TEST_F(CorrelationStepTest, OtherModesAndChangedReference) {
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "6"});
    TypeColumn(2, std::vector<std::string>{"2", "3", "1", "5", "4"});
    TypeColumn(3, std::vector<std::string>{"5", "3", "4", "1", "2"});
    TypeSetting(2, 0, "A");
    Recalc();
    Recalc();
    const double rA = Stat(2).correlation.value().r;
    // Compared with C instead, no data changed: the pair is new and is computed.
    TypeSetting(2, 0, "C");
    Recalc();
    EXPECT_NE(Stat(2).correlation.value().r, rA);
    const double x[] = {2, 3, 1, 5, 4}, y[] = {5, 3, 4, 1, 2};
    EXPECT_DOUBLE_EQ(Stat(2).correlation.value().r, Correlate(x, y, 5).r);
    // Outside Basic mode the group is empty.
    ws->settings.mode = ModeWeibull;
    ComputeCorrelation(ws->settings, ws->analysis);
    EXPECT_FALSE(Stat(2).correlation);
    WriteCells();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Result(2, kRow + k), "");
}

TEST_F(CorrelationStepTest, PairsCellShowsTheNeededCount) {
    TypeColumn(1, std::vector<std::string>{"1", "2", "3", "4", "6"});
    TypeColumn(2, std::vector<std::string>{"2", "3", "1", "5", "4"});
    TypeSetting(2, 0, "A");
    Recalc();
    const struct {
        double pairs, needed;
        const char* text;
        const char* mark;
    } cases[] = {{20, 30, "20 (30)", "o"}, {30, 30, "30", ""}, {40, 14, "40", ""}};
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
