// statrix-cli test, proportions, chisquare and boxcox run as the built program: their grids as
// text and JSON, and the exit statuses of bad usage and of data the tests refuse.
#include "support/clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using statrix::testing::CliRun;

CliRun RunCli(const QStringList& args) {
    return statrix::testing::RunStatrixCli(args);
}

// GoogleTest builds a new fixture for each test, so each gets its own folder and its own copy of
// the file; QTemporaryDir deletes the folder when the fixture is destroyed.
class ToolCommandsTest : public ::testing::Test {
protected:
    // A CSV file with a heading line: three groups with ties and negative values, a count
    // column and proportions.
    QString Csv() {
        const std::string path = folder.path().toStdString() + "/data.csv";
        // The stream closes when the function returns, so the text is complete on disk before a
        // caller can hand the path to the program.
        std::ofstream out(path);
        // By letter, A is low, B mid, C high, D counts and E shares. The last line leaves B, D and
        // E one value shorter than A and C, and its -1 gives A a minimum below zero.
        out << "low,mid,high,counts,shares\n"
               "1,2,6,10,0.6\n"
               "2,3,7,20,0.3\n"
               "3,4,8,30,0.1\n"
               "-1,,9,,\n";
        return QString::fromStdString(path);
    }
    QTemporaryDir folder;
};

TEST_F(ToolCommandsTest, AnovaTextAndJson) {
    const QString file = Csv();
    // Two groups give 2 − 1 = 1 degree of freedom between them; the three groups of the JSON run
    // below give 2.
    CliRun run = RunCli({"test", "anova", "--columns", "A,B", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "\tDF\tSS\tMS\tF\tp");
    EXPECT_NE(run.out.find("Between groups\t1\t"), std::string::npos) << run.out;

    run = RunCli({"test", "anova", "--columns", "A,B,C", "--json", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const QJsonArray rows = json["rows"].toArray();
    ASSERT_EQ(rows.size(), 6);
    const QJsonObject between = rows[0].toObject();
    EXPECT_EQ(between["source"].toString(), "Between groups");
    EXPECT_EQ(between["row"].toInt(), 1);
    EXPECT_EQ(between["df"].toDouble(), 2);
    EXPECT_TRUE(rows[1].toObject()["f"].isNull());
    EXPECT_EQ(rows[4].toObject()["ss"].toString(), "OK");
    const QJsonArray grid = json["grid"].toArray();
    // The grid also carries the heading line, so it has one entry more than the six rows, and the
    // first of the rows is numbered 1.
    ASSERT_EQ(grid.size(), 7);
    EXPECT_EQ(grid[0].toArray()[1].toString(), "DF");
}

TEST_F(ToolCommandsTest, RegressionCorrelationAndTheirRefusals) {
    const QString file = Csv();
    CliRun run = RunCli(
        {"test", "regression", "--columns", "A", "--response", "C", "--json", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonArray rows =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["rows"].toArray();
    // The body rows start with the coefficients, each under its heading.
    EXPECT_EQ(rows[0].toObject()["source"].toString(), "Constant");
    EXPECT_EQ(rows[1].toObject()["source"].toString(), "low");
    EXPECT_TRUE(rows[1].toObject()["coefficient"].isDouble());

    // The single figures below the ANOVA have keys of their own: "value" for a number, "text"
    // for a note ("Condition number" and "Note" stood under "df"); S, R² and the other rows that
    // stored outputs read under "df" keep it as well.
    const std::string aliased = folder.path().toStdString() + "/aliased.csv";
    // The second predictor is exactly 2·x, so its coefficient cannot be told apart from that of x.
    // The temporary stream closes at the end of this statement, before the program reads the file.
    std::ofstream(aliased) << "x,twice,y\n1,2,1.1\n2,4,2.3\n3,6,2.8\n4,8,4.2\n5,10,4.9\n";
    run = RunCli({"test", "regression", "--columns", "A,B", "--response", "C", "--json", "--header",
                  QString::fromStdString(aliased)});
    ASSERT_EQ(run.status, 0) << run.err;
    // Rows are looked up by name instead of position; a name that occurs twice would keep only its
    // last row.
    std::map<QString, QJsonObject> bySource;
    for (const auto& row :
         QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["rows"].toArray())
        bySource[row.toObject()["source"].toString()] = row.toObject();
    const QJsonObject s = bySource["S"], condition = bySource["Condition number"];
    EXPECT_TRUE(s["value"].isDouble());
    // An absent key would read as 0 here, so the check that "value" is a number has to stand
    // beside this one.
    EXPECT_EQ(s["df"].toDouble(), s["value"].toDouble());
    EXPECT_TRUE(bySource["R²"]["value"].isDouble());
    EXPECT_TRUE(condition["value"].isDouble());
    // The map answers an unknown name with an empty object, which has no "df" either; the check of
    // "value" just above proves that the row exists.
    EXPECT_FALSE(condition.contains("df"));
    EXPECT_TRUE(bySource["Note"]["text"].toString().startsWith("Aliased, not estimated: twice"));
    EXPECT_FALSE(bySource["Note"].contains("df"));

    // Status 2 goes with arguments wrong in themselves, 1 with well-formed ones that cannot be
    // computed: Z is a valid letter whose column is empty (1), while "1" is no column letter (2).
    const struct {
        QStringList args;
        int status;
        const char* error;
    } refused[] = {
        {{"test", "regression", "--columns", "A,C", "--response", "C"}, 1, "is also a predictor"},
        {{"test", "regression", "--columns", "A"}, 2, "needs --response"},
        {{"test", "anova", "--columns", "A,B,A"}, 2, "--columns lists column A twice"},
        {{"test", "regression", "--columns", "A,A", "--response", "C"}, 2, "column A twice"},
        {{"test", "anova", "--columns", "A,Z"}, 1, "column Z holds no values"},
        {{"test", "anova", "--columns", "A,1"}, 2, "--columns needs column letters"},
        {{"test", "median", "--columns", "A,B"}, 2, "unknown test"},
        {{"test", "anova", "--colums", "A,B"}, 2, "unknown option --colums"},
    };
    for (const auto& r : refused) {
        // The operator << appends in place and the table is const, hence the copy. Each case gets
        // the same readable file, so the refusal comes from its own arguments.
        const CliRun bad = RunCli(QStringList(r.args) << "--header" << file);
        EXPECT_EQ(bad.status, r.status) << r.error;
        EXPECT_NE(bad.err.find(r.error), std::string::npos) << bad.err;
        EXPECT_TRUE(bad.out.empty());
    }
    run = RunCli({"test", "correlation", "--columns", "A,C", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("low\t"), std::string::npos);
    // A single group is no error: as in the window, the grid's cells stay empty.
    run = RunCli({"test", "anova", "--columns", "A", "--json", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject between = QJsonDocument::fromJson(QByteArray::fromStdString(run.out))
                                    .object()["rows"]
                                    .toArray()[0]
                                    .toObject();
    EXPECT_EQ(between["source"].toString(), "Between groups");
    // On a const object a missing key reads as undefined, not null, so this also requires the key
    // to be present.
    EXPECT_TRUE(between["df"].isNull());
    EXPECT_TRUE(between["ss"].isNull());
}

TEST_F(ToolCommandsTest, ProportionsChiSquareAndBoxCox) {
    CliRun run = RunCli({"proportions", "--samples", "60", "--events", "44", "--samples2", "50",
                         "--events2", "42"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The standard error is unpooled: 44/60 − 42/50 = −0.1067, divided by √(0.7333·0.2667/60 +
    // 0.84·0.16/50) = 0.0771, gives −1.38. A pooled one would give −1.35.
    EXPECT_NE(run.out.find("Z\t-1.38\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Min sample size not equal\t229\n"), std::string::npos) << run.out;
    run = RunCli({"proportions", "--samples", "10", "--events", "12", "--p0", "0.5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.err,
        "statrix-cli proportions: The number of events cannot exceed the number of samples.\n");
    // One sample with neither --p0 nor a second sample has nothing to be compared with, which
    // counts as bad usage.
    run = RunCli({"proportions", "--samples", "10", "--events", "2"});
    EXPECT_EQ(run.status, 2);
    // A missing count is named.
    run = RunCli({"proportions", "--samples", "60", "--events", "44", "--samples2", "50"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--events2 is missing"), std::string::npos) << run.err;
    run = RunCli({"proportions", "--events", "44", "--p0", "0.5"});
    EXPECT_NE(run.err.find("--samples is missing"), std::string::npos) << run.err;

    const QString file = Csv();
    run = RunCli({"chisquare", "--columns", "D", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    // Counts 10, 20 and 30 against an equal share of 20 each give (100 + 0 + 100)/20 = 10 with 3 −
    // 1 = 2 degrees of freedom; p = exp(−5) = 0.0067 prints as 0.01. The lone tab is the heading
    // line with both cells empty.
    EXPECT_EQ(run.out, "\t\nChi Square\t10.00\ndf\t2\np\t0.01\n");
    // Added in order as doubles, the shares come to just under 1, so an exact comparison with 1
    // would refuse them.
    run =
        RunCli({"chisquare", "--columns", "D,E", "--mode", "expected", "--json", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err; // 0.6 + 0.3 + 0.1 counts as 1
    run = RunCli({"chisquare", "--columns", "D", "--mode", "table", "--header", file});
    EXPECT_EQ(run.status, 2);

    // The minimum of column A is −1, so only an offset above 1 makes every value positive; that is
    // the bound the message names.
    run = RunCli({"boxcox", "--column", "A", "--header", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The minimum value must be >0. Or add an offset >1.00"),
              std::string::npos)
        << run.err;
    // Column C holds 6 to 9 and is positive already; an offset is accepted all the same.
    run = RunCli({"boxcox", "--column", "C", "--offset", "1", "--json", "--header", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject row = QJsonDocument::fromJson(QByteArray::fromStdString(run.out))
                                .object()["rows"]
                                .toArray()[0]
                                .toObject();
    EXPECT_EQ(row["source"].toString(), "Optimum lambda");
    EXPECT_TRUE(row["value"].isDouble());
}

} // namespace
