// Maximum-likelihood fits (methods in fit.h).
//
// Location-scale families: with z_i = (y_i − μ)/σ, φ = ln f0 for a failure and ln S0 for a
// suspension, r failures,
//   ℓ = Σ φ(z_i) − r ln σ,
//   ∂ℓ/∂μ = −A/σ,  ∂ℓ/∂ln σ = −B − r,
//   ∂²ℓ/∂μ² = C/σ²,  ∂²ℓ/∂μ∂ln σ = (D + A)/σ,  ∂²ℓ/∂(ln σ)² = E + B − r,
// with A = Σ φ', B = Σ φ' z, C = Σ φ'', D = Σ φ'' z, E = Σ φ'' z² (Lawless 2003, 5.2, in the
// log-scale parameter that keeps σ positive). The covariance of the parameters is the inverse of
// minus the Hessian in (μ, σ) at the maximum, carried to the family's parameters by the delta
// method (exact at the maximum, where the gradient is 0: β = 1/σ, η = e^μ for the Weibull).
// Log families add −Σ ln x over the failures to ℓ (the density of x itself).
#include "distributions/fit.h"

#include "distributions/newton.h"
#include "distributions/policy.h"
#include "distributions/standard.h"

#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/trigamma.hpp>
#include <boost/math/tools/roots.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace statrix::distributions {

namespace {

using detail::Standard;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The standard distribution of a location-scale family and whether it is of ln(x − θ).
struct Kind {
    Standard standard = Standard::Normal;
    bool logScale = false;
};

Kind KindOf(Family f) {
    switch (f) {
    case Family::Normal:
        return {Standard::Normal, false};
    case Family::Lognormal:
    case Family::Lognormal3:
        return {Standard::Normal, true};
    case Family::Weibull:
    case Family::Weibull3:
        return {Standard::SmallestExtremeValue, true};
    case Family::SmallestExtremeValue:
        return {Standard::SmallestExtremeValue, false};
    case Family::LargestExtremeValue:
        return {Standard::LargestExtremeValue, false};
    case Family::Logistic:
        return {Standard::Logistic, false};
    case Family::Loglogistic:
        return {Standard::Logistic, true};
    default:
        return {};
    }
}

// The sums of the derivatives of φ over the sample at (μ, σ).
struct Sums {
    double ll = 0, a = 0, b = 0, c = 0, d = 0, e = 0;
    int r = 0;
};

Sums Accumulate(Standard s, const std::vector<double>& y, const Sample& sample, double mu,
                double sigma, bool derivatives) {
    Sums out;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double z = (y[i] - mu) / sigma;
        const bool censored = sample.Censored(i);
        if (!derivatives) {
            out.ll += censored ? detail::StandardLogSurvival(s, z) : detail::StandardLogPdf(s, z);
        } else {
            const detail::Derivatives phi = censored ? detail::StandardLogSurvivalDerivatives(s, z)
                                                     : detail::StandardLogPdfDerivatives(s, z);
            out.ll += phi.value;
            out.a += phi.d1;
            out.b += phi.d1 * z;
            out.c += phi.d2;
            out.d += phi.d2 * z;
            out.e += phi.d2 * z * z;
        }
        if (!censored) ++out.r;
    }
    out.ll -= out.r * std::log(sigma);
    return out;
}

// The fit of a standard distribution to y: μ, σ, ℓ (without any Jacobian) and the Hessian
// of ℓ in (μ, σ).
struct LocationScaleFit {
    bool ok = false, converged = false;
    double mu = 0, sigma = 1, ll = 0;
    Eigen::Matrix2d hessian = Eigen::Matrix2d::Zero();
    int iterations = 0;
};

// Least squares of y on the standard quantile at the plotting positions of the failures:
// Johnson's adjusted ranks for suspensions, Benard's (i − 0.3)/(n + 0.4); the moments of the
// failures when that gives no positive slope.
std::pair<double, double> ProbabilityPlotStart(Standard s, const std::vector<double>& y,
                                               const Sample& sample) {
    const std::size_t n = y.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        if (y[i] != y[j]) return y[i] < y[j];
        return !sample.Censored(i) && sample.Censored(j); // failures before suspensions
    });
    double rank = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, m = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        if (sample.Censored(i)) continue;
        const double reverse = static_cast<double>(n - k);
        rank += (static_cast<double>(n) + 1 - rank) / (1 + reverse);
        const double q = detail::StandardQuantile(s, (rank - 0.3) / (static_cast<double>(n) + 0.4));
        sx += q, sy += y[i], sxx += q * q, sxy += q * y[i], m += 1;
    }
    const double slope = (sxy - sx * sy / m) / (sxx - sx * sx / m);
    if (m >= 2 && std::isfinite(slope) && slope > 0) return {sy / m - slope * sx / m, slope};
    // The moments of the failures, the spread at least a millionth of the level.
    double mean = 0, ss = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!sample.Censored(i)) mean += y[i];
    mean /= std::max(m, 1.0);
    for (std::size_t i = 0; i < n; ++i)
        if (!sample.Censored(i)) ss += (y[i] - mean) * (y[i] - mean);
    const double sd = std::sqrt(ss / std::max(m, 1.0));
    return {mean, sd > 0 ? sd : 1e-6 * (1 + std::fabs(mean))};
}

LocationScaleFit FitStandard(Standard s, const std::vector<double>& y, const Sample& sample,
                             double mu0, double sigma0) {
    LocationScaleFit out;
    if (s == Standard::Normal && sample.censored.empty() && !y.empty()) {
        // Complete normal data: the closed form, mean and root mean square deviation.
        const double n = static_cast<double>(y.size());
        double mean = 0, ss = 0;
        for (double v : y) mean += v;
        mean /= n;
        for (double v : y) ss += (v - mean) * (v - mean);
        const double sigma = std::sqrt(ss / n);
        if (!(sigma > 0) || !std::isfinite(sigma)) return out;
        out.ok = out.converged = true;
        out.mu = mean, out.sigma = sigma;
        out.ll = Accumulate(s, y, sample, mean, sigma, false).ll;
        out.hessian << -n / (sigma * sigma), 0, 0, -2 * n / (sigma * sigma);
        return out;
    }
    // Scaled parameters u = (μ − μ0)/σ0, t = ln(σ/σ0), both of order 1 near the start.
    const detail::Objective f = [&](const Eigen::VectorXd& x, Eigen::VectorXd* g,
                                    Eigen::MatrixXd* h) {
        const double mu = mu0 + sigma0 * x[0], sigma = sigma0 * std::exp(x[1]);
        const Sums q = Accumulate(s, y, sample, mu, sigma, g != nullptr);
        if (g) {
            (*g)[0] = -q.a / sigma * sigma0;
            (*g)[1] = -q.b - q.r;
            (*h)(0, 0) = q.c / (sigma * sigma) * sigma0 * sigma0;
            (*h)(0, 1) = (*h)(1, 0) = (q.d + q.a) / sigma * sigma0;
            (*h)(1, 1) = q.e + q.b - q.r;
        }
        return std::isfinite(q.ll) ? q.ll : -kInf;
    };
    const detail::Maximum m = detail::NewtonMaximise(f, Eigen::Vector2d(0, 0), 2.0);
    if (!std::isfinite(m.value)) return out;
    out.ok = true;
    out.converged = m.converged;
    out.iterations = m.iterations;
    out.mu = mu0 + sigma0 * m.x[0];
    out.sigma = sigma0 * std::exp(m.x[1]);
    out.ll = m.value;
    const Sums q = Accumulate(s, y, sample, out.mu, out.sigma, true);
    const double s2 = out.sigma * out.sigma;
    out.hessian << q.c / s2, (q.d + q.a) / s2, (q.d + q.a) / s2, (q.e + 2 * q.b + q.r) / s2;
    return out;
}

// The inverse of −H, row by row, or empty when −H is not positive definite.
std::vector<double> CovarianceOf(const Eigen::MatrixXd& hessian) {
    const Eigen::MatrixXd information = -hessian;
    Eigen::LLT<Eigen::MatrixXd> llt(information);
    if (llt.info() != Eigen::Success || !information.allFinite()) return {};
    const Eigen::MatrixXd cov =
        llt.solve(Eigen::MatrixXd::Identity(hessian.rows(), hessian.cols()));
    if (!cov.allFinite() || (cov.diagonal().array() <= 0).any()) return {};
    std::vector<double> out;
    for (Eigen::Index i = 0; i < cov.rows(); ++i)
        for (Eigen::Index j = 0; j < cov.cols(); ++j) out.push_back(cov(i, j));
    return out;
}

int FailureCount(const Sample& sample) {
    int r = 0;
    for (std::size_t i = 0; i < sample.values.size(); ++i) r += sample.Censored(i) ? 0 : 1;
    return r;
}

int DistinctFailures(const Sample& sample) {
    std::vector<double> f;
    for (std::size_t i = 0; i < sample.values.size(); ++i)
        if (!sample.Censored(i)) f.push_back(sample.values[i]);
    std::sort(f.begin(), f.end());
    return static_cast<int>(std::unique(f.begin(), f.end()) - f.begin());
}

int DistinctNeeded(Family f) {
    if (f == Family::Exponential) return 1;
    return HasThreshold(f) && f != Family::Exponential2 ? 3 : 2;
}

FitResult Failed(Family family, std::string message) {
    FitResult r;
    r.distribution.family = family;
    r.message = std::move(message);
    return r;
}

// The values of y = x or ln(x − θ).
std::vector<double> Transformed(const Sample& sample, bool logScale, double threshold) {
    std::vector<double> y(sample.values);
    if (logScale)
        for (double& v : y) v = std::log(v - threshold);
    return y;
}

double LogJacobian(const std::vector<double>& y, const Sample& sample) {
    double s = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (!sample.Censored(i)) s -= y[i];
    return s;
}

// The family's parameters from (μ, σ) and the Jacobian of the map.
Distribution FromMuSigma(Family family, double mu, double sigma, double threshold,
                         Eigen::Matrix2d* jacobian) {
    Distribution d;
    d.family = family;
    if (family == Family::Weibull || family == Family::Weibull3) {
        d.p = {1 / sigma, std::exp(mu), threshold};
        if (jacobian) *jacobian << 0, -1 / (sigma * sigma), std::exp(mu), 0;
    } else {
        d.p = {mu, sigma, threshold};
        if (jacobian) jacobian->setIdentity();
    }
    if (!HasThreshold(family)) d.p[2] = 0;
    return d;
}

FitResult FitTwoParameter(Family family, const Sample& sample) {
    const Kind kind = KindOf(family);
    const std::vector<double> y = Transformed(sample, kind.logScale, 0);
    const auto [mu0, sigma0] = ProbabilityPlotStart(kind.standard, y, sample);
    const LocationScaleFit ls = FitStandard(kind.standard, y, sample, mu0, sigma0);
    if (!ls.ok) return Failed(family, "The likelihood cannot be evaluated at the starting values.");
    FitResult r;
    Eigen::Matrix2d j;
    r.distribution = FromMuSigma(family, ls.mu, ls.sigma, 0, &j);
    r.ok = Valid(r.distribution);
    r.converged = ls.converged;
    r.iterations = ls.iterations;
    r.logLikelihood = ls.ll + (kind.logScale ? LogJacobian(y, sample) : 0);
    const std::vector<double> cov = CovarianceOf(ls.hessian);
    if (!cov.empty()) {
        const Eigen::Matrix2d c = j * Eigen::Map<const Eigen::Matrix2d>(cov.data()) * j.transpose();
        if (c.allFinite()) r.covariance = {c(0, 0), c(0, 1), c(1, 0), c(1, 1)};
    }
    if (!r.ok) return Failed(family, "The fit gives no valid parameters.");
    if (!r.converged) r.message = "The Newton iterations did not converge.";
    return r;
}

FitResult FitExponential(Family family, const Sample& sample) {
    const int r = FailureCount(sample);
    double gamma = 0;
    if (family == Family::Exponential2) {
        gamma = kInf;
        for (std::size_t i = 0; i < sample.values.size(); ++i)
            if (!sample.Censored(i)) gamma = std::min(gamma, sample.values[i]);
    }
    double total = 0;
    for (double x : sample.values) total += std::max(x - gamma, 0.0);
    const double theta = total / r;
    if (!(theta > 0) || !std::isfinite(theta))
        return Failed(family, "Too few distinct values for the fit.");
    FitResult out;
    out.distribution.family = family;
    out.distribution.p = {theta, family == Family::Exponential2 ? gamma : 0, 0};
    out.ok = out.converged = true;
    out.logLikelihood = -r * std::log(theta) - total / theta;
    if (family == Family::Exponential) out.covariance = {theta * theta / r};
    return out;
}

// The gamma fit to complete data: Newton's method on ln k − ψ(k) = s.
FitResult FitGammaComplete(const Sample& sample) {
    const std::vector<double>& x = sample.values;
    const double n = static_cast<double>(x.size());
    double sum = 0, sumLog = 0;
    for (double v : x) sum += v, sumLog += std::log(v);
    const double mean = sum / n, s = std::log(mean) - sumLog / n;
    if (!(s > 0)) return Failed(Family::Gamma, "Too few distinct values for the fit.");
    double k = (3 - s + std::sqrt((s - 3) * (s - 3) + 24 * s)) / (12 * s);
    FitResult out;
    out.distribution.family = Family::Gamma;
    for (out.iterations = 0; out.iterations < 100; ++out.iterations) {
        const double f = std::log(k) - boost::math::digamma(k, detail::NoThrow()) - s;
        const double df = 1 / k - boost::math::trigamma(k, detail::NoThrow());
        double next = k - f / df;
        if (!(next > 0) || !std::isfinite(next)) next = k / 2;
        const bool done = std::fabs(next - k) <= 4e-16 * k ||
                          (out.iterations > 5 && std::fabs(next - k) <= 1e-13 * k);
        k = next;
        if (done) {
            out.converged = true;
            break;
        }
    }
    const double theta = mean / k;
    out.distribution.p = {k, theta, 0};
    out.ok = Valid(out.distribution);
    if (!out.ok) return Failed(Family::Gamma, "The fit gives no valid parameters.");
    out.logLikelihood = (k - 1) * sumLog - sum / theta -
                        n * (boost::math::lgamma(k, detail::NoThrow()) + k * std::log(theta));
    // The observed information at the maximum: n [[ψ'(k), 1/θ], [1/θ, k/θ²]].
    Eigen::Matrix2d h;
    h << boost::math::trigamma(k, detail::NoThrow()), 1 / theta, 1 / theta, k / (theta * theta);
    out.covariance = CovarianceOf(-n * h);
    if (!out.converged) out.message = "The Newton iterations did not converge.";
    return out;
}

// The log-likelihood of `family` with parameters p (size k), for Newton's method and the
// differenced Hessian; −∞ outside the parameter space.
double LogLikelihoodAt(Family family, const Eigen::VectorXd& p, const Sample& sample) {
    Distribution d;
    d.family = family;
    for (Eigen::Index i = 0; i < p.size(); ++i) d.p[i] = p[i];
    if (!Valid(d)) return -kInf;
    const double ll = LogLikelihood(d, sample);
    return std::isfinite(ll) ? ll : -kInf;
}

// The covariance from the differenced Hessian of ln L at the parameters, steps 1e-4 of `scale`.
std::vector<double> DifferencedCovariance(const FitResult& fit, const Sample& sample,
                                          const Eigen::VectorXd& scale) {
    const int k = ParameterCount(fit.distribution.family);
    Eigen::VectorXd p(k);
    for (int i = 0; i < k; ++i) p[i] = fit.distribution.p[i];
    Eigen::VectorXd g;
    Eigen::MatrixXd h;
    detail::DifferencedDerivatives(
        [&](const Eigen::VectorXd& q) {
            return LogLikelihoodAt(fit.distribution.family, q, sample);
        },
        p, 1e-4 * scale, g, h);
    return CovarianceOf(h);
}

FitResult FitGammaCensored(const Sample& sample) {
    Sample all;
    all.values = sample.values;
    const FitResult start = FitGammaComplete(all);
    if (!start.ok) return start;
    // Newton's method on (ln k, ln s), derivatives by differences of step 1e-4.
    const detail::Objective f = [&](const Eigen::VectorXd& x, Eigen::VectorXd* g,
                                    Eigen::MatrixXd* h) {
        const auto ll = [&](const Eigen::VectorXd& q) {
            return LogLikelihoodAt(Family::Gamma, q.array().exp().matrix(), sample);
        };
        if (g) detail::DifferencedDerivatives(ll, x, Eigen::Vector2d(1e-4, 1e-4), *g, *h);
        return ll(x);
    };
    const detail::Maximum m = detail::NewtonMaximise(
        f, Eigen::Vector2d(std::log(start.distribution.p[0]), std::log(start.distribution.p[1])),
        2.0);
    FitResult out;
    out.distribution.family = Family::Gamma;
    out.distribution.p = {std::exp(m.x[0]), std::exp(m.x[1]), 0};
    out.ok = std::isfinite(m.value) && Valid(out.distribution);
    if (!out.ok) return Failed(Family::Gamma, "The fit gives no valid parameters.");
    out.converged = m.converged;
    out.iterations = m.iterations;
    out.logLikelihood = m.value;
    out.covariance = DifferencedCovariance(
        out, sample, Eigen::Vector2d(out.distribution.p[0], out.distribution.p[1]));
    if (!out.converged) out.message = "The Newton iterations did not converge.";
    return out;
}

// The profile likelihood of a threshold family at θ: the 2-parameter fit of x − θ, and the
// derivative of the profile in τ = ln(x(1) − θ) (by the envelope theorem the partial
// derivative in θ at the inner maximum: Σ −φ'(z)/(σ (x − θ)) + Σ_failures 1/(x − θ)).
struct ProfilePoint {
    bool ok = false;
    double theta = 0, ll = -kInf, slope = kNaN;
    LocationScaleFit inner;
};

ProfilePoint Profile(Standard s, const Sample& sample, double xMin, double tau,
                     const LocationScaleFit* warm) {
    ProfilePoint pt;
    const double d = std::exp(tau);
    pt.theta = xMin - d;
    if (!(pt.theta < xMin)) return pt;
    const std::vector<double> y = Transformed(sample, true, pt.theta);
    double mu0, sigma0;
    if (warm && warm->ok) {
        mu0 = warm->mu, sigma0 = warm->sigma;
    } else {
        std::tie(mu0, sigma0) = ProbabilityPlotStart(s, y, sample);
    }
    pt.inner = FitStandard(s, y, sample, mu0, sigma0);
    if (!pt.inner.ok) return pt;
    pt.ok = true;
    pt.ll = pt.inner.ll + LogJacobian(y, sample);
    double dTheta = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double t = sample.values[i] - pt.theta;
        const double z = (y[i] - pt.inner.mu) / pt.inner.sigma;
        const detail::Derivatives phi = sample.Censored(i)
                                            ? detail::StandardLogSurvivalDerivatives(s, z)
                                            : detail::StandardLogPdfDerivatives(s, z);
        dTheta += -phi.d1 / (pt.inner.sigma * t) + (sample.Censored(i) ? 0 : 1 / t);
    }
    pt.slope = -d * dTheta; // dθ/dτ = −(x(1) − θ)
    return pt;
}

FitResult FitThreshold(Family family, const Sample& sample) {
    const Kind kind = KindOf(family);
    const std::vector<double>& x = sample.values;
    const double xMin = *std::min_element(x.begin(), x.end());
    double mean = 0, ss = 0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    for (double v : x) ss += (v - mean) * (v - mean);
    const double spread = std::sqrt(ss / static_cast<double>(x.size()));
    // x(1) − θ from 1e-6 to 1e5 spreads in steps of a factor 3.
    const double tauLo = std::log(1e-6 * spread), tauHi = std::log(1e5 * spread);
    const double step = std::log(3.0);
    std::vector<ProfilePoint> grid;
    const LocationScaleFit* warm = nullptr;
    for (double tau = tauLo; tau <= tauHi + 1e-9; tau += step) {
        grid.push_back(Profile(kind.standard, sample, xMin, tau, warm));
        warm = grid.back().ok ? &grid.back().inner : nullptr;
    }
    ProfilePoint best;
    double bestTau = 0;
    for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
        if (!(grid[i].slope > 0 && grid[i + 1].slope < 0)) continue;
        const double a = tauLo + step * static_cast<double>(i);
        LocationScaleFit inner = grid[i].inner;
        const auto slope = [&](double tau) {
            const ProfilePoint p = Profile(kind.standard, sample, xMin, tau, &inner);
            if (p.ok) inner = p.inner;
            return p.ok ? p.slope : 0.0;
        };
        std::uintmax_t iterations = 100;
        const auto root = boost::math::tools::toms748_solve(
            slope, a, a + step, grid[i].slope, grid[i + 1].slope,
            boost::math::tools::eps_tolerance<double>(50), iterations, detail::NoThrow());
        const double tau = 0.5 * (root.first + root.second);
        const ProfilePoint p = Profile(kind.standard, sample, xMin, tau, &inner);
        if (p.ok && p.ll > best.ll) best = p, bestTau = tau;
    }
    // As θ → −∞ the family tends to its limit on x itself (the normal for the lognormal, the
    // smallest extreme value for the Weibull): a root whose likelihood does not exceed the
    // limit's is the rounding of a profile that still rises towards it, not a maximum.
    const FitResult limit = FitTwoParameter(
        kind.standard == Standard::Normal ? Family::Normal : Family::SmallestExtremeValue, sample);
    if (best.ok && limit.ok && !(best.ll > limit.logLikelihood + 1e-12 * std::fabs(best.ll)))
        best = ProfilePoint{};
    if (!best.ok) {
        const bool towardsSmallest = !grid.empty() && grid.front().slope < 0 &&
                                     !(limit.ok && limit.logLikelihood > grid.front().ll);
        const Family twoParameter =
            family == Family::Weibull3 ? Family::Weibull : Family::Lognormal;
        const std::string why =
            towardsSmallest
                ? "The likelihood rises as the threshold approaches the smallest value, with no "
                  "maximum below it"
                : "The likelihood rises as the threshold decreases without bound, with no maximum";
        if (!(xMin > 0))
            return Failed(family, why + "; the 2-parameter fit needs values greater than 0.");
        FitResult r = FitTwoParameter(twoParameter, sample);
        r.distribution.family = family;
        r.distribution.p[2] = 0;
        r.covariance.clear();
        if (r.ok) r.message = why + ": the 2-parameter fit (threshold 0) is given.";
        return r;
    }
    (void)bestTau;
    FitResult r;
    r.distribution = FromMuSigma(family, best.inner.mu, best.inner.sigma, best.theta, nullptr);
    r.ok = Valid(r.distribution);
    if (!r.ok) return Failed(family, "The fit gives no valid parameters.");
    r.converged = best.inner.converged;
    r.iterations = best.inner.iterations;
    r.logLikelihood = best.ll;
    const auto& p = r.distribution.p;
    const Eigen::Vector3d scale = family == Family::Weibull3
                                      ? Eigen::Vector3d(p[0], p[1], xMin - p[2])
                                      : Eigen::Vector3d(p[1], p[1], xMin - p[2]);
    r.covariance = DifferencedCovariance(r, sample, scale);
    if (!r.converged) r.message = "The Newton iterations did not converge.";
    return r;
}

} // namespace

FitResult Fit(Family family, const Sample& sample) {
    const std::vector<double>& x = sample.values;
    if (x.empty()) return Failed(family, "There are no values.");
    for (double v : x)
        if (!std::isfinite(v)) return Failed(family, "The values must be finite numbers.");
    if (FailureCount(sample) == 0)
        return Failed(family, "There are no failures: every value is a suspension.");
    const int needed = DistinctNeeded(family);
    if (DistinctFailures(sample) < needed)
        return Failed(family, "The " + FamilyName(family) + " fit needs at least " +
                                  std::to_string(needed) + " distinct failure values.");
    if (PositiveSupport(family) && *std::min_element(x.begin(), x.end()) <= 0)
        return Failed(family,
                      "The " + FamilyName(family) + " distribution needs values greater than 0.");
    switch (family) {
    case Family::Exponential:
    case Family::Exponential2:
        return FitExponential(family, sample);
    case Family::Gamma:
        return sample.censored.empty() || FailureCount(sample) == static_cast<int>(x.size())
                   ? FitGammaComplete(sample)
                   : FitGammaCensored(sample);
    case Family::Lognormal3:
    case Family::Weibull3:
        return FitThreshold(family, sample);
    default:
        return FitTwoParameter(family, sample);
    }
}

FitResult Fit(Family family, const std::vector<double>& values) {
    Sample s;
    s.values = values;
    return Fit(family, s);
}

} // namespace statrix::distributions
