// statrix-cli chart as the built program: the data layouts read from a CSV file, the JSON
// object with its flagged points, the notes on text cells, and the statuses of bad usage and
// refused data.
#include "support/clirun.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

class ChartCommandTest : public ::testing::Test {
protected:
    // Six rows: a value column with a text cell, subgroup IDs, three columns across, counts and
    // sizes.
    QString Csv() {
        const std::string path = folder.path().toStdString() + "/data.csv";
        std::ofstream out(path);
        out << "x,g,a,b,c,d,n\n"
               "1,s1,1,2,3,2,10\n"
               "2,s1,2,3,4,12,10\n"
               "oops,s2,3,4,5,1,10\n"
               "4,s2,4,5,6,0,\n"
               "3,s3,2,2,9,1,10\n"
               "5,s3,1,1,1,3,10\n";
        return QString::fromStdString(path);
    }
    QJsonObject Json(const QStringList& args) {
        const statrix::testing::CliRun run = statrix::testing::RunStatrixCli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    }
    QTemporaryDir folder;
};

TEST_F(ChartCommandTest, LayoutsGiveTheSameSubgroupsAsTheData) {
    // Subgroups of consecutive equal IDs: {1, 2}, {4} (the text cell left out), {3, 5}.
    QJsonObject j = Json({"chart", "--kind", "xbar-r", "--column", "A", "--subgroup-column", "B",
                          "--header", "--json", Csv()});
    const QJsonArray xbar = j["panels"].toArray()[0].toObject()["points"].toArray();
    ASSERT_EQ(xbar.size(), 3);
    EXPECT_EQ(xbar[1].toObject()["row"].toInt(), 4);
    EXPECT_EQ(xbar[2].toObject()["value"].toDouble(), 4.0);
    EXPECT_EQ(j["panels"].toArray()[1].toObject()["points"].toArray().size(), 2);
    EXPECT_TRUE(j["notes"].toArray()[0].toString().contains("row 3"));
    // One subgroup per row across C:E; R-bar/d2 with d2(3) = 3/sqrt(pi): ranges 2,2,2,2,7,0.
    j = Json({"chart", "--kind", "xbar-r", "--row-columns", "C:E", "--header", "--json", Csv()});
    const QJsonObject stage = j["stages"].toArray()[0].toObject();
    EXPECT_EQ(stage["subgroups"].toInt(), 6);
    EXPECT_NEAR(stage["sigma"].toDouble(), 15.0 / 6 / (3 / std::sqrt(3.14159265358979323846)),
                1e-14);
}

TEST_F(ChartCommandTest, FlaggedPointsAndRefusals) {
    // P chart: row 2 has 12 of 10; rows 4's size is empty.
    statrix::testing::CliRun run = statrix::testing::RunStatrixCli(
        {"chart", "--kind", "p", "--column", "F", "--sizes", "G", "--header", Csv()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.find("row 2: the count is above the sample size") != std::string::npos)
        << run.err;
    // C chart of the counts with test 1 only: the 12 is beyond c-bar + 3 sqrt(c-bar).
    const QJsonObject j = Json(
        {"chart", "--kind", "c", "--column", "F", "--tests", "1", "--header", "--json", Csv()});
    const QJsonArray flagged = j["flagged"].toArray();
    ASSERT_EQ(flagged.size(), 1);
    EXPECT_EQ(flagged[0].toObject()["row"].toInt(), 2);
    EXPECT_EQ(flagged[0].toObject()["tests"].toArray()[0].toInt(), 1);
    for (const QStringList& bad :
         {QStringList{"chart", "--kind", "imr", "--column", "A", "--tests", "9", Csv()},
          QStringList{"chart", "--kind", "pie", "--column", "A", Csv()},
          QStringList{"chart", "--kind", "imr", Csv()},
          QStringList{"chart", "--kind", "imr", "--column", "A", "--subgroup-size", "1", Csv()}})
        EXPECT_EQ(statrix::testing::RunStatrixCli(bad).status, 2) << bad.join(" ").toStdString();
    run = statrix::testing::RunStatrixCli({"chart", "--kind", "imr", "--column", "A", "--header",
                                           "-o", folder.path() + "/chart.png", Csv()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(QFileInfo(folder.path() + "/chart.png").size() > 1000);
}

TEST_F(ChartCommandTest, TestListsTakeNelsonsK) {
    // Eight values of 0.3 in a row (rows 13 to 20) between values below the centre: test 2 asks
    // for 9 in a row unless the Western Electric preset (8) is chosen. The values around them
    // break every other pattern (mean 0, sigma 1).
    const std::string path = folder.path().toStdString() + "/run.csv";
    {
        std::ofstream out(path);
        out << "x\n0.5\n-1.5\n0.4\n-0.6\n1.4\n-0.4\n0.6\n-1.4\n0.5\n1.2\n-0.5\n-0.8\n";
        for (int row = 13; row <= 20; ++row) out << "0.3\n";
        out << "-0.5\n1.3\n-0.4\n0.6\n";
    }
    const auto flaggedRows = [&](const QStringList& tests) {
        QStringList args{"chart",  "--kind", "imr",     "--column", "A",     "--header",
                         "--mean", "0",      "--sigma", "1",        "--json"};
        args << tests << QString::fromStdString(path);
        std::vector<int> rows;
        for (const QJsonValue& f : Json(args)["flagged"].toArray())
            rows.push_back(f.toObject()["row"].toInt());
        return rows;
    };
    const struct {
        QStringList tests;
        std::vector<int> rows;
    } cases[] = {
        {{"--tests", "2"}, {}},
        {{"--tests", "all"}, {}},
        {{"--tests", "we"}, {20}},
        {{}, {20}}, // the default is the preset
        {{"--tests", "2", "--test-k", "2=8"}, {20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flaggedRows(c.tests), c.rows) << c.tests.join(" ").toStdString();
}

TEST_F(ChartCommandTest, TextSaysStepsAndMissingLinesApart) {
    // Stage b has one value and so no moving range: its MR line is "none", not "stepped", and
    // its counts are singular; the EWMA limits of the study do step.
    const std::string path = folder.path().toStdString() + "/stages.csv";
    std::ofstream(path) << "x,s\n5,a\n6,a\n7,a\n8,b\n";
    statrix::testing::CliRun run = statrix::testing::RunStatrixCli(
        {"chart", "--kind", "imr", "--column", "A", "--stage", "B", "--mean", "6", "--sigma", "1",
         "--header", QString::fromStdString(path)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Stage \"b\": 1 point, 1 value\n"
                           "  Individuals: centre 6, LCL 3, UCL 9\n"
                           "  Moving range: centre none, LCL none, UCL none\n"),
              std::string::npos)
        << run.out;
    run = statrix::testing::RunStatrixCli(
        {"chart", "--kind", "ewma", "--column", "A", "--header",
         QString(STATRIX_SOURCE_DIR) + "examples/control-chart-study.csv"});
    EXPECT_NE(run.out.find("EWMA: centre 10.2766, LCL stepped, UCL stepped\n"), std::string::npos)
        << run.out;
}

TEST_F(ChartCommandTest, AttributesPointsGiveTheirSampleSizeOrUnits) {
    // The study's first rows have samples of 60 (column C); constant sizes and units as given.
    const QString study = QString(STATRIX_SOURCE_DIR) + "examples/control-chart-study.csv";
    const struct {
        const char* kind;
        const char* sizes;
        double n;
    } cases[] = {{"p", "C", 60}, {"np", "50", 50}, {"u", "2.5", 2.5}, {"c", "C", 60}};
    for (const auto& c : cases) {
        const QJsonObject j = Json({"chart", "--kind", c.kind, "--column", "D", "--sizes", c.sizes,
                                    "--tests", "1", "--header", "--json", study});
        const QJsonArray points = j["panels"].toArray()[0].toObject()["points"].toArray();
        ASSERT_FALSE(points.isEmpty()) << c.kind;
        EXPECT_EQ(points[0].toObject()["n"].toDouble(), c.n) << c.kind;
    }
    // The variables charts keep the number of values.
    const QJsonObject x = Json({"chart", "--kind", "xbar-r", "--column", "A", "--subgroup-size",
                                "5", "--header", "--json", study});
    EXPECT_EQ(x["panels"].toArray()[0].toObject()["points"].toArray()[0].toObject()["n"].toInt(),
              5);
}

} // namespace
