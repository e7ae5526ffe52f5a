// Weibayes analysis: planning a zero-failure reliability demonstration test for a product whose
// Weibull shape is taken as known. Given the reliability to show at a life requirement and a
// confidence level, either the units that must survive a test time without failure, or the test
// time that a number of units must survive.
#pragma once

#include <optional>
#include <string>

namespace statrix {

// The entries of the Weibayes window, as the user typed them.
struct WeibayesEntries {
    std::string beta = "1.5";       // "Beta"
    std::string reliability = "90"; // "Reliability [%]"
    std::string confidence = "95";  // "Confidence [%]"
    std::string life = "100";       // "Life requirement"
    std::string given = "50";       // the test time (units needed) or the units
};

// An integer entry: optional sign and digits, surrounding blanks allowed, nothing else.
bool ParseEntryInteger(const std::string& text, long long& value);

// The entry checks, run when a box is left or Enter is pressed in it and by "Calculate"; each
// returns the text the box keeps: the text itself when it is valid, else the box's default.
// "Beta": a number greater than 0, else "1.5".
std::string CheckWeibayesBeta(const std::string& text);
// "Reliability [%]" and "Confidence [%]": an integer from 1 to 99, else "90" and "95".
std::string CheckWeibayesReliability(const std::string& text);
std::string CheckWeibayesConfidence(const std::string& text);
// "Life requirement": an integer greater than 0, else "100".
std::string CheckWeibayesLife(const std::string& text);
// The given test time or units: an integer greater than 0, else "50".
std::string CheckWeibayesGiven(const std::string& text);

// The characteristic life the requirement implies: L / (-ln(R / 100))^(1/beta).
double WeibayesRequiredEta(double beta, double reliabilityPercent, double life);
// The whole part of the quotient plus one, also when it is a whole number (22 gives 23); no
// count for a quotient that is not a finite number from 0 to 1e18.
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

// "Calculate": the text of the result box, for item 0 ("Units needed for test") the units as a
// plain integer, for item 1 ("Test time needed") the time with `decimals` decimals. The entries
// are read as numbers (the checks keep them valid). Nothing when the plan cannot be computed
// for these entries (more units than can be counted, or a time beyond the range of a double).
std::optional<std::string> WeibayesResult(const WeibayesEntries& entries, int item, int decimals);

// The message for a plan that cannot be computed, for result item 0 or 1.
std::string WeibayesNoPlanMessage(int item);

} // namespace statrix
