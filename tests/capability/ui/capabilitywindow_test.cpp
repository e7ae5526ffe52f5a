// The capability window driven through the main window's Quality menu: its figures against
// statrix-cli's for the same choices, following edits of the input and result tables with its
// choices kept, the messages of data it cannot study, the read-out, and its copies and print.
#include "capability/ui/capabilitywindow.h"

#include "app/mainwindowfixture.h"
#include "numeric/numbertext.h"
#include "support/clirun.h"
#include "widgets/graphimage.h"
#include "workspace/workspaceactions.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace statrix {
namespace {

// Drives the capability window as a user would and reads back what it made. The fixture opens the
// example study and the menu action; the tests then set widgets found by object name, or edit
// table cells and recalculate, and look at the window's result, drawing, messages and read-out.
// For figures the reference is the command line tool, run on the same example file. What the
// window copies, saves, prints or reports goes to the services of the base fixture, where the
// tests find it.
class CapabilityWindowTest : public MainWindowFixture {
protected:
    // The base SetUp has to run first, since Open and Trigger work on the form. A failed ASSERT
    // here makes googletest skip the test body, so the tests start with a visible window.
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open(kExample);
        Trigger("capabilityAnalysisAction");
        window = &form->Capability();
        ASSERT_TRUE(window->isVisible());
    }
    // findChild matches type and object name together, so renaming a widget or changing its class
    // fails here, with the name in the message.
    template <typename T> T* Find(const char* name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Setting the text from code does not emit editingFinished, which Qt sends on Return or when
    // the box loses the focus. It is emitted by hand to stand for the user leaving the box.
    void Type(const char* edit, const QString& text) {
        QLineEdit* box = Find<QLineEdit>(edit);
        box->setText(text);
        emit box->editingFinished();
    }
    // Writes the texts into input column `col` from data row 1 as if typed, then recalculates.
    void Fill(int col, const std::vector<std::string>& texts) {
        Workspace& ws = form->Work();
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // Data row 1 is cell row 2, so three texts fill rows 2 to 4. Rows past the end of the
            // list keep their contents, which is why emptying the column takes 25 empty texts.
            ws.data.InputTable.SetCell(col, static_cast<int>(k) + 2, texts[k]);
            MarkCellEdited(ws, TableId::Input, col, static_cast<int>(k) + 2);
        }
        // Recalculation comes once, after the last cell is written and marked, so the results
        // belong to the whole list.
        form->RecalculateNow();
    }
    // Takes the result table's own column and row, without the shift that Fill applies to data
    // rows. An empty text clears the tolerance.
    void SetTolerance(int col, int row, const std::string& text) {
        Workspace& ws = form->Work();
        ws.tables.ResultTable.SetCell(col, row, text);
        MarkCellEdited(ws, TableId::Result, col, row);
        form->RecalculateNow();
    }
    CapabilityWindow* window = nullptr;
};

// The choices go between the command and the file name. Output that cannot be parsed gives an
// empty object, so the comparisons of the caller fail rather than this function.
QJsonObject CliJson(const QStringList& choices) {
    const testing::CliRun run =
        testing::RunStatrixCli(QStringList{"capability", "--json"} + choices +
                               QStringList{QString::fromStdString(kExample)});
    EXPECT_EQ(run.status, 0) << run.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

// JSON numbers are written at full precision: the window's figures must be the same doubles.
void ExpectSame(const QJsonValue& json, const std::optional<double>& x, const char* what) {
    // A figure the window does not have must be an explicit null in the JSON. A key that is absent
    // reads as undefined, for which isNull is false, so a renamed key fails here too.
    if (!x) {
        EXPECT_TRUE(json.isNull()) << what;
        return;
    }
    EXPECT_EQ(json.toDouble(), *x) << what;
}

// The prefix p picks the family of keys: "c" gives cp, cpl, cpu, cpk and cpkInterval, "p" gives
// pp, ppl, ppu, ppk and ppkInterval. The keys sigma, zBench and expectedPpm are the same in both
// sets.
void ExpectSameSet(const QJsonObject& j, const capability::IndexSet& s, const char* p) {
    const std::string q = p;
    ExpectSame(j["sigma"], s.sigma, "sigma");
    ExpectSame(j[QString::fromStdString(q + "p")], s.potential, "potential");
    ExpectSame(j[QString::fromStdString(q + "pl")], s.lower, "lower");
    ExpectSame(j[QString::fromStdString(q + "pu")], s.upper, "upper");
    ExpectSame(j[QString::fromStdString(q + "pk")], s.k, "k");
    const QJsonObject ki = j[QString::fromStdString(q + "pkInterval")].toObject();
    if (s.kInterval) {
        EXPECT_EQ(ki["lower"].toDouble(), s.kInterval->lower);
        EXPECT_EQ(ki["upper"].toDouble(), s.kInterval->upper);
    }
    ExpectSame(j[QString::fromStdString(q + "pLowerBound")], s.potentialLowerBound, "bound");
    ExpectSame(j[QString::fromStdString(q + "pkLowerBound")], s.kLowerBound, "k bound");
    ExpectSame(j["zBench"], s.zBench, "zBench");
    if (s.expected) EXPECT_EQ(j["expectedPpm"].toObject()["total"].toDouble(), s.expected->total);
}

TEST_F(CapabilityWindowTest, FiguresEqualTheCommandLinesForTheSameChoices) {
    struct Case {
        // These are positions in the combo boxes, so they depend on the order of the entries:
        // sigma 1 goes with "sbar" and 2 with "pooled" in the cases below.
        int column, layout, size, sigma; // layout 0 individuals, 1 subgroup size
        QString lsl, usl, target;
        double confidence;
        QStringList cli;
    };
    // A case states the same choices twice, as widget values and as arguments, and both must be
    // changed together. An empty text goes with an option left out, and 95 with the tool's default
    // confidence.
    const Case cases[] = {
        // The result table's tolerances of column A (its nominal lies on the LSL: no target).
        {0, 0, 0, 0, "", "", "", 95, {"--column", "A"}},
        {0,
         1,
         5,
         1,
         "",
         "",
         "25.025",
         90,
         {"--column", "A", "--subgroup-size", "5", "--sigma", "sbar", "--target", "25.025",
          "--confidence", "90"}},
        // One-sided, typed with a decimal comma.
        {2, 0, 0, 0, "", "24,995", "", 95, {"--column", "C", "--usl", "24.995"}},
        {1,
         1,
         4,
         2,
         "25",
         "25.05",
         "",
         99,
         {"--column", "B", "--subgroup-size", "4", "--sigma", "pooled", "--lsl", "25", "--usl",
          "25.05", "--confidence", "99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cli.join(' ').toStdString());
        // The cases share one window, so every choice is set again, empty texts included.
        // Otherwise the third case would still have the target 25.025 of the second.
        Find<QComboBox>("columnCombo")->setCurrentIndex(c.column);
        Find<QComboBox>("layoutCombo")->setCurrentIndex(c.layout);
        // The individuals cases carry size 0 and set the box to 2. Their figures must still equal
        // those of the tool, which is given no size.
        Find<QSpinBox>("sizeSpin")->setValue(std::max(2, c.size));
        Find<QComboBox>("sigmaCombo")->setCurrentIndex(c.sigma);
        Type("lslEdit", c.lsl);
        Type("uslEdit", c.usl);
        Type("targetEdit", c.target);
        Find<QDoubleSpinBox>("confidenceSpin")->setValue(c.confidence);
        const capability::CapabilityResult& r = window->Result();
        ASSERT_TRUE(r.Ok()) << r.message;
        const QJsonObject j = CliJson(c.cli);
        EXPECT_EQ(j["n"].toInt(), r.n);
        EXPECT_EQ(j["mean"].toDouble(), r.mean);
        ExpectSame(j["lsl"], r.lsl, "lsl");
        ExpectSame(j["usl"], r.usl, "usl");
        ExpectSame(j["target"], r.target, "target");
        EXPECT_EQ(j["sigmaMethod"].toString().toStdString(), spc::SigmaMethodName(r.sigmaMethod));
        ExpectSameSet(j["within"].toObject(), r.within, "c");
        ExpectSameSet(j["overall"].toObject(), r.overall, "p");
        ExpectSame(j["cpm"], r.cpm, "cpm");
        // Only the number of notes is compared, not their wording.
        EXPECT_EQ(j["notes"].toArray().size(), static_cast<int>(r.notes.size()));
        EXPECT_FALSE(window->Picture().isNull());
    }
}

TEST_F(CapabilityWindowTest, FollowsEditsOfTheTablesAndKeepsItsChoices) {
    Find<QComboBox>("layoutCombo")->setCurrentIndex(1);
    Find<QSpinBox>("sizeSpin")->setValue(5);
    Find<QComboBox>("sigmaCombo")->setCurrentIndex(1); // S-bar/c4
    const double mean = window->Result().mean;
    Fill(1, {"25.114"}); // the first value 0.1 higher
    const capability::CapabilityResult& r = window->Result();
    ASSERT_TRUE(r.Ok());
    // The first of 25 values goes from 25.014 to 25.114, so the mean rises by 0.1 / 25 = 0.004.
    // The small tolerance leaves room for rounding in the sums.
    EXPECT_NEAR(r.mean, mean + 0.1 / 25, 1e-12);
    EXPECT_EQ(r.sigmaMethod, spc::SigmaMethod::SBar);
    EXPECT_FALSE(r.individuals);
    EXPECT_EQ(Find<QSpinBox>("sizeSpin")->value(), 5);

    // The "Max Tol." of the result table (row 2) is the USL while no limit is typed.
    SetTolerance(1, 2, "25.2");
    EXPECT_EQ(window->Result().usl, 25.2);
    // The limit taken from the table shows as the placeholder, so the box itself stays empty and a
    // typed limit can be told from it.
    EXPECT_EQ(Find<QLineEdit>("uslEdit")->placeholderText(), "Max Tol. 25.2");

    // Hidden, the window computes again when it is shown.
    window->hide();
    Fill(1, {"25.014"});
    // The cell is back at 25.014, yet the mean is still 0.004 too high: the recalculation did not
    // reach the hidden window. Present brings the first mean back.
    EXPECT_NEAR(window->Result().mean, mean + 0.1 / 25, 1e-12);
    window->Present();
    EXPECT_NEAR(window->Result().mean, mean, 1e-12);
}

TEST_F(CapabilityWindowTest, SaysWhyThereIsNoStudy) {
    const auto message = [this] { return Find<QLabel>("messageLabel")->text().toStdString(); };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* says;
    };
    // The cases run in order on one window and build on each other. "abc" replaces the LSL while
    // the USL is still 25, and the single value is alone only because the case before emptied the
    // column. Moving a case changes what the later ones start from.
    const Case cases[] = {
        {"LSL not below USL",
         [&] {
             Type("lslEdit", "25.05");
             Type("uslEdit", "25");
         },
         "swapped"},
        {"a limit that is no number", [&] { Type("lslEdit", "abc"); }, "LSL: \"abc\" is no number"},
        {"a column of text",
         [&] {
             Type("lslEdit", "");
             Type("uslEdit", "");
             Find<QComboBox>("columnCombo")->setCurrentIndex(3);
             Fill(4, {"x", "y", "z"});
         },
         "No capability study"},
        {"an emptied column",
         [&] {
             Find<QComboBox>("columnCombo")->setCurrentIndex(0);
             std::vector<std::string> empty(25);
             Fill(1, empty);
         },
         "No capability study"},
        {"one value", [&] { Fill(1, {"25.01"}); }, "at least two values"},
        {"no limit",
         [&] {
             Fill(1, {"25.01", "25.02", "25.03"});
             for (int row : {1, 2, 3}) SetTolerance(1, row, "");
         },
         "No capability study"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_NE(message().find(c.says), std::string::npos) << c.what << ": " << message();
        EXPECT_FALSE(window->Result().Ok()) << c.what;
        EXPECT_FALSE(window->Picture().isNull()) << c.what; // the page says it too
        EXPECT_EQ(window->ReadOut(300, 300), "") << c.what;
        window->CopyIndices(); // a copy of no study names the reason
        EXPECT_NE(services.clipboard.text.find("No capability study"), std::string::npos);
    }
    // A study again once the column holds values.
    Fill(1, {"25.01", "25.02", "25.03", "25.02"});
    // The last case cleared the tolerances of the result table, so values alone would not give a
    // study; both limits have to be typed.
    Type("lslEdit", "25");
    Type("uslEdit", "25.05");
    EXPECT_TRUE(window->Result().Ok()) << window->Result().message;
    EXPECT_EQ(message(), "");
}

TEST_F(CapabilityWindowTest, CopiesSavesAndPrintsThePageAndTheIndices) {
    // Cpm needs a target, and the example's nominal gives none because it lies on the LSL. Without
    // this line the ASSERT below would stop the test.
    Type("targetEdit", "25.025");
    const capability::CapabilityResult& r = window->Result();
    // The optional figures are dereferenced below, so their presence is asserted first.
    ASSERT_TRUE(r.Ok() && r.within.k && r.cpm && r.overall.kInterval);
    window->CopyIndices();
    const std::string& text = services.clipboard.text;
    // An index is copied as name, tab and figure, in the number format of GeneralNumberText. The
    // lower end of the Ppk interval is looked for by its figure alone.
    for (const std::string& line :
         {"Cpk\t" + GeneralNumberText(*r.within.k), "Ppk\t" + GeneralNumberText(*r.overall.k),
          "Cpm\t" + GeneralNumberText(*r.cpm), GeneralNumberText(r.overall.kInterval->lower),
          "Mean\t" + GeneralNumberText(r.mean)})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    // One click must supply both forms, the bitmap and the SVG text, and the bitmap has the size
    // of the window's picture.
    Find<QPushButton>("copyButton")->click();
    EXPECT_FALSE(services.clipboard.image.isNull());
    EXPECT_NE(services.clipboard.svg.find("<svg"), std::string::npos);
    EXPECT_EQ(services.clipboard.image.size(), window->Picture().size());

    // The path is queued before the call, as the answer to the question for a file name. Its
    // ending asks for SVG, which the content must then show.
    services.files.paths.push_back(folder.path().toStdString() + "/page.svg");
    window->SavePictureAs();
    EXPECT_NE(ReadAll(folder.path().toStdString() + "/page.svg").find("<svg"), std::string::npos);

    Find<QPushButton>("printButton")->click();
    ASSERT_EQ(services.printer.jobs.size(), 1u);
    const auto& job = *services.printer.jobs[0];
    EXPECT_TRUE(job.finished);
    ASSERT_EQ(job.pages.Pages().size(), 1u);
    EXPECT_EQ(job.pages.Pages()[0].pictures.size(), 1u);

    services.printer.installed = false;
    Find<QPushButton>("printButton")->click();
    // The whole list of messages is compared, so this also shows that the copies, the saving and
    // the first print raised none.
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"There is no default printer currently selected."});
}

TEST_F(CapabilityWindowTest, ReadOutOfTheChartAndTheHistogram) {
    const capability::DrawnReport& d = window->Drawn();
    const capability::CapabilityResult& r = window->Result();
    ASSERT_TRUE(r.Ok() && r.chart.Ok());
    ASSERT_EQ(d.chartPanels.main.points.size(), r.chart.main.points.size());
    // Indices count from 0 and observations from 1, so point 3 reads out as observation 4. The
    // sizes asserted above make the index mean the same point in the drawing and in the result.
    const graphs::Point p = d.chartPanels.main.points[3];
    const std::string chart = window->ReadOut(p.x, p.y);
    EXPECT_NE(chart.find("observation 4"), std::string::npos) << chart;
    EXPECT_NE(chart.find(FormatNumber(r.chart.main.points[3].value, 3)), std::string::npos)
        << chart;

    ASSERT_FALSE(d.histogramBars.empty());
    int total = 0;
    for (const capability::DrawnBar& bar : d.histogramBars) {
        // The spot is at the middle of the bar's width and just above the floor of the plot, so a
        // low bar is met as well as a high one.
        const std::string text =
            window->ReadOut((bar.rect.left + bar.rect.right) / 2, d.histogramPlot.bottom - 2);
        EXPECT_NE(text.find(std::to_string(bar.count) + (bar.count == 1 ? " value" : " values")),
                  std::string::npos)
            << text;
        total += bar.count;
    }
    // The counts must add up to n: a value left out of the bars or counted in two of them would
    // show here.
    EXPECT_EQ(total, r.n);
    EXPECT_EQ(window->ReadOut(2, 2), ""); // the title
    // The read-out is the window's, not the page's: the picture is the drawing alone.
    EXPECT_EQ(RenderBitmap(window->Drawing(), window->devicePixelRatioF()), window->Picture());
}

TEST_F(CapabilityWindowTest, TheQualityMenuHoldsTheControlChartsAndTheCapabilityAnalysis) {
    QMenu* quality = nullptr;
    int found = 0;
    // The loop does not stop at the first match, so a second Quality menu would fail the count
    // below. The ampersand belongs to the text, as it marks the shortcut letter.
    for (QAction* a : form->menuBar()->actions())
        if (a->menu() != nullptr && a->text() == "&Quality") {
            quality = a->menu();
            ++found;
        }
    ASSERT_EQ(found, 1);
    QStringList entries;
    for (QAction* a : quality->actions()) entries << a->text();
    // Comparing the whole list fixes the order as well and fails on an extra entry.
    EXPECT_EQ(entries, (QStringList{"Control Charts...", "Capability Analysis..."}));
}

} // namespace
} // namespace statrix
