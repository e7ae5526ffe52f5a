// statrix-cli dist: the built executable's output text and exit codes, and its number reading
// and writing under a German process locale.
#include "numeric/distributions.h"
#include "numeric/invbeta.h"
#include "numeric/numbertext.h"

// The command's source is compiled into this test as well, so its parsing and formatting can
// run inside a process whose locale writes "," as the decimal point.
#include "cli/dist_command.cpp"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

CliRun RunCli(const std::vector<std::string>& args,
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QStringList arguments;
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(STATRIX_BIN_DIR "statrix-cli"), arguments);
    CliRun run;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start " STATRIX_BIN_DIR "statrix-cli (built?)";
        return run;
    }
    process.waitForFinished(30000);
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// The printed line as a double; NaN when it is not exactly one number and a newline.
double ReadNumberLine(const std::string& text) {
    double value = std::numeric_limits<double>::quiet_NaN();
    if (text.empty() || text.back() != '\n') return value;
    const char* end = text.data() + text.size() - 1;
    double parsed = 0;
    const auto result = std::from_chars(text.data(), end, parsed);
    return result.ec == std::errc() && result.ptr == end ? parsed : value;
}

} // namespace

// Every function, through the executable: one line with 17 significant digits that reads back
// as exactly the library's double.
TEST(DistCommand, PrintsTheLibraryValueExactly) {
    using namespace statrix;
    struct Case {
        std::vector<std::string> args;
        double expected;
    };
    const Case cases[] = {
        {{"log-gamma", "0.5"}, LogGamma(0.5)},
        {{"beta-inc", "2", "3", "0.4"}, IncompleteBeta(2, 3, 0.4)},
        {{"beta-inv", "1", "11", "0.5"}, InverseIncompleteBeta(1, 11, 0.5)},
        {{"gamma-p", "2.5", "1e-3"}, IncompleteGammaP(2.5, 1e-3)},
        {{"normal-cdf", "-1.96"}, NormalCdf(-1.96)},
        {{"normal-quantile", "0.975"}, NormalQuantile(0.975)},
        {{"t-cdf", "10", "2.228139"}, StudentTCdf(10, 2.228139)},
        {{"t-quantile", "10", "0.975"}, StudentTQuantile(10, 0.975)},
        {{"chisq-cdf", "2", "+3"}, ChiSquareCdf(2, 3)},
        {{"chisq-quantile", "1", "0.5"}, ChiSquareQuantile(1, 0.5)},
        {{"f-upper", "4", "4", "1"}, FUpperTail(4, 4, 1)},
        {{"normal-quantile", "2"}, 0.0}, // outside the domain: the library's fixed result
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = {"dist"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadNumberLine(run.out), c.expected) << run.out;
    }
    EXPECT_EQ(RunCli({"dist", "t-quantile", "10", "0.975"}).out, "2.2281388519862744\n");
    EXPECT_EQ(RunCli({"dist", "chisq-cdf", "2", "0"}).out, "0\n");
}

TEST(DistCommand, BadUsageGivesOneLineOnStderrAndStatus2) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"dist"}, "a function is required"},
        {{"dist", "poisson-cdf", "3"}, "unknown function 'poisson-cdf'"},
        {{"dist", "t-cdf", "10"}, "t-cdf takes 2 arguments: df t (1 given)"},
        {{"dist", "normal-cdf", "1", "2"}, "normal-cdf takes 1 argument: z (2 given)"},
        {{"dist", "normal-cdf", "abc"}, "'abc' is not a number"},
        {{"dist", "normal-cdf", "1.5x"}, "'1.5x' is not a number"},
        {{"dist", "normal-cdf", ""}, "'' is not a number"},
        {{"dist", "normal-cdf", " 1"}, "' 1' is not a number"},
        {{"dist", "normal-cdf", "1,5"}, "'1,5' is not a number"},
        {{"dist", "normal-cdf", "1e999"}, "'1e999' is out of the range of a double"},
        {{"dist", "t-cdf", "2.5", "1"}, "degrees of freedom must be an integer, not '2.5'"},
        {{"dist", "f-upper", "3", "1e1", "2"}, "degrees of freedom must be an integer, not '1e1'"},
        {{"dist", "chisq-cdf", "99999999999", "1"}, "'99999999999' are out of range"},
        {{"dist", "t-quantile", "ten", "0.5"}, "'ten' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST(DistCommand, HelpListsEveryFunction) {
    const CliRun run = RunCli({"dist", "--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* name :
         {"log-gamma", "beta-inc", "beta-inv", "gamma-p", "normal-cdf", "normal-quantile", "t-cdf",
          "t-quantile", "chisq-cdf", "chisq-quantile", "f-upper"})
        EXPECT_NE(run.out.find(std::string("  ") + name + " "), std::string::npos) << name;
    const CliRun top = RunCli({"--help"});
    EXPECT_EQ(top.status, 0);
    EXPECT_NE(top.out.find("dist FUNCTION ARG..."), std::string::npos);
}

// Under a locale with "," as the decimal point the calculator still reads and writes ".", in the
// executable (started with that locale) and in-process, and so does the number text.
TEST(DistCommand, GermanLocaleKeepsThePoint) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5"); // the locale is live: printf would write a comma

    const statrix::cli::DistOutcome inProcess =
        statrix::cli::EvaluateDist({"normal-cdf", "-1.5e-1"});
    const statrix::cli::DistOutcome comma = statrix::cli::EvaluateDist({"normal-cdf", "0,5"});
    const std::string formatted = statrix::FormatNumber(2.25, 2);
    const std::string general = statrix::GeneralNumberText(0.125);
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(inProcess.status, 0);
    EXPECT_EQ(ReadNumberLine(inProcess.out), statrix::NormalCdf(-0.15)) << inProcess.out;
    EXPECT_EQ(comma.status, 2);
    EXPECT_EQ(formatted, "2.25");
    EXPECT_EQ(general, "0.125");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "de_DE.UTF-8");
    env.insert("LANG", "de_DE.UTF-8");
    const CliRun run = RunCli({"dist", "t-quantile", "10", "0.975"}, env);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2.2281388519862744\n");
}
