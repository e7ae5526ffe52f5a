/*
 * Turns a calculated DOE ANOVA into the texts of a grid and reads the user's entries in that grid
 * back into typed choices. Grid row 0 holds the headings, so row i of the ANOVA stands in grid row
 * i + 1 throughout. A calculation fits the model without choices, reads the grid's entries against
 * that fit and applies them to it; writing the result then refreshes the items and effects of the
 * chosen levels. Reading recognises a level by the text that writing produced, so the two sides
 * must keep the same item format and the same decimals.
 */
#include "presentation/doeanovagrid.h"

#include "numeric/numbertext.h"
#include "presentation/figuretext.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // The end position is that of the last character kept, hence the + 1: for "  ab " first is 2,
    // last is 3 and the length is 2.
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

bool IsModelRowKind(const DoeAnovaRow& row) {
    return row.kind == DoeAnovaRow::Factor || row.kind == DoeAnovaRow::Interaction;
}

// The mark counts only when it is the whole entry: " P " pools the row, "pool" does not.
bool IsPoolMark(std::string_view text) {
    const std::string t = Trimmed(text);
    return t == "p" || t == "P";
}

constexpr const char* kNotEstimable = "not estimable";

// The effect of a level as its item and the effect column show it.
std::string EffectText(const AnovaLevel& level, int decimals) {
    return level.estimable
               ? FormatNumber(level.effect, DecimalsWithinPrecision(level.effect, decimals))
               : kNotEstimable;
}

// The note rows below "Total": the runs left out, and the constant the prediction starts from
// when it adds effects to a constant that is not the grand mean, or what is estimable when the
// constant is not.
std::vector<std::string> Notes(const DoeAnova& anova, int decimals) {
    // The order of the notes is the order of the rows below "Total": range, runs left out,
    // prediction.
    std::vector<std::string> notes;
    if (anova.outOfRange)
        notes.push_back("Not computed: the sums of squares of the responses exceed the range of "
                        "numbers (about 1.8e308)");
    if (!anova.runsLeftOut.empty()) {
        std::string note = "Left out, a factor cell without a level: run";
        note += anova.runsLeftOut.size() > 1 ? "s " : " ";
        // At most 20 runs are named and the rest are counted: 23 runs give 20 numbers and " and 3
        // more".
        constexpr std::size_t kNamed = 20;
        for (std::size_t i = 0; i < anova.runsLeftOut.size() && i < kNamed; ++i)
            note += (i > 0 ? ", " : "") + std::to_string(anova.runsLeftOut[i]);
        if (anova.runsLeftOut.size() > kNamed)
            note += " and " + std::to_string(anova.runsLeftOut.size() - kNamed) + " more";
        notes.push_back(std::move(note));
    }
    if (!HasPredictionNote(anova)) return notes;
    // The constant is printed only when it is estimable. Otherwise the text depends on whether the
    // chosen levels still determine a prediction.
    if (anova.constantEstimable)
        notes.push_back("Prediction: " + FormatNumber(anova.predictionBase, decimals) +
                        ", the fitted model's constant (unbalanced data), plus the effects shown");
    else
        notes.push_back(anova.hasPrediction
                            ? "Prediction: the fitted model at the chosen levels; with empty "
                              "interaction cells its constant and effects are not estimable"
                            : "Prediction not estimable with empty interaction cells: choose "
                              "the levels and a filled cell of each such interaction");
    return notes;
}

} // namespace

bool HasPredictionNote(const DoeAnova& anova) {
    // Tested before the prediction, because a constant that is not estimable needs its note even
    // when nothing was predicted.
    if (anova.calculated && !anova.constantEstimable) return true;
    if (!anova.hasPrediction || !anova.fittedBase) return false;
    return std::any_of(anova.rows.begin(), anova.rows.end(), [](const DoeAnovaRow& row) {
        // A pooled row adds no effect to the prediction, so it does not call for the note by
        // itself.
        return IsModelRowKind(row) && row.hasEffect && !row.pooled;
    });
}

AnovaChoices ReadAnovaChoices(const TextGrid& table, const DoeAnova& design, int decimals) {
    AnovaChoices choices;
    // Stops at the first row that is no model row, so entry i of the choices belongs to grid row i
    // + 1.
    for (int r = 1; IsModelRow(design, r); ++r) {
        const DoeAnovaRow& row = design.rows[static_cast<std::size_t>(r - 1)];
        AnovaChoice choice;
        choice.pooled = IsPoolMark(table.Cell(anova::Pool, r));
        choice.levelText = table.Cell(anova::Level, r);
        const std::string effectText(table.Cell(anova::Effect, r));
        const bool effectEntered = !Trimmed(effectText).empty();
        for (int l = 0; l < static_cast<int>(row.levels.size()); ++l) {
            const AnovaLevel& level = row.levels[static_cast<std::size_t>(l)];
            // Matches the level name with its two blanks and bracket, not the effect behind it, so
            // a level is still recognised after its effect has changed. The bracket keeps level
            // "1" from matching the item of level "10".
            if (choice.levelText.rfind(level.name + "  (", 0) != 0) continue;
            // The first level whose name fits is kept unless a later one is confirmed by the
            // effect text as well.
            if (choice.level < 0) choice.level = l;
            // The program's own texts: the effect as its item shows it (written together, with
            // the effects of whichever model predicted then), or the level's effect.
            if (effectEntered && (choice.levelText == level.name + "  (" + effectText + ")" ||
                                  effectText == EffectText(level, decimals))) {
                // Replaces an earlier match by name alone, since here the effect agrees too.
                choice.level = l;
                choice.effect = AnovaChoice::Effect::OfLevel;
                break;
            }
        }
        // An effect that is not the level's own is a typed number. Text that is no number leaves
        // the choice's effect as it was initialised, while the level stays chosen.
        if (effectEntered && choice.effect != AnovaChoice::Effect::OfLevel) {
            const ParsedNumber typed = ParseNumber(effectText);
            if (typed.valid) {
                choice.effect = AnovaChoice::Effect::Typed;
                choice.typedEffect = typed.value;
            }
        }
        choices.rows.push_back(std::move(choice));
    }
    return choices;
}

DoeAnova CalculateDoeAnovaOfTable(const DoeModel& model, const LevelGroups& groups,
                                  const TextGrid& table, int decimals) {
    // The levels a choice can name do not depend on the choices: the fit is made once, and the
    // entries read against it are applied to it.
    DoeAnova fit = FitDoeAnova(model, groups);
    // The entries must be read before the next line moves the fit away.
    const AnovaChoices choices = ReadAnovaChoices(table, fit, decimals);
    return ApplyAnovaChoices(std::move(fit), choices);
}

SignificanceMarks WriteDoeAnova(TextGrid& table, const DoeAnova& anova, int decimals) {
    SignificanceMarks marks;
    const int rows = static_cast<int>(anova.rows.size());
    const std::vector<std::string> notes = Notes(anova, decimals);
    // Without a calculation or a range error the notes are dropped, so the grid ends at the last
    // ANOVA row.
    const int noteRows = anova.calculated || anova.outOfRange ? static_cast<int>(notes.size()) : 0;
    // The column count can grow but not shrink here, so a wider grid keeps its further columns.
    table.SetColCount(std::max(table.ColCount(), anova::ColumnCount));
    // One more row for the headings: 6 ANOVA rows and 2 notes make 9.
    table.SetRowCount(rows + noteRows + 1);
    // Sequential sums of squares depend on the order of the rows: the heading says which.
    table.SetCell(anova::Ss, 0, anova.sequentialSs ? "Seq SS" : "SS");
    auto fixed = [decimals](double v) {
        return FormatNumber(v, DecimalsWithinPrecision(v, decimals));
    };
    for (int i = 0; i < rows; ++i) {
        const DoeAnovaRow& row = anova.rows[static_cast<std::size_t>(i)];
        const int r = i + 1;
        table.SetCell(anova::Name, r, row.name);
        // Figures of an earlier calculation would otherwise remain in rows that now have no sum of
        // squares.
        for (int c = anova::Df; c <= anova::P; ++c) table.SetCell(c, r, "");
        if (row.kind == DoeAnovaRow::Total) table.SetCell(anova::Effect, r, "");
        // Must come before the next test, which leaves the row when it has no sum of squares.
        if (row.aliased) table.SetCell(anova::Ss, r, row.emptyCells ? kNotEstimable : "aliased");
        if (!row.hasSs) continue;
        const bool model = IsModelRowKind(row);
        table.SetCell(anova::Df, r, model ? GeneralNumberText(row.df) : FormatNumber(row.df, 0));
        table.SetCell(anova::Ss, r, FigureText(row.ss, decimals));
        if (row.hasMs) table.SetCell(anova::Ms, r, FigureText(row.ms, decimals));
        if (row.hasF) {
            table.SetCell(anova::F, r, FigureText(row.f, decimals));
            table.SetCell(anova::P, r, PValueText(row.p));
            // The mark takes the unrounded p, not the text just written.
            marks.Set(anova::P, r, row.p);
        }
        if (row.kind == DoeAnovaRow::Total && anova.hasPrediction)
            table.SetCell(anova::Effect, r, fixed(anova.prediction));
        if (row.kind == DoeAnovaRow::Total && anova.predictionNotEstimable)
            table.SetCell(anova::Effect, r, kNotEstimable);
        // A chosen level's own effect shows as the model that predicts gives it, in the level's
        // item and the effect column, so that "Total" adds the effects shown.
        if (model && row.chosenLevel >= 0 &&
            row.chosenLevel < static_cast<int>(row.levels.size())) {
            const AnovaLevel& level = row.levels[static_cast<std::size_t>(row.chosenLevel)];
            table.SetCell(anova::Level, r, AnovaLevelItem(level, decimals));
            table.SetCell(anova::Effect, r, EffectText(level, decimals));
        }
    }
    for (int i = 0; i < noteRows; ++i) {
        const int r = rows + 1 + i;
        // These rows may have held figures or entries of a longer table, so they are emptied
        // across the full width, beyond the ANOVA columns too.
        for (int c = anova::Name; c < table.ColCount(); ++c) table.SetCell(c, r, "");
        table.SetCell(anova::Name, r, notes[static_cast<std::size_t>(i)]);
    }
    // Runs last, on the final row count; it spares the prediction already written into "Total".
    KeepEntriesOnModelRows(table, anova);
    return marks;
}

void KeepEntriesOnModelRows(TextGrid& table, const DoeAnova& anova) {
    int modelRows = 0;
    while (IsModelRow(anova, modelRows + 1)) ++modelRows;
    // "Total" is the last ANOVA row, and the heading row makes its grid row equal to the number of
    // rows: with 4 model rows, "e" is row 5 and "Total" row 6.
    const int totalRow = static_cast<int>(anova.rows.size());
    for (int r = modelRows + 1; r < table.RowCount(); ++r) {
        table.SetCell(anova::Pool, r, "");
        table.SetCell(anova::Level, r, "");
        if (r != totalRow) table.SetCell(anova::Effect, r, "");
    }
}

void NameAnovaRows(TextGrid& table, const DoeAnova& anova) {
    // A grid stored before its first calculation for this design has fewer rows than the design:
    // it stays without names (and numbers) until the user calculates.
    const int rows = static_cast<int>(anova.rows.size());
    // Strictly more, because of the heading row: 6 ANOVA rows need at least 7 grid rows.
    const bool named = table.RowCount() > rows;
    for (int r = 1; r < table.RowCount(); ++r)
        table.SetCell(anova::Name, r,
                      named && r <= rows
                          ? std::string_view(anova.rows[static_cast<std::size_t>(r - 1)].name)
                          : std::string_view());
}

void ClearAnovaEntries(TextGrid& table) {
    // Relies on Pool, Level and Effect being consecutive columns.
    for (int c = anova::Pool; c <= anova::Effect; ++c) table.ClearColumn(c, 1);
}

std::string AnovaLevelItem(const AnovaLevel& level, int decimals) {
    // ReadAnovaChoices compares against this exact form; a change of the blanks or brackets here
    // must be made there too.
    return level.name + "  (" + EffectText(level, decimals) + ")";
}

bool ChooseAnovaLevel(TextGrid& table, const DoeAnova& anova, int row, int item, int decimals) {
    if (!IsModelRow(anova, row)) return false;
    const std::string before(table.Cell(anova::Level, row));
    const auto& levels = anova.rows[static_cast<std::size_t>(row - 1)].levels;
    // An item outside 1 to the number of levels, 0 among them, removes the choice together with
    // its effect.
    if (item < 1 || item > static_cast<int>(levels.size())) {
        table.SetCell(anova::Level, row, "");
        table.SetCell(anova::Effect, row, "");
    } else {
        const AnovaLevel& level = levels[static_cast<std::size_t>(item - 1)];
        table.SetCell(anova::Level, row, AnovaLevelItem(level, decimals));
        table.SetCell(anova::Effect, row, EffectText(level, decimals));
    }
    return table.Cell(anova::Level, row) != before;
}

bool SetPoolMark(TextGrid& table, int row, bool pooled) {
    const std::string_view mark = pooled ? "p" : "";
    // Compares the exact text, so pooling a row marked "P" rewrites it as "p" and reports a
    // change. The row is not checked here: the caller has to pass a model row.
    if (table.Cell(anova::Pool, row) == mark) return false;
    table.SetCell(anova::Pool, row, mark);
    return true;
}

// The text is stored as typed, without a check that it is a number; ReadAnovaChoices decides that
// later. Rows that are no model rows are refused, which protects the prediction in "Total".
bool EnterEffect(TextGrid& table, const DoeAnova& anova, int row, const std::string& text) {
    if (!IsModelRow(anova, row) || table.Cell(anova::Effect, row) == text) return false;
    table.SetCell(anova::Effect, row, text);
    return true;
}

} // namespace statrix
