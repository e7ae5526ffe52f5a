// Power and sample size of the t-tests (one sample, two samples, paired), of the tests of one
// and two proportions, of the one-way ANOVA and of the equivalence test (TOST): given two of the
// sample size, the effect and the power, the third, and the power curve over the effect. The
// t-tests, two proportions and ANOVA follow R's power.t.test, power.prop.test and
// power.anova.test.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

enum class PowerTest {
    OneSampleT,     // noncentral t, n − 1 degrees of freedom, noncentrality δ√n/σ
    TwoSampleT,     // n per group, 2(n − 1) degrees of freedom, noncentrality δ√(n/2)/σ
    PairedT,        // as the one-sample test of the differences (σ: of the differences)
    OneProportion,  // the normal approximation of the z test of p = p0 (below)
    TwoProportions, // the normal approximation of power.prop.test, n per group
    OneWayAnova,    // noncentral F, n per group (below)
    Equivalence,    // TOST of one mean (or paired), or of two means with n per group
};

// The quantity to solve for; the other two are given.
enum class PowerUnknown { SampleSize, Effect, Power };

struct PowerSettings {
    PowerTest test = PowerTest::TwoSampleT;
    double alpha = 0.05;   // the significance level, 0 < α < 1 (TOST: of each one-sided test)
    bool oneSided = false; // not for ANOVA and TOST
    // Two-sided tests: also count the rejections in the far tail (power.t.test's and
    // power.prop.test's strict = TRUE); R's default leaves them out.
    bool strict = false;
    double sd = 1;           // σ of the t-tests, ANOVA and TOST (paired: of the differences)
    double proportion = 0.5; // p0 of one proportion, p1 of two proportions
    int groups = 3;          // of the ANOVA, 2 or more
    double lowerLimit = -1, upperLimit = 1; // the equivalence limits of TOST
    bool twoSampleEquivalence = false;      // TOST of two means (else one mean or paired)

    std::optional<double> sampleSize; // n (per group for two samples and the ANOVA), ≥ 2
    // The effect: the difference of means (TOST: the true difference, within the limits); for the
    // ANOVA the largest difference between two group means, the others halfway between
    // (between-group variance d²/(2(k − 1)), the least favourable configuration); for
    // proportions the proportion compared with `proportion` (the true p, or p2).
    std::optional<double> effect;
    std::optional<double> power; // the wanted power, α < power < 1
};

struct PowerPoint {
    double effect = 0;
    double power = 0;
};

struct PowerResult {
    std::string message; // a refused input
    PowerUnknown solved = PowerUnknown::Power;
    // The sample size: given, or the solution rounded up to a whole number.
    double sampleSize = 0;
    std::optional<double> exactSampleSize; // the real solution, when solved for n
    double effect = 0;                     // given, or the solution
    std::optional<double> mirroredEffect;  // TOST solved for the effect: the one below the centre
    double power = 0;                      // at sampleSize and effect (the achieved power)
    std::optional<double> targetPower;     // when the power was given
    std::vector<PowerPoint> curve;         // 21 points: of the power over the effect at sampleSize
};

// Exactly two of sampleSize, effect and power must be given.
PowerResult SolvePower(const PowerSettings& settings);

// The power at a sample size and effect (the settings checked by SolvePower).
double PowerOf(const PowerSettings& settings, double n, double effect);

} // namespace statrix::tools
