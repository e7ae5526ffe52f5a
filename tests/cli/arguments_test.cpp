// The argument parser every statrix-cli command uses.
#include "cli/arguments.cpp"

#include <gtest/gtest.h>

namespace statrix::cli {
namespace {

// The bool beside each name says whether the option takes a value. --json stands alone, so
// --json=yes is bad usage, and so is --offset with nothing after it.
CommandLine Parser() {
    return CommandLine("demo", "Usage: demo\n",
                       {{"--json", false}, {"--offset", true}, {"-o", true}});
}

TEST(CommandLine, OptionsFlagsAndPositionals) {
    CommandLine cl = Parser();
    // Parse returns an empty optional when the command should go on, and otherwise the status to
    // exit with, hence ASSERT_FALSE for good arguments. Both ways of giving a value are covered:
    // joined with "=" and as the next argument.
    ASSERT_FALSE(cl.Parse({"FILE", "--offset=-2.5", "--json", "-o", "out.png", "-3", "--", "--x"}));
    EXPECT_TRUE(cl.Has("--json"));
    EXPECT_EQ(cl.Value("--offset"), "-2.5");
    EXPECT_EQ(cl.Value("-o"), "out.png");
    EXPECT_EQ(cl.Value("--missing", "fallback"), "fallback");
    // A negative number and everything after "--" are positional.
    EXPECT_EQ(cl.Positional(), (std::vector<std::string>{"FILE", "-3", "--x"}));
}

TEST(CommandLine, BadUsageAndHelp) {
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--help"}, 0},   {{"FILE", "-h"}, 0}, {{"--bogus"}, 2},
        {{"--offset"}, 2}, {{"--json=yes"}, 2}, {{"-x", "FILE"}, 2},
    };
    for (const auto& c : cases) {
        CommandLine cl = Parser();
        const std::optional<int> status = cl.Parse(c.args);
        // Dereferencing an empty optional is undefined, so the test must stop here if Parse let
        // the arguments through.
        ASSERT_TRUE(status.has_value()) << c.args[0];
        EXPECT_EQ(*status, c.status) << c.args[0];
    }
}

TEST(CommandLine, ColumnLettersAndNumbers) {
    EXPECT_EQ(CommandLine::ColumnFromLetters("a"), 1);
    EXPECT_EQ(CommandLine::ColumnFromLetters("IP"), 250);
    EXPECT_EQ(CommandLine::ColumnFromLetters("IQ"), 0);
    EXPECT_EQ(CommandLine::ColumnFromLetters("A1"), 0);
    EXPECT_EQ(CommandLine::ColumnList("A,b,AA"), (std::vector<int>{1, 2, 27}));
    // One empty item voids the whole list instead of being skipped.
    EXPECT_TRUE(CommandLine::ColumnList("A,,B").empty());
    long long v = 0;
    EXPECT_FALSE(CommandLine::WholeNumber("16", 0, 15, v));
    EXPECT_FALSE(CommandLine::WholeNumber("1.5", 0, 15, v));
    double x = 0;
    EXPECT_TRUE(CommandLine::Number("+2.5e-1", x));
    EXPECT_EQ(x, 0.25);
    EXPECT_FALSE(CommandLine::Number("inf", x));
    EXPECT_FALSE(CommandLine::Number("2,5", x));
}

} // namespace
} // namespace statrix::cli
