// Process capability against the typed tolerances: the share of the population outside them,
// Cp and Cpk (Montgomery, "Introduction to Statistical Quality Control", 7th ed., sec. 8.3).
//
//   Cp  = (U − L)/(6s)                      both limits given
//   Cpk = min(U − mean, mean − L)/(3s)      with only the given limits taking part
// The share outside is the tail of Student's t distribution beyond each given limit,
// t = |limit − mean|/s. Convention of ours: the tails use n degrees of freedom (not n − 1),
// which makes them slightly lighter than the predictive t tails; a limit on the wrong side of
// the mean counts the complementary tail (more than 50 % outside). A "Max Tol." below the
// "Min Tol." is an entry error, not a process: such a column gets no capability figures.
//
// These are overall-sigma indices: s is the standard deviation of all values, so in the terms
// of the AIAG SPC manual they are Pp and Ppk (Cp and Cpk proper take the within-subgroup sigma).
#include "analysis/capability.h"

#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {
// Rows of the result table's settings.
constexpr int kNominalRow = 1, kUpperRow = 2, kLowerRow = 3;

// The typed limit at full precision, not the rounded text the cell shows.
std::optional<double> ReadLimit(const DataTable& data, const ShownTables& tables, int c, int row) {
    return ToleranceValue(data, tables, c, row);
}

// Upper tail of Student's t with df degrees of freedom beyond t >= 0.
double UpperTail(int df, double t) {
    // No result (df below 1 or a NaN t) is shown as 0.
    return 0.5 * ResultOr(TwoSidedTP(df, t), 0);
}
} // namespace

bool TolerancesSwapped(std::optional<double> upper, std::optional<double> lower) {
    return upper && lower && *upper < *lower;
}

bool CapabilityApplies(double n, double mean, double s, bool upper, bool lower) {
    return n > 1 && s > 0 && std::isfinite(mean) && std::isfinite(s) && (upper || lower);
}

CapabilityResult Capability(double n, double mean, double s, std::optional<double> upper,
                            std::optional<double> lower, double meanLow) {
    CapabilityResult r;
    if (!CapabilityApplies(n, mean, s, upper.has_value(), lower.has_value())) return r;
    if (!std::isfinite(meanLow)) meanLow = 0;
    const int df = static_cast<int>(n);
    // Distances of the limits to the mean, with the mean's low part: a limit near a mean of
    // 1e7 is exactly representable apart, but the double mean alone is off by up to 9e-10.
    const double toUpper = upper ? (*upper - mean) - meanLow : 0;
    const double toLower = lower ? (mean - *lower) + meanLow : 0;
    double pUpper = 0, pLower = 0;
    if (upper) {
        pUpper = toUpper >= 0 ? UpperTail(df, toUpper / s) : 1 - UpperTail(df, -toUpper / s);
    }
    if (lower) {
        pLower = toLower < 0 ? 1 - UpperTail(df, -toLower / s) : UpperTail(df, toLower / s);
    }
    r.percentOut = 100 * (pUpper + pLower);
    if (upper && lower) {
        r.cp = (*upper - *lower) / (6 * s);
        r.cpk = std::min(toUpper, toLower) / (3 * s);
    } else if (upper) {
        r.cpk = toUpper / (3 * s);
    } else {
        r.cpk = toLower / (3 * s);
    }
    return r;
}

void ComputeCapability(const DataTable& data, const ShownTables& tables, AnalysisState& analysis) {
    const int last = std::clamp(analysis.AnalysisExtent.columns, 0, MaxAnalysisColumns);
    for (int c = 1; c <= last; ++c) {
        ColumnResults& s = analysis.ColumnStats[c];
        const std::optional<double> upper = ReadLimit(data, tables, c, kUpperRow);
        const std::optional<double> lower = ReadLimit(data, tables, c, kLowerRow);
        s.tolerances = {ReadLimit(data, tables, c, kNominalRow), upper, lower};
        const double n = s.summary.n, mean = s.summary.mean.value_or(0);
        const double sd = s.summary.sd.value_or(0);
        s.capability.reset();
        if (TolerancesSwapped(upper, lower)) continue;
        if (!CapabilityApplies(n, mean, sd, upper.has_value(), lower.has_value())) continue;
        const CapabilityResult cap = Capability(n, mean, sd, upper, lower, s.summary.meanLow);
        s.capability = CapabilityResults{cap.percentOut, std::nullopt, cap.cpk};
        if (upper && lower) s.capability->cp = cap.cp;
    }
}

std::vector<std::uint8_t> SwappedToleranceColumns(const DataTable& data) {
    std::vector<std::uint8_t> swapped(data.Tolerances.size(), 0);
    for (std::size_t c = 1; c < data.Tolerances.size(); ++c) {
        const ToleranceEntry& upper = data.Tolerances[c][kUpperRow];
        const ToleranceEntry& lower = data.Tolerances[c][kLowerRow];
        swapped[c] = upper.set && lower.set && upper.value < lower.value;
    }
    return swapped;
}

std::string SwappedTolerancesMessage(const std::vector<std::uint8_t>& before,
                                     const std::vector<std::uint8_t>& now) {
    std::vector<int> columns;
    for (std::size_t c = 1; c < now.size(); ++c)
        if (now[c] && !(c < before.size() && before[c])) columns.push_back(static_cast<int>(c));
    if (columns.empty()) return {};
    std::string names;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) names += i + 1 == columns.size() ? " and " : ", ";
        names += ColumnLetters(columns[i]);
    }
    const bool one = columns.size() == 1;
    return "\"Max Tol.\" is below \"Min Tol.\" in column" + std::string(one ? " " : "s ") + names +
           ": no capability figures are shown for " + (one ? "it" : "them") +
           " until the tolerances are put right.";
}

} // namespace statrix
