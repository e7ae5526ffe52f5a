// Run rules of the individuals control chart (Western Electric zone rules on z = (v - mean) / s).
#pragma once

#include <vector>

namespace statrix::graphs {

// z[k - 1] is the standardised value of data row k (rows without a value count as 0). A point
// is out of control when
//   |z| > 3;
//   k >= 3 and more than one of the last three points lie above 2, or more than one below -2;
//   k >= 5 and more than three of the last five lie above 1, or more than three below -1;
//   k >= 8 and all of the last eight lie above 0, or all below 0.
std::vector<bool> ControlChartAlarms(const std::vector<double>& z);

} // namespace statrix::graphs
