/*
 * Writes a p-value as cell text that agrees with its significance at 0.05, and judges such a text
 * again when only the text is left.
 */
#include "presentation/significance.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// Beyond 15 decimals a double carries no further digit of a p-value.
constexpr int kMostPDecimals = 15;

} // namespace

std::string PValueText(double p, int decimals) {
    if (!std::isfinite(p)) return {};
    decimals = std::clamp(decimals, 0, kMostPDecimals);
    std::string text = FormatNumber(p, decimals);
    const ParsedNumber shown = ParseNumber(text);
    // Judged on the rounded text: 0.004 at 2 decimals gives "0.00" and so reads "<0.01".
    if (!shown.valid || shown.value <= 0)
        return "<" + FormatNumber(std::pow(10.0, -decimals), decimals);
    for (int more = decimals; more <= kMostPDecimals; ++more) {
        text = FormatNumber(p, more);
        if (IsSignificant(ParseNumber(text).value) == IsSignificant(p)) return text;
    }
    return text;
}

std::optional<bool> SignificanceOfText(std::string_view text) {
    if (text.starts_with('<')) {
        // "<0.05" still proves p below the level, but "<1" leaves both sides open.
        const ParsedNumber unit = ParseNumber(text.substr(1));
        if (unit.valid && unit.value <= kSignificanceLevel) return true;
        return std::nullopt;
    }
    const ParsedNumber p = ParseNumber(text);
    if (!p.valid) return std::nullopt;
    return IsSignificant(p.value);
}

} // namespace statrix
