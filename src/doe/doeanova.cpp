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

// Count and mean of a level group, the mean as the mean deviation of its values from a centre
// near the grand mean; no values for a slot beyond the groups.
struct Group {
    double n = 0, mean = 0;
};

// The last row of the analysis columns that can hold a value.
int LastAnalysisRow(const Workspace& ws) {
    return std::min(ws.AnalysisExtent.rows, ws.CellValid.Rows() - 1);
}

// The level group in analysis column `column`, its values taken as deviations from `centre`.
// Responses with a large common part (100012.31, 100013.06, ...) differ from a centre close to
// them without rounding, so the group means and their differences keep every digit; the means
// of the column statistics would carry the rounding of the large part into every difference.
Group GroupInColumn(const Workspace& ws, long long column, double centre) {
    if (column < 1 || column > MaxGroupColumn ||
        column >= static_cast<long long>(ws.ColumnStats.size()))
        return {};
    const int c = static_cast<int>(column);
    const int last = LastAnalysisRow(ws);
    double n = 0, sum = 0;
    for (int i = 1; i <= last; ++i)
        if (ws.CellValid(c, i)) {
            ++n;
            sum += ws.CellValues(c, i) - centre;
        }
    return n > 0 ? Group{n, sum / n} : Group{};
}

// The level group of `slot` (analysis column slot + 1).
Group GroupOf(const Workspace& ws, long long slot, double centre) {
    return slot < 1 ? Group{} : GroupInColumn(ws, slot + 1, centre);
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
    row.pooled = IsPoolMark(std::string(table.Cell(anova::Pool, gridRow)));
    row.level = table.Cell(anova::Level, gridRow);
    const std::string effectText(table.Cell(anova::Effect, gridRow));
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

// The model rows fitted one after the other, in grid order, to the observations of "All factors"
// (sequential sums of squares: S. R. Searle, Linear Models for Unbalanced Data, Wiley 1987,
// ch. 6). Every row brings the indicator columns of its levels or cells, centred (the constant),
// made orthogonal to the columns of the rows above it by modified Gram-Schmidt with a second pass
// (A. Bjorck, Numerical Methods for Least Squares Problems, SIAM 1996, 2.4); a column left with
// no length of its own is explained by the rows above. The row's degrees of freedom are the
// columns it adds and its sum of squares the part of the centred response on them. A row that
// adds nothing is confounded (aliased) with rows above it.
class SequentialFit {
public:
    SequentialFit(const Workspace& ws, double mean) {
        const int last = LastAnalysisRow(ws);
        for (int i = 1; i <= last; ++i)
            if (ws.CellValid(1, i)) {
                index_.push_back(i);
                y_.push_back(ws.CellValues(1, i) - mean);
            }
    }
    // Adds the indicator columns of the analysis columns `groups`; returns the number of
    // independent columns added and the sum of squares they explain.
    std::pair<int, double> Add(const Workspace& ws, const std::vector<long long>& groups) {
        const std::size_t n = index_.size();
        int rank = 0;
        double ss = 0;
        for (const long long group : groups) {
            if (group < 1 || group > MaxGroupColumn || n == 0) continue;
            std::vector<double> x(n);
            double sum = 0;
            for (std::size_t k = 0; k < n; ++k) {
                x[k] = ws.CellValid(static_cast<int>(group), index_[k]) ? 1.0 : 0.0;
                sum += x[k];
            }
            const double length = std::sqrt(sum * (1 - sum / static_cast<double>(n)));
            if (!(length > 0)) continue;
            for (double& v : x) v -= sum / static_cast<double>(n);
            for (int pass = 0; pass < 2; ++pass)
                for (const std::vector<double>& q : basis_) {
                    double dot = 0;
                    for (std::size_t k = 0; k < n; ++k) dot += q[k] * x[k];
                    for (std::size_t k = 0; k < n; ++k) x[k] -= dot * q[k];
                }
            double norm = 0;
            for (const double v : x) norm += v * v;
            norm = std::sqrt(norm);
            if (norm <= 1e-8 * length) continue;
            double dot = 0;
            for (std::size_t k = 0; k < n; ++k) {
                x[k] /= norm;
                dot += x[k] * y_[k];
            }
            ss += dot * dot;
            basis_.push_back(std::move(x));
            ++rank;
        }
        return {rank, ss};
    }

private:
    std::vector<int> index_;
    std::vector<double> y_;
    std::vector<std::vector<double>> basis_;
};

// The sum of squares of a row that adds `df` independent columns: the level-mean formula when
// the row adds all the degrees of freedom it names and its sum agrees with the sequential one
// (an orthogonal design, where the formula keeps every digit), otherwise the sequential sum.
double RowSs(double formula, int nominalDf, std::pair<int, double> added, double total) {
    const bool orthogonal =
        added.first == nominalDf && std::fabs(formula - added.second) <= 1e-9 * total;
    return Settled(orthogonal ? formula : added.second, total);
}

} // namespace

DoeAnova CalculateDoeAnova(const Workspace& ws, const DoeState& doe, const TextGrid& table) {
    DoeAnova result;
    const FactorCoding& coding = doe.coding;
    const int factorColumns = std::clamp(ws.FactorialExtent.columns, 0, MaxFactorColumns);
    const SummaryResults& all = ws.ColumnStats[1].summary;
    const double n = all.n;
    result.calculated = n > 1;
    // Two values have a mean and a sum of squares; statistics written without them count as 0.
    result.mean = result.calculated ? all.mean.value_or(0) : 0;
    const double ssTotal = result.calculated ? all.sumSquares.value_or(0) : 0;
    const int decimals = ws.settings.decimals;
    // Every mean below is a mean deviation from the grand mean of the column statistics; `mean`
    // is that of "All factors" itself (0 but for the rounding of the grand mean), so the sums of
    // squares n (mean_l - mean)^2 and the effects are differences of small numbers.
    const double centre = result.mean;
    const double mean = result.calculated ? GroupInColumn(ws, 1, centre).mean : 0;
    SequentialFit fit(ws, centre);

    // Factor rows. levelMeans[q][l]: the mean of level l of factor q, NaN without values.
    // factorSs[q]: its sum of squares by the level-mean formula, -1 without levels.
    std::vector<std::vector<double>> levelMeans(static_cast<std::size_t>(factorColumns) + 1);
    std::vector<double> factorSs(static_cast<std::size_t>(factorColumns) + 1, -1.0);
    for (int q = 1; q <= factorColumns; ++q) {
        DoeAnovaRow row;
        row.kind = DoeAnovaRow::Factor;
        row.name = coding.Name(q);
        const int count = coding.Count(q);
        auto& means = levelMeans[static_cast<std::size_t>(q)];
        means.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, std::nan(""));
        if (count > 0 && result.calculated) {
            // Only levels holding values count: a blocked level, or one whose runs have no
            // response yet, adds no degree of freedom.
            int held = 0;
            double ss = 0;
            std::vector<long long> groups;
            for (int l = 1; l <= count; ++l) {
                const Group g = GroupOf(ws, coding.FirstSlot(q) + l, centre);
                if (g.n <= 0) continue;
                ++held;
                ss += g.n * (g.mean - mean) * (g.mean - mean);
                means[static_cast<std::size_t>(l)] = g.mean;
                row.levels.push_back({coding.LevelName(q, l), g.mean - mean});
                groups.push_back(coding.FirstSlot(q) + l + 1);
            }
            factorSs[static_cast<std::size_t>(q)] = ss;
            const auto added = fit.Add(ws, groups);
            if (held > 1 && added.first == 0) {
                row.aliased = true;
                row.levels.clear();
            } else {
                row.hasSs = true;
                row.df = added.first;
                row.ss = RowSs(ss, held - 1, added, ssTotal);
            }
        }
        result.rows.push_back(std::move(row));
    }

    // Interaction rows, in list order. The effect of a cell is its mean less the means of its
    // two levels plus the grand mean, so that in a balanced design the two level effects and the
    // cell's effect add up to the cell mean (D. C. Montgomery, Design and Analysis of
    // Experiments, 8th ed., Wiley 2013, 5.3).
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
        bool complete = result.calculated && n1 > 0 && n2 > 0 && n1 <= MaxLevelsPerFactor &&
                        n2 <= MaxLevelsPerFactor && c1 >= 1 && c2 >= 1 && c1 <= factorColumns &&
                        c2 <= factorColumns && n1 <= coding.Count(c1) && n2 <= coding.Count(c2);
        double ss = 0;
        std::vector<long long> groups;
        for (int l2 = 1; complete && l2 <= n2; ++l2)
            for (int l1 = 1; complete && l1 <= n1; ++l1) {
                const Group g = GroupOf(ws, InteractionSlot(record, l1, l2), centre);
                complete = g.n > 0;
                ss += g.n * (g.mean - mean) * (g.mean - mean);
                groups.push_back(InteractionSlot(record, l1, l2) + 1);
                const double effect =
                    g.mean - levelMeans[static_cast<std::size_t>(c1)][std::size_t(l1)] -
                    levelMeans[static_cast<std::size_t>(c2)][std::size_t(l2)] + mean;
                row.levels.push_back(
                    {coding.LevelName(c1, l1) + " - " + coding.LevelName(c2, l2), effect});
            }
        if (complete && factorSs[std::size_t(c1)] >= 0 && factorSs[std::size_t(c2)] >= 0) {
            const auto added = fit.Add(ws, groups);
            if (added.first == 0 && n1 > 1 && n2 > 1) {
                row.aliased = true;
                row.levels.clear();
            } else {
                // SS of the cells less those of the two factors, by the level-mean formula.
                const double formula = ss - factorSs[std::size_t(c1)] - factorSs[std::size_t(c2)];
                row.hasSs = true;
                row.df = added.first;
                row.ss = RowSs(formula, (n1 - 1) * (n2 - 1), added, ssTotal);
            }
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
        // The model's degrees of freedom are the rank of its columns, so the error never has
        // fewer than none; without any, the model fits every value and leaves nothing.
        error.ss = error.df > 0 ? std::max(Settled(ssTotal - ssModel, ssTotal), 0.0) : 0.0;
        // No error degrees of freedom: no mean square, so no F.
        error.hasMs = true;
        error.ms = error.df > 0 ? error.ss / error.df : 0;
        result.prediction = result.mean + effects;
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
        if (row.aliased) table.SetCell(anova::Ss, r, "aliased");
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
    KeepEntriesOnModelRows(table, anova);
}

void KeepEntriesOnModelRows(TextGrid& table, const DoeAnova& anova) {
    int modelRows = 0;
    while (IsModelRow(anova, modelRows + 1)) ++modelRows;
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
    const bool named = table.RowCount() > rows;
    for (int r = 1; r < table.RowCount(); ++r)
        table.SetCell(anova::Name, r,
                      named && r <= rows
                          ? std::string_view(anova.rows[static_cast<std::size_t>(r - 1)].name)
                          : std::string_view());
}

void ClearAnovaEntries(TextGrid& table) {
    for (int c = anova::Pool; c <= anova::Effect; ++c) table.ClearColumn(c, 1);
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
