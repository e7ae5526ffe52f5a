// Box-Cox transformation (Box and Cox 1964, J. R. Statist. Soc. B 26, 211-252): the λ that
// minimises the standard deviation of the normalised power transform z = (y^λ − 1)/(λ g^(λ−1)),
// which is the λ of the largest profile likelihood under normality.
// The geometric mean is taken as exp(mean of ln y), which neither overflows nor underflows as the
// product of the y^(1/n) can. The criterion is evaluated as g ((y/g)^λ − 1)/λ, which differs
// from z by a constant only, so that data large beside their spread keep their digits. A λ whose
// criterion is not finite (powers beyond the double range) is never taken. The search: five coarse
// points, then nine passes that try the best λ ± step with the step halved from 2.5 down
// to 2.5/256.
#include "tools/boxcox.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace statrix::tools {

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

BoxCoxSearch FindBoxCoxLambda(const std::vector<double>& values, double offset, int decimals) {
    BoxCoxSearch out;
    const double minimum = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    if (!(minimum + offset > 0)) {
        // A magnitude of more than 15 integer digits is written in exponent notation rather
        // than as its hundreds of fixed digits.
        const double needed = std::fabs(minimum);
        out.message = "The minimum value must be >0. Or add an offset >" +
                      (needed < 1e15 ? FormatNumber(needed, decimals) : GeneralNumberText(needed));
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
    return out;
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
