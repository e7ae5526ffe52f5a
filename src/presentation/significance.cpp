#include "presentation/significance.h"

#include "numeric/numbertext.h"

namespace statrix {

std::string PValueText(double p, int fewestDecimals) {
    if (p < 0.001) return "<0.001";
    for (int decimals = fewestDecimals; decimals < 15; ++decimals) {
        std::string text = FormatNumber(p, decimals);
        const ParsedNumber shown = ParseNumber(text);
        if (shown.valid && shown.value > 0 && IsSignificant(shown.value) == IsSignificant(p))
            return text;
    }
    return FormatNumber(p, 15);
}

std::optional<bool> SignificanceOfText(std::string_view text) {
    if (text == "<0.001") return true;
    const ParsedNumber p = ParseNumber(text);
    if (!p.valid) return std::nullopt;
    return IsSignificant(p.value);
}

} // namespace statrix
