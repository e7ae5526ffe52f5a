// The DOE model read from the factorial table, the DOE state and the responses, and the ANOVA
// computed on a model and level groups built directly, without a grid or a workspace.
#include "doe/doeanova.h"
#include "doefixture.h"
#include "factorial/doemodel.h"
#include "factorial/levelgroups.h"
#include "presentation/doeanovagrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace statrix {
namespace {

using testing::DoeWorkspace;
using testing::Interaction;
using testing::SetResponse;
using testing::SetRuns;

// Factor "Temp" in column A, an unnamed factor in column B with a blank cell in run 2, and
// "Temp" again in column C; responses in columns A and B, none for run 3 in column A.
TEST(ReadDoeModel, ReadsTheLevelsFactorValuesResponsesAndBlocks) {
    auto ws = DoeWorkspace();
    ws->tables.FactorialTable.SetCell(1, 1, "Temp");
    ws->tables.FactorialTable.SetCell(3, 1, "Temp");
    SetRuns(*ws, {{"20", "lo", "1"}, {"40", "", "2"}, {"20", "hi", "1"}, {"40", "lo", "2"}});
    for (int k = 2; k <= 5; ++k) {
        if (k != 4) SetResponse(*ws, 1, k, 10.0 * k);
        SetResponse(*ws, 2, k, -1.0 * k);
    }
    DoeState doe;
    doe.interactions.rows = {Interaction("Temp", 1, "B", 2)};
    doe.blocked.SetBlocked(2, 2, true); // "hi"
    CodeFactorialArray(*ws, doe);
    const DoeModel model = ReadDoeModel(*ws, doe);

    EXPECT_EQ(model.FactorColumns(), 3);
    EXPECT_EQ(model.LastDesignRow(), 5);
    const FactorCoding& coding = model.coding;
    // The repeated name stays two factors, each with its own levels; an empty name is the
    // column's letters.
    EXPECT_EQ(coding.Name(1), "Temp");
    EXPECT_EQ(coding.Name(2), "B");
    EXPECT_EQ(coding.Name(3), "Temp");
    EXPECT_EQ(coding.factors[1].levelNames, (std::vector<std::string>{"20", "40"}));
    EXPECT_EQ(coding.factors[2].levelNames, (std::vector<std::string>{"lo", "hi"}));
    EXPECT_EQ(coding.factors[3].levelNames, (std::vector<std::string>{"1", "2"}));
    const int levelsOfB[] = {1, 0, 2, 1}; // the blank cell holds no level
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(coding.LevelOf(2, k), levelsOfB[k - 2]) << k;
    EXPECT_EQ(coding.FirstSlot(3), 4);

    // The interaction is coded: cells of Temp (fastest) and B after the last factor level.
    ASSERT_EQ(model.interactions.rows.size(), 1u);
    EXPECT_EQ(model.interactions.rows[0].startSlot, 7);
    EXPECT_EQ(model.interactions.rows[0].cellCount, 4);
    EXPECT_EQ(model.layout.mainColumns, 7);
    ASSERT_EQ(model.layout.interactions.size(), 1u);
    EXPECT_EQ(model.layout.interactions[0].seriesNames, (std::vector<std::string>{"lo", "hi"}));

    // Factor values as numbers; a text or blank cell is none and keeps its text for the message.
    const DoeRun* second = model.RunInRow(3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->row, 3);
    EXPECT_TRUE(second->factors[1].number.valid);
    EXPECT_EQ(second->factors[1].number.value, 40.0);
    EXPECT_FALSE(second->factors[2].number.valid);
    EXPECT_EQ(second->factors[2].text, "");
    EXPECT_EQ(model.RunInRow(2)->factors[2].text, "lo");
    EXPECT_EQ(model.RunInRow(FirstRunRow - 1), nullptr);

    // Responses where the input cell holds a number.
    EXPECT_TRUE(model.RunInRow(2)->responses[0].valid);
    EXPECT_EQ(model.RunInRow(2)->responses[0].value, 20.0);
    EXPECT_FALSE(model.RunInRow(4)->responses[0].valid);
    EXPECT_EQ(model.RunInRow(4)->responses[1].value, -4.0);
    EXPECT_FALSE(model.RunInRow(6)->responses[1].valid);

    // Only run 3 holds the blocked level; the blank cell of run 2 is no level and not blocked.
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(model.HoldsBlockedLevel(k), k == 4) << k;
}

// The blocked run leaves every level group; the other runs of both response columns form them.
TEST(ReadDoeModel, GroupingTheModelLeavesBlockedRunsOut) {
    auto ws = DoeWorkspace();
    SetRuns(*ws, {{"1"}, {"2"}, {"1"}, {"2"}});
    for (int k = 2; k <= 5; ++k) SetResponse(*ws, 1, k, k);
    DoeState doe;
    doe.blocked.SetBlocked(1, 1, true);
    CodeFactorialArray(*ws, doe);
    GroupByLevels(*ws, ReadDoeModel(*ws, doe));
    const LevelGroups groups = ReadLevelGroups(*ws);
    EXPECT_EQ(groups.Column(1)->index, (std::vector<int>{3, 5}));
    EXPECT_TRUE(groups.Column(2)->index.empty());
    EXPECT_EQ(groups.Column(3)->values, (std::vector<double>{3, 5}));
    EXPECT_TRUE(groups.Column(3)->Holds(5));
    EXPECT_FALSE(groups.Column(3)->Holds(4));
    EXPECT_EQ(ws->analysis.ExcludedRows[2], 1);
    EXPECT_EQ(ws->analysis.ExcludedRows[3], 0);
    EXPECT_EQ(groups.Column(0), nullptr);
    EXPECT_EQ(groups.Column(MaxGroupColumn + 1), nullptr);
}

// A design as a model and the observations of "All factors", built here: factor q (from 1) in
// column q with the given level names, one response per run in column A (observation index = run
// row), the level of every run (0: a blank cell), and the interactions of pairs of columns.
struct TypedDesign {
    DoeModel model;
    LevelGroups groups;
};

struct TypedFactor {
    std::string name;
    std::vector<std::string> levels;
};

TypedDesign Design(const std::vector<TypedFactor>& factors,
                   const std::vector<std::vector<int>>& levels, const std::vector<double>& y,
                   const std::vector<std::pair<int, int>>& interactions = {}) {
    TypedDesign d;
    FactorCoding& coding = d.model.coding;
    const int lastRow = FirstRunRow + static_cast<int>(levels.size()) - 1;
    coding.factors.assign(MaxFactorColumns + 1, FactorLevels{});
    coding.levelOf.assign(MaxFactorColumns + 1,
                          std::vector<std::uint16_t>(static_cast<std::size_t>(lastRow) + 1));
    int slots = 0;
    for (std::size_t q = 0; q < factors.size(); ++q) {
        const int count = static_cast<int>(factors[q].levels.size());
        coding.factors[q + 1] = {factors[q].name, factors[q].levels, count, slots};
        slots += count;
        for (std::size_t i = 0; i < levels.size(); ++i)
            coding.levelOf[q + 1][FirstRunRow + i] = static_cast<std::uint16_t>(levels[i][q]);
    }
    coding.tableColumns = static_cast<int>(factors.size());
    coding.levelTotal = slots;
    d.model.design = {coding.tableColumns, lastRow};
    for (const auto& [c1, c2] : interactions)
        d.model.interactions.rows.push_back(Interaction(factors[std::size_t(c1 - 1)].name, c1,
                                                        factors[std::size_t(c2 - 1)].name, c2));
    CodeInteractions(coding, d.model.interactions);

    d.groups.columns.resize(MaxGroupColumn + 1);
    LevelGroup& all = d.groups.columns[1];
    double sum = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (std::isnan(y[i])) continue;
        all.index.push_back(FirstRunRow + static_cast<int>(i));
        all.values.push_back(y[i]);
        sum += y[i];
    }
    const double n = static_cast<double>(all.values.size());
    double ss = 0;
    for (const double v : all.values) ss += (v - sum / n) * (v - sum / n);
    d.groups.all = {n, sum / n, sum, ss};
    return d;
}

struct TypedRun {
    int a, b;
    double y;
};

// Factor A (levels a1, a2) and B (b1, b2, b3), optionally with the interaction A x B.
TypedDesign TwoFactorDesign(const std::vector<TypedRun>& runs, bool interaction) {
    std::vector<std::vector<int>> levels;
    std::vector<double> y;
    for (const TypedRun& run : runs) {
        levels.push_back({run.a, run.b});
        y.push_back(run.y);
    }
    return Design({{"A", {"a1", "a2"}}, {"B", {"b1", "b2", "b3"}}}, levels, y,
                  interaction ? std::vector<std::pair<int, int>>{{1, 2}}
                              : std::vector<std::pair<int, int>>{});
}

// A balanced 2 x 3 with two replicates per cell.
const std::vector<TypedRun> kBalanced = {{1, 1, 3},  {1, 1, 5},  {1, 2, 6},  {1, 2, 8},
                                         {1, 3, 4},  {1, 3, 4},  {2, 1, 7},  {2, 1, 9},
                                         {2, 2, 10}, {2, 2, 12}, {2, 3, 11}, {2, 3, 9}};

double Relative(double computed, double reference) {
    return std::fabs(computed - reference) / std::fabs(reference);
}

struct ReferenceRow {
    const char* name;
    double df, ss, f, p;
};

void ExpectRows(const DoeAnova& anova, const std::vector<ReferenceRow>& reference,
                double tolerance = 1e-12) {
    ASSERT_EQ(anova.rows.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const DoeAnovaRow& row = anova.rows[i];
        const ReferenceRow& r = reference[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(row.name, r.name);
        ASSERT_TRUE(row.hasSs);
        EXPECT_EQ(row.df, r.df);
        EXPECT_LT(Relative(row.ss, r.ss), tolerance) << row.ss;
        EXPECT_EQ(row.hasF, r.f > 0);
        if (r.f > 0) {
            EXPECT_LT(Relative(row.f, r.f), tolerance) << row.f;
            EXPECT_LT(Relative(row.p, r.p), 1e-9) << row.p;
        }
    }
}

// Reference values: R 4.2.2, summary(aov(y ~ A + B + A:B)) for the balanced design and
// summary(aov(y ~ A + B)) for the unbalanced one (sequential sums of squares, A fitted first);
// the sums of squares are the exact fractions R's decimals show (196/3, 672/13, ...).
TEST(TypedDoeAnova, BalancedDesignGivesTheExactAnova) {
    const TypedDesign d = TwoFactorDesign(kBalanced, true);
    const DoeAnova anova = CalculateDoeAnova(d.model, d.groups, {});
    ASSERT_TRUE(anova.calculated);
    EXPECT_DOUBLE_EQ(anova.mean, 22.0 / 3);
    ExpectRows(anova, {{"A", 1, 196.0 / 3, 39.2, 0.00077053204332711},
                       {"B", 2, 56.0 / 3, 5.6, 0.04244909253273280},
                       {"int A - B", 2, 8.0 / 3, 0.8, 0.49205423531126907},
                       {"e", 6, 10, 0, 0},
                       {"Total", 11, 290.0 / 3, 0, 0}});
    // Level effects about the grand mean; a cell's effect is its mean less those of its levels
    // plus the grand mean (cell a1 b1: 4 - 5 - 6 + 22/3 = 1/3).
    ASSERT_EQ(anova.rows[0].levels.size(), 2u);
    EXPECT_EQ(anova.rows[0].levels[1].name, "a2");
    EXPECT_NEAR(anova.rows[0].levels[1].effect, 7.0 / 3, 1e-13);
    ASSERT_EQ(anova.rows[2].levels.size(), 6u);
    EXPECT_EQ(anova.rows[2].levels[0].name, "a1 - b1");
    EXPECT_NEAR(anova.rows[2].levels[0].effect, 1.0 / 3, 1e-13);
    EXPECT_DOUBLE_EQ(anova.prediction, anova.mean); // no level chosen
}

TEST(TypedDoeAnova, UnbalancedDesignGivesSequentialSumsOfSquares) {
    std::vector<TypedRun> runs(kBalanced.begin(), kBalanced.end() - 1);
    runs.insert(runs.begin() + 8, {2, 1, 8});
    runs.push_back({2, 1, 6});
    const TypedDesign d = TwoFactorDesign(runs, false);
    const DoeAnova anova = CalculateDoeAnova(d.model, d.groups, {});
    ExpectRows(anova, {{"A", 1, 672.0 / 13, 27.79033356024510, 0.000512743974840366},
                       {"B", 2, 736.0 / 27, 7.32743362831859, 0.012925548266617929},
                       {"e", 9, 452.0 / 27, 0, 0},
                       {"Total", 12, 1244.0 / 13, 0, 0}});
}

// The user's choices: the interaction pooled into the error, level a2 with its own effect, a
// typed effect for B; choices beyond the model rows or naming no level are ignored.
TEST(TypedDoeAnova, ChoicesPoolRowsAndPredictTheConfirmationRun) {
    const TypedDesign d = TwoFactorDesign(kBalanced, true);
    AnovaChoices choices;
    choices.rows.resize(5);
    choices.rows[0] = {false, "a2  (2.33)", 1, AnovaChoice::Effect::OfLevel, 0};
    choices.rows[1] = {false, "", -1, AnovaChoice::Effect::Typed, 0.5};
    choices.rows[2].pooled = true;
    choices.rows[3] = {true, "x", 7, AnovaChoice::Effect::OfLevel, 0}; // "e" takes no choice
    choices.rows[4].effect = AnovaChoice::Effect::Typed;
    choices.rows[4].typedEffect = 100;
    const DoeAnova anova = CalculateDoeAnova(d.model, d.groups, choices);

    // Pooled: A x B keeps its DF and SS but is not tested, and the error takes them.
    ASSERT_EQ(anova.rows.size(), 5u);
    const DoeAnovaRow& ab = anova.rows[2];
    EXPECT_TRUE(ab.pooled);
    EXPECT_EQ(ab.df, 2);
    EXPECT_FALSE(ab.hasF);
    EXPECT_EQ(anova.rows[3].df, 8);
    EXPECT_LT(Relative(anova.rows[3].ss, 38.0 / 3), 1e-12);
    EXPECT_LT(Relative(anova.rows[0].f, (196.0 / 3) / (38.0 / 24)), 1e-12);
    EXPECT_FALSE(anova.rows[3].pooled);

    EXPECT_EQ(anova.rows[0].level, "a2  (2.33)");
    ASSERT_TRUE(anova.rows[0].hasEffect);
    EXPECT_EQ(anova.rows[0].effect, anova.rows[0].levels[1].effect); // full precision
    EXPECT_EQ(anova.rows[1].effect, 0.5);
    EXPECT_FALSE(anova.rows[2].hasEffect);
    EXPECT_LT(Relative(anova.prediction, 22.0 / 3 + 7.0 / 3 + 0.5), 1e-14);

    // A level index the row does not hold stands for no effect.
    choices.rows[0].level = 2;
    EXPECT_FALSE(CalculateDoeAnova(d.model, d.groups, choices).rows[0].hasEffect);
}

// Montgomery's battery life study (D. C. Montgomery, Design and Analysis of Experiments, 8th ed.,
// Wiley 2013, table 5.1): material 1 to 3 by temperature 15, 70, 125 F, four batteries each, in
// standard order (material slowest); a NaN is a battery without a response.
TypedDesign Battery(const std::vector<int>& missing, bool interaction) {
    std::vector<double> y = {130, 155, 74,  180, 34,  40,  80,  75,  20, 70, 82, 58,
                             150, 188, 159, 126, 136, 122, 106, 115, 25, 70, 58, 45,
                             138, 110, 168, 160, 174, 120, 150, 139, 96, 82, 60, 104};
    std::vector<std::vector<int>> levels;
    for (int i = 0; i < 36; ++i) levels.push_back({i / 12 + 1, i / 4 % 3 + 1});
    for (const int i : missing) y[static_cast<std::size_t>(i)] = std::nan("");
    return Design({{"Material", {"1", "2", "3"}}, {"Temp", {"15", "70", "125"}}}, levels, y,
                  interaction ? std::vector<std::pair<int, int>>{{1, 2}}
                              : std::vector<std::pair<int, int>>{});
}

// R's datasets warpbreaks (breaks by wool A, B and tension L, M, H) and npk (yield by block and
// N, P, K at 0 and 1).
TypedDesign Warpbreaks() {
    const double breaks[] = {26, 30, 54, 25, 70, 52, 51, 26, 67, 18, 21, 29, 17, 12,
                             18, 35, 30, 36, 36, 21, 24, 18, 10, 43, 28, 15, 26, 27,
                             14, 29, 19, 29, 31, 41, 20, 44, 42, 26, 19, 16, 39, 28,
                             21, 39, 29, 20, 21, 24, 17, 13, 15, 15, 16, 28};
    std::vector<std::vector<int>> levels;
    for (int i = 0; i < 54; ++i) levels.push_back({i / 27 + 1, i / 9 % 3 + 1});
    return Design({{"wool", {"A", "B"}}, {"tension", {"L", "M", "H"}}}, levels,
                  std::vector<double>(std::begin(breaks), std::end(breaks)), {{1, 2}});
}

TypedDesign Npk() {
    const double yield[] = {49.5, 62.8, 46.8, 57,   59.8, 58.5, 55.5, 56,   62.8, 55.8, 69.5, 55,
                            62,   48.8, 45.5, 44.2, 52,   51.5, 49.8, 48.8, 57.2, 59,   53.2, 56};
    const int n[] = {1, 2, 1, 2, 2, 2, 1, 1, 1, 2, 2, 1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 2, 1, 1};
    const int p[] = {2, 2, 1, 1, 1, 2, 1, 2, 2, 2, 1, 1, 1, 2, 1, 2, 2, 1, 1, 2, 1, 2, 2, 1};
    const int k[] = {2, 1, 1, 2, 1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 2, 1, 1, 1, 2, 2, 2, 1, 2, 1};
    std::vector<std::vector<int>> levels;
    for (int i = 0; i < 24; ++i) levels.push_back({i / 4 + 1, n[i], p[i], k[i]});
    return Design({{"block", {"1", "2", "3", "4", "5", "6"}},
                   {"N", {"0", "1"}},
                   {"P", {"0", "1"}},
                   {"K", {"0", "1"}}},
                  levels, std::vector<double>(std::begin(yield), std::end(yield)),
                  {{2, 3}, {2, 4}, {3, 4}});
}

// Every DF, SS, F and p against R 4.2.2, summary(aov(...)) with the terms in grid order
// (sequential sums of squares); the totals are the corrected sums of squares of the responses.
// An interaction with an empty cell keeps the degrees of freedom of its filled cells, and so
// does one whose factor has a level without responses (a blocked level).
TEST(TypedDoeAnova, AgreesWithTheSequentialAnovaOfR) {
    const int emptyCell[] = {16, 17, 18, 19}; // material 2 at 70 F
    const std::vector<int> hot = {8, 9, 10, 11, 20, 21, 22, 23, 32, 33, 34, 35}; // 125 F
    const std::vector<int> five = {2, 8, 13, 21, 34};
    const struct {
        const char* what;
        TypedDesign design;
        std::vector<ReferenceRow> rows;
        bool sequential;
    } cases[] = {
        {"battery, y ~ M * T",
         Battery({}, true),
         {{"Material", 2, 10683.7222222222063, 7.9113722693800277, 1.9760825909075305e-03},
          {"Temp", 2, 39118.7222222222408, 28.9676919490421838, 1.9085958974331730e-07},
          {"int Material - Temp", 4, 9613.7777777777737, 3.5595354003538002,
           1.8611168188941686e-02},
          {"e", 27, 18230.7499999999818, 0, 0},
          {"Total", 35, 77646.97222222221899, 0, 0}},
         false},
        {"battery, material 2 at 70 F empty",
         Battery({std::begin(emptyCell), std::end(emptyCell)}, true),
         {{"Material", 2, 10555.541666666670, 7.1361408450704245, 3.6976231486344872e-03},
          {"Temp", 2, 39125.354166666628, 26.4509436619718024, 8.5367177005206389e-07},
          {"int Material - Temp", 3, 8825.104166666657, 3.9775117370891970, 1.9634479938049097e-02},
          {"e", 24, 17750.0, 0, 0},
          {"Total", 31, 76256.0, 0, 0}},
         true},
        {"battery, 125 F without responses",
         Battery(hot, true),
         {{"Material", 2, 11153.5833333333430, 7.2531837641575967, 0.0048948182873931149},
          {"Temp", 1, 8325.3749999999964, 10.8279954478946490, 0.0040648360880134234},
          {"int Material - Temp", 2, 6285.25, 4.0873028775808820, 0.0343978425974936081},
          {"e", 18, 13839.7499999999982, 0, 0},
          {"Total", 23, 39603.95833333333576, 0, 0}},
         false},
        {"battery, five values missing, y ~ M + T",
         Battery(five, false),
         {{"Material", 2, 9011.9354838709605, 5.3350211447277545, 1.1444720294624178e-02},
          {"Temp", 2, 27798.3567085953910, 16.4564894072386991, 2.4094102360895202e-05},
          {"e", 26, 21959.6432914045945, 0, 0},
          {"Total", 30, 58769.93548387096962, 0, 0}},
         true},
        {"battery, five values missing, y ~ M * T",
         Battery(five, true),
         {{"Material", 2, 9011.9354838709605, 11.4989268723450593, 3.8153966257508542e-04},
          {"Temp", 2, 27798.3567085953910, 35.4697691229142080, 1.3075065534642668e-07},
          {"int Material - Temp", 4, 13338.7266247379466, 8.5098834929841765,
           2.6221808781068542e-04},
          {"e", 22, 8620.9166666666515, 0, 0},
          {"Total", 30, 58769.93548387096962, 0, 0}},
         true},
        {"warpbreaks, breaks ~ wool * tension",
         Warpbreaks(),
         {{"wool", 1, 450.66666666666691, 3.7652883611186332, 0.05821297595955979287},
          {"tension", 2, 2034.25925925925799, 8.4980466483580166, 0.00069262093671344511},
          {"int wool - tension", 2, 1002.77777777777624, 4.1890689668510346,
           0.02104419072786319067},
          {"e", 48, 5745.11111111111313, 0, 0},
          {"Total", 53, 9232.81481481481387, 0, 0}},
         false},
        {"npk, yield ~ block + N + P + K + N:P + N:K + P:K",
         Npk(),
         {{"block", 5, 343.29500000000012960, 4.446666426798111083, 0.0159387902081939321},
          {"N", 1, 189.28166666666649576, 12.258734213650896550, 0.0043718118257993861},
          {"P", 1, 8.40166666666660689, 0.544129816860356108, 0.4749040926744364510},
          {"K", 1, 95.20166666666651167, 6.165689202317113704, 0.0287950535002327694},
          {"int N - P", 1, 21.28166666666673379, 1.378296693412013108, 0.2631652828771673391},
          {"int N - K", 1, 33.13500000000008328, 2.145972007339981058, 0.1686478785004923153},
          {"int P - K", 1, 0.48166666666666469, 0.031194905191954649, 0.8627520856854078435},
          {"e", 12, 185.28666666666686069, 0, 0},
          {"Total", 23, 876.36500000000001, 0, 0}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DoeAnova anova = CalculateDoeAnova(c.design.model, c.design.groups, {});
        ExpectRows(anova, c.rows, 1e-9);
        EXPECT_EQ(anova.sequentialSs, c.sequential);
    }
}

// A two-level full factorial in standard order (the first factor fastest), `replicates` runs of
// each treatment in turn, with the interactions of every pair of factors.
TypedDesign TwoLevelFactorial(int factors, int replicates, const std::vector<double>& y) {
    std::vector<TypedFactor> named;
    for (int f = 0; f < factors; ++f) named.push_back({std::string(1, char('A' + f)), {"1", "2"}});
    std::vector<std::vector<int>> levels;
    for (int t = 0; t < (1 << factors); ++t)
        for (int r = 0; r < replicates; ++r) {
            std::vector<int> run;
            for (int f = 0; f < factors; ++f) run.push_back((t >> f & 1) + 1);
            levels.push_back(run);
        }
    std::vector<std::pair<int, int>> pairs;
    for (int a = 1; a <= factors; ++a)
        for (int b = a + 1; b <= factors; ++b) pairs.push_back({a, b});
    return Design(named, levels, y, pairs);
}

// An orthogonal array of the catalogue (its rows as data/l9.mtx and data/l18.mtx hold them), the
// first `factors` columns as factors A, B, ... with the level counts the array uses.
TypedDesign OrthogonalArray(const std::vector<std::vector<int>>& array, int factors,
                            const std::vector<double>& y,
                            const std::vector<std::pair<int, int>>& interactions = {}) {
    std::vector<TypedFactor> named;
    for (int f = 0; f < factors; ++f) {
        int count = 0;
        for (const auto& run : array) count = std::max(count, run[static_cast<std::size_t>(f)]);
        TypedFactor factor{std::string(1, char('A' + f)), {}};
        for (int l = 1; l <= count; ++l) factor.levels.push_back(std::to_string(l));
        named.push_back(factor);
    }
    std::vector<std::vector<int>> levels;
    for (const auto& run : array) levels.push_back({run.begin(), run.begin() + factors});
    return Design(named, levels, y, interactions);
}

const std::vector<std::vector<int>> kL9 = {{1, 1, 1, 1}, {1, 2, 2, 3}, {1, 3, 3, 2},
                                           {2, 1, 2, 2}, {2, 2, 3, 1}, {2, 3, 1, 3},
                                           {3, 1, 3, 3}, {3, 2, 1, 2}, {3, 3, 2, 1}};
const std::vector<std::vector<int>> kL18 = {
    {1, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 1, 1, 2, 2, 3, 3}, {1, 3, 1, 2, 1, 3, 2, 3},
    {2, 1, 1, 2, 3, 1, 3, 2}, {2, 2, 1, 3, 2, 3, 1, 2}, {2, 3, 1, 3, 3, 2, 2, 1},
    {1, 1, 2, 2, 2, 2, 2, 2}, {1, 2, 2, 2, 3, 3, 1, 1}, {1, 3, 2, 3, 2, 1, 3, 1},
    {2, 1, 2, 3, 1, 2, 1, 3}, {2, 2, 2, 1, 3, 1, 2, 3}, {2, 3, 2, 1, 1, 3, 3, 2},
    {1, 1, 3, 3, 3, 3, 3, 3}, {1, 2, 3, 3, 1, 1, 2, 2}, {1, 3, 3, 1, 3, 2, 1, 2},
    {2, 1, 3, 1, 2, 3, 2, 1}, {2, 2, 3, 2, 1, 2, 3, 1}, {2, 3, 3, 2, 2, 1, 1, 3}};
const std::vector<double> kL18Response = {41.2, 45.8, 39.7, 50.3, 47.1, 44.6, 43.9, 48.2, 46.5,
                                          52.7, 49.4, 51.0, 40.8, 44.1, 42.6, 53.9, 48.7, 47.3};

// Textbook factorials and orthogonal arrays with the rows an engineer pools and a confirmation
// run at chosen levels (for an interaction, the index of its cell: the first factor's level
// fastest). Every DF, SS, F and p: R 4.2.2, summary(aov(lm(...))) of the model without the pooled
// rows, whose sums of squares the pooled rows keep (an orthogonal design: the order of the rows
// does not matter); the prediction: predict(lm(...)) of that model at the chosen levels. The L9
// and L18 responses are made up for the test.
TEST(TypedDoeAnova, TextbookDesignsAgreeWithR) {
    const struct {
        const char* what;
        TypedDesign design;
        std::vector<int> level; // per model row, -1 for none
        std::vector<int> pooled;
        std::vector<ReferenceRow> rows;
        double prediction;
    } cases[] = {
        // D. C. Montgomery, Design and Analysis of Experiments, 8th ed., Wiley 2013, example 6.1:
        // the plasma etch rate by gap A, C2F6 flow B and power C, two replicates; the grid has no
        // three-factor row, so ABC is error. lm(y ~ A + B + C + A:B + A:C + B:C), predicted at
        // A low, B high, C high.
        {"Montgomery 2^3, plasma etch",
         TwoLevelFactorial(
             3, 2,
             {550, 604, 669, 650, 633, 601, 642, 635, 1037, 1052, 749, 868, 1075, 1063, 729, 860}),
         {0, 1, 1, 2, 2, 3},
         {},
         {{"A", 1, 41310.5625, 20.487892324170943, 0.001433667420298034},
          {"B", 1, 217.5625, 0.10789969450978558, 0.75006187651070133},
          {"C", 1, 374850.0625, 185.90615216650079, 2.5764831005747012e-07},
          {"int A - B", 1, 2475.0625, 1.2275023850278799, 0.29662258962742727},
          {"int A - C", 1, 94402.5625, 46.81876543379957, 7.5371214473014117e-05},
          {"int B - C", 1, 18.0625, 0.0089580613942339491, 0.92666892491025288},
          {"e", 9, 18147.0625, 0, 0},
          {"Total", 15, 531420.9375, 0, 0}},
         1071.8125},
        // Montgomery, example 6.2: the filtration rate of an unreplicated 2^4 (temperature A,
        // pressure B, formaldehyde C, stirring rate D); the error is the three- and four-factor
        // interactions. lm(y ~ (A + B + C + D)^2), predicted at A high, B, C low, D high.
        {"Montgomery 2^4, filtration rate",
         TwoLevelFactorial(4, 1,
                           {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96}),
         {1, 0, 0, 1, 1, 1, 3, 0, 2, 2},
         {},
         {{"A", 1, 1870.5625, 73.176039119804216, 0.00035958916839338463},
          {"B", 1, 39.0625, 1.5281173594131991, 0.27129685102881684},
          {"C", 1, 390.0625, 15.259168704156453, 0.011337142552897361},
          {"D", 1, 855.5625, 33.469437652811685, 0.0021718053633182806},
          {"int A - B", 1, 0.0625, 0.00244498777506091, 0.96247766100195109},
          {"int A - C", 1, 1314.0625, 51.405867970660019, 0.00082084681761953064},
          {"int A - D", 1, 1105.5625, 43.249388753056159, 0.0012200139977022269},
          {"int B - C", 1, 22.5625, 0.88264058679706747, 0.39061263927064627},
          {"int B - D", 1, 0.5625, 0.02200488997554978, 0.88787098663100417},
          {"int C - D", 1, 5.0625, 0.19804400977995004, 0.67490889519226505},
          {"e", 5, 127.8125, 0, 0},
          {"Total", 15, 5730.9375, 0, 0}},
         100.9375},
        // The same with B and every interaction of B, and C x D, pooled into the error, as
        // Montgomery reads the normal probability plot of the effects: lm(y ~ A + C + D + A:C +
        // A:D); the pooled rows' levels add nothing to the prediction.
        {"Montgomery 2^4, small effects pooled",
         TwoLevelFactorial(4, 1,
                           {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96}),
         {1, 0, 0, 1, 1, 1, 3, 0, 2, 2},
         {1, 4, 7, 8, 9},
         {{"A", 1, 1870.5625, 95.864830237027562, 1.9283194010109782e-06},
          {"B", 1, 39.0625, 0, 0},
          {"C", 1, 390.0625, 19.990390775144142, 0.0011954552672196195},
          {"D", 1, 855.5625, 43.846893017296615, 5.9150564262140574e-05},
          {"int A - B", 1, 0.0625, 0, 0},
          {"int A - C", 1, 1314.0625, 67.344650864830271, 9.4139244927823511e-06},
          {"int A - D", 1, 1105.5625, 56.659192825112122, 1.999367639483489e-05},
          {"int B - C", 1, 22.5625, 0, 0},
          {"int B - D", 1, 0.5625, 0, 0},
          {"int C - D", 1, 5.0625, 0, 0},
          {"e", 10, 195.125, 0, 0},
          {"Total", 15, 5730.9375, 0, 0}},
         100.625},
        // L9, four three-level factors, saturated: D pooled gives the error. lm(y ~ A + B + C),
        // predicted at A 3, B 2, C 1.
        {"L9, D pooled",
         OrthogonalArray(kL9, 4, {20.1, 23.7, 19.4, 26.2, 28.9, 24.5, 31.8, 27.3, 30.6}),
         {2, 1, 0, 1},
         {3},
         {{"A", 2, 119.24666666666677, 11.242614707730977, 0.081681897525413355},
          {"B", 2, 5.0400000000000063, 0.47517284726587028, 0.67788666382616114},
          {"C", 2, 15.706666666666674, 1.4808296668761767, 0.40309095515581489},
          {"D", 2, 10.606666666666685, 0, 0},
          {"e", 2, 10.606666666666685, 0, 0},
          {"Total", 8, 150.60000000000014, 0, 0}},
         28.833333333333336},
        // L18, one two-level and seven three-level factors. lm(y ~ A + B + ... + H), predicted at
        // A 2, B 1, C 3, D 2, E 1, F 3, G 2, H 1.
        {"L18, eight factors",
         OrthogonalArray(kL18, 8, kL18Response),
         {1, 0, 2, 1, 0, 2, 1, 0},
         {},
         {{"A", 1, 151.37999999999974, 6.0162946280718144, 0.13368125261663133},
          {"B", 2, 14.334444444444486, 0.28484687907089895, 0.77830285949958644},
          {"C", 2, 44.95444444444437, 0.89331213706917678, 0.52817492711370218},
          {"D", 2, 5.8077777777778357, 0.11540924245435233, 0.89653192921334846},
          {"E", 2, 7.0344444444444019, 0.13978494623655882, 0.87735849056603799},
          {"F", 2, 0.53444444444443695, 0.010620211521052638, 0.98949139211745185},
          {"G", 2, 4.6944444444444269, 0.093285641738976841, 0.91467404475321112},
          {"H", 2, 4.5811111111111771, 0.091033538672144018, 0.9165621079046411},
          {"e", 2, 50.323333333333146, 0, 0},
          {"Total", 17, 283.64444444444405, 0, 0}},
         49.483333333333334},
        // L18 with the interaction of its first two columns, which the array leaves orthogonal to
        // the others: lm(y ~ A + B + C + D + E + F + A:B), predicted at A 2, B 1, C 3, D 2, E 1,
        // F 3.
        {"L18, six factors and A x B",
         OrthogonalArray(kL18, 6, kL18Response, {{1, 2}}),
         {1, 0, 2, 1, 0, 2, 1},
         {},
         {{"A", 1, 151.37999999999974, 65.281264973645861, 0.001274897431329539},
          {"B", 2, 14.334444444444486, 3.0908001916626637, 0.15434333771628481},
          {"C", 2, 44.95444444444437, 9.6931001437469302, 0.029255037088973434},
          {"D", 2, 5.8077777777778357, 1.2522759942501245, 0.3781683722854739},
          {"E", 2, 7.0344444444444019, 1.5167704839482326, 0.32342377346408141},
          {"F", 2, 0.53444444444443695, 0.11523718255869436, 0.89400891000568106},
          {"int A - B", 2, 50.323333333333139, 10.850742692860456, 0.024221639468908703},
          {"e", 4, 9.2755555555556128, 0, 0},
          {"Total", 17, 283.64444444444405, 0, 0}},
         51.722222222222229},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnovaChoices choices;
        for (const int level : c.level) {
            AnovaChoice choice;
            choice.level = level;
            if (level >= 0) choice.effect = AnovaChoice::Effect::OfLevel;
            choices.rows.push_back(choice);
        }
        for (const int row : c.pooled) choices.rows[static_cast<std::size_t>(row)].pooled = true;
        const DoeAnova anova = CalculateDoeAnova(c.design.model, c.design.groups, choices);
        ExpectRows(anova, c.rows, 1e-9);
        EXPECT_FALSE(anova.sequentialSs);
        ASSERT_TRUE(anova.hasPrediction);
        EXPECT_LT(Relative(anova.prediction, c.prediction), 1e-9) << anova.prediction;
    }
}

// The confirmation run is predicted by the fitted model, without its pooled rows: R 4.2.2,
// predict(lm(y ~ M + T)) and predict(lm(y ~ M * T)) on the battery study with five values missing,
// and coef(lm(y ~ M + T, contrasts = contr.sum)) for the effects and the constant.
TEST(TypedDoeAnova, PredictsFromTheFittedModelWithoutThePooledRows) {
    auto choose = [](int level) {
        AnovaChoice c;
        c.level = level;
        c.effect = AnovaChoice::Effect::OfLevel;
        return c;
    };
    const std::vector<int> five = {2, 8, 13, 21, 34};
    const TypedDesign additive = Battery(five, false);
    DoeAnova anova = CalculateDoeAnova(additive.model, additive.groups, {});
    ASSERT_TRUE(anova.hasPrediction);
    EXPECT_LT(Relative(anova.prediction, 107.35237596086656708), 1e-9); // no level chosen
    EXPECT_LT(Relative(anova.rows[0].levels[0].effect, -16.97547169811319989), 1e-9);
    EXPECT_LT(Relative(anova.rows[1].levels[1].effect, 0.23095737246680087), 1e-9);
    AnovaChoices m1t125;
    m1t125.rows = {choose(0), choose(2)};
    const double r = 51.913417190775675;
    EXPECT_LT(Relative(CalculateDoeAnova(additive.model, additive.groups, m1t125).prediction, r),
              1e-9);

    // The interaction pooled: the model y ~ M + T, whatever effect the pooled row holds.
    const TypedDesign full = Battery(five, true);
    AnovaChoices pooled = m1t125;
    pooled.rows.push_back(choose(6)); // cell 1 - 125
    pooled.rows[2].pooled = true;
    anova = CalculateDoeAnova(full.model, full.groups, pooled);
    EXPECT_LT(Relative(anova.prediction, r), 1e-9);
    pooled.rows[2].effect = AnovaChoice::Effect::Typed;
    pooled.rows[2].typedEffect = 20;
    EXPECT_LT(Relative(CalculateDoeAnova(full.model, full.groups, pooled).prediction, r), 1e-9);
    // The effects the rows show are those the prediction adds: the levels offer the effects of
    // y ~ M + T (coef with contr.sum), not those of y ~ M * T, and the prediction starts from
    // that model's constant.
    anova = CalculateDoeAnova(full.model, full.groups, pooled);
    EXPECT_LT(Relative(anova.rows[0].effect, -16.97547169811319989), 1e-9);
    EXPECT_LT(Relative(anova.rows[1].levels[2].effect, -38.463487071977653), 1e-9);
    EXPECT_EQ(anova.rows[1].effect, anova.rows[1].levels[2].effect);
    EXPECT_TRUE(anova.fittedBase);
    EXPECT_LT(Relative(anova.predictionBase, 107.35237596086656708), 1e-9);
    EXPECT_EQ(anova.prediction, anova.predictionBase + anova.rows[0].effect + anova.rows[1].effect);
    // Not pooled: the effects of y ~ M * T (coef with contr.sum).
    anova = CalculateDoeAnova(full.model, full.groups, m1t125);
    EXPECT_LT(Relative(anova.rows[0].effect, -14.074074074074067), 1e-9);
    EXPECT_LT(Relative(anova.rows[1].effect, -39.26851851851854), 1e-9);
    EXPECT_LT(Relative(anova.predictionBase, 108.1574074074074), 1e-9);
    // Not pooled: the cell's mean of the model with interaction (material 3 at 70 F).
    AnovaChoices m3t70;
    m3t70.rows = {choose(2), choose(1), choose(5)};
    EXPECT_LT(
        Relative(CalculateDoeAnova(full.model, full.groups, m3t70).prediction, 145.75000000000009),
        1e-9);

    // A balanced design keeps the level-mean effects, and a pooled row's effect is not added.
    const TypedDesign balanced = TwoFactorDesign(kBalanced, true);
    AnovaChoices a2;
    a2.rows = {choose(1), {}, choose(0)};
    a2.rows[2].pooled = true;
    anova = CalculateDoeAnova(balanced.model, balanced.groups, a2);
    EXPECT_EQ(anova.prediction, anova.mean + anova.rows[0].levels[1].effect);
}

// Responses near 1e300 square beyond the range of a double: no row reads as computed (a DF of 1
// and SS 0 compared with an infinite total), and the grid says why.
TEST(TypedDoeAnova, SumsOfSquaresBeyondTheRangeAreNotComputed) {
    const TypedDesign d = Design({{"A", {"a", "b"}}, {"B", {"1", "2"}}},
                                 {{1, 1}, {1, 2}, {2, 1}, {2, 2}}, {1e300, -1e300, 1e300, 1.1e300});
    const DoeAnova anova = CalculateDoeAnova(d.model, d.groups, {});
    EXPECT_FALSE(anova.calculated);
    EXPECT_TRUE(anova.outOfRange);
    EXPECT_FALSE(anova.sequentialSs);
    for (const DoeAnovaRow& row : anova.rows) {
        EXPECT_FALSE(row.hasSs) << row.name;
        EXPECT_FALSE(row.hasF) << row.name;
    }
    EXPECT_FALSE(anova.hasPrediction);
    TextGrid table(anova::ColumnCount, 1);
    WriteDoeAnova(table, anova, 2);
    for (int r = 1; r <= 4; ++r)
        for (int c = anova::Df; c <= anova::P; ++c) EXPECT_EQ(table.Cell(c, r), "") << r;
    EXPECT_EQ(table.Cell(anova::Name, 5).substr(0, 13), "Not computed:");
    // Responses of 1e150 still square within the range: computed.
    const TypedDesign small =
        Design({{"A", {"a", "b"}}, {"B", {"1", "2"}}}, {{1, 1}, {1, 2}, {2, 1}, {2, 2}},
               {1e150, -1e150, 1e150, 1.1e150});
    EXPECT_TRUE(CalculateDoeAnova(small.model, small.groups, {}).calculated);
}

// An interaction with an empty cell leaves the constant and the level effects of y ~ M * T
// undetermined (R drops aliased columns; every solution gives the same fitted values): only a
// filled cell's prediction is estimable, the fitted value of that cell. R 4.2.2,
// predict(lm(y ~ M * T), data.frame(M, T)) on the battery study without material 3 at 125 F,
// and without material 1 at 70 F; predict(lm(y ~ M + T)) with the interaction pooled.
TEST(TypedDoeAnova, EmptyInteractionCellsPredictOnlyFilledCells) {
    auto choose = [](int level) {
        AnovaChoice c;
        c.level = level;
        c.effect = AnovaChoice::Effect::OfLevel;
        return c;
    };
    const struct {
        const char* what;
        std::vector<int> missing;
        int emptyCell; // index among the nine cells, material fastest
        double pooledPrediction;
    } cases[] = {
        {"material 3 at 125 F empty", {32, 33, 34, 35}, 8, 40.916666666666586},
        {"material 1 at 70 F empty", {4, 5, 6, 7}, 3, 55.791666666666629},
    };
    // (material, temperature, cell index among the filled cells of the cells list, R's value)
    const struct {
        int m, t;
        double r;
    } cells[] = {{0, 2, 57.499999999999972}, {1, 0, 155.750000000000057}, {2, 1, 145.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TypedDesign d = Battery(c.missing, true);
        DoeAnova anova = CalculateDoeAnova(d.model, d.groups, {});
        // No level chosen: the constant is no estimable function, nor any level's effect.
        EXPECT_FALSE(anova.hasPrediction);
        EXPECT_TRUE(anova.predictionNotEstimable);
        for (int row = 0; row < 3; ++row)
            for (const AnovaLevel& level : anova.rows[static_cast<std::size_t>(row)].levels)
                EXPECT_FALSE(level.estimable) << level.name;
        ASSERT_EQ(anova.rows[2].levels.size(), 8u);
        for (const auto& cell : cells) {
            int filled = cell.m + 3 * cell.t;
            if (filled > c.emptyCell) --filled;
            AnovaChoices choices;
            choices.rows = {choose(cell.m), choose(cell.t), choose(filled)};
            anova = CalculateDoeAnova(d.model, d.groups, choices);
            ASSERT_TRUE(anova.hasPrediction) << cell.m << " " << cell.t;
            EXPECT_LT(Relative(anova.prediction, cell.r), 1e-12) << anova.prediction;
            // Without the cell the prediction averages over the interaction's cells, the empty
            // one with them: not estimable.
            choices.rows.pop_back();
            anova = CalculateDoeAnova(d.model, d.groups, choices);
            EXPECT_FALSE(anova.hasPrediction);
            EXPECT_TRUE(anova.predictionNotEstimable);
            EXPECT_FALSE(anova.rows[0].effectEstimable);
        }
        // The interaction pooled: y ~ M + T is of full rank, material 1 at 125 F.
        AnovaChoices pooled;
        pooled.rows = {choose(0), choose(2), {}};
        pooled.rows[2].pooled = true;
        anova = CalculateDoeAnova(d.model, d.groups, pooled);
        ASSERT_TRUE(anova.hasPrediction);
        EXPECT_LT(Relative(anova.prediction, c.pooledPrediction), 1e-12);
        EXPECT_TRUE(anova.rows[0].levels[0].estimable);
    }

    // The grid: "not estimable" in the level items, the effect and "Total", with a note; the
    // texts written read back as the chosen levels.
    const TypedDesign d = Battery({32, 33, 34, 35}, true);
    TextGrid table(anova::ColumnCount, 1);
    auto calculate = [&] {
        const DoeAnova anova = CalculateDoeAnovaOfTable(d.model, d.groups, table, 2);
        WriteDoeAnova(table, anova, 2);
        return anova;
    };
    DoeAnova anova = calculate();
    EXPECT_EQ(table.Cell(anova::Effect, 5), "not estimable");
    EXPECT_EQ(table.Cell(anova::Name, 6).substr(0, 24), "Prediction not estimable");
    EXPECT_EQ(AnovaLevelItem(anova.rows[0].levels[0], 2), "1  (not estimable)");
    ChooseAnovaLevel(table, anova, 1, 1, 2);
    ChooseAnovaLevel(table, anova, 2, 3, 2);
    EXPECT_EQ(table.Cell(anova::Effect, 1), "not estimable");
    calculate();
    EXPECT_EQ(table.Cell(anova::Effect, 5), "not estimable");
    ChooseAnovaLevel(table, anova, 3, 7, 2); // cell 1 - 125
    anova = calculate();
    EXPECT_EQ(anova.rows[0].chosenLevel, 0);
    EXPECT_EQ(table.Cell(anova::Effect, 5), "57.50");
    EXPECT_EQ(table.Cell(anova::Name, 6).substr(0, 38), "Prediction: the fitted model at the ch");
}

// The grid of the same study: a level chosen before the interaction is pooled shows, once it is,
// the effect the prediction adds, in its item and its effect cell, and the note gives the
// constant the prediction starts from; the texts written for either model read back as the chosen
// level's own effect. R 4.2.2 as above, with decimals 2.
TEST(TypedDoeAnova, TheGridShowsTheEffectsThePredictionAdds) {
    const TypedDesign d = Battery({2, 8, 13, 21, 34}, true);
    TextGrid table(anova::ColumnCount, 1);
    auto calculate = [&] {
        const DoeAnova anova = CalculateDoeAnovaOfTable(d.model, d.groups, table, 2);
        WriteDoeAnova(table, anova, 2);
        return anova;
    };
    DoeAnova anova = calculate();
    ASSERT_TRUE(ChooseAnovaLevel(table, anova, 1, 1, 2)); // material 1
    ASSERT_TRUE(ChooseAnovaLevel(table, anova, 2, 3, 2)); // 125 F
    anova = calculate();
    EXPECT_EQ(table.Cell(anova::Effect, 1), "-14.07");
    EXPECT_EQ(table.Cell(anova::Effect, 5), "54.81"); // 108.157 - 14.074 - 39.269
    EXPECT_EQ(table.Cell(anova::Name, 6),
              "Prediction: 108.16, the fitted model's constant (unbalanced data), plus the "
              "effects shown");

    SetPoolMark(table, 3, true);
    for (int pass = 0; pass < 2; ++pass) { // the texts written read back as the same choices
        SCOPED_TRACE(pass);
        anova = calculate();
        EXPECT_EQ(table.Cell(anova::Level, 1), "1  (-16.98)");
        EXPECT_EQ(table.Cell(anova::Effect, 1), "-16.98");
        EXPECT_EQ(table.Cell(anova::Level, 2), "125  (-38.46)");
        EXPECT_EQ(table.Cell(anova::Effect, 2), "-38.46");
        EXPECT_EQ(table.Cell(anova::Effect, 5), "51.91");
        EXPECT_LT(Relative(anova.prediction, 51.913417190775718), 1e-9);
        EXPECT_EQ(table.Cell(anova::Name, 6),
                  "Prediction: 107.35, the fitted model's constant (unbalanced data), plus the "
                  "effects shown");
    }
    table.SetCell(anova::Level, 1, "1  (-14.07)"); // as written before the pooling
    table.SetCell(anova::Effect, 1, "-14.07");
    anova = calculate();
    EXPECT_EQ(anova.rows[0].chosenLevel, 0);
    EXPECT_LT(Relative(anova.prediction, 51.913417190775718), 1e-9);
    EXPECT_EQ(table.Cell(anova::Effect, 1), "-16.98");

    // Unpooled, the effects of y ~ M * T again; without a chosen level, no note.
    SetPoolMark(table, 3, false);
    calculate();
    EXPECT_EQ(table.Cell(anova::Effect, 1), "-14.07");
    EXPECT_EQ(table.Cell(anova::Effect, 5), "54.81");
    ChooseAnovaLevel(table, anova, 1, 0, 2);
    ChooseAnovaLevel(table, anova, 2, 0, 2);
    calculate();
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.Cell(anova::Effect, 5), "108.16");
}

// 63 two-level factors in 1000 runs, far beyond the level strip's slots, drawn by the Lehmer
// generator s = 48271 s mod (2^31 - 1) from s = 12345 (per run the 63 levels, bit 16 of s, then
// the response (s mod 1000) / 10 plus 3 at the second level of F55). R 4.2.2:
// anova(lm(y ~ F1 + ... + F63)) with the same numbers.
TEST(TypedDoeAnova, FactorsBeyondTheLevelSlotsAreComputed) {
    std::vector<TypedFactor> factors;
    for (int f = 1; f <= MaxFactorColumns; ++f)
        factors.push_back({"F" + std::to_string(f), {"1", "2"}});
    std::vector<std::vector<int>> levels(1000, std::vector<int>(MaxFactorColumns));
    std::vector<double> y(1000);
    long long s = 12345;
    for (std::size_t i = 0; i < 1000; ++i) {
        for (int f = 0; f < MaxFactorColumns; ++f) {
            s = 48271 * s % 2147483647;
            levels[i][static_cast<std::size_t>(f)] = static_cast<int>(s / 65536 % 2) + 1;
        }
        s = 48271 * s % 2147483647;
        y[i] = static_cast<double>(s % 1000) / 10 + 3.0 * (levels[i][54] - 1);
    }
    const TypedDesign d = Design(factors, levels, y);
    const DoeAnova anova = CalculateDoeAnova(d.model, d.groups, {});
    ASSERT_EQ(anova.rows.size(), 65u);
    for (std::size_t q = 0; q < 63; ++q) {
        EXPECT_TRUE(anova.rows[q].hasSs) << q;
        EXPECT_EQ(anova.rows[q].df, 1) << q;
        EXPECT_EQ(anova.rows[q].levels.size(), 2u) << q;
    }
    const struct {
        std::size_t row;
        ReferenceRow r;
    } reference[] = {
        {49, {"F50", 1, 564.490681058329528, 0.681973819823704530, 0.409118309117147083}},
        {54, {"F55", 1, 3716.835651969419814, 4.490392299263824327, 0.034348664889731574}},
        {61, {"F62", 1, 34.702435985697136, 0.041924789231211429, 0.837807720532267375}},
        {62, {"F63", 1, 430.082600273816809, 0.519592410628544443, 0.471195588284772149}},
        {63, {"e", 936, 774755.954132055048831, 0, 0}},
    };
    for (const auto& [row, r] : reference) {
        DoeAnova one;
        one.rows = {anova.rows[row]};
        ExpectRows(one, {r}, 1e-9);
    }
}

} // namespace
} // namespace statrix
