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

std::string FitCountWithNeeded(double count, double needed, int columnWidth,
                               const TextMeasure& measure) {
    const auto fits = [&](const std::string& text) {
        return measure.TextWidth(text) + 2 <= columnWidth;
    };
    const std::string a = FormatNumber(count, 0);
    const std::string b = FormatNumber(needed, 0);
    // Every such cell reads "a (b)", in the window, the printout and the command line alike: the
    // space is kept whenever the numbers fit whole without it (a text one space too wide is
    // drawn a little smaller by the grid), so the column's width never decides the spacing.
    const std::string whole = a + " (" + b + ")";
    if (fits(a + "(" + b + ")")) return whole;
    // Each number gets its share of the room beside the brackets, in proportion to its length.
    const int room = std::max(0, columnWidth - measure.TextWidth("()"));
    const int roomA = room * static_cast<int>(a.size()) / static_cast<int>(a.size() + b.size());
    const std::string fittedA = FitNumber(count, 0, roomA + 2, measure);
    const std::string fittedB =
        FitNumber(needed, 0, room - measure.TextWidth(fittedA) + 2, measure);
    const std::string fitted = fittedA + " (" + fittedB + ")";
    // Shortening helps only numbers of many digits; a shorter text is kept.
    return fitted.size() < whole.size() ? fitted : whole;
}

} // namespace statrix
