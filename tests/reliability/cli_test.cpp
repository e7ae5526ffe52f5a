// statrix-cli on life data: the "weibull" object of `report --json`, `graph --kind weibull` and
// the `weibayes` command, run as the built program.
#include "reliability/weibayes.h"
#include "reliability/weibull.h"
#include "support/clirun.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace statrix {
namespace {

using testing::CliRun;

// Runs the built statrix-cli through RunCli and judges it as a caller would, by exit status,
// standard output, standard error and the files it writes. WeibullObject and LifeJson run a
// command on the example workspace and hand back its parsed JSON, which the tests check against
// known figures or against each other. Status 1 stands for data that give no result, status 2 for
// refused options or entries. A bound that is not defined is null in the JSON, not a number.
CliRun RunCli(const QStringList& args) {
    return testing::RunStatrixCli(args);
}

// The macro is joined to the path as it stands, so its value must end with a slash.
const QString kExample = QStringLiteral(STATRIX_SOURCE_DIR "examples/weibull-life-test.statrix");

// The file goes last, after the extra options. A missing "weibull" key gives an empty object and
// no error here; the checks on its fields then fail in the caller.
QJsonObject WeibullObject(const QStringList& extra = {}) {
    const CliRun run = RunCli(QStringList{"report", "--json"} + extra + QStringList{kExample});
    // EXPECT and not ASSERT, because ASSERT returns without a value and so needs a void function.
    EXPECT_EQ(run.status, 0) << run.err;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out));
    return doc.object().value("weibull").toObject();
}

TEST(WeibullReportTest, JsonCarriesTheFitsAndTheTable) {
    const QJsonObject w = WeibullObject();
    EXPECT_EQ(w.value("confidence").toInt(), 90);
    EXPECT_EQ(w.value("bounds").toString(), "both");
    const QJsonArray probabilities = w.value("probabilities").toArray();
    // Stops the test here if the size is wrong, as the elements are read by index below.
    ASSERT_EQ(probabilities.size(), 15);
    EXPECT_EQ(probabilities[0].toDouble(), 0.005);
    EXPECT_EQ(probabilities[14].toDouble(), 0.999);
    const QJsonArray columns = w.value("columns").toArray();
    ASSERT_EQ(columns.size(), 3);

    const QJsonObject a = columns[0].toObject();
    EXPECT_EQ(a.value("letters").toString(), "A");
    EXPECT_EQ(a.value("name").toString(), "Bearings rig 1 (h)");
    // The tolerance is half a unit of the last digit written: 693.38 ± 0.005.
    EXPECT_NEAR(a.value("eta").toDouble(), 693.38, 0.005);
    EXPECT_NEAR(a.value("beta").toDouble(), 3.5335, 0.00005);
    EXPECT_EQ(a.value("failures").toInt(), 12);
    EXPECT_EQ(a.value("adjustedRanks").toArray().size(), 12);
    // Full precision: the numbers of the fit itself.
    EXPECT_EQ(a.value("eta").toDouble(), 693.3820894661122);
    const QJsonArray lower = a.value("lower").toArray();
    const QJsonArray mean = a.value("mean").toArray();
    ASSERT_EQ(lower.size(), 15);
    ASSERT_EQ(mean.size(), 15);
    EXPECT_TRUE(lower[0].isNull()); // 0.5 % lies below the first failure
    EXPECT_TRUE(lower[14].isNull());
    EXPECT_NEAR(lower[7].toDouble(), 505.74084534609371, 1e-6);
    // Unlike the bounds, the fitted line has a number at each of the 15 probabilities, the two
    // ends included.
    for (const auto& v : mean) EXPECT_TRUE(v.isDouble());

    const QJsonObject b = columns[1].toObject();
    const QJsonArray ranks = b.value("adjustedRanks").toArray();
    ASSERT_EQ(ranks.size(), 3);
    // Suspended units between failures make ranks fractional. With the increment (N + 1 - previous
    // rank) / (1 + units left), five units in the order failure, suspension, failure, suspension,
    // failure give 1, then 1 + 5/4 = 2.25, then 2.25 + 3.75/2 = 4.125.
    EXPECT_EQ(ranks[0].toDouble(), 1.0);
    EXPECT_EQ(ranks[1].toDouble(), 2.25);
    EXPECT_EQ(ranks[2].toDouble(), 4.125);
}

TEST(WeibullReportTest, ConfidenceAndBoundsOverrideTheSettings) {
    // The example itself is set to 90 and "both", as the test above shows, so both values here can
    // only come from the options.
    const QJsonObject w = WeibullObject({"--confidence", "80", "--bounds", "lower"});
    EXPECT_EQ(w.value("confidence").toInt(), 80);
    EXPECT_EQ(w.value("bounds").toString(), "lower");
    const QJsonObject a = w.value("columns").toArray()[0].toObject();
    // The side not asked for keeps its array, filled with null.
    for (const auto& v : a.value("upper").toArray()) EXPECT_TRUE(v.isNull());
    EXPECT_FALSE(a.value("lower").toArray()[7].isNull());

    // A confidence with a fraction is refused, not rounded.
    EXPECT_EQ(RunCli({"report", "--json", "--confidence", "95.5", kExample}).status, 2);
    EXPECT_EQ(RunCli({"report", "--json", "--bounds", "middle", kExample}).status, 2);
}

TEST(WeibullReportTest, OtherModesHaveNoWeibullObject) {
    const CliRun run = RunCli(
        {"report", "--json", QStringLiteral(STATRIX_SOURCE_DIR "examples/basic-study.statrix")});
    ASSERT_EQ(run.status, 0);
    // Searched in the raw text, because reading an absent key would give an empty object and hide
    // the difference between absent and empty.
    EXPECT_EQ(run.out.find("\"weibull\""), std::string::npos);
}

TEST(WeibullGraphTest, WritesTheWeibullPlot) {
    QTemporaryDir dir;
    const QString out = dir.filePath("weibull.png");
    const CliRun run = RunCli(
        {"graph", "--kind", "weibull", "--width", "640", "--height", "480", kExample, "-o", out});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage picture(out);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 480);
    // The red 63.2 % line runs across the plot.
    bool red = false;
    // Goes down the middle column of the picture, without the top and bottom margins, until a
    // pixel of pure red turns up. A line across the plot must cross this column, whatever its
    // exact height.
    for (int y = 25; y < 455 && !red; ++y) red = picture.pixelColor(320, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST(WeibullGraphTest, NoFitNoPicture) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("two.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n2\n");
    // Closed before the run, so that the other process finds the bytes written.
    file.close();
    const QString out = dir.filePath("none.png");
    const CliRun run = RunCli({"graph", "--kind", "weibull", csv, "-o", out});
    // The options are valid and the file is readable; two values just give no fit. Hence status 1
    // and not 2, and no picture left behind.
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(WeibayesCommandTest, UnitsAndTestTime) {
    // Without failures the count is ln(1 - C) / ln(R), divided by (test time / life)^beta: 28.43 /
    // 0.5^1.5 = 80.4, rounded up to 81 units.
    CliRun run = RunCli({"weibayes", "--beta", "1.5", "--reliability", "90", "--confidence", "95",
                         "--life", "100", "--test-time", "50"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "81\n");
    // The same relation solved for the time: 100 · (28.43 / 50)^(1 / 1.5) = 68.64.
    run = RunCli({"weibayes", "--beta", "1.5", "--reliability", "90", "--confidence", "95",
                  "--life", "100", "--units", "50"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "68.64\n");
    // Entries as typed, and a test that may see failures (binomial plan).
    run = RunCli({"weibayes", "--beta", "2", "--reliability", "99.9", "--confidence", "95",
                  "--life", "2.5", "--test-time", "5"});
    // ln(0.05) / ln(0.999) = 2994.2, divided by (5 / 2.5)^2 = 4, is 748.6 and so 749 units.
    EXPECT_EQ(run.out, "749\n") << run.err;
    run = RunCli({"weibayes", "--beta", "1", "--reliability", "90", "--confidence", "90", "--life",
                  "100", "--test-time", "100", "--failures", "2"});
    // Tested for exactly the life, a unit fails with probability 0.1. 52 is the smallest count for
    // which at most two failures have a probability of 10 % or less; with none allowed, 22 units
    // would do.
    EXPECT_EQ(run.out, "52\n") << run.err;
}

TEST(WeibayesCommandTest, EntryChecksAreUsageErrors) {
    // Valid on its own except for beta and the choice between units and test time, so each list
    // below fails for its own entries. They come after these, which lets one of them give the
    // reliability a second time.
    const QStringList good = {"--reliability", "90", "--confidence", "95", "--life", "100"};
    for (const QStringList& bad :
         {QStringList{"--beta", "0", "--test-time", "50"},
          QStringList{"--beta", "1.5", "--test-time", "50", "--reliability", "100"},
          QStringList{"--beta", "1.5", "--units", "7.5"},
          QStringList{"--beta", "1.5", "--units", "3", "--failures", "3"},
          QStringList{"--beta", "1.5", "--test-time", "50", "--failures", "1.5"},
          QStringList{"--beta", "1.5", "--test-time", "0"},
          QStringList{"--beta", "1.5", "--units", "-3"}, QStringList{"--beta", "1.5"},
          QStringList{"--beta", "1.5", "--units", "5", "--test-time", "5"}}) {
        const CliRun run = RunCli(QStringList{"weibayes"} + good + bad);
        EXPECT_EQ(run.status, 2) << bad.join(' ').toStdString();
        // One newline means one line of message, without the help text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // A plan beyond any count of units is refused, not answered with 0.
    const CliRun run = RunCli({"weibayes", "--beta", "5", "--reliability", "99", "--confidence",
                               "99", "--life", "1000000", "--test-time", "1"});
    // ln(0.01) / ln(0.99) is about 458 units at the full life; dividing by (1 / 1000000)^5 = 1e-30
    // gives some 4.6e32, more than an integer type of 64 bits holds.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    // Its line reads as every usage error line does.
    EXPECT_EQ(run.err.rfind("statrix-cli weibayes: the plan cannot be computed", 0), 0u) << run.err;
    // The newline is part of the text searched for, so the hint has to end the line.
    EXPECT_NE(run.err.find("beyond counting (see statrix-cli weibayes --help)\n"),
              std::string::npos)
        << run.err;
}

// Returns the whole document, not one member of it. Standard output must hold JSON alone: other
// text around it is a parse error.
QJsonObject LifeJson(const QStringList& args, const QString& file = kExample) {
    const CliRun run = RunCli(QStringList{"life", "--json"} + args + QStringList{file});
    EXPECT_EQ(run.status, 0) << run.err;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
    return doc.object();
}

TEST(LifeCommandTest, RankRegressionIsTheWeibullTablesFit) {
    const QJsonObject life = LifeJson({"--column", "A"});
    const QJsonObject table = WeibullObject().value("columns").toArray()[0].toObject();
    const QJsonArray parameters = life.value("parameters").toArray();
    // Beta comes first and eta second. Both commands must report the same fit, so the numbers are
    // compared exactly, without a tolerance.
    EXPECT_EQ(parameters[0].toObject().value("estimate").toDouble(),
              table.value("beta").toDouble());
    EXPECT_EQ(parameters[1].toObject().value("estimate").toDouble(), table.value("eta").toDouble());
    EXPECT_EQ(life.value("r2").toDouble(), table.value("r2").toDouble());
    EXPECT_GT(life.value("criticalR2").toDouble(), 0.8);
    // The fit lies above its critical value, so the example passes this check of the fit.
    EXPECT_LT(life.value("criticalR2").toDouble(), life.value("r2").toDouble());
    // B10 lies inside the failures: its rank bounds are given; the parameters have none.
    const QJsonObject b10 = life.value("bLife").toObject();
    EXPECT_LT(b10.value("lower").toDouble(), b10.value("estimate").toDouble());
    EXPECT_GT(b10.value("upper").toDouble(), b10.value("estimate").toDouble());
    EXPECT_TRUE(parameters[0].toObject().value("lower").isNull());
    // B1 lies below the first failure: no rank bound, null rather than a number.
    const QJsonObject b1 = LifeJson({"--column", "A", "--b-life", "1"}).value("bLife").toObject();
    EXPECT_TRUE(b1.value("lower").isNull());
    EXPECT_GT(b1.value("estimate").toDouble(), 0);
}

TEST(LifeCommandTest, MaximumLikelihoodWithBoundsAndFigures) {
    for (const char* bounds : {"fisher", "lr"}) {
        SCOPED_TRACE(bounds);
        // Runs once per kind of bound: the relations below hold for either, while the bounds
        // themselves may differ.
        const QJsonObject life = LifeJson({"--column", "A", "--method", "mle", "--bounds", bounds,
                                           "--at-time", "300", "--further", "100"});
        for (const QJsonValue& v : life.value("parameters").toArray()) {
            const QJsonObject p = v.toObject();
            EXPECT_LT(p.value("lower").toDouble(), p.value("estimate").toDouble());
            EXPECT_GT(p.value("upper").toDouble(), p.value("estimate").toDouble());
        }
        const QJsonObject at = life.value("atTime").toObject();
        const QJsonObject r = at.value("reliability").toObject();
        const QJsonObject f = at.value("unreliability").toObject();
        // The tolerance leaves room for a rounding error or so in the last place of a double.
        EXPECT_NEAR(r.value("estimate").toDouble() + f.value("estimate").toDouble(), 1, 1e-15);
        // The sides change places, since reliability is 1 minus unreliability: its lower bound
        // belongs to the upper bound of the other.
        EXPECT_NEAR(r.value("lower").toDouble(), 1 - f.value("upper").toDouble(), 1e-15);
        // The chance to last another 100 after reaching 300, R(400) / R(300), which is below 1 as
        // units go on failing.
        EXPECT_LT(at.value("conditionalReliability").toDouble(), 1);
        EXPECT_GT(life.value("mttf").toDouble(), 0);
    }
    // One side only: the other is null.
    const QJsonObject lower =
        LifeJson({"--column", "A", "--method", "mle", "--side", "lower"}).value("bLife").toObject();
    EXPECT_TRUE(lower.value("upper").isNull());
    EXPECT_FALSE(lower.value("lower").isNull());
}

TEST(LifeCommandTest, AutoListsEveryDistributionBestFirst) {
    const QJsonObject life = LifeJson({"--column", "A", "--distribution", "auto"});
    const QJsonArray rows = life.value("identification").toArray();
    // Must hold before rows[0] is read.
    ASSERT_EQ(rows.size(), 9);
    // The figures of the report belong to the first row, the one with the smallest AICc; equal
    // values may follow each other.
    EXPECT_EQ(life.value("distribution").toString(),
              rows[0].toObject().value("distribution").toString());
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].toObject().value("aicc").toDouble(),
                  rows[i].toObject().value("aicc").toDouble());
}

TEST(LifeCommandTest, BadDataGetOneLine) {
    QTemporaryDir dir;
    // Column A is the start and B the end of an interval. An empty end is a unit still running, so
    // the first case has no failure; equal ends are an exact failure time, and a single one is not
    // enough for the fit.
    const struct {
        const char* content;
        const char* message;
    } cases[] = {
        {"10,\n20,\n", "no failures"},
        {"10,10\n40,30\n50,50\n", "ends before it starts"},
        {"10,10\n-5,-5\n50,50\n", "greater than 0"},
        {"10,10\n0,0\n50,50\n", "greater than 0"},
        {"10,10\n", "distinct failure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const QString csv = dir.filePath("life.csv");
        QFile file(csv);
        // The cases share one file name, so the content of the case before is cut off first.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        const CliRun run = RunCli(
            {"life", "--column", "A", "--end-column", "B", "--method", "mle", "--json", csv});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // Only a part of the message is compared, enough to tell which check refused the data.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Bounds that do not go with the method are usage errors.
    EXPECT_EQ(RunCli({"life", "--column", "A", "--bounds", "fisher", kExample}).status, 2);
    EXPECT_EQ(
        RunCli({"life", "--column", "A", "--method", "mle", "--bounds", "rank", kExample}).status,
        2);
    // 100 % is outside the range, as it is for the reliability of weibayes.
    EXPECT_EQ(RunCli({"life", "--column", "A", "--confidence", "100", kExample}).status, 2);
}

} // namespace
} // namespace statrix
