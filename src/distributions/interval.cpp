// Interval-censored likelihoods and fits (methods in interval.h).
#include "distributions/interval.h"

#include "distributions/newton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix::distributions {

namespace {

// Marks an open end: an upper end of kInf is a suspension, a lower end of −kInf a left-censored
// value.
constexpr double kInf = std::numeric_limits<double>::infinity();

FitResult Failed(Family family, std::string message) {
    FitResult r;
    r.distribution.family = family;
    r.message = std::move(message);
    return r;
}

// The Jacobian of Distribution::p in the location-scale parameters q, by the chain rule of
// FromLocationScaleParameters.
Eigen::MatrixXd ParameterJacobian(Family family, const std::vector<double>& q) {
    // Rows follow Distribution::p and columns follow q, so the entries must change together with
    // FromLocationScaleParameters.
    const int k = static_cast<int>(q.size());
    Eigen::MatrixXd j = Eigen::MatrixXd::Zero(k, k);
    switch (family) {
    case Family::Weibull:
    case Family::Weibull3: {
        const double sigma = std::exp(q[1]);
        // The Weibull entries lie off the diagonal because p puts the shape first while q puts the
        // log of the scale first. With ln σ = ln 0.5 the shape is 2 and its derivative −2.
        j(0, 1) = -1 / sigma; // β = e^(−ln σ)
        j(1, 0) = std::exp(q[0]);
        if (k == 3) j(2, 2) = 1;
        break;
    }
    case Family::Exponential:
    case Family::Exponential2:
        j(0, 0) = std::exp(q[0]);
        if (k == 2) j(1, 1) = 1;
        break;
    default:
        j(0, 0) = 1;
        j(1, 1) = std::exp(q[1]);
        if (k == 3) j(2, 2) = 1;
        break;
    }
    return j;
}

} // namespace

IntervalSample ToIntervalSample(const Sample& sample) {
    IntervalSample out;
    for (std::size_t i = 0; i < sample.values.size(); ++i) {
        out.lower.push_back(sample.values[i]);
        out.upper.push_back(sample.Censored(i) ? kInf : sample.values[i]);
    }
    return out;
}

// Undoes ToIntervalSample. A left-censored row or a finite interval gives false and leaves *out
// untouched; a null out only asks the question.
bool RightCensoredOnly(const IntervalSample& sample, Sample* out) {
    Sample s;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        if (sample.Exact(i)) {
            s.values.push_back(sample.lower[i]);
            s.censored.push_back(false);
        } else if (sample.upper[i] == kInf && std::isfinite(sample.lower[i])) {
            s.values.push_back(sample.lower[i]);
            s.censored.push_back(true);
        } else {
            return false;
        }
    }
    if (out) *out = std::move(s);
    return true;
}

// Each row uses the form of ln(F(b) − F(a)) that keeps the most digits. An exact value contributes
// its density, since an interval of no width has probability 0.
double LogLikelihood(const Distribution& d, const IntervalSample& sample) {
    double sum = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const double a = sample.lower[i], b = sample.upper[i];
        if (a == b) {
            sum += LogPdf(d, a);
        } else if (b == kInf) {
            sum += LogSurvival(d, a);
        } else if (a == -kInf || Cdf(d, a) == 0) {
            sum += LogCdf(d, b);
        } else if (Cdf(d, a) > 0.5) {
            // Above the median both F are close to 1 and their difference cancels. With S(a) =
            // 1e-20 and S(b) = 1e-22 both F round to 1, while the survivals still give 9.9e-21.
            sum += std::log(Survival(d, a) - Survival(d, b));
        } else {
            sum += std::log(Cdf(d, b) - Cdf(d, a));
        }
    }
    return sum;
}

// Check this before using the conversions below: their default branches would treat a gamma's
// parameters as a location and a scale.
bool HasLocationScaleForm(Family family) {
    return family != Family::Gamma;
}

// For these families q[1] is the threshold or absent, so it must not be read as ln σ.
bool FixedScale(Family family) {
    return family == Family::Exponential || family == Family::Exponential2;
}

// Logarithms let Newton steps move freely while scale and shape stay positive. A Weibull with
// shape 2 and scale 100 becomes (4.605, −0.693).
std::vector<double> LocationScaleParameters(const Distribution& d) {
    const auto& p = d.p;
    switch (d.family) {
    case Family::Weibull:
        return {std::log(p[1]), -std::log(p[0])};
    case Family::Weibull3:
        return {std::log(p[1]), -std::log(p[0]), p[2]};
    case Family::Exponential:
        return {std::log(p[0])};
    case Family::Exponential2:
        return {std::log(p[0]), p[1]};
    case Family::Lognormal3:
        return {p[0], std::log(p[1]), p[2]};
    default:
        return {p[0], std::log(p[1])};
    }
}

Distribution FromLocationScaleParameters(Family family, const std::vector<double>& q) {
    Distribution d;
    d.family = family;
    switch (family) {
    case Family::Weibull:
    case Family::Weibull3:
        d.p = {std::exp(-q[1]), std::exp(q[0]), q.size() > 2 ? q[2] : 0};
        break;
    case Family::Exponential:
        d.p = {std::exp(q[0]), 0, 0};
        break;
    case Family::Exponential2:
        d.p = {std::exp(q[0]), q[1], 0};
        break;
    default:
        d.p = {q[0], std::exp(q[1]), q.size() > 2 ? q[2] : 0};
        break;
    }
    return d;
}

std::vector<double> LocationScaleJacobian(Family family, const std::vector<double>& q) {
    const Eigen::MatrixXd j = ParameterJacobian(family, q);
    std::vector<double> out;
    for (Eigen::Index a = 0; a < j.rows(); ++a)
        for (Eigen::Index b = 0; b < j.cols(); ++b) out.push_back(j(a, b));
    return out;
}

FitResult FitInterval(Family family, const IntervalSample& sample) {
    if (!HasLocationScaleForm(family))
        return Failed(family, "The " + FamilyName(family) +
                                  " distribution is not fitted to interval-censored data.");
    if (HasThreshold(family))
        return Failed(family, "Threshold distributions are not fitted to interval-censored data.");
    if (sample.size() == 0) return Failed(family, "There are no values.");
    Sample start;
    int informative = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const double a = sample.lower[i], b = sample.upper[i];
        // NaN has to be caught first, because a > b is false for it.
        if (std::isnan(a) || std::isnan(b) || b == -kInf || a == kInf)
            return Failed(family, "The interval ends must be numbers.");
        if (a > b)
            return Failed(family,
                          "An interval ends before it starts: row " + std::to_string(i + 1) + ".");
        if (PositiveSupport(family) && !(b > 0))
            return Failed(family, "The " + FamilyName(family) +
                                      " distribution needs times greater than 0.");
        const bool right = b == kInf;
        // A positive family has no probability at or below 0, so a lower end there says no more
        // than −∞.
        const bool left = a == -kInf || (PositiveSupport(family) && a <= 0);
        // With suspensions alone ln L keeps rising towards 0 as the location grows, so there is no
        // maximum to find.
        if (!right) ++informative;
        // The interval (10, 14) starts as a failure at 12 and (20, ∞) as a suspension at 20. A
        // value known only to be below 8 starts at 4 for a positive family, else at 8.
        start.values.push_back(right  ? a
                               : left ? (PositiveSupport(family) ? b / 2 : b)
                                      : (a + b) / 2);
        start.censored.push_back(right);
    }
    if (informative == 0)
        return Failed(family, "There are no failures: every unit is a suspension.");
    // Intervals that all share one midpoint give too few distinct failures for two parameters;
    // Fit's own message is then returned.
    FitResult first = Fit(family, start);
    if (!first.ok) return first;
    const std::vector<double> q0 = LocationScaleParameters(first.distribution);
    const int k = static_cast<int>(q0.size());
    // Scaled coordinates u: q = q0 + s u, the location in units of the starting σ.
    Eigen::VectorXd s = Eigen::VectorXd::Ones(k);
    // Makes the fixed difference step suit any unit of measurement: with σ = 5, a step of 1e-4 in
    // u moves the location by 5e-4.
    if (!FixedScale(family)) s[0] = std::exp(q0[1]);
    const auto at = [&](const Eigen::VectorXd& u) {
        std::vector<double> q(q0);
        for (int i = 0; i < k; ++i) q[i] += s[i] * u[i];
        const double ll = LogLikelihood(FromLocationScaleParameters(family, q), sample);
        // NaN would defeat comparisons between trial points; −∞ ranks below every finite
        // likelihood.
        return std::isfinite(ll) ? ll : -kInf;
    };
    const detail::Objective f = [&](const Eigen::VectorXd& u, Eigen::VectorXd* g,
                                    Eigen::MatrixXd* h) {
        // Gradient and Hessian are formed together, so a caller that passes g must pass h too.
        if (g) detail::DifferencedDerivatives(at, u, Eigen::VectorXd::Constant(k, 1e-4), *g, *h);
        return at(u);
    };
    detail::Maximum m = detail::NewtonMaximise(f, Eigen::VectorXd::Zero(k), 2.0, 60);
    if (!std::isfinite(m.value))
        return Failed(family, "The likelihood cannot be evaluated at the starting values.");
    if (!m.converged) {
        // Differenced derivatives carry rounding of order ε|ℓ|/h: near the top the steps wander
        // within it and never meet the stopping rule of exact derivatives. The maximum is found
        // when the Newton decrement gᵀ(−H)⁻¹g is below that accuracy.
        Eigen::VectorXd g;
        Eigen::MatrixXd h;
        detail::DifferencedDerivatives(at, m.x, Eigen::VectorXd::Constant(k, 1e-4), g, h);
        // The Cholesky factorisation succeeds only where −H is positive definite, so a saddle
        // point is not accepted as a maximum.
        Eigen::LLT<Eigen::MatrixXd> llt(-h);
        if (llt.info() == Eigen::Success && g.allFinite()) {
            const double decrement = g.dot(llt.solve(g));
            // The decrement is twice the gain in ln L that one more Newton step predicts. At ln L
            // = −200 the limit is about 2e-10.
            m.converged = decrement < 1e-12 * (1 + std::fabs(m.value));
        }
    }
    std::vector<double> q(q0);
    for (int i = 0; i < k; ++i) q[i] += s[i] * m.x[i];
    FitResult r;
    r.distribution = FromLocationScaleParameters(family, q);
    // The exponentials can overflow or reach 0 for extreme q, so the parameters are checked after
    // the conversion.
    r.ok = Valid(r.distribution);
    if (!r.ok) return Failed(family, "The fit gives no valid parameters.");
    r.converged = m.converged;
    r.iterations = m.iterations;
    r.logLikelihood = m.value;
    // The observed information in q, differenced at the maximum, carried to Distribution::p.
    Eigen::VectorXd g;
    Eigen::MatrixXd h;
    detail::DifferencedDerivatives(at, m.x, Eigen::VectorXd::Constant(k, 1e-4), g, h);
    // Since u = (q − q0)/s, each second derivative is divided by both scales: with σ = 5, −50 for
    // the location in u becomes −2 in q.
    const Eigen::MatrixXd hq = s.asDiagonal().inverse() * h * s.asDiagonal().inverse();
    Eigen::LLT<Eigen::MatrixXd> llt(-hq);
    if (llt.info() == Eigen::Success && hq.allFinite()) {
        const Eigen::MatrixXd j = ParameterJacobian(family, q);
        // The gradient vanishes at the maximum, so the Jacobian alone carries the inverse
        // information over to p. If the factorisation fails or an entry is not finite, the
        // covariance stays empty and the fit is still ok.
        const Eigen::MatrixXd cov = j * llt.solve(Eigen::MatrixXd::Identity(k, k)) * j.transpose();
        if (cov.allFinite())
            for (int a = 0; a < k; ++a)
                for (int b = 0; b < k; ++b) r.covariance.push_back(cov(a, b));
    }
    // The result stays ok with the last iterate's parameters; callers that need a true maximum
    // must test converged.
    if (!r.converged) r.message = "The Newton iterations did not converge.";
    return r;
}

} // namespace statrix::distributions
