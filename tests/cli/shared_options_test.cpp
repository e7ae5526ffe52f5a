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

// One rule for the numbers of every command: "." is the decimal point, a comma is refused
// (the window reads it as a point; a command line is not typed into a cell).
TEST(CommandNumbers, TakeAPointOnly) {
    const struct {
        QStringList args;
        int status;
        std::string err;
    } cases[] = {
        {{"weibayes", "--beta", "1,5", "--reliability", "90", "--confidence", "90", "--life", "100",
          "--units", "10"},
         2,
         "statrix-cli weibayes: --beta needs a number greater than 0, not \"1,5\" (see "
         "statrix-cli weibayes --help)\n"},
        {{"weibayes", "--beta", "1.5", "--reliability", "90", "--confidence", "90", "--life", "100",
          "--units", "10"},
         0,
         ""},
        {{"dist", "normal-cdf", "1,5"}, 2, "statrix-cli dist: '1,5' is not a number\n"},
    };
    for (const auto& c : cases) {
        const testing::CliRun run = testing::RunStatrixCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err);
    }
}

// Every output is the same bytes under a locale whose decimal point is a comma: the commands
// that start Qt's GUI (which applies the user's locale) as well as those that do not.
TEST(CommandOutputs, AreTheSameInACommaLocale) {
    const QString examples = QStringLiteral(STATRIX_SOURCE_DIR "examples/");
    const QStringList runs[] = {
        {"report", examples + "weibull-life-test.statrix"},
        {"report", "--json", "--confidence", "95", examples + "weibull-life-test.statrix"},
        {"report", "--decimals", "4", examples + "basic-study.statrix"},
        {"surface", examples + "doe-central-composite.statrix"},
        {"dist", "normal-quantile", "0.3"},
        {"weibayes", "--beta", "1.5", "--reliability", "90", "--confidence", "90", "--life", "100",
         "--units", "10"},
    };
    const QByteArray previous = qgetenv("LC_ALL");
    for (const QStringList& args : runs) {
        qputenv("LC_ALL", "C");
        const testing::CliRun plain = testing::RunStatrixCli(args);
        qputenv("LC_ALL", "de_DE.UTF-8");
        const testing::CliRun comma = testing::RunStatrixCli(args);
        EXPECT_EQ(plain.status, 0) << args.join(' ').toStdString() << plain.err;
        EXPECT_EQ(comma.out, plain.out) << args.join(' ').toStdString();
        EXPECT_EQ(comma.err, plain.err);
    }
    if (previous.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", previous);
}

} // namespace
} // namespace statrix
