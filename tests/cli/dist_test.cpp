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
        {{"dist", "t-cdf", "10"}, "t-cdf takes 2 arguments: df t, 1 given"},
        {{"dist", "normal-cdf", "1", "2"}, "normal-cdf takes 1 argument: z, 2 given"},
        // A number is read as every command reads one; degrees of freedom are whole numbers.
        {{"dist", "normal-cdf", "abc"}, "z needs a number, not \"abc\""},
        {{"dist", "normal-cdf", "1.5x"}, "z needs a number, not \"1.5x\""},
        {{"dist", "normal-cdf", ""}, "z needs a number, not \"\""},
        {{"dist", "normal-cdf", " 1"}, "z needs a number, not \" 1\""},
        {{"dist", "normal-cdf", "1,5"}, "z needs a number, not \"1,5\""},
        {{"dist", "normal-cdf", "+-1"}, "z needs a number, not \"+-1\""},
        {{"dist", "normal-cdf", "inf"}, "z needs a number, not \"inf\""},
        {{"dist", "beta-inv", "2", "2", "nan"}, "p needs a number, not \"nan\""},
        {{"dist", "normal-cdf", "1e999"}, "z needs a number, not \"1e999\""},
        {{"dist", "t-cdf", "2.5", "1"}, "df needs a whole number, not \"2.5\""},
        {{"dist", "f-upper", "3", "1e1", "2"}, "d2 needs a whole number, not \"1e1\""},
        {{"dist", "chisq-cdf", "99999999999", "1"},
         "df needs a whole number of at most 2147483647, not \"99999999999\""},
        {{"dist", "t-quantile", "ten", "0.5"}, "df needs a whole number, not \"ten\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "statrix-cli dist: " + c.message + " (see statrix-cli dist --help)\n");
    }
}

// An argument outside the domain prints no number (never "nan" nor a stand-in 0): one line on
// stderr names the function and the argument, and the status is 1.
TEST(DistCommand, OutOfDomainNamesTheArgumentAndGivesStatus1) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"normal-quantile", "2"},
         "normal-quantile: p = 2 is outside the domain; p must be "
         "strictly between 0 and 1"},
        {{"normal-quantile", "0"}, "normal-quantile: p = 0 is outside the domain"},
        {{"t-quantile", "0", "0.975"},
         "t-quantile: df = 0 is outside the domain; df must be at least 1"},
        {{"t-quantile", "5", "1"}, "t-quantile: p = 1 is outside the domain"},
        {{"chisq-quantile", "3", "-0.5"}, "chisq-quantile: p = -0.5 is outside the domain"},
        {{"t-cdf", "-2", "1"}, "t-cdf: df = -2 is outside the domain"},
        {{"chisq-cdf", "0", "1"}, "chisq-cdf: df = 0 is outside the domain"},
        {{"f-upper", "3", "0", "1"},
         "f-upper: d2 = 0 is outside the domain; d2 must be at least 1"},
        {{"log-gamma", "-1"},
         "log-gamma: x = -1 is outside the domain; x must be a finite number above 0"},
        {{"log-gamma", "1e306"}, "log-gamma: no result for x = 1e306"},
        {{"gamma-p", "0", "1"}, "gamma-p: a = 0 is outside the domain"},
        {{"beta-inc", "2", "-1", "0.5"}, "beta-inc: b = -1 is outside the domain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"dist"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("statrix-cli dist: " + c.message, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    // The ends of a distribution are results, not domain errors.
    EXPECT_EQ(RunCli({"dist", "beta-inc", "-1", "2", "3"}).out, "1\n");
    EXPECT_EQ(RunCli({"dist", "f-upper", "3", "5", "-2"}).out, "1\n");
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
