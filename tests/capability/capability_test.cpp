// Normal capability against an independent computation from the textbook formulas
// (tests/data/capability_reference.R, R 4.x: qchisq, qnorm, pnorm; d₂, d₃, c₄ by numerical
// integration) on the example study's bore and shaft columns (examples/basic-study.statrix), a
// published example with its printed intervals, the percentile method, far tails, and the
// refusals and defined results of bad input.
#include "capability/capability.h"
#include "numeric/chartconstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace statrix::capability {
namespace {

const std::vector<double> kBore = {25.014, 25.024, 25.015, 25.028, 25.014, 25.017, 25.029,
                                   25.014, 25.028, 25.017, 25.019, 25.012, 25.034, 25.032,
                                   25.016, 25.008, 25.027, 25.029, 25.012, 25.02,  25.028,
                                   25.016, 25.031, 25.015, 25.019};
const std::vector<double> kShaft = {24.974, 24.97,  24.974, 24.977, 24.979, 24.979, 24.976,
                                    24.976, 24.977, 24.978, 24.978, 24.983, 24.974, 24.972,
                                    24.989, 24.978, 24.979, 24.978, 24.98,  24.993, 24.979,
                                    24.985, 24.986, 24.978, 24.974};

// The values in consecutive subgroups of `size` (1: individual values).
CapabilityInput Input(const std::vector<double>& x, int size) {
    CapabilityInput in;
    in.column = "x";
    for (size_t i = 0; i < x.size(); ++i) {
        if (i % size == 0) in.subgroups.push_back({});
        in.subgroups.back().values.push_back(x[i]);
        in.subgroups.back().rows.push_back(static_cast<int>(i) + 1);
    }
    return in;
}

// A figure of the result by name: "within.k.lo" is the lower end of Cpk's interval.
std::optional<double> Field(const CapabilityResult& r, const std::string& name) {
    const auto dot = name.find('.');
    const std::string set = name.substr(0, dot), key = name.substr(dot + 1);
    if (set == "cpm") {
        if (key == "value") return r.cpm;
        if (!r.cpmInterval) return std::nullopt;
        return key == "lo" ? r.cpmInterval->lower : r.cpmInterval->upper;
    }
    const IndexSet& s = set == "within" ? r.within : r.overall;
    const auto end = [](const std::optional<Interval>& i, bool lo) -> std::optional<double> {
        if (!i) return std::nullopt;
        return lo ? i->lower : i->upper;
    };
    const std::map<std::string, std::function<std::optional<double>()>> fields = {
        {"sigma", [&] { return s.sigma; }},
        {"df", [&] { return s.degreesOfFreedom; }},
        {"potential", [&] { return s.potential; }},
        {"lower", [&] { return s.lower; }},
        {"upper", [&] { return s.upper; }},
        {"k", [&] { return s.k; }},
        {"potential.lo", [&] { return end(s.potentialInterval, true); }},
        {"potential.hi", [&] { return end(s.potentialInterval, false); }},
        {"potential.bound", [&] { return s.potentialLowerBound; }},
        {"k.lo", [&] { return end(s.kInterval, true); }},
        {"k.hi", [&] { return end(s.kInterval, false); }},
        {"k.bound", [&] { return s.kLowerBound; }},
        {"ppm.below",
         [&]() -> std::optional<double> {
             if (!s.expected) return std::nullopt;
             return s.expected->below;
         }},
        {"ppm.above",
         [&]() -> std::optional<double> {
             if (!s.expected) return std::nullopt;
             return s.expected->above;
         }},
        {"zbench", [&] { return s.zBench; }},
    };
    return fields.at(key)();
}

struct Expected {
    const char* field;
    double value; // NaN: not computed
};

struct ReferenceCase {
    const char* name;
    const std::vector<double>* values;
    int subgroupSize;
    spc::SigmaMethod sigma;
    std::optional<double> lsl, usl, target;
    double confidence;
    std::vector<Expected> expected;
};

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Relative tolerance: the indices are a few operations on sums of 25 values (1e-13); the
// intervals rest on chi-square and normal quantiles, R's and Boost's agreeing to about 1e-12, and
// within sigma's on d₂, d₃ and c₄ (1e-13, spc constants); the expected PPM on erfc against pnorm.
constexpr double kTolerance = 1e-11;

const ReferenceCase kCases[] = {
    {"bore in subgroups of 5, R-bar/d2",
     &kBore,
     5,
     spc::SigmaMethod::RBar,
     25.0,
     25.05,
     25.025,
     0.95,
     {{"within.sigma", 0.0075668691516022025},
      {"within.df", 18.114361843785918},
      {"within.lower", 0.9127509050694369},
      {"within.upper", 1.2898333253104313},
      {"within.k", 0.9127509050694369},
      {"within.potential", 1.1012921151899342},
      {"within.potential.lo", 0.74580997103139968},
      {"within.potential.hi", 1.4563748369351694},
      {"within.potential.bound", 0.79641318954135842},
      {"within.k.lo", 0.58808003065754688},
      {"within.k.hi", 1.2374217794813269},
      {"within.k.bound", 0.64027851804890412},
      {"within.ppm.below", 3088.3296052420878},
      {"within.ppm.above", 54.529396063960846},
      {"within.zbench", 2.7324920939817243},
      {"overall.sigma", 0.0074973328590905676},
      {"overall.df", 24},
      {"overall.lower", 0.92121649078078904},
      {"overall.upper", 1.3017962765473223},
      {"overall.potential", 1.1115063836640557},
      {"overall.potential.lo", 0.79898260565989376},
      {"overall.potential.hi", 1.4234964123425788},
      {"overall.potential.bound", 0.84431894181659939},
      {"overall.k.lo", 0.62968582671677831},
      {"overall.k.hi", 1.2127471548447999},
      {"overall.k.bound", 0.67655624501316614},
      {"overall.ppm.below", 2857.9453076382342},
      {"overall.ppm.above", 47.036999493397815},
      {"overall.zbench", 2.758318010138662},
      {"cpm.value", 0.96529010662226367},
      {"cpm.lo", 0.70732306377624254},
      {"cpm.hi", 1.2227851994022698}}},
    {"bore in subgroups of 5, S-bar/c4",
     &kBore,
     5,
     spc::SigmaMethod::SBar,
     25.0,
     25.05,
     std::nullopt,
     0.95,
     {{"within.sigma", 0.0084615293280822096},
      {"within.df", 18.972670248176176},
      {"within.potential", 0.9848495479034387},
      {"within.potential.lo", 0.6740715856301196},
      {"within.potential.hi", 1.2952388270842403},
      {"within.k.lo", 0.52551597647405757},
      {"within.k.hi", 1.1069706341307175},
      {"within.zbench", 2.4353952954247888},
      {"cpm.value", kNone}}},
    {"bore in subgroups of 5, pooled SD",
     &kBore,
     5,
     spc::SigmaMethod::Pooled,
     25.0,
     25.05,
     std::nullopt,
     0.95,
     {{"within.sigma", 0.0081598573769807049},
      {"within.df", 20},
      {"within.potential.bound", 0.75223285071230261},
      {"within.k", 0.84642002275075356},
      {"within.k.bound", 0.60048763922840354},
      {"within.ppm.below", 5554.3605949608454}}},
    {"bore as individuals, MR-bar/d2",
     &kBore,
     1,
     spc::SigmaMethod::Automatic,
     25.0,
     25.05,
     std::nullopt,
     0.95,
     {{"within.sigma", 0.009563865570510633},
      {"within.df", 14.709598617720697},
      {"within.potential", 0.87133526416646601},
      {"within.potential.lo", 0.56004848189482248},
      {"within.potential.hi", 1.1825126705807838},
      {"within.k", 0.72216266694118247},
      {"within.k.lo", 0.43032141101933402},
      {"within.k.hi", 1.0140039228630309},
      {"within.ppm.below", 15136.957900394817},
      {"within.ppm.above", 1101.0682155785466},
      {"within.zbench", 2.1385016268859762},
      {"overall.k", 0.92121649078078904}}},
    {"shaft as individuals, USL only, target, 90 %",
     &kShaft,
     1,
     spc::SigmaMethod::MovingRange,
     std::nullopt,
     24.995,
     24.98,
     0.90,
     {{"within.sigma", 0.004135725652112677},
      {"within.potential", kNone},
      {"within.potential.lo", kNone},
      {"within.lower", kNone},
      {"within.upper", 1.3185916552632948},
      {"within.k", 1.3185916552632948},
      {"within.k.lo", 0.90395552576906191},
      {"within.k.hi", 1.7332277847575277},
      {"within.k.bound", 0.99553702463969984},
      {"within.ppm.below", 0},
      {"within.ppm.above", 38.143473435595745},
      {"within.zbench", 3.9557749657898844},
      {"overall.potential", kNone},
      {"overall.k", 1.0432663614375748},
      {"overall.k.lo", 0.77239166648748925},
      {"overall.k.hi", 1.3141410563876603},
      {"overall.k.bound", 0.83222029406009124},
      {"overall.ppm.above", 874.62950115320166},
      {"overall.zbench", 3.1297990843127241},
      {"cpm.value", 0.92572065626613198},
      {"cpm.lo", 0.70815189932872846},
      {"cpm.hi", 1.1356629467929453}}},
};

TEST(NormalCapability, AgreesWithTheReferenceComputation) {
    for (const ReferenceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CapabilityInput in = Input(*c.values, c.subgroupSize);
        in.sigma = c.sigma;
        in.lsl = c.lsl;
        in.usl = c.usl;
        in.target = c.target;
        in.confidence = c.confidence;
        const CapabilityResult r = ComputeCapability(in);
        ASSERT_TRUE(r.Ok()) << r.message;
        for (const Expected& e : c.expected) {
            const std::optional<double> got = Field(r, e.field);
            if (std::isnan(e.value)) {
                EXPECT_FALSE(got) << e.field << " = " << *got;
                continue;
            }
            ASSERT_TRUE(got) << e.field << " not computed";
            const double err = std::fabs(*got - e.value) / std::max(std::fabs(e.value), 1e-300);
            EXPECT_LE(e.value == 0 ? std::fabs(*got) : err, kTolerance)
                << e.field << ": computed " << *got << ", reference " << e.value;
        }
    }
}

TEST(NormalCapability, PublishedIntervalsOfMontgomery) {
    // Montgomery, "Introduction to Statistical Quality Control", 7th ed., sec. 8.3.5: a sample of
    // n = 20 with estimated Cp = 1.33 gives 0.91 <= Cp <= 1.75 and, with Cpk = 1.33,
    // 0.88 <= Cpk <= 1.78 at 95 %. The values 1..20 with limits at the mean -+ 3.99 s carry
    // these estimates (as Pp and Ppk, both from the sample standard deviation).
    std::vector<double> x;
    for (int i = 1; i <= 20; ++i) x.push_back(i);
    CapabilityInput in = Input(x, 1);
    const double s = std::sqrt(35.0); // sd of 1..20
    in.lsl = 10.5 - 3.99 * s;
    in.usl = 10.5 + 3.99 * s;
    const CapabilityResult r = ComputeCapability(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_NEAR(*r.overall.potential, 1.33, 1e-14);
    EXPECT_NEAR(r.overall.potentialInterval->lower, 0.91, 0.005);
    EXPECT_NEAR(r.overall.potentialInterval->upper, 1.75, 0.005);
    EXPECT_NEAR(r.overall.kInterval->lower, 0.88, 0.005);
    EXPECT_NEAR(r.overall.kInterval->upper, 1.78, 0.005);
    // R (tests/data/capability_reference.R) to full precision.
    EXPECT_NEAR(r.overall.potentialInterval->lower, 0.91060237451539761, 1e-12);
    EXPECT_NEAR(r.overall.kInterval->upper, 1.7773939494405984, 1e-12);
}

TEST(PercentileMethod, NormalAgreesWithSigmaOverallAndEmpiricalUsesType6) {
    CapabilityInput in = Input(kBore, 5);
    in.lsl = 25.0;
    in.usl = 25.05;
    const CapabilityResult r = ComputeCapability(in);
    ASSERT_TRUE(r.percentile);
    // For the normal distribution the median is the mean and X0.99865 - X0.00135 = 2 z s with
    // z = qnorm(0.99865) = 2.999976992703401 (R), the standard's percentiles being Phi(-+3)
    // rounded to five digits: Pp = Cp(s) 3/z. The tails are the same normal ones.
    const double z = 2.999976992703401;
    EXPECT_NEAR(*r.percentile->pp / (*r.overall.potential * 3 / z), 1, 1e-14);
    EXPECT_NEAR(*r.percentile->ppk / (*r.overall.k * 3 / z), 1, 1e-13);
    EXPECT_NEAR(r.percentile->ppmBelow / r.overall.expected->below, 1, 1e-15);

    // 1..999 spaced by one: the type 6 quantile of p is p (n + 1) = 1000 p.
    std::vector<double> x;
    for (int i = 1; i <= 999; ++i) x.push_back(i);
    const PercentileDistribution e = EmpiricalDistribution(x);
    EXPECT_DOUBLE_EQ(e.quantile(kLowPercentile), 1.35);
    EXPECT_DOUBLE_EQ(e.quantile(0.5), 500);
    EXPECT_DOUBLE_EQ(e.quantile(kHighPercentile), 998.65);
    EXPECT_TRUE(std::isnan(e.quantile(0.0009)));
    EXPECT_DOUBLE_EQ(e.below(10), 9.0 / 999);
    EXPECT_DOUBLE_EQ(e.above(990), 9.0 / 999);

    CapabilityInput np = Input(x, 1);
    np.method = Method::Nonparametric;
    np.lsl = 0;
    np.usl = 1000;
    CapabilityResult n = ComputeCapability(np);
    ASSERT_TRUE(n.Ok()) << n.message;
    ASSERT_TRUE(n.percentile);
    EXPECT_DOUBLE_EQ(*n.percentile->pp, 1000 / (998.65 - 1.35));
    EXPECT_DOUBLE_EQ(*n.percentile->ppl, 500 / (500 - 1.35));
    EXPECT_FALSE(n.within.k); // the normal indices belong to the normal method
    EXPECT_FALSE(n.overall.k);

    // Below 740 values the outer percentiles lie outside the data: no figures, and a note.
    x.resize(739);
    np = Input(x, 1);
    np.method = Method::Nonparametric;
    np.usl = 1000;
    n = ComputeCapability(np);
    ASSERT_TRUE(n.Ok()) << n.message;
    EXPECT_FALSE(n.percentile);
    EXPECT_TRUE(std::any_of(n.notes.begin(), n.notes.end(), [](const std::string& note) {
        return note.find("at least 740 values (739 given)") != std::string::npos;
    }));
}

TEST(NormalCapability, FarTailsKeepTheirDigits) {
    // Mean 0, s 1 (values -1, 0, 1 have s = 1): USL 10 is 10 sigma above the mean, where
    // 1 - Phi(10) is 0 in double arithmetic. Q(10) = 7.6198530241605269e-24 (R: pnorm(10,
    // lower.tail = FALSE)), and Z.bench is back at 10.
    CapabilityInput in = Input({-1, 0, 1}, 1);
    in.usl = 10;
    CapabilityResult r = ComputeCapability(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_NEAR(r.overall.expected->above / 7.6198530241605269e-18, 1, 1e-14);
    EXPECT_NEAR(*r.overall.zBench, 10, 1e-12);
    // 40 sigma: the share underflows; Z.bench is not computed and a note says why.
    in.usl = 40;
    r = ComputeCapability(in);
    EXPECT_EQ(r.overall.expected->above, 0);
    EXPECT_FALSE(r.overall.zBench);
    EXPECT_TRUE(std::any_of(r.notes.begin(), r.notes.end(), [](const std::string& n) {
        return n.find("no Z.bench overall") != std::string::npos;
    }));
}

TEST(BadInput, RefusalsNameTheProblem) {
    struct Case {
        const char* name;
        std::function<void(CapabilityInput&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"limits swapped", [](CapabilityInput& in) { in.lsl = 25.05, in.usl = 25.0; }, "swapped"},
        {"limits equal", [](CapabilityInput& in) { in.lsl = in.usl = 25.0; }, "not below"},
        {"no limit", [](CapabilityInput& in) { in.lsl = in.usl = std::nullopt; },
         "no tolerance limit"},
        {"one value", [](CapabilityInput& in) { in.subgroups.resize(1); },
         "at least two values (1 given)"},
        {"no values", [](CapabilityInput& in) { in.subgroups.clear(); },
         "at least two values (0 given)"},
        {"confidence 100 %", [](CapabilityInput& in) { in.confidence = 1; }, "confidence"},
        {"R-bar of single values", [](CapabilityInput& in) { in.sigma = spc::SigmaMethod::RBar; },
         "moving range"},
        {"value not finite", [](CapabilityInput& in) { in.subgroups[2].values[0] = INFINITY; },
         "no finite number"},
        {"values too large",
         [](CapabilityInput& in) {
             in.subgroups[0].values[0] = 1e308;
             in.subgroups[1].values[0] = -1e308;
         },
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapabilityInput in = Input(kBore, 1);
        in.lsl = 25.0;
        in.usl = 25.05;
        c.change(in);
        const CapabilityResult r = ComputeCapability(in);
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_FALSE(r.within.k);
        EXPECT_FALSE(r.overall.k);
    }
    CapabilityInput in = Input(kBore, 5);
    in.lsl = 25.0;
    in.sigma = spc::SigmaMethod::MovingRange;
    EXPECT_NE(ComputeCapability(in).message.find("single values"), std::string::npos);
}

TEST(BadInput, DegenerateDataGiveDefinedResults) {
    // All values equal: no sigma, so no index and no expected PPM, but the observed PPM stand.
    CapabilityInput in = Input(std::vector<double>(10, 25.06), 5);
    in.lsl = 25.0;
    in.usl = 25.05;
    CapabilityResult r = ComputeCapability(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_FALSE(r.within.potential);
    EXPECT_FALSE(r.overall.k);
    EXPECT_FALSE(r.overall.expected);
    EXPECT_FALSE(r.normality);
    EXPECT_FALSE(r.percentile);
    EXPECT_EQ(r.observed.above, 1e6);
    EXPECT_EQ(r.observed.total, 1e6);
    EXPECT_FALSE(r.notes.empty());

    // No variation within subgroups, some between: within empty, overall computed.
    in = Input({1, 1, 1, 2, 2, 2}, 3);
    in.lsl = 0;
    in.usl = 3;
    r = ComputeCapability(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_EQ(*r.within.sigma, 0);
    EXPECT_FALSE(r.within.k);
    EXPECT_TRUE(r.overall.k);

    // Subgroups of one value among larger ones take no part in sigma within; a study whose
    // subgroups all hold one value under R-bar is a study of individuals, refused above.
    in = Input({1, 2, 3, 4, 5}, 2); // {1,2} {3,4} {5}
    in.lsl = 0;
    in.usl = 6;
    r = ComputeCapability(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_DOUBLE_EQ(*r.within.sigma, 1 / D2(2));

    // Two values: every figure there is, no normality test (it needs three).
    in = Input({1, 2}, 1);
    in.lsl = 0;
    r = ComputeCapability(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_TRUE(r.within.k);
    EXPECT_FALSE(r.normality);

    // A target outside the limits has no Cpm.
    in = Input(kBore, 1);
    in.lsl = 25.0;
    in.usl = 25.05;
    in.target = 25.06;
    r = ComputeCapability(in);
    EXPECT_FALSE(r.cpm);
    EXPECT_TRUE(std::any_of(r.notes.begin(), r.notes.end(), [](const std::string& n) {
        return n.find("no Cpm") != std::string::npos;
    }));
}

TEST(NormalCapability, ChartAndObservedPpm) {
    // The report's chart follows the layout and the sigma method, with the same sigma within.
    CapabilityInput in = Input(kBore, 5);
    in.lsl = 25.015;
    in.usl = 25.03;
    in.sigma = spc::SigmaMethod::SBar;
    const CapabilityResult r = ComputeCapability(in);
    ASSERT_TRUE(r.chart.Ok()) << r.chart.message;
    EXPECT_EQ(r.chart.kind, spc::ChartKind::XbarS);
    EXPECT_DOUBLE_EQ(*r.chart.stages[0].sigma, *r.within.sigma);
    // Below 25.015: 25.014 (three times), 25.012 (twice), 25.008; above 25.03: 25.034, 25.032,
    // 25.031. Values on a limit are within it.
    EXPECT_DOUBLE_EQ(r.observed.below, 1e6 * 6 / 25);
    EXPECT_DOUBLE_EQ(r.observed.above, 1e6 * 3 / 25);
    EXPECT_DOUBLE_EQ(r.observed.total, 1e6 * 9 / 25);
    ASSERT_TRUE(r.normality);
    EXPECT_GT(r.normality->p, 0);
}

} // namespace
} // namespace statrix::capability
