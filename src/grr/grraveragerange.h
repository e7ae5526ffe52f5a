// The Average and Range method of a crossed gauge study (AIAG, "Measurement Systems Analysis",
// 4th ed., 2010, chapter III section B), with its constants K₁, K₂, K₃ computed from d₂*.
#pragma once

#include "grr/grrreml.h"

#include <optional>
#include <vector>

namespace statrix {

// d₂*(m, g): the divisor that turns the average of g ranges of m values into an estimate of σ
// in Duncan's table ("Quality Control and Industrial Statistics", 5th ed., table D3) and the
// manual's appendix C: the square root of the second moment of R̄/σ, d₂*² = d₂² + d₃²/g
// (Patnaik 1950: R̄/σ is distributed about as d₂* χ_ν/√ν). The table stops at g = 15 and gives
// d₂ itself for more ranges; so does this function. NaN for m < 2 or g < 1.
double D2Star(int m, int g);

// K₁ = 1/d₂*(trials, parts × operators), K₂ = 1/d₂*(operators, 1), K₃ = 1/d₂*(parts, 1).
struct AverageRangeConstants {
    double k1 = 0;
    double k2 = 0;
    double k3 = 0;
};
AverageRangeConstants AverageRangeConstantsOf(int parts, int operators, int trials);

// The study's figures: the average range R̄̄ (of each operator's average range over the parts),
// the difference of the largest and smallest operator average, the range of the part averages,
// and the standard deviations EV = R̄̄ K₁, AV = √((X̄_diff K₂)² − EV²/(n r)) (0 when negative),
// PV = R_p K₃.
struct AverageRangeResult {
    AverageRangeConstants k;
    double averageRange = 0;
    double operatorDifference = 0;
    double partRange = 0;
    double ev = 0;
    double av = 0;
    double pv = 0;
};

// Empty unless every part is measured by every operator the same number of times, with at least
// two parts, two operators and two trials.
std::optional<AverageRangeResult> AverageAndRange(const std::vector<CrossedObservation>& data,
                                                  int parts, int operators);

} // namespace statrix
