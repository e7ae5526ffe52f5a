// DOE ANOVA from the level groups. Sums of squares of a factor from the level means and counts
// (R. L. Mason, R. F. Gunst and J. L. Hess, Statistical Design and Analysis of Experiments,
// 2nd ed., Wiley 2003, ch. 6), written as sums of squared deviations from the grand mean.
#include "doe/doeanova.h"

#include "doe/doelimits.h"
#include "numeric/distributions.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// Count and mean of the level group of `slot` (analysis column slot + 1); no values for a slot
// beyond the groups.
struct Group {
    double n = 0, mean = 0;
};

Group GroupOf(const Workspace& ws, long long slot) {
    const long long column = slot + 1;
    if (slot < 1 || column > MaxGroupColumn ||
        column >= static_cast<long long>(ws.ColumnStats.size()))
        return {};
    const ColumnStatsRecord& s = ws.ColumnStats[static_cast<std::size_t>(column)];
    return s[stat::N] > 0 ? Group{s[stat::N], s[stat::Mean]} : Group{};
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsPoolMark(const std::string& text) {
    const std::string t = Trimmed(text);
    return t == "p" || t == "P";
}

// The user's entries of a model row: the pool mark, the chosen level, and the effect, which is
// the chosen level's own effect at full precision while the cell shows the text written for it.
void ReadEntries(DoeAnovaRow& row, const TextGrid& table, int gridRow, int decimals) {
    row.pooled = IsPoolMark(table.Cell(anova::Pool, gridRow));
    row.level = table.Cell(anova::Level, gridRow);
    const std::string& effectText = table.Cell(anova::Effect, gridRow);
    if (Trimmed(effectText).empty()) return;
    for (const AnovaLevel& level : row.levels)
        if (row.level.rfind(level.name + "  (", 0) == 0 &&
            effectText == FormatNumber(level.effect, decimals)) {
            row.hasEffect = true;
            row.effect = level.effect;
            return;
        }
    const ParsedNumber typed = ParseNumber(effectText);
    row.hasEffect = typed.valid;
    row.effect = typed.valid ? typed.value : 0;
}

// A sum of squares within rounding of 0 (a difference of sums that cancel) is 0.
double Settled(double ss, double total) {
    return std::fabs(ss) <= 1e-12 * total ? 0.0 : ss;
}

} // namespace

DoeAnova CalculateDoeAnova(const Workspace& ws, const DoeState& doe, const TextGrid& table) {
    DoeAnova result;
    const FactorCoding& coding = doe.coding;
    const int factorColumns = std::clamp(ws.FactorialExtent.columns, 0, MaxFactorColumns);
    const ColumnStatsRecord& all = ws.ColumnStats[1];
    const double n = all[stat::N];
    result.calculated = n > 1;
    result.mean = result.calculated ? all[stat::Mean] : 0;
    const double ssTotal = result.calculated ? all[stat::SumSquares] : 0;
    const double mean = result.mean;
    const int decimals = ws.settings.decimals;

    // Factor rows.
    for (int q = 1; q <= factorColumns; ++q) {
        DoeAnovaRow row;
        row.kind = DoeAnovaRow::Factor;
        row.name = coding.Name(q);
        const int count = coding.Count(q);
        if (count > 0) {
            int blocked = 0;
            double ss = 0;
            for (int l = 1; l <= count; ++l) {
                if (doe.blocked.IsBlocked(q, l)) ++blocked;
                const Group g = GroupOf(ws, coding.FirstSlot(q) + l);
                if (g.n <= 0 || !result.calculated) continue;
                ss += g.n * (g.mean - mean) * (g.mean - mean);
                row.levels.push_back({coding.LevelName(q, l), g.mean - mean});
            }
            row.hasSs = result.calculated;
            row.df = std::max(count - blocked - 1, 0);
            row.ss = Settled(ss, ssTotal);
        }
        result.rows.push_back(std::move(row));
    }

    // Interaction rows, in list order.
    const InteractionList& list = doe.interactions;
    for (int b = 0; b < static_cast<int>(list.rows.size()); ++b) {
        if (!IsInteraction(list, b)) continue;
        const InteractionRow& record = list.rows[static_cast<std::size_t>(b)];
        DoeAnovaRow row;
        row.kind = DoeAnovaRow::Interaction;
        row.name = "int " + record.name1 + " - " + record.name2;
        const int c1 = record.Field(interaction::Column1);
        const int c2 = record.Field(interaction::Column2);
        const int n1 = record.Field(interaction::Count1);
        const int n2 = record.Field(interaction::Count2);
        bool complete = n1 > 0 && n2 > 0 && n1 <= MaxLevelsPerFactor && n2 <= MaxLevelsPerFactor &&
                        c1 <= factorColumns && c2 <= factorColumns;
        double ss = 0;
        for (int l2 = 1; complete && l2 <= n2; ++l2)
            for (int l1 = 1; complete && l1 <= n1; ++l1) {
                const Group g = GroupOf(ws, InteractionSlot(record, l1, l2));
                complete = g.n > 0;
                ss += g.n * (g.mean - mean) * (g.mean - mean);
                row.levels.push_back(
                    {coding.LevelName(c1, l1) + " - " + coding.LevelName(c2, l2), g.mean - mean});
            }
        if (complete && result.rows[c1 - 1].hasSs && result.rows[c2 - 1].hasSs) {
            row.hasSs = result.calculated;
            row.df = static_cast<double>(n1 - 1) * (n2 - 1);
            row.ss = Settled(ss - result.rows[c1 - 1].ss - result.rows[c2 - 1].ss, ssTotal);
        } else {
            row.levels.clear();
        }
        result.rows.push_back(std::move(row));
    }

    // The user's entries, pooling and the error.
    double dfModel = 0, ssModel = 0;
    double effects = 0;
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        DoeAnovaRow& row = result.rows[i];
        ReadEntries(row, table, static_cast<int>(i) + 1, decimals);
        if (row.hasEffect) effects += row.effect;
        if (row.hasSs && !row.pooled) {
            dfModel += row.df;
            ssModel += row.ss;
        }
    }
    DoeAnovaRow error;
    error.kind = DoeAnovaRow::Error;
    error.name = "e";
    DoeAnovaRow total;
    total.kind = DoeAnovaRow::Total;
    total.name = "Total";
    if (result.calculated) {
        total.hasSs = error.hasSs = true;
        total.df = n - 1;
        total.ss = ssTotal;
        error.df = total.df - dfModel;
        error.ss = Settled(ssTotal - ssModel, ssTotal);
        // No error degrees of freedom (or fewer than none, when the rows overlap as aliased
        // interactions do): no mean square, so no F.
        error.hasMs = true;
        error.ms = error.df > 0 ? error.ss / error.df : 0;
        result.prediction = mean + effects;
        for (DoeAnovaRow& row : result.rows) {
            if (!row.hasSs || row.pooled || !(error.ms > 0) || !(row.df > 0) || !(row.ss > 0))
                continue;
            row.hasMs = row.hasF = true;
            row.ms = row.ss / row.df;
            row.f = row.ms / error.ms;
            row.p = FUpperTail(static_cast<int>(row.df), static_cast<int>(error.df), row.f);
        }
    }
    result.rows.push_back(std::move(error));
    result.rows.push_back(std::move(total));
    return result;
}

void WriteDoeAnova(TextGrid& table, const DoeAnova& anova, int decimals) {
    const int rows = static_cast<int>(anova.rows.size());
    table.SetColCount(std::max(table.ColCount(), anova::ColumnCount));
    table.SetRowCount(rows + 1);
    auto fixed = [decimals](double v) { return FormatNumber(v, decimals); };
    for (int i = 0; i < rows; ++i) {
        const DoeAnovaRow& row = anova.rows[static_cast<std::size_t>(i)];
        const int r = i + 1;
        table.SetCell(anova::Name, r, row.name);
        for (int c = anova::Df; c <= anova::P; ++c) table.SetCell(c, r, "");
        if (row.kind == DoeAnovaRow::Total) table.SetCell(anova::Effect, r, "");
        if (!row.hasSs) continue;
        const bool model = row.kind == DoeAnovaRow::Factor || row.kind == DoeAnovaRow::Interaction;
        table.SetCell(anova::Df, r, model ? GeneralNumberText(row.df) : FormatNumber(row.df, 0));
        table.SetCell(anova::Ss, r, fixed(row.ss));
        if (row.hasMs) table.SetCell(anova::Ms, r, fixed(row.ms));
        if (row.hasF) {
            table.SetCell(anova::F, r, fixed(row.f));
            table.SetCell(anova::P, r, FormatNumber(row.p, 2));
        }
        if (row.kind == DoeAnovaRow::Total)
            table.SetCell(anova::Effect, r, fixed(anova.prediction));
    }
}

std::string AnovaLevelItem(const AnovaLevel& level, int decimals) {
    return level.name + "  (" + FormatNumber(level.effect, decimals) + ")";
}

bool IsModelRow(const DoeAnova& anova, int row) {
    if (row < 1 || row > static_cast<int>(anova.rows.size())) return false;
    const DoeAnovaRow::Kind kind = anova.rows[static_cast<std::size_t>(row - 1)].kind;
    return kind == DoeAnovaRow::Factor || kind == DoeAnovaRow::Interaction;
}

void ChooseAnovaLevel(TextGrid& table, const DoeAnova& anova, int row, int item, int decimals) {
    if (!IsModelRow(anova, row)) return;
    const auto& levels = anova.rows[static_cast<std::size_t>(row - 1)].levels;
    if (item < 1 || item > static_cast<int>(levels.size())) {
        table.SetCell(anova::Level, row, "");
        table.SetCell(anova::Effect, row, "");
        return;
    }
    const AnovaLevel& level = levels[static_cast<std::size_t>(item - 1)];
    table.SetCell(anova::Level, row, AnovaLevelItem(level, decimals));
    table.SetCell(anova::Effect, row, FormatNumber(level.effect, decimals));
}

} // namespace statrix
