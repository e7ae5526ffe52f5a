// The texts of the figures of the ANOVA and regression grids: sums of squares, mean squares and
// F with enough significant digits, and no more digits than a double holds.
#pragma once

#include "numeric/numbertext.h"

#include <string>

namespace statrix {

// At most `decimals` decimals, fewer where more would show over 15 significant digits of v
// (digits past the 15th of a double are rounding noise): 0 to 15.
int DecimalsWithinPrecision(double v, int decimals);

// A sum of squares, mean square or F with `decimals` decimals, or as many more as show three
// significant digits (a mean square of 0.0709 reads 0.0709, not 0.07), never over 15
// significant digits; a number too small for that in general form.
std::string FigureText(double v, int decimals);

// A count with the sample size it would need beside it, "47 (29)", fitted to a column
// `columnWidth` pixels wide as FitNumber fits a number: always with the space before the bracket,
// which is not counted against the width; when the numbers do not fit whole both are shortened
// to a share of the room each ("1e+04 (6e+05)"). A text that still does not fit is as short as
// the numbers allow; the grid draws it smaller rather than cut its leading digits.
std::string FitCountWithNeeded(double count, double needed, int columnWidth,
                               const TextMeasure& measure);

} // namespace statrix
