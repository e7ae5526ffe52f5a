// The settings rows of the GrrTable and their normal form.
#include "grr/grrsettings.h"

#include "numeric/numbertext.h"

#include <string>

namespace statrix {

namespace {

// A number cell in normal form: general number text, or empty when it holds no number.
std::optional<double> Number(std::string_view text) {
    const ParsedNumber parsed = ParseNumber(text);
    if (!parsed.valid) return std::nullopt;
    return parsed.value;
}

struct SettingTexts {
    std::string minTol, maxTol, minP, sigma;
};

SettingTexts NormalTexts(const TextGrid& grr) {
    SettingTexts t;
    if (const auto v = Number(grr.Cell(1, 1))) t.minTol = GeneralNumberText(*v);
    if (const auto v = Number(grr.Cell(1, 2))) t.maxTol = GeneralNumberText(*v);
    const auto p = Number(grr.Cell(3, 1));
    t.minP = GeneralNumberText(p && *p > 0 && *p < 1 ? *p : kDefaultMinP);
    const auto sigma = Number(grr.Cell(3, 2));
    t.sigma = GeneralNumberText(sigma && *sigma > 0 ? *sigma : kDefaultSigmaMultiplier);
    return t;
}

GrrSettings SettingsOf(const SettingTexts& t) {
    GrrSettings s;
    s.minTol = Number(t.minTol);
    s.maxTol = Number(t.maxTol);
    if (s.minTol && s.maxTol && *s.maxTol - *s.minTol > 0) s.toleranceWidth = *s.maxTol - *s.minTol;
    // The texts were written from valid values, so they read back inside their ranges.
    s.minP = Number(t.minP).value_or(kDefaultMinP);
    s.sigmaMultiplier = Number(t.sigma).value_or(kDefaultSigmaMultiplier);
    return s;
}

} // namespace

GrrSettings NormaliseGrrSettings(TextGrid& grr) {
    grr.Clear(GrrFirstResultRow);
    grr.SetCell(0, 1, "Minimum Tol.");
    grr.SetCell(0, 2, "Maximum Tol.");
    grr.SetCell(2, 1, "Min p");
    grr.SetCell(2, 2, "Sigma");
    const SettingTexts t = NormalTexts(grr);
    grr.SetCell(1, 1, t.minTol);
    grr.SetCell(1, 2, t.maxTol);
    grr.SetCell(3, 1, t.minP);
    grr.SetCell(3, 2, t.sigma);
    return SettingsOf(t);
}

GrrSettings GrrSettingsOf(const TextGrid& grr) {
    return SettingsOf(NormalTexts(grr));
}

} // namespace statrix
