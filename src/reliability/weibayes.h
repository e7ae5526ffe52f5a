// Weibayes analysis: planning a zero-failure reliability demonstration test for a product whose
// Weibull shape is taken as known. Given the reliability to show at a life requirement and a
// confidence level, either the units that must survive a test time without failure, or the test
// time that a number of units must survive.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace statrix {

// The entries of the Weibayes window, as the user typed them.
struct WeibayesEntries {
    std::string beta = "1.5";       // "Beta"
    std::string reliability = "90"; // "Reliability [%]"
    std::string confidence = "95";  // "Confidence [%]"
    std::string life = "100";       // "Life requirement"
    std::string given = "50";       // the test time (units needed) or the units
    std::string failures = "0";     // the failures the test may have and still pass
};

// An integer entry: optional sign and digits, surrounding blanks allowed, nothing else.
bool ParseEntryInteger(const std::string& text, long long& value);

// The entry checks, run when a box is left or Enter is pressed in it and by "Calculate"; each
// returns the text the box keeps: the text itself when it is valid, else the box's default.
// "Beta": a number greater than 0, else "1.5".
std::string CheckWeibayesBeta(const std::string& text);
// "Reliability [%]" and "Confidence [%]": a number above 0 and below 100 (99.9 as typed), else
// "90" and "95".
std::string CheckWeibayesReliability(const std::string& text);
std::string CheckWeibayesConfidence(const std::string& text);
// "Life requirement": a number greater than 0 (2.5 as typed), else "100".
std::string CheckWeibayesLife(const std::string& text);
// The given test time: a number greater than 0, else "50".
std::string CheckWeibayesGiven(const std::string& text);
// The given units: a whole number greater than 0, else "50".
std::string CheckWeibayesUnits(const std::string& text);
// The failures allowed: a whole number from 0, else "0".
std::string CheckWeibayesFailures(const std::string& text);

// The characteristic life the requirement implies: L / (-ln(R / 100))^(1/beta).
double WeibayesRequiredEta(double beta, double reliabilityPercent, double life);
// The smallest whole number of units not below the quotient (a quotient of exactly 22 needs 22:
// 22 units surviving show the reliability at exactly the confidence), at least 1; no count for a
// quotient that is not a finite number from 0 to 1e18.
std::optional<long long> WeibayesUnitsFromQuotient(double quotient);
// Units needed: trunc(ln(1 - CL / 100) / ln(R_T)) + 1 with R_T = e^(-(T / eta_req)^beta), so
// ln(R_T) = -(T / eta_req)^beta = ln(R / 100) (T / L)^beta, taken as such: R_T itself rounds to 1
// for a test time far below the life, and eta_req overflows for a small beta. No count when the
// plan needs more units than can be counted.
std::optional<long long> WeibayesUnits(double beta, double reliabilityPercent,
                                       double confidencePercent, double life, double testTime);
// Test time needed: eta_req (-ln(1 - CL / 100) / N)^(1/beta), computed as
// L (ln(1 - CL / 100) / (N ln(R / 100)))^(1/beta) so that a small beta does not overflow.
double WeibayesTestTime(double beta, double reliabilityPercent, double confidencePercent,
                        double life, double units);

// The plans that allow r failures (the binomial form; Kececioglu, Reliability and Life Testing
// Handbook, vol. 2, 1994, ch. 9; Lipson and Sheth, Statistical Design and Analysis of Engineering
// Experiments, 1973): with p = 1 − R_T the probability of a failure by the test time, the test
// passes with at most r failures among N units with probability Σ_{k≤r} C(N,k) p^k (1−p)^(N−k),
// which must not exceed 1 − CL. For r = 0 these are the zero-failure plans above.
// Units needed: the smallest such N (counted up to 1e15, else nothing).
std::optional<long long> WeibayesUnitsWithFailures(double beta, double reliabilityPercent,
                                                   double confidencePercent, double life,
                                                   double testTime, long long failures);
// Test time needed for N units: p the upper confidence bound of the binomial proportion,
// I_p(r + 1, N − r) = CL (the inverse incomplete beta function), −ln R_T = −ln(1 − p), and
// T = L (ln R_T / ln(R / 100))^(1/beta). NaN when N ≤ r.
double WeibayesTestTimeWithFailures(double beta, double reliabilityPercent,
                                    double confidencePercent, double life, double units,
                                    long long failures);

// Weibayes from data (Abernethy, The New Weibull Handbook, 5th ed., 2006, ch. 6; Nelson, Applied
// Life Data Analysis, 1982): with the shape β assumed and the times t_i of all units (failures and
// suspensions), r of them failures, η̂ = (Σ t_i^β / r)^(1/β); with no failure one is assumed
// (r = 1), the usual Weibayes estimate. Its lower bound at the confidence CL is
// (2 Σ t_i^β / χ²_CL(2r + 2))^(1/β), which for r = 0 and CL = 1 − 1/e is η̂.
struct WeibayesEtaEstimate {
    std::optional<double> eta;
    std::optional<double> lower;
    std::string message;
};
WeibayesEtaEstimate WeibayesEta(const std::vector<double>& times, int failures, double beta,
                                double confidence);

// "Calculate": the text of the result box, for item 0 ("Units needed for test") the units as a
// plain integer, for item 1 ("Test time needed") the time with `decimals` decimals. The entries
// are read as numbers (the checks keep them valid). Nothing when the plan cannot be computed
// for these entries (more units than can be counted, or a time beyond the range of a double).
std::optional<std::string> WeibayesResult(const WeibayesEntries& entries, int item, int decimals);

// The message for a plan that cannot be computed, for result item 0 or 1.
std::string WeibayesNoPlanMessage(int item);

} // namespace statrix
