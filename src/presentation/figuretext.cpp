#include "presentation/figuretext.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace statrix {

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
