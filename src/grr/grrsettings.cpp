// The reader of the GrrTable's settings rows.
#include "grr/grrsettings.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace statrix {

namespace {

std::optional<double> Number(std::string_view text) {
    const ParsedNumber parsed = ParseNumber(text);
    if (!parsed.valid) return std::nullopt;
    return parsed.value;
}

// The value of a cell as its general number text holds it: the cell in normal form.
std::optional<double> NormalNumber(std::string_view text) {
    const auto value = Number(text);
    if (!value) return std::nullopt;
    return Number(GeneralNumberText(*value));
}

} // namespace

GrrSettings ReadGrrSettings(const TextGrid& grr) {
    GrrSettings s;
    s.minTol = NormalNumber(grr.Cell(1, 1));
    s.maxTol = NormalNumber(grr.Cell(1, 2));
    if (s.minTol && s.maxTol && *s.maxTol - *s.minTol > 0) s.toleranceWidth = *s.maxTol - *s.minTol;
    // The ranges are judged on the value typed, the normal form taken of the value kept.
    auto probability = [&grr](int col, int row, double fallback) {
        const auto p = Number(grr.Cell(col, row));
        return p && *p > 0 && *p < 1 ? NormalNumber(grr.Cell(col, row)).value_or(fallback)
                                     : fallback;
    };
    s.minP = probability(3, 1, kDefaultMinP);
    s.poolP = probability(5, 1, kDefaultPoolP);
    const auto sigma = Number(grr.Cell(3, 2));
    s.sigmaMultiplier = sigma && *sigma > 0
                            ? NormalNumber(grr.Cell(3, 2)).value_or(kDefaultSigmaMultiplier)
                            : kDefaultSigmaMultiplier;
    std::string method(grr.Cell(5, 2));
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    method.erase(std::remove(method.begin(), method.end(), ' '), method.end());
    s.method = method == "avg&range" || method == "ar" ? GrrMethod::AverageRange : GrrMethod::Anova;
    return s;
}

} // namespace statrix
