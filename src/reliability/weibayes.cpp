// Weibayes analysis: the zero-failure test plan and the entry checks of its window.
#include "reliability/weibayes.h"

#include "numeric/numbertext.h"

#include <charconv>
#include <cmath>

namespace statrix {

namespace {

// Checks typed entries and turns them into a units count or a test time. The checks come first and
// return the text or a default; WeibayesResult then reads the texts through Number and calls
// WeibayesUnits or WeibayesTestTime. The formulas rely on the checked ranges, since they divide by
// the life and by the logarithm of the reliability, which is 0 at 100 percent. A plan without a
// usable number comes back as nullopt, and WeibayesNoPlanMessage supplies the text for it.
std::string CheckPercent(const std::string& text, const char* fallback) {
    long long value = 0;
    if (!ParseEntryInteger(text, value) || value <= 0 || value >= 100) return fallback;
    return text;
}

std::string CheckPositiveInteger(const std::string& text, const char* fallback) {
    long long value = 0;
    if (!ParseEntryInteger(text, value) || value <= 0) return fallback;
    return text;
}

// Accepts a trailing point or comma just as CheckWeibayesBeta does; otherwise a kept "2." could be
// read as 0. Unreadable text gives 0, so the checks must run first.
double Number(const std::string& text) {
    ParsedNumber parsed = ParseNumber(text);
    if (!parsed.valid && !text.empty() && (text.back() == '.' || text.back() == ','))
        parsed = ParseNumber(text.substr(0, text.size() - 1));
    return parsed.valid ? parsed.value : 0;
}

} // namespace

// Use value only when the result is true: "12a" stores 12 and still returns false. Digits beyond
// the range of long long also fail.
bool ParseEntryInteger(const std::string& text, long long& value) {
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
    if (a == b) return false;
    const char* first = text.data() + a;
    const char* last = text.data() + b;
    // from_chars takes a minus sign but no plus sign.
    if (*first == '+') ++first;
    if (first == last) return false;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

std::string CheckWeibayesBeta(const std::string& text) {
    // A number being typed may end in its decimal point ("1." on the way to "1.2").
    ParsedNumber parsed = ParseNumber(text);
    if (!parsed.valid && !text.empty() && (text.back() == '.' || text.back() == ','))
        parsed = ParseNumber(text.substr(0, text.size() - 1));
    // Written as !(value > 0) so that NaN is refused too.
    if (!parsed.valid || !(parsed.value > 0)) return "1.5";
    return text;
}

std::string CheckWeibayesReliability(const std::string& text) {
    return CheckPercent(text, "90");
}

std::string CheckWeibayesConfidence(const std::string& text) {
    return CheckPercent(text, "95");
}

std::string CheckWeibayesLife(const std::string& text) {
    return CheckPositiveInteger(text, "100");
}

std::string CheckWeibayesGiven(const std::string& text) {
    return CheckPositiveInteger(text, "50");
}

// For beta 1.5, reliability 90 and life 100 this gives about 448.3.
double WeibayesRequiredEta(double beta, double reliabilityPercent, double life) {
    return life / std::pow(-std::log(reliabilityPercent / 100.0), 1.0 / beta);
}

std::optional<long long> WeibayesUnitsFromQuotient(double quotient) {
    // The limit keeps the cast and the added one within long long. isfinite also catches NaN,
    // which would pass both comparisons.
    if (!std::isfinite(quotient) || quotient < 0 || quotient > 1e18) return std::nullopt;
    return static_cast<long long>(std::trunc(quotient)) + 1;
}

std::optional<long long> WeibayesUnits(double beta, double reliabilityPercent,
                                       double confidencePercent, double life, double testTime) {
    // ln R_T = -(T / eta_req)^beta = ln(R) (T / L)^beta: the second form holds for any beta,
    // where eta_req alone overflows for a small beta ((-ln R)^(1/beta) underflows to 0).
    const double logReliabilityAtTest =
        std::log(reliabilityPercent / 100.0) * std::pow(testTime / life, beta);
    // Both logarithms are negative, so the quotient is positive. For 1.5, 90, 95, life 100 and
    // time 50 it is about 80.4, giving 81 units. If the power underflows to 0, the quotient is
    // infinite and there is no count.
    const double quotient = std::log(1.0 - confidencePercent / 100.0) / logReliabilityAtTest;
    return WeibayesUnitsFromQuotient(quotient);
}

double WeibayesTestTime(double beta, double reliabilityPercent, double confidencePercent,
                        double life, double units) {
    // eta_req (-ln(1 - CL) / N)^(1/beta) = L (ln(1 - CL) / (N ln R))^(1/beta), which does not
    // pass through eta_req: for a small beta that alone is beyond the range of a double.
    const double ratio =
        std::log(1.0 - confidencePercent / 100.0) / (units * std::log(reliabilityPercent / 100.0));
    // With 50 units and the same other entries the ratio is about 0.569 and the time about 68.6.
    return life * std::pow(ratio, 1.0 / beta);
}

// The entry "given" is the test time for item 0 and the number of units for any other item.
std::optional<std::string> WeibayesResult(const WeibayesEntries& e, int item, int decimals) {
    const double beta = Number(e.beta), reliability = Number(e.reliability),
                 confidence = Number(e.confidence), life = Number(e.life), given = Number(e.given);
    if (item == 0) {
        const auto units = WeibayesUnits(beta, reliability, confidence, life, given);
        if (!units) return std::nullopt;
        return std::to_string(*units);
    }
    const double time = WeibayesTestTime(beta, reliability, confidence, life, given);
    if (!std::isfinite(time)) return std::nullopt;
    return FormatNumber(time, decimals);
}

std::string WeibayesNoPlanMessage(int item) {
    if (item == 0)
        return "The plan cannot be computed for these entries: the test time is so short against "
               "the life requirement that the units needed are beyond counting.";
    return "The plan cannot be computed for these entries: the test time needed is beyond the "
           "range of numbers.";
}

} // namespace statrix
