// Process capability of one column of measurements against its tolerance limits: the typed
// input (the values in their subgroups as the control charts read them, the limits, the target,
// the sigma within method, the confidence level and the method of the capability figures) and
// the result record (sigma within and overall, the within and overall indices with their
// confidence intervals, PPM observed and expected, Z.bench, the percentile-method figures and
// the control chart the report page shows). Everything a figure needs that the data or the limits
// do not give is left empty and a note says why.
#pragma once

#include "capability/percentile.h"
#include "spc/chart.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix::capability {

// How the capability figures are computed: from the normal distribution (within and overall
// indices), or from the empirical percentiles of the data (overall only, large samples).
enum class Method { Normal, Nonparametric };
const char* MethodName(Method method); // "normal", "nonparametric"
std::optional<Method> MethodFromName(const std::string& name);

struct CapabilityInput {
    std::string column; // the data column's name, for titles and reports
    // The values in their subgroups, in data order; a subgroup of one value each for individual
    // data (sigma within from moving ranges of two).
    std::vector<spc::Subgroup> subgroups;
    std::optional<double> lsl; // lower tolerance limit; either limit may be absent
    std::optional<double> usl;
    std::optional<double> target;                         // for Cpm
    spc::SigmaMethod sigma = spc::SigmaMethod::Automatic; // MR-bar for single values, R-bar
    double confidence = 0.95;                             // of the intervals, 0 < level < 1
    Method method = Method::Normal;
    std::vector<std::string> notes; // what the reading of the data left out, passed on
};

struct Interval {
    double lower = 0;
    double upper = 0;
};

// Parts per million below the lower limit, above the upper one and in total; a side without its
// limit is 0 when the other side is given.
struct Ppm {
    double below = 0;
    double above = 0;
    double total = 0;
};

// The indices of one sigma: Cp, CPL, CPU, Cpk with sigma within; Pp, PPL, PPU, Ppk with sigma
// overall. `potential` needs both limits, `lower` the LSL, `upper` the USL, `k` either.
struct IndexSet {
    std::optional<double> sigma;
    std::optional<double> degreesOfFreedom;    // of sigma for its chi-square intervals
    std::optional<double> potential;           // Cp or Pp
    std::optional<double> lower;               // CPL or PPL
    std::optional<double> upper;               // CPU or PPU
    std::optional<double> k;                   // Cpk or Ppk
    std::optional<Interval> potentialInterval; // two-sided at the confidence level
    std::optional<Interval> kInterval;
    std::optional<double> potentialLowerBound; // one-sided lower bound at the confidence level
    std::optional<double> kLowerBound;
    std::optional<Ppm> expected;  // from the normal tails at this sigma
    std::optional<double> zBench; // the normal quantile of the expected share within the limits
};

struct NormalityTest {
    double a2 = 0; // Anderson-Darling A² with estimated mean and variance
    double p = 0;  // of the modified statistic A*²
};

struct CapabilityResult {
    std::string message; // why there is no result; empty when there is one
    std::string column;
    Method method = Method::Normal;
    int n = 0;         // values
    int subgroups = 0; // subgroups as read (n for individual data)
    bool individuals = true;
    double mean = 0;
    std::optional<double> lsl, usl, target;
    double confidence = 0.95;
    spc::SigmaMethod sigmaMethod = spc::SigmaMethod::Automatic; // the one used for sigma within

    IndexSet within;  // Cp, CPL, CPU, Cpk
    IndexSet overall; // Pp, PPL, PPU, Ppk
    std::optional<double> cpm;
    std::optional<Interval> cpmInterval;
    std::optional<double> cpmLowerBound;
    Ppm observed;
    // The percentile method (ISO 22514-2) with the normal distribution fitted or the empirical
    // percentiles; empty when its percentiles cannot be had.
    std::optional<PercentileCapability> percentile;
    std::optional<NormalityTest> normality;

    // The control chart of the data (I-MR, or Xbar-R / Xbar-S after the sigma method) for the
    // report page; its message says why there is none.
    spc::ChartResult chart;
    std::vector<double> values;        // all values in data order
    std::vector<spc::Subgroup> groups; // the values in their subgroups, for the report page
    std::vector<std::string> notes;

    bool Ok() const { return message.empty(); }
};

// Sample size from which the empirical 0.135 % and 99.865 % points lie inside the data.
constexpr int kNonparametricMinimumN = 740;

CapabilityResult ComputeCapability(const CapabilityInput& input);

} // namespace statrix::capability
