#include "presentation/figuretext.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace statrix {

namespace {

// Significant digits of a text as shown: the digits from the first non-zero one on.
int SignificantDigits(std::string_view text) {
    int digits = 0;
    bool leading = true;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        if (c != '0') leading = false;
        if (!leading) ++digits;
    }
    return digits;
}

} // namespace

int DecimalsWithinPrecision(double v, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    if (!(v != 0) || !std::isfinite(v)) return decimals;
    const int leading = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    return std::clamp(14 - leading, 0, decimals);
}

std::string FigureText(double v, int decimals) {
    if (v == 0 || !std::isfinite(v)) return FormatNumber(v, DecimalsWithinPrecision(v, decimals));
    const int most = DecimalsWithinPrecision(v, 15);
    for (int d = std::min(std::max(decimals, 0), most); d <= most; ++d) {
        std::string text = FormatNumber(v, d);
        if (SignificantDigits(text) >= 3) return text;
    }
    // Below 1e-13: 15 significant digits at most, in general form.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15).ptr;
    return std::string(text, end);
}

} // namespace statrix
