// Newton's method for the maximum of a smooth function of a few parameters, with step
// halving and a Levenberg shift where the Hessian is not negative definite (Nocedal and
// Wright, Numerical Optimization, 2nd ed., 3.4 and 10.3), and central-difference derivatives
// for the functions that have no analytic ones.
#pragma once

#include <Eigen/Dense>

#include <cmath>
#include <functional>
#include <limits>

namespace statrix::distributions::detail {

// f(x) and, when gradient and hessian are not null, its derivatives; a value that is not finite
// marks a point outside the domain.
using Objective = std::function<double(const Eigen::VectorXd& x, Eigen::VectorXd* gradient,
                                       Eigen::MatrixXd* hessian)>;

struct Maximum {
    Eigen::VectorXd x;
    double value = -std::numeric_limits<double>::infinity();
    Eigen::MatrixXd hessian; // at x
    bool converged = false;
    int iterations = 0;
};

// Maximises f from x0 (where f must be finite). A step is at most `maxStep` in every
// coordinate and is halved until f does not decrease; the search stops when the step is below
// 1e-13 (1 + |x|) in every coordinate, when the Newton decrement gᵀ(−H)⁻¹g falls below
// 1e-24 (1 + |f|), or when no halving improves f.
inline Maximum NewtonMaximise(const Objective& f, const Eigen::VectorXd& x0, double maxStep,
                              int maxIterations = 200) {
    Maximum m;
    m.x = x0;
    const Eigen::Index k = x0.size();
    Eigen::VectorXd g(k);
    Eigen::MatrixXd h(k, k);
    m.value = f(m.x, &g, &h);
    if (!std::isfinite(m.value)) return m;
    for (m.iterations = 0; m.iterations < maxIterations; ++m.iterations) {
        if (!g.allFinite() || !h.allFinite()) break;
        Eigen::MatrixXd a = -h;
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(a);
        const double lo = eig.eigenvalues().minCoeff(),
                     hi = eig.eigenvalues().cwiseAbs().maxCoeff();
        if (!(lo > 1e-10 * hi))
            a += Eigen::MatrixXd::Identity(k, k) * (std::fabs(lo) + 1e-6 * hi + 1e-12);
        Eigen::VectorXd step = a.ldlt().solve(g);
        if (!step.allFinite()) break;
        const double largest = step.cwiseAbs().maxCoeff();
        if (largest > maxStep) step *= maxStep / largest;
        const double decrement = g.dot(step);
        if (decrement < 1e-24 * (1 + std::fabs(m.value))) {
            m.converged = true;
            break;
        }
        bool accepted = false;
        for (int half = 0; half < 60 && !accepted; ++half, step *= 0.5) {
            const Eigen::VectorXd next = m.x + step;
            const double v = f(next, nullptr, nullptr);
            // Near the top a full Newton step changes f by less than its rounding: it is
            // taken when the decrement is small, since the quadratic model is then exact.
            const bool polish = half == 0 && decrement < 1e-10 * (1 + std::fabs(m.value));
            if (std::isfinite(v) && (v >= m.value || polish)) {
                accepted = true;
                const bool small =
                    ((step.cwiseAbs().array() - 1e-13 * (1 + next.cwiseAbs().array())) <= 0).all();
                m.x = next;
                m.value = f(m.x, &g, &h);
                if (small) {
                    m.converged = true;
                    ++m.iterations;
                    m.hessian = h;
                    return m;
                }
            }
        }
        if (!accepted) {
            // No step along the Newton direction raises f: at the top within rounding when the
            // decrement is small against f's own rounding.
            m.converged = decrement < 1e-12 * (1 + std::fabs(m.value));
            break;
        }
    }
    m.hessian = h;
    return m;
}

// The gradient and Hessian of f at x by central differences with steps h (per coordinate):
// errors of order h² in the derivatives, and of the rounding of f over h².
inline void DifferencedDerivatives(const std::function<double(const Eigen::VectorXd&)>& f,
                                   const Eigen::VectorXd& x, const Eigen::VectorXd& h,
                                   Eigen::VectorXd& gradient, Eigen::MatrixXd& hessian) {
    const Eigen::Index k = x.size();
    gradient.resize(k);
    hessian.resize(k, k);
    const double f0 = f(x);
    for (Eigen::Index i = 0; i < k; ++i) {
        Eigen::VectorXd a = x, b = x;
        a[i] += h[i];
        b[i] -= h[i];
        const double fa = f(a), fb = f(b);
        gradient[i] = (fa - fb) / (2 * h[i]);
        hessian(i, i) = (fa - 2 * f0 + fb) / (h[i] * h[i]);
        for (Eigen::Index j = 0; j < i; ++j) {
            Eigen::VectorXd pp = x, pm = x, mp = x, mm = x;
            pp[i] += h[i], pp[j] += h[j];
            pm[i] += h[i], pm[j] -= h[j];
            mp[i] -= h[i], mp[j] += h[j];
            mm[i] -= h[i], mm[j] -= h[j];
            hessian(i, j) = hessian(j, i) = (f(pp) - f(pm) - f(mp) + f(mm)) / (4 * h[i] * h[j]);
        }
    }
}

} // namespace statrix::distributions::detail
