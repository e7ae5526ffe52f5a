// Box-Cox transformation (Box and Cox 1964, J. R. Statist. Soc. B 26, 211-252): the λ of the
// largest profile log-likelihood under normality, ℓ(λ) = −(n/2) ln(RSS(λ)/n), RSS the residual
// sum of squares of the normalised power transform z = (y^λ − 1)/(λ g^(λ−1)), g the geometric
// mean; the Jacobian in z makes ℓ comparable across λ.
// Scale: z differs by the factor g and a constant shift from u = ((y/g)^λ − 1)/λ, the same
// transform of the values divided by their geometric mean, so ℓ = −n ln g − (n/2) ln(RSS_u/n)
// and the optimum does not depend on the scale of the data. Everything is computed from
// l = ln(y/g): the values are first brought near 1 by a power of 2 (exact), so that neither g nor
// the powers under- or overflow for data near 1e-300 or 1e300, and y/g, near 1, keeps the digits
// of values large beside their spread (y ≈ 1000 with λ ≈ −10 would leave y^λ − 1 ≈ −1 with the
// spread in its last bits). u = expm1(λ l)/λ keeps those of (y/g)^λ − 1; λ = 0 is the limit l.
// Powers e^(λ l) beyond the double range are taken relative to the largest of them, and
// ln √RSS_u is formed from the scaled sum, so no λ with finite data has an infinite criterion.
// The search: five coarse points −10, −5, 0, 5, 10, then nine passes that try the best λ ± step
// with the step halved from 2.5 down to 2.5/256; then the optimum is refined as the root of
// dℓ/dλ (computed analytically) by the Illinois variant of regula falsi (Dowell and Jarratt
// 1971), to about 1e-13 in λ, where comparing likelihoods alone (golden section, Kiefer 1953)
// stops near 1e-8 because ℓ is flat at its top.
// Beyond the search: two λ compare by n (c(λ1) − c(λ2)), c = ln √RSS_u. An optimum at the end of
// the range whose likelihood still rises outward is followed by doubling steps and a
// golden-section search up to ±kBoxCoxOuterLimit, then refined as above. The 95 % interval
// holds the λ within χ²(1, 0.95)/2 of the largest log-likelihood (Box and Cox 1964, section 4;
// the likelihood-ratio interval); each bound is bracketed by doubling steps from the optimum and
// found by bisection. The suggested power is the one of the usual ladder −2, −1, −0.5, 0, 0.5, 1,
// 2 nearest the optimum inside the interval, the practice of rounding λ to an interpretable
// power (Box and Cox 1964; Draper and Smith, Applied Regression Analysis, 3rd ed., 13.2).
#include "tools/boxcox.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace statrix::tools {

namespace {

// χ²(1, 0.95) / 2, half the 95 % quantile of chi-square with 1 degree of freedom (R 4.2.2:
// qchisq(0.95, 1) / 2).
constexpr double kHalfChiSquare95 = 1.920729410347062;

// l_i = ln(y_i/g), centred so that their mean is 0 (g the geometric mean), and ln g itself.
struct LogRatios {
    std::vector<double> l;
    double logG = 0;
};

LogRatios LogRatiosOf(const std::vector<double>& y) {
    LogRatios out;
    const std::size_t n = y.size();
    if (n == 0) return out;
    double logSum = 0;
    for (double v : y) logSum += std::log(v);
    out.logG = logSum / static_cast<double>(n);
    // A power of 2 near 1/g brings the values near 1 without rounding them.
    const int shift = static_cast<int>(std::lround(out.logG / std::log(2.0)));
    std::vector<double> w(n);
    double logSumW = 0;
    bool scaled = true;
    for (std::size_t i = 0; i < n; ++i) {
        w[i] = std::ldexp(y[i], -shift);
        scaled = scaled && std::isnormal(w[i]);
        logSumW += std::log(w[i]);
    }
    const double gw = std::exp(logSumW / static_cast<double>(n));
    out.l.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // y/g near 1 keeps the relative differences of values close together; values too far
        // apart for the scaled quotient take the difference of their logarithms.
        const double ratio = w[i] / gw;
        out.l[i] = scaled && std::isnormal(ratio) ? std::log(ratio) : std::log(y[i]) - out.logG;
    }
    double mean = 0;
    for (double v : out.l) mean += v;
    mean /= static_cast<double>(n);
    for (double& v : out.l) v -= mean;
    return out;
}

// du/dλ / l² for x = λ l, |x| < 0.5: Σ_{k≥2} (k − 1) x^(k−2)/k!, the series of
// (x e^x − expm1(x))/x², whose direct form cancels for small x.
double SlopeSeries(double x) {
    double term = 0.5, sum = 0.5; // term = x^(k−2)/k!
    for (int k = 3; k < 40; ++k) {
        term *= x / k;
        const double add = (k - 1) * term;
        sum += add;
        if (std::fabs(add) < 1e-17 * std::fabs(sum)) break;
    }
    return sum;
}

// The criterion c(λ) = ln √RSS_u of u_i = expm1(λ l_i)/λ and its derivative dc/dλ; c is not
// finite when the u have no spread.
struct Criterion {
    double value = std::numeric_limits<double>::quiet_NaN();
    double slope = std::numeric_limits<double>::quiet_NaN();
};

Criterion CriterionAt(const std::vector<double>& l, double lambda, bool withSlope) {
    Criterion out;
    const std::size_t n = l.size();
    if (n < 2 || !std::isfinite(lambda)) return out;
    // Powers beyond e^350 are taken relative to the largest, e^K: u e^(−K) and du/dλ e^(−K).
    double largest = 0;
    for (double v : l) largest = std::max(largest, lambda * v);
    const double k = largest > 350 ? largest : 0;
    const double scale = std::exp(-k);
    std::vector<double> u(n), du(withSlope ? n : 0);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = lambda * l[i];
        if (std::fabs(x) < 0.5) {
            u[i] = (x == 0 ? l[i] : std::expm1(x) / lambda) * scale;
            if (withSlope) du[i] = l[i] * l[i] * SlopeSeries(x) * scale;
        } else {
            const double e = std::exp(x - k);
            u[i] = (e - scale) / lambda;
            if (withSlope) du[i] = (l[i] * e - u[i]) / lambda;
        }
    }
    double mean = 0;
    for (double v : u) mean += v;
    mean /= static_cast<double>(n);
    double rss = 0, cross = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = u[i] - mean;
        rss += d * d;
        if (withSlope) cross += d * du[i];
    }
    if (!(rss > 0) || !std::isfinite(rss)) return out;
    out.value = 0.5 * std::log(rss) + k;
    // d(½ ln RSS)/dλ = Σ (u − ū) u′ / RSS: the scale e^(−2K) cancels.
    if (withSlope) out.slope = cross / rss;
    return out;
}

// The λ of the smallest criterion in [a, b] and its criterion, by golden-section search to 1e-12
// relative; a criterion that is not finite counts as larger than any.
template <class Cost> std::pair<double, double> GoldenSection(const Cost& c, double a, double b) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    auto value = [&](double x) {
        const double v = c(x);
        return std::isfinite(v) ? v : std::numeric_limits<double>::infinity();
    };
    double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    double f1 = value(x1), f2 = value(x2);
    for (int i = 0; i < 200 && b - a > 1e-12 * (1 + std::fabs(a)); ++i) {
        if (f1 < f2) {
            b = x2, x2 = x1, f2 = f1;
            x1 = b - ratio * (b - a), f1 = value(x1);
        } else {
            a = x1, x1 = x2, f1 = f2;
            x2 = a + ratio * (b - a), f2 = value(x2);
        }
    }
    return f1 < f2 ? std::pair{x1, f1} : std::pair{x2, f2};
}

// The λ of the smallest criterion in [a, b]: the root of its slope when the slope changes sign
// there (Illinois regula falsi, to 1e-13 relative), else the golden-section minimum.
double MinimumIn(const std::vector<double>& l, double a, double b) {
    auto slope = [&](double x) { return CriterionAt(l, x, true).slope; };
    double fa = slope(a), fb = slope(b);
    if (!(fa < 0 && fb > 0)) {
        auto value = [&](double x) { return CriterionAt(l, x, false).value; };
        return GoldenSection(value, a, b).first;
    }
    int side = 0;
    for (int i = 0; i < 200 && b - a > 1e-13 * (1 + std::fabs(a) + std::fabs(b)); ++i) {
        const double x = (a * fb - b * fa) / (fb - fa);
        const double fx = slope(x);
        if (!std::isfinite(fx)) break;
        if (fx == 0) return x;
        if (fx < 0) {
            a = x, fa = fx;
            if (side == -1) fb /= 2; // the same end twice: halve the other's weight
            side = -1;
        } else {
            b = x, fb = fx;
            if (side == 1) fa /= 2;
            side = 1;
        }
    }
    return fa == fb ? 0.5 * (a + b) : std::clamp((a * fb - b * fa) / (fb - fa), a, b);
}

// The λ of the smallest criterion beyond the end `edge` of the search range, going outward
// (direction ±1): doubling steps while the criterion falls, then the minimum in the last
// bracket. Stops at ±kBoxCoxOuterLimit or where the criterion is no longer finite.
double FollowBeyondEdge(const std::vector<double>& l, double edge, double direction) {
    auto c = [&](double x) { return CriterionAt(l, x, false).value; };
    double before = edge, best = edge, step = 2.5 / 256;
    double cBest = c(edge);
    double next = edge + direction * step;
    for (;;) {
        next = std::clamp(next, -kBoxCoxOuterLimit, kBoxCoxOuterLimit);
        const double cNext = c(next);
        if (!(cNext < cBest)) break; // rose again, or not finite
        before = best, best = next, cBest = cNext;
        if (std::fabs(next) >= kBoxCoxOuterLimit) return next;
        step *= 2;
        next = best + direction * step;
    }
    if (best == edge) return edge;
    // The minimum lies between `before` and `next`.
    const double found = MinimumIn(l, std::min(before, next), std::max(before, next));
    return c(found) < cBest ? found : best;
}

// The bound of the 95 % interval on one side (direction ±1) of the optimum: where
// n (c(λ) − c*) reaches χ²(1, 0.95)/2. Empty when it lies beyond ±kBoxCoxOuterLimit or where the
// criterion is not finite.
std::optional<double> IntervalBound(const std::vector<double>& l, double optimum, double cOptimum,
                                    double direction) {
    const double n = static_cast<double>(l.size());
    auto outside = [&](double x, bool& finite) {
        const double v = CriterionAt(l, x, false).value;
        finite = std::isfinite(v);
        return !finite || n * (v - cOptimum) > kHalfChiSquare95;
    };
    double inside = optimum, step = 0.05 * std::max(1.0, std::fabs(optimum));
    double out = optimum + direction * step;
    bool finite = true;
    for (;;) {
        const bool clamped = std::fabs(out) >= kBoxCoxOuterLimit;
        if (clamped) out = direction * kBoxCoxOuterLimit;
        if (outside(out, finite)) break;
        if (clamped) return std::nullopt;
        inside = out;
        step *= 2;
        out = optimum + direction * step;
    }
    if (!finite) return std::nullopt;
    for (int i = 0; i < 200 && std::fabs(out - inside) > 1e-12 * (1 + std::fabs(inside)); ++i) {
        const double mid = (inside + out) / 2;
        bool midFinite = true;
        (outside(mid, midFinite) ? out : inside) = mid;
        if (!midFinite) return std::nullopt;
    }
    return (inside + out) / 2;
}

} // namespace

double BoxCoxLogLikelihood(const std::vector<double>& shifted, double lambda) {
    const LogRatios r = LogRatiosOf(shifted);
    const double c = CriterionAt(r.l, lambda, false).value;
    const double n = static_cast<double>(shifted.size());
    // −(n/2) ln(RSS_z/n) with RSS_z = g² RSS_u and c = ln √RSS_u.
    return -n * r.logG - n * c + 0.5 * n * std::log(n);
}

std::optional<double> BoxCoxPower(double y, double lambda) {
    if (!(y > 0)) return std::nullopt;
    const double v = lambda == 0 ? std::log(y) : std::pow(y, lambda);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {

// The offset a message asks for: the shortest text that reads back as the same double, so that
// neither a rounding to the shown decimals ("0.00" for 0.000001) nor the binary value's further
// digits ("123456789012345.59" for 123456789012345.6) mislead. In fixed notation, padded with
// zeros to the window's decimals ("2.50"), between 0.00001 and 15 integer digits; in exponent
// notation beyond ("1e-06", "1.7e+308") rather than hundreds of fixed digits.
std::string OffsetText(double needed, int decimals) {
    char buffer[64];
    const bool fixed = needed == 0 || (needed >= 1e-5 && needed < 1e15);
    char* end =
        fixed ? std::to_chars(buffer, buffer + sizeof buffer, needed, std::chars_format::fixed).ptr
              : std::to_chars(buffer, buffer + sizeof buffer, needed, std::chars_format::scientific)
                    .ptr;
    std::string text(buffer, end);
    if (!fixed) return text;
    const size_t point = text.find('.');
    const int shown = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (shown < decimals) {
        if (point == std::string::npos) text += '.';
        text.append(static_cast<size_t>(decimals - shown), '0');
    }
    return text;
}

} // namespace

BoxCoxSearch FindBoxCoxLambda(const std::vector<double>& values, double offset, int decimals) {
    BoxCoxSearch out;
    const double minimum = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    if (!(minimum + offset > 0)) {
        out.message = "The minimum value must be >0. Or add an offset >" +
                      OffsetText(std::fabs(minimum), decimals);
        return out;
    }
    if (values.size() < 2) {
        out.message = "The transformation needs at least 2 values.";
        return out;
    }
    std::vector<double> y;
    for (double v : values) y.push_back(v + offset);
    if (std::all_of(y.begin(), y.end(), [&](double v) { return v == y.front(); })) {
        out.message = "The values are all equal: no transformation can make them more normal.";
        return out;
    }
    const LogRatios r = LogRatiosOf(y);
    const std::vector<double>& l = r.l;
    const double n = static_cast<double>(y.size());
    auto logLikelihood = [&](double c) { return -n * r.logG - n * c + 0.5 * n * std::log(n); };

    bool found = false;
    double best = 0;
    auto tryLambda = [&](double lambda) {
        ++out.evaluations;
        const double c = CriterionAt(l, lambda, false).value;
        if (!std::isfinite(c)) return;
        if (!found || c < best) {
            found = true;
            best = c;
            out.lambda = lambda;
        }
    };
    for (double lambda : {-10.0, -5.0, 0.0, 5.0, 10.0}) tryLambda(lambda);
    double step = 2.5;
    for (int pass = 0; pass < 9; ++pass) {
        const double centre = out.lambda;
        tryLambda(centre - step);
        tryLambda(centre + step);
        step /= 2;
    }
    if (!found) {
        // Distinct values whose quotients by the geometric mean round to the same number.
        out.message = "The values are too close together beside their size for a power "
                      "transformation.";
        return out;
    }

    // The grid's best lies within two of its last steps of the optimum.
    const double lastStep = 2.5 / 256;
    const double grid = out.lambda;
    const double refined = MinimumIn(l, std::max(grid - 2 * lastStep, -kBoxCoxSearchEnd),
                                     std::min(grid + 2 * lastStep, kBoxCoxSearchEnd));
    const double cRefined = CriterionAt(l, refined, false).value;
    if (cRefined <= best) {
        out.lambda = refined;
        best = cRefined;
    }
    out.likelihoodOptimum = out.lambda;
    double cOptimum = best;
    if (std::fabs(grid) == kBoxCoxSearchEnd) {
        const double direction = grid > 0 ? 1 : -1;
        const double beyond = FollowBeyondEdge(l, grid, direction);
        if (beyond != grid) {
            out.atEdge = true;
            out.lambda = grid;
            out.likelihoodOptimum = beyond;
            cOptimum = CriterionAt(l, beyond, false).value;
        }
    }
    out.logLikelihood = logLikelihood(CriterionAt(l, out.lambda, false).value);
    // An optimum still rising at the outer limit has no interval around it, nor a suggestion.
    if (std::fabs(out.likelihoodOptimum) >= kBoxCoxOuterLimit) return out;
    out.lower = IntervalBound(l, out.likelihoodOptimum, cOptimum, -1);
    out.upper = IntervalBound(l, out.likelihoodOptimum, cOptimum, +1);
    double nearest = std::numeric_limits<double>::infinity();
    for (double power : {-2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0}) {
        const bool inside =
            (!out.lower || power >= *out.lower) && (!out.upper || power <= *out.upper);
        const double distance = std::fabs(power - out.likelihoodOptimum);
        if (inside && distance < nearest) {
            nearest = distance;
            out.suggested = power;
        }
    }
    return out;
}

std::string BoxCoxPowerProblem(const std::vector<double>& shifted, double lambda, int decimals) {
    const std::string remedy = " Use a λ nearer 0 or another offset.";
    std::vector<std::pair<double, double>> powers; // (y, y^λ) of the values above 0
    double largest = 0;
    for (double y : shifted) {
        if (!(y > 0)) continue; // refused one by one
        const double t = lambda == 0 ? std::log(y) : std::pow(y, lambda);
        if (!std::isfinite(t)) continue; // refused one by one
        if (lambda != 0 && std::fabs(t) < DBL_MIN)
            return "Not transformed: the power of " + GeneralNumberText(y) +
                   " lies below the smallest number (1e-308) and would be written as 0 or "
                   "without its digits." +
                   remedy;
        powers.emplace_back(y, t);
        largest = std::max(largest, std::fabs(t));
    }
    std::sort(powers.begin(), powers.end());
    for (std::size_t i = 1; i < powers.size(); ++i)
        if (powers[i].first != powers[i - 1].first && powers[i].second == powers[i - 1].second)
            return "Not transformed: the distinct values " +
                   GeneralNumberText(powers[i - 1].first) + " and " +
                   GeneralNumberText(powers[i].first) +
                   " have equal powers, so the transformation would lose their difference." +
                   remedy;
    const double shownAsZero = 0.5 * std::pow(10.0, -std::clamp(decimals, 0, 50));
    if (!powers.empty() && largest > 0 && largest < shownAsZero)
        return "Not transformed: every power lies below " + GeneralNumberText(shownAsZero) +
               " (the largest is " + GeneralNumberText(largest) + ") and would show as " +
               FormatNumber(0, decimals) + " with " + std::to_string(decimals) + " decimals." +
               remedy;
    return {};
}

std::string BoxCoxRefusalMessage(int values, const std::vector<std::string>& settings) {
    std::vector<std::string> parts;
    if (values > 0) parts.push_back(std::to_string(values) + (values == 1 ? " value" : " values"));
    if (!settings.empty()) {
        std::string limits =
            settings.size() == 1 ? "the tolerance setting " : "the tolerance settings ";
        for (std::size_t i = 0; i < settings.size(); ++i) {
            if (i > 0) limits += i + 1 == settings.size() ? " and " : ", ";
            limits += settings[i];
        }
        parts.push_back(limits);
    }
    if (parts.empty()) return {};
    const bool one = parts.size() == 1 && (values == 1 || settings.size() == 1);
    std::string text = parts.size() == 1 ? parts[0] : parts[0] + " and " + parts[1];
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + (one ? " was" : " were") +
           " not transformed: a number plus the offset must be above 0 and its power within the "
           "range of numbers.";
}

} // namespace statrix::tools
