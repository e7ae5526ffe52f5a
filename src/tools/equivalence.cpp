// TOST from the t-tests of meantests.cpp: the estimate, its standard error, degrees of freedom
// (real for Welch's) and 1 − 2α interval are theirs; the two one-sided p come from Student's t
// at the shifted statistics, as t.test(mu = L, alternative = "greater") and t.test(mu = U,
// alternative = "less") give them.
#include "tools/equivalence.h"

#include "tools/distributionpolicy.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>

namespace statrix::tools {

std::string CheckEquivalenceSettings(const EquivalenceSettings& s) {
    if (!std::isfinite(s.lower) || !std::isfinite(s.upper))
        return "The equivalence limits must be numbers.";
    if (!(s.lower < s.upper)) return "The lower equivalence limit must be below the upper one.";
    // Written as a negated condition so that a NaN α is refused too. Keeping α below 0.5 keeps the
    // confidence 1 − 2α of the interval above 0.
    if (!(s.alpha > 0 && s.alpha < 0.5))
        return "The significance level must lie between 0 and 50 %.";
    return {};
}

EquivalenceResult EquivalenceTest(EquivalenceDesign design, const DataColumn& a,
                                  const DataColumn& b, const EquivalenceSettings& settings) {
    EquivalenceResult out;
    out.design = design;
    out.settings = settings;
    out.message = CheckEquivalenceSettings(settings);
    if (!out.message.empty()) return out;
    // Each one-sided test at α corresponds to one end of this interval, so α = 0.05 asks the
    // t-tests for 90 %, not 95 %. The hypothesised value 0 passed below is not a limit; the shifts
    // by L and U come at tLower and tUpper.
    const TestSettings interval{1 - 2 * settings.alpha, Alternative::TwoSided};
    TTest t;
    switch (design) {
    case EquivalenceDesign::OneSample: {
        const OneSampleResult r = OneSampleTTest(a.Present(), 0, interval);
        out.message = r.message;
        out.first = r.sample;
        t = r.test;
        break;
    }
    case EquivalenceDesign::Paired: {
        const PairedResult r = PairedTTest(a, b, 0, interval);
        out.message = r.message;
        out.first = r.first;
        out.second = r.difference;
        t = r.test;
        break;
    }
    case EquivalenceDesign::Welch:
    case EquivalenceDesign::Pooled: {
        const TwoSampleResult r = TwoSampleTTest(a.Present(), b.Present(), 0, interval);
        out.message = r.message;
        out.first = r.first;
        out.second = r.second;
        t = design == EquivalenceDesign::Welch ? r.welch : r.pooled;
        break;
    }
    }
    // A refusal by the t-test leaves p at 1 and equivalent at false, so callers must look at the
    // message first.
    if (!out.message.empty()) return out;
    namespace bm = boost::math;
    const bm::students_t_distribution<double, QuietPolicy> dist(t.df);
    out.estimate = t.estimate;
    out.standardError = t.standardError;
    out.df = t.df;
    out.interval = t.interval;
    // With an estimate of 0.2, limits of −1 and 1 and a standard error of 0.4, tLower is 1.2/0.4 =
    // 3 and tUpper is −0.8/0.4 = −2.
    out.tLower = (t.estimate - settings.lower) / t.standardError;
    out.tUpper = (t.estimate - settings.upper) / t.standardError;
    out.pLower = bm::cdf(bm::complement(dist, out.tLower));
    out.pUpper = bm::cdf(dist, out.tUpper);
    // Both null hypotheses must be rejected, so the weaker of the two results decides.
    out.p = std::max(out.pLower, out.pUpper);
    out.equivalent = out.p < settings.alpha;
    return out;
}

} // namespace statrix::tools
