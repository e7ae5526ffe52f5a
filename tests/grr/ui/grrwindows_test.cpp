// The GRR windows driven like a user in the main window: GRR mode, "Generate a GRR", the
// measurements pasted in, the GRR table's settings typed, "Destructive (nested)", the decimals,
// and "Rename GRR array".
#include "grr/ui/grrplandialog.h"

#include "app/mainwindowfixture.h"
#include "doe/ui/doewindows.h"
#include "doe/ui/renamelevelsdialog.h"
#include "grr/grrfixture.h"
#include "grr/grrsettings.h"
#include "numeric/numbertext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace statrix {
namespace {

class GrrWindowsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
        auto* mode = form->findChild<QComboBox*>("modeCombo");
        mode->setCurrentIndex(ModeGrr);
        emit mode->activated(ModeGrr);
        ASSERT_EQ(form->Work().settings.mode, ModeGrr);
        grr = form->findChild<GridView*>("grrGrid");
        ASSERT_TRUE(grr && grr->isVisible());
        plan = form->GrrPlan();
    }

    void Plan(const QString& parts, const QString& operators, const QString& replications) {
        plan->Parts()->setText(parts);
        plan->Operators()->setText(operators);
        plan->Replications()->setText(replications);
        QTest::mouseClick(plan->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        // The main window takes the keys again once the plan window has gone.
        if (!plan->isVisible()) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
    }

    // The AIAG study, its measurements times `scale`, pasted into input column A from row 1 of
    // the plan down.
    void PasteStudy(double scale = 1) {
        std::string text;
        for (int p = 0; p < 10; ++p)
            for (int o = 0; o < 3; ++o)
                for (int k = 0; k < 3; ++k)
                    text +=
                        GeneralNumberText(
                            scale * testing::kAiag[static_cast<size_t>(o)][static_cast<size_t>(k)]
                                                  [static_cast<size_t>(p)]) +
                        "\r\n";
        services.clipboard.text = text;
        input->SetCurrentCell(1, 2);
        input->setFocus();
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    std::string Cell(int col, int row) const {
        return std::string(form->Work().tables.GrrTable.Cell(col, row));
    }

    // The colour the view draws in the middle of GRR table cell (col, row).
    QColor Drawn(int col, int row) {
        const QModelIndex index = grr->GridModel()->IndexOfCell(col, row);
        grr->scrollTo(index);
        const QRect rect = grr->visualRect(index);
        return grr->viewport()->grab().toImage().pixelColor(rect.left() + 3, rect.bottom() - 2);
    }

    // Columns the cell in column 1 of a GRR table row spans.
    int TitleSpan(int row) const {
        const QModelIndex index = grr->GridModel()->IndexOfCell(1, row);
        return grr->columnSpan(index.row(), index.column());
    }

    GridView* grr = nullptr;
    GrrPlanDialog* plan = nullptr;
};

TEST_F(GrrWindowsTest, PlanWindowWritesTheRunsOrSaysWhy) {
    Trigger("GenerateaGRR1");
    ASSERT_TRUE(plan->isVisible());
    EXPECT_EQ(plan->windowTitle(), "Generate GRR");
    EXPECT_EQ(plan->Parts()->text(), "0");

    Plan("1", "3", "3");
    EXPECT_TRUE(plan->isVisible());
    ASSERT_EQ(services.messages.Texts().size(), 1u);
    EXPECT_EQ(services.messages.Texts()[0],
              "Amount of operators, parts or replication is smaller than 2");
    EXPECT_EQ(form->Work().tables.FactorialTable.Cell(1, 1), "Parts");
    EXPECT_EQ(form->Work().tables.FactorialTable.Cell(1, 2), "");

    QTest::mouseClick(plan->findChild<QPushButton*>("helpButton"), Qt::LeftButton);
    ASSERT_EQ(services.shell.opened.size(), 1u);
    EXPECT_TRUE(services.shell.opened[0].ends_with("Help/Gauge R&R.html"))
        << services.shell.opened[0];

    Plan("10", "3", "3");
    EXPECT_FALSE(plan->isVisible());
    EXPECT_EQ(form->Work().tables.FactorialTable.Cell(1, 91), "10");
    EXPECT_EQ(form->Work().tables.FactorialTable.Cell(2, 91), "3");
    EXPECT_TRUE(form->Work().status.EditPending)
        << "the analysis follows at the next recalculation";
}

TEST_F(GrrWindowsTest, StudyGivesTheAnovaAndTheVerdict) {
    Trigger("GenerateaGRR1");
    Plan("10", "3", "3");
    PasteStudy();
    EXPECT_EQ(Cell(2, 5), "88.36");
    EXPECT_EQ(Cell(4, 5), "492.29");
    EXPECT_EQ(Cell(2, 20), "27.86");
    EXPECT_EQ(Drawn(2, 20), QColor(255, 255, 0)) << "Total Gage R&R % Var between 10 and 30";
    EXPECT_EQ(Drawn(5, 7), QColor(0, 128, 128)) << "interaction p 0.97";
    EXPECT_EQ(Drawn(1, 32), QColor(255, 0, 0)) << "legend >30%";
    EXPECT_EQ(TitleSpan(11), 5) << "\"ANOVA no interactions\" over its table";

    // "Min p" and "Pool p" typed into the table: the interaction stays and the variance block
    // moves up.
    TypeInto(grr, 3, 1, "0,99");
    PressEnter();
    TypeInto(grr, 5, 1, "0,99");
    PressEnter();
    EXPECT_EQ(Cell(3, 1), "0.99");
    EXPECT_EQ(Cell(5, 1), "0.99");
    EXPECT_EQ(Cell(0, 14), "Total Gage R&R");
    EXPECT_EQ(Cell(2, 14), "28.75");
    EXPECT_EQ(Drawn(2, 14), QColor(255, 255, 0));
    EXPECT_EQ(Drawn(5, 7), QColor(255, 255, 0)) << "0.97 is below 0.99";
    EXPECT_EQ(TitleSpan(3), 5);
    EXPECT_EQ(TitleSpan(11), 1) << "no second table";

    // Tolerance limits give "% Tol".
    TypeInto(grr, 1, 1, "-1");
    PressEnter();
    TypeInto(grr, 1, 2, "1");
    PressEnter();
    EXPECT_EQ(Cell(3, 14), "93.97");
    EXPECT_EQ(Drawn(3, 14), QColor(255, 0, 0));

    // More decimals: the table is written again.
    auto* decimals = form->findChild<QLineEdit*>("decimalsEdit");
    decimals->selectAll();
    QTest::keyClicks(decimals, "4");
    EXPECT_EQ(Cell(2, 5), "88.3619");

    // "Destructive (nested)": parts within operators.
    QTest::mouseClick(form->findChild<QCheckBox*>("destructiveCheck"), Qt::LeftButton);
    EXPECT_EQ(Cell(0, 5), "Part (Operator)");
    EXPECT_EQ(Cell(0, 12), "Total Gage R&R");
    EXPECT_EQ(Cell(2, 11), "% Var");
    EXPECT_EQ(TitleSpan(11), 1) << "the variance block's headings stay in view";
}

// The study in hundredths: SS of the parts "883619.34", shown whole in the table's font also
// at six decimals (a column of 60 pixels cut it to "83619.34").
TEST_F(GrrWindowsTest, ColumnsShowTheirNumbersWhole) {
    Trigger("GenerateaGRR1");
    Plan("10", "3", "3");
    PasteStudy(100);
    auto expectWhole = [this] {
        const QFontMetrics metrics(grr->font());
        const TextGrid& table = form->Work().tables.GrrTable;
        for (int c = 0; c < GrrTableColumns; ++c)
            for (int r = 0; r < GrrTableRows; ++r) {
                const QString text = QString::fromStdString(std::string(table.Cell(c, r)));
                if (text.isEmpty() || (c == 1 && (r == 3 || r == 11))) continue;
                // Column 0 is the table's fixed column, drawn by the row header.
                const int width =
                    c == 0 ? grr->verticalHeader()->width()
                           : grr->columnWidth(grr->GridModel()->IndexOfCell(c, r).column());
                EXPECT_LE(metrics.horizontalAdvance(text) + 4, width)
                    << c << "," << r << " " << text.toStdString();
            }
    };
    ASSERT_EQ(Cell(2, 5), "883619.34");
    expectWhole();
    auto* decimals = form->findChild<QLineEdit*>("decimalsEdit");
    decimals->selectAll();
    QTest::keyClicks(decimals, "6");
    ASSERT_EQ(Cell(2, 5), "883619.344444");
    expectWhole();
}

// "Generate a GRR" with a smaller plan over a measured study: the rows below the plan lose
// their part and operator, keep their measurements and take no part; one undo brings the
// whole old plan back.
TEST_F(GrrWindowsTest, SmallerPlanReplacesTheStudyPlanAsOneStep) {
    Trigger("GenerateaGRR1");
    Plan("10", "3", "3");
    PasteStudy();
    ASSERT_EQ(Cell(1, 9), "89");
    const TextGrid& factorial = form->Work().tables.FactorialTable;

    Trigger("GenerateaGRR1");
    Plan("5", "2", "2");
    // The analysis follows at the next click into the table.
    QTest::mouseClick(grr->viewport(), Qt::LeftButton, {},
                      grr->visualRect(grr->GridModel()->IndexOfCell(2, 6)).center());
    EXPECT_EQ(factorial.Cell(1, 21), "5");
    EXPECT_EQ(factorial.UsedRows(1), 22);
    EXPECT_EQ(factorial.UsedRows(2), 22);
    EXPECT_EQ(form->Work().data.InputTable.Cell(1, 91), "-2.16");
    EXPECT_EQ(Cell(1, 5), "4");
    EXPECT_EQ(Cell(1, 9), "19");

    Trigger("undoAction");
    EXPECT_EQ(factorial.Cell(1, 91), "10");
    EXPECT_EQ(factorial.Cell(2, 91), "3");
    EXPECT_EQ(factorial.Cell(1, 21), "3") << "part 3, operator 1 of the old plan";
    EXPECT_EQ(Cell(1, 9), "89");
}

TEST_F(GrrWindowsTest, ClickingOrLeavingTheTableRunsTheAnalysis) {
    Trigger("GenerateaGRR1");
    Plan("10", "3", "3");
    PasteStudy();
    ASSERT_FALSE(form->Work().status.EditPending);
    // A stray text in the result rows goes at the next click into the table.
    form->Work().tables.GrrTable.SetCell(5, 40, "stale");
    QTest::mouseClick(grr->viewport(), Qt::LeftButton, {},
                      grr->visualRect(grr->GridModel()->IndexOfCell(2, 6)).center());
    EXPECT_EQ(Cell(5, 40), "");

    form->Work().tables.GrrTable.SetCell(5, 40, "stale");
    grr->setFocus();
    input->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Cell(5, 40), "");
}

TEST_F(GrrWindowsTest, RenameGrrArrayOpensTheRenameWindow) {
    Trigger("GenerateaGRR1");
    Plan("2", "2", "2");
    Trigger("renameGrrArrayAction");
    EXPECT_TRUE(form->Doe().RenameLevels()->isVisible());
}

} // namespace
} // namespace statrix
