// The "Column Width" window: the tables offered per mode, the widths "Ok" applies and the
// message for a width that is not a whole number.
#include "app/columnwidthdialog.h"

#include "pipeline/recalculate.h"
#include "support/recordingplatform.h"
#include "workspace/fixedwidthmeasure.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;

class ColumnWidthTest : public ::testing::Test {
protected:
    // The workspace is filled and recalculated before the window is built from it. The tests later
    // read the widths back from ws, so the dialog works on this very workspace and not on a copy.
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, kFont);
        // The callback only records that it ran and the flag it was given, so a test can tell an
        // applied width from a refused one without a real recalculation.
        window = std::make_unique<ColumnWidthDialog>(*ws, services.platform, [this](bool result) {
            ++applied;
            resultChanged = result;
        });
        edit = window->findChild<QLineEdit*>("widthEdit");
        input = window->findChild<QCheckBox*>("inputCheck");
        resultBox = window->findChild<QCheckBox*>("resultCheck");
        factorial = window->findChild<QCheckBox*>("factorialCheck");
        ok = window->findChild<QPushButton*>("okButton");
        // findChild gives null for an unknown object name. A fatal failure in SetUp keeps the test
        // body from running, so no test uses a null pointer.
        ASSERT_TRUE(edit && input && resultBox && factorial && ok);
    }
    void Ok(const QString& width) {
        edit->setText(width);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    testing::RecordingPlatform services;
    std::unique_ptr<Workspace> ws;
    // Members are destroyed in reverse order, so the window goes before the workspace and the
    // services it was built with. Keep it declared after them.
    std::unique_ptr<ColumnWidthDialog> window;
    QLineEdit* edit = nullptr;
    QCheckBox* input = nullptr;
    QCheckBox* resultBox = nullptr;
    QCheckBox* factorial = nullptr;
    QPushButton* ok = nullptr;
    int applied = 0;
    bool resultChanged = false;
};

TEST_F(ColumnWidthTest, BasicModeSetsTheInputTableAndTheLinkedResultWidths) {
    EXPECT_EQ(window->windowTitle(), "Column Width");
    EXPECT_EQ(edit->text(), "80");
    // Ticked before the window is shown: the tick must be gone afterwards, which proves that
    // showing the window in Basic mode resets the boxes.
    resultBox->setChecked(true);
    window->show();
    EXPECT_TRUE(input->isChecked());
    EXPECT_FALSE(resultBox->isChecked());
    EXPECT_FALSE(resultBox->isVisible());
    EXPECT_FALSE(factorial->isVisible());

    Ok("100");
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(resultChanged);
    EXPECT_EQ(ws->data.InputTable.ColWidth(0), 38);
    EXPECT_EQ(ws->data.InputTable.ColWidth(1), 100);
    EXPECT_EQ(ws->data.InputTable.ColWidth(250), 100);
    // Column 0 keeps its own width, 38 in the input table and 90 here. The other result columns
    // take the 100 although the result box is not ticked.
    EXPECT_EQ(ws->tables.ResultTable.ColWidth(0), 90);
    EXPECT_EQ(ws->tables.ResultTable.ColWidth(7), 100);
    EXPECT_TRUE(window->isVisible()); // the window stays open

    // Input columns are never narrower than 60 pixels.
    Ok("20");
    EXPECT_EQ(ws->data.InputTable.ColWidth(3), 60);
    EXPECT_EQ(ws->tables.ResultTable.ColWidth(3), 60);
}

TEST_F(ColumnWidthTest, FactorialModesOfferResultAndFactorialTables) {
    // The window was built in SetUp, before this switch, so the boxes it offers must follow the
    // mode at the time it is shown.
    SwitchMode(*ws, ModeDoe, kFont);
    input->setChecked(false);
    resultBox->setChecked(true);
    factorial->setChecked(true);
    window->show();
    EXPECT_TRUE(resultBox->isVisible());
    EXPECT_TRUE(factorial->isVisible());
    EXPECT_FALSE(input->isChecked()); // the ticks stay as they were

    Ok("70");
    EXPECT_EQ(ws->tables.ResultTable.ColWidth(0), 90);
    EXPECT_EQ(ws->tables.ResultTable.ColWidth(5), 70);
    // The level strip has no exempt first column: its column 0 takes the new width, unlike column
    // 0 of the two tables around it.
    EXPECT_EQ(ws->tables.LevelStrip.ColWidth(0), 70);
    EXPECT_EQ(ws->tables.LevelStrip.ColWidth(98), 70);
    EXPECT_EQ(ws->tables.FactorialTable.ColWidth(0), 32);
    EXPECT_EQ(ws->tables.FactorialTable.ColWidth(63), 70);
    EXPECT_EQ(ws->data.InputTable.ColWidth(1), 80); // not ticked
}

TEST_F(ColumnWidthTest, WidthThatIsNotAWholeNumberIsReportedAndChangesNothing) {
    window->show();
    // 90 differs from the initial 80, so a refused text that reset the widths would be noticed as
    // well.
    Ok("90");
    // Letters, a fraction, nothing at all, an exponent that a floating-point reader would take as
    // 100, and digits beyond the 32-bit limit of 2147483647.
    for (const char* text : {"abc", "12.5", "", "1e2", "99999999999"}) {
        Ok(text);
        EXPECT_EQ(services.messages.Texts().back(),
                  "'" + std::string(text) + "' is not a valid integer value.")
            << text;
        EXPECT_EQ(ws->data.InputTable.ColWidth(4), 90) << text; // the widths set before stay
    }
    // The one call comes from the "90"; none of the five refused texts reached the callback.
    EXPECT_EQ(applied, 1);
    // Blanks before the digits and a sign are read as the conversion reads them.
    Ok(" +75");
    EXPECT_EQ(ws->data.InputTable.ColWidth(4), 75);
}

} // namespace
} // namespace statrix
