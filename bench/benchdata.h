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

namespace statrix::bench {

// Value text with three decimals, 0.000 to 999.999, as a spreadsheet or a saved document holds
// measurements.
inline void AppendThousandths(std::string& out, std::uint64_t& state) {
    const unsigned thousandths = static_cast<unsigned>(NextRandom(state) % 1000000);
    out += std::to_string(thousandths / 1000);
    out += '.';
    const std::string frac = std::to_string(thousandths % 1000);
    out.append(3 - frac.size(), '0');
    out += frac;
}

// A Basic-mode document of `columns` named columns x `rows` values (about 20 MB for 250 x 10000)
// with the setting sections a saved document holds after them.
inline std::string DocumentText(int columns, int rows) {
    std::string out;
    out.reserve(static_cast<size_t>(columns) * rows * 9 + 4096);
    out += "<%Input%>\r\n";
    for (int c = 1; c <= columns; ++c) out += "\"Bore " + std::to_string(c) + "\",";
    out += "\r\n";
    std::uint64_t state = 4242;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            AppendThousandths(out, state);
            out += ',';
        }
        out += "\r\n";
    }
    out += "<%End%>\r\n<%Results%>\r\n";
    for (int row = 0; row < 4; ++row)
        out += std::string(static_cast<size_t>(columns), ',') + "\r\n";
    // Every section in the order the reader takes them, the empty ones as a saved Basic document
    // writes them, so that the document opens without a word about skipped sections.
    out += "<%End%>\r\n<%Decimals%>\r\n2\r\n<%Factors%>\r\n,,\r\n,,\r\n<%End%>\r\n<%DOE%>\r\n0\r\n"
           "<%Interactions%>\r\n,,\r\n<%End%>\r\n<%Interactions2%>\r\n,,,,,,,,,,\r\n<%End%>\r\n"
           "<%MAnova%>\r\n,,,,,,,,\r\n<%End%>\r\n<%Graph%>\r\n0\r\n<%CalcColumn%>\r\n0\r\n"
           "<%GRR%>\r\n,,0.05,\r\n,,6.00,\r\n<%End%>\r\n<%Normality%>\r\n0\r\n<%Graph%>\r\n1\r\n"
           "<%Result%>\r\n1\r\n<%Graphs%>\r\n0\r\n<%End%>\r\n<%GaugeR&RDestructive%>\r\n0\r\n"
           "<%Suspensions%>\r\n,,,,\r\n<%End%>\r\n";
    return out;
}

// The same values as a comma-separated file with a name line.
inline std::string CsvText(int columns, int rows) {
    std::string out;
    out.reserve(static_cast<size_t>(columns) * rows * 9 + 4096);
    for (int c = 1; c <= columns; ++c)
        out += (c > 1 ? ",\"Bore " : "\"Bore ") + std::to_string(c) + "\"";
    out += "\r\n";
    std::uint64_t state = 4242;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0) out += ',';
            AppendThousandths(out, state);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace statrix::bench
