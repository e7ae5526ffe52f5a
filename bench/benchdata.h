// Deterministic measurement text shared by the benchmarks: the same 250 x 10000 workspace in
// every benchmark program, so their figures can be compared.
#pragma once

#include <cstdint>
#include <string>

namespace statrix::bench {

// The next value of a 64-bit linear congruential generator (Knuth's MMIX constants).
inline std::uint64_t NextRandom(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
}

// Cell text with two decimals, 0.00 to 99.99: many ties, like real gauge readings.
inline std::string CellText(std::uint64_t& state) {
    const unsigned hundredths = static_cast<unsigned>(NextRandom(state) % 10000);
    std::string text = std::to_string(hundredths / 100) + ".";
    const unsigned frac = hundredths % 100;
    if (frac < 10) text += '0';
    text += std::to_string(frac);
    return text;
}

} // namespace statrix::bench
