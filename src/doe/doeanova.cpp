// DOE ANOVA of the observations of "All factors" and the levels of their runs. Sums of squares of
// a factor in an orthogonal design from the level means and counts (R. L. Mason, R. F. Gunst and
// J. L. Hess, Statistical Design and Analysis of Experiments, 2nd ed., Wiley 2003, ch. 6),
// written as sums of squared deviations from the grand mean; otherwise sequential sums of squares
// of the least-squares fit (S. R. Searle, Linear Models for Unbalanced Data, Wiley 1987, ch. 6).
#include "doe/doeanova.h"

#include "factorial/doelimits.h"
#include "numeric/distributions.h"
#include "workspace/modes.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>

namespace statrix {

// The model of the rows `include` in sum-to-zero coding (the last held level of a factor is minus
// the sum of the others; an interaction's columns are the products of its factors' contrasts),
// fitted by column-pivoting Householder QR. Gives the constant (a deviation from the centre) and
// the effect of every held level and filled cell of each row (the row's part of the prediction at
// it); empty when the model has too many columns.
//
// An interaction with empty cells makes the coded matrix rank-deficient: the coefficients are
// then a basic solution (those of the columns the pivoting leaves last set to 0, as R's `lm`
// drops aliased columns), which is one of many, and only a linear function c'b with c in the row
// space of the matrix (orthogonal to its null space) has the same value in every solution: an
// estimable function (S. R. Searle, Linear Models for Unbalanced Data, Wiley 1987, 5.4). The
// fitted value of a filled cell is one; the constant and the level effects in general are not.
struct DoeCodedFit {
    bool fitted = false;
    double constant = 0;
    std::vector<std::vector<double>> effects; // per grid row, per level of DoeAnovaRow::levels
    std::vector<std::vector<bool>> estimable; // whether each effect is estimable
    bool constantEstimable = true;
    bool deficient = false;
    std::vector<bool> included;      // the rows in the model
    std::vector<Eigen::Index> first; // a row's first column
    Eigen::VectorXd beta;            // the coefficients (a basic solution when deficient)
    Eigen::MatrixXd nullSpace;       // orthonormal basis of the null space, when deficient
};

// The runs that take part, one row per run: observations of the same run (several response
// columns) share its levels, so the fit is weighted by their count and made on the run means,
// which gives the observations' fit with fewer rows (the differences within a run are error).
struct DoeAnovaFitData {
    Eigen::VectorXd sqrtWeight; // square root of the number of observations of each run
    Eigen::VectorXd y;          // sqrt(weight) * (run mean - centre)
    // Per factor column: the level of every run (1 from), and the levels holding values, in level
    // order.
    std::vector<std::vector<int>> levelOf;
    std::vector<std::vector<int>> held;
    // Per grid row (factor and interaction rows): its factor columns (second 0 for a factor) and
    // whether it takes part in the fit (DF above 0).
    struct Term {
        int factor1 = 0, factor2 = 0;
        int n1 = 0;             // an interaction's cell of levels l1, l2: l1 - 1 + (l2 - 1) * n1
        std::vector<int> cells; // an interaction's filled cells, ascending
        bool fitted = false;
    };
    std::vector<Term> terms;
    // The level-mean effects of every row's levels and the mean deviation of the observations
    // from the centre, which an orthogonal design's fit reproduces.
    std::vector<std::vector<double>> formulaEffects;
    double meanDeviation = 0;
    double tolerance = 0; // agreement of a fitted effect with its level-mean effect
    double observations = 0, ssTotal = 0;
    // The model of every row that takes part, and whether its effects are the level-mean ones.
    DoeCodedFit fit;
    bool formula = false;
};

namespace {

// Count and mean deviation from a centre of a level or cell; the mean as the mean deviation of
// its values from a centre near the grand mean, so that responses with a large common part
// (100012.31, 100013.06, ...) keep every digit in the means and their differences.
struct Group {
    double n = 0, sum = 0;
    double Mean() const { return n > 0 ? sum / n : 0; }
};

// The user's entries of a model row. The effect of a chosen level is that level's own effect
// at full precision, as the model that predicts gives it (the row's levels are those).
void ApplyChoice(DoeAnovaRow& row, const AnovaChoice& choice) {
    row.level = choice.levelText;
    switch (choice.effect) {
    case AnovaChoice::Effect::None:
        break;
    case AnovaChoice::Effect::OfLevel:
        if (choice.level >= 0 && choice.level < static_cast<int>(row.levels.size())) {
            const AnovaLevel& level = row.levels[static_cast<std::size_t>(choice.level)];
            row.hasEffect = true;
            row.chosenLevel = choice.level;
            row.effectEstimable = level.estimable;
            row.effect = level.estimable ? level.effect : 0.0;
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

// The model rows fitted one after the other in grid order. Every row brings the indicator columns
// of its levels or filled cells (weighted), made orthogonal to the columns of the rows above it
// (the constant first) by two passes of block Gram-Schmidt (A. Bjorck, Numerical Methods for Least
// Squares Problems, SIAM 1996, 2.4); a column-pivoting Householder QR of what is left gives the
// rank the row adds, counting a pivot as zero when it is below 1e-8 of the row's longest column,
// and an orthonormal basis of it. The row's degrees of freedom are that rank and its sum of
// squares the part of the response on the basis. For an interaction after its two factors the
// filled cells span the same space as the products of the factors' contrasts.
class SequentialFit {
public:
    SequentialFit(const Eigen::VectorXd& sqrtWeight, const Eigen::VectorXd& y) : y_(y) {
        const double norm = sqrtWeight.norm();
        if (norm > 0) basis_ = sqrtWeight / norm;
    }
    std::pair<int, double> Add(Eigen::MatrixXd x) {
        const Eigen::Index n = y_.size();
        if (x.cols() == 0 || basis_.cols() >= n) return {0, 0.0};
        const double longest = x.colwise().norm().maxCoeff();
        if (!(longest > 0)) return {0, 0.0};
        for (int pass = 0; pass < 2; ++pass) x -= basis_ * (basis_.transpose() * x);
        const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(x);
        const Eigen::Index size = std::min(n, x.cols());
        Eigen::Index rank = 0;
        while (rank < size && std::fabs(qr.matrixR()(rank, rank)) > 1e-8 * longest) ++rank;
        if (rank == 0) return {0, 0.0};
        Eigen::MatrixXd q = qr.householderQ() * Eigen::MatrixXd::Identity(n, rank);
        q -= basis_ * (basis_.transpose() * q);
        q = Eigen::HouseholderQR<Eigen::MatrixXd>(q).householderQ() *
            Eigen::MatrixXd::Identity(n, rank);
        const double ss = (q.transpose() * y_).squaredNorm();
        Eigen::MatrixXd grown(n, basis_.cols() + rank);
        grown << basis_, q;
        basis_.swap(grown);
        return {static_cast<int>(rank), ss};
    }

private:
    const Eigen::VectorXd& y_;
    Eigen::MatrixXd basis_;
};

// The weighted indicator columns of the runs at the given cells: cell c of run r is cellOf(r).
template <typename CellOf>
Eigen::MatrixXd Indicators(const DoeAnovaFitData& d, const std::vector<int>& cells, CellOf cellOf) {
    const Eigen::Index n = d.y.size();
    Eigen::MatrixXd x = Eigen::MatrixXd::Zero(n, static_cast<Eigen::Index>(cells.size()));
    for (Eigen::Index r = 0; r < n; ++r) {
        const int cell = cellOf(static_cast<std::size_t>(r));
        const auto at = std::lower_bound(cells.begin(), cells.end(), cell);
        if (at != cells.end() && *at == cell) x(r, at - cells.begin()) = d.sqrtWeight(r);
    }
    return x;
}

// A model whose coded matrix has more columns than this is not fitted for effects: a hundred
// level interaction of two hundred-level factors would take minutes.
constexpr Eigen::Index kMaxCodedColumns = 2500;

// The contrast of held level index `a` of h levels in column j: 1 at j, -1 for the last level.
double Contrast(int a, int j, int h) {
    return a == j ? 1.0 : a == h - 1 ? -1.0 : 0.0;
}

// Index of `level` among the held levels, -1 when it holds no values.
int HeldIndex(const std::vector<int>& held, int level) {
    const auto at = std::lower_bound(held.begin(), held.end(), level);
    return at != held.end() && *at == level ? static_cast<int>(at - held.begin()) : -1;
}

// The coefficient vector c of level `l` (an index of DoeAnovaRow::levels) of row `t` of `fit`:
// the row's part of the prediction at that level is c'b.
Eigen::VectorXd LevelVector(const DoeAnovaFitData& d, const DoeCodedFit& fit, std::size_t t,
                            int l) {
    Eigen::VectorXd c = Eigen::VectorXd::Zero(fit.beta.size());
    const auto& term = d.terms[t];
    const auto& held1 = d.held[static_cast<std::size_t>(term.factor1)];
    const int h1 = static_cast<int>(held1.size());
    const Eigen::Index first = fit.first[t];
    if (term.factor2 == 0) {
        for (int j = 0; j < h1 - 1; ++j) c(first + j) = Contrast(l, j, h1);
        return c;
    }
    const auto& held2 = d.held[static_cast<std::size_t>(term.factor2)];
    const int h2 = static_cast<int>(held2.size());
    const int cell = term.cells[static_cast<std::size_t>(l)];
    const int a = HeldIndex(held1, cell % term.n1 + 1);
    const int b = HeldIndex(held2, cell / term.n1 + 1);
    for (int j2 = 0; j2 < h2 - 1; ++j2)
        for (int j1 = 0; j1 < h1 - 1; ++j1)
            c(first + j1 + j2 * (h1 - 1)) = Contrast(a, j1, h1) * Contrast(b, j2, h2);
    return c;
}

// Whether c'b is estimable: c has no part in the null space of the coded matrix.
bool Estimable(const DoeCodedFit& fit, const Eigen::VectorXd& c) {
    if (!fit.deficient) return true;
    return (fit.nullSpace.transpose() * c).norm() <= 1e-7 * std::max(1.0, c.norm());
}

DoeCodedFit FitCoded(const DoeAnovaFitData& d, const std::vector<bool>& include) {
    DoeCodedFit result;
    const Eigen::Index n = d.y.size();
    const std::size_t rows = d.terms.size();
    result.first.assign(rows, 0);
    result.included = include;
    Eigen::Index p = 1;
    auto contrasts = [&d](int factor) {
        return static_cast<Eigen::Index>(d.held[static_cast<std::size_t>(factor)].size()) - 1;
    };
    for (std::size_t t = 0; t < rows; ++t) {
        if (!include[t]) continue;
        const auto& term = d.terms[t];
        result.first[t] = p;
        p += term.factor2 == 0 ? contrasts(term.factor1)
                               : contrasts(term.factor1) * contrasts(term.factor2);
    }
    if (p > kMaxCodedColumns) return result;
    Eigen::MatrixXd x = Eigen::MatrixXd::Zero(n, p);
    x.col(0) = d.sqrtWeight;
    for (std::size_t t = 0; t < rows; ++t) {
        if (!include[t]) continue;
        const auto& term = d.terms[t];
        const Eigen::Index first = result.first[t];
        const auto& held1 = d.held[static_cast<std::size_t>(term.factor1)];
        const int h1 = static_cast<int>(held1.size());
        for (Eigen::Index r = 0; r < n; ++r) {
            const std::size_t run = static_cast<std::size_t>(r);
            const int a = HeldIndex(held1, d.levelOf[static_cast<std::size_t>(term.factor1)][run]);
            if (term.factor2 == 0) {
                for (int j = 0; j < h1 - 1; ++j)
                    x(r, first + j) = Contrast(a, j, h1) * d.sqrtWeight(r);
                continue;
            }
            const auto& held2 = d.held[static_cast<std::size_t>(term.factor2)];
            const int h2 = static_cast<int>(held2.size());
            const int b = HeldIndex(held2, d.levelOf[static_cast<std::size_t>(term.factor2)][run]);
            for (int j2 = 0; j2 < h2 - 1; ++j2)
                for (int j1 = 0; j1 < h1 - 1; ++j1)
                    x(r, first + j1 + j2 * (h1 - 1)) =
                        Contrast(a, j1, h1) * Contrast(b, j2, h2) * d.sqrtWeight(r);
        }
    }
    // The rank from the pivots of R above 1e-9 of the largest; the basic solution from the
    // leading rank x rank triangle only (the solver of the decomposition would divide by pivots
    // of rounding size, giving coefficients of 1e16 whose sums lose every digit).
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(x);
    qr.setThreshold(1e-9);
    const Eigen::Index rank = qr.rank();
    const Eigen::VectorXd qty = qr.householderQ().adjoint() * d.y;
    Eigen::VectorXd z = Eigen::VectorXd::Zero(p);
    const auto r11 = qr.matrixR().topLeftCorner(rank, rank).template triangularView<Eigen::Upper>();
    z.head(rank) = r11.solve(qty.head(rank));
    result.beta = qr.colsPermutation() * z;
    if (!result.beta.allFinite()) return result;
    if (rank < p) {
        // Null space in pivoted order: [-R11^-1 R12; I], then orthonormalised.
        Eigen::MatrixXd kernel = Eigen::MatrixXd::Zero(p, p - rank);
        kernel.topRows(rank) = -r11.solve(qr.matrixR().topRightCorner(rank, p - rank));
        kernel.bottomRows(p - rank).setIdentity();
        kernel = qr.colsPermutation() * kernel;
        result.nullSpace = Eigen::HouseholderQR<Eigen::MatrixXd>(kernel).householderQ() *
                           Eigen::MatrixXd::Identity(p, p - rank);
        result.deficient = true;
    }
    result.fitted = true;
    result.constant = result.beta(0);
    result.constantEstimable = Estimable(result, Eigen::VectorXd::Unit(p, 0));
    result.effects.resize(rows);
    result.estimable.resize(rows);
    for (std::size_t t = 0; t < rows; ++t) {
        if (!include[t]) continue;
        const auto& term = d.terms[t];
        const int levels = term.factor2 == 0
                               ? static_cast<int>(d.held[std::size_t(term.factor1)].size())
                               : static_cast<int>(term.cells.size());
        for (int l = 0; l < levels; ++l) {
            const Eigen::VectorXd c = LevelVector(d, result, t, l);
            const bool estimable = Estimable(result, c);
            result.estimable[t].push_back(estimable);
            result.effects[t].push_back(estimable ? c.dot(result.beta) : 0.0);
        }
    }
    return result;
}

// Whether the fitted model's effects are the level-mean effects of the rows `include` (an
// orthogonal design): then those, which keep every digit, are shown and predict.
bool FormulaAgrees(const DoeAnovaFitData& d, const std::vector<bool>& include,
                   const DoeCodedFit& fit) {
    if (!fit.fitted || fit.deficient || std::fabs(fit.constant - d.meanDeviation) > d.tolerance)
        return false;
    for (std::size_t t = 0; t < d.terms.size(); ++t) {
        if (!include[t]) continue;
        const auto& formula = d.formulaEffects[t];
        const auto& fitted = fit.effects[t];
        if (formula.size() != fitted.size()) return false;
        for (std::size_t l = 0; l < formula.size(); ++l)
            if (!(std::fabs(formula[l] - fitted[l]) <= d.tolerance)) return false;
    }
    return true;
}

// The sum of squares of a row that adds `df` independent columns: the level-mean formula when
// the row adds all the degrees of freedom it names and its sum agrees with the sequential one
// (an orthogonal design, where the formula keeps every digit), otherwise the sequential sum.
double RowSs(double formula, int nominalDf, std::pair<int, double> added, double total,
             bool& sequential) {
    const bool orthogonal =
        added.first == nominalDf && std::fabs(formula - added.second) <= 1e-9 * total;
    if (!orthogonal && added.first > 0) sequential = true;
    return Settled(orthogonal ? formula : added.second, total);
}

// Run row of observation index i = (j - 1) * ObservationStride + k.
int RunRowOf(int index) {
    return (index - FirstRunRow) % ObservationStride + FirstRunRow;
}

// The effects and estimability of the levels of the rows in `fit`, as its model gives them.
void TakeFittedEffects(DoeAnova& result, const DoeCodedFit& fit) {
    if (!fit.fitted) return;
    for (std::size_t t = 0; t < fit.included.size() && t < result.rows.size(); ++t) {
        if (!fit.included[t]) continue;
        auto& levels = result.rows[t].levels;
        for (std::size_t l = 0; l < levels.size() && l < fit.effects[t].size(); ++l) {
            levels[l].effect = fit.effects[t][l];
            levels[l].estimable = fit.estimable[t][l];
        }
    }
}

} // namespace

DoeAnova FitDoeAnova(const DoeModel& model, const LevelGroups& groups) {
    DoeAnova result;
    const FactorCoding& coding = model.coding;
    const int factorColumns = model.FactorColumns();
    auto data = std::make_shared<DoeAnovaFitData>();
    DoeAnovaFitData& d = *data;

    // The observations that take part: those of "All factors" whose run has a level in every
    // factor column with levels. A blank cell is no level of its own.
    const LevelGroup* all = groups.Column(1);
    std::vector<int> index;
    std::vector<double> values;
    if (all != nullptr)
        for (std::size_t i = 0; i < all->index.size(); ++i) {
            const int k = RunRowOf(all->index[i]);
            bool levelled = true;
            for (int q = 1; q <= factorColumns && levelled; ++q)
                levelled = coding.Count(q) <= 0 || coding.LevelOf(q, k) > 0;
            if (levelled) {
                index.push_back(all->index[i]);
                values.push_back(all->values[i]);
            } else if (result.runsLeftOut.empty() || result.runsLeftOut.back() != k - 1) {
                result.runsLeftOut.push_back(k - 1);
            }
        }
    std::sort(result.runsLeftOut.begin(), result.runsLeftOut.end());
    result.runsLeftOut.erase(std::unique(result.runsLeftOut.begin(), result.runsLeftOut.end()),
                             result.runsLeftOut.end());
    const bool everyObservation = all != nullptr && index.size() == all->index.size();
    const double n = static_cast<double>(index.size());
    result.calculated = n > 1;
    // The centre and the total: the column statistics of "All factors" when every observation
    // takes part, else those of the observations that do.
    double centre = 0, ssTotal = 0;
    if (result.calculated && everyObservation) {
        centre = groups.all.mean;
        ssTotal = groups.all.sumSquares;
    } else if (result.calculated) {
        double sum = 0;
        for (const double v : values) sum += v;
        centre = sum / n;
        for (const double v : values) ssTotal += (v - centre) * (v - centre);
    }
    // Sums of squares beyond the range of a double (responses near 1e300): nothing is computed,
    // rather than rows that compare with an infinite total and read 0.
    if (result.calculated && !(std::isfinite(ssTotal) && std::isfinite(centre))) {
        result.calculated = false;
        result.outOfRange = true;
    }
    result.mean = result.calculated ? centre : 0;
    // Every mean below is a mean deviation from the centre; `mean` is that of all observations
    // (0 but for the rounding of the centre), so the sums of squares n (mean_l - mean)^2 and the
    // effects are differences of small numbers.
    Group grand;
    for (const double v : values) {
        ++grand.n;
        grand.sum += v - centre;
    }
    const double mean = result.calculated ? grand.Mean() : 0;

    // The runs: weights and mean deviations, the level of every factor column.
    std::vector<int> runOfRow(LastRunRow + 1, -1);
    std::vector<int> runRows;
    std::vector<Group> runGroups;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const int k = RunRowOf(index[i]);
        if (runOfRow[static_cast<std::size_t>(k)] < 0) {
            runOfRow[static_cast<std::size_t>(k)] = static_cast<int>(runRows.size());
            runRows.push_back(k);
            runGroups.emplace_back();
        }
        Group& g = runGroups[static_cast<std::size_t>(runOfRow[static_cast<std::size_t>(k)])];
        ++g.n;
        g.sum += values[i] - centre;
    }
    const Eigen::Index runs = static_cast<Eigen::Index>(runRows.size());
    d.sqrtWeight.resize(runs);
    d.y.resize(runs);
    for (Eigen::Index r = 0; r < runs; ++r) {
        const Group& g = runGroups[static_cast<std::size_t>(r)];
        d.sqrtWeight(r) = std::sqrt(g.n);
        d.y(r) = std::sqrt(g.n) * g.Mean();
    }
    d.levelOf.assign(static_cast<std::size_t>(factorColumns) + 1, {});
    d.held.assign(static_cast<std::size_t>(factorColumns) + 1, {});
    d.meanDeviation = mean;
    d.tolerance = 1e-9 * std::sqrt(n > 0 ? ssTotal / n : 0.0) + 1e-13 * std::fabs(centre) + 1e-300;
    SequentialFit fit(d.sqrtWeight, d.y);

    // Factor rows. levelMeans[q][l]: the mean of level l of factor q, NaN without values.
    // factorSs[q]: its sum of squares by the level-mean formula, -1 without levels.
    std::vector<std::vector<double>> levelMeans(static_cast<std::size_t>(factorColumns) + 1);
    std::vector<double> factorSs(static_cast<std::size_t>(factorColumns) + 1, -1.0);
    for (int q = 1; q <= factorColumns; ++q) {
        DoeAnovaRow row;
        row.kind = DoeAnovaRow::Factor;
        row.name = coding.Name(q);
        DoeAnovaFitData::Term term;
        term.factor1 = q;
        std::vector<double> formula;
        const int count = coding.Count(q);
        auto& means = levelMeans[static_cast<std::size_t>(q)];
        means.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, std::nan(""));
        if (count > 0 && result.calculated) {
            auto& levelOf = d.levelOf[static_cast<std::size_t>(q)];
            std::vector<Group> levels(static_cast<std::size_t>(count) + 1);
            for (std::size_t i = 0; i < index.size(); ++i) {
                Group& g = levels[static_cast<std::size_t>(coding.LevelOf(q, RunRowOf(index[i])))];
                ++g.n;
                g.sum += values[i] - centre;
            }
            for (const int k : runRows) levelOf.push_back(coding.LevelOf(q, k));
            // Only levels holding values count: a blocked level, or one whose runs have no
            // response yet, adds no degree of freedom.
            auto& held = d.held[static_cast<std::size_t>(q)];
            double ss = 0;
            for (int l = 1; l <= count; ++l) {
                const Group& g = levels[static_cast<std::size_t>(l)];
                if (g.n <= 0) continue;
                held.push_back(l);
                ss += g.n * (g.Mean() - mean) * (g.Mean() - mean);
                means[static_cast<std::size_t>(l)] = g.Mean();
                row.levels.push_back({coding.LevelName(q, l), g.Mean() - mean});
                formula.push_back(g.Mean() - mean);
            }
            factorSs[static_cast<std::size_t>(q)] = ss;
            const int h = static_cast<int>(held.size());
            const auto added =
                fit.Add(Indicators(d, held, [&levelOf](std::size_t r) { return levelOf[r]; }));
            if (h > 1 && added.first == 0) {
                row.aliased = true;
                row.levels.clear();
                formula.clear();
            } else {
                row.hasSs = true;
                row.df = added.first;
                row.ss = RowSs(ss, h - 1, added, ssTotal, result.sequentialSs);
                term.fitted = added.first > 0;
            }
        }
        d.terms.push_back(term);
        d.formulaEffects.push_back(std::move(formula));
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
        DoeAnovaFitData::Term term;
        std::vector<double> formula;
        const int c1 = record.column1;
        const int c2 = record.column2;
        const bool coded = result.calculated && c1 >= 1 && c2 >= 1 && c1 <= factorColumns &&
                           c2 <= factorColumns && record.count1 > 0 && record.count2 > 0 &&
                           record.count1 <= coding.Count(c1) && record.count2 <= coding.Count(c2) &&
                           factorSs[static_cast<std::size_t>(c1)] >= 0 &&
                           factorSs[static_cast<std::size_t>(c2)] >= 0;
        if (coded) {
            term.factor1 = c1;
            term.factor2 = c2;
            const int n1 = coding.Count(c1);
            term.n1 = n1;
            const int n2 = coding.Count(c2);
            const auto& levelOf1 = d.levelOf[static_cast<std::size_t>(c1)];
            const auto& levelOf2 = d.levelOf[static_cast<std::size_t>(c2)];
            std::vector<Group> cellGroups(static_cast<std::size_t>(n1) * std::size_t(n2));
            for (std::size_t i = 0; i < index.size(); ++i) {
                const int k = RunRowOf(index[i]);
                Group& g = cellGroups[static_cast<std::size_t>(coding.LevelOf(c1, k) - 1 +
                                                               (coding.LevelOf(c2, k) - 1) * n1)];
                ++g.n;
                g.sum += values[i] - centre;
            }
            std::vector<int> cells;
            double ss = 0;
            for (int l2 = 1; l2 <= n2; ++l2)
                for (int l1 = 1; l1 <= n1; ++l1) {
                    const int cell = l1 - 1 + (l2 - 1) * n1;
                    const Group& g = cellGroups[static_cast<std::size_t>(cell)];
                    if (g.n <= 0) continue;
                    cells.push_back(cell);
                    ss += g.n * (g.Mean() - mean) * (g.Mean() - mean);
                    const double effect =
                        g.Mean() - levelMeans[static_cast<std::size_t>(c1)][std::size_t(l1)] -
                        levelMeans[static_cast<std::size_t>(c2)][std::size_t(l2)] + mean;
                    row.levels.push_back(
                        {coding.LevelName(c1, l1) + " - " + coding.LevelName(c2, l2), effect});
                    formula.push_back(effect);
                }
            const int h1 = static_cast<int>(d.held[static_cast<std::size_t>(c1)].size());
            const int h2 = static_cast<int>(d.held[static_cast<std::size_t>(c2)].size());
            row.emptyCells = static_cast<int>(cells.size()) < h1 * h2;
            term.cells = cells;
            const auto added =
                fit.Add(Indicators(d, cells, [&levelOf1, &levelOf2, n1](std::size_t r) {
                    return levelOf1[r] - 1 + (levelOf2[r] - 1) * n1;
                }));
            if (added.first == 0 && h1 > 1 && h2 > 1) {
                row.aliased = true;
                row.levels.clear();
                formula.clear();
            } else if (row.emptyCells) {
                // The cells less the two factors is no sum of squares without every cell.
                row.hasSs = true;
                row.df = added.first;
                row.ss = Settled(added.second, ssTotal);
                if (added.first > 0) result.sequentialSs = true;
                term.fitted = added.first > 0;
            } else {
                // SS of the cells less those of the two factors, by the level-mean formula.
                row.hasSs = true;
                row.df = added.first;
                row.ss = RowSs(ss - factorSs[std::size_t(c1)] - factorSs[std::size_t(c2)],
                               (h1 - 1) * (h2 - 1), added, ssTotal, result.sequentialSs);
                term.fitted = added.first > 0;
            }
        }
        if (!row.hasSs) {
            row.levels.clear();
            formula.clear();
        }
        d.terms.push_back(term);
        d.formulaEffects.push_back(std::move(formula));
        result.rows.push_back(std::move(row));
    }

    // The effects of the levels in the model of every row that takes part: the level-mean
    // effects where the fit reproduces them, else the fitted ones.
    if (result.calculated) {
        std::vector<bool> include(d.terms.size());
        for (std::size_t t = 0; t < d.terms.size(); ++t) include[t] = d.terms[t].fitted;
        d.fit = FitCoded(d, include);
        d.formula = FormulaAgrees(d, include, d.fit);
        if (!d.formula) {
            // Without a fit of the model, the level means of a design that is not orthogonal
            // are no effects of it: none are offered.
            for (std::size_t t = 0; t < d.terms.size(); ++t)
                if (include[t] && !d.fit.fitted) result.rows[t].levels.clear();
            TakeFittedEffects(result, d.fit);
        }
    }
    // A row's sum of squares is at most the total, but the level sums can still overflow.
    if (result.calculated &&
        std::any_of(result.rows.begin(), result.rows.end(), [](const DoeAnovaRow& row) {
            if (!row.hasSs) return false;
            if (!std::isfinite(row.ss)) return true;
            for (const AnovaLevel& level : row.levels)
                if (!std::isfinite(level.effect)) return true;
            return false;
        })) {
        for (DoeAnovaRow& row : result.rows) {
            DoeAnovaRow named;
            named.kind = row.kind;
            named.name = row.name;
            row = std::move(named);
        }
        result.calculated = false;
        result.outOfRange = true;
        result.sequentialSs = false;
    }
    d.observations = n;
    d.ssTotal = ssTotal;
    result.fitData = std::move(data);
    return result;
}

DoeAnova ApplyAnovaChoices(DoeAnova result, const AnovaChoices& choices) {
    static const DoeAnovaFitData kNone;
    const DoeAnovaFitData& d = result.fitData ? *result.fitData : kNone;
    const double n = d.observations;
    const double ssTotal = result.calculated ? d.ssTotal : 0;
    // Pooling and the error.
    double dfModel = 0, ssModel = 0;
    bool pooledFitted = false;
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        DoeAnovaRow& row = result.rows[i];
        if (i < choices.rows.size()) row.pooled = choices.rows[i].pooled;
        if (row.hasSs && !row.pooled) {
            dfModel += row.df;
            ssModel += row.ss;
        }
        if (row.pooled && i < d.terms.size() && d.terms[i].fitted) pooledFitted = true;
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

        // The prediction of the model without the pooled rows: its constant plus the effect of
        // every chosen level of a row not pooled (a typed effect as typed). Pooling no row that
        // takes part leaves the model as fitted. The levels of the rows not pooled offer the
        // effects of that model, so that the effects the rows show are the ones the prediction
        // adds; a pooled row's levels keep those of the model of every row.
        bool formula = d.formula;
        DoeCodedFit refit;
        const DoeCodedFit* model = &d.fit;
        if (pooledFitted) {
            std::vector<bool> include(d.terms.size());
            for (std::size_t t = 0; t < d.terms.size(); ++t)
                include[t] = d.terms[t].fitted && !result.rows[t].pooled;
            refit = FitCoded(d, include);
            formula = FormulaAgrees(d, include, refit);
            model = &refit;
            if (!formula) TakeFittedEffects(result, refit);
        }
        result.hasPrediction = formula || model->fitted;
        // An orthogonal design's constant is the grand mean.
        result.fittedBase = result.hasPrediction && !formula;
        result.constantEstimable = formula || model->constantEstimable;
        result.predictionBase = formula ? result.mean : result.mean + model->constant;
        double effects = 0;
        for (std::size_t t = 0; t < result.rows.size(); ++t) {
            DoeAnovaRow& row = result.rows[t];
            if (t < choices.rows.size()) ApplyChoice(row, choices.rows[t]);
            if (row.hasEffect && !row.pooled) effects += row.effect;
        }
        if (result.hasPrediction && !formula && model->deficient) {
            // A rank-deficient model predicts only what is estimable: the constant plus the
            // chosen levels of the rows in the model as one function of the coefficients; a
            // typed effect, or a level of a row outside the model, adds as it reads.
            Eigen::VectorXd c = Eigen::VectorXd::Unit(model->beta.size(), 0);
            double added = 0;
            for (std::size_t t = 0; t < result.rows.size(); ++t) {
                const DoeAnovaRow& row = result.rows[t];
                if (!row.hasEffect || row.pooled) continue;
                if (row.chosenLevel >= 0 && t < model->included.size() && model->included[t])
                    c += LevelVector(d, *model, t, row.chosenLevel);
                else
                    added += row.effect;
            }
            result.hasPrediction = Estimable(*model, c);
            result.predictionNotEstimable = !result.hasPrediction;
            if (result.hasPrediction) result.prediction = result.mean + c.dot(model->beta) + added;
        } else if (result.hasPrediction) {
            result.prediction = result.predictionBase + effects;
        }
    } else {
        for (std::size_t t = 0; t < result.rows.size() && t < choices.rows.size(); ++t)
            ApplyChoice(result.rows[t], choices.rows[t]);
    }
    result.rows.push_back(std::move(error));
    result.rows.push_back(std::move(total));
    return result;
}

DoeAnova CalculateDoeAnova(const DoeModel& model, const LevelGroups& groups,
                           const AnovaChoices& choices) {
    return ApplyAnovaChoices(FitDoeAnova(model, groups), choices);
}

bool IsModelRow(const DoeAnova& anova, int row) {
    if (row < 1 || row > static_cast<int>(anova.rows.size())) return false;
    const DoeAnovaRow::Kind kind = anova.rows[static_cast<std::size_t>(row - 1)].kind;
    return kind == DoeAnovaRow::Factor || kind == DoeAnovaRow::Interaction;
}

std::vector<char> AliasedInteractions(const DoeModel& model, const DoeAnova& fit) {
    const auto& layout = model.layout.interactions;
    std::vector<char> aliased(layout.size(), 0);
    // The fit has one interaction row per coded row of the list, in list order.
    std::vector<const DoeAnovaRow*> rows;
    for (const DoeAnovaRow& row : fit.rows)
        if (row.kind == DoeAnovaRow::Interaction) rows.push_back(&row);
    std::size_t next = 0;
    const InteractionList& list = model.interactions;
    for (int b = 0; b < static_cast<int>(list.rows.size()); ++b) {
        if (!IsInteraction(list, b)) continue;
        const DoeAnovaRow* row = next < rows.size() ? rows[next] : nullptr;
        ++next;
        for (std::size_t i = 0; i < layout.size(); ++i)
            if (layout[i].listRow == b && row != nullptr && row->aliased) aliased[i] = 1;
    }
    return aliased;
}

std::vector<char> AliasedInteractionsOf(const Workspace& ws, const DoeState& doe) {
    if (!Modes(ws.settings.mode).offersDoeGraph || ws.analysis.Levels.interactions.empty())
        return {};
    const DoeModel model = ReadDoeModel(ws, doe);
    return AliasedInteractions(model, FitDoeAnova(model, ReadLevelGroups(ws)));
}

} // namespace statrix
