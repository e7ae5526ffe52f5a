// The analysis of variance of a designed experiment from its level groups: one row per factor
// column and per interaction, the error and the total, with pooling of rows into the error and
// the predicted response of a confirmation run at chosen levels. The user's entries (pool mark,
// chosen level, effect) come in as typed choices, one per model row.
#pragma once

#include "factorial/doemodel.h"
#include "factorial/levelgroups.h"

#include <memory>
#include <string>
#include <vector>

namespace statrix {

// A level of a factor, or a cell of an interaction, that a confirmation run can choose: its name
// and its effect. A level's effect is the mean of its level group minus the grand mean; a cell's
// is its mean less the means of its two levels plus the grand mean, so that the two levels and
// their cell predict the cell mean in a balanced design. Levels without values have no effect
// and are not offered.
//
// With empty cells in an interaction of the model the constant and most effects are not
// estimable (they differ between the solutions of the least-squares fit, which all give the same
// fitted values): such a level is offered without an effect (`estimable` false, effect 0).
struct AnovaLevel {
    std::string name;
    double effect = 0;
    bool estimable = true;
};

struct DoeAnovaRow {
    enum Kind { Factor, Interaction, Error, Total };
    Kind kind = Factor;
    std::string name;
    bool hasSs = false; // DF and SS (factor and interaction rows that take part; "e"; "Total")
    // A factor or interaction row whose levels explain nothing the rows above it have not
    // explained (confounded with them): no DF and no SS, "aliased" in the SS column.
    bool aliased = false;
    // An interaction some of whose cells hold no values; aliased, it is "not estimable": its
    // filled cells add nothing to the rows above.
    bool emptyCells = false;
    double df = 0, ss = 0;
    bool hasMs = false;
    double ms = 0;
    bool hasF = false; // F and its p
    double f = 0, p = 0;
    // The user's entries (factor and interaction rows): the pool mark, the chosen level as shown
    // and the number the effect column stands for (full precision when it is the program's own
    // text for the chosen level, else the typed number).
    bool pooled = false;
    std::string level;
    bool hasEffect = false;
    double effect = 0;
    // False when the effect stands for a chosen level whose effect is not estimable (0 then).
    bool effectEstimable = true;
    // The index in `levels` of the chosen level whose own effect the row stands for
    // (AnovaChoice::Effect::OfLevel), -1 for none or a typed effect.
    int chosenLevel = -1;
    // The levels the confirmation run may choose, in level order. Their effects are those of the
    // model that predicts: with rows pooled in a design that is not orthogonal, the model refitted
    // without them; a pooled row's levels keep the effects of the model of every row.
    std::vector<AnovaLevel> levels;
};

// The user's entries of a factor or interaction row: whether it is pooled into the error, the
// confirmation run's level and the effect that level stands for.
struct AnovaChoice {
    bool pooled = false;
    // The chosen level as the user's entry shows it (any text a document holds), and its index in
    // the row's levels (DoeAnovaRow::levels), -1 when it names none of them.
    std::string levelText;
    int level = -1;
    enum class Effect {
        None,    // no effect entered
        OfLevel, // the chosen level's own effect, at full precision
        Typed,   // a number the user typed
    };
    Effect effect = Effect::None;
    double typedEffect = 0;
};

// The choices of the model rows: row r (from 1) at index r - 1; rows beyond it have none.
struct AnovaChoices {
    std::vector<AnovaChoice> rows;
};

// The runs of a fit, their levels and responses, which applying the choices refits without the
// pooled rows (defined with the fit).
struct DoeAnovaFitData;

struct DoeAnova {
    // False when fewer than 2 observations take part, or when the sums of squares exceed the
    // range of a double (`outOfRange`): only the row names are known.
    bool calculated = false;
    bool outOfRange = false;
    double mean = 0; // grand mean of the observations that take part
    // The fitted model's prediction at the chosen levels (the rows not pooled), plus the typed
    // effects of rows not pooled: `predictionBase` plus the effects of the rows not pooled.
    bool hasPrediction = false;
    double prediction = 0;
    // No prediction as the chosen levels are no estimable function of the fitted model: with
    // empty interaction cells only the fitted value of a filled cell of every such interaction
    // not pooled (its two levels and the cell chosen) is, with levels of the other rows.
    bool predictionNotEstimable = false;
    // Whether `predictionBase` is estimable (not with empty interaction cells in the model).
    bool constantEstimable = true;
    // The prediction with no level chosen: the grand mean in an orthogonal design, else the
    // constant of the fitted model (`fittedBase`), the unweighted mean of its cell predictions,
    // as R's lm gives it in sum-to-zero coding.
    bool fittedBase = false;
    double predictionBase = 0;
    // Some row's sum of squares is sequential: it depends on the order of the rows, as the
    // factors are not orthogonal (missing runs, unequal counts, empty interaction cells).
    bool sequentialSs = false;
    // Run numbers (from 1) of the runs with a response left out of the ANOVA because a factor
    // column with levels holds no level in them (a blank cell).
    std::vector<int> runsLeftOut;
    // Grid rows 1 to F + I + 2: the factor columns, the interactions in list order, "e", "Total".
    std::vector<DoeAnovaRow> rows;
    std::shared_ptr<const DoeAnovaFitData> fitData;
};

// The ANOVA of the observations of "All factors" (`groups`, as the last grouping built them),
// with the levels of their runs in the model's coding, and the user's `choices` for the model
// rows. A run with a response and no level in a factor column that has levels is left out.
//
// The rows are fitted one after the other in grid order by least squares (sequential sums of
// squares, as R's `aov` gives them). DF of a row: the rank its levels (or filled cells) add to
// the rows above it, so only levels holding values count (a blocked level, or one whose runs have
// no response, adds none), an interaction with empty cells keeps the DF its filled cells carry,
// and a row confounded with the rows above adds none and is aliased. SS of a row: in an
// orthogonal design the level-mean formula SS = sum n_l (ybar_l - ybar)^2 over the levels holding
// values (for an interaction that of its cells less those of its two factors), which equals the
// textbook T_l^2 / n_l - T^2 / N without the loss of digits of the difference of two large sums;
// otherwise the drop in the residual sum of squares as the row enters. The total SS is the
// corrected sum of squares of the observations; the error takes what the rows that are not
// pooled leave of it, never below 0 DF or SS. F = MS / MS_e with p the upper tail of
// F(DF, DF_e), for rows not pooled with DF and SS above 0, when the error has DF and a mean
// square above 0. Level effects and the prediction come from the model fitted in sum-to-zero
// coding (a row without a chosen level is averaged over its levels); in a balanced design they
// are the level means less the grand mean.
DoeAnova CalculateDoeAnova(const DoeModel& model, const LevelGroups& groups,
                           const AnovaChoices& choices);
// The same in its two steps. `FitDoeAnova`: the factor and interaction rows with their levels,
// DF and SS, which the choices do not change. `ApplyAnovaChoices`: the choices on a fit of the
// same groups, the pooling, "e", "Total", MS, F, p and the prediction. A reader whose choices
// refer to the fitted levels (the ANOVA grid) fits once and applies what it read.
DoeAnova FitDoeAnova(const DoeModel& model, const LevelGroups& groups);
// The prediction, and the effects the levels of the rows not pooled offer, come from the model
// without the pooled rows (refitted when a design that is not orthogonal has rows pooled).
DoeAnova ApplyAnovaChoices(DoeAnova fit, const AnovaChoices& choices);

// Whether row `row` (from 1) is a factor or interaction row, the rows the user can pool and
// choose a level for.
bool IsModelRow(const DoeAnova& anova, int row);

// Per interaction of the model's level layout (model.layout.interactions, the order the DOE
// effects graph reads), nonzero where the fit's row of that interaction is aliased: its cells add
// nothing to the rows above it, so its plot shows no estimated interaction.
std::vector<char> AliasedInteractions(const DoeModel& model, const DoeAnova& fit);
// The same for the workspace as the last recalculation left it: the model and level groups read
// and fitted (FitDoeAnova). Empty outside GRR and DOE modes or without interactions.
std::vector<char> AliasedInteractionsOf(const Workspace& ws, const DoeState& doe);

} // namespace statrix
