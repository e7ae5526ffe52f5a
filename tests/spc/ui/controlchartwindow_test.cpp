// The control chart window opened from the Quality menu on the imported example study: the chart
// it computes for each kind is the one statrix-cli computes for the same choices, it follows the
// edits of the input table, shows the core's message for input it refuses, and copies its table,
// picture and read-out.
#include "spc/ui/controlchartwindow.h"

#include "app/mainwindowfixture.h"
#include "support/clirun.h"
#include "widgets/graphimage.h"
#include "widgets/toolgridview.h"
#include "workspace/editing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

namespace statrix {
namespace {

// The path is joined without a separator, so STATRIX_SOURCE_DIR has to end in one. The import and
// the command line both read this file, which makes their charts comparable.
const std::string kStudy = std::string(STATRIX_SOURCE_DIR) + "examples/control-chart-study.csv";

// A test starts with the study imported and the chart window open on its initial choices. A fatal
// failure in SetUp keeps the test body from running, so the bodies can use `window` without
// checking it.
class ControlChartWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
        // The path and the answer are put in place before the import is triggered, because the
        // action asks for them while it runs.
        services.files.paths.push_back(kStudy);
        services.messages.answers = {true}; // the first row holds the names
        Trigger("importCsvAction");
        // Shows that the first row went in as names: table row 1 holds "x" and the data start in
        // row 2, which SetCell below counts on.
        ASSERT_EQ(form->Work().data.InputTable.Cell(1, 1), "x");
        Trigger("controlChartsAction");
        window = &form->ControlCharts();
        ASSERT_TRUE(window->isVisible());
    }
    // Looks the widget up by its Qt object name and its type together, so the right name with the
    // wrong T finds nothing.
    template <typename T> T* Find(const char* name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Items count from 0. In columnCombo and subgroupColumnCombo item 0 is column A, so 3 is D. In
    // sizesCombo and stageCombo item 0 stands for no column, so there 3 is C and 5 is E.
    void Choose(const char* list, int item) { Find<QComboBox>(list)->setCurrentIndex(item); }
    // Setting the text from code does not make Qt emit editingFinished, which normally comes with
    // Return or the loss of focus, so it is emitted by hand.
    void Type(const char* edit, const QString& text) {
        QLineEdit* box = Find<QLineEdit>(edit);
        box->setText(text);
        emit box->editingFinished();
    }
    std::string MessageLine() { return Find<QLabel>("messageLabel")->text().toStdString(); }
    // Types `text` into input cell (col, data row k) and recalculates, as an edit does.
    void SetCell(int col, int k, const std::string& text) {
        // Row 1 holds the names, so data row k is table row k + 1: SetCell(4, 3, "40") writes to
        // D4.
        form->Work().data.InputTable.SetCell(col, k + 1, text);
        MarkCellEdited(form->Work(), TableId::Input, col, k + 1);
        // Recalculates within the call, so the checks that follow see the effect of the edit.
        form->RecalculateNow();
    }

    // Points to the window that the form hands out by reference; the fixture does not delete it.
    ControlChartWindow* window = nullptr;
};

// Null in the JSON stands for a figure the chart does not have. A key that is absent reads as
// undefined, which is not null, so a figure missing from the output is not taken for an intended
// blank.
void ExpectOptional(const std::optional<double>& x, const QJsonValue& j, const std::string& what) {
    if (j.isNull()) {
        EXPECT_FALSE(x.has_value()) << what;
        return;
    }
    ASSERT_TRUE(x.has_value()) << what;
    // Exact equality is meant: the JSON has to carry enough digits for a double to come back
    // unchanged.
    EXPECT_EQ(*x, j.toDouble()) << what;
}

// The window's chart against the command line's JSON of the same chart: every stage's figures
// and every point of every panel with its limits and tests, at full precision.
void ExpectSameChart(const spc::ChartResult& r, const QJsonObject& j) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // checks.
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_EQ(r.values, j["values"].toInt());
    const QJsonArray stages = j["stages"].toArray();
    ASSERT_EQ(r.stages.size(), static_cast<size_t>(stages.size()));
    for (size_t s = 0; s < r.stages.size(); ++s) {
        const QJsonObject js = stages[static_cast<int>(s)].toObject();
        EXPECT_EQ(r.stages[s].label, js["label"].toString().toStdString());
        EXPECT_EQ(r.stages[s].subgroups, js["subgroups"].toInt());
        EXPECT_EQ(r.stages[s].values, js["values"].toInt());
        EXPECT_EQ(r.stages[s].mean, js["mean"].toDouble());
        ExpectOptional(r.stages[s].sigma, js["sigma"], "sigma");
    }
    const QJsonArray panels = j["panels"].toArray();
    // Charts with one panel have no `second`. Once the counts agree, p reaches 1 only if `second`
    // is set, so the dereference below is sound.
    ASSERT_EQ(panels.size(), r.second ? 2 : 1);
    for (int p = 0; p < panels.size(); ++p) {
        const spc::ChartPanel& panel = p == 0 ? r.main : *r.second;
        const QJsonArray points = panels[p].toObject()["points"].toArray();
        EXPECT_EQ(panel.name, panels[p].toObject()["name"].toString().toStdString());
        ASSERT_EQ(panel.points.size(), static_cast<size_t>(points.size()));
        for (int i = 0; i < points.size(); ++i) {
            const spc::ChartPoint& pt = panel.points[static_cast<size_t>(i)];
            const QJsonObject jp = points[i].toObject();
            const std::string at = panel.name + " point " + std::to_string(i + 1);
            EXPECT_EQ(pt.row, jp["row"].toInt()) << at;
            // Subgroups count from 0 in the result and from 1 in the JSON.
            EXPECT_EQ(pt.subgroup + 1, jp["subgroup"].toInt()) << at;
            EXPECT_EQ(pt.value, jp["value"].toDouble()) << at;
            EXPECT_EQ(pt.centre, jp["centre"].toDouble()) << at;
            ExpectOptional(pt.lcl, jp["lcl"], at + " lcl");
            ExpectOptional(pt.ucl, jp["ucl"], at + " ucl");
            // The JSON has "lower" only for points with such a value. Its absence is turned into
            // null here, because ExpectOptional would reject an undefined value.
            ExpectOptional(pt.lowerValue, jp.contains("lower") ? jp["lower"] : QJsonValue(), at);
            std::vector<int> tests;
            for (const QJsonValue& t : jp["tests"].toArray()) tests.push_back(t.toInt());
            EXPECT_EQ(pt.tests, tests) << at;
        }
    }
}

// The cases run in order on one window and build on each other: a choice stays until a later case
// changes it. Moving, removing or adding a case can therefore change what the following ones
// compute, and their arguments have to match everything still set.
TEST_F(ControlChartWindowTest, EachKindIsTheChartOfTheCommandLine) {
    struct Case {
        const char* what;
        std::function<void()> choose; // the window's controls
        QStringList args;             // the same chart on the command line
    };
    // The first case touches no control and passes no options beyond kind and column, so it also
    // ties the window's initial choices to the command line's defaults.
    const Case cases[] = {
        {"I-MR", [] {}, {"--kind", "imr", "--column", "A"}},
        {"I-MR with its K, tests and moving range length",
         [&] {
             Find<QSpinBox>("mrLengthSpin")->setValue(3);
             // Has to come before the two K values: the button sets Nelson's K and would overwrite
             // the 7 and the 4.
             Find<QPushButton>("allTestsButton")->click();
             Find<QSpinBox>("testK2")->setValue(7);
             Find<QSpinBox>("testK3")->setValue(4);
         },
         {"--kind", "imr", "--column", "A", "--mr-length", "3", "--tests", "all", "--test-k",
          "2=7,3=4"}},
        {"Xbar-R by subgroup ID with stages",
         [&] {
             // Undoes the tests and K values of the case before. The arguments name no tests, so
             // this preset has to equal the command line's default.
             Find<QPushButton>("westernElectricButton")->click();
             Choose("kindCombo", 1);
             Choose("layoutCombo", 2);
             Choose("subgroupColumnCombo", 1);
             Choose("stageCombo", 5);
         },
         {"--kind", "xbar-r", "--column", "A", "--subgroup-column", "B", "--stage", "E"}},
        {"Xbar-S of subgroups of 4, pooled",
         [&] {
             Choose("kindCombo", 2);
             // Drops the stage column of the case before, for which there is no argument here.
             Choose("stageCombo", 0);
             Choose("layoutCombo", 1);
             Find<QSpinBox>("subgroupSizeSpin")->setValue(4);
             Choose("sigmaCombo", 4);
         },
         {"--kind", "xbar-s", "--column", "A", "--subgroup-size", "4", "--sigma-method", "pooled"}},
        {"P with a sizes column",
         [&] {
             Choose("kindCombo", 3);
             Choose("columnCombo", 3);
             Choose("sizesCombo", 3);
         },
         {"--kind", "p", "--column", "D", "--sizes", "C"}},
        {"NP with a constant size",
         [&] {
             Choose("kindCombo", 4);
             // Drops the sizes column of the P case, so the constant 50 is the one source of
             // sizes.
             Choose("sizesCombo", 0);
             Type("sizeEdit", "50");
         },
         {"--kind", "np", "--column", "D", "--sizes", "50"}},
        {"C with a known centre",
         [&] {
             Choose("kindCombo", 5);
             // Clears the 50 of the NP case, since the arguments here give no size.
             Type("sizeEdit", "");
             Find<QCheckBox>("knownMeanCheck")->setChecked(true);
             // Typed with a decimal comma, the value must be read as the 2.5 of the arguments.
             Type("knownMeanEdit", "2,5");
         },
         {"--kind", "c", "--column", "D", "--mean", "2.5"}},
        {"U with a units column and stages",
         [&] {
             // Otherwise the centre of 2.5 would carry over into the U chart.
             Find<QCheckBox>("knownMeanCheck")->setChecked(false);
             Choose("kindCombo", 6);
             Choose("sizesCombo", 3);
             Choose("stageCombo", 5);
         },
         {"--kind", "u", "--column", "D", "--sizes", "C", "--stage", "E"}},
        {"EWMA of single values (the moving range length kept from above)",
         [&] {
             // Takes back the stages of the U case; the column and layout below return from the
             // counts in D and the subgroups of 4 to single values of A.
             Choose("stageCombo", 0);
             Choose("kindCombo", 7);
             Choose("columnCombo", 0);
             Choose("layoutCombo", 0);
             Type("lambdaEdit", "0.3");
             Type("ewmaLEdit", "2.7");
         },
         {"--kind", "ewma", "--column", "A", "--lambda", "0.3", "--ewma-l", "2.7", "--mr-length",
          "3"}},
        {"CUSUM with fixed limits",
         [&] {
             // The window's decision limit is left untouched while the arguments say --h 4, so the
             // case also fixes the window's initial value at 4.
             Choose("kindCombo", 8);
             Find<QCheckBox>("knownMeanCheck")->setChecked(true);
             Type("knownMeanEdit", "10");
             Find<QCheckBox>("knownSigmaCheck")->setChecked(true);
             Type("knownSigmaEdit", "0.5");
             Type("cusumKEdit", "0.25");
         },
         {"--kind", "cusum", "--column", "A", "--mean", "10", "--sigma", "0.5", "--k", "0.25",
          "--h", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        QStringList args = {"chart"};
        args << c.args << "--header"
             << "--json" << QString::fromStdString(kStudy);
        const testing::CliRun run = testing::RunStatrixCli(args);
        // Without a successful run there is no chart to compare with, so the error output is shown
        // and the test stops.
        ASSERT_EQ(run.status, 0) << run.err;
        ExpectSameChart(window->Result(),
                        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object());
        // A chart that computes leaves no message behind, and a picture is there.
        EXPECT_EQ(window->Message(), "");
        EXPECT_FALSE(window->Picture().isNull());
    }
}

TEST_F(ControlChartWindowTest, PresetsSetTheirK) {
    // "All" is Nelson's K (9 in a row for test 2) also after the Western Electric preset (8);
    // "None" keeps the K the user set.
    QSpinBox* k2 = Find<QSpinBox>("testK2");
    Find<QPushButton>("westernElectricButton")->click();
    EXPECT_EQ(k2->value(), 8);
    Find<QPushButton>("allTestsButton")->click();
    EXPECT_EQ(k2->value(), 9);
    // Test 7 is not part of the Western Electric set, so its tick can only come from "All".
    EXPECT_TRUE(Find<QCheckBox>("testCheck7")->isChecked());
    // 5 differs from both presets' K (8 and 9), so a reset by the next button would show.
    k2->setValue(5);
    Find<QPushButton>("noTestsButton")->click();
    EXPECT_EQ(k2->value(), 5);
    EXPECT_FALSE(Find<QCheckBox>("testCheck2")->isChecked());
}

TEST_F(ControlChartWindowTest, FollowsEditsAndSurvivesALostColumn) {
    Choose("kindCombo", 5); // C chart of column D
    Choose("columnCombo", 3);
    ASSERT_TRUE(window->Result().Ok()) << window->Result().message;
    // Row 3 passes at first, so the flag seen below comes from the edit.
    EXPECT_TRUE(window->Result().main.points[2].tests.empty());

    // An edit of the table: 40 defects in row 3 are beyond the limit.
    SetCell(4, 3, "40");
    ASSERT_TRUE(window->Result().Ok());
    EXPECT_EQ(window->Result().main.points[2].value, 40);
    EXPECT_EQ(window->Result().main.points[2].tests, std::vector<int>{1});
    EXPECT_EQ(Find<QComboBox>("kindCombo")->currentIndex(), 5); // the choices stay

    // Column D deleted: the stage labels move into it, text the chart leaves out.
    DeleteInputColumn(form->Work(), 4);
    form->RecalculateNow();
    EXPECT_FALSE(window->Result().Ok());
    EXPECT_NE(window->Message(), "");
    EXPECT_NE(MessageLine().find("the data holds text"), std::string::npos) << MessageLine();
    // The rows of the last good chart must not stay in the table beside a refusal.
    EXPECT_EQ(window->ResultsGrid()->rowCount(), 0);
    // And once more: the column is empty.
    DeleteInputColumn(form->Work(), 4);
    form->RecalculateNow();
    EXPECT_FALSE(window->Result().Ok());
    EXPECT_NE(MessageLine().find(window->Message()), std::string::npos);
    // A closed window does not compute; it shows the table as it is when opened again.
    window->hide();
    // SetCell also recalculates the form, yet the result below stays refused because the window is
    // hidden.
    SetCell(4, 1, "3");
    SetCell(4, 2, "4");
    EXPECT_FALSE(window->Result().Ok());
    Trigger("controlChartsAction");
    // The chosen position, column 4, has outlived both deletions and the closing, so the 3 and the
    // 4 just typed are the two values counted.
    ASSERT_TRUE(window->Result().Ok()) << window->Result().message;
    EXPECT_EQ(window->Result().values, 2);
}

// These cases build on each other too. "many" is typed while the P chart is still chosen; the
// third case clears it before testing the weight, and the fourth restores a weight of 0.2 so that
// the column of labels alone is at fault.
TEST_F(ControlChartWindowTest, RefusedInputShowsTheCoresMessage) {
    const struct {
        std::function<void()> choose;
        const char* message;
    } cases[] = {
        {[&] { Choose("kindCombo", 3); },
         "the P and NP charts need the sample sizes (a column or a constant)"},
        {[&] { Type("sizeEdit", "many"); }, "the constant size \"many\" is no number"},
        {[&] {
             Type("sizeEdit", "");
             Choose("kindCombo", 7);
             Type("lambdaEdit", "0");
         },
         ""}, // the core's own words on a weight of 0
        {[&] {
             Type("lambdaEdit", "0.2");
             Choose("columnCombo", 4); // the stage labels
         },
         ""},
    };
    for (const auto& c : cases) {
        c.choose();
        const std::string message = window->Message();
        EXPECT_FALSE(window->Result().Ok());
        EXPECT_NE(message, "");
        // An empty expected text means that any message will do, as long as there is one.
        if (*c.message) EXPECT_EQ(message, c.message);
        // The label holds HTML, so the message is escaped before the search: the quotes around
        // "many" appear there as &quot;.
        EXPECT_NE(MessageLine().find(QString::fromStdString(message).toHtmlEscaped().toStdString()),
                  std::string::npos)
            << MessageLine();
        EXPECT_TRUE(window->Drawing().Empty());
        // Counts the writes instead of looking at the image, so copying an empty picture would be
        // noticed as well.
        const int before = services.clipboard.imageWrites;
        window->CopyPicture();
        EXPECT_EQ(services.clipboard.imageWrites, before);
    }
}

TEST_F(ControlChartWindowTest, CopiesTheTablePictureAndReadOut) {
    // I-MR of x (2 decimals): UCL 11.99527, flagged rows 29 to 33 (README example); row 31
    // holds 12.474.
    ToolGridView* grid = window->ResultsGrid();
    grid->selectAll();
    grid->Copy();
    const std::string text = services.clipboard.text;
    // 11.99527 rounds to 12.00 at two decimals. The tabs and line ends in these texts tie a label
    // to its own value, and "1, 5\r\n" shows that the list of tests ends there.
    EXPECT_NE(text.find("Individuals UCL\t12.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Moving range UCL\t2.11"), std::string::npos) << text;
    EXPECT_NE(text.find("Sigma estimated by\tMR-bar/d2"), std::string::npos) << text;
    EXPECT_NE(text.find("Tests failed\tPoint\tRow\tTests"), std::string::npos) << text;
    EXPECT_NE(text.find("Individuals\t31\t31\t1, 5\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Moving range\t29\t29\t1\r\n"), std::string::npos) << text;
    grid->CopyIncLegend();
    // A result of 0 from rfind with position 0 means "starts with": an empty corner cell, then the
    // heading x.
    EXPECT_EQ(services.clipboard.text.rfind("\tx\t", 0), 0u) << services.clipboard.text;

    // The picture: drawn at the screen's pixel ratio, copied as bitmap and SVG, saved as a file.
    EXPECT_EQ(window->Picture().devicePixelRatio(), window->devicePixelRatioF());
    EXPECT_EQ(window->Drawing().width, Find<GraphImage>("chartImage")->width());
    window->CopyPicture();
    EXPECT_FALSE(services.clipboard.image.isNull());
    EXPECT_NE(services.clipboard.svg.find("<svg"), std::string::npos);
    const std::string svg = Folder() + "chart.svg";
    // Queued before the call, because saving asks for a file name.
    services.files.paths.push_back(svg);
    window->SavePictureAs();
    EXPECT_NE(ReadAll(svg).find("<svg"), std::string::npos);

    // The read-out of the flagged point 31: its row, value and tests, as tooltip, not drawn.
    const graphs::Point at = window->Drawn().main.points[30];
    const QImage before = window->Picture();
    // One pixel beside the point still has to find it.
    window->ReadOut(at.x + 1, at.y);
    EXPECT_EQ(window->CurrentValue(), "Row 31 (point 31): Individuals 12.47, tests 1, 5");
    EXPECT_EQ(Find<GraphImage>("chartImage")->toolTip().toStdString(), window->CurrentValue());
    // Compares whole images, so even a small mark drawn by the read-out would fail.
    EXPECT_EQ(window->Picture(), before);
    window->CopyCurrentValue();
    EXPECT_EQ(services.clipboard.text, window->CurrentValue());
    // A subgroup's rows on the range panel of an Xbar-R chart.
    Choose("kindCombo", 1);
    Choose("layoutCombo", 1);
    Find<QSpinBox>("subgroupSizeSpin")->setValue(4);
    // Index 1 is the second subgroup; with four values each and no gaps it covers rows 5 to 8.
    const graphs::Point range = window->Drawn().second.points[1];
    window->ReadOut(range.x, range.y);
    // Checks the start of the text and leaves the range's value open.
    EXPECT_EQ(window->CurrentValue().rfind("Subgroup 2 (rows 5-8, n 4): Range ", 0), 0u)
        << window->CurrentValue();
}

} // namespace
} // namespace statrix
