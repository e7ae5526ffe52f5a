// The proportions test: one proportion against a given one, or two proportions against each
// other, with the normal approximation, and the sample sizes that would find the observed
// difference.
#pragma once

#include <string>

namespace statrix::tools {

struct ProportionsInput {
    bool twoProportions = true;
    long long samples1 = 60, events1 = 44; // N1, X1
    long long samples2 = 50, events2 = 42; // N2, X2 (two proportions)
    double p0 = 0.1;                       // the given proportion (one proportion)
};

struct ProportionsResult {
    std::string message; // a refused input: nothing below holds
    double p1 = 0;
    double p2 = 0; // two proportions
    bool hasZ = false;
    double z = 0;
    double pOneSided = 0, pTwoSided = 0; // with z
    bool hasSampleSizes = false;         // not with equal proportions
    double sampleSizeTwoSided = 0;       // za = Φ⁻¹(0.025)
    double sampleSizeOneSided = 0;       // za = Φ⁻¹(0.05)
    bool twoSidedShort = false;          // a sample is smaller than the size needed
    bool oneSidedShort = false;
};

extern const char* const kProportionRangeMessage; // "Value must be between 0 and 1."

// z = (p1 − p2)/√(p1(1 − p1)/N1 + p2(1 − p2)/N2), or (p1 − p0)/√(p0(1 − p0)/N1); p from the
// normal tail table, one-sided from |z| and twice that. Sample sizes with power 80 %:
// ((za + zb) s)²/(p1 − p2)² + 1 with s = √(p1(1 − p1) + p2(1 − p2)) for two proportions,
// ((za √(p0(1 − p0)) + zb √(p1(1 − p1)))/(p1 − p0))² + 1 for one.
ProportionsResult ProportionsTest(const ProportionsInput& input);

} // namespace statrix::tools
