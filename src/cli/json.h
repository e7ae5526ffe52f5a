// JSON text of the command-line output: string literals and numbers at full precision.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace statrix::cli {

// A JSON string literal.
inline std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// A JSON number: the shortest text that reads back as exactly the same double; null when not
// finite (JSON has no infinities).
inline std::string JsonNumber(double x) {
    if (!std::isfinite(x)) return "null";
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, result.ptr);
}

// A number, or null when `present` is false.
inline std::string JsonNumberOrNull(bool present, double x) {
    return present ? JsonNumber(x) : "null";
}

} // namespace statrix::cli
