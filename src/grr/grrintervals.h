// Confidence intervals for the variance components of a balanced gauge study by the modified
// large-sample (MLS) method of Graybill & Wang (1980) and Ting, Burdick, Graybill, Jeyaratnam &
// Lu (1990), as Burdick & Larsen (1997) apply it to gauge studies (Burdick, Borror &
// Montgomery, "Design and Analysis of Gauge R&R Studies", ASA-SIAM 2005, chapters 3 and 4).
#pragma once

#include <initializer_list>
#include <optional>
#include <utility>

namespace statrix {

// A mean square with its degrees of freedom.
struct MeanSquareDf {
    double ms = 0;
    int df = 0;
};

// Bounds of a variance (never below 0).
struct VarianceInterval {
    double lower = 0;
    double upper = 0;
};

// Interval for c1 S1² + c2 S2² + c3 S3² (all c >= 0; terms with c = 0 ignored): the MLS interval
// of a sum of mean squares (Graybill & Wang 1980). Empty when a term with c > 0 has no degrees of
// freedom.
std::optional<VarianceInterval> MlsSum(std::initializer_list<std::pair<double, MeanSquareDf>> terms,
                                       double confidence);

// Interval for c1 S1² - c2 S2² (c1, c2 > 0): the MLS interval of a difference of two mean
// squares (Ting et al. 1990), lower bound set to 0 when it falls below.
std::optional<VarianceInterval> MlsDifference(double c1, MeanSquareDf s1, double c2,
                                              MeanSquareDf s2, double confidence);

// Interval for the share of the part variance in the total variance,
// rho_P = sigma_P² / (sigma_P² + gauge variance), of a balanced study in which
// sigma_P² = (S_P² - S_D²) / (o r) and the gauge variance is
// (c_O S_O² + c_D S_D² + c_E S_E²) / (p r): the ratio lambda = (S_P² - S_D²) / (c_O S_O² + c_D S_D²
// + c_E S_E²) bounded by F quantiles of S_P² against each mean square (the numerator and the
// terms of the denominator each scaled by the F quantile of the parts' mean square against it),
// then rho_P = p lambda / (p lambda + o); clipped to [0, 1]. S_E² may be absent (c_E = 0).
std::optional<VarianceInterval> PartShareInterval(MeanSquareDf part, MeanSquareDf operators,
                                                  MeanSquareDf denominator, MeanSquareDf error,
                                                  double cO, double cD, double cE, int parts,
                                                  int operators_, double confidence);

} // namespace statrix
