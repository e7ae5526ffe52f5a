// One-way ANOVA completed: the table of the groups with their intervals from the pooled standard
// deviation, Welch's ANOVA, the multiple comparisons (Tukey HSD, Games–Howell, Dunnett against a
// control, Fisher's LSD) with simultaneous intervals and grouping letters, Bartlett's test of
// equal variances, and the Kruskal-Wallis test with the groups' medians and mean ranks and
// Dunn's comparisons. Each works on the groups' values (one DataColumn each, its name shown) and
// returns a result record; a refused input leaves a message and nothing else.
#pragma once

#include "tools/meantests.h"
#include "tools/multicolumn.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

// One group in the table of the one-way ANOVA: the interval of its mean is mean ± t s_p/√n with
// the pooled standard deviation s_p and N − k degrees of freedom.
struct GroupRow {
    std::string name;
    int n = 0;
    double mean = 0;
    std::optional<double> sd; // with 2 values or more
    Interval interval;
};

struct GroupTable {
    std::string message;
    std::vector<GroupRow> groups;
    double pooledSd = 0; // √MSW
    int df = 0;          // N − k
    double rSquared = 0; // SSB / SST
    OneWayAnovaResult anova;
};
// Needs 2 groups with values, N > k and spread within the groups.
GroupTable OneWayGroups(const std::vector<DataColumn>& groups, double confidence);

// Welch's ANOVA of means under unequal variances (as oneway.test(var.equal = FALSE)).
struct WelchAnovaResult {
    std::string message;
    double f = 0;
    double df1 = 0, df2 = 0; // df2 real
    double p = 1;
};
// Needs 2 groups, each with 2 values or more and spread.
WelchAnovaResult WelchAnova(const std::vector<DataColumn>& groups);

enum class ComparisonMethod { Tukey, GamesHowell, Dunnett, FisherLsd };

struct ComparisonSettings {
    double confidence = 0.95;
    int control = 0; // Dunnett: the control's position among the groups
    // Dunnett: two-sided, or the treatments below (Less) or above (Greater) the control; the
    // other methods are two-sided.
    Alternative alternative = Alternative::TwoSided;
};

// One comparison: difference = mean(second) − mean(first) (for Dunnett: the treatment `second`
// minus the control `first`), t = difference / SE, p adjusted for the family by the method
// (not adjusted for Fisher's LSD), the interval simultaneous at the confidence level (for
// Fisher's LSD the individual interval).
struct PairComparison {
    int first = 0, second = 0;
    double difference = 0;
    double standardError = 0;
    double t = 0;
    double df = 0; // real for Games–Howell
    double p = 1;
    Interval interval;
    bool significant = false; // p below 1 − confidence
};

struct MultipleComparisons {
    std::string message;
    ComparisonMethod method = ComparisonMethod::Tukey;
    ComparisonSettings settings;
    std::vector<std::string> names;
    std::vector<int> n;
    std::vector<double> means;
    double pooledSd = 0;            // not for Games–Howell
    int df = 0;                     // N − k (not for Games–Howell)
    std::optional<double> critical; // the multiplier of the SE (not for Games–Howell)
    std::vector<PairComparison>
        pairs; // Tukey, Games–Howell, LSD: i < j; Dunnett: one per treatment
    // Per group: groups that share a letter do not differ significantly. For Dunnett the control
    // and the treatments that do not differ from it share "A"; the others have none.
    std::vector<std::string> letters;
};
// Needs 2 groups (3 for Dunnett's), N > k and spread within the groups; Games–Howell needs 2
// values with spread in every group.
MultipleComparisons CompareGroups(const std::vector<DataColumn>& groups, ComparisonMethod method,
                                  const ComparisonSettings& settings);

// The grouping letters from the significant pairs by the insert-and-absorb algorithm of Piepho
// (2004), "An algorithm for a letter-based representation of all-pairwise comparisons",
// J. Comput. Graph. Statist. 13, 456-466; letters are given in the order of the groups' means,
// the highest first ("A").
std::vector<std::string> GroupingLetters(const std::vector<double>& means,
                                         const std::vector<std::pair<int, int>>& differing);

// Bartlett's test of equal variances (as bartlett.test).
struct BartlettResult {
    std::string message;
    double statistic = 0; // K²
    int df = 0;
    double p = 1;
};
// Needs 2 groups, each with 2 values or more and spread.
BartlettResult BartlettTest(const std::vector<DataColumn>& groups);

enum class PAdjust { Bonferroni, Holm };

struct RankGroup {
    std::string name;
    int n = 0;
    double median = 0;
    double meanRank = 0;
};
// Dunn's comparison of two groups' mean ranks: z = (R̄_second − R̄_first)/SE with the
// tie-corrected SE, p two-sided from the normal distribution, adjusted over all pairs.
struct DunnComparison {
    int first = 0, second = 0;
    double difference = 0; // of the mean ranks
    double z = 0;
    double p = 1;
    double pAdjusted = 1;
    bool significant = false; // adjusted p below 0.05
};
struct RankComparisons {
    std::string message;
    KruskalWallisResult test;
    std::vector<RankGroup> groups;
    std::vector<DunnComparison> pairs; // i < j
    PAdjust adjust = PAdjust::Holm;
};
// Needs 2 groups and values that are not all equal.
RankComparisons KruskalWallisComparisons(const std::vector<DataColumn>& groups, PAdjust adjust);

} // namespace statrix::tools
