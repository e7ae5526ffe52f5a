// Number text: cell text to double and double to cell text, always with "." as the decimal point.
//
// Method: the grammar of a number (sign, digits, fraction, exponent) is checked here and the
// conversion itself is left to std::from_chars / std::to_chars, which are locale-independent and
// correctly rounded (round-to-nearest on reading, shortest-exact digits then correct rounding to
// the requested precision on writing), unlike strtod/printf which follow LC_NUMERIC.
//
// Conventions of ours:
//  - surrounding ASCII blanks and tabs are ignored when reading (" 12.5 " is 12.5);
//  - ".5" and "5." are numbers; "inf", "nan" and hexadecimal texts are not, nor is a value that
//    overflows a double ("1e999"); a value too small for a double ("1e-999") reads as 0;
//  - a number that rounds to zero is written without a minus sign ("-0.001" with 2 decimals
//    gives "0.00"), as a spreadsheet shows it.
#include "numeric/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace statrix {

namespace {

constexpr int kMaxDecimals = 50; // keeps every fixed text within a bounded buffer

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Reads `s` in the strict decimal grammar [+-] digits [. digits] [(e|E) [+-] digits], with at
// least one mantissa digit. The whole text must be consumed.
ParsedNumber ParseStrict(std::string_view s) {
    ParsedNumber result;
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    std::size_t intDigits = 0;
    while (pos < s.size() && IsDigit(s[pos])) ++pos, ++intDigits;
    std::size_t fracDigits = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        while (pos < s.size() && IsDigit(s[pos])) ++pos, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return result;
    const std::size_t mantissaEnd = pos;
    long long exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        bool expNegative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            expNegative = s[pos] == '-';
            ++pos;
        }
        std::size_t expDigits = 0;
        while (pos < s.size() && IsDigit(s[pos])) {
            if (exponent < 100000) exponent = exponent * 10 + (s[pos] - '0');
            ++pos, ++expDigits;
        }
        if (expDigits == 0) return result;
        if (expNegative) exponent = -exponent;
    }
    if (pos != s.size()) return result;

    // from_chars takes no leading "+"; the sign is applied afterwards.
    const char* first = s.data() + mantissaStart;
    const char* last = s.data() + s.size();
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr != last) return result;
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow (not a number) and underflow (zero) from the decimal order of
        // magnitude: position of the first non-zero mantissa digit relative to the point.
        long long order = 0;
        bool found = false;
        long long digitIndex = 0; // digits before the point counted from the left
        for (std::size_t i = mantissaStart; i < mantissaEnd; ++i) {
            const char c = s[i];
            if (c == '.') continue;
            if (c != '0') {
                order = static_cast<long long>(intDigits) - 1 - digitIndex;
                found = true;
                break;
            }
            ++digitIndex;
        }
        if (!found || order + exponent < 0) {
            result.valid = true;
            result.value = 0.0;
        }
        return result;
    }
    if (ec != std::errc() || !std::isfinite(value)) return result;
    result.valid = true;
    result.value = negative ? -value : value;
    if (result.value == 0.0) result.value = 0.0; // no negative zero in a cell
    return result;
}

// Removes the minus sign of a text whose digits are all zero ("-0.00" -> "0.00").
void DropNegativeZero(std::string& text) {
    if (text.empty() || text[0] != '-') return;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return;
    }
    text.erase(0, 1);
}

std::string ToChars(double x, std::chars_format format, int precision) {
    char buffer[400]; // 309 integer digits + sign + point + kMaxDecimals
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
    if (ec != std::errc()) return {};
    std::string text(buffer, ptr);
    DropNegativeZero(text);
    return text;
}

// Decimal exponent of x as written in scientific notation with `significant` digits (after the
// rounding, so 9.996 with 3 digits has exponent 1).
int DecimalExponent(double x, int significant) {
    const std::string s = ToChars(x, std::chars_format::scientific, significant - 1);
    const std::size_t e = s.find('e');
    int exponent = 0;
    if (e != std::string::npos) {
        const char* first = s.data() + e + 1;
        if (*first == '+') ++first;
        std::from_chars(first, s.data() + s.size(), exponent);
    }
    return exponent;
}

} // namespace

ParsedNumber ParseNumber(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty()) return {};
    ParsedNumber first = ParseStrict(trimmed);
    if (first.valid) return first;
    if (trimmed.find(',') == std::string_view::npos) return first;
    std::string replaced(trimmed);
    std::replace(replaced.begin(), replaced.end(), ',', '.');
    return ParseStrict(replaced);
}

std::string FormatNumber(double x, int decimals) {
    if (!std::isfinite(x)) return {};
    return ToChars(x, std::chars_format::fixed, std::clamp(decimals, 0, kMaxDecimals));
}

std::string GeneralNumberText(double x) {
    if (!std::isfinite(x)) return {};
    if (x == 0.0) return "0";
    // 15 significant digits, correctly rounded, as d.dddddddddddddde±XX.
    const std::string sci = ToChars(x, std::chars_format::scientific, 14);
    const bool negative = sci[0] == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    {
        const char* first = sci.data() + ePos + 1;
        if (*first == '+') ++first;
        std::from_chars(first, sci.data() + sci.size(), exponent);
    }
    std::string out = negative ? "-" : "";
    if (exponent >= -5 && exponent <= 14) {
        if (exponent >= 0) {
            const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                out += digits + std::string(intLen - digits.size(), '0');
            } else {
                out += digits.substr(0, intLen) + "." + digits.substr(intLen);
            }
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += sci.substr(ePos); // "e-07", "e+20": sign and at least two exponent digits
    return out;
}

std::string FitNumber(double x, int decimals, int columnWidth, const TextMeasure& measure) {
    if (!std::isfinite(x)) return {};
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const std::string fixed = FormatNumber(x, decimals);
    if (measure.TextWidth(fixed) + 2 <= columnWidth) return fixed;

    const double charWidth = measure.TextWidth("12345678910") / 10.0;
    if (!(charWidth > 0.0)) return fixed;
    // Digits that fit beside the sign and the point: the decimals are shortened first, and only
    // an integer part wider than the column goes to the exponent form (12.3456 with 4 decimals
    // in a column of 5 digits is "12.346", not "1e+01").
    const double room = columnWidth / charWidth - (decimals > 0 ? 1 : 0) - (x < 0 ? 1 : 0);
    // The average character width is only an estimate: start from it and take fewer digits
    // while the text still does not fit, down to one significant digit.
    int significant = static_cast<int>(std::clamp(std::nearbyint(room), 1.0, 17.0));
    std::string best;
    for (; significant >= 1; --significant) {
        const int exponent = DecimalExponent(x, significant);
        std::string text;
        if (exponent + 1 > significant) {
            // The integer part alone has more digits than fit: scientific, "1.23e+07".
            text = ToChars(x, std::chars_format::scientific, significant - 1);
        } else {
            // Decimals beyond the significant digits carry nothing and are dropped.
            const int shown = std::clamp(significant - 1 - exponent, 0, decimals);
            text = ToChars(x, std::chars_format::fixed, shown);
        }
        best = text;
        if (measure.TextWidth(text) + 2 <= columnWidth) break;
    }
    return best;
}

double Interpolate(double x1, double x2, double x, double y1, double y2) {
    // Two equal abscissas define no line; the first point's value is the only sensible answer.
    if (x1 == x2) return y1;
    return y1 + (y1 - y2) * (x - x1) / (x1 - x2);
}

namespace {

// Significant digits of a text as shown: the digits from the first non-zero one on.
int SignificantDigits(std::string_view text) {
    int digits = 0;
    bool leading = true;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        if (c != '0') leading = false;
        if (!leading) ++digits;
    }
    return digits;
}

} // namespace

int DecimalsWithinPrecision(double v, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    if (!(v != 0) || !std::isfinite(v)) return decimals;
    const int leading = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    return std::clamp(14 - leading, 0, decimals);
}

std::string FigureText(double v, int decimals) {
    if (v == 0 || !std::isfinite(v)) return FormatNumber(v, DecimalsWithinPrecision(v, decimals));
    const int most = DecimalsWithinPrecision(v, 15);
    for (int d = std::min(std::max(decimals, 0), most); d <= most; ++d) {
        std::string text = FormatNumber(v, d);
        if (SignificantDigits(text) >= 3) return text;
    }
    // Below 1e-13: 15 significant digits at most, in general form.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15).ptr;
    return std::string(text, end);
}

} // namespace statrix
