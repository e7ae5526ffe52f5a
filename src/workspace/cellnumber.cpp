// Short paths for number cells.
//
// Reading: a text of an optional minus, at most 15 significant digits and at most 22 decimals,
// and nothing else, is the integer of its digits m < 2^53 divided by 10^k <= 10^22. Both are
// exact doubles, so the one rounding of the division gives the correctly rounded value (Clinger,
// "How to read floating point numbers accurately", PLDI 1990, the fast path), which is what
// std::from_chars gives. Anything else takes ParseNumber.
//
// Writing: with p = 10^d exact (d <= 22) and |x| p below 2^52, the digits are the integer n
// nearest to the exact product |x| p. The candidate round(|x| * p) is checked with fused
// multiply-adds: fma(|x|, p, -(n -+ 0.5)) is the exact difference rounded once, so its sign
// is exact, and n is right when |x| p lies strictly between n - 0.5 and n + 0.5. An exact tie,
// left to the rounding rule of std::to_chars, takes FormatNumber, as does anything outside the
// range.
//
// Reading and writing at once: a plain decimal text t of the digits m (below 10^15) with k
// decimals, written at d decimals. Its double x is within 2^-53 |t| of t, and |t| < 10^(15 - k),
// so |x - t| is below a tenth of 10^-k. With d < k a halfway point between two texts of d
// decimals is a decimal of at most k decimals, so it is either t itself or at least 10^-k away
// from t: unless t lies exactly on one, no halfway point lies between x and t, and the nearest
// d-decimal text of x is t rounded to d decimals by its digits (the dropped digits above or
// below 5 0...0). With d >= k it is m followed by d - k zeros, as |x 10^d - m 10^(d-k)| is below
// 0.5 while m 10^(d-k) < 4e15. A text exactly on a halfway point takes the general writing.
#include "workspace/cellnumber.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace statrix {

namespace {

constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;

std::string_view Copy(const std::string& text, NumberTextBuffer& buffer) {
    const size_t n = std::min(text.size(), sizeof buffer.chars);
    std::memcpy(buffer.chars, text.data(), n);
    return {buffer.chars, n};
}

// The digits of n with the point before the last `decimals` of them (at least decimals + 1
// digits), a minus before them when `negative` and n is not 0: "0.00", never "-0.00".
std::string_view WriteFixed(std::uint64_t digits, int decimals, bool negative,
                            NumberTextBuffer& buffer) {
    char reversed[24];
    int count = 0;
    const bool zero = digits == 0;
    do {
        reversed[count++] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    while (count < decimals + 1) reversed[count++] = '0';
    char* out = buffer.chars;
    if (negative && !zero) *out++ = '-';
    for (int i = count - 1; i >= 0; --i) {
        *out++ = reversed[i];
        if (i == decimals && decimals > 0) *out++ = '.';
    }
    return {buffer.chars, static_cast<size_t>(out - buffer.chars)};
}

} // namespace

namespace {

// A text of the plain form [-]digits[.digits], its digits as an integer m and the count of
// digits after the point; `plain` is false for any other text (exponent, comma, blank, sign, not a
// number) and for more digits than the integer holds exactly.
struct PlainDecimal {
    bool plain = false;
    bool negative = false;
    bool point = false;
    std::uint64_t m = 0;
    int digits = 0;
    int decimals = 0;
};

PlainDecimal ScanPlainDecimal(std::string_view text) {
    PlainDecimal d;
    const char* p = text.data();
    const char* const end = p + text.size();
    d.negative = p != end && *p == '-';
    if (d.negative) ++p;
    for (; p != end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (d.m >= kExactLimit / 10) return d; // beyond 15 significant digits
            d.m = d.m * 10 + static_cast<std::uint64_t>(c - '0');
            ++d.digits;
            d.decimals += d.point;
        } else if (c == '.' && !d.point) {
            d.point = true;
        } else {
            return d;
        }
    }
    d.plain = d.digits > 0 && d.decimals <= 22;
    return d;
}

// The value of a plain decimal: m / 10^decimals, exactly rounded as m < 2^53; no negative zero
// in a cell.
ParsedNumber PlainValue(const PlainDecimal& d) {
    double value = static_cast<double>(d.m) / kPow10[d.decimals];
    if (d.negative) value = -value;
    return {true, value == 0.0 ? 0.0 : value};
}

} // namespace

ParsedNumber ParseCellNumber(std::string_view text) {
    const PlainDecimal d = ScanPlainDecimal(text);
    return d.plain ? PlainValue(d) : ParseNumber(text);
}

std::string_view FormatCellNumber(double x, int decimals, NumberTextBuffer& buffer) {
    if (decimals < 0 || decimals > 22 || !std::isfinite(x))
        return Copy(FormatNumber(x, decimals), buffer);
    const double p = kPow10[decimals];
    const double ax = std::fabs(x);
    const double product = ax * p;
    if (!(product < 4.0e15)) return Copy(FormatNumber(x, decimals), buffer);
    double n = std::nearbyint(product);
    for (int step = 0; step < 2; ++step) {
        const double below = std::fma(ax, p, -(n - 0.5));
        const double above = std::fma(ax, p, -(n + 0.5));
        if (below == 0.0 || above == 0.0) return Copy(FormatNumber(x, decimals), buffer);
        if (below < 0.0)
            n -= 1.0;
        else if (above > 0.0)
            n += 1.0;
        else
            break;
        if (step == 1) return Copy(FormatNumber(x, decimals), buffer);
    }
    return WriteFixed(static_cast<std::uint64_t>(n), decimals, std::signbit(x), buffer);
}

ReadCellNumber ReadAndFormatCellNumber(std::string_view text, int decimals,
                                       NumberTextBuffer& buffer) {
    const auto general = [&] {
        const ParsedNumber number = ParseCellNumber(text);
        return ReadCellNumber{number, number.valid
                                          ? FormatCellNumber(number.value, decimals, buffer)
                                          : std::string_view()};
    };
    const PlainDecimal d = ScanPlainDecimal(text);
    // At most 15 digits (m < 10^15), which the bound on |x - t| above needs.
    if (!d.plain || d.m >= 1000000000000000ULL || decimals < 0 || decimals > 22) return general();
    const bool negative = d.negative, point = d.point;
    const std::uint64_t m = d.m;
    const int digits = d.digits, k = d.decimals;
    const ParsedNumber number = PlainValue(d);
    // The text as FormatNumber writes numbers: no leading zero but the one before the point,
    // and a point only with decimals after it. Other forms ("007.5", ".5", "5.") are rare.
    const char* const digitsBegin = text.data() + (negative ? 1 : 0);
    const bool canonical =
        digitsBegin[0] != '.' && !(digitsBegin[0] == '0' && digits > k + 1) && (point == (k > 0));
    if (!canonical) return general();
    if (m == 0 && negative) return general(); // "-0.00" shows as "0.00"
    const size_t pointAt = text.size() - static_cast<size_t>(k) - (point ? 1 : 0);
    if (decimals >= k) {
        if (!(static_cast<double>(m) * kPow10[decimals - k] < 4.0e15)) return general();
        // The text, then zeros up to the decimals.
        char* out = buffer.chars;
        std::memcpy(out, text.data(), text.size());
        out += text.size();
        if (!point && decimals > 0) *out++ = '.';
        for (int i = k; i < decimals; ++i) *out++ = '0';
        return {number, std::string_view(buffer.chars, static_cast<size_t>(out - buffer.chars))};
    }
    // Rounded by the dropped digits: below 5 0...0 down, above it up, on it the general path.
    const size_t keep = decimals > 0 ? pointAt + 1 + static_cast<size_t>(decimals) : pointAt;
    const size_t firstDropped = pointAt + 1 + static_cast<size_t>(decimals);
    bool up = text[firstDropped] > '5';
    if (text[firstDropped] == '5') {
        bool above = false;
        for (size_t i = firstDropped + 1; i < text.size(); ++i) above |= text[i] != '0';
        if (!above) return general();
        up = true;
    }
    char* const out = buffer.chars;
    std::memcpy(out, text.data(), keep);
    if (up) {
        size_t i = keep;
        while (i > (negative ? 1u : 0u)) {
            --i;
            if (out[i] == '.') continue;
            if (out[i] != '9') {
                ++out[i];
                break;
            }
            out[i] = '0';
            if (i == (negative ? 1u : 0u)) return general(); // 99.996: one more digit in front
        }
    } else if (negative) {
        bool zero = true;
        for (size_t i = 1; i < keep; ++i) zero &= out[i] == '0' || out[i] == '.';
        if (zero) return general(); // -0.001 shows as "0.00"
    }
    return {number, std::string_view(buffer.chars, keep)};
}

} // namespace statrix
