// The main window keeps what the user typed: a value typed and saved at once, text cells,
// tolerances at full precision, CSV export and import, a file opened by mistake, files dropped
// on an edit box, pasting, and closing the window with an edit open.
#include "mainwindowfixture.h"

#include "documents/csv.h"
#include "documents/textfile.h"

#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QUrl>

namespace statrix {
namespace {

class KeepingTest : public MainWindowFixture {
protected:
    std::string SaveAs(const std::string& name) {
        const std::string path = Folder() + name;
        services.files.paths.push_back(path);
        Trigger("saveAsAction");
        return path;
    }
    void Reopen(const std::string& path) {
        form->Work().status.DocumentModified = false;
        services.files.paths.push_back(path);
        Trigger("openAction");
    }
    void CtrlS() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }
};

TEST_F(KeepingTest, AValueTypedThenSavedIsInTheFile) {
    const std::string study = Folder() + "study.statrix";
    ASSERT_TRUE(std::filesystem::copy_file(kExample, study));
    Open(study);
    Workspace& ws = form->Work();
    ASSERT_EQ(ws.data.InputTable.Cell(1, 2), "25.014");
    // Typed over A1, Enter, Ctrl+S.
    TypeInto(input, 1, 2, "42");
    PressEnter();
    CtrlS();
    ASSERT_TRUE(services.messages.shown.empty()) << services.messages.Texts()[0];
    EXPECT_NE(ReadAll(study).find("\r\n42,25.023,"), std::string::npos);
    // Typed and saved with the editor still open.
    TypeInto(input, 2, 3, "7.125");
    CtrlS();
    EXPECT_NE(ReadAll(study).find("\r\n25.024,7.125,"), std::string::npos);
    EXPECT_EQ(ws.data.CellValuesBackup(2, 3), 7.125);
    EXPECT_EQ(ws.analysis.ColumnStats[2].summary.n, 25.0);
}

TEST_F(KeepingTest, TextCellsAndTolerancesSurviveSavingAndReopening) {
    Open();
    TypeInto(input, 3, 1, "Not measured yet"); // a named column without values
    PressEnter();
    TypeInto(input, 1, 2, "1.5");
    PressEnter();
    TypeInto(input, 1, 3, "2.5");
    PressEnter();
    TypeInto(input, 1, 6, "gauge recalibrated"); // a remark below the data
    PressEnter();
    TypeInto(result, 1, 1, "10.005"); // Nominal, shown with 2 decimals
    PressEnter();
    Workspace& ws = form->Work();
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 1), "10.01");
    const std::string path = SaveAs("kept.statrix");

    Trigger("newAction");
    EXPECT_EQ(ws.data.InputTable.Cell(3, 1), "");
    Reopen(path);
    EXPECT_EQ(ws.data.InputTable.Cell(3, 1), "Not measured yet");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 6), "gauge recalibrated");
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, 1), "10.01");
    EXPECT_EQ(ws.analysis.ColumnStats[1].tolerances.nominal.value(), 10.005);
    // Editing the tolerance starts from the value as typed.
    result->SetCurrentCell(1, 1);
    result->setFocus();
    QTest::keyClick(result, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "10.005");
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(KeepingTest, CsvExportKeepsFullPrecisionAndImportsBack) {
    Open();
    TypeInto(input, 1, 1, "Bore");
    PressEnter();
    TypeInto(input, 1, 2, "25.0145");
    PressEnter();
    Workspace& ws = form->Work();
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "25.01");
    const std::string csv = Folder() + "bore.csv";
    services.files.paths.push_back(csv);
    Trigger("exportCsvAction");
    EXPECT_EQ(ReadAll(csv), "\"Bore\",\"\",\r\n25.0145,,\r\n"); // at least two columns

    ws.status.DocumentModified = false;
    services.files.paths.push_back(csv);
    services.messages.answers = {true}; // the first row holds the names
    Trigger("importCsvAction");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 1), "Bore");
    EXPECT_EQ(ws.data.CellValuesBackup(1, 2), 25.0145);
}

TEST_F(KeepingTest, ACsvOpenedByMistakeIsNeverOverwritten) {
    Open(kExample);
    Workspace& ws = form->Work();
    const std::string csv = Folder() + "data.csv";
    ASSERT_TRUE(WriteFileAtomically(csv, "1,2\r\n3,4\r\n").ok);
    services.files.paths.push_back(csv);
    Trigger("openAction");
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_NE(services.messages.Texts()[0].find("not opened"), std::string::npos);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "25.014");
    EXPECT_EQ(form->windowTitle(), "Statrix - basic-study.statrix");
    CtrlS();
    EXPECT_EQ(ReadAll(csv), "1,2\r\n3,4\r\n");
}

TEST_F(KeepingTest, AFileDroppedOnAnEditBoxOpens) {
    Open();
    auto* decimals = form->findChild<QLineEdit*>("decimalsEdit");
    ASSERT_NE(decimals, nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kExample))});
    const QPoint at = decimals->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(decimals, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(decimals, &drop);
    EXPECT_EQ(form->windowTitle(), "Statrix - basic-study.statrix");
    EXPECT_EQ(form->Work().data.InputTable.Cell(1, 2), "25.014");
    EXPECT_EQ(decimals->text(), "3"); // the path did not land in the box
}

TEST_F(KeepingTest, PastedBlockIsSelectedAndTestItemsExplainThemselves) {
    Open();
    services.clipboard.text = "1\t2\r\n3\t4\r\n5\t6\r\n";
    input->SetCurrentCell(2, 3);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Work().data.InputTable.Cell(3, 5), "6.00");
    QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.clipboard.text, "1\t2\r\n3\t4\r\n5\t6\r\n");

    const auto buttons = form->findChild<QWidget*>("tTestRadio")->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The captions beside the items, not only a tooltip.
    EXPECT_EQ(buttons[0]->text(), "one-sided");
    EXPECT_EQ(buttons[1]->text(), "two-sided");
}

TEST_F(KeepingTest, TheGraphsShowAValueStillBeingTyped) {
    Open(kExample);
    TypeInto(input, 1, 2, "30");
    // A click on the strip's first slot opens the big graph of column A on the typed value.
    auto* picture = strip->findChild<QWidget*>("stripImage");
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, picture->height() / 2));
    EXPECT_EQ(form->Work().data.CellValuesBackup(1, 2), 30.0);
    EXPECT_EQ(form->Work().analysis.ColumnStats[1].order.value().max, 30.0);
}

TEST_F(KeepingTest, ANewWorkspaceStartsAtItsFirstCell) {
    Open(kExample);
    result->SetLeftCol(200);
    input->SetTopRow(500);
    ASSERT_GT(result->horizontalScrollBar()->value(), 0);
    Trigger("newAction");
    EXPECT_EQ(result->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(input->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(input->verticalScrollBar()->value(), 0);
}

TEST_F(KeepingTest, ClosingWithAnEditOpenFreesTheWindowCleanly) {
    // Run under the address sanitizer this catches a child that reads the workspace after it
    // was destroyed.
    Open(kExample);
    TypeInto(input, 1, 2, "9");
    services.messages.answers = {false};
    EXPECT_TRUE(form->close());
    form.reset();
}

} // namespace
} // namespace statrix
