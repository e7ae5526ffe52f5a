// statrix-cli capability as the built program: the example study with the tolerances of its
// result table, one JSON object at full precision with null for what is not computed, the
// report picture, and the statuses and messages of bad usage and refused data.
#include "support/clirun.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Runs the built tool and checks what leaves it: exit status, output, error text and the picture
// file. Successful JSON runs go through one helper that also checks the form of the output, while
// text output and refusals are read from the run directly. The input is the example study, or a
// small CSV file written to a temporary folder before the run. The path is joined by pasting
// string literals, so STATRIX_SOURCE_DIR must be a literal that ends with a slash.
const QString kStudy = QStringLiteral(STATRIX_SOURCE_DIR "examples/basic-study.statrix");

// The search for "nan" covers the whole output, because JSON has no such number and a missing
// figure has to be null. The parser also reports text after the object, so a stray line on the
// output fails here.
QJsonObject Json(const QStringList& args) {
    const statrix::testing::CliRun run = statrix::testing::RunStatrixCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("NaN"), std::string::npos);
    EXPECT_EQ(run.out.find("nan"), std::string::npos);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
    return doc.object();
}

TEST(CapabilityCommand, ExampleStudyWithTheResultTableTolerances) {
    // Column A: "Min Tol." 25, "Max Tol." 25.05, "Nominal" 25 (a base dimension on the lower
    // limit, so no target). Figures of tests/data/capability_reference.R (individuals, MR-bar/d2).
    QJsonObject j = Json({"capability", "--column", "A", "--json", kStudy});
    EXPECT_EQ(j["lsl"].toDouble(), 25.0);
    EXPECT_EQ(j["usl"].toDouble(), 25.05);
    EXPECT_TRUE(j["target"].isNull());
    EXPECT_TRUE(j["cpm"].isNull());
    const QJsonObject within = j["within"].toObject();
    EXPECT_NEAR(within["cpk"].toDouble(), 0.72216266694118247, 1e-14);
    EXPECT_NEAR(within["cpkInterval"].toObject()["lower"].toDouble(), 0.43032141101933402, 1e-12);
    // The absolute tolerance grows with the figure: 1e-9 on about 2858 PPM is a relative 3.5e-13,
    // while the index near 0.72 is held to 1e-14.
    EXPECT_NEAR(j["overall"].toObject()["expectedPpm"].toObject()["below"].toDouble(),
                2857.9453076382342, 1e-9);
    const QJsonArray notes = j["notes"].toArray();
    // Asserted because the next line reads the second note, which also fixes the order of the two.
    ASSERT_EQ(notes.size(), 2);
    EXPECT_TRUE(notes[1].toString().contains("not taken as the target"));

    // Given limits replace the table's; one limit is a one-sided study.
    j = Json({"capability", "--column", "C", "--usl", "24.995", "--target", "24.98", "--confidence",
              "90", "--json", kStudy});
    EXPECT_TRUE(j["lsl"].isNull());
    // Cp sets the distance between two limits against sigma, so one limit leaves it and its
    // interval undefined. Cpk still exists from the upper side alone, and so has a lower bound.
    EXPECT_TRUE(j["within"].toObject()["cp"].isNull());
    EXPECT_TRUE(j["within"].toObject()["cpInterval"].isNull());
    EXPECT_NEAR(j["within"].toObject()["cpkLowerBound"].toDouble(), 0.99553702463969984, 1e-12);
    EXPECT_NEAR(j["cpm"].toDouble(), 0.92572065626613198, 1e-13);
    // Confidence is given in percent and written as a fraction: 90 comes back as 0.9.
    EXPECT_EQ(j["confidence"].toDouble(), 0.9);
}

TEST(CapabilityCommand, ReportPictureAndDefinedResults) {
    QTemporaryDir folder;
    const QString png = folder.path() + "/study.png";
    const statrix::testing::CliRun run =
        statrix::testing::RunStatrixCli({"capability", "--column", "A", "--subgroup-size", "5",
                                         "--sigma", "sbar", "-o", png, kStudy});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("S-bar/c4"), std::string::npos) << run.out;
    // Only the file size is checked, which catches an empty or barely started picture but not a
    // wrong one.
    EXPECT_GT(QFileInfo(png).size(), 10000);

    // All values equal: no index, every missing figure null, the observed PPM there.
    const std::string csv = folder.path().toStdString() + "/flat.csv";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(csv) << "x\n5\n5\n5\n5\n";
    const QJsonObject j = Json({"capability", "--column", "A", "--lsl", "4", "--usl", "6",
                                "--header", "--json", QString::fromStdString(csv)});
    // Four equal values have a spread of 0, and the indices divide by it, so they must come out as
    // null rather than infinite.
    EXPECT_TRUE(j["overall"].toObject()["ppk"].isNull());
    EXPECT_TRUE(j["overall"].toObject()["zBench"].isNull());
    EXPECT_TRUE(j["overall"].toObject()["expectedPpm"].isNull());
    // Observed PPM counts the values outside the limits and needs no sigma: 0 of 4 lie outside 4
    // to 6.
    EXPECT_EQ(j["observedPpm"].toObject()["total"].toDouble(), 0.0);
    EXPECT_TRUE(j["percentile"].isNull());
}

TEST(CapabilityCommand, BadUsageAndRefusedData) {
    struct Case {
        QStringList args;
        int status;
        const char* message;
    };
    QTemporaryDir folder;
    const std::string csv = folder.path().toStdString() + "/plain.csv";
    // A CSV file brings no result table, so without limit options there is no limit at all. The
    // example study would supply its own.
    std::ofstream(csv) << "1\n2\n3\n";
    const QString plain = QString::fromStdString(csv);
    // Status 2 is for arguments wrong in themselves, 1 for well-formed ones that the limits or the
    // data do not allow. "range" is no sigma method and gives 2; "rbar" is one, but does not fit
    // individuals, and gives 1.
    const Case cases[] = {
        {{"capability", "--column", "A", "--lsl", "26", "--usl", "25", kStudy}, 1, "swapped"},
        {{"capability", "--column", "A", plain}, 1, "no tolerance limit"},
        {{"capability", "--column", "A", "--confidence", "100", kStudy}, 2, "--confidence"},
        {{"capability", "--column", "A", "--sigma", "range", kStudy}, 2, "--sigma"},
        {{"capability", "--column", "A", "--distribution", "weibull", kStudy}, 2, "--distribution"},
        {{"capability", "--column", "A", "--sigma", "rbar", kStudy}, 1, "moving range"},
        {{"capability", "--column", "A", "--subgroup-size", "5", "--subgroup-column", "B", kStudy},
         2,
         "not both"},
        {{"capability", "--lsl", "1", kStudy}, 2, "no --column"},
    };
    for (const Case& c : cases) {
        const statrix::testing::CliRun run = statrix::testing::RunStatrixCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString() << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos)
            << c.args.join(' ').toStdString() << ": " << run.err;
        // A refused run leaves its output empty, so a program reading it never takes a partial
        // result for a study.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

} // namespace
