// The options every file command reads through the shared parser: "--decimals N" and the one
// FILE. Each command keeps its own name in the usage line, and the same fault gives the same text.
#include "support/clirun.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace statrix {
namespace {

TEST(SharedOptions, DecimalsAndTheOneFileGiveTheSameUsageLines) {
    const struct {
        QStringList args;
        std::string problem;
    } cases[] = {
        {{"report", "--decimals", "16", "a.csv"},
         "--decimals needs a whole number from 0 to 15, not \"16\""},
        {{"surface", "--decimals=abc", "a.statrix"},
         "--decimals needs a whole number from 0 to 15, not \"abc\""},
        {{"print", "--decimals", "-1", "--pdf", "out.pdf", "a.csv"},
         "--decimals needs a whole number from 0 to 15, not \"-1\""},
        {{"graph", "--kind", "histogram", "--column", "A", "--decimals", "2.5", "a.csv", "-o",
          "out.png"},
         "--decimals needs a whole number from 0 to 15, not \"2.5\""},
        {{"weibayes", "--decimals", "x"},
         "--decimals needs a whole number from 0 to 15, not \"x\""},
        {{"report", "a.csv", "b.csv"}, "only one FILE may be given"},
        {{"report", "--json"}, "no FILE given"},
        {{"surface", "a", "b"}, "only one FILE may be given"},
        {{"surface"}, "no FILE given"},
        {{"print", "--pdf", "out.pdf", "a", "b"}, "only one FILE may be given"},
        {{"print", "--pdf", "out.pdf"}, "no FILE given"},
    };
    for (const auto& c : cases) {
        const std::string command = c.args[0].toStdString();
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const testing::CliRun run = testing::RunStatrixCli(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "statrix-cli " + command + ": " + c.problem + " (see statrix-cli " +
                               command + " --help)\n");
    }
}

} // namespace
} // namespace statrix
