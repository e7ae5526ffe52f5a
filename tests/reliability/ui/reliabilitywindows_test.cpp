// Weibull mode driven like a user in the main window: the example life test opened, suspensions
// marked from the input table's popup menu, the Weibull plot with its read-out and popup menu,
// the Weibull table with its copy, the confidence controls and the Weibayes window.
#include "reliability/ui/weibayeswindow.h"
#include "reliability/ui/weibullplotview.h"
#include "reliability/weibull.h"

#include "app/mainwindowfixture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace statrix {
namespace {

const std::string kLifeTest =
    std::string(STATRIX_SOURCE_DIR) + "examples/weibull-life-test.statrix";

class ReliabilityWindowsTest : public MainWindowFixture {
protected:
    void OpenLifeTest() {
        Open(kLifeTest);
        QCoreApplication::processEvents();
        ASSERT_EQ(form->Work().settings.mode, ModeWeibull);
        plot = form->findChild<WeibullPlotView*>("weibullPlot");
        table = form->findChild<GridView*>("weibullGrid");
        ASSERT_TRUE(plot && table);
    }

    void Choose(const char* combo, int index) {
        auto* box = form->findChild<QComboBox*>(combo);
        ASSERT_NE(box, nullptr) << combo;
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
    }

    // The colour input cell (col, row) is drawn in, away from the selection.
    QColor InputCellColour(int col, int row) {
        input->clearSelection();
        input->setCurrentIndex({});
        const QModelIndex index = input->GridModel()->IndexOfCell(col, row);
        input->scrollTo(index);
        const QImage image = input->viewport()->grab().toImage();
        const QRect cell = input->visualRect(index);
        return image.pixelColor(cell.right() - 3, cell.center().y());
    }

    WeibullPlotView* plot = nullptr;
    GridView* table = nullptr;
};

TEST_F(ReliabilityWindowsTest, LifeTestShowsFitsPlotAndSuspensions) {
    OpenLifeTest();
    const Workspace& ws = form->Work();
    EXPECT_EQ(Shown(1, "Beta"), "3.53");
    EXPECT_EQ(Shown(1, "Eta"), "693.38");
    EXPECT_EQ(Shown(1, "r²"), "0.9794");
    EXPECT_EQ(Shown(2, "Failures"), "3");
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(plot->Image().size(), plot->size());
    // The legend panel reads "Suspended"; suspensions are drawn on its silver.
    EXPECT_EQ(form->findChild<QLabel*>("outlierLegend")->text(), "Suspended");
    EXPECT_EQ(InputCellColour(2, 3), QColor(192, 192, 192));
    EXPECT_EQ(InputCellColour(2, 2), QColor(255, 255, 255));
    EXPECT_EQ(ws.life.SuspensionMarks(2, 3), 1);
    // The red 63.2 % line runs across the picture.
    const QImage picture = plot->Image();
    bool red = false;
    for (int y = 25; y < picture.height() - 25 && !red; ++y)
        red = picture.pixelColor(picture.width() / 2, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(ReliabilityWindowsTest, FailAndSuspensionMarkTheSelection) {
    OpenLifeTest();
    auto* fail = form->findChild<QAction*>("failAction");
    auto* suspension = form->findChild<QAction*>("suspensionAction");
    ASSERT_TRUE(fail && suspension);
    EXPECT_TRUE(fail->isVisible());
    EXPECT_TRUE(suspension->isVisible());

    // Column A rows 3 and 4 (the 2nd and 3rd failures) become suspensions.
    input->SelectCells(1, 3, 1, 4);
    suspension->trigger();
    QCoreApplication::processEvents();
    const Workspace& ws = form->Work();
    EXPECT_EQ(ws.life.SuspensionMarks(1, 3), 1);
    EXPECT_EQ(ws.life.SuspensionMarks(1, 4), 1);
    EXPECT_EQ(Shown(1, "Failures"), "10");
    EXPECT_EQ(InputCellColour(1, 3), QColor(192, 192, 192));
    input->SelectCells(1, 3, 1, 4);
    fail->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(1, "Failures"), "12");
    EXPECT_EQ(Shown(1, "Eta"), "693.38");

    // Outside Weibull mode the entries are hidden.
    Choose("modeCombo", ModeBasic);
    EXPECT_FALSE(fail->isVisible());
    EXPECT_FALSE(suspension->isVisible());
}

TEST_F(ReliabilityWindowsTest, WeibullTableAndItsCopies) {
    OpenLifeTest();
    Choose("weibullViewCombo", 1); // "Result"
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(plot->isVisible());
    auto* method = form->findChild<QComboBox*>("weibullMethodCombo");
    EXPECT_TRUE(method->isVisible());
    const TextGrid& t = form->Work().tables.WeibullTable;
    EXPECT_EQ(t.Cell(1, 0), "Bearings rig 1 (h)");
    EXPECT_EQ(t.Cell(0, 8), "50.0");
    EXPECT_EQ(t.Cell(1, 8), "505.74");

    Choose("weibullMethodCombo", 1); // "Mean"
    EXPECT_EQ(t.Cell(1, 1), "154.91");
    Choose("weibullMethodCombo", 2); // "Upper"
    EXPECT_EQ(t.Cell(1, 8), "742.65");

    // "Copy &inc legend" of the Weibull table's popup menu.
    auto* menu = table->findChild<QMenu*>("weibullPopupMenu");
    ASSERT_NE(menu, nullptr);
    QAction* legend = nullptr;
    QAction* copy = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == "Copy &inc legend") legend = a;
        if (a->text() == "&Copy") copy = a;
    }
    ASSERT_TRUE(legend && copy);
    EXPECT_TRUE(legend->isEnabled());
    table->SelectCells(1, 8, 2, 8);
    legend->trigger();
    EXPECT_EQ(services.clipboard.text,
              "\t" + std::string(t.Cell(1, 0)) + "\t" + std::string(t.Cell(2, 0)) + "\r\n50.0\t" +
                  std::string(t.Cell(1, 8)) + "\t" + std::string(t.Cell(2, 8)) + "\r\n");
    copy->trigger();
    EXPECT_EQ(services.clipboard.text,
              std::string(t.Cell(1, 8)) + "\t" + std::string(t.Cell(2, 8)) + "\r\n");

    // Right-aligned times: the text ends near the right edge of its cell.
    const QModelIndex index = table->GridModel()->IndexOfCell(1, 8);
    table->clearSelection();
    table->setCurrentIndex({});
    const QImage image = table->viewport()->grab().toImage();
    const QRect cell = table->visualRect(index);
    bool inkRight = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.right() - 8; x < cell.right() - 1; ++x)
            inkRight = inkRight || image.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(inkRight);
}

TEST_F(ReliabilityWindowsTest, ConfidenceControls) {
    OpenLifeTest();
    Choose("weibullViewCombo", 1);
    auto* confidence = form->findChild<QLineEdit*>("confidenceEdit");
    ASSERT_NE(confidence, nullptr);
    // Typing passes through texts that are not yet valid; the check comes with Enter.
    confidence->setFocus();
    confidence->selectAll();
    QTest::keyClicks(confidence, "80");
    QTest::keyClick(confidence, Qt::Key_End);
    QTest::keyClick(confidence, Qt::Key_Backspace);
    QTest::keyClick(confidence, Qt::Key_Backspace);
    EXPECT_EQ(confidence->text(), "");
    QTest::keyClicks(confidence, "95");
    QTest::keyClick(confidence, Qt::Key_Return);
    EXPECT_EQ(confidence->text(), "95");
    EXPECT_EQ(form->Work().settings.confidencePercent, "95");
    confidence->selectAll();
    QTest::keyClicks(confidence, "120");
    QTest::keyClick(confidence, Qt::Key_Return);
    EXPECT_EQ(confidence->text(), "90");
    EXPECT_EQ(form->Work().settings.confidencePercent, "90");
    confidence->selectAll();
    QTest::keyClicks(confidence, "0");
    QTest::keyClick(confidence, Qt::Key_Return);
    EXPECT_EQ(form->Work().settings.confidencePercent, "0");
    // No bounds: "Lower" lists nothing, "Mean" everything.
    EXPECT_EQ(form->Work().tables.WeibullTable.Cell(1, 8), "");
    Choose("weibullMethodCombo", 1);
    EXPECT_EQ(form->Work().tables.WeibullTable.Cell(1, 8), "625.07");
    confidence->selectAll();
    QTest::keyClicks(confidence, "80");
    Choose("weibullMethodCombo", 0);
    Choose("weibullBoundsCombo", 1); // "Lower": p = 0.2
    const Workspace& work = form->Work();
    const LifeFit fit =
        FitLifeColumn(ReadLifeData(work.data, work.analysis, work.life, work.tables).columns.at(0));
    EXPECT_EQ(form->Work().tables.WeibullTable.Cell(1, 8),
              FormatNumber(BoundTime(fit, 0.5, 0.2), 2));
}

TEST_F(ReliabilityWindowsTest, PlotReadoutAndPopup) {
    OpenLifeTest();
    const QImage clean = plot->Image().copy();
    QTest::mouseMove(plot, QPoint(200, 150));
    QCoreApplication::processEvents();
    plot->ReadOut(200, 150);
    const std::string readout = plot->Readout();
    EXPECT_EQ(readout.rfind("X-axis ", 0), 0u);
    EXPECT_NE(readout.find(" Y-axis "), std::string::npos);
    EXPECT_EQ(plot->toolTip().toStdString(), readout);

    auto* menu = plot->Menu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Copy Graph", "Copy current value", "Save picture..."}));
    // The read-out shows over the picture in the band above the plot, not in the picture.
    EXPECT_EQ(plot->OverlayText().toStdString(),
              readout.substr(0, readout.find_last_not_of(' ') + 1));
    const QRect shown = plot->OverlayRect();
    EXPECT_LE(shown.bottom(), 25);
    EXPECT_TRUE(plot->rect().contains(shown));
    menu->actions()[0]->trigger();
    EXPECT_EQ(plot->Image(), clean);
    EXPECT_EQ(services.clipboard.image, clean);
    EXPECT_NE(services.clipboard.svg.find("<svg"), std::string::npos);
    EXPECT_EQ(services.clipboard.svg.find("X-axle"), std::string::npos);
    menu->actions()[1]->trigger();
    EXPECT_EQ(services.clipboard.text, readout);
    const std::string png = Folder() + "weibull.png";
    services.files.paths.push_back(png);
    menu->actions()[2]->trigger();
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), plot->Image().size());
}

TEST_F(ReliabilityWindowsTest, WeibayesWindow) {
    OpenLifeTest();
    Trigger("weibayesAction");
    WeibayesWindow& w = form->Weibayes();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Weibayes Analysis");
    EXPECT_EQ(w.givenLabel->text(), "Test time/cycles");
    EXPECT_EQ(w.resultLabel->text(), "Units");
    w.calculateButton->click();
    EXPECT_EQ(w.resultEdit->text(), "81");

    auto* testTime = w.resultKindRadio->findChildren<QRadioButton*>()[1];
    // A result never stands under the other choice's label, nor beside entries it was not
    // computed from: the choice and every entry change empty it.
    testTime->click();
    EXPECT_EQ(w.givenLabel->text(), "Units");
    EXPECT_EQ(w.resultLabel->text(), "Test time/cycles");
    EXPECT_EQ(w.resultEdit->text(), "");
    w.calculateButton->click();
    EXPECT_EQ(w.resultEdit->text(), "68.64");
    testTime->click(); // the same choice again keeps it
    EXPECT_EQ(w.resultEdit->text(), "68.64");
    for (QLineEdit* box :
         {w.betaEdit, w.reliabilityEdit, w.confidenceEdit, w.lifeEdit, w.givenEdit}) {
        w.calculateButton->click();
        ASSERT_EQ(w.resultEdit->text(), "68.64");
        QTest::keyClicks(box, "0");
        EXPECT_EQ(w.resultEdit->text(), "") << box->objectName().toStdString();
        QTest::keyClick(box, Qt::Key_Backspace);
    }

    // Entry checks, when Enter is pressed or Calculate runs; typing passes through texts that
    // are not valid yet ("0" on the way to "0.5").
    w.betaEdit->selectAll();
    QTest::keyClicks(w.betaEdit, "0.5");
    EXPECT_EQ(w.betaEdit->text(), "0.5");
    w.reliabilityEdit->selectAll();
    QTest::keyClicks(w.reliabilityEdit, "99.5");
    QTest::keyClick(w.reliabilityEdit, Qt::Key_Return);
    EXPECT_EQ(w.reliabilityEdit->text(), "99.5"); // taken as typed
    w.reliabilityEdit->selectAll();
    QTest::keyClicks(w.reliabilityEdit, "100");
    QTest::keyClick(w.reliabilityEdit, Qt::Key_Return);
    EXPECT_EQ(w.reliabilityEdit->text(), "90");
    w.confidenceEdit->selectAll();
    QTest::keyClicks(w.confidenceEdit, "abc");
    w.calculateButton->click();
    EXPECT_EQ(w.confidenceEdit->text(), "95");
    EXPECT_EQ(w.betaEdit->text(), "0.5");
    w.betaEdit->selectAll();
    QTest::keyClicks(w.betaEdit, "0");
    QTest::keyClick(w.betaEdit, Qt::Key_Return);
    EXPECT_EQ(w.betaEdit->text(), "1.5");

    // A plan beyond any count of units: a message, no result.
    const char* far[] = {"5", "99", "99", "1000000", "1"};
    QLineEdit* boxes[] = {w.betaEdit, w.reliabilityEdit, w.confidenceEdit, w.lifeEdit, w.givenEdit};
    for (int k = 0; k < 5; ++k) boxes[k]->setText(far[k]);
    w.resultKindRadio->findChildren<QRadioButton*>()[0]->click();
    services.messages.shown.clear();
    w.calculateButton->click();
    EXPECT_EQ(w.resultEdit->text(), "");
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_NE(services.messages.shown[0].text.find("cannot"), std::string::npos);

    w.helpButton->click();
    ASSERT_FALSE(services.shell.opened.empty());
    EXPECT_NE(services.shell.opened.back().find("Help/Weibayes.html"), std::string::npos);
}

} // namespace
} // namespace statrix
