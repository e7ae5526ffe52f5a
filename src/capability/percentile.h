// Capability by the percentile method of ISO 22514-2 (2017, the "M3/M4" percentile indices):
// the process spread is the distance from the 0.135 % to the 99.865 % point of the process
// distribution and its location the median, whatever the distribution:
//   Pp  = (USL − LSL) / (X₀.₉₉₈₆₅ − X₀.₀₀₁₃₅)
//   PPU = (USL − X₀.₅) / (X₀.₉₉₈₆₅ − X₀.₅),  PPL = (X₀.₅ − LSL) / (X₀.₅ − X₀.₀₀₁₃₅)
//   Ppk = min(PPL, PPU), with one limit the one index there is.
// A distribution enters through its quantile function and its tail shares, so a fitted
// non-normal distribution or a transformation plugs in as these functions. For the normal
// distribution the figures are those of sigma overall (X₀.₉₉₈₆₅ − X₀.₀₀₁₃₅ = 6σ).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace statrix::capability {

// The distribution the percentile method reads: its quantile function on (0, 1) and the shares
// of the population below and above a value (each accurate far in its own tail, rather than
// one minus the other). A quantile that the distribution cannot give is NaN.
struct PercentileDistribution {
    std::string name; // "normal", "nonparametric", ...
    std::function<double(double)> quantile;
    std::function<double(double)> below; // P(X < x)
    std::function<double(double)> above; // P(X > x)
};

struct PercentileCapability {
    std::string distribution;
    double low = 0;    // X₀.₀₀₁₃₅
    double median = 0; // X₀.₅
    double high = 0;   // X₀.₉₉₈₆₅
    std::optional<double> pp, ppl, ppu, ppk;
    // Expected parts per million outside the limits from the distribution's tails.
    double ppmBelow = 0, ppmAbove = 0, ppmTotal = 0;
};

constexpr double kLowPercentile = 0.00135;
constexpr double kHighPercentile = 0.99865;

// The percentile indices of `d` against the limits (at least one given, LSL < USL). Empty when
// a percentile is not finite or the spread is not positive; an index whose denominator is not
// positive is empty.
std::optional<PercentileCapability> ComputePercentileCapability(const PercentileDistribution& d,
                                                                std::optional<double> lsl,
                                                                std::optional<double> usl);

// The normal distribution with mean `mean` and standard deviation `sd` > 0; its tails by erfc.
PercentileDistribution NormalDistribution(double mean, double sd);

// The empirical distribution of `sorted` (ascending): quantiles by the plotting positions
// p = i/(n + 1) (Hyndman and Fan's type 6, the Weibull plotting position) with linear
// interpolation, NaN outside the data (p below 1/(n + 1) or above n/(n + 1)); tail shares the
// observed fractions strictly below and strictly above x.
PercentileDistribution EmpiricalDistribution(std::vector<double> sorted);

} // namespace statrix::capability
