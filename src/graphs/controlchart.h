// The individuals control chart: its sigma from the moving ranges and its run rules (Western
// Electric zone rules on z = (v − mean) / sigma).
#pragma once

#include <optional>
#include <vector>

namespace statrix::graphs {

// Sigma of an individuals chart: the average moving range |x_i − x_{i−1}| of the values in
// their order over d₂ = 1.128 (the d₂ of subgroups of two). Empty with fewer than two values or
// when no two neighbours differ.
std::optional<double> MovingRangeSigma(const std::vector<double>& values);

// z[k - 1] is the standardised value of data row k (rows without a value count as 0). A point
// is out of control when it completes one of the patterns and itself lies beyond the zone the
// pattern names:
//   |z| > 3;
//   k >= 3, z > 2 and more than one of the last three points above 2 (or the same below −2);
//   k >= 5, z > 1 and more than three of the last five above 1 (or the same below −1);
//   k >= 8 and all of the last eight above 0, or all below 0.
std::vector<bool> ControlChartAlarms(const std::vector<double>& z);

} // namespace statrix::graphs
