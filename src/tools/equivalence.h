// Equivalence by two one-sided tests (TOST; Schuirmann 1987, J. Pharmacokin. Biopharm. 15,
// 657-680): the mean, the mean of paired differences or the difference of two means lies within
// typed equivalence limits when both H0: θ ≤ L (against θ > L) and H0: θ ≥ U (against θ < U)
// are rejected at α, which is when the 1 − 2α interval of θ lies within (L, U).
#pragma once

#include "tools/meantests.h"
#include "tools/multicolumn.h"

#include <string>
#include <vector>

namespace statrix::tools {

// What the tested quantity θ is: the mean of one sample, the mean of A − B row by row, or the
// difference of two means with Welch's or the pooled standard error.
enum class EquivalenceDesign { OneSample, Paired, Welch, Pooled };

// The equivalence limits L < U of θ and the significance level α of each one-sided test
// (0 < α < 0.5).
struct EquivalenceSettings {
    double lower = 0;
    double upper = 0;
    double alpha = 0.05;
};

struct EquivalenceResult {
    std::string message; // a refused input
    EquivalenceDesign design = EquivalenceDesign::OneSample;
    SampleStatistics first, second; // second: of the second sample (Paired: of the differences)
    EquivalenceSettings settings;
    double estimate = 0, standardError = 0, df = 0;
    double tLower = 0, tUpper = 0; // (θ̂ − L)/SE and (θ̂ − U)/SE
    double pLower = 1, pUpper = 1; // P(T ≥ tLower) and P(T ≤ tUpper)
    double p = 1;                  // the larger of the two: the TOST p
    Interval interval;             // two-sided at 1 − 2α
    bool equivalent = false;       // p < α
};

// The message for limits that are not finite with L < U or an α outside (0, 0.5), or empty.
std::string CheckEquivalenceSettings(const EquivalenceSettings& settings);

// TOST of the first column's mean (OneSample), of A − B over the rows where both hold a value
// (Paired), or of mean(A) − mean(B) (Welch, Pooled). `b` is not read for OneSample.
EquivalenceResult EquivalenceTest(EquivalenceDesign design, const DataColumn& a,
                                  const DataColumn& b, const EquivalenceSettings& settings);

} // namespace statrix::tools
