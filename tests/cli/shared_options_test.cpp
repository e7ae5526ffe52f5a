// The options every file command reads through the shared parser: "--decimals N" and the one
// FILE. Each command keeps its own name in the usage line, and the same fault gives the same text.
#include "support/clirun.h"

#include <QDir>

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

// One rule for the numbers of every command: "." is the decimal point, and a comma (the window
// reads it as a point; a command line is not typed into a cell), "inf" and "nan" are no numbers.
// Each is the same usage error, status 2, in every command; a number outside a command's domain
// is that command's own matter.
TEST(CommandNumbers, OneRuleInEveryCommand) {
    const struct {
        const char* command;
        const char* name;
        const char* what;
        QStringList before, after; // the arguments around the number
    } commands[] = {
        {"weibayes",
         "--beta",
         "a number greater than 0",
         {"--beta"},
         {"--reliability", "90", "--confidence", "90", "--life", "100", "--units", "10"}},
        {"dist", "z", "a number", {"normal-cdf"}, {}},
        {"boxcox", "--offset", "a number", {"--column", "A", "--offset"}, {"a.csv"}},
        {"proportions", "--p0", "a number", {"--samples", "10", "--events", "2", "--p0"}, {}},
    };
    for (const auto& c : commands) {
        for (const char* text : {"1,5", "inf", "nan", "-inf", "1e999", "+-1"}) {
            QStringList args{c.command};
            args << c.before << text << c.after;
            SCOPED_TRACE(args.join(' ').toStdString());
            const testing::CliRun run = testing::RunStatrixCli(args);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, std::string("statrix-cli ") + c.command + ": " + c.name + " needs " +
                                   c.what + ", not \"" + text + "\" (see statrix-cli " + c.command +
                                   " --help)\n");
        }
    }
    const testing::CliRun beta =
        testing::RunStatrixCli({"weibayes", "--beta", "+1.5", "--reliability", "90", "--confidence",
                                "90", "--life", "100", "--units", "10"});
    EXPECT_EQ(beta.status, 0) << beta.err;
    const testing::CliRun z = testing::RunStatrixCli({"dist", "normal-cdf", "+0"});
    EXPECT_EQ(z.out, "0.5\n");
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
        {"capability", "--column", "A", "--subgroup-size", "5", "-o",
         QDir::tempPath() + "/statrix_capability_locale.png", examples + "basic-study.statrix"},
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

namespace statrix {
namespace {

// Every command that reads a CSV file reads a workbook's sheet the same way: "--sheet" by name
// or number, "--range" (print: "--sheet-range") for a block of it; a bad file or choice is a
// file error (status 1) with the reader's message.
TEST(SharedOptions, WorkbookSheetsAndRanges) {
    const QString dir = QString(STATRIX_TEST_DATA_DIR) + "workbooks/";
    const testing::CliRun second =
        testing::RunStatrixCli({"report", "--json", "--sheet", "Second", dir + "values.xlsx"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("\"mean\": 2, \"n\": 2"), std::string::npos) << second.out;
    const testing::CliRun range = testing::RunStatrixCli(
        {"test", "correlation", "--columns", "A,B", "--range", "C2:D4", dir + "values.xlsx"});
    EXPECT_EQ(range.status, 0) << range.err;
    const struct {
        QStringList args;
        std::string message;
    } failures[] = {
        {{"report", "--sheet", "9", dir + "values.ods"},
         "The workbook has no sheet \"9\"; its sheets are \"Measures\", \"Wide\", \"Empty\"."},
        {{"report", "--sheet", "Empty", dir + "values.ods"}, "the sheet \"Empty\" holds no values"},
        {{"boxcox", "--column", "A", "--range", "B3:", dir + "values.xlsx"},
         "\"B3:\" is not a range such as B3:F200"},
        {{"print", "--pdf", "out.pdf", "--sheet-range", "A1", dir + "encrypted.xlsx"},
         "The workbook is protected by a password."},
        {{"chisquare", "--columns", "A", "--sheet", "1", dir + "notzip.xlsx"},
         "The file is not a workbook: it is no zip archive (it may be truncated)."},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const testing::CliRun run = testing::RunStatrixCli(f.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "statrix-cli " + f.args[0].toStdString() + ": " + f.message + "\n");
    }
}

} // namespace
} // namespace statrix
