// Box-Cox and Johnson transformations (methods in transforms.h).
//
// Box-Cox: with l_i = ln y_i − mean(ln y) (ln g the mean of the logarithms) the normalised
// transform z = g^(1−λ)(y^λ − 1)/λ is g u plus a shift, u_i = expm1(λ l_i)/λ, so
// ℓ(λ) = −(n/2) ln var z = −n ln g − (n/2) ln var u: the form that keeps its digits for data
// far from 1 and for large |λ| (expm1 keeps those of (y/g)^λ − 1). The maximum is bracketed on
// a grid of step 0.25 over
// [−10, 10] and located by Brent's method (Brent 1973, ch. 5) to the square root of the
// precision, as R's optimize does.
#include "distributions/transforms.h"

#include "numeric/andersondarling.h"
#include "numeric/distributions.h"

#include <boost/math/tools/minima.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace statrix::distributions {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// −(n/2) ln var(u) for the centred logarithms l; −∞ where the powers leave the double range.
double CentredBoxCoxLikelihood(const std::vector<double>& l, double lambda) {
    const double n = static_cast<double>(l.size());
    double mean = 0;
    std::vector<double> u(l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        const double x = lambda * l[i];
        u[i] = x == 0 ? l[i] : std::expm1(x) / lambda;
        mean += u[i];
    }
    mean /= n;
    double ss = 0;
    for (double v : u) ss += (v - mean) * (v - mean);
    const double ll = -0.5 * n * std::log(ss / n);
    return std::isfinite(ll) ? ll : -std::numeric_limits<double>::infinity();
}

} // namespace

BoxCoxFit FitBoxCox(const std::vector<double>& values) {
    BoxCoxFit fit;
    if (values.size() < 2) {
        fit.message = "Box-Cox needs at least 2 values.";
        return fit;
    }
    double logSum = 0;
    for (double y : values) {
        if (!(y > 0) || !std::isfinite(y)) {
            fit.message = "Box-Cox needs values greater than 0.";
            return fit;
        }
        logSum += std::log(y);
    }
    const double logG = logSum / static_cast<double>(values.size());
    std::vector<double> l;
    for (double y : values) l.push_back(std::log(y) - logG);
    if (std::all_of(l.begin(), l.end(), [&](double v) { return v == l[0]; })) {
        fit.message = "Box-Cox needs values that are not all equal.";
        return fit;
    }
    double best = -10, bestLl = CentredBoxCoxLikelihood(l, best);
    for (double lambda = -10; lambda <= 10; lambda += 0.25) {
        const double ll = CentredBoxCoxLikelihood(l, lambda);
        if (ll > bestLl) best = lambda, bestLl = ll;
    }
    const double lo = std::max(-kBoxCoxLambdaLimit, best - 0.25);
    const double hi = std::min(kBoxCoxLambdaLimit, best + 0.25);
    std::uintmax_t iterations = 200;
    const auto minimum = boost::math::tools::brent_find_minima(
        [&](double lambda) { return -CentredBoxCoxLikelihood(l, lambda); }, lo, hi,
        std::numeric_limits<double>::digits / 2, iterations);
    fit.lambda = minimum.first;
    // ℓ in the values themselves: −(n/2) ln var(z) with z = g^(1−λ)(y^λ − 1)/λ, var z = g² var u.
    fit.logLikelihood = -minimum.second - static_cast<double>(values.size()) * logG;
    fit.atLimit = std::fabs(fit.lambda) > kBoxCoxLambdaLimit - 1e-6;
    fit.ok = std::isfinite(fit.logLikelihood);
    if (!fit.ok) fit.message = "The Box-Cox likelihood cannot be evaluated.";
    return fit;
}

double BoxCoxTransform(double y, double lambda) {
    if (!(y > 0)) return kNaN;
    return lambda == 0 ? std::log(y) : std::expm1(lambda * std::log(y)) / lambda;
}

double BoxCoxInverse(double t, double lambda) {
    if (lambda == 0) return std::exp(t);
    const double base = lambda * t;
    if (!(base > -1)) return kNaN;
    return std::exp(std::log1p(base) / lambda);
}

namespace {

// The Hazen quantile of sorted values at probability P.
double SampleQuantile(const std::vector<double>& sorted, double prob) {
    const double n = static_cast<double>(sorted.size());
    const double pos = std::clamp(n * prob + 0.5, 1.0, n) - 1;
    const std::size_t i = static_cast<std::size_t>(pos);
    if (i + 1 >= sorted.size()) return sorted.back();
    return sorted[i] + (pos - static_cast<double>(i)) * (sorted[i + 1] - sorted[i]);
}

// The Slifker-Shapiro parameters for quantiles at −3z, −z, z, 3z; ok false when not valid.
JohnsonFit PercentileFit(double z, double xm3, double xm1, double x1, double x3) {
    JohnsonFit f;
    f.z = z;
    const double m = x3 - x1, n = xm1 - xm3, p = x1 - xm1;
    if (!(m > 0 && n > 0 && p > 0)) return f;
    const double qr = m * n / (p * p);
    const double mid = 0.5 * (x1 + xm1);
    if (std::fabs(qr - 1) <= 1e-3) {
        f.family = JohnsonFamily::SL;
        const double mp = m / p;
        if (!(mp > 1)) return f;
        f.eta = 2 * z / std::log(mp);
        f.gamma = f.eta * std::log((mp - 1) / (p * std::sqrt(mp)));
        f.epsilon = mid - 0.5 * p * (mp + 1) / (mp - 1);
        f.lambda = 1;
    } else if (qr > 1) {
        f.family = JohnsonFamily::SU;
        const double mp = m / p, np = n / p;
        f.eta = 2 * z / std::acosh(0.5 * (mp + np));
        f.gamma = f.eta * std::asinh((np - mp) / (2 * std::sqrt(mp * np - 1)));
        f.lambda = 2 * p * std::sqrt(mp * np - 1) / ((mp + np - 2) * std::sqrt(mp + np + 2));
        f.epsilon = mid + p * (np - mp) / (2 * (mp + np - 2));
    } else {
        f.family = JohnsonFamily::SB;
        const double pm = p / m, pn = p / n, prod = (1 + pm) * (1 + pn), d = p * p / (m * n) - 1;
        f.eta = z / std::acosh(0.5 * std::sqrt(prod));
        f.gamma = f.eta * std::asinh((pn - pm) * std::sqrt(prod - 4) / (2 * d));
        f.lambda = p * std::sqrt((prod - 2) * (prod - 2) - 4) / d;
        f.epsilon = mid - 0.5 * f.lambda + p * (pn - pm) / (2 * d);
    }
    f.ok = std::isfinite(f.eta) && std::isfinite(f.gamma) && std::isfinite(f.lambda) &&
           std::isfinite(f.epsilon) && f.eta > 0 && f.lambda > 0;
    return f;
}

} // namespace

double JohnsonTransform(const JohnsonFit& f, double x) {
    const double u = (x - f.epsilon) / f.lambda;
    switch (f.family) {
    case JohnsonFamily::SU:
        return f.gamma + f.eta * std::asinh(u);
    case JohnsonFamily::SL:
        return u > 0 ? f.gamma + f.eta * std::log(u) : kNaN;
    case JohnsonFamily::SB:
        return u > 0 && u < 1 ? f.gamma + f.eta * std::log(u / (1 - u)) : kNaN;
    }
    return kNaN;
}

double JohnsonInverse(const JohnsonFit& f, double z) {
    const double w = (z - f.gamma) / f.eta;
    switch (f.family) {
    case JohnsonFamily::SU:
        return f.epsilon + f.lambda * std::sinh(w);
    case JohnsonFamily::SL:
        return f.epsilon + f.lambda * std::exp(w);
    case JohnsonFamily::SB:
        return f.epsilon + f.lambda / (1 + std::exp(-w));
    }
    return kNaN;
}

JohnsonFit FitJohnson(const std::vector<double>& values) {
    JohnsonFit best;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (double v : sorted)
        if (!std::isfinite(v)) {
            best.message = "The Johnson fit needs finite values.";
            return best;
        }
    std::vector<double> distinct = sorted;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < 4) {
        best.message = "The Johnson fit needs at least 4 distinct values.";
        return best;
    }
    const double n = static_cast<double>(sorted.size());
    std::vector<double> t(sorted.size());
    for (int k = 0; k <= 100; ++k) {
        const double z = 0.25 + 0.01 * k;
        JohnsonFit f = PercentileFit(
            z, SampleQuantile(sorted, NormalCdf(-3 * z)), SampleQuantile(sorted, NormalCdf(-z)),
            SampleQuantile(sorted, NormalCdf(z)), SampleQuantile(sorted, NormalCdf(3 * z)));
        if (!f.ok) continue;
        bool inside = true;
        double mean = 0;
        for (std::size_t i = 0; i < sorted.size() && inside; ++i) {
            t[i] = JohnsonTransform(f, sorted[i]);
            inside = std::isfinite(t[i]);
            mean += t[i];
        }
        if (!inside) continue;
        mean /= n;
        double ss = 0;
        for (double v : t) ss += (v - mean) * (v - mean);
        const double sd = std::sqrt(ss / (n - 1));
        if (!(sd > 0)) continue;
        // The transform is increasing, so the transformed values are sorted.
        f.a2 = AndersonDarlingStatistic(t.data(), t.size(), mean, sd);
        f.p = AndersonDarlingP(AndersonDarlingModified(f.a2, n));
        if (!best.ok || f.p > best.p || (f.p == best.p && f.a2 < best.a2)) best = f;
    }
    if (!best.ok) best.message = "No Johnson curve of the quantile grid fits every value.";
    return best;
}

} // namespace statrix::distributions
