// Normal process capability (see capability.h).
//
// Definitions (AIAG, "Statistical Process Control", 2nd ed., 2005, ch. IV; Montgomery,
// "Introduction to Statistical Quality Control", 7th ed., ch. 8; ISO 22514-2:2017):
//   sigma within σw   R̄/d₂, S̄/c₄ or the pooled SD/c₄ of the subgroups; MR̄/d₂ of moving
//                     ranges of two for individual values (the control charts' estimates).
//   sigma overall s   the sample standard deviation of all values (n − 1), not divided by c₄.
//   Cp = (USL − LSL)/6σw, CPU = (USL − x̄)/3σw, CPL = (x̄ − LSL)/3σw, Cpk = min(CPL, CPU);
//   Pp, PPU, PPL, Ppk the same with s. With one limit Cpk (Ppk) is the one-sided index.
//   Cpm = min(USL − T, T − LSL)/(3τ) over the limits given, τ = √(s² + (x̄ − T)²): Montgomery's
//   Cp/√(1 + ξ²) for a target at the midpoint, and for a target off the midpoint the form of
//   Kotz and Johnson, "Process Capability Indices", 1993, sec. 3.2 (C*pm).
//   PPM expected: 10⁶ Φ((LSL − x̄)/σ) and 10⁶ Φ((x̄ − USL)/σ), each tail by erfc of its own side.
//   Z.bench = Φ⁻¹(1 − P(outside)), by the upper-tail quantile so that small shares keep their
//   digits.
// Confidence intervals at level 1 − α (Montgomery sec. 8.3.5):
//   Cp, Pp   chi-square: Ĉ √(χ²(α/2; ν)/ν) .. Ĉ √(χ²(1 − α/2; ν)/ν); lower bound Ĉ √(χ²(α; ν)/ν).
//   Cpk, Ppk Bissell (1990): Ĉ ∓ z(1 − α/2) √(1/(9n) + Ĉ²/(2ν)); lower bound with z(1 − α).
//   Cpm      Boyles (1991): chi-square with ν = n(1 + ξ²)²/(1 + 2ξ²), ξ = (x̄ − T)/s.
//   ν is n − 1 for s. For σw it is the degrees of freedom of a chi-distributed estimate with the
//   same relative variance, ν = σ²/(2 Var σ̂w) (Patnaik's approximation, Biometrika 37, 1950,
//   which gives Duncan's tabled ν ≈ 0.9 k(n − 1) for ranges of five): k²/(2 Σ (d₃/d₂)²) for R̄/d₂,
//   k²/(2 Σ (1 − c₄²)/c₄²) for S̄/c₄ (k subgroups of two or more), Σ(nᵢ − 1) for the pooled SD
//   (exact), and for MR̄/d₂ the variance of the mean of m = n − 1 moving ranges, whose
//   neighbours are correlated: Var MR̄ = σ²(m a + 2(m − 1) b)/m² with a = Var|x₂ − x₁|/σ² =
//   2 − 4/π and b = Cov(|x₂ − x₁|, |x₃ − x₂|)/σ² = 2√3/π + 1/3 − 4/π (from E|UV| =
//   2σᵤσᵥ(√(1 − ρ²) + ρ asin ρ)/π at ρ = −1/2), about 0.6 (n − 1) for long series. Using n − 1
//   for σw would make the within intervals too narrow (MR̄/d₂ carries only about 60 % of the
//   information of s), which these degrees of freedom avoid. In Bissell's term for the mean, n is
//   the number of values.
#include "capability/capability.h"

#include "numeric/numbertext.h"

#include "numeric/andersondarling.h"
#include "numeric/chartconstants.h"
#include "numeric/compensatedsum.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace statrix::capability {

namespace {

std::optional<double> Finite(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// Degrees of freedom of sigma within for its chi-square interval (see the header comment).
std::optional<double> WithinDegreesOfFreedom(const std::vector<spc::Subgroup>& groups,
                                             spc::SigmaMethod method, int n) {
    using std::numbers::pi;
    if (method == spc::SigmaMethod::MovingRange) {
        const double m = n - 1;
        if (m < 1) return std::nullopt;
        const double a = 2 - 4 / pi;
        const double b = 2 * std::sqrt(3.0) / pi + 1.0 / 3 - 4 / pi;
        const double varMean = (m * a + 2 * (m - 1) * b) / (m * m);
        const double d2squared = 4 / pi;
        return d2squared / (2 * varMean);
    }
    double k = 0, sum = 0, pooled = 0;
    for (const spc::Subgroup& g : groups) {
        const int ni = static_cast<int>(g.values.size());
        if (ni < 2) continue;
        ++k;
        pooled += ni - 1;
        if (method == spc::SigmaMethod::RBar) {
            const double r = D3(ni) / D2(ni);
            sum += r * r;
        } else if (method == spc::SigmaMethod::SBar) {
            const double c4 = C4(ni);
            sum += (1 - c4 * c4) / (c4 * c4);
        }
    }
    if (k == 0) return std::nullopt;
    if (method == spc::SigmaMethod::Pooled) return pooled;
    return Finite(k * k / (2 * sum));
}

struct Limits {
    std::optional<double> lsl, usl;
};

// Chi-square interval and lower bound of an index whose only random part is one sigma with ν
// degrees of freedom.
void ChiSquareInterval(double index, double nu, double alpha, std::optional<Interval>& interval,
                       std::optional<double>& bound) {
    if (!(nu > 0) || !std::isfinite(index)) return;
    const boost::math::chi_squared_distribution<double> chi(nu);
    const double lo = index * std::sqrt(boost::math::quantile(chi, alpha / 2) / nu);
    const double hi = index * std::sqrt(boost::math::quantile(chi, 1 - alpha / 2) / nu);
    const double lb = index * std::sqrt(boost::math::quantile(chi, alpha) / nu);
    if (std::isfinite(lo) && std::isfinite(hi)) interval = Interval{lo, hi};
    bound = Finite(lb);
}

// Bissell's normal approximation for Cpk (Ppk).
void BissellInterval(double index, double n, double nu, double alpha,
                     std::optional<Interval>& interval, std::optional<double>& bound) {
    if (!(nu > 0) || !std::isfinite(index)) return;
    const boost::math::normal_distribution<double> z;
    const double se = std::sqrt(1 / (9 * n) + index * index / (2 * nu));
    const double half = boost::math::quantile(z, 1 - alpha / 2) * se;
    if (std::isfinite(half)) interval = Interval{index - half, index + half};
    bound = Finite(index - boost::math::quantile(z, 1 - alpha) * se);
}

// The indices, intervals, expected PPM and Z.bench of one sigma.
void FillIndices(IndexSet& set, double mean, int n, const Limits& lim, double alpha,
                 const std::string& which, std::vector<std::string>& notes) {
    if (!set.sigma || !(*set.sigma > 0)) return;
    const double s = *set.sigma;
    if (lim.lsl && lim.usl) set.potential = Finite((*lim.usl - *lim.lsl) / (6 * s));
    if (lim.lsl) set.lower = Finite((mean - *lim.lsl) / (3 * s));
    if (lim.usl) set.upper = Finite((*lim.usl - mean) / (3 * s));
    if (set.lower && set.upper)
        set.k = std::min(*set.lower, *set.upper);
    else
        set.k = set.lower ? set.lower : set.upper;
    if (set.degreesOfFreedom) {
        if (set.potential)
            ChiSquareInterval(*set.potential, *set.degreesOfFreedom, alpha, set.potentialInterval,
                              set.potentialLowerBound);
        if (set.k)
            BissellInterval(*set.k, n, *set.degreesOfFreedom, alpha, set.kInterval,
                            set.kLowerBound);
    }
    const PercentileDistribution normal = NormalDistribution(mean, s);
    Ppm ppm;
    double below = 0, above = 0;
    if (lim.lsl) below = normal.below(*lim.lsl);
    if (lim.usl) above = normal.above(*lim.usl);
    ppm.below = 1e6 * below;
    ppm.above = 1e6 * above;
    ppm.total = ppm.below + ppm.above;
    set.expected = ppm;
    const double outside = below + above;
    if (outside > 0 && outside < 1) {
        set.zBench = Finite(boost::math::quantile(
            boost::math::complement(boost::math::normal_distribution<double>(), outside)));
    } else if (outside == 0) {
        notes.push_back("the expected share outside the limits with sigma " + which +
                        " is below the smallest number (the limits lie more than 37 sigma "
                        "away): no Z.bench " +
                        which);
    }
}

bool CheckInput(const CapabilityInput& in, CapabilityResult& r) {
    const auto fail = [&](std::string m) {
        r.message = std::move(m);
        return false;
    };
    if (!(in.confidence > 0 && in.confidence < 1))
        return fail("the confidence level must lie between 0 and 100 %");
    for (const auto& [value, name] :
         {std::pair{in.lsl, "lower tolerance limit"}, std::pair{in.usl, "upper tolerance limit"},
          std::pair{in.target, "target"}})
        if (value && !std::isfinite(*value))
            return fail(std::string("the ") + name + " is no finite number");
    if (!in.lsl && !in.usl)
        return fail("no tolerance limit: give the lower or the upper one (or both)");
    if (in.lsl && in.usl && !(*in.lsl < *in.usl))
        return fail("the lower tolerance limit " + GeneralNumberText(*in.lsl) +
                    " is not below the upper one " + GeneralNumberText(*in.usl) +
                    (*in.lsl > *in.usl ? " (are they swapped?)" : ""));
    if (in.sigma == spc::SigmaMethod::Known)
        return fail("capability estimates sigma within from the data; a known sigma is not used");
    return true;
}

} // namespace

const char* MethodName(Method method) {
    return method == Method::Nonparametric ? "nonparametric" : "normal";
}

std::optional<Method> MethodFromName(const std::string& name) {
    if (name == "normal") return Method::Normal;
    if (name == "nonparametric") return Method::Nonparametric;
    return std::nullopt;
}

CapabilityResult ComputeCapability(const CapabilityInput& in) {
    CapabilityResult r;
    r.column = in.column;
    r.method = in.method;
    r.lsl = in.lsl;
    r.usl = in.usl;
    r.target = in.target;
    r.confidence = in.confidence;
    r.notes = in.notes;
    r.chart.message = "no chart";
    if (!CheckInput(in, r)) return r;

    std::vector<spc::Subgroup> groups;
    for (const spc::Subgroup& g : in.subgroups)
        if (!g.values.empty()) groups.push_back(g);
    for (const spc::Subgroup& g : groups)
        for (double v : g.values) {
            if (!std::isfinite(v)) {
                r.message = "a value is no finite number";
                return r;
            }
            r.values.push_back(v);
        }
    r.n = static_cast<int>(r.values.size());
    r.subgroups = static_cast<int>(groups.size());
    r.groups = groups;
    if (r.n < 2) {
        r.message = "capability needs at least two values (" + std::to_string(r.n) + " given)";
        return r;
    }
    r.individuals = std::all_of(groups.begin(), groups.end(),
                                [](const spc::Subgroup& g) { return g.values.size() == 1; });
    spc::SigmaMethod method = in.sigma;
    if (method == spc::SigmaMethod::Automatic)
        method = r.individuals ? spc::SigmaMethod::MovingRange : spc::SigmaMethod::RBar;
    if (r.individuals && method != spc::SigmaMethod::MovingRange) {
        r.message = "the values stand one per subgroup: sigma within of single values comes from "
                    "the moving range (choose it, or give subgroups)";
        return r;
    }
    if (!r.individuals && method == spc::SigmaMethod::MovingRange) {
        r.message = "the moving range estimates sigma within of single values; subgroups take "
                    "R-bar, S-bar or the pooled standard deviation";
        return r;
    }
    r.sigmaMethod = method;

    // Compensated mean and corrected two-pass sum of squares: all digits of data with a large
    // mean and a small spread.
    const SampleMoments moments = TwoPassMoments(r.values.data(), r.values.size());
    r.mean = moments.mean;
    const double s = std::sqrt(moments.sumSquares / (r.n - 1));
    if (!std::isfinite(r.mean) || !std::isfinite(s)) {
        r.message = "the values are too large for the arithmetic of capability";
        return r;
    }
    const Limits lim{in.lsl, in.usl};
    const double alpha = 1 - in.confidence;

    // Sigma within and overall; a sigma of 0 leaves its indices empty.
    const std::optional<double> within = method == spc::SigmaMethod::MovingRange
                                             ? spc::MovingRangeSigmaWithin(r.values, 2)
                                             : spc::SubgroupSigmaWithin(groups, method);
    if (!within)
        r.notes.push_back("every subgroup has one value: no sigma within, no within indices");
    else if (!(*within > 0))
        r.notes.push_back("sigma within is 0 (the values do not vary within subgroups or from "
                          "value to value): no within indices");
    r.within.sigma = within;
    if (within) r.within.degreesOfFreedom = WithinDegreesOfFreedom(groups, method, r.n);
    r.overall.sigma = s;
    r.overall.degreesOfFreedom = r.n - 1;
    if (!(s > 0))
        r.notes.push_back("all values are equal (sigma overall is 0): no indices, no expected "
                          "PPM and no normality test");

    if (in.method == Method::Normal) {
        FillIndices(r.within, r.mean, r.n, lim, alpha, "within", r.notes);
        FillIndices(r.overall, r.mean, r.n, lim, alpha, "overall", r.notes);
    }

    // Cpm about the target, when the target lies inside the limits given.
    if (in.target && in.method == Method::Normal && s > 0) {
        const double t = *in.target;
        if ((lim.lsl && !(t > *lim.lsl)) || (lim.usl && !(t < *lim.usl))) {
            r.notes.push_back("the target " + GeneralNumberText(t) +
                              " does not lie inside the limits: no Cpm");
        } else {
            const double tau = std::hypot(s, r.mean - t);
            double distance = std::numeric_limits<double>::infinity();
            if (lim.lsl) distance = std::min(distance, t - *lim.lsl);
            if (lim.usl) distance = std::min(distance, *lim.usl - t);
            r.cpm = Finite(distance / (3 * tau));
            if (r.cpm) {
                const double xi = (r.mean - t) / s;
                const double nu = r.n * std::pow(1 + xi * xi, 2) / (1 + 2 * xi * xi);
                ChiSquareInterval(*r.cpm, nu, alpha, r.cpmInterval, r.cpmLowerBound);
            }
        }
    }

    // Observed parts per million: values strictly beyond a limit.
    int below = 0, above = 0;
    for (double v : r.values) {
        below += lim.lsl && v < *lim.lsl ? 1 : 0;
        above += lim.usl && v > *lim.usl ? 1 : 0;
    }
    r.observed.below = 1e6 * below / r.n;
    r.observed.above = 1e6 * above / r.n;
    r.observed.total = 1e6 * (below + above) / r.n;

    std::vector<double> sorted = r.values;
    std::sort(sorted.begin(), sorted.end());
    if (s > 0 && r.n >= kNormalityMinimumN) {
        NormalityTest t;
        t.a2 = AndersonDarlingStatistic(sorted.data(), sorted.size(), r.mean, s);
        t.p = AndersonDarlingP(AndersonDarlingModified(t.a2, r.n));
        if (std::isfinite(t.a2) && std::isfinite(t.p)) r.normality = t;
    }

    // The percentile method: the fitted normal distribution, or the empirical percentiles.
    if (in.method == Method::Normal && s > 0) {
        r.percentile = ComputePercentileCapability(NormalDistribution(r.mean, s), lim.lsl, lim.usl);
    } else if (in.method == Method::Nonparametric) {
        if (r.n < kNonparametricMinimumN)
            r.notes.push_back("the nonparametric method needs at least " +
                              std::to_string(kNonparametricMinimumN) + " values (" +
                              std::to_string(r.n) +
                              " given): the 0.135 % and 99.865 % points lie outside the data");
        else if (!(s > 0))
            ; // noted above
        else
            r.percentile =
                ComputePercentileCapability(EmpiricalDistribution(sorted), lim.lsl, lim.usl);
    }

    // The control chart of the report page, with the sigma within of the figures.
    spc::ChartInput chart;
    chart.column = in.column;
    chart.subgroups = groups;
    for (spc::Subgroup& g : chart.subgroups) g.stage.clear();
    chart.options.kind = r.individuals                      ? spc::ChartKind::IMR
                         : method == spc::SigmaMethod::SBar ? spc::ChartKind::XbarS
                                                            : spc::ChartKind::XbarR;
    chart.options.sigma = method;
    r.chart = spc::ComputeChart(chart);
    if (r.chart.Ok()) {
        const size_t flagged = spc::FlaggedPoints(r.chart).size();
        if (flagged > 0)
            r.notes.push_back("the control chart flags " + std::to_string(flagged) +
                              (flagged == 1 ? " point" : " points") +
                              ": the process may not be stable, which the capability figures "
                              "assume");
    }
    return r;
}

} // namespace statrix::capability
