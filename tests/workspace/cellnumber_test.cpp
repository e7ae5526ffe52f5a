// Number cells: the short paths give exactly what ParseNumber and FormatNumber give.
#include "workspace/cellnumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace statrix {
namespace {

TEST(CellNumberTest, ReadsEveryTextAsParseNumberDoes) {
    // Plain decimals take the short path; the others (exponents, commas, blanks, signs, digits
    // beyond what a double holds exactly) are passed on, and must come back the same.
    for (const char* text : {"12.5",
                             "0",
                             "-0",
                             "-0.000",
                             ".5",
                             "5.",
                             "-.5",
                             "007.25",
                             "123456789012345",
                             "1234567890123456",
                             "9007199254740993",
                             "0.1",
                             "0.3",
                             "2.675",
                             "-1234.5678",
                             "0.0000000000000000000001",
                             "0.00000000000000000000001",
                             "99999999999999.9",
                             "1e3",
                             "1E-2",
                             " 1",
                             "1 ",
                             "1,5",
                             "1,234.5",
                             "+1",
                             "",
                             "-",
                             ".",
                             "-.",
                             "1.2.3",
                             "abc",
                             "1e999",
                             "1e-999",
                             "0x10",
                             "inf",
                             "nan",
                             "--1"}) {
        const ParsedNumber expected = ParseNumber(text);
        const ParsedNumber got = ParseCellNumber(text);
        EXPECT_EQ(got.valid, expected.valid) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value),
                  std::bit_cast<std::uint64_t>(expected.value))
            << text;
    }
}

TEST(CellNumberTest, WritesEveryValueAsFormatNumberDoes) {
    NumberTextBuffer buffer;
    // Exact ties (0.125, 2.5), values whose nearest double lies just below a tie (2.675,
    // 1.005), negative values rounding to zero, the edge of the short path's range and beyond.
    for (const double x :
         {0.0, -0.0, 0.125, -0.125, 2.5, 2.675, 1.005, -0.001, -0.004999, 123.456, 4.0e15,
          3.9999e15, 1e300, -1e-300, 1e22, 0.1, 1.0 / 3.0, std::nan(""), HUGE_VAL})
        for (int decimals : {0, 1, 2, 3, 6, 15, 22, 23, 50})
            EXPECT_EQ(FormatCellNumber(x, decimals, buffer), FormatNumber(x, decimals))
                << x << " with " << decimals;

    // Pseudo-random values over many magnitudes (a 64-bit LCG), both signs.
    std::uint64_t state = 99;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
        const double x = (state & 1 ? -1 : 1) * mantissa *
                         std::pow(10.0, static_cast<int>((state >> 3) % 24) - 8);
        const int decimals = static_cast<int>((state >> 7) % 8);
        ASSERT_EQ(FormatCellNumber(x, decimals, buffer), FormatNumber(x, decimals))
            << x << " with " << decimals;
    }
}

// Reading and writing in one pass gives ParseNumber's value and FormatNumber's text of it, for
// every text and number of decimals: rounding that carries into a new digit ("99.996"), texts
// exactly on a halfway point at the decimals ("0.125", "2.5"), just beside one ("2.675",
// "1.005"), negative values rounding to zero, negative zero, the most digits a double holds
// exactly and one more, texts that are not plain decimals, and pseudo-random texts of every
// length and point position.
TEST(CellNumberTest, ReadsAndWritesInOnePassAsParseAndFormatDo) {
    NumberTextBuffer buffer;
    const auto check = [&buffer](const std::string& text, int decimals) {
        const ParsedNumber expected = ParseNumber(text);
        const ReadCellNumber got = ReadAndFormatCellNumber(text, decimals, buffer);
        if (got.number.valid != expected.valid ||
            std::bit_cast<std::uint64_t>(got.number.value) !=
                std::bit_cast<std::uint64_t>(expected.value == 0.0 ? 0.0 : expected.value))
            return ::testing::AssertionFailure() << "value of " << text;
        const std::string shown = expected.valid ? FormatNumber(expected.value, decimals) : "";
        if (got.shown != shown)
            return ::testing::AssertionFailure()
                   << text << " at " << decimals << ": " << got.shown << ", not " << shown;
        return ::testing::AssertionSuccess();
    };
    for (const char* text : {"99.996",
                             "-99.5",
                             "9.5",
                             "0.995",
                             "-0.004",
                             "-0.0051",
                             "1.0049999",
                             "0.125",
                             "-0.125",
                             "2.5",
                             "0.5",
                             "-2.5",
                             "2.675",
                             "1.005",
                             "-0.001",
                             "-0.0005",
                             "0.0005",
                             "-0",
                             "-0.000",
                             "0",
                             "007.25",
                             ".5",
                             "5.",
                             "123456789012345",
                             "900719925474099",
                             "9007199254740993",
                             "99999999999999.95",
                             "0.0000000000000000000001",
                             "0.00000000000000000000001",
                             "1e3",
                             "1,5",
                             " 1",
                             "abc",
                             "",
                             "-",
                             "."})
        for (int decimals : {0, 1, 2, 3, 4, 6, 15, 22, 23}) EXPECT_TRUE(check(text, decimals));

    std::uint64_t state = 7;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    for (int i = 0; i < 300000; ++i) {
        const int length = 1 + static_cast<int>(next() % 16);
        std::string text = next() % 2 ? "-" : "";
        const int point = static_cast<int>(next() % (length + 1));
        for (int j = 0; j < length; ++j) {
            if (j == point) text += '.';
            // Mostly 0, 5 and 9 in the low digits, which puts many texts on halfway points.
            const unsigned r = static_cast<unsigned>(next() % 13);
            text += static_cast<char>('0' + (r < 10 ? r : r == 10 ? 0 : r == 11 ? 5 : 9));
        }
        const int decimals = static_cast<int>(next() % 10);
        ASSERT_TRUE(check(text, decimals));
    }
}

} // namespace
} // namespace statrix
