// Exact and small-sample tests of counts: Fisher's exact test of a 2 × 2 table, the exact
// binomial test of one proportion with the Clopper-Pearson interval, the pooled and unpooled z
// tests of two proportions (with Fisher's test as the exact choice), and the chi-square test of
// independence of an r × c table with its expected counts and contributions.
#pragma once

#include "tools/meantests.h"
#include "tools/multicolumn.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

// Fisher's exact test of the table [[a, b], [c, d]] given its margins (the hypergeometric
// distribution of a). Two-sided: the sum of the probabilities of the tables no more probable
// than the observed one, within a relative 1e-7 (as fisher.test); one-sided: P(A <= a) (Less)
// or P(A >= a) (Greater).
struct FisherResult {
    std::string message;
    long long table[2][2] = {{0, 0}, {0, 0}};
    double pTwoSided = 1;
    double pLess = 1, pGreater = 1;
    std::optional<double> oddsRatio; // the sample odds ratio ad/(bc), when bc > 0
};
// Counts must be whole numbers of 0 or more, with no row or column total of 0.
FisherResult FisherExactTest(long long a, long long b, long long c, long long d);

// The exact binomial test of x events in n trials against the proportion p0 (as binom.test):
// two-sided, the sum of the probabilities of the counts no more probable than x (relative
// 1e-7); and the Clopper-Pearson interval at the settings' confidence.
struct BinomialResult {
    std::string message;
    long long trials = 0, events = 0;
    double p0 = 0.5;
    double proportion = 0;
    double p = 1; // of the settings' alternative
    Interval interval;
};
BinomialResult BinomialTest(long long trials, long long events, double p0,
                            const TestSettings& settings);

// Two proportions x1/n1 and x2/n2: the z test with the pooled proportion (its square is the
// statistic of prop.test(correct = FALSE)) and with the unpooled standard error, the interval
// for p1 − p2 from the unpooled standard error, and Fisher's exact test of the same table.
struct TwoProportionsResult {
    std::string message;
    double p1 = 0, p2 = 0, difference = 0;
    std::optional<double> pooledZ, pooledP;     // not when the pooled proportion is 0 or 1
    std::optional<double> unpooledZ, unpooledP; // not when both proportions are 0 or 1
    Interval interval;                          // at the settings' confidence (Wald)
    FisherResult fisher;
};
TwoProportionsResult TwoProportionsTest(long long n1, long long x1, long long n2, long long x2,
                                        const TestSettings& settings);

// The chi-square test of independence of an r × c table: E_ij = R_i C_j / N,
// χ² = Σ (O − E)²/E with (r − 1)(c − 1) degrees of freedom (as chisq.test(correct = FALSE)).
struct IndependenceResult {
    std::string message;
    std::vector<std::vector<double>> observed, expected, contributions; // [row][column]
    std::vector<double> rowTotals, columnTotals;
    double total = 0;
    double chiSquare = 0;
    int df = 0;
    double p = 1;
    int expectedBelow5 = 0; // cells with an expected count below 5
    double smallestExpected = 0;
    std::string warning; // when expected counts fall below 5: the approximation may be poor
};
// The table's columns are `columns` and its rows the data rows in which any of them holds a
// value; such a row must hold a count in every column. Counts are numbers of 0 or more; no row
// or column total may be 0; the table needs 2 rows and 2 columns.
IndependenceResult IndependenceTest(const std::vector<DataColumn>& columns);

} // namespace statrix::tools
