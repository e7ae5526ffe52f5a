// The DOE ANOVA of the level groups: a textbook replicated factorial to 12 digits, pooling,
// the confirmation run, blocked levels and the cases where nothing can be tested.
#include "doe/gridcopy.h"
#include "presentation/doeanovagrid.h"

#include "doefixture.h"
#include "numeric/distributions.h"
#include "pipeline/recalculate.h"
#include "pipeline/subsystemmodels.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix {
namespace {

using testing::Interaction;

const FixedWidthMeasure kFont;

// Relative error against an exact value.
double Relative(double computed, double exact) {
    return std::fabs(computed - exact) / std::fabs(exact);
}

class DoeAnovaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        models.doe = DoeState{};
        InitialiseWorkspace(*ws);
        Recalculate(*ws, models, kFont);
        ASSERT_TRUE(SwitchMode(*ws, ModeDoe, kFont));
        table = TextGrid(anova::ColumnCount, 2);
    }
    // Factor names in row 1, one run per row, one response per run in column A.
    void Study(const std::vector<std::string>& names,
               const std::vector<std::vector<std::string>>& runs, const std::vector<double>& y) {
        for (std::size_t n = 0; n < names.size(); ++n)
            ws->tables.FactorialTable.SetCell(static_cast<int>(n) + 1, 1, names[n]);
        testing::SetRuns(*ws, runs);
        for (std::size_t k = 0; k < y.size(); ++k) {
            const int row = static_cast<int>(k) + 2;
            ws->data.InputTable.SetCell(1, row, GeneralNumberText(y[k]));
            MarkCellEdited(*ws, TableId::Input, 1, row);
        }
    }
    DoeAnova Calculate() {
        Recalculate(*ws, models, kFont);
        DoeAnova result = CalculateDoeAnovaOfTable(
            ReadDoeModel(*ws, models.doe), ReadLevelGroups(*ws), table, ws->settings.decimals);
        WriteDoeAnova(table, result, ws->settings.decimals);
        return result;
    }
    // The replicated 2^2 of a chemical process (D. C. Montgomery, Design and Analysis of
    // Experiments, 8th ed., Wiley 2013, example 6.1): reactant concentration 15 or 25 %, catalyst
    // 1 or 2 pounds, yields of three replicates (plus `shift`), with the interaction of the two.
    void Montgomery61(double shift = 0) {
        const std::vector<std::vector<std::string>> cells = {
            {"15", "1"}, {"25", "1"}, {"15", "2"}, {"25", "2"}};
        const double yields[4][3] = {{28, 25, 27}, {36, 32, 32}, {18, 19, 23}, {31, 30, 29}};
        std::vector<std::vector<std::string>> runs;
        std::vector<double> y;
        for (int rep = 0; rep < 3; ++rep)
            for (int c = 0; c < 4; ++c) {
                runs.push_back(cells[static_cast<std::size_t>(c)]);
                y.push_back(yields[c][rep] + shift);
            }
        Study({"Conc", "Cat"}, runs, y);
        models.doe.interactions.rows = {Interaction("Conc", 1, "Cat", 2)};
    }

    std::unique_ptr<Workspace> ws;
    SubsystemModels models;
    TextGrid table;
};

TEST_F(DoeAnovaTest, ReplicatedTwoByTwoGivesTheTextbookAnova) {
    // Exact sums of squares (rational arithmetic): totals 80, 100, 60, 90 of three runs each,
    // grand total 330. A common shift of every yield changes none of them; with yields near
    // 100000 the textbook sum T_l^2 / n_l - T^2 / N would keep only about 7 of their digits, and
    // differences of the rounded group means about 11.
    const struct {
        const char* name;
        double df, ss;
    } exact[] = {{"Conc", 1, 625.0 / 3},
                 {"Cat", 1, 75.0},
                 {"int Conc - Cat", 1, 25.0 / 3},
                 {"e", 8, 94.0 / 3},
                 {"Total", 11, 323.0}};
    const double mse = 94.0 / 24;
    for (const double shift : {0.0, 100000.0}) {
        SCOPED_TRACE("yields + " + std::to_string(shift));
        SetUp();
        Montgomery61(shift);
        const DoeAnova a = Calculate();
        ASSERT_TRUE(a.calculated);
        ASSERT_EQ(a.rows.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const DoeAnovaRow& row = a.rows[i];
            EXPECT_EQ(row.name, exact[i].name);
            ASSERT_TRUE(row.hasSs) << row.name;
            EXPECT_EQ(row.df, exact[i].df) << row.name;
            EXPECT_LT(Relative(row.ss, exact[i].ss), 5e-13) << row.name << " " << row.ss;
        }
        EXPECT_LT(Relative(a.rows[3].ms, mse), 5e-13);
        for (std::size_t i = 0; i < 3; ++i) {
            const DoeAnovaRow& row = a.rows[i];
            ASSERT_TRUE(row.hasF) << row.name;
            EXPECT_LT(Relative(row.f, exact[i].ss / mse), 5e-13) << row.name;
            // F(1, 8) is the square of t(8): the p of F is the two-sided p of its root.
            EXPECT_NEAR(row.p, TwoSidedTP(8, std::sqrt(row.f)), 1e-8) << row.name;
        }
        // Level effects: Conc 15 and 25 have the means 23.33 and 31.67 about 27.5 (+ shift).
        EXPECT_DOUBLE_EQ(a.mean, 27.5 + shift);
        ASSERT_EQ(a.rows[0].levels.size(), 2u);
        EXPECT_LT(Relative(a.rows[0].levels[1].effect, 25.0 / 6), 5e-13);
        EXPECT_FALSE(a.rows[4].hasF);
    }

    // The grid of the unshifted yields.
    const char* shown[6][6] = {{"", "DF", "SS", "MS", "F", "p"},
                               {"Conc", "1", "208.33", "208.33", "53.19", "<0.01"},
                               {"Cat", "1", "75.00", "75.00", "19.15", "<0.01"},
                               {"int Conc - Cat", "1", "8.33", "8.33", "2.13", "0.18"},
                               {"e", "8", "31.33", "3.92", "", ""},
                               {"Total", "11", "323.00", "", "", ""}};
    SetUp();
    Montgomery61();
    Calculate();
    for (int r = 1; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(table.Cell(c, r), shown[r][c]) << "row " << r << " column " << c;
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.Cell(anova::Effect, 5), "27.50"); // no level chosen: the grand mean
}

TEST_F(DoeAnovaTest, PoolingMovesRowsIntoTheError) {
    Montgomery61();
    const DoeAnova before = Calculate();
    table.SetCell(anova::Pool, 3, "p"); // the interaction
    const DoeAnova pooled = Calculate();
    const DoeAnovaRow& ab = pooled.rows[2];
    EXPECT_TRUE(ab.pooled);
    EXPECT_EQ(ab.df, 1);
    EXPECT_EQ(ab.ss, before.rows[2].ss);
    EXPECT_FALSE(ab.hasF);
    EXPECT_EQ(table.Cell(anova::F, 3), "");
    EXPECT_EQ(table.Cell(anova::Ss, 3), "8.33");
    EXPECT_EQ(pooled.rows[3].df, 9);
    EXPECT_LT(Relative(pooled.rows[3].ss, 119.0 / 3), 5e-13);
    EXPECT_LT(Relative(pooled.rows[0].f, (625.0 / 3) / (119.0 / 27)), 5e-13);
    // The mark survives the calculation, and "un Pool" gives the first ANOVA back.
    EXPECT_EQ(table.Cell(anova::Pool, 3), "p");
    table.SetCell(anova::Pool, 3, "");
    EXPECT_EQ(Calculate().rows[3].df, 8);

    // Every row pooled: the error is the total and nothing is tested.
    for (int r = 1; r <= 3; ++r) table.SetCell(anova::Pool, r, "p");
    const DoeAnova all = Calculate();
    EXPECT_EQ(all.rows[3].df, 11);
    EXPECT_DOUBLE_EQ(all.rows[3].ss, 323.0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(all.rows[static_cast<std::size_t>(i)].hasF);
}

TEST_F(DoeAnovaTest, ConfirmationRunPredictsFromTheChosenLevels) {
    Montgomery61();
    DoeAnova a = Calculate();
    // Conc 25 (mean 31.6667): effect 4.1667; the cell 25 - 2 (mean 30): effect 2.5.
    const DoeAnovaRow& conc = a.rows[0];
    ASSERT_EQ(conc.levels.size(), 2u);
    EXPECT_EQ(AnovaLevelItem(conc.levels[1], 2), "25  (4.17)");
    ASSERT_EQ(a.rows[2].levels.size(), 4u);
    EXPECT_EQ(a.rows[2].levels[3].name, "25 - 2");
    ChooseAnovaLevel(table, a, 1, 2, 2);
    ChooseAnovaLevel(table, a, 3, 4, 2);
    EXPECT_EQ(table.Cell(anova::Level, 1), "25  (4.17)");
    EXPECT_EQ(table.Cell(anova::Effect, 1), "4.17");
    a = Calculate();
    // The program's own effect texts stand for the full-precision effects. The cell's effect is
    // its mean less those of Conc 25 and Cat 2 plus the grand mean: 30 - 95/3 - 25 + 27.5 = 5/6.
    EXPECT_DOUBLE_EQ(a.rows[2].levels[3].effect, 5.0 / 6);
    EXPECT_DOUBLE_EQ(a.prediction, 30 - 25 + 27.5);
    EXPECT_EQ(table.Cell(anova::Effect, 5), "32.50");
    // Both levels and their cell: the cell's mean (runs 31, 30, 29).
    ChooseAnovaLevel(table, a, 2, 2, 2);
    EXPECT_DOUBLE_EQ(Calculate().prediction, 30.0);
    ChooseAnovaLevel(table, a, 2, 0, 2);

    // A typed effect counts as typed; clearing a choice removes its effect.
    table.SetCell(anova::Effect, 1, "1.25");
    table.SetCell(anova::Effect, 3, "-0.50");
    EXPECT_DOUBLE_EQ(Calculate().prediction, 27.5 + 0.75);
    ChooseAnovaLevel(table, a, 1, 0, 2);
    EXPECT_EQ(table.Cell(anova::Level, 1), "");
    EXPECT_DOUBLE_EQ(Calculate().prediction, 27.0);
    // Only factor and interaction rows take a level; entries an earlier, larger design left on
    // the rows that are now "e" and "Total" are emptied by the next calculation.
    ChooseAnovaLevel(table, a, 4, 1, 2);
    EXPECT_EQ(table.Cell(anova::Level, 4), "");
    for (const int row : {4, 5}) {
        table.SetCell(anova::Pool, row, "p");
        table.SetCell(anova::Level, row, "2  (1.69)");
        table.SetCell(anova::Effect, row, "1.69");
    }
    EXPECT_DOUBLE_EQ(Calculate().prediction, 27.0);
    for (const int row : {4, 5})
        for (const int column : {anova::Pool, anova::Level})
            EXPECT_EQ(table.Cell(column, row), "") << "row " << row << " column " << column;
    EXPECT_EQ(table.Cell(anova::Effect, 4), "");
    EXPECT_EQ(table.Cell(anova::Effect, 5), "27.00");
}

TEST_F(DoeAnovaTest, BlockedLevelsAndIncompleteDesigns) {
    // 3 x 2 full factorial, two replicates; the third level of the first factor blocked.
    std::vector<std::vector<std::string>> runs;
    std::vector<double> y;
    for (int rep = 0; rep < 2; ++rep)
        for (int b = 1; b <= 2; ++b)
            for (int a = 1; a <= 3; ++a) {
                runs.push_back({std::to_string(a), std::to_string(b)});
                y.push_back(10 * a + 3 * b + rep);
            }
    Study({"A", "B"}, runs, y);
    models.doe.interactions.rows = {Interaction("A", 1, "B", 2)};
    DoeAnova a = Calculate();
    EXPECT_EQ(a.rows[0].df, 2);
    EXPECT_EQ(a.rows[2].df, 2);
    models.doe.blocked.SetBlocked(1, 3, true);
    a = Calculate();
    EXPECT_EQ(a.rows[0].df, 1);
    EXPECT_EQ(a.rows[0].levels.size(), 2u); // the blocked level has no values and no effect
    // The interaction keeps the cells of the levels left: one degree of freedom, no effect
    // (the responses are additive).
    EXPECT_TRUE(a.rows[2].hasSs);
    EXPECT_EQ(table.Cell(anova::Name, 3), "int A - B");
    EXPECT_EQ(table.Cell(anova::Df, 3), "1");
    EXPECT_EQ(a.rows[2].ss, 0);
    EXPECT_EQ(a.rows[2].levels.size(), 4u);
    EXPECT_EQ(a.rows[4].df, 7);
    EXPECT_EQ(a.rows[3].df, 4);

    // The third level's runs not measured yet, nothing blocked: the same ANOVA, as only levels
    // holding values count.
    models.doe.blocked.SetBlocked(1, 3, false);
    for (int k = 4; k <= 13; k += 3) {
        ws->data.InputTable.SetCell(1, k, "");
        MarkCellEdited(*ws, TableId::Input, 1, k);
    }
    const DoeAnova unmeasured = Calculate();
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        EXPECT_EQ(unmeasured.rows[i].hasSs, a.rows[i].hasSs) << i;
        EXPECT_EQ(unmeasured.rows[i].df, a.rows[i].df) << i;
        EXPECT_DOUBLE_EQ(unmeasured.rows[i].ss, a.rows[i].ss) << i;
        EXPECT_EQ(unmeasured.rows[i].hasF, a.rows[i].hasF) << i;
        EXPECT_DOUBLE_EQ(unmeasured.rows[i].f, a.rows[i].f) << i;
    }
}

TEST_F(DoeAnovaTest, OnlyOneFactorOrNoData) {
    // Factor column B is empty: its row shows the name only, the error is that of A alone.
    ws->tables.FactorialTable.SetCell(2, 1, "");
    Study({"A"}, {{"1"}, {"2"}, {"1"}, {"2"}}, {1, 5, 3, 7});
    DoeAnova a = Calculate();
    ASSERT_EQ(a.rows.size(), 4u);
    EXPECT_EQ(a.rows[1].name, "B");
    EXPECT_FALSE(a.rows[1].hasSs);
    EXPECT_EQ(a.rows[0].ss, 16);
    EXPECT_EQ(a.rows[2].df, 2);
    EXPECT_EQ(a.rows[2].ss, 4);
    EXPECT_DOUBLE_EQ(a.rows[0].f, 8);

    // A single response: nothing is calculated, the rows keep their names.
    for (int k = 3; k <= 5; ++k) {
        ws->data.InputTable.SetCell(1, k, "");
        MarkCellEdited(*ws, TableId::Input, 1, k);
    }
    a = Calculate();
    EXPECT_FALSE(a.calculated);
    EXPECT_EQ(table.Cell(anova::Name, 1), "A");
    for (int r = 1; r <= 4; ++r)
        for (int c = anova::Df; c <= anova::P; ++c) EXPECT_EQ(table.Cell(c, r), "") << r;
    EXPECT_EQ(table.Cell(anova::Effect, 4), "");
}

// A row confounded with the rows above it adds nothing: it shows "aliased" and takes no DF or SS,
// so the error never falls below 0 DF or SS and the F of the other rows keeps its error.
TEST_F(DoeAnovaTest, AliasedRowsAreNotCountedAgain) {
    // An L4 (C = AB) run twice, with the interaction of A and B, which is C.
    const std::vector<std::vector<std::string>> l4 = {
        {"1", "1", "1"}, {"1", "2", "2"}, {"2", "1", "2"}, {"2", "2", "1"}};
    std::vector<std::vector<std::string>> twice = l4;
    twice.insert(twice.end(), l4.begin(), l4.end());
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> runs;
        std::vector<double> y;
        bool interaction;
        int aliasedRow; // grid row from 1
        double errorDf, errorSs;
    } cases[] = {
        // Replicate differences 1, -1, 2, 0: pure error 6 / 2 = 3 on 4 DF.
        {"replicated L4", twice, {3, 5, 9, 4, 4, 4, 11, 4}, true, 4, 4, 3},
        {"L4", l4, {3, 5, 9, 4}, true, 4, 0, 0},
        // Two runs, two factors: B repeats A.
        {"two runs", {{"1", "1"}, {"2", "2"}}, {3, 5}, false, 2, 0, 0},
    };
    for (const auto& c : cases) {
        ws->tables.FactorialTable.Clear(1);
        for (int k = 2; k <= 9; ++k) {
            ws->data.InputTable.SetCell(1, k, "");
            MarkCellEdited(*ws, TableId::Input, 1, k);
        }
        Study({"A", "B", "C"}, c.runs, c.y);
        if (c.runs[0].size() == 2) ws->tables.FactorialTable.SetCell(3, 1, "");
        models.doe.interactions.rows.clear();
        if (c.interaction) models.doe.interactions.rows = {Interaction("A", 1, "B", 2)};
        table = TextGrid(anova::ColumnCount, 2);
        const DoeAnova a = Calculate();
        const std::size_t e = a.rows.size() - 2;
        const DoeAnovaRow& aliased = a.rows[static_cast<std::size_t>(c.aliasedRow - 1)];
        EXPECT_TRUE(aliased.aliased) << c.what;
        EXPECT_FALSE(aliased.hasSs) << c.what;
        EXPECT_TRUE(aliased.levels.empty()) << c.what;
        EXPECT_EQ(table.Cell(anova::Df, c.aliasedRow), "") << c.what;
        EXPECT_EQ(table.Cell(anova::Ss, c.aliasedRow), "aliased") << c.what;
        EXPECT_EQ(a.rows[e].df, c.errorDf) << c.what;
        EXPECT_NEAR(a.rows[e].ss, c.errorSs, 1e-12) << c.what;
        double ss = a.rows[e].ss;
        for (std::size_t i = 0; i < e; ++i) ss += a.rows[i].hasSs ? a.rows[i].ss : 0;
        EXPECT_NEAR(ss, a.rows[e + 1].ss, 1e-12) << c.what;
        for (std::size_t i = 0; i < e; ++i)
            EXPECT_EQ(a.rows[i].hasF, c.errorDf > 0 && a.rows[i].hasSs) << c.what << " " << i;
    }
}

// A run with a response and a blank factor cell is left out and named in a note row below
// "Total"; the factor keeps its two levels (DF 1, not 2), and the design left, no longer
// balanced, is headed "Seq SS".
TEST_F(DoeAnovaTest, RunsWithABlankFactorCellAreLeftOutAndNamed) {
    Montgomery61();
    models.doe.interactions.rows.clear();
    EXPECT_EQ((Calculate(), table.Cell(anova::Ss, 0)), "SS");
    ws->tables.FactorialTable.SetCell(2, 4, ""); // run 3: Cat blank
    const DoeAnova a = Calculate();
    EXPECT_EQ(a.runsLeftOut, std::vector<int>{3});
    EXPECT_EQ(a.rows[1].df, 1);
    EXPECT_EQ(a.rows[2].df, 8); // 11 observations: 10 DF, 2 for the factors
    EXPECT_EQ(a.rows[3].df, 10);
    EXPECT_EQ(table.RowCount(), 5 + 1);
    EXPECT_EQ(table.Cell(anova::Name, 5), "Left out, a factor cell without a level: run 3");
    EXPECT_EQ(table.Cell(anova::Ss, 0), "Seq SS");
}

// The p cells are coloured by the number as shown: 0.049 shown as "0.05" is not significant.
TEST(AnovaGrid, SignificanceIsJudgedOnTheShownText) {
    const struct {
        const char* shown;
        bool significant;
    } cases[] = {{"0.05", false}, {"0.049", true}, {"0.00", true}, {"0.18", false},
                 {"p", false},    {"", false},     {"-0.01", true}};
    for (const auto& c : cases)
        EXPECT_EQ(SignificanceOfText(c.shown).value_or(false), c.significant) << c.shown;
    EXPECT_EQ(FormatNumber(0.049, 2), "0.05");
}

// The DOE effects graph marks the interactions this fit finds aliased. In the half fraction
// 2^(3-1) with C = A x B (every run twice) the interactions are factors of the design; in the
// full 2^2 of Montgomery's example 6.1 the interaction is estimated.
TEST_F(DoeAnovaTest, TheGraphLearnsWhichInteractionsAreAliased) {
    Montgomery61();
    Recalculate(*ws, models, kFont);
    EXPECT_EQ(AliasedInteractionsOf(*ws, models.doe), std::vector<char>{0});

    SetUp();
    std::vector<std::vector<std::string>> runs;
    for (int rep = 0; rep < 2; ++rep)
        for (const auto& run : std::vector<std::vector<std::string>>{
                 {"1", "1", "1"}, {"2", "1", "2"}, {"1", "2", "2"}, {"2", "2", "1"}})
            runs.push_back(run);
    Study({"A", "B", "C"}, runs, {10, 14, 13, 21, 11, 15, 12, 20});
    models.doe.interactions.rows = {Interaction("A", 1, "C", 3), Interaction("A", 1, "B", 2)};
    Recalculate(*ws, models, kFont);
    // A x C is B and A x B is C: fitted after the factors, neither adds anything.
    EXPECT_EQ(AliasedInteractionsOf(*ws, models.doe), (std::vector<char>{1, 1}));
    ws->settings.mode = ModeBasic;
    EXPECT_TRUE(AliasedInteractionsOf(*ws, models.doe).empty());
}

} // namespace
} // namespace statrix
