// Capability against the tolerances: share outside, Cp and Cpk, and the tolerances they are
// computed from.
#include "analysis/capability.h"
#include "numeric/distributions.h"
#include "presentation/resulttable.h"

#include "data/comparison_data.h"

#include <gtest/gtest.h>

#include <optional>

namespace statrix {
namespace {

using testdata::ExpectRelative;

// Expected values computed exactly by tests/data/comparison_reference.py (fractions.Fraction
// for mean and variance, mpmath at 50 digits for the root and the t tails with n degrees of
// freedom) from Grid(7, 2000, 1e6, 0.37, 500).
struct CapabilityCase {
    std::optional<double> upper, lower;
    double percentOut, cp, cpk;
};
const CapabilityCase kCases[] = {
    {1000150, 999950, 14.942997503330901, 0.62554589473518218, 0.35145382798689956},
    {1000150, std::nullopt, 14.592240168847328, 0, 0.35145382798689956},
    {std::nullopt, 1000010, 5.794645123985938, 0, 0.52431042464235544},
    // Both limits above the mean: more than 50 % outside, negative Cpk.
    {1000080, 1000000.5, 64.23102970348674, 0.24865449315723492, -0.086428298327727957},
};

TEST(CapabilityTest, AgreesWithExactReference) {
    const SampleSummary s = testdata::SummaryOf(testdata::Grid(7, 2000, 1000000.0, 0.37, 500));
    for (const CapabilityCase& tc : kCases) {
        const CapabilityResult r = Capability(s.n, s.mean, s.sd, tc.upper, tc.lower);
        // Cp and Cpk are exact functions of mean and s: 10 digits; the share outside carries
        // the 1e-8 stopping rule of the t distribution's continued fraction.
        ExpectRelative(tc.cp, r.cp, 1e-10, "Cp");
        ExpectRelative(tc.cpk, r.cpk, 1e-10, "Cpk");
        ExpectRelative(tc.percentOut, r.percentOut, 1e-7, "% out of tol");
    }
}

TEST(CapabilityTest, SymmetricLimitsThreeSigmaAway) {
    // Mean 10, s 1, n 30, U 13, L 7: both tails are the t tail beyond 3 with 30 df.
    const CapabilityResult r = Capability(30, 10, 1, 13, 7);
    EXPECT_DOUBLE_EQ(r.cp, 1);
    EXPECT_DOUBLE_EQ(r.cpk, 1);
    EXPECT_DOUBLE_EQ(r.percentOut, 100 * TwoSidedTP(30, 3));
    EXPECT_NEAR(r.percentOut, 0.53899640656519462, 1e-8);
    // No spread, or a single value: nothing to estimate.
    for (const CapabilityResult& none : {Capability(30, 10, 0, 13, 7), Capability(1, 10, 1, 13, 7),
                                         Capability(30, 10, 1, std::nullopt, std::nullopt)}) {
        EXPECT_EQ(none.percentOut, 0);
        EXPECT_EQ(none.cp, 0);
        EXPECT_EQ(none.cpk, 0);
    }
}

class CapabilityCellsTest : public testdata::WorkspaceFixture {};

TEST_F(CapabilityCellsTest, ToleranceCellsDriveTheFields) {
    TypeColumn(1, std::vector<std::string>{"9", "10", "11", "10", "10"});
    TypeSetting(1, 1, "10");
    TypeSetting(1, 2, "13");
    Recalc();
    EXPECT_EQ(Stat(1).tolerances.nominal.value(), 10);
    EXPECT_EQ(Stat(1).tolerances.upper.value(), 13);
    EXPECT_FALSE(Stat(1).capability.value().cp); // one limit: no Cp
    EXPECT_DOUBLE_EQ(Stat(1).capability.value().cpk, 3 / (3 * std::sqrt(0.5)));
    EXPECT_DOUBLE_EQ(Stat(1).capability.value().pctOutOfTol,
                     50 * TwoSidedTP(5, 3 / std::sqrt(0.5)));
    // Clearing the cell clears the tolerance, and without a limit there is no capability.
    TypeSetting(1, 2, "");
    Recalc();
    EXPECT_FALSE(Stat(1).tolerances.upper);
    EXPECT_EQ(Stat(1).tolerances.nominal, 10);
    EXPECT_FALSE(Stat(1).capability);
}

TEST_F(CapabilityCellsTest, SwappedTolerancesGiveNoFiguresAndOneMessage) {
    // "Max Tol." 7 below "Min Tol." 13 around a mean of 10: the formulas gave 197 % out of
    // tolerance, Cp −0.90 and Cpk −1.15 without a word.
    std::vector<std::string> messages;
    RecalcHooks hooks;
    hooks.showMessage = [&](const std::string& m) { messages.push_back(m); };
    TypeColumn(1, std::vector<std::string>{"9", "10", "11", "12", "8"});
    TypeColumn(2, std::vector<std::string>{"9", "10", "11", "12", "8"});
    for (int c : {1, 2}) {
        TypeSetting(c, 2, "7");
        TypeSetting(c, 3, "13");
    }
    Recalculate(*ws, font, hooks);
    for (int c : {1, 2}) {
        EXPECT_FALSE(Stat(c).capability) << c;
        for (int row = 8; row <= 10; ++row) // "% out of tol", "Cp", "Cpk"
            EXPECT_EQ(Result(c, row), "") << c << " row " << row;
        for (int row : {2, 3})
            EXPECT_EQ(ResultCellStyle(*ws, c, row).text, (Rgb{255, 0, 0})) << c << " row " << row;
        // No value is marked out of tolerance against limits that are swapped (each one lay
        // above 7 or below 13 and was drawn red).
        for (int row = 2; row <= 6; ++row)
            EXPECT_EQ(InputCellStyle(*ws, c, row).text, (Rgb{0, 0, 0})) << c << " row " << row;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "\"Max Tol.\" is below \"Min Tol.\" in columns A and B: no capability "
                           "figures are shown for them until the tolerances are put right.");

    // Further edits of the column do not repeat it; putting one right and swapping it again does.
    TypeColumn(1, std::vector<std::string>{"9", "10", "11", "12", "8", "10"});
    Recalculate(*ws, font, hooks);
    EXPECT_EQ(messages.size(), 1u);
    TypeSetting(2, 2, "14");
    Recalculate(*ws, font, hooks);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_NEAR(Stat(2).capability.value().cp.value(), 1 / (6 * std::sqrt(2.5)), 1e-15);
    EXPECT_EQ(ResultCellStyle(*ws, 2, 2).text, (Rgb{0, 0, 0}));
    TypeSetting(2, 2, "12.5");
    Recalculate(*ws, font, hooks);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "\"Max Tol.\" is below \"Min Tol.\" in column B: no capability "
                           "figures are shown for it until the tolerances are put right.");
}

TEST_F(CapabilityCellsTest, TypedTolerancesKeepTheirFullPrecision) {
    // Twelve values 123456781 to 123456792 in a narrow column, where the limits can only be
    // shown in exponent form: capability still uses the limits as typed. (Computing from the
    // shown "1.23457e+08" gave Cp 0.00, Cpk -19.74 and 100 % out.)
    std::vector<double> values;
    for (int k = 1; k <= 12; ++k) values.push_back(123456780.0 + k);
    TypeColumn(1, values);
    ws->tables.ResultTable.SetColWidth(1, 60);
    TypeSetting(1, 2, "123456800.5");
    TypeSetting(1, 3, "123456770.25");
    TypeSetting(1, 1, "10.005");
    Recalc();
    EXPECT_NE(Result(1, 2), "123456800.5"); // shown rounded to fit
    EXPECT_EQ(Stat(1).tolerances.upper.value(), 123456800.5);
    EXPECT_EQ(Stat(1).tolerances.lower.value(), 123456770.25);
    const double s = std::sqrt(13.0); // sd of 12 consecutive integers
    EXPECT_DOUBLE_EQ(Stat(1).capability.value().cp.value(), 30.25 / (6 * s));
    EXPECT_DOUBLE_EQ(Stat(1).capability.value().cpk, (123456800.5 - 123456786.5) / (3 * s));
    EXPECT_EQ(FormatNumber(Stat(1).capability.value().cp.value(), 2), "1.40");
    EXPECT_EQ(FormatNumber(Stat(1).capability.value().cpk, 2), "1.29");

    // Shown with the chosen decimals, kept as typed; a decimals change rounds only the text.
    ws->tables.ResultTable.SetColWidth(1, 200);
    Recalc();
    EXPECT_EQ(Result(1, 1), "10.01");
    EXPECT_EQ(Stat(1).tolerances.nominal.value(), 10.005);
    SetDecimals(*ws, "0", font);
    Recalc();
    EXPECT_EQ(Result(1, 1), "10");
    EXPECT_EQ(Stat(1).tolerances.nominal.value(), 10.005);
    // Typing the shown text itself is a new entry.
    TypeSetting(1, 1, "10");
    Recalc();
    EXPECT_EQ(Stat(1).tolerances.nominal.value(), 10);
}

} // namespace
} // namespace statrix
