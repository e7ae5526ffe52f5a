// Life data analysis by distribution (methods in lifeml.h).
#include "reliability/lifeml.h"

#include "distributions/newton.h"
#include "distributions/policy.h"
#include "distributions/standard.h"
#include "reliability/weibull.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <random>

namespace statrix {

namespace {

namespace dist = distributions;
using dist::Family;
// An infinite end marks an open interval: a suspension is stored as (time, +∞) and a failure
// before a known time as (−∞, time). Its negative also serves as the log-likelihood of parameters
// that cannot be used.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The log of a Weibull or exponential time follows the smallest extreme value distribution, so
// these families share the default with SmallestExtremeValue itself. A family added later falls
// there too unless it gets its own case.
dist::detail::Standard StandardOf(Family f) {
    switch (f) {
    case Family::Lognormal:
    case Family::Lognormal3:
    case Family::Normal:
        return dist::detail::Standard::Normal;
    case Family::Loglogistic:
    case Family::Logistic:
        return dist::detail::Standard::Logistic;
    case Family::LargestExtremeValue:
        return dist::detail::Standard::LargestExtremeValue;
    default:
        return dist::detail::Standard::SmallestExtremeValue;
    }
}

// The test lists the exceptions, so a new family counts as one fitted on ln(t − θ) until it is
// named here.
bool LogScale(Family f) {
    return f != Family::Normal && f != Family::SmallestExtremeValue &&
           f != Family::LargestExtremeValue && f != Family::Logistic;
}

// The index of the threshold among the location-scale parameters, −1 when there is none.
int ThresholdIndex(Family f) {
    // With a free scale the parameters are (μ, ln σ, θ); the exponential has σ fixed at 1 and no
    // ln σ entry, which moves its θ up to index 1.
    if (f == Family::Weibull3 || f == Family::Lognormal3) return 2;
    if (f == Family::Exponential2) return 1;
    return -1;
}

double Mu(const std::vector<double>& q) {
    return q[0];
}
double Sigma(Family f, const std::vector<double>& q) {
    // Keeping ln σ rather than σ lets an optimiser step take any real value and still give a
    // positive scale. The fixed-scale test must come first: for Exponential2, q[1] is the
    // threshold, and for the plain exponential there is no q[1].
    return dist::FixedScale(f) ? 1.0 : std::exp(q[1]);
}
double Threshold(Family f, const std::vector<double>& q) {
    const int i = ThresholdIndex(f);
    return i < 0 ? 0.0 : q[static_cast<size_t>(i)];
}

// y(t) = ln(t − θ) for the log families, t for the others; NaN outside the support.
double TransformedTime(Family f, const std::vector<double>& q, double t) {
    if (!LogScale(f)) return t;
    const double d = t - Threshold(f, q);
    return d > 0 ? std::log(d) : kNaN;
}

// Parameters that are not finite, not valid or without a finite likelihood all give −∞ instead of
// an error. The profile search relies on this: it may probe outside the permitted range and simply
// finds the worst possible value there.
double LogLikelihoodAt(Family f, const dist::IntervalSample& sample, const std::vector<double>& q) {
    for (double v : q)
        if (!std::isfinite(v)) return -kInf;
    const dist::Distribution d = dist::FromLocationScaleParameters(f, q);
    if (!dist::Valid(d)) return -kInf;
    const double ll = dist::LogLikelihood(d, sample);
    return std::isfinite(ll) ? ll : -kInf;
}

// The smallest time that bounds a threshold: the smallest failure or start of an interval.
double SmallestTime(const dist::IntervalSample& sample) {
    // A suspension takes part through its lower end as well. For a suspension at 50 and a unit
    // failed before 30, the ends are (50, +∞) and (−∞, 30), and the result is 30. With no usable
    // end it stays +∞, which ParameterScale replaces by a step of 1.
    double m = kInf;
    for (size_t i = 0; i < sample.size(); ++i) {
        if (std::isfinite(sample.lower[i]) && sample.lower[i] > 0) m = std::min(m, sample.lower[i]);
        if (std::isfinite(sample.upper[i])) m = std::min(m, sample.upper[i]);
    }
    return m;
}

// The natural step of each location-scale parameter: σ for the location, 1 for ln σ, the distance
// of the threshold from the smallest time.
std::vector<double> ParameterScale(const LifeModelFit& fit) {
    std::vector<double> s(fit.q.size(), 1.0);
    if (!dist::FixedScale(fit.family)) s[0] = Sigma(fit.family, fit.q);
    const int t = ThresholdIndex(fit.family);
    if (t >= 0) {
        // A threshold can rise only as far as the first time, so the gap is its natural unit: with
        // the first time at 120 and θ = 100 the scale is 20. A gap of zero or below, or an
        // infinite one, would give a useless step, hence the fallback to 1.
        const double gap = SmallestTime(fit.sample) - fit.q[static_cast<size_t>(t)];
        s[static_cast<size_t>(t)] = gap > 0 && std::isfinite(gap) ? gap : 1.0;
    }
    return s;
}

double NormalQuantile(double p) {
    return boost::math::quantile(boost::math::normal_distribution<double>(), p);
}

// A two-sided interval splits the remaining probability between both ends, a one-sided bound puts
// it all on one. At 95 % confidence that gives the quantile at 0.975, about 1.960, against the one
// at 0.95, about 1.645.
double CriticalZ(const LifeBoundSettings& s) {
    return s.side == LifeBoundSide::Two ? NormalQuantile(0.5 + s.confidence / 2)
                                        : NormalQuantile(s.confidence);
}

// A quantity ψ of the parameters, for its bounds: ψ(q) for the delta method; the parameters
// on the set ψ = const with the nuisance parameters `free` for the profile likelihood; the map
// from ψ to the figure reported, increasing or decreasing.
struct Quantity {
    std::function<double(const std::vector<double>&)> psi;
    // An empty vector means that no parameters reach this ψ with the given nuisance values;
    // ProfileAt turns it into a likelihood of −∞.
    std::function<std::vector<double>(double, const std::vector<double>&)> full;
    // The nuisance parameters at the fitted maximum, where each profile search starts. `freeScale`
    // must have the same length and order, since ProfileAt multiplies the two sets entry by entry.
    std::vector<double> free0;
    std::vector<double> freeScale;
    std::function<double(double)> report;
    // Tells that a larger ψ gives a smaller reported figure. Both the choice of the root to search
    // for and the final exchange of the ends depend on it, so a wrong value would put a bound on
    // the wrong side.
    bool decreasing = false;
};

// The ends are still on the scale of ψ, before the map to the reported figure. An end is absent
// when it was not asked for or could not be found; in the second case the message gives the
// reason.
struct PsiInterval {
    std::optional<double> lo, hi;
    std::string message;
};

// Delta method: the variance of ψ is gᵀ C g with the gradient g of ψ at the fit and the covariance
// C of q, and the ends lie z standard errors either side. A rank regression fit carries no
// covariance and therefore ends at the first message.
PsiInterval FisherInterval(const LifeModelFit& fit, const Quantity& qty, double z) {
    PsiInterval out;
    const size_t k = fit.q.size();
    if (fit.covariance.size() != k * k) {
        out.message = "The Fisher-matrix bounds need the covariance of the fit, which is not "
                      "defined here.";
        return out;
    }
    const std::vector<double> scale = ParameterScale(fit);
    std::vector<double> grad(k);
    for (size_t i = 0; i < k; ++i) {
        // The step is a millionth of each parameter's own scale, so the central difference works
        // alike for times in hours or in millions. For a threshold it also keeps θ + h below the
        // smallest time, where ψ is still defined.
        const double h = 1e-6 * scale[i];
        std::vector<double> a = fit.q, b = fit.q;
        a[i] += h, b[i] -= h;
        grad[i] = (qty.psi(a) - qty.psi(b)) / (2 * h);
    }
    double var = 0;
    for (size_t i = 0; i < k; ++i)
        for (size_t j = 0; j < k; ++j) var += grad[i] * fit.covariance[i * k + j] * grad[j];
    const double psi = qty.psi(fit.q);
    // Written as a negated comparison so that a NaN variance is refused together with a negative
    // one, which a covariance that is not positive semidefinite can give.
    if (!(var >= 0) || !std::isfinite(var) || !std::isfinite(psi)) {
        out.message = "The Fisher-matrix bounds cannot be computed here.";
        return out;
    }
    const double se = std::sqrt(var);
    out.lo = psi - z * se;
    out.hi = psi + z * se;
    return out;
}

// The profile log-likelihood at ψ: the largest ln L over the nuisance parameters, warm-started
// from `free` (updated to the maximum found).
double ProfileAt(const LifeModelFit& fit, const Quantity& qty, double psi,
                 std::vector<double>& free) {
    const size_t k = free.size();
    // A family with one parameter has nothing left to maximise over once ψ is fixed, so the
    // likelihood is simply evaluated.
    if (k == 0) {
        const std::vector<double> q = qty.full(psi, free);
        return q.empty() ? -kInf : LogLikelihoodAt(fit.family, fit.sample, q);
    }
    // The search runs over offsets u from this copy, in units of `freeScale`. All coordinates are
    // then of order 1, which is what lets one difference step of 1e-4 and one starting point u = 0
    // serve every parameter.
    const std::vector<double> base = free;
    const auto at = [&](const Eigen::VectorXd& u) {
        std::vector<double> f(base);
        for (size_t i = 0; i < k; ++i) f[i] += qty.freeScale[i] * u[static_cast<Eigen::Index>(i)];
        const std::vector<double> q = qty.full(psi, f);
        return q.empty() ? -kInf : LogLikelihoodAt(fit.family, fit.sample, q);
    };
    const dist::detail::Objective obj = [&](const Eigen::VectorXd& u, Eigen::VectorXd* g,
                                            Eigen::MatrixXd* h) {
        if (g)
            dist::detail::DifferencedDerivatives(
                at, u, Eigen::VectorXd::Constant(static_cast<Eigen::Index>(k), 1e-4), *g, *h);
        return at(u);
    };
    const Eigen::VectorXd u0 = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(k));
    // A start outside the support gives Newton's method no slope to follow. It returns without
    // touching `free`, and the caller sees an infinite deviance.
    if (!std::isfinite(at(u0))) return -kInf;
    const dist::detail::Maximum m = dist::detail::NewtonMaximise(obj, u0, 1.0, 100);
    if (!std::isfinite(m.value)) return -kInf;
    for (size_t i = 0; i < k; ++i)
        free[i] = base[i] + qty.freeScale[i] * m.x[static_cast<Eigen::Index>(i)];
    return m.value;
}

// One root of 2(ln L̂ − ln L_p(ψ)) = crit on the side `direction` (+1 or −1) of ψ̂: outward in
// doubling steps from `step` until the deviance exceeds crit, then bisection to 1e-12.
std::optional<double> ProfileRoot(const LifeModelFit& fit, const Quantity& qty, double psiHat,
                                  double step, double crit, int direction) {
    // `deviance` captures this vector by reference and every successful call overwrites it with
    // the maximum found. The warm start is thus hidden state: it has to be set back to `innerFree`
    // before probing, or a search would begin from the nuisance values of a distant point.
    std::vector<double> free = qty.free0;
    const auto deviance = [&](double psi) {
        const double ll = ProfileAt(fit, qty, psi, free);
        return std::isfinite(ll) ? 2 * (fit.logLikelihood - ll) : kInf;
    };
    double inner = psiHat, outer = psiHat;
    std::vector<double> innerFree = free;
    bool found = false;
    for (int i = 0; i < 60 && !found; ++i) {
        // With a step of 0.5 the probes lie 0.5, 1, 2, 4 and so on from ψ̂. Each probe that stays
        // at or below crit becomes the new inner end, so the final bracket spans only the last
        // doubling.
        outer = psiHat + direction * step * std::ldexp(1.0, i);
        free = innerFree;
        const double d = deviance(outer);
        if (d > crit) {
            found = true;
        } else {
            inner = outer;
            innerFree = free;
        }
    }
    // After 60 doublings the deviance still has not passed crit: the profile flattens out and
    // there is no bound on this side.
    if (!found) return std::nullopt;
    free = innerFree;
    const double dOuter = deviance(outer);
    // TOMS 748 interpolates between function values, so it needs a finite one at both ends. An
    // infinite deviance at `outer` leaves only the bisection, which uses nothing but the
    // comparison with crit.
    if (std::isfinite(dOuter)) {
        // A bracket with finite ends: TOMS 748 (Alefeld, Potra and Shi 1995) on the deviance
        // minus crit, warm-starting each profile from the last.
        free = innerFree;
        const double dInner = deviance(inner);
        std::uintmax_t iterations = 100;
        // The solver wants its ends in ascending order. When searching downwards `inner` is the
        // larger one, so the ends and their values must be exchanged together.
        const bool up = inner < outer;
        const auto root = boost::math::tools::toms748_solve(
            [&](double psi) { return deviance(psi) - crit; }, up ? inner : outer,
            up ? outer : inner, (up ? dInner : dOuter) - crit, (up ? dOuter : dInner) - crit,
            boost::math::tools::eps_tolerance<double>(42), iterations, dist::detail::NoThrow());
        const double psi = 0.5 * (root.first + root.second);
        // If the solver gives no finite answer the bisection below takes over, still with the
        // original bracket.
        if (std::isfinite(psi)) return psi;
    }
    // Beyond `outer` the parameters leave their range: bisection, which takes the infinite
    // deviance as "above crit".
    bool edge = false; // the deviance stays below crit up to the end of the parameters' range
    for (int i = 0; i < 200 && std::fabs(outer - inner) > 1e-12 * (1 + std::fabs(inner)); ++i) {
        const double mid = 0.5 * (inner + outer);
        free = innerFree;
        const double d = deviance(mid);
        if (d > crit) {
            outer = mid;
            edge = !std::isfinite(d);
        } else {
            inner = mid;
            innerFree = free;
            edge = false;
        }
    }
    free = innerFree;
    if (edge && !std::isfinite(deviance(outer))) {
        free = innerFree;
        // The last point with usable parameters is still more than 1e-6 short of crit, so the
        // likelihood does not fall far enough before the range ends. No bound is returned rather
        // than the edge of the range.
        if (deviance(inner) < crit - 1e-6) return std::nullopt;
    }
    return 0.5 * (inner + outer);
}

PsiInterval LikelihoodRatioInterval(const LifeModelFit& fit, const Quantity& qty, double z,
                                    const LifeBoundSettings& s) {
    PsiInterval out;
    const double psiHat = qty.psi(fit.q);
    if (!std::isfinite(psiHat)) {
        out.message = "The likelihood-ratio bounds cannot be computed here.";
        return out;
    }
    // With z = 1 half the width of the Fisher interval is one standard error, a good measure of
    // how far away the root is. The first probe then lies a quarter of it from ψ̂. Without a
    // covariance, a tenth of 1 + |ψ̂| stands in for the standard error.
    const PsiInterval fisher = FisherInterval(fit, qty, 1.0);
    double step = fisher.lo ? (*fisher.hi - *fisher.lo) / 2 : 0.1 * (1 + std::fabs(psiHat));
    if (!(step > 0) || !std::isfinite(step)) step = 0.1 * (1 + std::fabs(psiHat));
    step /= 4;
    // The deviance of one quantity is compared with chi-square of one degree of freedom, whose
    // quantile is the square of the normal one: z = 1.960 gives 3.841 for two-sided 95 %.
    const double crit = z * z;
    // Only the roots the side asks for (which one maps to the lower figure depends on the map).
    const bool wantLow = s.side != (qty.decreasing ? LifeBoundSide::Lower : LifeBoundSide::Upper);
    const bool wantHigh = s.side != (qty.decreasing ? LifeBoundSide::Upper : LifeBoundSide::Lower);
    if (wantLow) out.lo = ProfileRoot(fit, qty, psiHat, step, crit, -1);
    if (wantHigh) out.hi = ProfileRoot(fit, qty, psiHat, step, crit, +1);
    if ((wantLow && !out.lo) || (wantHigh && !out.hi))
        out.message = "The likelihood-ratio bound lies beyond the range of the parameters: the "
                      "profile likelihood does not fall far enough.";
    return out;
}

// The common path of all Fisher and likelihood-ratio bounds. The value is set before any bound is
// tried, so a refusal or a failed search still returns it, with the message explaining the absent
// bounds.
BoundedValue Bounded(const LifeModelFit& fit, const Quantity& qty, const LifeBoundSettings& s) {
    BoundedValue out;
    const double psiHat = qty.psi(fit.q);
    if (!std::isfinite(psiHat)) {
        out.message = "The value is not defined for this fit.";
        return out;
    }
    out.value = qty.report(psiHat);
    if (!std::isfinite(*out.value)) {
        out.value.reset();
        out.message = "The value is beyond the range of numbers.";
        return out;
    }
    // A confidence outside the open range 0 to 1 asks for the value alone and is not an error, so
    // no message is set. The normal quantile further on would also have no finite value at the
    // ends.
    if (!(s.confidence > 0 && s.confidence < 1)) return out;
    const double z = CriticalZ(s);
    PsiInterval psi;
    if (s.kind == LifeBoundKind::Fisher) {
        psi = FisherInterval(fit, qty, z);
    } else if (s.kind == LifeBoundKind::LikelihoodRatio) {
        if (fit.method != LifeMethod::MaximumLikelihood) {
            out.message = "Likelihood-ratio bounds go with the maximum-likelihood fit.";
            return out;
        }
        if (!fit.regular) {
            out.message = "Likelihood-ratio bounds need a regular maximum of the likelihood, "
                          "which this fit is not.";
            return out;
        }
        psi = LikelihoodRatioInterval(fit, qty, z, s);
    } else {
        out.message = "Rank bounds are given for the B-lives of the Weibull rank regression only.";
        return out;
    }
    out.message = psi.message;
    std::optional<double> low = psi.lo ? std::optional<double>(qty.report(*psi.lo)) : std::nullopt;
    std::optional<double> high = psi.hi ? std::optional<double>(qty.report(*psi.hi)) : std::nullopt;
    // The ends must be exchanged before the side is applied: from here on low and high refer to
    // the reported figure and no longer to ψ.
    if (qty.decreasing) std::swap(low, high);
    // The map can overflow, as e^ψ does for a wide interval on ln t. Such an end is left out
    // instead of being shown as infinite.
    const auto finite = [](std::optional<double> v) {
        return v && std::isfinite(*v) ? v : std::nullopt;
    };
    if (s.side != LifeBoundSide::Upper) out.lower = finite(low);
    if (s.side != LifeBoundSide::Lower) out.upper = finite(high);
    return out;
}

// The counterpart of Inserted: Without({a, b, c}, 1) gives {a, c}, and Inserted({a, c}, 1, b)
// restores the first vector. Using the same index for both keeps each nuisance parameter in its
// own place.
std::vector<double> Without(const std::vector<double>& q, size_t index) {
    std::vector<double> out;
    for (size_t i = 0; i < q.size(); ++i)
        if (i != index) out.push_back(q[i]);
    return out;
}

std::vector<double> Inserted(const std::vector<double>& free, size_t index, double value) {
    std::vector<double> q(free);
    q.insert(q.begin() + static_cast<std::ptrdiff_t>(index), value);
    return q;
}

// The location μ that puts the standardised value c at time t: μ = y(t) − σ c, with the nuisance
// parameters (ln σ, θ) in `free`; empty when t lies below the threshold.
std::vector<double> LocationAt(Family f, double t, double c, const std::vector<double>& free) {
    // The 0 only holds the place of μ, so that ln σ and θ stand at the indices where
    // TransformedTime and Sigma look for them. Neither of them reads μ.
    std::vector<double> q = Inserted(free, 0, 0);
    const double y = TransformedTime(f, q, t);
    if (!std::isfinite(y)) return {};
    q[0] = y - Sigma(f, q) * c;
    return q;
}

// The quantity "the parameters with ψ = q[index]".
Quantity ParameterQuantity(const LifeModelFit& fit, size_t index, size_t pIndex) {
    // The two indices differ because the parameters shown are ordered otherwise than the
    // location-scale ones: β of a Weibull is p[0] but comes from ln σ at q[1].
    Quantity qty;
    qty.psi = [index](const std::vector<double>& q) { return q[index]; };
    qty.full = [index](double psi, const std::vector<double>& free) {
        return Inserted(free, index, psi);
    };
    qty.free0 = Without(fit.q, index);
    qty.freeScale = Without(ParameterScale(fit), index);
    const Family f = fit.family;
    std::vector<double> q0 = fit.q;
    // The other parameters stay at their fitted values while ψ varies. That is correct only as
    // long as the reported parameter depends on this single entry of q.
    qty.report = [f, q0, index, pIndex](double psi) {
        std::vector<double> q(q0);
        q[index] = psi;
        return dist::FromLocationScaleParameters(f, q).p[pIndex];
    };
    // β = e^(−ln σ) falls as ln σ rises.
    qty.decreasing = (f == Family::Weibull || f == Family::Weibull3) && pIndex == 0;
    return qty;
}

// The standard quantile w_p = F0⁻¹(p) of the family's standard distribution.
double StandardQuantile(const LifeModelFit& fit, double p) {
    return dist::detail::StandardQuantile(StandardOf(fit.family), p);
}

bool PositiveTimes(Family f) {
    return LogScale(f);
}

// Returns a fresh test with nothing but the message, so rows already read before the faulty one do
// not survive into the result.
LifeTest Bad(std::string message) {
    LifeTest t;
    t.message = std::move(message);
    return t;
}

// Rank regression of y_θ(t) on the standard quantiles of the positions of the failures; r² and,
// when `fit` is given, μ and σ (σ = 1 fixed for the exponentials).
struct RankLine {
    // False does not mean that `r2` is empty: it is computed before μ, and the identification
    // table uses it even when the line itself is unusable.
    bool ok = false;
    double mu = 0, sigma = 1, r2 = 0;
    LifeFit weibull; // the Weibull table's fit of the same data
};

// The times are sorted with failures before suspensions among ties, given plotting positions by
// FitLifeData and then fitted by least squares. The sums run over the failures alone; the
// suspensions act only through the positions.
RankLine RankRegression(Family family, const dist::IntervalSample& sample, double threshold) {
    RankLine line;
    dist::Sample rc;
    if (!dist::RightCensoredOnly(sample, &rc)) return line;
    std::vector<size_t> order(rc.values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        if (rc.values[i] != rc.values[j]) return rc.values[i] < rc.values[j];
        return !rc.Censored(i) && rc.Censored(j);
    });
    std::vector<double> sorted;
    std::vector<int> marks;
    for (size_t i : order) {
        sorted.push_back(rc.values[i]);
        marks.push_back(rc.Censored(i) ? 1 : 0);
    }
    line.weibull = FitLifeData(sorted, marks, true);
    const LifeFit& w = line.weibull;
    // The count is tested first because front() needs an entry. Equal first and last times would
    // leave no spread in y, and r² would be 0 divided by 0.
    if (w.M <= 2 || w.times.front() == w.times.back()) return line;
    // The probability scale of the family's plot: the exponential's is −ln(1 − F) against t − γ
    // (a line through the origin), the others the standard quantile against y.
    const bool exponential = dist::FixedScale(family);
    const auto standard = StandardOf(family);
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    const double m = w.M;
    for (int k = 0; k < w.M; ++k) {
        const double t = w.times[static_cast<size_t>(k)];
        const double F = w.positions[static_cast<size_t>(k)];
        const double y = exponential        ? t - threshold
                         : LogScale(family) ? std::log(t - threshold)
                                            : t;
        const double x =
            exponential ? -std::log1p(-F) : dist::detail::StandardQuantile(standard, F);
        // A failure at or below the threshold has no finite logarithm, so the line is given up
        // with r² still 0.
        if (!std::isfinite(y)) return line;
        sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
    }
    // Sums of products about the means. The points (−1, 1), (0, 3), (1, 5) give cxy = 4, cxx = 2
    // and cyy = 8, hence r² = 16/16 = 1, slope σ = 2 and intercept μ = 3.
    const double cxy = sxy - sx * sy / m, cxx = sxx - sx * sx / m, cyy = syy - sy * sy / m;
    line.r2 = cxy * cxy / (cxx * cyy);
    if (exponential) {
        // ln t = μ + w on the Weibull scale with β = 1: μ the mean of ln t − w.
        line.sigma = 1;
        double sum = 0;
        for (int k = 0; k < w.M; ++k)
            sum += std::log(w.times[static_cast<size_t>(k)] - threshold) -
                   std::log(-std::log1p(-w.positions[static_cast<size_t>(k)]));
        line.mu = sum / m;
    } else {
        // The time scale is regressed on the quantiles, not the reverse, so the slope is σ
        // directly. For points that are not exactly on a line the other direction would give a
        // different σ.
        line.sigma = cxy / cxx;
        line.mu = sy / m - line.sigma * sx / m;
    }
    // In the exponential case a failure exactly at the threshold makes ln 0 enter the mean, so μ
    // is infinite and the line is refused although its r² is valid.
    line.ok = std::isfinite(line.r2) && line.sigma > 0 && std::isfinite(line.mu);
    return line;
}

} // namespace

// The pair of cells decides the kind: 100 and blank is a suspension at 100, 100 and 100 a failure,
// blank or 0 and 100 a failure somewhere before 100, 50 and 100 an interval. The first row that
// breaks a rule ends the reading.
LifeTest ReadLifeTest(const std::vector<std::optional<double>>& start,
                      const std::vector<std::optional<double>>& end) {
    LifeTest test;
    const size_t n = std::max(start.size(), end.size());
    for (size_t i = 0; i < n; ++i) {
        const bool hasA = i < start.size() && start[i].has_value();
        const bool hasB = i < end.size() && end[i].has_value();
        // Blank rows are skipped but still count towards the row number in the messages, which
        // therefore matches the position in the table.
        if (!hasA && !hasB) continue;
        const double a = hasA ? *start[i] : 0, b = hasB ? *end[i] : 0;
        const std::string row = "data row " + std::to_string(i + 1);
        if (!std::isfinite(a) || !std::isfinite(b))
            return Bad("The times must be finite numbers (" + row + ").");
        double lo = 0, hi = 0;
        if (!hasB) { // a suspension at the start
            if (!(a > 0)) return Bad("A suspension time must be greater than 0 (" + row + ").");
            lo = a, hi = kInf;
            ++test.counts.suspensions;
        } else if (hasA && a == b) {
            if (!(a > 0)) return Bad("A failure time must be greater than 0 (" + row + ").");
            lo = hi = a;
            ++test.counts.failures;
        } else if (!hasA || a == 0) { // failed before the end
            if (!(b > 0)) return Bad("An interval must end after 0 (" + row + ").");
            lo = -kInf, hi = b;
            ++test.counts.intervals;
        } else {
            if (a < 0) return Bad("An interval cannot start below 0 (" + row + ").");
            if (a > b)
                return Bad("An interval ends before it starts (" + row +
                           "): the start must not "
                           "exceed the end.");
            lo = a, hi = b;
            ++test.counts.intervals;
        }
        test.sample.lower.push_back(lo);
        test.sample.upper.push_back(hi);
        ++test.counts.units;
    }
    if (test.counts.units == 0) return Bad("There are no times.");
    // With suspensions alone the likelihood keeps growing as the life is moved towards infinity,
    // so there is no maximum to find.
    if (test.counts.failures + test.counts.intervals == 0)
        return Bad("There are no failures: every unit is a suspension.");
    return test;
}

// Both methods end in the same form: the distribution, its location-scale parameters `q` and the
// log-likelihood at them. When `ok` is false the message says why; a maximum-likelihood fit can
// also be `ok` and carry a remark from the fitter.
LifeModelFit FitLife(Family family, const LifeTest& test, LifeMethod method) {
    LifeModelFit fit;
    fit.family = family;
    fit.method = method;
    fit.counts = test.counts;
    fit.sample = test.sample;
    if (!test.message.empty()) {
        fit.message = test.message;
        return fit;
    }
    if (method == LifeMethod::RankRegression) {
        if (dist::HasThreshold(family)) {
            fit.message = "The rank regression is not given for threshold distributions: use the "
                          "maximum-likelihood fit.";
            return fit;
        }
        if (test.counts.intervals > 0) {
            fit.message = "The rank regression needs exact failure times: use the "
                          "maximum-likelihood fit for interval-censored data.";
            return fit;
        }
        const RankLine line = RankRegression(family, test.sample, 0);
        if (!line.ok) {
            fit.message = "The rank regression needs more than two failures at differing times.";
            return fit;
        }
        if (family == Family::Weibull) {
            // The figures of the Weibull table, unchanged.
            fit.distribution = {Family::Weibull, {line.weibull.beta, line.weibull.eta, 0}};
            fit.r2 = line.weibull.r2;
            fit.criticalR2 = CriticalR2(line.weibull.M);
            fit.firstF = line.weibull.firstF;
            fit.lastF = line.weibull.lastF;
            fit.rankEntries = line.weibull.m;
        } else {
            std::vector<double> q{line.mu};
            if (!dist::FixedScale(family)) q.push_back(std::log(line.sigma));
            fit.distribution = dist::FromLocationScaleParameters(family, q);
            fit.r2 = line.r2;
        }
        fit.q = dist::LocationScaleParameters(fit.distribution);
        // Least squares does not maximise this likelihood, so the figure is in general below that
        // of the maximum-likelihood fit of the same family.
        fit.logLikelihood = LogLikelihoodAt(family, test.sample, fit.q);
        fit.ok = dist::Valid(fit.distribution);
        if (!fit.ok) fit.message = "The rank regression gives no valid parameters.";
        return fit;
    }
    dist::Sample rc;
    const bool rightOnly = dist::RightCensoredOnly(test.sample, &rc);
    // Samples of exact and right-censored times go to the ordinary fit; only true intervals or
    // failures before a time need the interval version.
    const dist::FitResult r =
        rightOnly ? dist::Fit(family, rc) : dist::FitInterval(family, test.sample);
    fit.message = r.message;
    if (!r.ok) return fit;
    if (!r.converged) {
        fit.message = "The maximum-likelihood iterations did not converge: no fit is given.";
        return fit;
    }
    fit.ok = true;
    // The likelihood of the two-parameter exponential rises until θ reaches the first failure, so
    // its maximum sits on an edge and not where the slope is zero. The chi-square limit of the
    // likelihood ratio does not hold there, and Bounded refuses such fits.
    fit.regular = r.message.empty() && family != Family::Exponential2;
    fit.distribution = r.distribution;
    fit.logLikelihood = r.logLikelihood;
    fit.q = dist::LocationScaleParameters(r.distribution);
    const size_t k = fit.q.size();
    if (r.covariance.size() == k * k) {
        // The covariance of q from that of Distribution::p: J⁻¹ C J⁻ᵀ, J = ∂p/∂q.
        const std::vector<double> jv = dist::LocationScaleJacobian(family, fit.q);
        // The arrays are stored row by row while Eigen matrices are column by column by default.
        // Without the row-major map the Jacobian would be read transposed.
        const Eigen::MatrixXd j = Eigen::Map<
            const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>(
            jv.data(), static_cast<Eigen::Index>(k), static_cast<Eigen::Index>(k));
        const Eigen::MatrixXd c = Eigen::Map<
            const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>(
            r.covariance.data(), static_cast<Eigen::Index>(k), static_cast<Eigen::Index>(k));
        const Eigen::MatrixXd ji = j.inverse();
        const Eigen::MatrixXd cq = ji * c * ji.transpose();
        // A singular Jacobian gives entries that are not finite. The covariance then stays empty,
        // which FisherInterval recognises by its size and reports.
        if (cq.allFinite())
            for (size_t a = 0; a < k; ++a)
                for (size_t b = 0; b < k; ++b)
                    fit.covariance.push_back(
                        cq(static_cast<Eigen::Index>(a), static_cast<Eigen::Index>(b)));
    }
    return fit;
}

std::vector<BoundedValue> ParameterBounds(const LifeModelFit& fit, const LifeBoundSettings& s) {
    std::vector<BoundedValue> out;
    if (!fit.ok) return out;
    const int k = dist::ParameterCount(fit.family);
    for (int j = 0; j < k; ++j) {
        // The location-scale parameter each of Distribution::p depends on.
        size_t index = static_cast<size_t>(j);
        // The Weibull parameters are shown as β, η, θ but held as μ = ln η, ln σ = −ln β, θ, so
        // the first two change places. The other families keep their order.
        if (fit.family == Family::Weibull || fit.family == Family::Weibull3)
            index = j == 0 ? 1 : j == 1 ? 0 : 2;
        if (s.kind == LifeBoundKind::Rank) {
            BoundedValue v;
            v.value = fit.distribution.p[static_cast<size_t>(j)];
            v.message =
                "Rank bounds are given for the B-lives of the Weibull rank regression only.";
            out.push_back(v);
            continue;
        }
        out.push_back(Bounded(fit, ParameterQuantity(fit, index, static_cast<size_t>(j)), s));
    }
    return out;
}

BoundedValue BLife(const LifeModelFit& fit, double percent, const LifeBoundSettings& s) {
    BoundedValue out;
    if (!fit.ok) {
        out.message = fit.message;
        return out;
    }
    if (!(percent > 0 && percent < 100)) {
        out.message = "A B-life needs a percentage between 0 and 100.";
        return out;
    }
    const double p = percent / 100;
    const Family f = fit.family;
    if (s.kind == LifeBoundKind::Rank) {
        out.value = dist::Quantile(fit.distribution, p);
        if (f != Family::Weibull || fit.method != LifeMethod::RankRegression) {
            out.message = "Rank bounds are given for the Weibull rank regression only.";
            return out;
        }
        if (!(s.confidence > 0 && s.confidence < 1)) return out;
        // The rank bounds are used only inside the range of plotting positions that the failures
        // cover, and are not extrapolated beyond it.
        if (p < fit.firstF || p > fit.lastF) {
            out.message = "Rank bounds exist only between the first and the last failure.";
            return out;
        }
        // Only the number of entries, β and η are filled in for BoundTime. If it ever comes to
        // read another field, that field must be set here too.
        LifeFit lf;
        lf.m = fit.rankEntries;
        lf.beta = fit.distribution.p[0];
        lf.eta = fit.distribution.p[1];
        const double alpha = 1 - s.confidence;
        // At 90 % confidence a two-sided interval takes the levels 0.05 and 0.95, a one-sided
        // bound 0.10 or 0.90.
        const double a = s.side == LifeBoundSide::Two ? alpha / 2 : alpha;
        if (s.side != LifeBoundSide::Upper) out.lower = BoundTime(lf, p, a);
        if (s.side != LifeBoundSide::Lower) out.upper = BoundTime(lf, p, 1 - a);
        return out;
    }
    // The fixed standard quantile of the wanted fraction. For the B10 life of a Weibull it is
    // ln(−ln 0.9), about −2.250, and ln(t − θ) at that life is μ + σ times this value.
    const double w = StandardQuantile(fit, p);
    // ψ = ln t_p for the families of positive times, t_p for the others.
    const bool logTime = PositiveTimes(f);
    Quantity qty;
    qty.psi = [f, w, logTime](const std::vector<double>& q) {
        const double y = Mu(q) + Sigma(f, q) * w;
        const double t = LogScale(f) ? Threshold(f, q) + std::exp(y) : y;
        return logTime ? (t > 0 ? std::log(t) : kNaN) : t;
    };
    // The inverse of `psi`: the life is held at the given value and μ is solved from it, which
    // leaves ln σ and θ free. That is why index 0 is removed from the nuisance parameters.
    qty.full = [f, w, logTime](double psi, const std::vector<double>& free) {
        return LocationAt(f, logTime ? std::exp(psi) : psi, w, free);
    };
    qty.free0 = Without(fit.q, 0);
    qty.freeScale = Without(ParameterScale(fit), 0);
    // The interval is formed on ln t and mapped back by the exponential, so the lower bound of a
    // positive life cannot fall below 0, however wide the interval.
    qty.report = [logTime](double psi) { return logTime ? std::exp(psi) : psi; };
    return Bounded(fit, qty, s);
}

BoundedValue ReliabilityAt(const LifeModelFit& fit, double time, const LifeBoundSettings& s) {
    BoundedValue out;
    if (!fit.ok) {
        out.message = fit.message;
        return out;
    }
    const Family f = fit.family;
    if (!std::isfinite(time)) {
        out.message = "The time must be a finite number.";
        return out;
    }
    // The negated comparison also covers a time equal to the threshold. Without this exit
    // TransformedTime would give NaN and Bounded would call the value undefined, though R is known
    // to be exactly 1.
    if (LogScale(f) && !(time > Threshold(f, fit.q))) {
        // Below the threshold (or at time 0 or below) no unit has failed.
        out.value = 1;
        out.message = "No unit fails before the start of the distribution: R = 1.";
        if (s.confidence > 0 && s.confidence < 1) {
            if (s.side != LifeBoundSide::Upper) out.lower = 1;
            if (s.side != LifeBoundSide::Lower) out.upper = 1;
        }
        return out;
    }
    if (s.kind == LifeBoundKind::Rank) {
        out.value = dist::Survival(fit.distribution, time);
        out.message = "Rank bounds are given for the B-lives of the Weibull rank regression only.";
        return out;
    }
    const auto standard = StandardOf(fit.family);
    Quantity qty;
    // Bounds are formed on the standardised value z = (y − μ)/σ and only then turned into a
    // survival probability. They therefore stay between 0 and 1, which an interval placed directly
    // on R would not ensure.
    qty.psi = [f, time](const std::vector<double>& q) {
        return (TransformedTime(f, q, time) - Mu(q)) / Sigma(f, q);
    };
    qty.full = [f, time](double psi, const std::vector<double>& free) {
        return LocationAt(f, time, psi, free);
    };
    qty.free0 = Without(fit.q, 0);
    qty.freeScale = Without(ParameterScale(fit), 0);
    qty.report = [standard](double z) { return dist::detail::StandardSurvival(standard, z); };
    qty.decreasing = true;
    return Bounded(fit, qty, s);
}

BoundedValue UnreliabilityAt(const LifeModelFit& fit, double time, const LifeBoundSettings& s) {
    // F = 1 − R turns the sides round: the lower bound of F comes from the upper bound of R. R =
    // 0.9 with bounds 0.8 and 0.95 becomes F = 0.1 with bounds 0.05 and 0.2.
    LifeBoundSettings mirrored = s;
    if (s.side == LifeBoundSide::Lower) mirrored.side = LifeBoundSide::Upper;
    if (s.side == LifeBoundSide::Upper) mirrored.side = LifeBoundSide::Lower;
    const BoundedValue r = ReliabilityAt(fit, time, mirrored);
    BoundedValue out;
    out.message = r.message;
    const auto complement = [](std::optional<double> v) {
        return v ? std::optional<double>(1 - *v) : std::nullopt;
    };
    out.value = complement(r.value);
    out.lower = complement(r.upper);
    out.upper = complement(r.lower);
    // The value itself from the distribution function, which keeps a small F exact.
    if (out.value) out.value = dist::Cdf(fit.distribution, time);
    return out;
}

std::optional<double> MeanLife(const LifeModelFit& fit) {
    if (!fit.ok) return std::nullopt;
    const auto& p = fit.distribution.p;
    // Stays NaN where no case sets it, including a log-logistic with σ of 1 or more, and the last
    // line turns that into no value.
    double mean = kNaN;
    switch (fit.family) {
    case Family::Weibull:
    case Family::Weibull3:
        // With β = 1 the gamma function is Γ(2) = 1 and the mean is η above the threshold, as for
        // an exponential.
        mean = p[2] + p[1] * std::tgamma(1 + 1 / p[0]);
        break;
    case Family::Lognormal:
    case Family::Lognormal3:
        mean = p[2] + std::exp(p[0] + p[1] * p[1] / 2);
        break;
    case Family::Exponential:
        mean = p[0];
        break;
    case Family::Exponential2:
        mean = p[0] + p[1];
        break;
    case Family::Normal:
        mean = p[0];
        break;
    case Family::SmallestExtremeValue:
        // The factor is Euler's constant: the mean of the smallest extreme value distribution lies
        // that many scale units below its location.
        mean = p[0] - 0.57721566490153286 * p[1];
        break;
    case Family::Loglogistic: {
        // e^μ π σ / sin(π σ), finite for σ < 1 only.
        const double pi = 3.14159265358979324;
        if (p[1] < 1) mean = std::exp(p[0]) * pi * p[1] / std::sin(pi * p[1]);
        break;
    }
    default:
        break;
    }
    return std::isfinite(mean) ? std::optional<double>(mean) : std::nullopt;
}

std::optional<double> MedianLife(const LifeModelFit& fit) {
    if (!fit.ok) return std::nullopt;
    const double m = dist::Quantile(fit.distribution, 0.5);
    return std::isfinite(m) ? std::optional<double>(m) : std::nullopt;
}

std::optional<double> CharacteristicLife(const LifeModelFit& fit) {
    if (!fit.ok) return std::nullopt;
    // The fraction is 1 − 1/e, about 0.632, computed without the loss of digits of a subtraction.
    // For a two-parameter Weibull this quantile is η whatever β is.
    const double t = dist::Quantile(fit.distribution, -std::expm1(-1.0));
    return std::isfinite(t) ? std::optional<double>(t) : std::nullopt;
}

std::optional<double> ConditionalReliability(const LifeModelFit& fit, double time, double further) {
    if (!fit.ok || !std::isfinite(time) || !std::isfinite(further) || further < 0)
        return std::nullopt;
    const double a = dist::LogSurvival(fit.distribution, time);
    const double b = dist::LogSurvival(fit.distribution, time + further);
    if (!std::isfinite(a)) return std::nullopt; // no unit survives to `time`
    // The ratio of two survival values is taken as a difference of logs, because each may
    // underflow to 0 far in the tail. Logs of −800 and −801 still give e^−1 = 0.368. If b is −∞
    // the result is a proper 0.
    const double r = std::exp(b - a);
    return std::isfinite(r) ? std::optional<double>(r) : std::nullopt;
}

// Integrates the squared distance between the Kaplan-Meier estimate and the fitted F, weighted by
// 1/(F(1 − F)), over u = F(t). The estimate is constant between failures, so each stretch has a
// closed form and the sum needs no numerical integration.
std::optional<double> AdjustedAndersonDarling(const dist::Distribution& d,
                                              const dist::IntervalSample& sample) {
    dist::Sample rc;
    if (!dist::RightCensoredOnly(sample, &rc) || rc.values.empty()) return std::nullopt;
    std::vector<size_t> order(rc.values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        if (rc.values[i] != rc.values[j]) return rc.values[i] < rc.values[j];
        return !rc.Censored(i) && rc.Censored(j);
    });
    const double n = static_cast<double>(order.size());
    // ∫ from u₁ to u₂ of (c − u)²/(u(1 − u)) du, from ln u and ln(1 − u) of both ends.
    const auto piece = [](double c, double u1, double lu1, double lv1, double u2, double lu2,
                          double lv2) {
        // Before the first failure c is 0 while ln u₁ is −∞, and the product would be NaN. The
        // same holds for the next line at c = 1, where the stretch ends at u = 1; its true
        // contribution is 0.
        const double a = c == 0 ? 0 : c * c * (lu2 - lu1);
        const double b = c == 1 ? 0 : (1 - c) * (1 - c) * (lv2 - lv1);
        return a - b - (u2 - u1);
    };
    double sum = 0, survivor = 1; // Kaplan-Meier S̃ just before the current time
    double u = 0, lu = -kInf, lv = 0;
    double atRisk = n;
    size_t i = 0;
    while (i < order.size()) {
        const double t = rc.values[order[i]];
        int failures = 0, leaving = 0;
        // All units at one time are taken together, so suspensions tied with a failure still count
        // as at risk when it happens.
        while (i < order.size() && rc.values[order[i]] == t) {
            failures += rc.Censored(order[i]) ? 0 : 1;
            ++leaving, ++i;
        }
        if (failures > 0) {
            const double u2 = dist::Cdf(d, t), lu2 = dist::LogCdf(d, t),
                         lv2 = dist::LogSurvival(d, t);
            if (!std::isfinite(lu2) || !std::isfinite(lv2)) return std::nullopt;
            // The stretch up to this failure belongs to the estimate before its drop, so it must
            // be added before `survivor` is updated.
            sum += piece(1 - survivor, u, lu, lv, u2, lu2, lv2);
            u = u2, lu = lu2, lv = lv2;
            // With 5 units at risk and 1 failure the survivor falls from 1 to 0.8. A time with
            // suspensions alone leaves it unchanged and only lowers the number at risk for later
            // failures.
            survivor *= 1 - failures / atRisk;
        }
        atRisk -= leaving;
    }
    const double last = rc.values[order.back()];
    const double c = 1 - survivor;
    if (!rc.Censored(order.back()) && survivor == 0) {
        sum += piece(1, u, lu, lv, 1, 0, 0); // to u = 1, where (1 − c)² = 0
    } else {
        const double u2 = dist::Cdf(d, last), lu2 = dist::LogCdf(d, last),
                     lv2 = dist::LogSurvival(d, last);
        if (!std::isfinite(lu2) || !std::isfinite(lv2)) return std::nullopt;
        // Suspensions after the last failure extend the range to their own u with the estimate
        // held constant. If the last suspension ties with the last failure, that stretch is
        // already counted and nothing is added.
        if (u2 > u) sum += piece(c, u, lu, lv, u2, lu2, lv2);
    }
    const double a2 = n * sum;
    return std::isfinite(a2) ? std::optional<double>(a2) : std::nullopt;
}

// A family that cannot be fitted keeps its row and message, so the table has a row for each family
// tried.
std::vector<LifeIdentificationRow> IdentifyLifeDistribution(const LifeTest& test) {
    std::vector<LifeIdentificationRow> rows;
    for (Family f : kLifeFamilies) {
        LifeIdentificationRow row;
        row.family = f;
        row.fit = FitLife(f, test, LifeMethod::MaximumLikelihood);
        row.message = row.fit.message;
        if (row.fit.ok) {
            row.logLikelihood = row.fit.logLikelihood;
            const double k = dist::ParameterCount(f);
            const double n = test.counts.units;
            // The small-sample correction needs more than k + 1 units, otherwise its divisor is
            // zero or negative and no AICc is given. With n = 10, k = 2 and ln L = −50 it is 100 +
            // 4 + 12/7, about 105.71.
            if (n - k - 1 > 0)
                row.aicc = -2 * row.fit.logLikelihood + 2 * k + 2 * k * (k + 1) / (n - k - 1);
            row.adjustedAD = AdjustedAndersonDarling(row.fit.distribution, test.sample);
            const RankLine line = RankRegression(f, test.sample, Threshold(f, row.fit.q));
            // The second condition admits an r² whose line was refused, as happens for
            // Exponential2 when its threshold equals the first failure. An r² of 0 means that none
            // was computed.
            if (line.ok || (std::isfinite(line.r2) && line.r2 > 0)) row.r2 = line.r2;
        }
        rows.push_back(std::move(row));
    }
    // Smallest AICc first, rows without one last. The stable sort keeps the order of kLifeFamilies
    // among rows that compare equal.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LifeIdentificationRow& a, const LifeIdentificationRow& b) {
                         if (a.aicc && b.aicc) return *a.aicc < *b.aicc;
                         return a.aicc.has_value() && !b.aicc.has_value();
                     });
    return rows;
}

// Estimates by simulation the r² that only a tenth of true Weibull samples of this size fall
// below. The shape and scale do not matter, since r² is unchanged when the log times are shifted
// or stretched, so one standard distribution serves all fits.
std::optional<double> CriticalR2(int failures) {
    if (failures < 3) return std::nullopt;
    static std::mutex lock;
    static std::map<int, double> cache;
    {
        // The lock covers the lookup but not the simulation, so other threads are not held up by
        // it. Two threads may compute the same entry at once; the fixed seed gives both the same
        // value, and the later store changes nothing.
        const std::lock_guard<std::mutex> guard(lock);
        if (const auto it = cache.find(failures); it != cache.end()) return it->second;
    }
    const int n = failures;
    // The work per sample grows with n, so large tests use fewer samples: 10000 up to n = 200,
    // 4000 at n = 500 and never fewer than 2000.
    const int samples = n <= 200 ? 10000 : std::max(2000, 2000000 / n);
    std::vector<double> y(static_cast<size_t>(n));
    double sy = 0, syy = 0;
    for (int i = 0; i < n; ++i) {
        // The usual approximation of the median rank: with n = 3 the first position is 0.7/3.4,
        // about 0.206. The y values depend on n alone and are computed once for all samples.
        const double F = (i + 1 - 0.3) / (n + 0.4);
        y[static_cast<size_t>(i)] = std::log(-std::log1p(-F));
        sy += y[static_cast<size_t>(i)];
    }
    for (double v : y) syy += v * v;
    const double cyy = syy - sy * sy / n;
    std::mt19937_64 engine(20270104);
    std::vector<double> w(static_cast<size_t>(n)), r2(static_cast<size_t>(samples));
    for (int b = 0; b < samples; ++b) {
        for (double& v : w) {
            // The upper 53 bits fill the precision of a double. The added half keeps u away from
            // 0, where the outer logarithm of the next line would be −∞.
            const double u = (static_cast<double>(engine() >> 11) + 0.5) * 0x1p-53;
            v = std::log(-std::log1p(-u));
        }
        // The i-th smallest draw must meet the i-th position; unsorted draws would show next to no
        // correlation.
        std::sort(w.begin(), w.end());
        double sx = 0, sxx = 0, sxy = 0;
        for (int i = 0; i < n; ++i) {
            const double x = w[static_cast<size_t>(i)];
            sx += x, sxx += x * x, sxy += x * y[static_cast<size_t>(i)];
        }
        const double cxy = sxy - sx * sy / n, cxx = sxx - sx * sx / n;
        r2[static_cast<size_t>(b)] = cxy * cxy / (cxx * cyy);
    }
    // For 10000 samples this is index 999, the 1000th smallest r². nth_element places just that
    // one correctly, which is cheaper than a full sort.
    const size_t rank = static_cast<size_t>(std::ceil(0.1 * samples)) - 1;
    std::nth_element(r2.begin(), r2.begin() + static_cast<std::ptrdiff_t>(rank), r2.end());
    const double value = r2[rank];
    const std::lock_guard<std::mutex> guard(lock);
    cache[failures] = value;
    return value;
}

LifeCurves LifeCurvesOf(const LifeModelFit& fit, const LifeBoundSettings& s, int points) {
    LifeCurves curves;
    // At least two points are needed, because the spacing divides by points − 1.
    if (!fit.ok || points < 2) return curves;
    // The axis reaches the 99.9 % life or the largest time in the data, whichever is later, so no
    // observation falls outside the curves. The open ends of the intervals are skipped as
    // infinite.
    double hi = dist::Quantile(fit.distribution, 0.999);
    for (size_t i = 0; i < fit.sample.size(); ++i) {
        if (std::isfinite(fit.sample.upper[i])) hi = std::max(hi, fit.sample.upper[i]);
        if (std::isfinite(fit.sample.lower[i])) hi = std::max(hi, fit.sample.lower[i]);
    }
    // A negative threshold is replaced by 0, as the curves of a positive-time family do not begin
    // before time 0. The other families have no natural start and begin at their 0.1 % life.
    const double lo = LogScale(fit.family) ? std::max(0.0, Threshold(fit.family, fit.q))
                                           : dist::Quantile(fit.distribution, 0.001);
    if (!std::isfinite(hi) || !std::isfinite(lo) || !(hi > lo)) return curves;
    for (int i = 0; i < points; ++i) {
        const double t = lo + (hi - lo) * i / (points - 1);
        // The bounds are worked out afresh at each point. With likelihood-ratio bounds that means
        // a root search per point and side, so the cost grows directly with `points`.
        const BoundedValue r = ReliabilityAt(fit, t, s);
        if (r.value) curves.reliability.push_back({t, *r.value, r.lower, r.upper});
        const double surv = dist::Survival(fit.distribution, t);
        const double h = dist::Pdf(fit.distribution, t) / surv;
        // The hazard is left out where the survival has underflowed to 0 or the density is
        // infinite, as at time 0 for a Weibull with β below 1. The hazard curve can therefore have
        // fewer points than the reliability curve, and the two must not be matched by index.
        if (surv > 0 && std::isfinite(h)) curves.hazard.push_back({t, h, {}, {}});
    }
    return curves;
}

} // namespace statrix
