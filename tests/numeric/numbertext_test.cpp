// Number text: reading cell text, fixed and general number texts, fitting into a column.
// Expected texts are those of C's "%.Nf" / "%.15g" in the "C" locale (exact binary value,
// correctly rounded, ties to even), written out by hand.
#include "numeric/numbertext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace statrix {
namespace {

TEST(ParseNumber, ReadsNumbers) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {"1,5", 1.5},
        {"-2e3", -2000.0},
        {"+4", 4.0},
        {" 12.5 ", 12.5},
        {"\t7\t", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E-2", 0.01},
        {"0.1", 0.1},
        {"-0,25", -0.25},
        {"1e-400", 0.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"007", 7.0},
    };
    for (const Case& c : cases) {
        const ParsedNumber p = ParseNumber(c.text);
        EXPECT_TRUE(p.valid) << '"' << c.text << '"';
        EXPECT_EQ(p.value, c.value) << '"' << c.text << '"'; // correctly rounded: exact equality
    }
    // A cell never holds a negative zero.
    EXPECT_FALSE(std::signbit(ParseNumber("-0").value));
    EXPECT_FALSE(std::signbit(ParseNumber("-1e-999").value));
}

TEST(ParseNumber, RejectsNonNumbers) {
    const char* texts[] = {"",    "   ",   "1,234.5", "1.2.3", "abc",    "inf", "nan", "-inf",
                           "NaN", "0x1p3", "0x10",    "1e999", "-1e999", "1e",  "e5",  "+",
                           "-",   ".",     "1 5",     "12a",   "1,5,",   "--1", "1e+", "1.5\n"};
    for (const char* t : texts) EXPECT_FALSE(ParseNumber(t).valid) << '"' << t << '"';
}

TEST(FormatNumber, FixedTextsRoundLikePrintf) {
    struct Case {
        double x;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {3.14159, 2, "3.14"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.125, 2, "0.12"},
        {1.005, 2, "1.00"},
        {12.5, 2, "12.50"},
        {-1.25, 1, "-1.2"},
        {-0.001, 2, "0.00"},
        {-0.0, 1, "0.0"},
        {-0.4, 0, "0"},
        {1e20, 0, "100000000000000000000"},
        {0.5, -3, "0"},
        {-7.0, 3, "-7.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.x, c.decimals), c.text) << c.x << " with " << c.decimals;
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2), "");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), 2), "");
    EXPECT_EQ(FormatNumber(1.0, 1000).size(), 52u); // decimals capped at 50
    EXPECT_EQ(FormatNumber(-1.7976931348623157e308, 50).size(), 1u + 309 + 1 + 50);
}

TEST(GeneralNumberText, FifteenSignificantDigitsNoTrailingZeros) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5, "-2.5"},
        {3.14159, "3.14159"},
        {1e-5, "0.00001"},
        {9.99e-6, "9.99e-06"},
        {1.5e-7, "1.5e-07"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},
        {99999999999999.99, "100000000000000"},
        {999999999999999.9, "1e+15"},
        {1e300, "1e+300"},
        {-1.25e-300, "-1.25e-300"},
        {100.0, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralNumberText(c.x), c.text);
    EXPECT_EQ(GeneralNumberText(std::numeric_limits<double>::infinity()), "");
}

TEST(GeneralNumberText, RoundTripsFifteenDigits) {
    const double values[] = {3.14159265358979, -0.000123456789012345, 98765.4321, 1e-5, 12.5};
    for (double v : values) {
        const ParsedNumber p = ParseNumber(GeneralNumberText(v));
        ASSERT_TRUE(p.valid);
        EXPECT_NEAR(p.value, v, std::abs(v) * 1e-14);
    }
}

// A proportional font: "1" 3 pixels, "." 2 pixels, every other character 6 pixels, so the
// average width of "12345678910" is 6.0 pixels.
class ProportionalFont : public TextMeasure {
public:
    int TextWidth(std::string_view text) const override {
        int w = 0;
        for (char c : text) w += c == '1' ? 3 : c == '.' ? 2 : 6;
        return w;
    }
};

TEST(FitNumber, ShortensToTheColumn) {
    const ProportionalFont font;
    struct Case {
        double x;
        int decimals;
        int width;
        const char* text;
    };
    const Case cases[] = {
        // The fixed text plus 2 pixels fits: unchanged.
        {3.14159, 2, 40, "3.14"},
        {-0.001, 2, 40, "0.00"},
        // Too narrow by one pixel: P = round(45 / 6 - 1) = 6 (half to even) digits beside the
        // point, so one decimal goes. (The decimals used to count against the digits too,
        // which gave "8889", and 12.3456 at 4 decimals in five digits' room "1e+01".)
        {8888.888, 3, 45, "8888.89"},
        {12.3456, 4, 36, "12.346"},
        {12.3456, 4, 30, "12.35"},
        // A seven-digit number: the decimals go first, then scientific with the digits that fit.
        {8888888.88, 2, 50, "8888889"},
        {8888888.88, 2, 40, "8.9e+06"},
        {-8888888.88, 2, 40, "-9e+06"},
        // Very narrow: one significant digit is the floor, even when it still overflows.
        {8888888.88, 2, 10, "9e+06"},
    };
    for (const Case& c : cases) {
        const std::string text = FitNumber(c.x, c.decimals, c.width, font);
        EXPECT_EQ(text, c.text) << c.x << " in " << c.width;
    }
    EXPECT_EQ(FitNumber(std::numeric_limits<double>::quiet_NaN(), 2, 50, font), "");
}

TEST(FitNumber, NeverWiderThanTheColumnWhenAvoidable) {
    const ProportionalFont font;
    // From 37 pixels on even the one-digit forms ("-1e+06") fit.
    const double values[] = {1234567.891, -1234567.891, 98765.4321, -98765.4321, -3.5};
    for (double x : values) {
        for (int width = 37; width <= 90; width += 2) {
            const std::string text = FitNumber(x, 3, width, font);
            EXPECT_LE(font.TextWidth(text) + 2, width) << x << " in " << width << ": " << text;
            const ParsedNumber p = ParseNumber(text);
            ASSERT_TRUE(p.valid) << text;
            // Rounded to at least one significant digit: the leading digit survives.
            EXPECT_NEAR(p.value, x, std::abs(x) * 0.51) << text;
        }
    }
}

TEST(Interpolate, StraightLineThroughTwoPoints) {
    EXPECT_DOUBLE_EQ(Interpolate(1.0, 2.0, 1.5, 10.0, 20.0), 15.0);
    EXPECT_DOUBLE_EQ(Interpolate(2.0, 1.0, 1.25, 20.0, 10.0), 12.5);
    EXPECT_DOUBLE_EQ(Interpolate(1.0, 2.0, 3.0, 10.0, 20.0), 30.0); // extrapolates
    EXPECT_EQ(Interpolate(1.0, 1.0, 5.0, 7.0, 9.0), 7.0);           // no line: first value
}

// Every text stays in "." notation when the process runs with a comma locale.
TEST(NumberText, IgnoresTheProcessLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    const std::string localeText = check;
    const ProportionalFont font;
    const ParsedNumber p = ParseNumber("1.25");
    const ParsedNumber q = ParseNumber("-3e-2");
    const std::string fixed = FormatNumber(1234.5, 2);
    const std::string general = GeneralNumberText(0.25);
    const std::string fitted = FitNumber(8888.888, 3, 45, font);
    const std::string fittedFixed = FitNumber(8.5, 1, 80, font);
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(localeText, "1,5"); // the locale really was in effect
    EXPECT_TRUE(p.valid);
    EXPECT_EQ(p.value, 1.25);
    EXPECT_EQ(q.value, -0.03);
    EXPECT_EQ(fixed, "1234.50");
    EXPECT_EQ(general, "0.25");
    EXPECT_EQ(fitted, "8888.89");
    EXPECT_EQ(fittedFixed, "8.5");
}

} // namespace
} // namespace statrix
