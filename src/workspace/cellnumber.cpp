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

} // namespace

ParsedNumber ParseCellNumber(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    std::uint64_t m = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (m >= kExactLimit / 10) return ParseNumber(text); // beyond 15 significant digits
            m = m * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return ParseNumber(text); // exponent, comma, blank, sign, or not a number
        }
    }
    if (digits == 0 || decimals > 22) return ParseNumber(text);
    double value = static_cast<double>(m) / kPow10[decimals];
    if (negative) value = -value;
    return {true, value == 0.0 ? 0.0 : value}; // no negative zero in a cell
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
    // Digits of n, at least decimals + 1 of them, the point before the last `decimals`.
    auto digits = static_cast<std::uint64_t>(n);
    char reversed[24];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    while (count < decimals + 1) reversed[count++] = '0';
    char* out = buffer.chars;
    if (std::signbit(x) && n != 0.0) *out++ = '-'; // "0.00", never "-0.00"
    for (int i = count - 1; i >= 0; --i) {
        *out++ = reversed[i];
        if (i == decimals && decimals > 0) *out++ = '.';
    }
    return {buffer.chars, static_cast<size_t>(out - buffer.chars)};
}

} // namespace statrix
