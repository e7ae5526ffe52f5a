// Tolerances and capability: share outside the tolerances, Cp and Cpk.
#pragma once

#include "numeric/numbertext.h"
#include "workspace/workspace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace statrix {

struct CapabilityResult {
    double percentOut = 0; // percentage of the population outside the given tolerances
    double cp = 0;         // (U − L)/(6s), both limits given
    double cpk = 0;        // distance of the mean to the nearer given limit over 3s
};
// Whether a column with n values, mean and standard deviation s has a capability against the
// given limits: two values, a finite spread and at least one limit.
bool CapabilityApplies(double n, double mean, double s, bool upper, bool lower);
// Capability of a column with n values, mean and standard deviation s against the given
// upper and lower tolerances; all zero where CapabilityApplies does not hold. meanLow is the
// part of the exact mean the double `mean` does not hold (SummaryResults::meanLow).
CapabilityResult Capability(double n, double mean, double s, std::optional<double> upper,
                            std::optional<double> lower, double meanLow = 0);

// "Max Tol." below "Min Tol.": the tolerances describe no interval, so the column has no
// capability figures (they would read more than 100 % outside and negative indices).
bool TolerancesSwapped(std::optional<double> upper, std::optional<double> lower);

// The tolerances and the capability of every analysis column from the result table's settings
// rows (their typed values are the input's). A column whose tolerances are swapped gets none.
void ComputeCapability(const DataTable& data, const ShownTables& tables, AnalysisState& analysis);

// Per column (index 0 unused): 1 where the typed tolerances (DataTable::Tolerances) are swapped.
std::vector<std::uint8_t> SwappedToleranceColumns(const DataTable& data);
// The message for the columns swapped in `now` but not in `before` (flags as above), empty when
// there are none: a column is reported once, when its tolerances become swapped.
std::string SwappedTolerancesMessage(const std::vector<std::uint8_t>& before,
                                     const std::vector<std::uint8_t>& now);

} // namespace statrix
