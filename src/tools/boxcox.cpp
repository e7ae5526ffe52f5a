// Box-Cox transformation (Box and Cox 1964, J. R. Statist. Soc. B 26, 211-252): the λ that
// minimises the standard deviation of the normalised power transform z = (y^λ − 1)/(λ g^(λ−1)),
// which is the λ of the largest profile likelihood under normality.
// The geometric mean is taken as exp(mean of ln y), which neither overflows nor underflows as the
// product of the y^(1/n) can. The criterion is evaluated as g ((y/g)^λ − 1)/λ, which differs
// from z by a constant only, so that data large beside their spread keep their digits. A λ whose
// criterion is not finite (powers beyond the double range) is never taken. The search: five coarse
// points, then nine passes that try the best λ ± step with the step halved from 2.5 down
// to 2.5/256.
// Beyond the search: the profile log-likelihood of λ is −(n/2) ln σ̂²(λ) + const, σ̂² the variance
// of the normalised values, so two λ compare by n ln(c(λ1)/c(λ2)) with c the criterion. An
// optimum at the end of the range whose likelihood still rises outward is followed by doubling
// steps and a golden-section search (Kiefer 1953) up to ±kBoxCoxOuterLimit. The 95 % interval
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

// The λ of the smallest criterion in [a, b] and its criterion, by golden-section search to 1e-12
// relative; a criterion that is not finite counts as larger than any.
template <class Criterion>
std::pair<double, double> GoldenSection(const Criterion& c, double a, double b) {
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

// The λ of the smallest criterion beyond the end `edge` of the search range, going outward
// (direction ±1): doubling steps while the criterion falls, then a golden-section search in the
// last bracket. Stops at ±kBoxCoxOuterLimit or where the criterion is no longer finite.
template <class Criterion>
double FollowBeyondEdge(const Criterion& c, double edge, double direction) {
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
    // The minimum lies between `before` and `next`.
    const auto [found, cFound] = GoldenSection(c, std::min(before, next), std::max(before, next));
    return cFound < cBest ? found : best;
}

// The bound of the 95 % interval on one side (direction ±1) of the optimum: where
// n ln(c(λ)/c*) reaches χ²(1, 0.95)/2. Empty when it lies beyond ±kBoxCoxOuterLimit or where the
// criterion is not finite.
template <class Criterion>
std::optional<double> IntervalBound(const Criterion& c, double optimum, double cOptimum, int n,
                                    double direction) {
    auto outside = [&](double x, bool& finite) {
        const double v = c(x);
        finite = std::isfinite(v);
        return !finite || n * std::log(v / cOptimum) > kHalfChiSquare95;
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

double BoxCoxCriterion(const std::vector<double>& y, double logG, double lambda) {
    const std::size_t n = y.size();
    if (n < 2) return std::numeric_limits<double>::quiet_NaN();
    // z' = g ((y/g)^λ − 1)/λ = z − (g^λ − 1)/(λ g^(λ−1)): the same values shifted by a constant,
    // so the standard deviation is that of z. Taking the power of y/g, which lies near 1, keeps
    // the digits that y^λ − 1 loses when the values are large beside their spread (y ≈ 25 with
    // λ ≈ −10 leaves y^λ − 1 ≈ −1 with the spread in its last bits); expm1 keeps those of
    // (y/g)^λ − 1. λ = 0 is the limit g ln(y/g).
    const double g = std::exp(logG);
    std::vector<double> z(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double ratio = y[i] / g;
        const double logRatio =
            std::isfinite(ratio) && ratio > 0 ? std::log(ratio) : std::log(y[i]) - logG;
        z[i] = lambda == 0 ? g * logRatio : g * (std::expm1(lambda * logRatio) / lambda);
    }
    double mean = 0;
    for (double v : z) mean += v;
    mean /= static_cast<double>(n);
    double ss = 0;
    for (double v : z) ss += (v - mean) * (v - mean);
    return std::sqrt(ss / static_cast<double>(n - 1));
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
    double logSum = 0;
    for (double v : values) {
        y.push_back(v + offset);
        logSum += std::log(y.back());
    }
    const double logG = logSum / static_cast<double>(y.size());

    bool found = false;
    double best = 0;
    auto tryLambda = [&](double lambda) {
        ++out.evaluations;
        const double c = BoxCoxCriterion(y, logG, lambda);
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
    if (!found || !(best > 0)) {
        out.message = found ? "The values are all equal: no transformation can make them more "
                              "normal."
                            : "The values are too large for a power transformation.";
        return out;
    }
    out.criterion = best;

    auto criterion = [&](double lambda) { return BoxCoxCriterion(y, logG, lambda); };
    // The interval is taken around the largest likelihood itself: within the last step of the
    // search around its optimum, or beyond the edge.
    const double lastStep = 2.5 / 256;
    const auto [refined, cRefined] =
        GoldenSection(criterion, out.lambda - lastStep, out.lambda + lastStep);
    out.likelihoodOptimum = cRefined < best ? refined : out.lambda;
    double cOptimum = std::min(cRefined, best);
    if (std::fabs(out.lambda) == kBoxCoxSearchEnd) {
        const double direction = out.lambda > 0 ? 1 : -1;
        const double beyond = FollowBeyondEdge(criterion, out.lambda, direction);
        if (beyond != out.lambda) {
            out.atEdge = true;
            out.likelihoodOptimum = beyond;
            cOptimum = criterion(beyond);
        }
    }
    // An optimum still rising at the outer limit has no interval around it, nor a suggestion.
    if (std::fabs(out.likelihoodOptimum) >= kBoxCoxOuterLimit) return out;
    const int n = static_cast<int>(y.size());
    out.lower = IntervalBound(criterion, out.likelihoodOptimum, cOptimum, n, -1);
    out.upper = IntervalBound(criterion, out.likelihoodOptimum, cOptimum, n, +1);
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
