// DOE ANOVA from the level groups. Sums of squares of a factor from the level means and counts
// (R. L. Mason, R. F. Gunst and J. L. Hess, Statistical Design and Analysis of Experiments,
// 2nd ed., Wiley 2003, ch. 6), written as sums of squared deviations from the grand mean.
#include "doe/doeanova.h"

#include "factorial/doelimits.h"
#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// Count and mean of a level group, the mean as the mean deviation of its values from a centre
// near the grand mean; no values for a slot beyond the groups.
struct Group {
    double n = 0, mean = 0;
};

// The level group in analysis column `column`, its values taken as deviations from `centre`.
// Responses with a large common part (100012.31, 100013.06, ...) differ from a centre close to
// them without rounding, so the group means and their differences keep every digit; the means
// of the column statistics would carry the rounding of the large part into every difference.
Group GroupInColumn(const LevelGroups& groups, long long column, double centre) {
    const LevelGroup* group = groups.Column(column);
    if (group == nullptr) return {};
    double n = 0, sum = 0;
    for (const double value : group->values) {
        ++n;
        sum += value - centre;
    }
    return n > 0 ? Group{n, sum / n} : Group{};
}

// The level group of `slot` (analysis column slot + 1).
Group GroupOf(const LevelGroups& groups, long long slot, double centre) {
    return slot < 1 ? Group{} : GroupInColumn(groups, slot + 1, centre);
}

// The user's entries of a model row. The effect of a chosen level is that level's own effect
// at full precision.
void ApplyChoice(DoeAnovaRow& row, const AnovaChoice& choice) {
    row.pooled = choice.pooled;
    row.level = choice.levelText;
    switch (choice.effect) {
    case AnovaChoice::Effect::None:
        break;
    case AnovaChoice::Effect::OfLevel:
        if (choice.level >= 0 && choice.level < static_cast<int>(row.levels.size())) {
            row.hasEffect = true;
            row.effect = row.levels[static_cast<std::size_t>(choice.level)].effect;
        }
        break;
    case AnovaChoice::Effect::Typed:
        row.hasEffect = true;
        row.effect = choice.typedEffect;
        break;
    }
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
    SequentialFit(const LevelGroups& groups, double mean) : groups_(groups) {
        if (const LevelGroup* all = groups.Column(1)) {
            index_ = all->index;
            for (const double value : all->values) y_.push_back(value - mean);
        }
    }
    // Adds the indicator columns of the analysis columns `columns`; returns the number of
    // independent columns added and the sum of squares they explain.
    std::pair<int, double> Add(const std::vector<long long>& columns) {
        const std::size_t n = index_.size();
        int rank = 0;
        double ss = 0;
        for (const long long column : columns) {
            const LevelGroup* group = groups_.Column(column);
            if (group == nullptr || n == 0) continue;
            // Both index lists ascend: one pass marks the observations the group holds.
            std::vector<double> x(n);
            double sum = 0;
            std::size_t g = 0;
            for (std::size_t k = 0; k < n; ++k) {
                while (g < group->index.size() && group->index[g] < index_[k]) ++g;
                x[k] = g < group->index.size() && group->index[g] == index_[k] ? 1.0 : 0.0;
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
    const LevelGroups& groups_;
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

DoeAnova FitDoeAnova(const DoeModel& model, const LevelGroups& groups) {
    DoeAnova result;
    const FactorCoding& coding = model.coding;
    const int factorColumns = model.FactorColumns();
    const LevelGroupStats& all = groups.all;
    const double n = all.n;
    result.calculated = n > 1;
    result.mean = result.calculated ? all.mean : 0;
    const double ssTotal = result.calculated ? all.sumSquares : 0;
    // Every mean below is a mean deviation from the grand mean of the column statistics; `mean`
    // is that of "All factors" itself (0 but for the rounding of the grand mean), so the sums of
    // squares n (mean_l - mean)^2 and the effects are differences of small numbers.
    const double centre = result.mean;
    const double mean = result.calculated ? GroupInColumn(groups, 1, centre).mean : 0;
    SequentialFit fit(groups, centre);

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
            std::vector<long long> columns;
            for (int l = 1; l <= count; ++l) {
                const Group g = GroupOf(groups, coding.FirstSlot(q) + l, centre);
                if (g.n <= 0) continue;
                ++held;
                ss += g.n * (g.mean - mean) * (g.mean - mean);
                means[static_cast<std::size_t>(l)] = g.mean;
                row.levels.push_back({coding.LevelName(q, l), g.mean - mean});
                columns.push_back(coding.FirstSlot(q) + l + 1);
            }
            factorSs[static_cast<std::size_t>(q)] = ss;
            const auto added = fit.Add(columns);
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
    const InteractionList& list = model.interactions;
    for (int b = 0; b < static_cast<int>(list.rows.size()); ++b) {
        if (!IsInteraction(list, b)) continue;
        const InteractionRow& record = list.rows[static_cast<std::size_t>(b)];
        DoeAnovaRow row;
        row.kind = DoeAnovaRow::Interaction;
        row.name = "int " + record.name1 + " - " + record.name2;
        const int c1 = record.column1;
        const int c2 = record.column2;
        const int n1 = record.count1;
        const int n2 = record.count2;
        bool complete = result.calculated && n1 > 0 && n2 > 0 && n1 <= MaxLevelsPerFactor &&
                        n2 <= MaxLevelsPerFactor && c1 >= 1 && c2 >= 1 && c1 <= factorColumns &&
                        c2 <= factorColumns && n1 <= coding.Count(c1) && n2 <= coding.Count(c2);
        double ss = 0;
        std::vector<long long> columns;
        for (int l2 = 1; complete && l2 <= n2; ++l2)
            for (int l1 = 1; complete && l1 <= n1; ++l1) {
                const Group g = GroupOf(groups, InteractionSlot(record, l1, l2), centre);
                complete = g.n > 0;
                ss += g.n * (g.mean - mean) * (g.mean - mean);
                columns.push_back(InteractionSlot(record, l1, l2) + 1);
                const double effect =
                    g.mean - levelMeans[static_cast<std::size_t>(c1)][std::size_t(l1)] -
                    levelMeans[static_cast<std::size_t>(c2)][std::size_t(l2)] + mean;
                row.levels.push_back(
                    {coding.LevelName(c1, l1) + " - " + coding.LevelName(c2, l2), effect});
            }
        if (complete && factorSs[std::size_t(c1)] >= 0 && factorSs[std::size_t(c2)] >= 0) {
            const auto added = fit.Add(columns);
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
    return result;
}

DoeAnova ApplyAnovaChoices(DoeAnova result, const LevelGroups& groups,
                           const AnovaChoices& choices) {
    const double n = groups.all.n;
    const double ssTotal = result.calculated ? groups.all.sumSquares : 0;
    // The user's entries, pooling and the error.
    double dfModel = 0, ssModel = 0;
    double effects = 0;
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        DoeAnovaRow& row = result.rows[i];
        if (i < choices.rows.size()) ApplyChoice(row, choices.rows[i]);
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
            // A fractional df below 1 or a NaN F has no p; the table shows 0.
            row.p = ResultOr(
                FUpperTail(static_cast<int>(row.df), static_cast<int>(error.df), row.f), 0);
        }
    }
    result.rows.push_back(std::move(error));
    result.rows.push_back(std::move(total));
    return result;
}

DoeAnova CalculateDoeAnova(const DoeModel& model, const LevelGroups& groups,
                           const AnovaChoices& choices) {
    return ApplyAnovaChoices(FitDoeAnova(model, groups), groups, choices);
}

bool IsModelRow(const DoeAnova& anova, int row) {
    if (row < 1 || row > static_cast<int>(anova.rows.size())) return false;
    const DoeAnovaRow::Kind kind = anova.rows[static_cast<std::size_t>(row - 1)].kind;
    return kind == DoeAnovaRow::Factor || kind == DoeAnovaRow::Interaction;
}

} // namespace statrix
