// statrix-cli test's hypothesis tests run as the built program: a grid of blocks as text and
// JSON, full-precision figures, one-sided intervals that stay numbers or texts (never NaN), the
// tests without a file, and the exit statuses of bad usage and refused data.
#include "support/clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

using statrix::testing::CliRun;

CliRun RunCli(const QStringList& args) {
    return statrix::testing::RunStatrixCli(args);
}

// Output that is not a JSON object with a "rows" array gives an empty array rather than a failure
// here; the fault then shows in the caller's checks on the rows it looks up.
QJsonArray Rows(const CliRun& run) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["rows"].toArray();
}

// Returns the first row whose "source" is exactly this text. Without a match the object is empty,
// and its fields read as 0 or "", so a renamed row appears as a wrong value and not as a crash.
QJsonObject RowOf(const QJsonArray& rows, const QString& source) {
    for (const auto& r : rows)
        if (r.toObject()["source"].toString() == source) return r.toObject();
    return {};
}

// Each test gets its own fixture object and so its own temporary folder, which is deleted with the
// file in it when the test ends.
class HypothesisCommandTest : public ::testing::Test {
protected:
    // R's sleep data (Student 1908) in columns A and B, a third group in C, and a column of
    // equal values in D.
    QString Csv() {
        const std::string path = folder.path().toStdString() + "/sleep.csv";
        // The stream is closed when Csv() returns, so the whole file is on disk before the command
        // that reads it starts.
        std::ofstream out(path);
        // The last five rows end in an empty cell, so D has five values where A, B and C have ten.
        // The column means are 0.75, 2.33 and 3.7; with --header the names in the first line
        // become the labels that the tests look up, such as "three - one".
        out << "one,two,three,flat\n"
               "0.7,1.9,4,2\n-1.6,0.8,5,2\n-0.2,1.1,2,2\n-1.2,0.1,1,2\n-0.1,-0.1,7,2\n"
               "3.4,4.4,3,\n3.7,5.5,3,\n0.8,1.6,4,\n0.0,4.6,2,\n2.0,3.4,6,\n";
        return QString::fromStdString(path);
    }
    QTemporaryDir folder;
};

TEST_F(HypothesisCommandTest, PairedJsonAgreesWithR) {
    // The difference is A minus B, 0.75 - 2.33 = -1.58 on average, hence the negative t;
    // exchanging the columns would flip its sign. All ten rows are complete pairs.
    const CliRun run = RunCli({"test", "paired", "--columns", "A,B", "--json", "--header", Csv()});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonArray rows = Rows(run);
    // R 4.x: t.test(extra ~ group, paired = TRUE) on sleep.
    EXPECT_NEAR(RowOf(rows, "t")["value"].toDouble(), -4.0621276833820366, 1e-12);
    EXPECT_NEAR(RowOf(rows, "p")["value"].toDouble(), 0.0028328901973842702, 1e-15);
    EXPECT_EQ(RowOf(rows, "Difference")["n"].toDouble(), 10);
}

TEST_F(HypothesisCommandTest, TukeyBlocksAreKeyedByTheirHeadings) {
    const CliRun run = RunCli({"test", "tukey", "--columns", "A,B,C", "--header", Csv()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The heading line starts with a tab because the column of row labels has no title. The second
    // block is found by its own heading line further down, also starting with a tab.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "\tDifference\tSE\tt\tDF\tAdjusted p\tLower 95% limit\tUpper 95% limit\tSignificant");
    EXPECT_NE(run.out.find("\n\tN\tMean\tGrouping"), std::string::npos) << run.out;
    const CliRun json =
        RunCli({"test", "tukey", "--columns", "A,B,C", "--json", "--header", Csv()});
    const QJsonArray rows = Rows(json);
    EXPECT_EQ(RowOf(rows, "three - one")["significant"].toString(), "yes");
    // Groups that share a letter are not told apart. The mean of "two", 2.33, lies between 0.75
    // and 3.7 and differs significantly from neither, so it carries both letters, while "three"
    // and "one" do differ.
    EXPECT_EQ(RowOf(rows, "two")["grouping"].toString(), "AB");
}

TEST_F(HypothesisCommandTest, OneSidedIntervalsHaveAnOpenEnd) {
    const CliRun run = RunCli({"test", "dunnett", "--columns", "A,B,C", "--control", "A",
                               "--alternative", "greater", "--json", "--header", Csv()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("NaN"), std::string::npos);
    const QJsonObject pair = RowOf(Rows(run), "two - one");
    // JSON has no number for infinity, so the open end has to be the text "inf"; toString() would
    // give "" for a number. With the alternative "greater" the lower limit is the finite one.
    EXPECT_EQ(pair["upper 95% limit"].toString(), "inf");
    EXPECT_TRUE(std::isfinite(pair["lower 95% limit"].toDouble()));
}

TEST_F(HypothesisCommandTest, CountTestsWithoutAFile) {
    // With all row and column totals 4, the five possible tables have probabilities 1, 16, 36, 16
    // and 1 over 70. Those no likelier than the observed 16/70 add up to 34/70 = 0.485714.
    CliRun run = RunCli({"test", "fisher", "--table", "3,1,1,3", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // R 4.x: fisher.test(matrix(c(3, 1, 1, 3), 2))$p.value
    EXPECT_NEAR(RowOf(Rows(run), "p not equal")["value"].toDouble(), 0.48571428571428582, 1e-15);
    run = RunCli({"test", "binomial", "--trials", "925", "--events", "682", "--p0", "0.75"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("p\t0.3825"), std::string::npos) << run.out;
    run = RunCli({"test", "two-proportions", "--samples", "60", "--events", "44", "--samples2",
                  "50", "--events2", "42"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Two tabs stand between the label and the p value because the cell between them is empty.
    EXPECT_NE(run.out.find("Fisher's exact test\t\t0.2467"), std::string::npos) << run.out;
}

TEST_F(HypothesisCommandTest, BadUsageAndRefusedData) {
    const QString file = Csv();
    // Status 2 marks a command line that is refused, such as a control column that is not among
    // --columns; status 1 marks well-formed input that the test cannot work with, such as 6 events
    // in 5 trials.
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{"test", "paired", "--columns", "A", "--header", file}, 2}, // one column
        {{"test", "tukey", "--columns", "A,B", "--mu", "1", "--header", file}, 2},
        {{"test", "dunnett", "--columns", "A,B,C", "--control", "D", "--header", file}, 2},
        {{"test", "one-sample", "--columns", "A", "--confidence", "100", "--header", file}, 2},
        {{"test", "fisher", "--table", "1,2,3"}, 2},
        {{"test", "fisher", "--table", "1,2,3,4", file}, 2},                 // takes no FILE
        {{"test", "one-sample", "--columns", "D", "--header", file}, 1},     // all equal
        {{"test", "games-howell", "--columns", "A,D", "--header", file}, 1}, // no spread in D
        {{"test", "independence", "--columns", "A,B", "--header", file}, 1}, // negative counts
        {{"test", "fisher", "--table", "0,0,1,2"}, 1},                       // a row total of 0
        {{"test", "binomial", "--trials", "5", "--events", "6"}, 1},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString() << "\n" << run.err;
        EXPECT_FALSE(run.err.empty()) << c.args.join(' ').toStdString();
    }
}

TEST_F(HypothesisCommandTest, EquivalenceToleranceAndSpearmanAgreeWithR) {
    const QString file = Csv();
    // The mean difference of -1.58 has a 90 % interval of about -2.293 to -0.867. It lies wholly
    // within -2.5 to 0.5, which is why the conclusion is "equivalent".
    CliRun run = RunCli({"test", "tost", "--columns", "A,B", "--design", "paired", "--lower",
                         "-2.5", "--upper", "0.5", "--json", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonArray rows = Rows(run);
    // R 4.x: t.test(a, b, paired = TRUE, mu = -2.5, alternative = "greater") and the 90 %
    // interval t.test(a, b, paired = TRUE, conf.level = 0.9).
    EXPECT_NEAR(RowOf(rows, "Lower limit test")["p"].toDouble(), 0.021116860246500745, 1e-15);
    EXPECT_NEAR(RowOf(rows, "Upper 90% limit")["value"].toDouble(), -0.8669947329707165, 1e-13);
    EXPECT_EQ(RowOf(rows, "Conclusion")["text"].toString(), "equivalent");

    // The exact two-sided factor from the Odeh-Owen integral (tests/data/power_reference.R).
    run = RunCli({"test", "tolerance", "--columns", "B", "--json", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    rows = Rows(run);
    EXPECT_NEAR(RowOf(rows, "Normal, exact")["k"].toDouble(), 2.8563108485789286, 1e-10);
    // 46 is the smallest n at which n * 0.9^(n-1) - (n-1) * 0.9^n is at most 0.05: it is 0.0524
    // for 45 and 0.0480 for 46. This matches 90 % coverage at 95 % confidence, which the command
    // uses when neither is given.
    EXPECT_EQ(RowOf(rows, "Nonparametric minimum N")["value"].toDouble(), 46);
    run = RunCli(
        {"test", "tolerance", "--columns", "B", "--sides", "upper", "--json", "--header", file});
    // An upper bound alone leaves the lower side open, written as the text "-inf" for the same
    // reason as the "inf" above. The row is called "Normal" here, not "Normal, exact" as in the
    // two-sided run.
    EXPECT_EQ(RowOf(Rows(run), "Normal")["lower limit"].toString(), "-inf");

    run = RunCli({"test", "spearman", "--columns", "A,B", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    // Pins the method chosen for ten pairs without ties, not the p value itself.
    EXPECT_NE(run.out.find("Spearman p method\tEdgeworth series"), std::string::npos) << run.out;
}

TEST_F(HypothesisCommandTest, PowerSolvesTheSampleSizeWithoutAFile) {
    // R 4.x: power.t.test(power = 0.9, delta = 1, sd = 1.5, tol = 1e-12)$n = 48.26429...
    const CliRun run = RunCli({"test", "power", "two-sample", "--difference", "1", "--sd", "1.5",
                               "--power", "90", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("NaN"), std::string::npos);
    const QJsonArray rows = Rows(run);
    // The exact size 48.264 is rounded up to whole units, 49, so the achieved power may not fall
    // below the requested 0.9. The option takes a percentage, 90, while the result is a fraction.
    EXPECT_EQ(RowOf(rows, "Sample size per group")["value"].toDouble(), 49);
    EXPECT_NEAR(RowOf(rows, "Exact sample size")["value"].toDouble(), 48.264290219284582, 1e-7);
    EXPECT_GE(RowOf(rows, "Achieved power")["value"].toDouble(), 0.9);
    EXPECT_NEAR(RowOf(rows, "21")["power"].toDouble(), 1,
                1e-3); // the curve at twice the difference
}

TEST_F(HypothesisCommandTest, NewTestsRefuseBadUsageAndSettings) {
    const QString file = Csv();
    // Limits in the wrong order, a difference of 0 or a power of 3 % below the 5 % significance
    // level can be read but not computed, so they give 1. Missing limits, a single group or an
    // unwanted FILE are usage errors and give 2.
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{"test", "tost", "--columns", "A", "--lower", "1", "--header", file}, 2}, // no --upper
        {{"test", "tost", "--columns", "A", "--lower", "2", "--upper", "1", "--header", file}, 1},
        {{"test", "tost", "--columns", "A", "--design", "paired", "--lower", "-1", "--upper", "1",
          "--header", file},
         2},
        {{"test", "tolerance", "--columns", "A", "--coverage", "100", "--header", file}, 2},
        {{"test", "tolerance", "--columns", "D", "--header", file}, 1}, // all equal
        {{"test", "spearman", "--columns", "A,D", "--header", file}, 1},
        {{"test", "power", "two-sample", "--n", "10"}, 1}, // one given
        {{"test", "power", "two-sample", "--n", "10", "--difference", "0"}, 1},
        {{"test", "power", "one-sample", "--n", "10", "--power", "3", "--significance", "5"}, 1},
        {{"test", "power", "anova", "--groups", "1", "--n", "5", "--difference", "1"}, 2},
        {{"test", "power", "tost", "--n", "5", "--difference", "0"}, 2}, // no limits
        {{"test", "power", "two-sample", "--n", "5", "--difference", "1", file}, 2},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString() << "\n" << run.err;
        EXPECT_FALSE(run.err.empty()) << c.args.join(' ').toStdString();
    }
}

} // namespace
