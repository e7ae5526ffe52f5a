// The main window end to end: documents through the File menu, the window's events and the
// preferences; pasting into the input table with Ctrl+V; the graph strip following the edits
// and the result table's scrolling.
#include "mainwindowfixture.h"

#include "app/mainwindow.h"
#include "canvas/drawing.h"
#include "documents/documentstate.h"
#include "documents/ui/documentcommands.h"
#include "graphs/ui/graphstripwidget.h"
#include "support/recordingplatform.h"
#include "widgets/gridview.h"
#include "widgets/radiogroup.h"
#include "widgets/textgridmodel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace statrix {
namespace {

using MainWindowDocumentsTest = MainWindowFixture;

TEST_F(MainWindowDocumentsTest, OpenShowsTheDocumentAndSaveAsWritesIt) {
    Open();
    Workspace& ws = form->Work();
    // "&Open" cancelled: the workspace stays as it was (with the typed value taken in).
    ws.data.InputTable.SetCell(1, 2, "7");
    services.files.paths.push_back(std::nullopt);
    Trigger("openAction");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "7.00");
    EXPECT_EQ(form->windowTitle(), "Statrix");

    services.files.paths.push_back(kExample);
    Trigger("openAction");
    ASSERT_EQ(services.files.requests.size(), 2u);
    EXPECT_FALSE(services.files.requests[1].save);
    EXPECT_EQ(services.files.requests[1].options.filter,
              "Statrix Files (*.statrix)|*.statrix;*.stx");
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(form->windowTitle(), "Statrix - basic-study.statrix");
    EXPECT_EQ(form->AppTitle(), "basic-study.statrix");
    EXPECT_EQ(form->Document().DocumentName, kExample);
    EXPECT_FALSE(ws.status.DocumentModified);
    // Values, their results in the view, and the Decimals box set by the document.
    EXPECT_EQ(ws.data.InputTable.Cell(1, 1), "Bore, machine 1 (mm)");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "25.014");
    EXPECT_EQ(form->findChild<QLineEdit*>("decimalsEdit")->text(), "3");
    EXPECT_EQ(Shown(1, "n"), "25");
    EXPECT_EQ(Shown(1, "Mean"), "25.021");
    EXPECT_EQ(result->GridModel()
                  ->data(result->GridModel()->IndexOfCell(3, ResultRow("Mean")), Qt::DisplayRole)
                  .toString(),
              "24.979");
    EXPECT_EQ(ws.tables.ResultTable.Cell(2, 0), "A"); // "Compare with"
    // The comparison, normality and capability groups of the example, with their marks: the
    // t-test p is red because column A is not normally distributed.
    EXPECT_EQ(Shown(2, "t-test t"), "3.107");
    EXPECT_EQ(Shown(2, "t-test p"), "<0.01");
    EXPECT_EQ(ws.analysis.ResultMarks[2][static_cast<size_t>(ResultRow("t-test p"))], "r");
    EXPECT_EQ(Shown(2, "Normality p"), "0.83"); // the p formula itself; interpolated it read 0.82
    EXPECT_EQ(Shown(1, "Cp"), "1.11");
    EXPECT_EQ(Shown(2, "F test F"), "1.415");

    // "Save as" cancelled writes nothing; chosen, it writes the document and names the window.
    const std::string copy = Folder() + "copy.statrix";
    services.files.paths.push_back(std::nullopt);
    Trigger("saveAsAction");
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(form->Document().DocumentName, kExample);
    services.files.paths.push_back(copy);
    ws.status.DocumentModified = true;
    Trigger("saveAsAction");
    EXPECT_FALSE(ws.status.DocumentModified);
    EXPECT_EQ(form->windowTitle(), "Statrix - copy.statrix");
    const std::string written = ReadAll(copy);
    EXPECT_EQ(written.rfind("<%Input%>\r\n\"Bore, machine 1 (mm)\",", 0), 0u) << written;
    EXPECT_NE(written.find("\r\n25.024,25.047,24.97,\r\n"), std::string::npos);
    EXPECT_NE(written.find("<%Decimals%>\r\n3\r\n"), std::string::npos);
}

// The status bar says what happened: the document opened or saved, the columns exported, the
// recalculation time, and why an entry was not taken; a recalculation leaves the message.
TEST_F(MainWindowDocumentsTest, StatusBarSaysWhatHappened) {
    Open();
    const auto message = [this] { return form->statusBar()->currentMessage().toStdString(); };
    services.files.paths.push_back(kExample);
    Trigger("openAction");
    EXPECT_EQ(message(), "Opened basic-study.statrix");
    auto* time = form->statusBar()->findChild<QLabel*>("recalcStatus");
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(QRegularExpression("^Recalculated in \\d+ ms$").match(time->text()).hasMatch())
        << time->text().toStdString();

    const std::string copy = Folder() + "copy.statrix";
    services.files.paths.push_back(copy);
    Trigger("saveAsAction");
    EXPECT_EQ(message(), "Saved copy.statrix");
    form->RecalculateNow();
    EXPECT_EQ(message(), "Saved copy.statrix");
    services.files.paths.push_back(Folder() + "study.csv");
    Trigger("exportCsvAction");
    EXPECT_EQ(message(), "Exported 3 columns to study.csv");

    // Entries the result table refuses keep the cell and say why.
    const struct {
        int row;
        const char* text;
        const char* said;
    } refused[] = {
        {1, "abc", "\"Nominal\" takes a number: \"abc\" was not taken."},
        {0, "7", "\"Compare with\" takes the letters of a column, A to CU: \"7\" was not taken."},
        {ResultRow("Mean"), "5",
         "The results are computed and cannot be typed over; type into \"Compare with\", "
         "\"Nominal\", \"Max Tol.\" or \"Min Tol.\"."},
    };
    for (const auto& entry : refused) {
        const std::string before =
            Shown(1, std::string(form->Work().tables.ResultTable.Cell(0, entry.row)));
        TypeInto(result, 1, entry.row, entry.text);
        PressEnter();
        EXPECT_EQ(message(), entry.said);
        EXPECT_EQ(form->Work().tables.ResultTable.Cell(1, entry.row), before) << entry.text;
    }
    TypeInto(result, 1, 1, "25.01");
    PressEnter();
    EXPECT_EQ(form->Work().tables.ResultTable.Cell(1, 1), "25.010");
}

// File › Exit quits with Ctrl+Q, and no two entries of a menu share a mnemonic.
TEST_F(MainWindowDocumentsTest, ExitHasCtrlQAndMenusHaveDistinctMnemonics) {
    Open();
    EXPECT_EQ(form->findChild<QAction*>("exitAction")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Q));
    for (QMenu* menu : form->menuBar()->findChildren<QMenu*>()) {
        std::set<QChar> seen;
        for (QAction* action : menu->actions()) {
            const QString text = action->text();
            const qsizetype amp = text.indexOf('&');
            if (amp < 0 || amp + 1 >= text.size()) continue;
            const QChar key = text.at(amp + 1).toLower();
            EXPECT_TRUE(seen.insert(key).second)
                << menu->title().toStdString() << ": " << text.toStdString();
        }
    }
}

TEST_F(MainWindowDocumentsTest, NewAsksSaveDataAndEmptiesTheWorkspace) {
    Open();
    Workspace& ws = form->Work();
    services.files.paths.push_back(kExample);
    Trigger("openAction");
    ASSERT_EQ(Shown(1, "n"), "25");

    // Yes, then the save dialog cancelled: nothing is lost, the workspace stays.
    services.messages.answers = {true};
    Trigger("newAction");
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].kind, testing::RecordingMessages::Kind::Question);
    EXPECT_EQ(services.messages.shown[0].text, "Save data?");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "25.014");

    // No: an empty workspace under the plain caption.
    services.messages.answers = {false};
    Trigger("newAction");
    EXPECT_EQ(services.messages.shown.size(), 2u);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "");
    EXPECT_EQ(Shown(1, "n"), "");
    EXPECT_TRUE(form->Document().DocumentName.empty());
    EXPECT_EQ(form->windowTitle(), "Statrix");
    EXPECT_EQ(form->AppTitle(), "Statrix");
    EXPECT_FALSE(ws.status.DocumentModified);

    // "&Exit", Yes, and the save dialog cancelled: the window stays open and keeps drawing.
    ws.status.DocumentModified = true;
    services.messages.answers = {true};
    Trigger("exitAction");
    EXPECT_EQ(services.messages.shown.size(), 3u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(strip->GraphsEnabled());

    // Closing a modified workspace asks "Save data?"; No closes without drawing again.
    services.messages.answers = {false};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(services.messages.shown.size(), 4u);
    EXPECT_EQ(services.messages.shown.back().text, "Save data?");
    EXPECT_FALSE(strip->GraphsEnabled());
}

TEST_F(MainWindowDocumentsTest, CommandLineAndDroppedDocumentsAreOpened) {
    Open(kExample);
    Workspace& ws = form->Work();
    EXPECT_EQ(form->windowTitle(), "Statrix - basic-study.statrix");
    EXPECT_EQ(Shown(2, "Mean"), "25.028");

    // Once per run: a second activation does not read the document again.
    ws.data.InputTable.SetCell(1, 2, "1");
    form->Documents().FirstActivation(kExample);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "1");

    // Of several dropped files the last one is opened, without a question.
    services.messages.shown.clear();
    form->OpenDroppedFiles({Folder() + "missing.statrix", kExample});
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "25.014");
}

TEST_F(MainWindowDocumentsTest, PreferencesAreReadAtStartAndSaved) {
    {
        std::ofstream ini(Folder() + "statrix.ini", std::ios::binary);
        ini << "<%Decimals%>\r\n4\r\n<%Graph%>\r\n0\r\n";
    }
    Open();
    EXPECT_EQ(form->Work().settings.decimals, 4);
    EXPECT_EQ(form->findChild<QLineEdit*>("decimalsEdit")->text(), "4");
    EXPECT_FALSE(form->findChild<QCheckBox*>("graphCheck")->isChecked());
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(form->Work().status.DocumentModified);
    EXPECT_TRUE(services.messages.shown.empty());

    std::filesystem::remove(Folder() + "statrix.ini");
    Trigger("savePreferencesAction");
    const std::string saved = ReadAll(Folder() + "statrix.ini");
    EXPECT_EQ(saved.rfind("<%Decimals%>\r\n4\r\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("<%Graph%>\r\n0\r\n"), std::string::npos);
}

TEST_F(MainWindowDocumentsTest, TheResultTableMatchesTheSelectorsFromTheStart) {
    // Reading the preferences at start-up resets the workspace; what the table shows must still
    // be the groups of the selectors, with and without a preferences file, before any edit.
    const struct {
        const char* name;
        const char* file; // nullptr: no preferences file
        std::vector<int> selectors;
        std::vector<QString> labels;
    } cases[] = {
        {"no file",
         nullptr,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13},
         {"Mean",        "n",          "Median",      "STDEV",     "% out of tol", "Cp",
          "Cpk",         "Difference", "t-test t",    "t-test DF", "t-test p",     "Normality A²",
          "Normality p", "F test F",   "Min Samples", "F test p",  "Correl r",     "Correl pairs",
          "Correl p",    "Regression", "Max",         "Min"}},
        {"file",
         "<%Decimals%>\r\n3\r\n<%Calc9%>\r\n7\r\n<%Calc10%>\r\n0\r\n<%Calc11%>\r\n13\r\n"
         "<%Calc12%>\r\n13\r\n<%Calc13%>\r\n13\r\n<%Calc14%>\r\n13\r\n<%Calc15%>\r\n13\r\n"
         "<%Calc16%>\r\n13\r\n<%Calc17%>\r\n13\r\n<%Calc18%>\r\n13\r\n<%Calc19%>\r\n13\r\n"
         "<%Calc20%>\r\n13\r\n",
         {7, 0, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},
         {"Normality A²", "Normality p", "Mean"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::filesystem::remove(Folder() + "statrix.ini");
        if (tc.file) std::ofstream(Folder() + "statrix.ini", std::ios::binary) << tc.file;
        Open();
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("resultSelector%1").arg(1 + i))
                          ->currentIndex(),
                      tc.selectors[static_cast<size_t>(i)]);
        const TextGridModel* model = result->GridModel();
        ASSERT_EQ(model->rowCount(), 4 + static_cast<int>(tc.labels.size()));
        for (size_t k = 0; k < tc.labels.size(); ++k)
            EXPECT_EQ(model->headerData(4 + static_cast<int>(k), Qt::Vertical, Qt::DisplayRole)
                          .toString(),
                      tc.labels[k]);
        EXPECT_TRUE(services.messages.shown.empty());
    }
}

TEST_F(MainWindowDocumentsTest, DecimalsRedrawTheCommonRangeLabelsAndTheBigGraph) {
    Open();
    services.clipboard.text = "1.5\t10\r\n2.25\t20\r\n4\t40\r\n8.125\t80\r\n";
    input->SetCurrentCell(1, 2);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    auto* kinds = form->findChild<RadioGroup*>("graphKindRadio");
    kinds->SetItemIndex(graphs::StripBoxplot);
    emit kinds->Clicked(graphs::StripBoxplot);
    ASSERT_TRUE(form->Work().settings.sameAxis);
    auto* rangeHigh = form->findChild<QLabel*>("rangeHighLabel");
    auto* rangeLow = form->findChild<QLabel*>("rangeLowLabel");
    ASSERT_TRUE(rangeHigh && rangeLow);
    ASSERT_TRUE(rangeHigh->isVisible());
    // The common range runs from 1.5 (column A) to 80 (column B); the big graph shows column A.
    QTest::mouseClick(strip->findChild<QWidget*>("stripImage"), Qt::LeftButton, {}, QPoint(10, 50));
    auto* big = form->findChild<QWidget*>("GraphPop");
    ASSERT_TRUE(big && big->isVisible());
    auto* memo = big->findChild<QPlainTextEdit*>("summaryMemo");
    ASSERT_NE(memo, nullptr);
    auto q1Text = [memo] {
        const QRegularExpressionMatch m =
            QRegularExpression("Q1\\s+(\\S+)").match(memo->toPlainText());
        return m.hasMatch() ? m.captured(1) : QString();
    };
    for (int decimals : {2, 4}) {
        SCOPED_TRACE(decimals);
        if (decimals != 2) {
            auto* box = form->findChild<QLineEdit*>("decimalsEdit");
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(decimals));
        }
        EXPECT_EQ(rangeHigh->text().toStdString(),
                  graphs::FixedPrecisionText(80, 9 - decimals, decimals));
        EXPECT_EQ(rangeLow->text().toStdString(),
                  graphs::FixedPrecisionText(1.5, 9 - decimals, decimals));
        EXPECT_EQ(q1Text(), decimals == 2 ? "1.88" : "1.8750");
    }
    big->hide();
}

TEST_F(MainWindowDocumentsTest, StripSlotsStandOverTheirColumnsAtTheRightEnd) {
    Open();
    // Scrolled to its end the result table puts the last column at its right edge, so the first
    // column in view shows only in part; the slots keep standing over their columns.
    form->resize(640, form->height());
    QCoreApplication::processEvents();
    result->horizontalScrollBar()->setValue(result->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->mapTo(form.get(), QPoint(0, 0)).x(),
              result->viewport()->mapTo(form.get(), QPoint(0, 0)).x());
    const int first = result->columnAt(0);
    ASSERT_GE(first, 0);
    ASSERT_LT(result->columnViewportPosition(first), 0) << "the first column is whole";
    const graphs::StripLayout& layout = strip->Layout();
    EXPECT_EQ(layout.firstColumn, first + 1); // grid column of the view's first section
    const std::vector<int> lefts = graphs::StripSlotLefts(layout);
    ASSERT_GE(lefts.size(), 3u);
    for (size_t i = 0; i < lefts.size(); ++i) {
        const int section = first + static_cast<int>(i);
        EXPECT_EQ(lefts[i], result->columnViewportPosition(section)) << i;
        // A click two pixels inside the column's right edge opens that column.
        const int right = result->columnViewportPosition(section) + result->columnWidth(section);
        EXPECT_EQ(strip->ColumnAt(right - 2), section + 1) << i;
    }
}

TEST_F(MainWindowDocumentsTest, CtrlVPastesRecalculatesAndRedrawsTheGraphStrip) {
    Open();
    Workspace& ws = form->Work();
    int redraws = 0;
    QObject::connect(strip, &GraphStripWidget::redrawn, [&redraws] { ++redraws; });

    services.clipboard.text = "1\t10\r\n2\t20\r\n4\t40\r\n8\t80\r\n";
    input->SetCurrentCell(2, 3);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ws.data.InputTable.Cell(3, 6), "80.00");
    EXPECT_EQ(Shown(2, "Mean"), "3.75");
    EXPECT_EQ(Shown(3, "Mean"), "37.50");
    EXPECT_GE(redraws, 1);
    EXPECT_FALSE(strip->Picture().isNull());

    // Ctrl+C on the table copies the block; the cell editor keeps its own Ctrl+C.
    input->selectionModel()->select(QItemSelection(input->GridModel()->IndexOfCell(2, 3),
                                                   input->GridModel()->IndexOfCell(3, 4)),
                                    QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.clipboard.text, "1\t10\r\n2\t20\r\n");
    const int writes = services.clipboard.textWrites;
    input->SetCurrentCell(2, 3);
    QTest::keyClick(input, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.clipboard.textWrites, writes);
    QTest::keyClick(editor, Qt::Key_Escape);

    // The strip's slots follow the result table's first visible column and its widths.
    redraws = 0;
    result->SetLeftCol(5);
    EXPECT_EQ(strip->Layout().firstColumn, 5);
    EXPECT_GE(redraws, 1);
    ASSERT_FALSE(strip->Layout().widths.empty());
    EXPECT_EQ(strip->Layout().widths[0], ws.tables.ResultTable.ColWidth(5) - 1);
}

} // namespace
} // namespace statrix
