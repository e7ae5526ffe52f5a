// The user's entries of the ANOVA grid read into typed choices: pool marks, the chosen level and
// whether the effect shown is that level's own (full precision) or a typed number.
#include "presentation/doeanovagrid.h"

#include <gtest/gtest.h>

namespace statrix {
namespace {

// Two model rows whose levels are known, then "e" and "Total".
DoeAnova Design() {
    DoeAnova design;
    DoeAnovaRow a;
    a.name = "A";
    a.levels = {{"lo", -1.0 / 3}, {"hi", 1.0 / 3}};
    DoeAnovaRow b = a;
    b.name = "B";
    b.kind = DoeAnovaRow::Interaction;
    b.levels = {{"x", 0.125}, {"x  (y", 2.5}};
    DoeAnovaRow e;
    e.kind = DoeAnovaRow::Error;
    DoeAnovaRow total;
    total.kind = DoeAnovaRow::Total;
    design.rows = {a, b, e, total};
    return design;
}

TEST(ReadAnovaChoices, ReadsTheEntriesOfTheModelRows) {
    using Effect = AnovaChoice::Effect;
    const struct {
        const char *pool, *level, *effect;
        bool pooled;
        int chosen;
        Effect kind;
        double typed;
    } cases[] = {
        {"p", "hi  (0.33)", "0.33", true, 1, Effect::OfLevel, 0},      // the program's own texts
        {" P ", "hi  (0.33)", "0.333", true, 1, Effect::Typed, 0.333}, // an effect typed over
        // Written together for the effect of another model (before a row was pooled).
        {"", "hi  (0.25)", "0.25", false, 1, Effect::OfLevel, 0},
        {"pp", "lo  (-0.33)", "", false, 0, Effect::None, 0},
        {"", "hi", "0.33", false, -1, Effect::Typed, 0.33}, // no item text: no level
        {"", "", "x", false, -1, Effect::None, 0},          // no number
        {"", "", " ", false, -1, Effect::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pool) + "|" + c.level + "|" + c.effect);
        TextGrid table(anova::ColumnCount, 6);
        table.SetCell(anova::Pool, 1, c.pool);
        table.SetCell(anova::Level, 1, c.level);
        table.SetCell(anova::Effect, 1, c.effect);
        table.SetCell(anova::Pool, 3, "p"); // "e" takes no choice
        const AnovaChoices choices = ReadAnovaChoices(table, Design(), 2);
        ASSERT_EQ(choices.rows.size(), 2u);
        const AnovaChoice& choice = choices.rows[0];
        EXPECT_EQ(choice.pooled, c.pooled);
        EXPECT_EQ(choice.levelText, c.level);
        EXPECT_EQ(choice.level, c.chosen);
        EXPECT_EQ(choice.effect, c.kind);
        if (c.kind == Effect::Typed) EXPECT_EQ(choice.typedEffect, c.typed);
    }
}

// Item "x  (y  (2.50)" starts like the item of level "x": the effect shown decides which level
// it stands for.
TEST(ReadAnovaChoices, TheEffectShownPicksAmongLevelsWhoseItemsLookAlike) {
    TextGrid table(anova::ColumnCount, 6);
    table.SetCell(anova::Level, 2, "x  (y  (2.50)");
    table.SetCell(anova::Effect, 2, "2.50");
    AnovaChoice choice = ReadAnovaChoices(table, Design(), 2).rows[1];
    EXPECT_EQ(choice.level, 1);
    EXPECT_EQ(choice.effect, AnovaChoice::Effect::OfLevel);
    table.SetCell(anova::Effect, 2, "");
    choice = ReadAnovaChoices(table, Design(), 2).rows[1];
    EXPECT_EQ(choice.level, 0);
    EXPECT_EQ(choice.effect, AnovaChoice::Effect::None);
}

// The grid of a fit: small sums of squares with three significant digits, the p texts and their
// significance from the full p, "Seq SS" over sequential sums, "not estimable" for an
// interaction with empty cells that adds nothing, no prediction when the model was not fitted.
TEST(WriteDoeAnova, WritesFiguresThatReadRight) {
    DoeAnova anova = Design();
    anova.calculated = true;
    anova.sequentialSs = true;
    DoeAnovaRow& a = anova.rows[0];
    a.hasSs = a.hasMs = a.hasF = true;
    a.df = 1;
    a.ss = a.ms = 0.0709;
    a.f = 12.5;
    a.p = 0.0460;
    anova.rows[1].aliased = anova.rows[1].emptyCells = true;
    DoeAnovaRow& e = anova.rows[2];
    e.hasSs = e.hasMs = true;
    e.df = 4;
    e.ss = 0.0227;
    e.ms = 0.005675;
    anova.rows[3].hasSs = true;
    anova.rows[3].df = 5;
    anova.rows[3].ss = 1234.5;
    TextGrid table(anova::ColumnCount, 2);
    const SignificanceMarks marks = WriteDoeAnova(table, anova, 2);
    const char* shown[4][6] = {{"A", "1", "0.0709", "0.0709", "12.50", "0.046"},
                               {"B", "", "not estimable", "", "", ""},
                               {"", "4", "0.0227", "0.00568", "", ""},
                               {"", "5", "1234.50", "", "", ""}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(table.Cell(c, r), shown[r - 1][c]) << "row " << r << " column " << c;
    EXPECT_EQ(table.Cell(anova::Ss, 0), "Seq SS");
    EXPECT_EQ(marks.At(anova::P, 1), true);
    EXPECT_EQ(marks.At(anova::P, 3), std::nullopt);
    EXPECT_EQ(table.Cell(anova::Effect, 4), ""); // no prediction
    anova.hasPrediction = true;
    anova.prediction = 27.5;
    WriteDoeAnova(table, anova, 2);
    EXPECT_EQ(table.Cell(anova::Effect, 4), "27.50");
}

} // namespace
} // namespace statrix
