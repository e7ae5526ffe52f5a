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
//            - (y'P G_k P y)(y'P G_l P y) / (y'Py)^2).
// A ratio whose optimum lies below 0 stays on the boundary at exactly 0, as lme4's estimates do.
// Everything is formed in the space of the q random effects (q = the number of groups): with
// L = diag(theta)^1/2 and M = I + L Z'Z L, H^-1 = I - Z L M^-1 L Z' and log|H| = log|M|, so
// only Z'Z, Z'1, Z'y, 1'y and y'y are needed, never an N x N matrix.
//
// Sequential sums of squares: the drop in the residual sum of squares as parts, operators and the
// interaction enter in turn (type I, as R's aov). The parts-only and the cell model are fitted by
// group means; the additive model by least squares on the dummy-coded design (Eigen's
// column-pivoting Householder QR, whose rank gives the degrees of freedom of a design with
// unconnected parts). The same projections applied to the indicator columns of the random effects
// give the expected mean squares, E[SS_t] = sigma2_e df_t + sum_k ||Q_t Z_k||^2 sigma2_k with
// Q_t the projection onto term t adjusted for the terms before it (Searle, Linear Models for
// Unbalanced Data, 1987, ch. 10).
#include "grr/grrreml.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix {

namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

// The sufficient statistics of the model: the indicator columns of all factors side by side.
struct RemlData {
    int n = 0;
    std::vector<int> offsets; // first column of each factor
    MatrixXd ztz;
    VectorXd zt1, zty;
    double yty = 0;
    double oneY = 0;
};

// The criterion and, when asked, its gradient and Hessian at theta.
struct RemlPoint {
    double criterion = std::numeric_limits<double>::infinity();
    double yPy = 0;
    VectorXd gradient;
    MatrixXd hessian;
};

RemlPoint Evaluate(const RemlData& d, const VectorXd& theta, bool derivatives) {
    RemlPoint point;
    const auto q = static_cast<Eigen::Index>(d.ztz.rows());
    const auto factors = static_cast<Eigen::Index>(theta.size());
    VectorXd l(q);
    for (Eigen::Index k = 0; k < factors; ++k)
        for (int j = d.offsets[static_cast<size_t>(k)]; j < d.offsets[static_cast<size_t>(k) + 1];
             ++j)
            l(j) = std::sqrt(theta(k));
    const MatrixXd m = MatrixXd::Identity(q, q) + l.asDiagonal() * d.ztz * l.asDiagonal();
    const Eigen::LLT<MatrixXd> llt(m);
    if (llt.info() != Eigen::Success) return point;
    double logDetM = 0;
    for (Eigen::Index j = 0; j < q; ++j) logDetM += 2 * std::log(llt.matrixLLT()(j, j));
    // a'H^-1 b = a'b - (Z'a)' L M^-1 L (Z'b), for a, b among the columns of Z, 1 and y.
    const MatrixXd lztz = l.asDiagonal() * d.ztz;
    const MatrixXd ztHz = d.ztz - lztz.transpose() * llt.solve(lztz);
    const VectorXd lz1 = l.cwiseProduct(d.zt1);
    const VectorXd lzy = l.cwiseProduct(d.zty);
    const VectorXd m1 = llt.solve(lz1);
    const VectorXd my = llt.solve(lzy);
    const VectorXd ztH1 = d.zt1 - lztz.transpose() * m1;
    const VectorXd ztHy = d.zty - lztz.transpose() * my;
    const double oneH1 = d.n - lz1.dot(m1);
    const double oneHy = d.oneY - lz1.dot(my);
    const double yHy = d.yty - lzy.dot(my);
    if (!(oneH1 > 0)) return point;
    const double yPy = yHy - oneHy * oneHy / oneH1;
    if (!(yPy > 0)) return point;
    const double dfResidual = d.n - 1;
    point.yPy = yPy;
    point.criterion = dfResidual * std::log(yPy) + logDetM + std::log(oneH1);
    if (!derivatives) return point;

    const MatrixXd ztPz = ztHz - ztH1 * ztH1.transpose() / oneH1;
    const VectorXd ztPy = ztHy - ztH1 * (oneHy / oneH1);
    point.gradient.resize(factors);
    point.hessian.resize(factors, factors);
    auto block = [&d](Eigen::Index k) {
        const int from = d.offsets[static_cast<size_t>(k)];
        return std::pair<int, int>{from, d.offsets[static_cast<size_t>(k) + 1] - from};
    };
    for (Eigen::Index k = 0; k < factors; ++k) {
        const auto [fk, nk] = block(k);
        const double quadK = ztPy.segment(fk, nk).squaredNorm();
        point.gradient(k) = ztPz.block(fk, fk, nk, nk).trace() - dfResidual * quadK / yPy;
        for (Eigen::Index j = 0; j <= k; ++j) {
            const auto [fj, nj] = block(j);
            const double quadJ = ztPy.segment(fj, nj).squaredNorm();
            const auto kj = ztPz.block(fk, fj, nk, nj);
            const double cross = ztPy.segment(fk, nk).dot(kj * ztPy.segment(fj, nj));
            const double h =
                -kj.squaredNorm() + dfResidual * (2 * cross / yPy - quadK * quadJ / (yPy * yPy));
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
        // Converged when the Newton decrement is at the rounding level of the criterion.
        if (-g.dot(step) < 1e-24 * std::max(1.0, std::abs(point.criterion))) break;
        bool moved = false;
        for (double t = 1; t > 1e-12; t /= 2) {
            VectorXd next = theta;
            for (Eigen::Index i = 0; i < nf; ++i) {
                const Eigen::Index k = free[static_cast<size_t>(i)];
                next(k) = std::max(theta(k) + t * step(i), 0.0);
            }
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
                               const std::vector<int>& groupCounts) {
    const int n = static_cast<int>(data.size());
    if (n < 2 || groupCounts.empty()) return std::nullopt;
    RemlData d;
    d.n = n;
    d.offsets.push_back(0);
    for (int count : groupCounts) d.offsets.push_back(d.offsets.back() + count);
    const int q = d.offsets.back();
    d.ztz = MatrixXd::Zero(q, q);
    d.zt1 = VectorXd::Zero(q);
    d.zty = VectorXd::Zero(q);
    // The mean is the fixed effect: centring changes nothing but keeps the digits of a small
    // spread around a large mean.
    long double mean = 0;
    for (const RemlObservation& x : data) mean += x.value;
    mean /= n;
    long double yty = 0, oneY = 0;
    for (const RemlObservation& x : data) {
        const double y = static_cast<double>(x.value - mean);
        yty += static_cast<long double>(y) * y;
        oneY += y;
        for (size_t k = 0; k < groupCounts.size(); ++k) {
            const int a = d.offsets[k] + x.groups[k];
            d.zt1(a) += 1;
            d.zty(a) += y;
            for (size_t j = 0; j < groupCounts.size(); ++j)
                d.ztz(a, d.offsets[j] + x.groups[j]) += 1;
        }
    }
    d.yty = static_cast<double>(yty);
    d.oneY = static_cast<double>(oneY);

    // Starting points: every ratio 1 (lme4's start) and a tenth of that; the better optimum wins.
    const auto factors = static_cast<Eigen::Index>(groupCounts.size());
    VectorXd best;
    double bestCriterion = std::numeric_limits<double>::infinity();
    for (const double start : {1.0, 0.1}) {
        const VectorXd theta = Minimise(d, VectorXd::Constant(factors, start));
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
    // Columns: y (centred), then the indicators of the parts, the operators and the cells.
    const Eigen::Index columns = 1 + parts + operators + cells;
    MatrixXd v = MatrixXd::Zero(n, columns);
    long double mean = 0;
    for (const CrossedObservation& x : data) mean += x.value;
    mean /= static_cast<long double>(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const CrossedObservation& x = data[static_cast<size_t>(i)];
        v(i, 0) = static_cast<double>(x.value - mean);
        v(i, 1 + x.part) = 1;
        v(i, 1 + parts + x.operator_) = 1;
        v(i, 1 + parts + operators + x.cell) = 1;
    }
    // Residual sums of squares of every column in the four nested models.
    auto groupResidual = [&](auto groupOf, int groups) {
        MatrixXd sums = MatrixXd::Zero(groups, columns);
        VectorXd counts = VectorXd::Zero(groups);
        for (Eigen::Index i = 0; i < n; ++i) {
            const int g = groupOf(data[static_cast<size_t>(i)]);
            sums.row(g) += v.row(i);
            counts(g) += 1;
        }
        MatrixXd r = v;
        for (Eigen::Index i = 0; i < n; ++i) {
            const int g = groupOf(data[static_cast<size_t>(i)]);
            r.row(i) -= sums.row(g) / counts(g);
        }
        return VectorXd(r.colwise().squaredNorm().transpose());
    };
    const VectorXd rssMean = groupResidual([](const CrossedObservation&) { return 0; }, 1);
    const VectorXd rssParts =
        groupResidual([](const CrossedObservation& x) { return x.part; }, parts);
    const VectorXd rssCells =
        groupResidual([](const CrossedObservation& x) { return x.cell; }, cells);
    MatrixXd x = MatrixXd::Zero(n, parts + operators - 1);
    for (Eigen::Index i = 0; i < n; ++i) {
        const CrossedObservation& o = data[static_cast<size_t>(i)];
        x(i, 0) = 1;
        if (o.part > 0) x(i, o.part) = 1;
        if (o.operator_ > 0) x(i, parts - 1 + o.operator_) = 1;
    }
    const Eigen::ColPivHouseholderQR<MatrixXd> qr(x);
    const VectorXd rssAdditive = (v - x * qr.solve(v)).colwise().squaredNorm().transpose();
    const int rankAdditive = static_cast<int>(qr.rank());

    const VectorXd drop[3] = {rssMean - rssParts, rssParts - rssAdditive, rssAdditive - rssCells};
    a.df[0] = parts - 1;
    a.df[1] = rankAdditive - parts;
    a.df[2] = cells - rankAdditive;
    const int first[3] = {1, 1 + parts, 1 + parts + operators};
    const int count[3] = {parts, operators, cells};
    for (int t = 0; t < 3; ++t) {
        a.ss[t] = std::max(drop[t](0), 0.0);
        if (a.df[t] <= 0) continue;
        for (int k = 0; k < 3; ++k)
            a.emsCoefficient[t][k] =
                std::max(drop[t].segment(first[k], count[k]).sum(), 0.0) / a.df[t];
    }
    return a;
}

} // namespace statrix
