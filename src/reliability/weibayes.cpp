// Weibayes analysis: the zero-failure test plan and the entry checks of its window.
#include "reliability/weibayes.h"

#include "numeric/numbertext.h"

#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace statrix {

namespace {

using NoThrowPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>>;

// A number as typed; one being typed may end in its decimal point ("1." on the way to "1.2").
ParsedNumber TypedNumber(const std::string& text) {
    ParsedNumber parsed = ParseNumber(text);
    // Exactly one trailing separator is dropped, and only after the whole text has failed to
    // parse, so a text that is valid as it stands is never shortened.
    if (!parsed.valid && !text.empty() && (text.back() == '.' || text.back() == ','))
        parsed = ParseNumber(text.substr(0, text.size() - 1));
    return parsed;
}

// Both ends are excluded because the plans take ln(R / 100) and ln(1 - CL / 100): a reliability of
// 100 would make the divisor 0, and a confidence of 100 would take the logarithm of 0. The range
// test is negated so that a NaN also falls back.
std::string CheckPercent(const std::string& text, const char* fallback) {
    const ParsedNumber parsed = TypedNumber(text);
    if (!parsed.valid || !(parsed.value > 0 && parsed.value < 100)) return fallback;
    return text;
}

std::string CheckPositive(const std::string& text, const char* fallback) {
    const ParsedNumber parsed = TypedNumber(text);
    // NaN already fails the comparison with 0; infinity passes it and needs the test of its own.
    if (!parsed.valid || !(parsed.value > 0) || !std::isfinite(parsed.value)) return fallback;
    return text;
}

std::string CheckPositiveInteger(const std::string& text, const char* fallback) {
    long long value = 0;
    if (!ParseEntryInteger(text, value) || value <= 0) return fallback;
    return text;
}

// Reads through TypedNumber like the checks do, so an entry they kept as typed, "1." included,
// gives the same value here. An unreadable text silently becomes 0, which the formulas do not
// expect, so the checks have to run first.
double Number(const std::string& text) {
    const ParsedNumber parsed = TypedNumber(text);
    return parsed.valid ? parsed.value : 0;
}

} // namespace

bool ParseEntryInteger(const std::string& text, long long& value) {
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
    if (a == b) return false;
    const char* first = text.data() + a;
    const char* last = text.data() + b;
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    if (*first == '+') ++first;
    if (first == last) return false;
    // Both conditions are needed: "12x" parses as 12 without an error but stops before the end. In
    // that case value has already been overwritten although the result is false, so callers must
    // go by the return value.
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

std::string CheckWeibayesBeta(const std::string& text) {
    const ParsedNumber parsed = TypedNumber(text);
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
    return CheckPositive(text, "100");
}

std::string CheckWeibayesGiven(const std::string& text) {
    return CheckPositive(text, "50");
}

std::string CheckWeibayesUnits(const std::string& text) {
    return CheckPositiveInteger(text, "50");
}

std::string CheckWeibayesFailures(const std::string& text) {
    long long value = 0;
    if (!ParseEntryInteger(text, value) || value < 0) return "0";
    return text;
}

// For beta 1.5, 90 % and a life of 100: -ln 0.9 = 0.10536, to the power 1/1.5 is 0.2231, which
// gives about 448.3.
double WeibayesRequiredEta(double beta, double reliabilityPercent, double life) {
    return life / std::pow(-std::log(reliabilityPercent / 100.0), 1.0 / beta);
}

std::optional<long long> WeibayesUnitsFromQuotient(double quotient) {
    // The upper limit stays below the largest long long (about 9.2e18), which keeps the cast after
    // rounding up defined. A quotient of 0 still gives one unit.
    if (!std::isfinite(quotient) || quotient < 0 || quotient > 1e18) return std::nullopt;
    return std::max(1LL, static_cast<long long>(std::ceil(quotient)));
}

std::optional<long long> WeibayesUnits(double beta, double reliabilityPercent,
                                       double confidencePercent, double life, double testTime) {
    // ln R_T = -(T / eta_req)^beta = ln(R) (T / L)^beta: the second form holds for any beta,
    // where eta_req alone overflows for a small beta ((-ln R)^(1/beta) underflows to 0).
    const double logReliabilityAtTest =
        std::log(reliabilityPercent / 100.0) * std::pow(testTime / life, beta);
    // Both logarithms are negative, so the quotient is positive. With beta 1.5, 90 %, 95 %, life
    // 100 and test time 50 it is -2.9957 / -0.03725 = 80.4, hence 81 units. If the power
    // underflows to 0 the quotient is infinite and no count is returned.
    const double quotient = std::log(1.0 - confidencePercent / 100.0) / logReliabilityAtTest;
    return WeibayesUnitsFromQuotient(quotient);
}

double WeibayesTestTime(double beta, double reliabilityPercent, double confidencePercent,
                        double life, double units) {
    // eta_req (-ln(1 - CL) / N)^(1/beta) = L (ln(1 - CL) / (N ln R))^(1/beta), which does not
    // pass through eta_req: for a small beta that alone is beyond the range of a double.
    const double ratio =
        std::log(1.0 - confidencePercent / 100.0) / (units * std::log(reliabilityPercent / 100.0));
    // With beta 1.5, 90 %, 95 %, life 100 and 50 units the ratio is 2.9957 / 5.2680 = 0.5687 and
    // the time about 68.6.
    return life * std::pow(ratio, 1.0 / beta);
}

std::optional<long long> WeibayesUnitsWithFailures(double beta, double reliabilityPercent,
                                                   double confidencePercent, double life,
                                                   double testTime, long long failures) {
    if (failures <= 0)
        return WeibayesUnits(beta, reliabilityPercent, confidencePercent, life, testTime);
    const double logReliabilityAtTest =
        std::log(reliabilityPercent / 100.0) * std::pow(testTime / life, beta);
    // expm1 keeps the digits of a tiny p, where 1 - exp(x) would round to 0.
    const double p = -std::expm1(logReliabilityAtTest); // a failure by the test time
    const double risk = 1 - confidencePercent / 100.0;
    if (!(p > 0) || !std::isfinite(p)) return std::nullopt;
    // P(at most r failures among N) = I_(1−p)(N − r, r + 1) = ibetac(r + 1, N − r, p), falling in
    // N.
    const auto pass = [&](double n) {
        return boost::math::ibetac(static_cast<double>(failures) + 1,
                                   n - static_cast<double>(failures), p, NoThrowPolicy());
    };
    // Invariant of both loops: lo units still pass too easily, while hi ends as a count that meets
    // the risk. Starting hi at r + 1 keeps the second argument of ibetac positive.
    double lo = static_cast<double>(failures), hi = lo + 1; // pass(lo) taken as 1: N ≤ r passes
    while (pass(hi) > risk) {
        lo = hi;
        hi *= 2;
        // Up to this limit a double holds whole numbers exactly, so the halving below can close
        // the gap to 1.
        if (hi > 1e15) return std::nullopt;
    }
    // With p = 0.03657, one failure allowed and a risk of 0.05, doubling stops at lo = 64, hi =
    // 128. The midpoints 96 to 127 all exceed the risk (127 gives 0.0513, 128 gives 0.0498), so
    // 128 is returned.
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        (pass(mid) > risk ? lo : hi) = mid;
    }
    return static_cast<long long>(hi);
}

double WeibayesTestTimeWithFailures(double beta, double reliabilityPercent,
                                    double confidencePercent, double life, double units,
                                    long long failures) {
    if (failures <= 0)
        return WeibayesTestTime(beta, reliabilityPercent, confidencePercent, life, units);
    const double r = static_cast<double>(failures);
    // With no more units than allowed failures the test cannot fail, so no time demonstrates
    // anything, and ibeta_inv needs a positive second argument.
    if (!(units > r)) return std::numeric_limits<double>::quiet_NaN();
    const double p =
        boost::math::ibeta_inv(r + 1, units - r, confidencePercent / 100.0, NoThrowPolicy());
    const double logReliabilityAtTest = std::log1p(-p);
    // This inverts WeibayesUnitsWithFailures: 128 units with one failure allowed, at beta 1.5, 90
    // %, 95 % and life 100, give a time just under 50.
    return life * std::pow(logReliabilityAtTest / std::log(reliabilityPercent / 100.0), 1.0 / beta);
}

// Confidence is a fraction between 0 and 1 here, not a percentage as in the plans. On invalid
// input only the message is set and both estimates stay empty.
WeibayesEtaEstimate WeibayesEta(const std::vector<double>& times, int failures, double beta,
                                double confidence) {
    WeibayesEtaEstimate out;
    if (!(beta > 0) || !std::isfinite(beta)) {
        out.message = "Weibayes needs an assumed shape greater than 0.";
        return out;
    }
    if (times.empty()) {
        out.message = "Weibayes needs the times of the units.";
        return out;
    }
    // Σ t^β scaled by the largest time so that a large β does not overflow.
    double largest = 0;
    // All times are checked and the largest found before any is scaled by it.
    for (double t : times) {
        if (!(t > 0) || !std::isfinite(t)) {
            out.message = "The times must be greater than 0.";
            return out;
        }
        largest = std::max(largest, t);
    }
    double sum = 0;
    for (double t : times) sum += std::pow(t / largest, beta);
    const double r = std::max(failures, 1);
    // Multiplying by the largest time undoes the scaling: times 100 and 200 with beta 2 sum to
    // 0.25 + 1 = 1.25, and one failure gives 200 * sqrt(1.25) = 223.6.
    out.eta = largest * std::pow(sum / r, 1 / beta);
    if (confidence > 0 && confidence < 1) {
        // The chi-square quantile with 2r + 2 degrees of freedom is twice the inverse incomplete
        // gamma function at shape r + 1. It uses the actual failures, not the assumed one: for
        // none at 0.95 it is 5.99, and the times 100 and 200 with beta 2 give a lower bound of
        // 129.2.
        const double chi =
            boost::math::gamma_p_inv(failures + 1.0, confidence, NoThrowPolicy()) * 2;
        out.lower = largest * std::pow(2 * sum / chi, 1 / beta);
    }
    return out;
}

std::optional<std::string> WeibayesResult(const WeibayesEntries& e, int item, int decimals) {
    const double beta = Number(e.beta), reliability = Number(e.reliability),
                 confidence = Number(e.confidence), life = Number(e.life), given = Number(e.given);
    long long failures = 0;
    // The reset matters because a failed parse can leave leading digits in the variable.
    if (!ParseEntryInteger(e.failures, failures) || failures < 0) failures = 0;
    if (item == 0) {
        const auto units =
            WeibayesUnitsWithFailures(beta, reliability, confidence, life, given, failures);
        if (!units) return std::nullopt;
        return std::to_string(*units);
    }
    const double time =
        WeibayesTestTimeWithFailures(beta, reliability, confidence, life, given, failures);
    // Catches both the NaN for too few units and an infinite time.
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
