// One- and two-sample t-tests and intervals (e.g. Snedecor and Cochran, Statistical Methods,
// 8th ed., ch. 4-6): t = (estimate − μ0)/SE with Student's t; Welch's test with the
// Welch–Satterthwaite degrees of freedom (Welch 1947, Biometrika 34, 28-35), kept real as R's
// t.test keeps them; the interval for σ from the chi-square distribution and the interval for a
// ratio of variances from the F distribution. The quantiles and tails of real degrees of freedom
// are Boost.Math's.
#include "tools/meantests.h"

#include "tools/distributionpolicy.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix::tools {

namespace {

// Computes t-tests with their intervals, and intervals for the spread, from raw values. Each
// public test first has CheckConfidence accept the level, then reduces its data through
// Statistics, refuses samples too small or without spread, and only then divides by a standard
// error. StudentTest turns any estimate, standard error and degrees of freedom into t, p and
// interval, so the tests differ just in how they form those three. No state is kept between calls.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

SampleStatistics Statistics(const std::vector<double>& values) {
    const GroupSummary s = Summarise(values);
    return {s.n, s.mean, s.sd};
}

// The test of `estimate` with standard error `se` and df degrees of freedom against `mu0`.
TTest StudentTest(double estimate, double se, double df, double mu0, const TestSettings& s) {
    namespace bm = boost::math;
    // Needs df and se above 0, which the callers ensure by checking counts and spread first.
    const bm::students_t_distribution<double, QuietPolicy> dist(df);
    TTest out;
    out.estimate = estimate;
    out.standardError = se;
    out.df = df;
    out.t = (estimate - mu0) / se;
    const double alpha = 1 - s.confidence;
    switch (s.alternative) {
    case Alternative::TwoSided: {
        // Taking the upper tail through the complement keeps the digits of a very small p, which 1
        // - cdf would lose.
        out.p = 2 * bm::cdf(bm::complement(dist, std::fabs(out.t)));
        const double q = bm::quantile(bm::complement(dist, alpha / 2));
        out.interval = {estimate - q * se, estimate + q * se};
        break;
    }
    case Alternative::Less:
        out.p = bm::cdf(dist, out.t);
        // The whole alpha lies in one tail here: at 95 % and large df the multiplier is about
        // 1.645, against 1.96 for the two-sided interval.
        out.interval = {-kInfinity, estimate + bm::quantile(bm::complement(dist, alpha)) * se};
        break;
    case Alternative::Greater:
        out.p = bm::cdf(bm::complement(dist, out.t));
        out.interval = {estimate - bm::quantile(bm::complement(dist, alpha)) * se, kInfinity};
        break;
    }
    // Doubling a tail near 0.5, as at t = 0, may round to just above 1.
    out.p = std::min(1.0, out.p);
    return out;
}

SpreadInterval Spread(const SampleStatistics& s, double confidence) {
    namespace bm = boost::math;
    // At least 2 values are required, since the chi-square distribution needs positive degrees of
    // freedom.
    const double df = s.n - 1;
    const bm::chi_squared_distribution<double, QuietPolicy> chi(df);
    const double alpha = 1 - confidence;
    const double ss = df * s.sd * s.sd;
    SpreadInterval out;
    // Dividing by the larger quantile gives the lower end. With n = 10, sd = 2 and 95 %, ss = 36
    // and the quantiles 19.02 and 2.70 give a variance from 1.89 to 13.33, so an sd from 1.38 to
    // 3.65.
    out.variance = {ss / bm::quantile(bm::complement(chi, alpha / 2)),
                    ss / bm::quantile(chi, alpha / 2)};
    out.sd = {std::sqrt(out.variance.lower), std::sqrt(out.variance.upper)};
    return out;
}

} // namespace

std::string CheckConfidence(double confidence) {
    // Written as a negated condition so that a NaN level is refused too.
    if (!(confidence > 0 && confidence < 1))
        return "The confidence level must lie between 0 and 100 %.";
    return {};
}

OneSampleResult OneSampleTTest(const std::vector<double>& values, double mu0,
                               const TestSettings& settings) {
    OneSampleResult out;
    out.message = CheckConfidence(settings.confidence);
    if (!out.message.empty()) return out;
    // Filled before the checks, so a sample refused for its size or spread still reports its
    // statistics.
    out.sample = Statistics(values);
    out.hypothesisedMean = mu0;
    if (out.sample.n < 2) {
        out.message = "The test needs at least 2 values.";
    } else if (!(out.sample.sd > 0) || !std::isfinite(out.sample.sd)) {
        out.message = "The values are all equal: they have no spread to test against.";
    } else {
        const double se = out.sample.sd / std::sqrt(static_cast<double>(out.sample.n));
        out.test = StudentTest(out.sample.mean, se, out.sample.n - 1, mu0, settings);
        out.spread = Spread(out.sample, settings.confidence);
    }
    return out;
}

PairedResult PairedTTest(const DataColumn& a, const DataColumn& b, double mu0,
                         const TestSettings& settings) {
    PairedResult out;
    out.message = CheckConfidence(settings.confidence);
    if (!out.message.empty()) return out;
    std::vector<double> x, y, d;
    // The shortest of the four vectors bounds the loop, which keeps every index valid; further
    // rows of a longer column have no partner.
    const std::size_t rows =
        std::min({a.values.size(), a.valid.size(), b.values.size(), b.valid.size()});
    for (std::size_t r = 0; r < rows; ++r)
        if (a.valid[r] && b.valid[r]) {
            x.push_back(a.values[r]);
            y.push_back(b.values[r]);
            d.push_back(a.values[r] - b.values[r]);
        }
    // Both summaries use the paired rows alone, so they describe the same rows as the differences.
    out.first = Statistics(x);
    out.second = Statistics(y);
    out.difference = Statistics(d);
    out.hypothesisedDifference = mu0;
    if (d.size() < 2) {
        out.message = "The paired test needs at least 2 rows in which both columns hold a value.";
    } else if (!(out.difference.sd > 0) || !std::isfinite(out.difference.sd)) {
        out.message = "The differences are all equal: they have no spread to test against.";
    } else {
        // Pairs (5, 4), (7, 5), (9, 6) differ by 1, 2, 3: mean 2, sd 1, se 0.577, and against mu0
        // = 0 t = 3.46 with 2 degrees of freedom.
        const double se = out.difference.sd / std::sqrt(static_cast<double>(d.size()));
        out.test = StudentTest(out.difference.mean, se, out.difference.n - 1, mu0, settings);
    }
    return out;
}

TwoSampleResult TwoSampleTTest(const std::vector<double>& a, const std::vector<double>& b,
                               double mu0, const TestSettings& settings) {
    TwoSampleResult out;
    out.message = CheckConfidence(settings.confidence);
    if (!out.message.empty()) return out;
    out.first = Statistics(a);
    out.second = Statistics(b);
    out.hypothesisedDifference = mu0;
    const SampleStatistics &s1 = out.first, &s2 = out.second;
    if (s1.n < 2 || s2.n < 2) {
        out.message = "Each sample needs at least 2 values.";
        return out;
    }
    const bool spread1 = s1.sd > 0 && std::isfinite(s1.sd);
    const bool spread2 = s2.sd > 0 && std::isfinite(s2.sd);
    // One constant sample is accepted, because the other still makes both standard errors
    // positive.
    if (!spread1 && !spread2) {
        out.message = "The values of both samples are all equal: they have no spread.";
        return out;
    }
    // The counts become doubles so that 1 / n1 below is not an integer division, which would give
    // 0.
    const double n1 = s1.n, n2 = s2.n;
    const double difference = s1.mean - s2.mean;
    const double v1 = s1.sd * s1.sd / n1, v2 = s2.sd * s2.sd / n2;
    // Two samples of 10 with equal variances give 18, the pooled value; if the second has no
    // spread, v2 = 0 and the result is n1 - 1.
    const double welchDf = (v1 + v2) * (v1 + v2) / (v1 * v1 / (n1 - 1) + v2 * v2 / (n2 - 1));
    out.welch = StudentTest(difference, std::sqrt(v1 + v2), welchDf, mu0, settings);
    const double pooledDf = n1 + n2 - 2;
    // Variances are weighted by their degrees of freedom: n = 3 with sd 2 and n = 5 with sd 1 give
    // (8 + 4) / 6 = 2, so 1.414.
    out.pooledSd = std::sqrt(((n1 - 1) * s1.sd * s1.sd + (n2 - 1) * s2.sd * s2.sd) / pooledDf);
    out.pooled =
        StudentTest(difference, out.pooledSd * std::sqrt(1 / n1 + 1 / n2), pooledDf, mu0, settings);
    out.firstSpread = Spread(s1, settings.confidence);
    out.secondSpread = Spread(s2, settings.confidence);
    // A constant sample would make the ratio 0 or divide by 0, so variances then stays empty.
    if (spread1 && spread2) {
        namespace bm = boost::math;
        VarianceRatio v;
        v.ratio = s1.sd * s1.sd / (s2.sd * s2.sd);
        v.df1 = s1.n - 1;
        v.df2 = s2.n - 1;
        const bm::fisher_f_distribution<double, QuietPolicy> f(v.df1, v.df2);
        const double lower = bm::cdf(f, v.ratio), upper = bm::cdf(bm::complement(f, v.ratio));
        v.p = std::min(1.0, 2 * std::min(lower, upper));
        const double alpha = 1 - settings.confidence;
        // For two samples of 10 and a ratio of 2 at 95 %, the quantiles 4.03 and its reciprocal
        // give 0.50 to 8.05.
        v.interval = {v.ratio / bm::quantile(bm::complement(f, alpha / 2)),
                      v.ratio / bm::quantile(f, alpha / 2)};
        // Squaring extreme sds can overflow or underflow; a ratio that is not finite is dropped
        // while the t-tests remain.
        if (std::isfinite(v.ratio)) out.variances = v;
    }
    return out;
}

} // namespace statrix::tools
