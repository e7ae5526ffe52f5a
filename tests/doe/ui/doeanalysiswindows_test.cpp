// The DOE analysis windows driven like a user in the main window: the ANOVA of a replicated
// factorial with pooling and a confirmation run through the grid's lists and popup, and the
// response surface of the central composite example with its maps.
#include "doe/ui/arrayselectordialog.h"
#include "doe/ui/doeanovawindow.h"
#include "doe/ui/doewindows.h"
#include "doe/ui/responsesurfacewindow.h"
#include "doe/ui/resultgridview.h"
#include "widgets/modelgraphwindow.h"

#include "app/mainwindow.h"
#include "documents/document.h"
#include "documents/documentstate.h"
#include "doe/doefixture.h"
#include "numeric/numbertext.h"
#include "support/recordingplatform.h"
#include "widgets/radiogroup.h"
#include "workspace/fixedwidthmeasure.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include <memory>

namespace statrix {
namespace {

class DoeAnalysisWindowsTest : public ::testing::Test {
protected:
    // The main window opening `document` as the program's argument.
    void Open(const std::string& document) {
        form = std::make_unique<MainWindow>(services.platform, std::string());
        form->SetCommandLineDocument(document);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
        ASSERT_EQ(form->Work().settings.mode, ModeDoe);
    }
    void TriggerMenu(const char* name) {
        auto* action = form->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QApplication::processEvents();
    }
    // The replicated 2^2 of D. C. Montgomery, Design and Analysis of Experiments, example 6.1,
    // with the interaction of its two factors, written as a document.
    std::string Montgomery61() {
        auto ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        DocumentState doc;
        const FixedWidthMeasure font;
        Recalculate(*ws, doc, font);
        EXPECT_TRUE(SwitchMode(*ws, doc, ModeDoe, font));
        ws->tables.FactorialTable.SetCell(1, 1, "Conc");
        ws->tables.FactorialTable.SetCell(2, 1, "Cat");
        const char* cells[4][2] = {{"15", "1"}, {"25", "1"}, {"15", "2"}, {"25", "2"}};
        const double yields[4][3] = {{28, 25, 27}, {36, 32, 32}, {18, 19, 23}, {31, 30, 29}};
        for (int rep = 0; rep < 3; ++rep)
            for (int c = 0; c < 4; ++c) {
                const int row = 2 + 4 * rep + c;
                ws->tables.FactorialTable.SetCell(1, row, cells[c][0]);
                ws->tables.FactorialTable.SetCell(2, row, cells[c][1]);
                ws->data.InputTable.SetCell(1, row, GeneralNumberText(yields[c][rep]));
                MarkCellEdited(*ws, TableId::Input, 1, row);
            }
        doc.doe.interactions.rows = {testing::Interaction("Conc", 1, "Cat", 2)};
        Recalculate(*ws, doc, font);
        doc.DocumentName = folder.path() / "montgomery.statrix";
        EXPECT_TRUE(WriteDocument(*ws, doc).ok);
        return doc.DocumentName;
    }

    static QString Cell(QTableWidget* grid, int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item != nullptr ? item->text() : QString();
    }

    // Selects view cell (row, column) of the ANOVA grid, whose list opens over it, and chooses
    // `item`.
    static void ChooseInGrid(QTableWidget* grid, int row, int column, const QString& item) {
        grid->setCurrentCell(row, column);
        const QModelIndex index = grid->model()->index(row, column);
        auto* list = qobject_cast<QComboBox*>(grid->indexWidget(index));
        ASSERT_NE(list, nullptr) << row << " " << column;
        EXPECT_EQ(list->geometry(), grid->visualRect(index));
        const int chosen = list->findText(item);
        ASSERT_GE(chosen, 0) << item.toStdString();
        list->setCurrentIndex(chosen);
        emit list->activated(chosen);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    testing::TempFolder folder;
    testing::RecordingPlatform services;
    std::unique_ptr<MainWindow> form;
};

TEST_F(DoeAnalysisWindowsTest, AnovaWithPoolingAndConfirmationRun) {
    Open(Montgomery61());
    TriggerMenu("doeAnovaAction");
    DoeAnovaWindow* window = form->Doe().Anova();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Anova");
    ResultGridView* grid = window->Grid();
    ASSERT_EQ(grid->rowCount(), 5);
    const char* names[] = {"Conc", "Cat", "int Conc - Cat", "e", "Total"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Cell(grid, r, 0), names[r]);
    EXPECT_EQ(Cell(grid, 0, 2), "208.33");
    EXPECT_EQ(Cell(grid, 3, 1), "8");
    EXPECT_EQ(Cell(grid, 4, 8), "27.50");
    // p: yellow when significant as shown, teal otherwise.
    EXPECT_EQ(grid->item(0, 5)->background().color(), ResultGridView::kSignificant);
    EXPECT_EQ(grid->item(2, 5)->background().color(), ResultGridView::kNotSignificant);
    EXPECT_EQ(grid->horizontalHeaderItem(7)->text(), "Level confirmation run");
    form->Work().status.DocumentModified = false;

    // Pool the interaction through the list of the pool column.
    ChooseInGrid(grid, 2, anova::Pool, "p");
    EXPECT_EQ(form->Document().DoeAnovaTable.Cell(anova::Pool, 3), "p");
    EXPECT_EQ(Cell(grid, 3, 1), "9");
    EXPECT_EQ(Cell(grid, 3, 2), "39.67");
    EXPECT_EQ(Cell(grid, 2, 4), "");
    EXPECT_TRUE(form->Work().status.DocumentModified);

    // A confirmation run at concentration 25: its effect and the prediction in "Total".
    ChooseInGrid(grid, 0, anova::Level, "25  (4.17)");
    EXPECT_EQ(Cell(grid, 0, 7), "25  (4.17)");
    EXPECT_EQ(Cell(grid, 0, 8), "4.17");
    EXPECT_EQ(Cell(grid, 4, 8), "31.67");

    // The popup: un Pool the selected row, then copy two cells with their legend.
    grid->setCurrentCell(2, 1);
    window->UnPoolClick();
    EXPECT_EQ(Cell(grid, 3, 1), "8");
    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
    window->CopyWithLegendClick();
    EXPECT_EQ(services.clipboard.text, "\tDF\tSS\r\nConc\t1\t208.33\r\nCat\t1\t75.00\r\n");
    window->CopyClick();
    EXPECT_EQ(services.clipboard.text, "1\t208.33\r\n1\t75.00\r\n");

    // An effect typed into a factor row counts; one typed into "e" is not taken.
    for (const int row : {1, 3}) {
        grid->setCurrentCell(row, anova::Effect);
        grid->edit(grid->model()->index(row, anova::Effect));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << row;
        editor->setText("1.25");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    EXPECT_EQ(form->Document().DoeAnovaTable.Cell(anova::Effect, 2), "1.25");
    EXPECT_EQ(form->Document().DoeAnovaTable.Cell(anova::Effect, 4), "");
    EXPECT_EQ(Cell(grid, 3, 8), "");

    // The rows keep the user's entries through a recalculation of the main window; the shown
    // numbers change only on "Calculate".
    form->RecalculateNow();
    EXPECT_EQ(Cell(grid, 0, 7), "25  (4.17)");
    window->hide();
}

// An open ANOVA or response-surface window never shows an analysis of data edited since: an edit
// of a response in the main window calculates both again, without a message box.
TEST_F(DoeAnalysisWindowsTest, OpenAnalysisWindowsFollowAnEditedResponse) {
    Open(Montgomery61());
    TriggerMenu("doeAnovaAction");
    ResultGridView* grid = form->Doe().Anova()->Grid();
    TriggerMenu("responseSurfaceAction");
    ResponseSurfaceWindow* surface = form->Doe().ResponseSurface();
    surface->CheckAllClick();
    // Montgomery's total SS of the twelve yields: 323.00; the fit's constant in real units.
    ASSERT_EQ(Cell(grid, 4, 2), "323.00");
    const QString constant = Cell(surface->Grid(), 0, 1);
    ASSERT_EQ(constant, "28.33");

    // The first yield 28 becomes 40: the total grows by 12 and the SS to
    // 323 + (40^2 - 28^2) - (342^2 - 330^2) / 12 = 467.00; the fit's constant changes.
    Workspace& ws = form->Work();
    ws.data.InputTable.SetCell(1, 2, "40");
    MarkCellEdited(ws, TableId::Input, 1, 2);
    form->RecalculateNow();
    EXPECT_EQ(Cell(grid, 4, 2), "467.00");
    EXPECT_EQ(form->Document().DoeAnovaTable.Cell(2, 5), "467.00");
    EXPECT_NE(Cell(surface->Grid(), 0, 1), constant);
    EXPECT_TRUE(surface->TermList()->item(0)->checkState() == Qt::Checked);
    EXPECT_TRUE(services.messages.shown.empty());

    form->Doe().Anova()->hide();
    surface->hide();
}

// The open analysis windows follow the workspace they analyse: an opened document shows its own
// ANOVA grid and candidate terms at once, and neither New nor a newly chosen design keeps the pool
// marks and confirmation levels of the study before.
TEST_F(DoeAnalysisWindowsTest, OpenWindowsFollowOpenNewAndANewDesign) {
    const std::string montgomery = Montgomery61();
    Open(std::string(STATRIX_SOURCE_DIR) + "examples/doe-central-composite.statrix");
    TriggerMenu("responseSurfaceAction");
    ResponseSurfaceWindow* surface = form->Doe().ResponseSurface();
    surface->CheckAllClick();
    ASSERT_EQ(surface->TermList()->count(), 5);
    TriggerMenu("doeAnovaAction");
    DoeAnovaWindow* window = form->Doe().Anova();
    ResultGridView* grid = window->Grid();
    ASSERT_EQ(Cell(grid, 0, 0), "Time");
    ChooseInGrid(grid, 0, anova::Pool, "p");
    ASSERT_EQ(Cell(grid, 0, 6), "p");

    // Ctrl+O with both windows open.
    services.files.paths.push_back(montgomery);
    TriggerMenu("openAction");
    ASSERT_EQ(form->Document().DocumentName, montgomery);
    ASSERT_TRUE(window->isVisible());
    // The document was saved before any calculation: its grid, without names or marks.
    EXPECT_EQ(Cell(grid, 0, 0), "");
    EXPECT_EQ(Cell(grid, 0, 6), "");
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_EQ(Cell(grid, r, c).toStdString(), form->Document().DoeAnovaTable.Cell(c, r + 1))
                << r << c;
    ASSERT_EQ(surface->TermList()->count(), 3);
    EXPECT_EQ(surface->TermList()->item(2)->text(), "Conc x Cat");
    EXPECT_EQ(surface->TermList()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Cell(surface->Grid(), 0, 1), "");

    // Pool marks and a confirmation level, then a new design from the Array Selector.
    window->CalculateClick();
    ChooseInGrid(grid, 2, anova::Pool, "p");
    ChooseInGrid(grid, 0, anova::Level, "25  (4.17)");
    ASSERT_EQ(Cell(grid, 4, 8), "31.67");
    TriggerMenu("factorialArrayAction");
    ArraySelectorDialog* selector = form->Doe().ArraySelector();
    selector->Tabs()->setCurrentIndex(ArraySelectorDialog::Orthogonal);
    RadioGroup* arrays = selector->OrthogonalGroup();
    for (int i = 0; i < arrays->Count(); ++i)
        if (arrays->Item(i) == "L4") arrays->SetItemIndex(i);
    selector->Replicates()->setText("1");
    services.messages.answers = {true};
    selector->OkClick();
    const TextGrid& table = form->Document().DoeAnovaTable;
    for (int r = 1; r < table.RowCount(); ++r)
        for (int c = anova::Pool; c <= anova::Effect; ++c)
            EXPECT_EQ(table.Cell(c, r), "") << "row " << r << " column " << c;
    EXPECT_EQ(Cell(grid, 2, 6), "");
    EXPECT_EQ(Cell(grid, 0, 7), "");

    // New: an empty grid below the headings.
    window->CalculateClick();
    ChooseInGrid(grid, 1, anova::Pool, "p");
    TriggerMenu("newAction");
    EXPECT_EQ(table.RowCount(), 2);
    for (int c = 0; c < anova::ColumnCount; ++c) EXPECT_EQ(table.Cell(c, 1), "") << c;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) EXPECT_EQ(Cell(grid, r, c), "") << r << c;
    EXPECT_EQ(surface->TermList()->count(), 0);
    window->hide();
    surface->hide();
}

TEST_F(DoeAnalysisWindowsTest, ResponseSurfaceFitsAndMapsTheCentralComposite) {
    Open(std::string(STATRIX_SOURCE_DIR) + "examples/doe-central-composite.statrix");
    TriggerMenu("responseSurfaceAction");
    ResponseSurfaceWindow* window = form->Doe().ResponseSurface();
    ASSERT_TRUE(window->isVisible());
    QListWidget* terms = window->TermList();
    ASSERT_EQ(terms->count(), 5);
    EXPECT_EQ(terms->item(4)->text(), "Temperature²");
    for (int i = 0; i < terms->count(); ++i) EXPECT_EQ(terms->item(i)->checkState(), Qt::Unchecked);

    window->CheckAllClick();
    ResultGridView* grid = window->Grid();
    EXPECT_EQ(Cell(grid, 0, 0), "Constant");
    EXPECT_EQ(Cell(grid, 0, 1), "79.94");
    EXPECT_EQ(Cell(grid, 4, 1), "-1.376");
    EXPECT_EQ(grid->item(3, 5)->background().color(), ResultGridView::kNotSignificant); // 0.103
    // p 2.7e-6, shown "<0.001": coloured from the full-precision p.
    EXPECT_EQ(Cell(grid, 4, 5), "<0.001");
    EXPECT_EQ(grid->item(4, 5)->background().color(), ResultGridView::kSignificant);
    EXPECT_TRUE(services.messages.shown.empty());

    // "Graph": the maps of the fitted model in the graph window.
    window->GraphClick();
    ModelGraphWindow* graphs = form->Doe().ModelGraphs();
    ASSERT_TRUE(graphs->isVisible());
    EXPECT_EQ(graphs->windowTitle(), "Response surface Graphs");
    const QImage picture = graphs->Image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), picture.height());
    // The read-out finds the map's centre (Time and Temperature 0, the design's centre in coded
    // levels) and its corner at Time and Temperature low (the axial points are at -1.414); the
    // centre is near the optimum, a high class (red to black), the corner a low one (blue to lime).
    // Only a pixel whose read-out changed the current value is over the map (outside it the last
    // value stays).
    std::string last;
    auto levelsAt = [&](int x, int y) {
        graphs->ReadOut(x, y);
        const std::string text = graphs->CurrentValue();
        if (text == last) return std::pair{std::nan(""), std::nan("")};
        last = text;
        const auto across = text.find(" X-axis "), down = text.find(" Y-axis ");
        if (across == std::string::npos || down == std::string::npos) return std::pair{0.0, 0.0};
        return std::pair{ParseNumber(text.substr(across + 8, down - across - 8)).value,
                         ParseNumber(text.substr(down + 8)).value};
    };
    QPoint centre, corner;
    double nearest = 0.02; // |u| + |v| of the pixel nearest the centre so far
    // Two factors: one map that fills the picture's left part, its corner low in the picture.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() / 2; ++x) {
            const auto [u, v] = levelsAt(x, y);
            if (std::abs(u) + std::abs(v) < nearest) {
                nearest = std::abs(u) + std::abs(v);
                centre = {x, y};
            }
            if (u < -1.3 && v < -1.3) corner = {x, y};
        }
    ASSERT_FALSE(centre.isNull());
    ASSERT_FALSE(corner.isNull());
    // (Beside the centre point and the contour labels.)
    const QColor high = picture.pixelColor(centre.x() - 8, centre.y() + 12);
    const QColor low = picture.pixelColor(corner.x() - 1, corner.y() - 1);
    EXPECT_TRUE(high.green() < 100 && high.blue() == 0) << high.name().toStdString();
    EXPECT_TRUE(low.blue() == 255 || low == QColor(0, 255, 0)) << low.name().toStdString();
    graphs->ReadOut(centre.x(), centre.y());
    EXPECT_EQ(graphs->CurrentValue().substr(0, 5), "79.94");
    graphs->CopyCurrentValue();
    EXPECT_EQ(services.clipboard.text, graphs->CurrentValue());

    // Unticking a term fits again and redraws the open graph window.
    const qint64 drawn = graphs->Image().cacheKey();
    terms->item(3)->setCheckState(Qt::Unchecked); // Time²
    EXPECT_EQ(Cell(grid, 4, 0), "Temperature²");
    EXPECT_EQ(window->LastFit().model.Terms(), 4);
    EXPECT_NE(graphs->Image().cacheKey(), drawn);
    window->UncheckAllClick();
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) EXPECT_EQ(Cell(grid, r, c), "") << r << c;
    graphs->hide();

    // Temperature equal to Time in every run: Temperature is aliased, named and left out.
    Workspace& ws = form->Work();
    for (int row = 2; row <= 14; ++row)
        ws.tables.FactorialTable.SetCell(2, row,
                                         std::string(ws.tables.FactorialTable.Cell(1, row)));
    form->RecalculateNow();
    window->CheckAllClick();
    ASSERT_FALSE(window->LastFit().fit.singular);
    EXPECT_EQ(Cell(grid, 2, 0), "Temperature");
    EXPECT_EQ(Cell(grid, 2, 1), "aliased");
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{window->LastFit().aliasMessage});
    EXPECT_NE(window->LastFit().aliasMessage.find("Temperature"), std::string::npos);
    services.messages.shown.clear();

    // Every factor at one level: no term can be told from the constant, the fit is singular,
    // and "Graph" says so instead of drawing maps of a model that was not fitted.
    for (int row = 2; row <= 14; ++row)
        for (int column = 1; column <= 2; ++column)
            ws.tables.FactorialTable.SetCell(column, row, "1");
    form->RecalculateNow();
    window->CheckAllClick();
    ASSERT_TRUE(window->LastFit().fit.singular);
    EXPECT_EQ(Cell(grid, 0, 0), "Singular matrix");
    services.messages.shown.clear();
    window->GraphClick();
    EXPECT_FALSE(graphs->isVisible());
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{kSingularSurfaceMessage});
    window->hide();
}

TEST_F(DoeAnalysisWindowsTest, ResponseSurfaceReportsBadFactorsAndBlockedLevels) {
    Open(std::string(STATRIX_SOURCE_DIR) + "examples/doe-l8-screening.statrix");
    TriggerMenu("responseSurfaceAction");
    ResponseSurfaceWindow* window = form->Doe().ResponseSurface();
    window->CheckAllClick();
    // The screening study's factors are texts ("A", "slow") in part.
    ASSERT_FALSE(services.messages.shown.empty());
    EXPECT_EQ(services.messages.Texts().back().rfind("'A' is not a valid number", 0), 0u)
        << services.messages.Texts().back();
    EXPECT_EQ(Cell(window->Grid(), 0, 0), "Constant");
    EXPECT_EQ(Cell(window->Grid(), 0, 1), "");
    window->hide();
}

} // namespace
} // namespace statrix
