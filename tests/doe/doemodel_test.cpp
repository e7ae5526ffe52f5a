// The DOE model read from the factorial table, the DOE state and the responses, and the ANOVA
// computed on a model and level groups built directly, without a grid or a workspace.
#include "doe/doeanova.h"
#include "doefixture.h"
#include "factorial/doemodel.h"
#include "factorial/levelgroups.h"

#include <gtest/gtest.h>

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

// A two-factor design as a model and its level groups, built here: factor A (levels a1, a2) in
// column 1, B (b1, b2, b3) in column 2, one response per run in column A (observation index =
// run row), and optionally the interaction A x B.
struct TypedDesign {
    DoeModel model;
    LevelGroups groups;
};

struct TypedRun {
    int a, b;
    double y;
};

TypedDesign TwoFactorDesign(const std::vector<TypedRun>& runs, bool interaction) {
    TypedDesign d;
    FactorCoding& coding = d.model.coding;
    const int lastRow = FirstRunRow + static_cast<int>(runs.size()) - 1;
    coding.factors.assign(MaxFactorColumns + 1, FactorLevels{});
    coding.levelOf.assign(MaxFactorColumns + 1,
                          std::vector<std::uint16_t>(static_cast<std::size_t>(lastRow) + 1));
    coding.factors[1] = {"A", {"a1", "a2"}, 2, 0};
    coding.factors[2] = {"B", {"b1", "b2", "b3"}, 3, 2};
    coding.tableColumns = 2;
    coding.levelTotal = 5;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::size_t row = FirstRunRow + i;
        coding.levelOf[1][row] = static_cast<std::uint16_t>(runs[i].a);
        coding.levelOf[2][row] = static_cast<std::uint16_t>(runs[i].b);
    }
    d.model.design = {2, lastRow};
    if (interaction) {
        d.model.interactions.rows = {Interaction("A", 1, "B", 2)};
        CodeInteractions(coding, d.model.interactions);
    }

    d.groups.columns.resize(MaxGroupColumn + 1);
    auto put = [&d](long long column, int index, double y) {
        LevelGroup& group = d.groups.columns[static_cast<std::size_t>(column)];
        group.index.push_back(index);
        group.values.push_back(y);
    };
    double sum = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int row = FirstRunRow + static_cast<int>(i);
        const TypedRun& run = runs[i];
        put(1, row, run.y);
        put(coding.FirstSlot(1) + run.a + 1, row, run.y);
        put(coding.FirstSlot(2) + run.b + 1, row, run.y);
        if (interaction)
            put(InteractionSlot(d.model.interactions.rows[0], run.a, run.b) + 1, row, run.y);
        sum += run.y;
    }
    const double n = static_cast<double>(runs.size());
    double ss = 0;
    for (const TypedRun& run : runs) ss += (run.y - sum / n) * (run.y - sum / n);
    d.groups.all = {n, sum / n, sum, ss};
    return d;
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

void ExpectRows(const DoeAnova& anova, const std::vector<ReferenceRow>& reference) {
    ASSERT_EQ(anova.rows.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const DoeAnovaRow& row = anova.rows[i];
        const ReferenceRow& r = reference[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(row.name, r.name);
        ASSERT_TRUE(row.hasSs);
        EXPECT_EQ(row.df, r.df);
        EXPECT_LT(Relative(row.ss, r.ss), 1e-12) << row.ss;
        EXPECT_EQ(row.hasF, r.f > 0);
        if (r.f > 0) {
            EXPECT_LT(Relative(row.f, r.f), 1e-12) << row.f;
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

} // namespace
} // namespace statrix
