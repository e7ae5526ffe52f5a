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

} // namespace
} // namespace statrix
