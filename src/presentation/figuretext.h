// The texts of the figures of the ANOVA and regression grids: sums of squares, mean squares and
// F with enough significant digits, and no more digits than a double holds.
#pragma once

#include <string>

namespace statrix {

// At most `decimals` decimals, fewer where more would show over 15 significant digits of v
// (digits past the 15th of a double are rounding noise): 0 to 15.
int DecimalsWithinPrecision(double v, int decimals);

// A sum of squares, mean square or F with `decimals` decimals, or as many more as show three
// significant digits (a mean square of 0.0709 reads 0.0709, not 0.07), never over 15
// significant digits; a number too small for that in general form.
std::string FigureText(double v, int decimals);

} // namespace statrix
