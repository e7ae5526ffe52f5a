// The texts of the figures of the result grids; DecimalsWithinPrecision and FigureText, shared
// with the graphs, are in numeric/numbertext.h.
#pragma once

#include "numeric/numbertext.h"

#include <string>

namespace statrix {

// A count with the sample size it would need beside it, "47 (29)", fitted to a column
// `columnWidth` pixels wide as FitNumber fits a number: always with the space before the bracket,
// which is not counted against the width; when the numbers do not fit whole both are shortened
// to a share of the room each ("1e+04 (6e+05)"). A text that still does not fit is as short as
// the numbers allow; the grid draws it smaller rather than cut its leading digits.
std::string FitCountWithNeeded(double count, double needed, int columnWidth,
                               const TextMeasure& measure);

} // namespace statrix
