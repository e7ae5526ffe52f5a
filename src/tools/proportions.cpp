// Proportions test with the normal approximation to the binomial distribution (e.g. Fleiss,
// Statistical Methods for Rates and Proportions, 3rd ed., 2003, ch. 2 and 4); the sample sizes
// are the usual normal-approximation formulas for a power of 80 %.
// Choices of ours: samples below 1, negative events and events above the samples are refused
// with a message; equal proportions have no sample size; a z whose standard error is 0 (every
// sample all events or none) is not defined.
#include "tools/proportions.h"

#include "numeric/distributions.h"

#include <cmath>

namespace statrix::tools {

// Compares one proportion with a given value, or two with each other, and lays the outcome out as
// a grid. The counts are checked first, and a message ends the test at once. Otherwise the
// difference and its standard error come from one of two branches, which also work out the sample
// sizes, and a shared last step turns them into z and p. The grid writer relies on the message and
// the flags in the result to know which values to show.
const char* const kProportionRangeMessage = "Value must be between 0 and 1.";

namespace {

// An empty string means the counts are usable. Requiring at least one sample keeps the later
// division by n defined, and the bounds on events keep the proportion within 0 to 1, so p(1 - p)
// is never negative under a root.
std::string CheckCounts(long long samples, long long events) {
    if (samples < 1) return "The number of samples must be at least 1.";
    if (events < 0) return "The number of events cannot be negative.";
    if (events > samples) return "The number of events cannot exceed the number of samples.";
    return {};
}

} // namespace

ProportionsResult ProportionsTest(const ProportionsInput& in) {
    ProportionsResult out;
    out.message = CheckCounts(in.samples1, in.events1);
    if (out.message.empty() && in.twoProportions)
        out.message = CheckCounts(in.samples2, in.events2);
    if (!out.message.empty()) return out;
    const double n1 = static_cast<double>(in.samples1);
    out.p1 = static_cast<double>(in.events1) / n1;
    const double zb = NormalQuantile(0.2);
    const double za2 = NormalQuantile(0.025), za1 = NormalQuantile(0.05);
    double se = 0, difference = 0;
    if (in.twoProportions) {
        const double n2 = static_cast<double>(in.samples2);
        out.p2 = static_cast<double>(in.events2) / n2;
        difference = out.p1 - out.p2;
        se = std::sqrt(out.p1 * (1 - out.p1) / n1 + out.p2 * (1 - out.p2) / n2);
        if (difference != 0) {
            const double s = std::sqrt(out.p1 * (1 - out.p1) + out.p2 * (1 - out.p2));
            auto size = [&](double za) {
                return (za + zb) * s * (za + zb) * s / (difference * difference) + 1;
            };
            out.hasSampleSizes = true;
            out.sampleSizeTwoSided = size(za2);
            out.sampleSizeOneSided = size(za1);
            const double smaller = std::min(n1, n2);
            out.twoSidedShort = smaller < out.sampleSizeTwoSided;
            out.oneSidedShort = smaller < out.sampleSizeOneSided;
        }
    } else {
        const double p0 = in.p0;
        if (!(p0 > 0 && p0 < 1)) {
            out.message = kProportionRangeMessage;
            return out;
        }
        difference = out.p1 - p0;
        se = std::sqrt(p0 * (1 - p0) / n1);
        if (difference != 0) {
            auto size = [&](double za) {
                const double root =
                    (za * std::sqrt(p0 * (1 - p0)) + zb * std::sqrt(out.p1 * (1 - out.p1))) /
                    difference;
                return root * root + 1;
            };
            out.hasSampleSizes = true;
            out.sampleSizeTwoSided = size(za2);
            out.sampleSizeOneSided = size(za1);
            out.twoSidedShort = n1 < out.sampleSizeTwoSided;
            out.oneSidedShort = n1 < out.sampleSizeOneSided;
        }
    }
    if (se > 0) {
        out.hasZ = true;
        out.z = difference / se;
        out.pOneSided = NormalCdf(-std::fabs(out.z));
        out.pTwoSided = 2 * out.pOneSided;
    }
    return out;
}

} // namespace statrix::tools
