// statrix-cli report: text and JSON output, exit statuses; run as the built program.
#include "documents/document.h"
#include "doe/responsesurface.h"
#include "grr/grranova.h"
#include "presentation/doeanovagrid.h"

#include "documents_fixture.h"
#include "grr/grrfixture.h"
#include "support/clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <string>
#include <utility>

namespace statrix {
namespace {

using testing::CliRun;

// Puts the command name in front of the arguments, because the program expects it first. The
// surface tests pass "surface" as the second parameter; the other tests rely on the default.
CliRun RunCli(const QStringList& args, const QString& command = "report") {
    return testing::RunStatrixCli(QStringList{command} + args);
}

// The tests build or load a study in `ws` and `doc`, write it to a file and run the program on
// that file. The calculated results stay in `ws` after the write, so the output of the separate
// process can be compared with the values this process holds.
class ReportCommandTest : public WorkspaceFixture {
protected:
    // A small Basic study written by the document writer.
    QString Study() {
        // Row 1 of the input table holds the column names and the data start in row 2. The comma
        // inside this name also checks that a name with a comma survives being written and read
        // back.
        Put(1, 1, "Bore, mm");
        Put(2, 1, "Shaft");
        const double bore[] = {10.02, 10.05, 9.98, 10.01, 10.03, 9.99, 10.04};
        const double shaft[] = {9.91, 9.95, 9.93, 9.90, 9.94, 9.92};
        // The columns differ in length on purpose of the checks below: Bore fills rows 2 to 8 and
        // Shaft rows 2 to 7, so their "n" must come out as 7 and 6.
        for (int i = 0; i < 7; ++i) Put(1, i + 2, GeneralNumberText(bore[i]));
        for (int i = 0; i < 6; ++i) Put(2, i + 2, GeneralNumberText(shaft[i]));
        // Row 0 of the result table is "Compare with", so this compares column 2 with column A. It
        // has to be set before Recalc(), or `ws` would hold no comparison figures for the tests to
        // check against.
        ws.tables.ResultTable.SetCell(2, 0, "A");
        Recalc();
        doc.DocumentName = PathOf("study.statrix");
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns without a value
        // and does not compile in a function that returns a QString.
        EXPECT_TRUE(WriteDocument(ws, doc).ok);
        return QString::fromStdString(doc.DocumentName);
    }
};

TEST_F(ReportCommandTest, TextTableHasNamesAndRowLabels) {
    const CliRun run = RunCli({Study()});
    ASSERT_EQ(run.status, 0) << run.err;
    const TextLines lines = SplitLines(run.out, 1000);
    ASSERT_GE(lines.lines.size(), 6u);
    // The header starts with a tab because the first cell, above the row labels, is empty. In the
    // next line the cell of Bore is empty too, since only Shaft has a column to compare with.
    EXPECT_EQ(lines.lines[0], "\tBore, mm\tShaft");
    EXPECT_EQ(lines.lines[1], "Compare with\t\tA");
    // The comparison in the loop runs only if a "Mean" line is found. Without this flag a report
    // that lacks the row would pass unnoticed.
    bool meanRow = false;
    for (const auto& l : lines.lines)
        if (l.rfind("Mean\t", 0) == 0) {
            meanRow = true;
            // Row 4 of the result table is the mean. The text report has to show the cells as the
            // window's table holds them, already formatted, not figures rounded anew.
            EXPECT_EQ(l, "Mean\t" + std::string(ws.tables.ResultTable.Cell(1, 4)) + "\t" +
                             std::string(ws.tables.ResultTable.Cell(2, 4)));
        }
    EXPECT_TRUE(meanRow) << run.out;
}

TEST_F(ReportCommandTest, JsonCarriesEveryStatisticExactly) {
    // The three decimals asked for must appear in "decimals" but must not round "stats", which is
    // compared below with exact equality.
    const CliRun run = RunCli({"--json", "--decimals", "3", Study()});
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    const QJsonObject root = json.object();
    EXPECT_EQ(root["mode"].toString(), "Basic");
    EXPECT_EQ(root["decimals"].toInt(), 3);
    const QJsonArray columns = root["columns"].toArray();
    // ASSERT stops the test here if a column is missing, so the indexing that follows stays within
    // the array.
    ASSERT_EQ(columns.size(), 2);
    const QJsonObject bore = columns[0].toObject();
    EXPECT_EQ(bore["column"].toInt(), 1);
    EXPECT_EQ(bore["letters"].toString(), "A");
    EXPECT_EQ(bore["name"].toString(), "Bore, mm");
    const QJsonObject stats = bore["stats"].toObject();
    // The count includes the keys whose value is null, so a statistic added to or taken from the
    // record changes this number even if this study does not calculate it.
    EXPECT_EQ(stats.size(), 49);
    // Full precision: the numbers read back as the very doubles the pipeline computed.
    EXPECT_EQ(stats["mean"].toDouble(), ws.analysis.ColumnStats[1].summary.mean.value());
    EXPECT_EQ(stats["stdev"].toDouble(), ws.analysis.ColumnStats[1].summary.sd.value());
    EXPECT_EQ(stats["n"].toDouble(), 7.0);
    EXPECT_EQ(columns[1].toObject()["stats"].toObject()["n"].toDouble(), 6.0);
    // The comparison of Shaft with Bore: the same doubles as the window's recalculation.
    const QJsonObject shaft = columns[1].toObject()["stats"].toObject();
    // The JSON gives the compared column as its number, 1, where the result table shows the letter
    // "A".
    EXPECT_EQ(shaft["compareWith"].toDouble(), 1.0);
    const ColumnResults& s = ws.analysis.ColumnStats[2];
    // The first element is spelled out as a std::pair so that the type of the list can be deduced;
    // the other braces then convert to that type. A new entry must therefore be a string literal
    // and a double as well.
    for (const auto& [key, value] : {std::pair{"diffMean", s.comparison.diffMean.value()},
                                     {"tTestT", s.comparison.tTest.value().t.value()},
                                     {"tTestDf", s.comparison.tTest.value().df.value()},
                                     {"tTestP", s.comparison.tTest.value().p},
                                     {"fTestF", s.comparison.fTest.value().f},
                                     {"fTestP", s.comparison.fTest.value().p},
                                     {"normalityA2", s.normality.value().a2},
                                     {"normalityP", s.normality.value().p},
                                     {"correlR", s.correlation.value().r}}) {
        EXPECT_EQ(shaft[key].toDouble(), value) << key;
    }
    EXPECT_NE(ws.analysis.ColumnStats[2].comparison.tTest.value().t.value(), 0.0);
    // No placeholders: what was not computed is null. Bore compares with nothing (its correlP
    // used to read 2, tTestP and fTestP 1), has no tolerances and no Weibull fit; Shaft's tests
    // of the not-normal setting did not run.
    for (const char* key : {"compareWith", "diffMean", "tTestT", "tTestDf", "tTestP", "fTestF",
                            "fTestP", "correlR", "correlP", "intercept", "mannWhitneyP", "leveneP",
                            "cp", "cpk", "pctOutOfTol", "maxTol", "weibullBeta", "entries"})
        EXPECT_TRUE(stats[key].isNull()) << key;
    // isNull() is true only for a key that is present with the value null. A key that is missing
    // reads as undefined and fails here, so these checks also prove that the keys are written.
    for (const char* key : {"mannWhitneyZ", "leveneF", "leveneP", "cp"})
        EXPECT_TRUE(shaft[key].isNull()) << key;
    for (const char* key : {"mean", "sum", "stdev", "q1", "normalityP", "kurtosis"})
        EXPECT_TRUE(stats[key].isDouble()) << key;
    // Keys in record order: mean first, entries last.
    const size_t mean = run.out.find("\"mean\"");
    // The order is checked in the raw text because QJsonObject sorts its keys and loses the order
    // of the output. The quotes belong to the search, so that "n" does not match inside a longer
    // key such as "name".
    const size_t n = run.out.find("\"n\"");
    const size_t entries = run.out.find("\"entries\"");
    EXPECT_LT(mean, n);
    EXPECT_LT(n, entries);
    const QJsonArray table = root["resultTable"].toArray();
    ASSERT_GE(table.size(), 5);
    EXPECT_EQ(table[0].toArray()[0].toString(), "Compare with");
}

TEST_F(ReportCommandTest, DoeReportShowsTheLevelStripOverTheColumns) {
    // Factor T at three levels over five runs; the level "mid" (second run) has no response:
    // the strip and the result table still hold its analysis column, "columns" leaves it out.
    ws.settings.mode = ModeDoe;
    // The mode is set first, since the tables are shaped according to it, and the cells are filled
    // only after that.
    ApplyModeShape(ws);
    const char* levels[] = {"lo", "mid", "hi", "lo", "hi"};
    ws.tables.FactorialTable.SetCell(1, 1, "T");
    // Row 1 holds the factor name, so run k stands in row k + 2 here and in the input table. A
    // run's level and response must share a row.
    for (int k = 0; k < 5; ++k) ws.tables.FactorialTable.SetCell(1, k + 2, levels[k]);
    // The responses are 10, 30, 40 and 50 for runs 0, 2, 3 and 4. Level "lo" gets 10 and 40, level
    // "hi" gets 30 and 50, and row 3, the run at "mid", stays empty.
    for (int k : {0, 2, 3, 4}) Put(1, k + 2, std::to_string(10 * (k + 1)));
    Recalc();
    doc.DocumentName = PathOf("doe.statrix");
    ASSERT_TRUE(WriteDocument(ws, doc).ok);
    const QString file = QString::fromStdString(doc.DocumentName);

    const CliRun json = RunCli({"--json", file});
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(root["mode"].toString(), "DOE");
    const QJsonArray strip = root["levelStrip"].toArray();
    ASSERT_EQ(strip.size(), 3);
    // The rows are column letters, factor names and levels. Column A covers the whole set of runs
    // and so has an empty level; B, C and D follow the order in which the levels first appear in
    // the runs.
    const std::vector<std::vector<QString>> expected = {
        {"A", "B", "C", "D"}, {"All factors", "T", "T", "T"}, {"", "lo", "mid", "hi"}};
    for (int row = 0; row < 3; ++row) {
        const QJsonArray cells = strip[row].toArray();
        ASSERT_EQ(cells.size(), 4) << row;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(cells[c].toString(),
                      expected[static_cast<size_t>(row)][static_cast<size_t>(c)]);
    }
    // Columns A, B and D remain, because C has no data. Positions in "columns" therefore do not
    // match the letters; index 1 is B, level "lo", with the mean (10 + 40) / 2 = 25.
    EXPECT_EQ(root["columns"].toArray().size(), 3);
    EXPECT_EQ(root["columns"].toArray()[1].toObject()["stats"].toObject()["mean"].toDouble(), 25.0);
    for (const auto& row : root["resultTable"].toArray()) {
        // Each row has its label and four column cells. Index 3 is column C, which keeps its place
        // but stays empty, so the cells of D do not shift to the left.
        ASSERT_EQ(row.toArray().size(), 5) << row.toArray()[0].toString().toStdString();
        EXPECT_EQ(row.toArray()[3].toString(), "");
    }

    const CliRun text = RunCli({file});
    ASSERT_EQ(text.status, 0) << text.err;
    const TextLines lines = SplitLines(text.out, 1000);
    ASSERT_GE(lines.lines.size(), 5u);
    // The text report drops the empty column C from its header lines, unlike the JSON level strip,
    // which keeps it.
    EXPECT_EQ(lines.lines[1], "Letters\tA\tB\tD");
    EXPECT_EQ(lines.lines[2], "Factor\tAll factors\tT\tT");
    EXPECT_EQ(lines.lines[3], "Level\t\tlo\thi");
    // rfind with position 0 can match only at the very start, so this tests that the line begins
    // with the label.
    EXPECT_EQ(lines.lines[4].rfind("Compare with\t", 0), 0u);

    // Basic mode has no level strip.
    SwitchMode(ws, doc, ModeBasic, font);
    Study();
    EXPECT_EQ(RunCli({"--json", QString::fromStdString(doc.DocumentName)}).out.find("levelStrip"),
              std::string::npos);
}

// GRR mode: the "grr" object carries the analysis at full precision and the GRR table as shown.
TEST_F(ReportCommandTest, GrrReportCarriesTheAnalysis) {
    // The macro is joined directly to the relative path, so its value has to end with a slash.
    const QString crossed = QString(STATRIX_SOURCE_DIR) + "examples/grr-crossed-10x3x3.statrix";
    const CliRun run = RunCli({"--json", crossed});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject grr =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["grr"].toObject();
    ASSERT_FALSE(grr.isEmpty()) << run.out;
    EXPECT_FALSE(grr["nested"].toBool());
    EXPECT_FALSE(grr["interactionRetained"].toBool());

    // The same doubles as the analysis of the study in this process.
    const GrrAnalysis want =
        CrossedGrrAnova(testing::StudyOf(testing::kAiag), testing::Settings(0.05, 8, 6));
    // A failed ASSERT in this lambda ends only the lambda, not the test, so the checks after the
    // call still run. The size check comes first because the loop indexes both lists by the same
    // number.
    auto expectEffects = [](const QJsonArray& rows, const std::vector<GrrEffect>& effects) {
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(effects.size()));
        for (size_t i = 0; i < effects.size(); ++i) {
            const QJsonObject row = rows[static_cast<qsizetype>(i)].toObject();
            const GrrEffect& e = effects[i];
            EXPECT_EQ(row["source"].toString().toStdString(), e.source);
            EXPECT_EQ(row["df"].toInt(), e.df);
            EXPECT_EQ(row["ss"].toDouble(), e.ss) << e.source;
            // `ms`, `f` and `p` may be absent for an effect. The JSON must be null exactly when
            // the analysis has no value, so a figure that is missing and one that should not be
            // there both fail.
            for (const auto& [key, value] : {std::pair{"ms", e.ms}, {"f", e.f}, {"p", e.p}}) {
                ASSERT_EQ(row[key].isNull(), !value) << e.source << " " << key;
                if (value) {
                    EXPECT_EQ(row[key].toDouble(), *value) << e.source << " " << key;
                }
            }
        }
    };
    expectEffects(grr["anova"].toArray(), want.anova);
    // The interaction is not retained in this study, and the report carries both tables: the one
    // with the interaction and the one without it.
    expectEffects(grr["anovaNoInteraction"].toArray(), want.anovaNoInteraction);
    const QJsonArray variance = grr["variance"].toArray();
    ASSERT_EQ(variance.size(), static_cast<qsizetype>(want.variance.size()));
    for (qsizetype i = 0; i < variance.size(); ++i) {
        const QJsonObject row = variance[i].toObject();
        const GrrVariance& v = want.variance[static_cast<size_t>(i)];
        EXPECT_EQ(row["source"].toString().toStdString(), v.source);
        EXPECT_EQ(row["stdev"].toDouble(), v.stdev);
        // The percentages are optional and are dereferenced without a check, so the study used
        // here must have each of them, including the one against the tolerance.
        EXPECT_EQ(row["pctContribution"].toDouble(), *v.pctContribution);
        EXPECT_EQ(row["pctVar"].toDouble(), *v.pctVar);
        EXPECT_EQ(row["pctTol"].toDouble(), *v.pctTol);
        const QJsonArray interval = row["varianceInterval"].toArray();
        // An interval is written as the array [lower, upper], or as null when the analysis gives
        // none for that source.
        if (v.interval) {
            ASSERT_EQ(interval.size(), 2) << v.source;
            EXPECT_EQ(interval[0].toDouble(), v.interval->lower);
            EXPECT_EQ(interval[1].toDouble(), v.interval->upper);
        } else {
            EXPECT_TRUE(row["varianceInterval"].isNull()) << v.source;
        }
    }
    EXPECT_EQ(grr["ndc"].toInt(), 4);
    EXPECT_EQ(grr["method"].toString(), "ANOVA");
    EXPECT_EQ(grr["pctGrrInterval"].toArray()[0].toDouble(), want.pctGrrInterval->lower);
    EXPECT_EQ(grr["pctGrrInterval"].toArray()[1].toDouble(), want.pctGrrInterval->upper);
    const QJsonArray table = grr["table"].toArray();
    ASSERT_EQ(table.size(), 33); // rows 0 to 32, the last legend row
    EXPECT_EQ(table[0].toArray()[0].toString(), "GRR result");
    const QJsonArray totalGrr = table[20].toArray();
    ASSERT_EQ(totalGrr.size(), 7);
    EXPECT_EQ(totalGrr[0].toString(), "Total Gage R&R");
    // These are the table's texts, rounded to two decimals, not full-precision numbers. Being
    // literals, they do not depend on the analysis run in this process, unlike the expected values
    // above.
    EXPECT_EQ(totalGrr[2].toString(), "27.86");
    EXPECT_EQ(totalGrr[3].toString(), "22.68");

    const QString nested = QString(STATRIX_SOURCE_DIR) + "examples/grr-destructive.statrix";
    const CliRun nestedRun = RunCli({"--json", nested});
    ASSERT_EQ(nestedRun.status, 0) << nestedRun.err;
    const QJsonObject nestedGrr = QJsonDocument::fromJson(QByteArray::fromStdString(nestedRun.out))
                                      .object()["grr"]
                                      .toObject();
    EXPECT_TRUE(nestedGrr["nested"].toBool());
    // The nested study has no table without the interaction, so the key is present with null. Its
    // first source is the part within the operator.
    EXPECT_TRUE(nestedGrr["anovaNoInteraction"].isNull());
    EXPECT_EQ(nestedGrr["anova"].toArray()[0].toObject()["source"].toString(), "Part (Operator)");

    // Other modes carry no "grr".
    const CliRun basic = RunCli({"--json", Study()});
    // Here the key itself must be absent. A "grr" that is present but null would fail this check.
    EXPECT_FALSE(
        QJsonDocument::fromJson(QByteArray::fromStdString(basic.out)).object().contains("grr"));
}

// The replicated 2^2 of D. C. Montgomery, Design and Analysis of Experiments, example 6.1, with
// the interaction pooled and a level chosen for the confirmation run: "doeAnova" is the ANOVA the
// window calculates from what the document stores.
TEST_F(ReportCommandTest, DoeAnovaFollowsThePoolMarksAndLevelsStored) {
    ws.settings.mode = ModeDoe;
    ApplyModeShape(ws);
    ws.tables.FactorialTable.SetCell(1, 1, "Conc");
    ws.tables.FactorialTable.SetCell(2, 1, "Cat");
    // The four factor combinations in the order of the rows of `yields`, whose columns are the
    // three replicates.
    const char* cells[4][2] = {{"15", "1"}, {"25", "1"}, {"15", "2"}, {"25", "2"}};
    const double yields[4][3] = {{28, 25, 27}, {36, 32, 32}, {18, 19, 23}, {31, 30, 29}};
    for (int rep = 0; rep < 3; ++rep)
        for (int c = 0; c < 4; ++c) {
            // The runs are stored one replicate after the other in rows 2 to 13. For example,
            // replicate 2 with combination 3 goes to row 2 + 8 + 3 = 13.
            const int row = 2 + 4 * rep + c;
            ws.tables.FactorialTable.SetCell(1, row, cells[c][0]);
            ws.tables.FactorialTable.SetCell(2, row, cells[c][1]);
            Put(1, row, GeneralNumberText(yields[c][rep]));
        }
    // The interaction names its factors both by name and by factor column. Here these agree with
    // the two columns filled above.
    InteractionRow interaction;
    interaction.name1 = "Conc";
    interaction.name2 = "Cat";
    interaction.column1 = 1;
    interaction.column2 = 2;
    doc.doe.interactions.rows = {interaction};
    Recalc();
    // A first calculation is needed to fill the ANOVA table, because the level choice and the pool
    // mark below are made in its rows.
    DoeAnova anova = CalculateDoeAnovaOfTable(ReadDoeModel(ws, doc.doe), ReadLevelGroups(ws),
                                              doc.DoeAnovaTable, ws.settings.decimals);
    WriteDoeAnova(doc.DoeAnovaTable, anova, 2);
    ChooseAnovaLevel(doc.DoeAnovaTable, anova, 1, 2, 2); // Conc 25
    // Row 3 is the interaction, after Conc and Cat. The mark only changes the table; the figures
    // follow in the calculation below, which reads it.
    doc.DoeAnovaTable.SetCell(anova::Pool, 3, "p");
    // This result is not written back, so the stored table keeps the figures from before pooling.
    // The program can match `anova` only by calculating again from the stored marks.
    anova = CalculateDoeAnovaOfTable(ReadDoeModel(ws, doc.doe), ReadLevelGroups(ws),
                                     doc.DoeAnovaTable, ws.settings.decimals);
    doc.DocumentName = PathOf("anova.statrix");
    ASSERT_TRUE(WriteDocument(ws, doc).ok);

    const CliRun run = RunCli({"--json", QString::fromStdString(doc.DocumentName)});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const QJsonArray rows = root["doeAnova"].toObject()["rows"].toArray();
    ASSERT_EQ(rows.size(), 5) << run.out;
    const char* sources[] = {"Conc", "Cat", "int Conc - Cat", "e", "Total"};
    for (int i = 0; i < 5; ++i) {
        const QJsonObject row = rows[i].toObject();
        const DoeAnovaRow& expected = anova.rows[static_cast<size_t>(i)];
        EXPECT_EQ(row["source"].toString(), sources[i]);
        EXPECT_EQ(row["df"].toDouble(), expected.df) << i;
        EXPECT_EQ(row["ss"].toDouble(), expected.ss) << i; // full precision
    }
    const QJsonObject conc = rows[0].toObject(), pooled = rows[2].toObject();
    // The yields sum to 190 at Conc 25 and to 140 at Conc 15, so with 12 runs the sum of squares
    // is (190 - 140)² / 12 = 625 / 3. The tolerance is relative to that value.
    EXPECT_NEAR(conc["ss"].toDouble(), 625.0 / 3, 1e-12 * 625 / 3);
    EXPECT_EQ(conc["f"].toDouble(), anova.rows[0].f);
    EXPECT_EQ(conc["pooled"].toBool(), false);
    EXPECT_EQ(conc["level"].toString(), "25  (4.17)");
    // The mean at Conc 25 is 190 / 6 = 95 / 3 and the grand mean is 330 / 12 = 27.5. The effect is
    // their difference, about 4.17, which the level text shows rounded.
    EXPECT_DOUBLE_EQ(conc["effect"].toDouble(), 95.0 / 3 - 27.5);
    // No level was chosen for Cat, so both keys are null and Cat adds nothing to the prediction.
    EXPECT_TRUE(rows[1].toObject()["level"].isNull());
    EXPECT_TRUE(rows[1].toObject()["effect"].isNull());
    EXPECT_EQ(pooled["pooled"].toBool(), true);
    for (const char* key : {"ms", "f", "p"}) EXPECT_TRUE(pooled[key].isNull()) << key;
    // Twelve runs give 11 degrees of freedom in total. Conc and Cat take one each, and the pooled
    // interaction adds its own one to the 8 of the error, which makes 9.
    EXPECT_EQ(rows[3].toObject()["df"].toDouble(), 9);
    // The error row has no "f" key at all, while the pooled row above has the key with null.
    EXPECT_FALSE(rows[3].toObject().contains("f"));
    // The prediction stands in the "Total" row and is the grand mean plus the chosen effects: 27.5
    // + (95 / 3 - 27.5) = 95 / 3.
    EXPECT_DOUBLE_EQ(rows[4].toObject()["prediction"].toDouble(), 95.0 / 3);
    const QJsonObject doeAnova = root["doeAnova"].toObject();
    // keys() returns the names sorted, so the expected list must be in alphabetical order. It
    // fixes the exact set, and a new key in "doeAnova" needs an entry here.
    EXPECT_EQ(doeAnova.keys(), (QStringList{"outOfRange", "rows", "runsLeftOut", "sequentialSs"}));
    EXPECT_FALSE(doeAnova["sequentialSs"].toBool());
    EXPECT_FALSE(doeAnova["outOfRange"].toBool());
    EXPECT_FALSE(rows[4].toObject()["notEstimable"].toBool());
    EXPECT_TRUE(doeAnova["runsLeftOut"].toArray().isEmpty());
}

// statrix-cli surface: the fit of every candidate term of the central composite example, or of
// the terms named, at full precision; errors as one line with status 1 or 2.
TEST_F(ReportCommandTest, SurfaceCommand) {
    const QString example = QString(STATRIX_SOURCE_DIR) + "examples/doe-central-composite.statrix";
    doc.DocumentName = example.toStdString();
    ASSERT_TRUE(ReadDocument(ws, doc, font).ok);
    // The document is loaded into this process and fitted here with each candidate term switched
    // on, which is what the program must do when no --terms is given.
    const std::vector<SurfaceTerm> terms = BuildSurfaceTerms(ReadDoeModel(ws, doc.doe));
    const SurfaceFit fit =
        FitSurface(ReadDoeModel(ws, doc.doe), terms, std::vector<bool>(terms.size(), true));

    CliRun run = RunCli({"--json", example}, "surface");
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(root["response"].toString(), "All");
    EXPECT_EQ(root["observations"].toInt(), 13);
    EXPECT_EQ(root["candidates"].toArray().size(), 5);
    const QJsonArray coefficients = root["coefficients"].toArray();
    // The five candidates and the constant, which comes first. `fit` holds its coefficients in the
    // same order, so one index serves both.
    ASSERT_EQ(coefficients.size(), 6);
    EXPECT_EQ(coefficients[0].toObject()["term"].toString(), "Constant");
    EXPECT_EQ(coefficients[3].toObject()["term"].toString(), "Time x Temperature");
    EXPECT_EQ(coefficients[3].toObject()["factors"].toArray(), (QJsonArray{1, 2}));
    for (int j = 0; j < 6; ++j) {
        const QJsonObject c = coefficients[j].toObject();
        EXPECT_EQ(c["coefficient"].toDouble(), fit.fit.coefficients[static_cast<size_t>(j)]);
        EXPECT_EQ(c["t"].toDouble(), fit.fit.tValues[static_cast<size_t>(j)]);
        EXPECT_EQ(c["p"].toDouble(), fit.fit.pValues[static_cast<size_t>(j)]);
    }
    const QJsonArray table = root["anova"].toArray();
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[0].toObject()["f"].toDouble(), fit.fit.f);
    // The residual degrees of freedom: 13 runs less 6 coefficients.
    EXPECT_EQ(table[1].toObject()["df"].toInt(), 7);
    EXPECT_EQ(root["rSquared"].toDouble(), fit.fit.rSquared);

    // Two terms named, and the text report.
    run = RunCli({"--json", "--terms", "Time,Time²", example}, "surface");
    ASSERT_EQ(run.status, 0) << run.err;
    root = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    // The constant is fitted along with the two named terms. A squared term lists its factor
    // column twice, as {1, 1}.
    EXPECT_EQ(root["coefficients"].toArray().size(), 3);
    EXPECT_EQ(root["coefficients"].toArray()[2].toObject()["factors"].toArray(),
              (QJsonArray{1, 1}));
    run = RunCli({example}, "surface");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("\tCoefficient\tStandard error\tCoded\tT\tp\tFixed value\n", 0), 0u);
    // The search ends after three decimals, so further digits in the output would still match.
    EXPECT_NE(run.out.find("\nR²\t0.983"), std::string::npos);

    // Temperature set equal to Time in every run: Temperature is aliased, named on stderr and in
    // "aliased", its numbers null; every term still names its factor columns.
    for (int row = 2; row <= 14; ++row)
        ws.tables.FactorialTable.SetCell(2, row,
                                         std::string(ws.tables.FactorialTable.Cell(1, row)));
    Recalc();
    doc.DocumentName = PathOf("aliased.statrix");
    ASSERT_TRUE(WriteDocument(ws, doc).ok);
    // Only the two linear terms are named. As their columns are equal, the later one, Temperature,
    // is the one left out.
    run =
        RunCli({"--json", "--terms", "Time,Temperature", QString::fromStdString(doc.DocumentName)},
               "surface");
    ASSERT_EQ(run.status, 0) << run.err;
    // Leaving out a term is a notice and not an error: the status stays 0 and the JSON on stdout
    // is still complete.
    EXPECT_EQ(run.err, "statrix-cli surface: Left out as aliased, each a linear combination of the "
                       "terms listed before it: Temperature.\n");
    root = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_FALSE(root["singular"].toBool());
    EXPECT_EQ(root["aliased"].toArray(), (QJsonArray{"Temperature"}));
    const QJsonArray aliased = root["coefficients"].toArray();
    ASSERT_EQ(aliased.size(), 3);
    // The constant has no factor columns. The aliased term still lists column 2 although its
    // coefficient is null.
    const QJsonArray factors[] = {{}, {1}, {2}};
    for (int j = 0; j < 3; ++j) {
        const QJsonObject c = aliased[j].toObject();
        EXPECT_EQ(c["factors"].toArray(), factors[j]) << j;
        EXPECT_EQ(c["coefficient"].isNull(), j == 2) << j;
        EXPECT_EQ(c["aliased"].toBool(), j == 2) << j;
    }

    // Two runs: no surface to fit, status 1 as for a design without terms.
    for (int row = 4; row <= 14; ++row)
        for (int c = 1; c <= 2; ++c) ws.tables.FactorialTable.SetCell(c, row, "");
    // The loop cleared the factor cells from row 4 on, which leaves the runs in rows 2 and 3, one
    // fewer than the minimum of 3.
    Recalc();
    doc.DocumentName = PathOf("tworuns.statrix");
    ASSERT_TRUE(WriteDocument(ws, doc).ok);
    run = RunCli({QString::fromStdString(doc.DocumentName)}, "surface");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "statrix-cli surface: nothing to fit: the design needs at least 3 runs and "
                       "a term\n");

    // Status 1 stands for a document or term that cannot be fitted and status 2 for wrong
    // arguments. A null `err` means that only the status and the empty stdout are checked, not the
    // wording.
    const struct {
        QStringList args;
        int status;
        const char* err;
    } failures[] = {
        {{"--terms", "Pressure", example},
         1,
         "statrix-cli surface: \"Pressure\" is not a candidate term of the design\n"},
        {{QString(STATRIX_SOURCE_DIR) + "examples/basic-study.statrix"}, 1, nullptr},
        {{"--decimals", "x", example}, 2, nullptr},
        {{}, 2, nullptr},
    };
    for (const auto& f : failures) {
        run = RunCli(f.args, "surface");
        EXPECT_EQ(run.status, f.status) << f.args.join(" ").toStdString();
        EXPECT_EQ(run.out, "");
        if (f.err) {
            EXPECT_EQ(run.err, f.err);
        }
    }
}

TEST_F(ReportCommandTest, CsvWithHeader) {
    // Semicolons separate the fields and the comma is the decimal sign. Column x must read as 1.5
    // and 2.5, hence the mean of 2; with --header the first line supplies the names instead of
    // data.
    const std::string path = WriteRaw("data.csv", "x;y\r\n1,5;2\r\n2,5;4\r\n");
    const CliRun run = RunCli({"--header", "--json", QString::fromStdString(path)});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const QJsonArray columns = root["columns"].toArray();
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].toObject()["name"].toString(), "x");
    EXPECT_EQ(columns[0].toObject()["stats"].toObject()["mean"].toDouble(), 2.0);
}

TEST_F(ReportCommandTest, WarningsGoToStderrOneLineEach) {
    // A DOE study whose factor has 101 levels: the window's message becomes a warning.
    std::string text = "<%Input%>\r\n\"y\",\r\n";
    // The file text is put together by hand, with 101 responses and, further down, 101 different
    // levels "lv0" to "lv100", one for each run.
    for (int k = 0; k < 101; ++k) text += std::to_string(k) + ",\r\n";
    text += "<%End%>\r\n<%Results%>\r\n,\r\n,\r\n,\r\n,\r\n<%End%>\r\n<%Decimals%>\r\n2\r\n"
            "<%Factors%>\r\n\"F\",\r\n";
    for (int k = 0; k < 101; ++k) text += "lv" + std::to_string(k) + ",\r\n";
    text += "<%End%>\r\n<%DOE%>\r\n1\r\n";
    CliRun run = RunCli({QString::fromStdString(WriteRaw("levels.statrix", text))});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "statrix-cli report: Amount of levels is too high.\n");

    // A CSV with more rows than the table holds and a field beyond its last column.
    std::string csv = std::string(251, ';') + "x\r\n";
    // The first line has 252 fields, two more than the 250 columns. With these 10001 lines there
    // are 10002 data rows, as no --header is given, so 2 are left out after the first 10000.
    for (int k = 0; k < 10001; ++k) csv += "1\r\n";
    run = RunCli({QString::fromStdString(WriteRaw("big.csv", csv))});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "statrix-cli report: The import data file is too big: the first 10000 data rows were "
              "imported and 2 rows were left out.\n"
              "statrix-cli report: The input table holds 250 columns; the fields beyond it were "
              "left out (first on line 1).\n");

    // A document saved with "Max Tol." below "Min Tol." names the columns (it said nothing; the
    // window's message came only when a tolerance was edited).
    ws.tables.ResultTable.SetCell(1, 2, "9.9");
    // Row 2 is "Max Tol." and row 3 "Min Tol.", so both columns have them swapped: 9.9 against
    // 10.1 and 9.8 against 10. They are set before Study(), which leaves these rows alone and
    // writes them to the file.
    ws.tables.ResultTable.SetCell(1, 3, "10.1");
    ws.tables.ResultTable.SetCell(2, 2, "9.8");
    ws.tables.ResultTable.SetCell(2, 3, "10");
    const QString swapped = Study();
    run = RunCli({swapped});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "statrix-cli report: \"Max Tol.\" is below \"Min Tol.\" in columns A "
                       "and B: no capability figures are shown for them until the tolerances are "
                       "put right.\n");
    EXPECT_EQ(RunCli({Study()}).err, run.err); // the same document, read once more
}

TEST_F(ReportCommandTest, ErrorsAndUsage) {
    CliRun run = RunCli({PathOf("missing.statrix").c_str()});
    EXPECT_EQ(run.status, 1);
    // Exactly one line break, so the message is a single line. The next check has the quote
    // directly before the file name, which means that the name is shown without its folder.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("\"missing.statrix\""), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());

    // The input section is opened but not closed, so reading has to fail with a message that names
    // the line it did not find.
    const std::string bad = WriteRaw("bad.statrix", "<%Input%>\r\n\"A\",\r\n");
    run = RunCli({QString::fromStdString(bad)});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no <%End%> line"), std::string::npos) << run.err;

    EXPECT_EQ(RunCli({}).status, 2);
    EXPECT_EQ(RunCli({"--frobnicate", "x"}).status, 2);
    // No file "x" was created, yet the status is 2 and not 1: a wrong option is reported as a
    // usage error before the missing file matters.
    EXPECT_EQ(RunCli({"--decimals", "many", "x"}).status, 2);
}

} // namespace
} // namespace statrix
