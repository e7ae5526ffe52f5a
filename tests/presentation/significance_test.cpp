// The p text of every p cell and its judgement as read.
#include "presentation/significance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace statrix {
namespace {

// A p that would read 0 reads "<" and the unit of its last decimal; any other p its decimals,
// and more where the rounded text would lie on the other side of 0.05 than p.
TEST(PValueText, NeverReadsZeroNorCrossesTheLevel) {
    const struct {
        double p;
        int decimals;
        const char* text;
    } cases[] = {
        {0.0049, 2, "<0.01"}, // "0.00" before
        {0.005, 2, "0.01"},   // half a unit rounds up
        {0.004, 2, "<0.01"},
        {3.2e-9, 2, "<0.01"},
        {1e-300, 2, "<0.01"},
        {0, 2, "<0.01"},
        {0.0046, 3, "0.005"},
        {0.0004, 3, "<0.001"},
        {0.0006, 3, "0.001"},
        {0.046, 2, "0.046"},
        {0.0496, 2, "0.0496"},
        {0.049999, 2, "0.049999"},
        {0.05, 2, "0.05"},
        {0.0549, 2, "0.05"},
        {0.18, 2, "0.18"},
        {1, 2, "1.00"},
        {0.3, 0, "<1"},
        {0.6, 0, "1"},
        {1, 0, "1"},
        {0.04, 1, "<0.1"},
        {0.2885, 1, "0.3"},
        {1e-300, 10, "<0.0000000001"},
        {4e-11, 10, "<0.0000000001"},
        {6e-11, 10, "0.0000000001"},
        {0.12345678901, 10, "0.1234567890"},
        {1, 10, "1.0000000000"},
    };
    for (const auto& c : cases) {
        const std::string text = PValueText(c.p, c.decimals);
        EXPECT_EQ(text, c.text) << c.p << " at " << c.decimals;
        // A text that can tell reads on the side of 0.05 of its p.
        if (const auto judged = SignificanceOfText(text))
            EXPECT_EQ(*judged, IsSignificant(c.p)) << text;
    }
    EXPECT_EQ(PValueText(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(PValueText(std::numeric_limits<double>::infinity()), "");
}

TEST(SignificanceOfText, ReadsNumbersAndUpperBounds) {
    EXPECT_EQ(SignificanceOfText("<0.01"), true);
    EXPECT_EQ(SignificanceOfText("<0.001"), true);
    EXPECT_EQ(SignificanceOfText("<1"), std::nullopt); // p < 1 says nothing
    EXPECT_EQ(SignificanceOfText("0.049"), true);
    EXPECT_EQ(SignificanceOfText("0.05"), false);
    EXPECT_EQ(SignificanceOfText(">0.8"), std::nullopt);
    EXPECT_EQ(SignificanceOfText("p"), std::nullopt);
}

} // namespace
} // namespace statrix
