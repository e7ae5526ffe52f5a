// The reader of the GrrTable's settings rows.
#include "grr/grrsettings.h"

#include "numeric/numbertext.h"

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
    const auto p = Number(grr.Cell(3, 1));
    s.minP =
        p && *p > 0 && *p < 1 ? NormalNumber(grr.Cell(3, 1)).value_or(kDefaultMinP) : kDefaultMinP;
    const auto sigma = Number(grr.Cell(3, 2));
    s.sigmaMultiplier = sigma && *sigma > 0
                            ? NormalNumber(grr.Cell(3, 2)).value_or(kDefaultSigmaMultiplier)
                            : kDefaultSigmaMultiplier;
    return s;
}

} // namespace statrix
