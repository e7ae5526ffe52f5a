// Spearman's rank correlation beside Pearson's, over the rows where both columns hold a value,
// each with its test of no correlation and a Fisher-z interval.
#pragma once

#include "tools/meantests.h"
#include "tools/multicolumn.h"

#include <string>

namespace statrix::tools {

// How the p of Spearman's ρ was found, as R's cor.test(method = "spearman") finds it.
enum class SpearmanPMethod {
    Exact,     // n ≤ 9 without ties: all n! orderings counted
    Edgeworth, // 10 ≤ n < 1290 without ties: AS 89's Edgeworth series
    TApprox, // with ties, or n ≥ 1290: t = ρ √((n − 2)/(1 − ρ²)) with n − 2 degrees of freedom
};

// A correlation coefficient with its test and its interval tanh(atanh r ± z_{α/2}/√(n − 3))
// (Fisher 1921; the same standard error for Spearman's ρ, as for Pearson's r); a one-sided
// alternative gives a one-sided interval, open at −1 or 1.
struct Coefficient {
    double r = 0;
    double p = 1; // of the settings' alternative
    Interval interval;
};

struct RankCorrelationResult {
    std::string message; // a refused input
    int pairs = 0;
    Coefficient pearson;  // p from t = r √((n − 2)/(1 − r²)) with n − 2 degrees of freedom
    Coefficient spearman; // Pearson's r of the mid-ranks
    double s = 0; // Σ (rank difference)² for untied data; (n³ − n)(1 − ρ)/6 in general
    bool ties = false;
    SpearmanPMethod method = SpearmanPMethod::Exact;
};

// Needs 4 rows where both hold a value, and spread in both.
RankCorrelationResult RankCorrelation(const DataColumn& x, const DataColumn& y,
                                      const TestSettings& settings);

// P(S ≥ s) for Spearman's S = Σ d² of n untied pairs under independence (Best and Roberts 1975,
// Algorithm AS 89, Appl. Statist. 24, 377-379): exact for n ≤ 9 (the original counts to n ≤ 6),
// by the Edgeworth series beyond.
double SpearmanUpperTail(double s, int n);

} // namespace statrix::tools
