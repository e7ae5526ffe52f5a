// FitReml, SequentialCrossedAnova: the estimation of an unbalanced gauge study.
//
// REML (Patterson and Thompson 1971; Searle, Casella and McCulloch, Variance Components, 1992,
// ch. 6): with V = sigma2 H(theta), H = I + sum_k theta_k Z_k Z_k' and the mean the only fixed
// effect, the residual variance is profiled out (sigma2 = y'Py / (N - 1), P = H^-1 -
// H^-1 1 (1'H^-1 1)^-1 1'H^-1) and the criterion
//     d(theta) = (N - 1) log(y'Py) + log|H| + log(1'H^-1 1)
// is minimised over the variance ratios theta_k >= 0 by a projected Newton method with the exact
// gradient and Hessian (G_k = Z_k Z_k'):
//     g_k = tr(P G_k) - (N - 1) y'P G_k P y / y'Py,
//     h_kl = -tr(P G_k P G_l) + (N - 1) (2 y'P G_k P G_l P y / y'Py
//            - (y'P G_k P y)(y'P G_l P y) / (y'Py)^2),
// with tr(P G_k) = tr(Z_k'PZ_k) and tr(P G_k P G_l) = ||Z_k'PZ_l||^2 (Frobenius).
// A ratio whose optimum lies below 0 stays on the boundary at exactly 0, as lme4's estimates do.
//
// The factor with the most groups (the part-operator cells of a crossed study) is absorbed in
// closed form, the others through their Schur complement, so nothing larger than the other
// factors' groups is ever factorised and no N x N or q x q matrix is formed (the block
// elimination of Henderson's mixed-model equations, Searle et al. ch. 7; in lme4's scaled form,
// Bates et al., J. Stat. Softw. 67, 2015, which stays regular at theta = 0). Each measurement is
// in exactly one group of the absorbed factor d, so H_d = I + theta_d Z_d Z_d' is block diagonal
// with H_d^-1 Z_d = Z_d diag(rho), rho_a = 1 / (1 + theta_d n_a). With Z_r the indicator columns
// of the other factors, L = diag(theta_r)^1/2 and the H_d^-1 products G = [Z_r 1 y]'H_d^-1[Z_r 1 y]
// (G = E + sum_a rho_a / n_a z_a z_a', E the cross products within the groups of d, z_a the
// sums over group a), the small matrix S = I + L G_rr L = F F' gives
//     log|H| = sum_a log(1 + theta_d n_a) + log|S|,
//     a'H^-1 b = G_ab - (F^-1 L G_ra)'(F^-1 L G_rb)            for a, b among Z_r, 1, y,
//     Z_d'H^-1 b = diag(rho) (Z_d'b - A_dr L S^-1 L G_rb),      A_dr = Z_d'Z_r,
//     Z_d'H^-1 Z_d = diag(n rho) - J J',  J = diag(rho) A_dr L F^-T,
// and P follows by one more rank-one absorption of the mean. The square of Z_d'PZ_d, a dense
// matrix as large as the groups of d, enters only through its norm, ||D - K K'||^2 = ||D||^2 -
// 2 sum_a D_aa ||K_a||^2 + ||K'K||^2 with K'K of the size of the small block.
//
// Sequential sums of squares: the drop in the residual sum of squares as parts, operators and the
// interaction enter in turn (type I, as R's aov). The parts-only and the cell model are fitted by
// group means; the additive model by least squares on the dummy-coded design (Eigen's
// column-pivoting Householder QR, whose rank gives the degrees of freedom of a design with
// unconnected parts). The same projections applied to the indicator columns of the random effects
// (in closed form from the counts, see below) give the expected mean squares, E[SS_t] = sigma2_e
// df_t + sum_k ||Q_t Z_k||^2 sigma2_k with Q_t the projection onto term t adjusted for the terms
// before it (Searle, Linear Models for Unbalanced Data, 1987, ch. 10).
#include "grr/grrreml.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix {

namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

// The sufficient statistics of the model. The columns of the small block are the groups of every
// factor but d, in factor order, then the mean's column 1 and the measurements y.
struct RemlData {
    int n = 0;
    std::vector<int> offsets; // first group of each factor, over all factors
    int absorbed = 0;         // d: the factor with the most groups
    int c = 0;                // its groups
    int s = 0;                // the groups of the other factors
    // Each group a of d: its count n_a, the sum of y over it and its counts in the groups of the
    // small block (column, count), those of group a at entries[entryStart[a], entryStart[a + 1]).
    VectorXd count, ySum;
    std::vector<int> entryStart;
    std::vector<std::pair<int, double>> entries;
    MatrixXd within; // E, of size s + 2
};

// The first column in the small block of factor k (k != d) and its group count.
std::pair<int, int> SmallBlock(const RemlData& d, Eigen::Index k) {
    const auto i = static_cast<size_t>(k);
    const int from = d.offsets[i] - (k > d.absorbed ? d.c : 0);
    return {from, d.offsets[i + 1] - d.offsets[i]};
}

// The criterion and, when asked, its gradient and Hessian at theta.
struct RemlPoint {
    double criterion = std::numeric_limits<double>::infinity();
    double yPy = 0;
    VectorXd gradient;
    MatrixXd hessian;
};

RemlPoint Evaluate(const RemlData& d, const VectorXd& theta, bool derivatives) {
    RemlPoint point;
    const Eigen::Index s = d.s;
    const Eigen::Index one = s, y = s + 1;
    const auto factors = static_cast<Eigen::Index>(theta.size());
    const double thetaD = theta(d.absorbed);

    // G = E + sum_a rho_a / n_a z_a z_a', and log|H_d|.
    VectorXd rho(d.c);
    MatrixXd g = d.within;
    double logDet = 0;
    for (Eigen::Index a = 0; a < d.c; ++a) {
        const double na = d.count(a);
        rho(a) = 1 / (1 + thetaD * na);
        if (na == 0) continue; // a group without measurements adds nothing
        logDet += std::log1p(thetaD * na);
        const double w = rho(a) / na;
        const auto from = static_cast<size_t>(d.entryStart[static_cast<size_t>(a)]);
        const auto to = static_cast<size_t>(d.entryStart[static_cast<size_t>(a) + 1]);
        for (size_t i = from; i < to; ++i) {
            const auto [ci, vi] = d.entries[i];
            for (size_t j = from; j < to; ++j)
                g(ci, d.entries[j].first) += w * vi * d.entries[j].second;
            g(ci, one) += w * vi * na;
            g(ci, y) += w * vi * d.ySum(a);
            g(one, ci) += w * vi * na;
            g(y, ci) += w * vi * d.ySum(a);
        }
        g(one, one) += w * na * na;
        g(one, y) += w * na * d.ySum(a);
        g(y, one) += w * na * d.ySum(a);
        g(y, y) += w * d.ySum(a) * d.ySum(a);
    }
    VectorXd l(s);
    for (Eigen::Index k = 0; k < factors; ++k) {
        if (k == d.absorbed) continue;
        const auto [from, count] = SmallBlock(d, k);
        l.segment(from, count).setConstant(std::sqrt(theta(k)));
    }
    MatrixXd sm = l.asDiagonal() * g.topLeftCorner(s, s) * l.asDiagonal();
    sm.diagonal().array() += 1;
    const Eigen::LLT<MatrixXd> llt(sm);
    if (llt.info() != Eigen::Success) return point;
    for (Eigen::Index j = 0; j < s; ++j) logDet += 2 * std::log(llt.matrixLLT()(j, j));
    const auto f = llt.matrixL();

    // G_H = [Z_r 1 y]'H^-1[Z_r 1 y] = G - Q'Q, Q = F^-1 L G_r. The criterion needs its 1 and y
    // entries only.
    const Eigen::Index from = derivatives ? 0 : one;
    const MatrixXd q = f.solve(l.asDiagonal() * g.block(0, from, s, s + 2 - from));
    const MatrixXd gH = g.bottomRightCorner(s + 2 - from, s + 2 - from) - q.transpose() * q;
    const Eigen::Index hOne = one - from, hY = y - from;
    const double oneH1 = gH(hOne, hOne);
    if (!(oneH1 > 0)) return point;
    const double yPy = gH(hY, hY) - gH(hOne, hY) * gH(hOne, hY) / oneH1;
    if (!(yPy > 0)) return point;
    const double dfResidual = d.n - 1;
    point.yPy = yPy;
    point.criterion = dfResidual * std::log(yPy) + logDet + std::log(oneH1);
    if (!derivatives) return point;

    // [Z_r 1 y]'P[Z_r 1 y].
    const MatrixXd gP = gH - gH.col(one) * gH.row(one) / oneH1;
    // Phi = L F^-T, R = L S^-1 L G_r = Phi Q.
    const MatrixXd phi = l.asDiagonal() * MatrixXd(f.solve(MatrixXd::Identity(s, s))).transpose();
    const MatrixXd r = phi * q;
    // Z_d'H^-1[Z_r 1 y] row by row, then Z_d'P[Z_r 1 y]; the sums over the groups of d of
    // A_dr-weighted rows, sum_j count_aj X(j, :), are formed sparsely.
    auto rowOf = [&d](const MatrixXd& x, Eigen::Index a) {
        Eigen::RowVectorXd row = Eigen::RowVectorXd::Zero(x.cols());
        for (int i = d.entryStart[static_cast<size_t>(a)];
             i < d.entryStart[static_cast<size_t>(a) + 1]; ++i)
            row += d.entries[static_cast<size_t>(i)].second *
                   x.row(d.entries[static_cast<size_t>(i)].first);
        return row;
    };
    MatrixXd dH(d.c, s + 2);
    for (Eigen::Index a = 0; a < d.c; ++a) {
        Eigen::RowVectorXd z = Eigen::RowVectorXd::Zero(s + 2);
        for (int i = d.entryStart[static_cast<size_t>(a)];
             i < d.entryStart[static_cast<size_t>(a) + 1]; ++i)
            z(d.entries[static_cast<size_t>(i)].first) = d.entries[static_cast<size_t>(i)].second;
        z(one) = d.count(a);
        z(y) = d.ySum(a);
        dH.row(a) = rho(a) * (z - rowOf(r, a));
    }
    const VectorXd u = dH.col(one);
    const MatrixXd dP = dH - u * gH.row(one) / oneH1;
    // Z_d'PZ_d = diag(n rho) - J J' - u u' / 1'H^-1 1 = D - K K', K = [J, u / sqrt(1'H^-1 1)].
    // J = diag(rho) A_dr Phi; J'J = Phi' A_rd diag(rho^2) A_dr Phi = F^-1 L W L F^-T.
    MatrixXd w = MatrixXd::Zero(s, s);
    VectorXd atU = VectorXd::Zero(s); // A_rd diag(rho) u
    const VectorXd diagD = d.count.cwiseProduct(rho);
    double kRowsWeighted = 0; // sum_a D_aa ||K_a||^2
    MatrixXd jRows(d.c, s);
    for (Eigen::Index a = 0; a < d.c; ++a) {
        const auto begin = static_cast<size_t>(d.entryStart[static_cast<size_t>(a)]);
        const auto end = static_cast<size_t>(d.entryStart[static_cast<size_t>(a) + 1]);
        const double r2 = rho(a) * rho(a);
        for (size_t i = begin; i < end; ++i) {
            const auto [ci, vi] = d.entries[i];
            atU(ci) += rho(a) * vi * u(a);
            for (size_t j = begin; j < end; ++j)
                w(ci, d.entries[j].first) += r2 * vi * d.entries[j].second;
        }
        jRows.row(a) = rho(a) * rowOf(phi, a);
        kRowsWeighted += diagD(a) * (jRows.row(a).squaredNorm() + u(a) * u(a) / oneH1);
    }
    const MatrixXd fw = f.solve(l.asDiagonal() * w * l.asDiagonal());
    const MatrixXd jtj = f.solve(fw.transpose()); // F^-1 (F^-1 L W L)'
    const VectorXd jtu = phi.transpose() * atU;
    const double utu = u.squaredNorm();
    const double traceDD = diagD.sum() - jtj.trace() - utu / oneH1;
    const double normDD = diagD.squaredNorm() - 2 * kRowsWeighted + jtj.squaredNorm() +
                          2 * jtu.squaredNorm() / oneH1 + utu * utu / (oneH1 * oneH1);
    const VectorXd dPy = dP.col(y);
    // (Z_d'PZ_d) Z_d'Py = D Z_d'Py - J J'Z_d'Py - u u'Z_d'Py / 1'H^-1 1.
    const VectorXd ddPy =
        diagD.cwiseProduct(dPy) - jRows * (jRows.transpose() * dPy) - u * (u.dot(dPy) / oneH1);

    // Z_k'Py, tr(Z_k'PZ_k), and for a pair of factors ||Z_k'PZ_l||^2 and
    // (Z_k'Py)'(Z_k'PZ_l)(Z_l'Py).
    auto py = [&](Eigen::Index k) -> VectorXd {
        if (k == d.absorbed) return dPy;
        const auto [fk, nk] = SmallBlock(d, k);
        return gP.block(fk, y, nk, 1);
    };
    auto pair = [&](Eigen::Index k, Eigen::Index j) -> std::pair<double, double> {
        if (k == d.absorbed && j == d.absorbed) return {normDD, dPy.dot(ddPy)};
        if (k == d.absorbed || j == d.absorbed) {
            const Eigen::Index other = k == d.absorbed ? j : k;
            const auto [fo, no] = SmallBlock(d, other);
            const auto block = dP.middleCols(fo, no);
            return {block.squaredNorm(), dPy.dot(block * py(other))};
        }
        const auto [fk, nk] = SmallBlock(d, k);
        const auto [fj, nj] = SmallBlock(d, j);
        const auto block = gP.block(fk, fj, nk, nj);
        return {block.squaredNorm(), py(k).dot(block * py(j))};
    };
    point.gradient.resize(factors);
    point.hessian.resize(factors, factors);
    VectorXd quad(factors);
    for (Eigen::Index k = 0; k < factors; ++k) quad(k) = py(k).squaredNorm();
    for (Eigen::Index k = 0; k < factors; ++k) {
        double trace = traceDD;
        if (k != d.absorbed) {
            const auto [fk, nk] = SmallBlock(d, k);
            trace = gP.block(fk, fk, nk, nk).trace();
        }
        point.gradient(k) = trace - dfResidual * quad(k) / yPy;
        for (Eigen::Index j = 0; j <= k; ++j) {
            const auto [norm, cross] = pair(k, j);
            const double h =
                -norm + dfResidual * (2 * cross / yPy - quad(k) * quad(j) / (yPy * yPy));
            point.hessian(k, j) = h;
            point.hessian(j, k) = h;
        }
    }
    return point;
}

// Projected Newton on theta >= 0 with a halving line search; ratios on the boundary whose
// gradient points outwards are held at 0. The Hessian is shifted towards its diagonal's size
// until positive definite where the criterion is not convex.
VectorXd Minimise(const RemlData& d, VectorXd theta) {
    constexpr int kMaxIterations = 200;
    RemlPoint point = Evaluate(d, theta, true);
    int finalSteps = 0;
    for (int iteration = 0; iteration < kMaxIterations && std::isfinite(point.criterion);
         ++iteration) {
        const auto factors = theta.size();
        std::vector<Eigen::Index> free;
        for (Eigen::Index k = 0; k < factors; ++k)
            if (theta(k) > 0 || point.gradient(k) < 0) free.push_back(k);
        if (free.empty()) break;
        const auto nf = static_cast<Eigen::Index>(free.size());
        MatrixXd h(nf, nf);
        VectorXd g(nf);
        for (Eigen::Index i = 0; i < nf; ++i) {
            g(i) = point.gradient(free[static_cast<size_t>(i)]);
            for (Eigen::Index j = 0; j < nf; ++j)
                h(i, j) = point.hessian(free[static_cast<size_t>(i)], free[static_cast<size_t>(j)]);
        }
        VectorXd step;
        double shift = 0;
        const double scale = std::max(h.diagonal().cwiseAbs().maxCoeff(), 1e-300);
        for (int tries = 0; tries < 60; ++tries) {
            const MatrixXd shifted = h + shift * MatrixXd::Identity(nf, nf);
            const Eigen::LLT<MatrixXd> llt(shifted);
            if (llt.info() == Eigen::Success) {
                step = -llt.solve(g);
                break;
            }
            shift = shift == 0 ? 1e-8 * scale : shift * 10;
        }
        if (step.size() == 0) step = -g / scale;
        // Converged when the Newton decrement is far below the rounding level of the criterion.
        // Once it is within a few hundred roundings, the criterion can no longer tell a better
        // point from a worse one and the quadratic model is exact to that level: the full
        // Newton steps are taken without a line search (a few at most), which finds the
        // stationary point from the gradient alone.
        const double level = std::max(1.0, std::abs(point.criterion));
        const double decrement = -g.dot(step);
        if (decrement < 1e-24 * level) break;
        auto stepped = [&](double t) {
            VectorXd next = theta;
            for (Eigen::Index i = 0; i < nf; ++i) {
                const Eigen::Index k = free[static_cast<size_t>(i)];
                next(k) = std::max(theta(k) + t * step(i), 0.0);
            }
            return next;
        };
        if (decrement < 1e-13 * level) {
            if (++finalSteps > 3) break;
            const VectorXd next = stepped(1);
            RemlPoint at = Evaluate(d, next, true);
            if (!std::isfinite(at.criterion)) break;
            theta = next;
            point = std::move(at);
            continue;
        }
        bool moved = false;
        // Halving while the decrease it predicts is above the criterion's rounding.
        for (double t = 1; t * decrement > 1e-15 * level; t /= 2) {
            const VectorXd next = stepped(t);
            const RemlPoint trial = Evaluate(d, next, false);
            if (trial.criterion < point.criterion) {
                theta = next;
                point = Evaluate(d, theta, true);
                moved = true;
                break;
            }
        }
        if (!moved) break;
    }
    return theta;
}

} // namespace

std::optional<RemlFit> FitReml(const std::vector<RemlObservation>& data,
                               const std::vector<int>& groupCounts,
                               const std::vector<double>& start) {
    const int n = static_cast<int>(data.size());
    if (n < 2 || groupCounts.empty()) return std::nullopt;
    RemlData d;
    d.n = n;
    d.offsets.push_back(0);
    for (int count : groupCounts) d.offsets.push_back(d.offsets.back() + count);
    const auto factors = static_cast<Eigen::Index>(groupCounts.size());
    d.absorbed = static_cast<int>(std::max_element(groupCounts.begin(), groupCounts.end()) -
                                  groupCounts.begin());
    d.c = groupCounts[static_cast<size_t>(d.absorbed)];
    d.s = d.offsets.back() - d.c;
    const int s = d.s;
    const int yColumn = s + 1;
    auto small = [&](const RemlObservation& x, size_t k) {
        return d.offsets[k] - (static_cast<int>(k) > d.absorbed ? d.c : 0) + x.groups[k];
    };
    auto groupOf = [&](const RemlObservation& x) {
        return x.groups[static_cast<size_t>(d.absorbed)];
    };
    // The mean is the fixed effect: centring changes nothing but keeps the digits of a small
    // spread around a large mean; within the groups of d each measurement is also taken from
    // its group's mean, so E holds no difference of large sums.
    long double mean = 0;
    for (const RemlObservation& x : data) mean += x.value;
    mean /= n;
    std::vector<long double> groupSum(static_cast<size_t>(d.c));
    d.count = VectorXd::Zero(d.c);
    for (const RemlObservation& x : data) {
        groupSum[static_cast<size_t>(groupOf(x))] += x.value - mean;
        d.count(groupOf(x)) += 1;
    }
    d.ySum.resize(d.c);
    for (int a = 0; a < d.c; ++a) d.ySum(a) = static_cast<double>(groupSum[static_cast<size_t>(a)]);
    // Counts in the small block's groups per group of d, and E = [Z_r 1 y]'(I - Z_d diag(1/n)
    // Z_d')[Z_r 1 y]: its row and column of 1 are 0, as 1 is a sum of the columns of Z_d.
    std::vector<std::vector<std::pair<int, double>>> cellEntries(static_cast<size_t>(d.c));
    d.within = MatrixXd::Zero(s + 2, s + 2);
    long double withinSquares = 0;
    for (const RemlObservation& x : data) {
        const int a = groupOf(x);
        const double e =
            static_cast<double>(x.value - mean - groupSum[static_cast<size_t>(a)] / d.count(a));
        withinSquares += static_cast<long double>(e) * e;
        auto& list = cellEntries[static_cast<size_t>(a)];
        for (size_t k = 0; k < groupCounts.size(); ++k) {
            if (static_cast<int>(k) == d.absorbed) continue;
            const int j = small(x, k);
            d.within(j, yColumn) += e;
            d.within(yColumn, j) += e;
            for (size_t m = 0; m < groupCounts.size(); ++m)
                if (static_cast<int>(m) != d.absorbed) d.within(j, small(x, m)) += 1;
            const auto found = std::find_if(list.begin(), list.end(),
                                            [j](const auto& entry) { return entry.first == j; });
            if (found == list.end())
                list.push_back({j, 1.0});
            else
                found->second += 1;
        }
    }
    d.within(yColumn, yColumn) = static_cast<double>(withinSquares);
    d.entryStart.push_back(0);
    for (int a = 0; a < d.c; ++a) {
        const auto& list = cellEntries[static_cast<size_t>(a)];
        for (const auto& [i, vi] : list)
            for (const auto& [j, vj] : list) d.within(i, j) -= vi * vj / d.count(a);
        d.entries.insert(d.entries.end(), list.begin(), list.end());
        d.entryStart.push_back(static_cast<int>(d.entries.size()));
    }

    // Starting points: the caller's (moment estimates, close to the optimum) and every ratio 1
    // (lme4's start); without the caller's, 1 and a tenth of that. The better optimum wins.
    std::vector<VectorXd> starts;
    if (start.size() == groupCounts.size() &&
        std::all_of(start.begin(), start.end(), [](double t) { return t >= 0 && t < 1e300; }))
        starts.push_back(Eigen::Map<const VectorXd>(start.data(), factors));
    starts.push_back(VectorXd::Constant(factors, 1.0));
    if (starts.size() == 1) starts.push_back(VectorXd::Constant(factors, 0.1));
    VectorXd best;
    double bestCriterion = std::numeric_limits<double>::infinity();
    for (const VectorXd& from : starts) {
        const VectorXd theta = Minimise(d, from);
        const double c = Evaluate(d, theta, false).criterion;
        if (c < bestCriterion) {
            bestCriterion = c;
            best = theta;
        }
    }
    if (!std::isfinite(bestCriterion)) return std::nullopt;
    const double residual = Evaluate(d, best, false).yPy / (n - 1);
    if (!(residual > 0) || !std::isfinite(residual)) return std::nullopt;
    RemlFit fit;
    fit.residual = residual;
    for (Eigen::Index k = 0; k < factors; ++k) fit.components.push_back(best(k) * residual);
    return fit;
}

SequentialAnova SequentialCrossedAnova(const std::vector<CrossedObservation>& data, int parts,
                                       int operators, int cells) {
    SequentialAnova a;
    const auto n = static_cast<Eigen::Index>(data.size());
    if (n == 0 || parts < 1 || operators < 1 || cells < 1) return a;
    long double mean = 0;
    for (const CrossedObservation& x : data) mean += x.value;
    mean /= static_cast<long double>(n);
    VectorXd y(n);
    for (Eigen::Index i = 0; i < n; ++i)
        y(i) = static_cast<double>(data[static_cast<size_t>(i)].value - mean);
    // Residual sum of squares of y in a group-means model.
    auto groupResidual = [&](auto groupOf, int groups) {
        VectorXd sums = VectorXd::Zero(groups), counts = VectorXd::Zero(groups);
        for (Eigen::Index i = 0; i < n; ++i) {
            const int g = groupOf(data[static_cast<size_t>(i)]);
            sums(g) += y(i);
            counts(g) += 1;
        }
        double rss = 0;
        for (Eigen::Index i = 0; i < n; ++i) {
            const int g = groupOf(data[static_cast<size_t>(i)]);
            const double r = y(i) - sums(g) / counts(g);
            rss += r * r;
        }
        return rss;
    };
    const double rssMean = y.squaredNorm();
    const double rssParts =
        groupResidual([](const CrossedObservation& x) { return x.part; }, parts);
    const double rssCells =
        groupResidual([](const CrossedObservation& x) { return x.cell; }, cells);
    MatrixXd x = MatrixXd::Zero(n, parts + operators - 1);
    for (Eigen::Index i = 0; i < n; ++i) {
        const CrossedObservation& o = data[static_cast<size_t>(i)];
        x(i, 0) = 1;
        if (o.part > 0) x(i, o.part) = 1;
        if (o.operator_ > 0) x(i, parts - 1 + o.operator_) = 1;
    }
    const Eigen::ColPivHouseholderQR<MatrixXd> qr(x);
    // The residual is the part of Q'y beyond the rank: solving with the factor would also divide
    // by the rounding-level pivots of a design with unconnected parts.
    const int rankAdditive = static_cast<int>(qr.rank());
    const double rssAdditive =
        (qr.householderQ().transpose() * y).tail(n - rankAdditive).squaredNorm();

    // The same drops for the indicator columns of a factor, summed over its groups: in a
    // group-means model an indicator column z_j leaves sum_g (m_jg - m_jg^2 / n_g), m_jg its
    // count in group g, so the sum over a factor's groups is N - sum_g sum_j m_jg^2 / n_g; a
    // factor the model's groups nest in (or that the additive model holds) leaves 0. The cells
    // in the additive model leave N - sum_c n_c^2 h_c, h_c the leverage of the cell's design
    // row, from the leading triangle of the column-pivoting QR (the columns that span the
    // design when parts are unconnected).
    VectorXd nPart = VectorXd::Zero(parts), nOperator = VectorXd::Zero(operators),
             nCell = VectorXd::Zero(cells);
    MatrixXd nPartOperator = MatrixXd::Zero(parts, operators);
    std::vector<Eigen::Index> rowOfCell(static_cast<size_t>(cells), 0);
    for (Eigen::Index i = 0; i < n; ++i) {
        const CrossedObservation& o = data[static_cast<size_t>(i)];
        nPart(o.part) += 1;
        nOperator(o.operator_) += 1;
        nCell(o.cell) += 1;
        nPartOperator(o.part, o.operator_) += 1;
        rowOfCell[static_cast<size_t>(o.cell)] = i;
    }
    std::vector<int> partOfCell(static_cast<size_t>(cells), 0);
    for (Eigen::Index i = 0; i < n; ++i)
        partOfCell[static_cast<size_t>(data[static_cast<size_t>(i)].cell)] =
            data[static_cast<size_t>(i)].part;
    const double total = static_cast<double>(n);
    auto aroundMean = [&](const VectorXd& counts) { return total - counts.squaredNorm() / total; };
    double operatorsInParts = 0, cellsInParts = 0;
    for (Eigen::Index p = 0; p < parts; ++p)
        operatorsInParts += nPartOperator.row(p).squaredNorm() / nPart(p);
    for (Eigen::Index c = 0; c < cells; ++c)
        cellsInParts += nCell(c) * nCell(c) / nPart(partOfCell[static_cast<size_t>(c)]);
    const auto r11 = qr.matrixR().topLeftCorner(rankAdditive, rankAdditive);
    double cellLeverage = 0;
    for (Eigen::Index c = 0; c < cells; ++c) {
        const Eigen::RowVectorXd pivoted =
            x.row(rowOfCell[static_cast<size_t>(c)]) * qr.colsPermutation();
        const VectorXd h = r11.transpose().template triangularView<Eigen::Lower>().solve(
            pivoted.head(rankAdditive).transpose());
        cellLeverage += nCell(c) * nCell(c) * h.squaredNorm();
    }
    // Residuals of each factor's columns in the four nested models: mean, parts, additive, cells.
    const double rss[3][4] = {{aroundMean(nPart), 0, 0, 0},
                              {aroundMean(nOperator), total - operatorsInParts, 0, 0},
                              {aroundMean(nCell), total - cellsInParts, total - cellLeverage, 0}};

    const double drop[3] = {rssMean - rssParts, rssParts - rssAdditive, rssAdditive - rssCells};
    a.df[0] = parts - 1;
    a.df[1] = rankAdditive - parts;
    a.df[2] = cells - rankAdditive;
    for (int t = 0; t < 3; ++t) {
        a.ss[t] = std::max(drop[t], 0.0);
        if (a.df[t] <= 0) continue;
        for (int k = 0; k < 3; ++k)
            a.emsCoefficient[t][k] = std::max(rss[k][t] - rss[k][t + 1], 0.0) / a.df[t];
    }
    return a;
}

} // namespace statrix
