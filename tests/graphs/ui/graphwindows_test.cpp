// The graph strip widget and the big graph window: slot clicks, popup entries, clipboard and
// picture files, the window's controls, summary and read-out.
#include "graphs/ui/graphstripwidget.h"
#include "graphs/ui/graphwindow.h"

#include "pipeline/recalculate.h"
#include "pipeline/subsystemmodels.h"
#include "support/graphfixture.h"
#include "support/recordingplatform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace statrix {
namespace {

using graphs::testing::GraphWorkspace;

// Members are initialised in the order they are declared, so the workspace and the recording
// platform exist before the two widgets that take references to them. The strip comes last and is
// destroyed first, so the big window it points to outlives it. Keep this order when adding
// members.
struct Windows {
    GraphWorkspace data;
    testing::RecordingPlatform fakes;
    GraphWindow pop{data.ws, fakes.platform};
    GraphStripWidget strip{data.ws, fakes.platform};

    Windows() {
        strip.SetBigGraph(&pop);
        for (int c = 1; c <= 8; ++c)
            data.SetColumn(c, graphs::testing::NormalSample(40 + c, 10 * c, 1 + c % 3));
        // An evenly spread sample that can be checked by hand: n = 10, mean 5.5, sd about 3.03.
        // Several tests rely on these ten values, among them the summary text and the axis
        // read-out.
        data.SetColumn(9, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        data.Recalc();
        strip.resize(600, 100);
    }
};

TEST(GraphStripWidget, ClickingASlotOpensItsColumnLarge) {
    Windows w;
    w.data.ws.settings.graphKind = graphs::StripTimeSerie;
    // The picture is the sum of the widths plus one pixel for each column and one more: 80 + 60 +
    // 100 + 3 + 1 = 244.
    w.strip.SetColumns(5, {80, 60, 100});
    EXPECT_EQ(w.strip.Picture().size(), QSize(244, 100));
    EXPECT_FALSE(w.pop.isVisible());
    // 0 is not a column used here, so the check below also fails if the signal never fires.
    int clicked = 0;
    QObject::connect(&w.strip, &GraphStripWidget::columnClicked, [&](int c) { clicked = c; });
    QWidget* image = w.strip.findChild<QWidget*>("stripImage");
    ASSERT_NE(image, nullptr);
    // The first two slots end a little after 80 + 60 = 140, so x = 150 falls in the third slot,
    // which is column 5 + 2 = 7.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_EQ(clicked, 7);
    EXPECT_TRUE(w.pop.isVisible());
    EXPECT_EQ(w.pop.Choice().column, 7);
    // The strip's kind and the big window's kind are separate values; the click has to translate
    // one into the other.
    EXPECT_EQ(w.pop.Choice().kind, graphs::BigTimeSerie);
    EXPECT_FALSE(w.pop.Picture().isNull());
    w.pop.hide();
}

TEST(GraphStripWidget, FollowsTheResultTablesScrollPosition) {
    Windows w;
    w.data.ws.tables.ResultTable.SetColWidth(4, 120);
    w.strip.FollowResultTable(3, 250);
    EXPECT_EQ(w.strip.Layout().firstColumn, 3);
    // Only the 120 is fixed by the test. The neighbours' widths are read back from the table, so a
    // change of its default width doesn't break the comparison.
    EXPECT_EQ(w.strip.Layout().widths,
              (std::vector<int>{w.data.ws.tables.ResultTable.ColWidth(3), 120,
                                w.data.ws.tables.ResultTable.ColWidth(5)}));
    // The picture's very last pixel, the edge of the strip, still counts as part of the last
    // column.
    EXPECT_EQ(w.strip.ColumnAt(w.strip.Picture().width() - 1), 5);
}

TEST(GraphStripWidget, CopyEntriesPutPicturesOnTheClipboard) {
    Windows w;
    w.strip.SetColumns(1, {80, 80, 80});
    w.strip.CopyAllGraphs();
    EXPECT_EQ(w.fakes.clipboard.imageWrites, 1);
    EXPECT_EQ(w.fakes.clipboard.image, w.strip.Picture());

    // The kind is changed without redrawing the strip, so the copy below has to read the setting
    // at the moment it is asked.
    w.data.ws.settings.graphKind = graphs::StripBoxplot;
    w.strip.CopyThisGraph(100); // second slot: column 2, drawn without showing the window
    EXPECT_EQ(w.fakes.clipboard.imageWrites, 2);
    EXPECT_FALSE(w.pop.isVisible());
    EXPECT_EQ(w.pop.Choice().column, 2);
    EXPECT_EQ(w.pop.Choice().kind, graphs::BigBoxplot);
    // The copied image is the big window's own picture, so a hidden window still has to draw at a
    // valid size.
    EXPECT_EQ(w.fakes.clipboard.image, w.pop.Picture());

    w.strip.CopyThisGraph(5000); // beside every slot: nothing
    EXPECT_EQ(w.fakes.clipboard.imageWrites, 2);
}

TEST(GraphStripWidget, SavePictureWritesAPngOrNothing) {
    Windows w;
    w.strip.SetColumns(1, {80, 80});
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("strip.png").toStdString();
    // The answers of the file dialog, used up in order: the first call gets the path, the second
    // gets nullopt, which stands for a cancelled dialog.
    w.fakes.files.paths = {path, std::nullopt};
    w.strip.SavePictureAs();
    // Loading from disk also proves that the file exists, since a QImage that fails to load has
    // size 0 x 0. The expected width is 80 + 80 + 2 + 1 = 163.
    QImage saved(QString::fromStdString(path));
    EXPECT_EQ(saved.size(), QSize(163, 100));
    ASSERT_EQ(w.fakes.files.requests.size(), 1u);
    EXPECT_TRUE(w.fakes.files.requests[0].save);
    EXPECT_EQ(w.fakes.files.requests[0].options.defaultExtension, "png");
    EXPECT_EQ(w.fakes.messages.statuses, std::vector<std::string>{"Saved picture strip.png"});

    w.strip.SavePictureAs(); // cancelled
    // The dialog was opened a second time, but cancelling leaves neither an error nor a new
    // status.
    EXPECT_EQ(w.fakes.files.requests.size(), 2u);
    EXPECT_TRUE(w.fakes.messages.shown.empty());
    EXPECT_EQ(w.fakes.messages.statuses.size(), 1u);

    w.fakes.files.paths = {"/nonexistent-folder/x.png"};
    w.strip.SavePictureAs();
    EXPECT_EQ(w.fakes.messages.statuses.size(), 1u); // a failed write is no "Saved"
    ASSERT_EQ(w.fakes.messages.shown.size(), 1u);
    // The error names the full path, while the status after a successful save gives the file name
    // only.
    EXPECT_NE(w.fakes.messages.shown[0].text.find("/nonexistent-folder/x.png"), std::string::npos);
}

// "Save picture..." offers PNG at 1x, 2x and 4x, SVG and PDF; the file's extension names the
// format, the chosen entry the scale of a PNG.
TEST(GraphWindow, SavePictureWritesTheKindChosen) {
    Windows w;
    w.pop.resize(700, 500);
    w.pop.ShowGraph(9, graphs::BigHistogram);
    // Height 500 less 12 gives 488, which is smaller than the width available, so the square
    // picture takes it for both sides.
    const QSize size(488, 488);
    const struct {
        const char* name;
        // Zero-based position in the dialog's filter list checked at the end: 0 to 2 are the PNG
        // scales, 3 is SVG, 4 is PDF.
        int filter;
        const char* start; // of the file; a PNG is checked by its size
        // Factor on the 488-pixel side, so 4 means 1952 x 1952. It is 0 in the rows checked by
        // their opening bytes, where it isn't read.
        int scale;
    } cases[] = {
        {"a.png", 0, nullptr, 1}, {"b.png", 1, nullptr, 2},
        {"c.png", 2, nullptr, 4}, {"d.svg", 3, "<?xml", 0},
        {"e.pdf", 4, "%PDF-", 0}, {"f.pdf", 1, "%PDF-", 0}, // the extension wins over a PNG entry
        {"g.png", 3, nullptr, 1}};                          // a PNG chosen with the SVG entry: 1x
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const std::string path = QDir(dir.path()).filePath(c.name).toStdString();
        w.fakes.files.paths = {path};
        w.fakes.files.filters = {c.filter};
        w.pop.SavePictureAs();
        if (c.start == nullptr) {
            EXPECT_EQ(QImage(QString::fromStdString(path)).size(), size * c.scale) << c.name;
            continue;
        }
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        // Both expected openings, "<?xml" and "%PDF-", are exactly five bytes long.
        EXPECT_TRUE(file.read(5).startsWith(c.start)) << c.name;
    }
    ASSERT_FALSE(w.fakes.files.requests.empty());
    // Name and pattern alternate, and the order of the pairs fixes the indexes used in the cases
    // above. Inserting an entry shifts those that follow it.
    EXPECT_EQ(w.fakes.files.requests[0].options.filter,
              "PNG picture 1\u00d7|*.png|PNG picture 2\u00d7|*.png|PNG picture 4\u00d7|*.png|"
              "SVG picture|*.svg|PDF document|*.pdf");
    EXPECT_TRUE(w.fakes.messages.shown.empty());
    w.pop.hide();
}

// "Copy" puts the bitmap and the SVG of the same graph on the clipboard.
TEST(GraphWindow, CopyPutsTheBitmapAndTheSvg) {
    Windows w;
    w.pop.resize(700, 500);
    w.pop.ShowGraph(9, graphs::BigHistogram);
    w.pop.CopyPicture();
    EXPECT_EQ(w.fakes.clipboard.image, w.pop.Picture());
    EXPECT_NE(w.fakes.clipboard.svg.find("viewBox=\"0 0 488 488\""), std::string::npos);
    // The axis title has to stay a text element in the SVG and not be turned into outlines.
    EXPECT_NE(w.fakes.clipboard.svg.find(">Count</text>"), std::string::npos);
    w.pop.hide();
}

TEST(GraphStripWidget, NoDrawingWhileGraphsAreDisabled) {
    Windows w;
    w.strip.SetColumns(1, {80});
    const QImage before = w.strip.Picture();
    w.strip.SetGraphsEnabled(false);
    // Had this been drawn, the picture would have grown from 82 to 244 pixels, so equality shows
    // that the old one was kept.
    w.strip.SetColumns(1, {80, 80, 80});
    EXPECT_EQ(w.strip.Picture(), before);
}

TEST(GraphStripWidget, RedrawsTheBigGraphWhileItIsShown) {
    Windows w;
    w.pop.ShowGraph(9, graphs::BigHistogram);
    w.data.SetColumn(9, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 100});
    w.data.Recalc();
    // Taken after the recalculation, so the difference found below can only come from
    // DrawGraphStrip, not from the new data alone.
    const QImage before = w.pop.Picture();
    w.strip.DrawGraphStrip();
    EXPECT_NE(w.pop.Picture(), before);
    w.pop.hide();
}

TEST(GraphWindow, ControlsFollowTheKind) {
    Windows w;
    QCheckBox* sameAxis = w.pop.findChild<QCheckBox*>("sameAxisCheck");
    ASSERT_NE(sameAxis, nullptr);
    // A child widget reports itself visible only while its window is shown, so ShowGraph has to
    // come before each check. The kinds alternate to test both showing and hiding.
    w.pop.ShowGraph(9, graphs::BigBoxplot);
    EXPECT_TRUE(sameAxis->isVisible());
    w.pop.ShowGraph(9, graphs::BigHistogram);
    EXPECT_FALSE(sameAxis->isVisible());
    w.pop.ShowGraph(9, graphs::BigCorrelation);
    EXPECT_TRUE(sameAxis->isVisible());
    w.pop.hide();
}

// "± SD" is offered with the DOE kind only, unticked at first; ticked, the gray lines through
// each level's mean ± sd appear.
TEST(GraphWindow, TheSpreadSwitchOfTheDoeKind) {
    // This test builds its own workspace because the DOE mode has to be set and its table shape
    // applied before any cell is filled.
    GraphWorkspace data;
    testing::RecordingPlatform fakes;
    SubsystemModels models;
    data.ws.settings.mode = ModeDoe;
    ApplyModeShape(data.ws);
    const char* levels[] = {"a", "a", "a", "b", "b", "b"};
    // Level a holds 1, 3, 5 (mean 3, sd 2) and level b holds 10, 14, 12 (mean 12, sd 2), so the
    // spread runs from 1 to 5 and from 10 to 14.
    const double y[] = {1, 3, 5, 10, 14, 12};
    data.ws.tables.FactorialTable.SetCell(1, 1, "F");
    for (int k = 0; k < 6; ++k) {
        // Row 1 holds the factor's name, so run k sits in row k + 2. Both tables must use the same
        // row, or levels and results no longer match.
        data.ws.tables.FactorialTable.SetCell(1, k + 2, levels[k]);
        data.ws.data.InputTable.SetCell(1, k + 2, GeneralNumberText(y[k]));
    }
    // The cells were written straight into the tables, so the columns are marked as changed before
    // recalculating.
    InvalidateAllColumns(data.ws);
    Recalculate(data.ws, models, data.font);
    GraphWindow pop{data.ws, fakes.platform};
    auto* spread = pop.findChild<QCheckBox*>("spreadCheck");
    ASSERT_NE(spread, nullptr);
    // Pixels that became gray: the spread lines, antialiased over the white ground.
    auto grayPixelsAdded = [](const QImage& before, const QImage& after) {
        int n = 0;
        for (int py = 0; py < after.height(); ++py)
            for (int px = 0; px < after.width(); ++px) {
                const QColor c = after.pixelColor(px, py);
                // Counts a pixel only if it changed and its three channels are equal and between
                // 128 and 254. That leaves out the white ground, black ink and anything coloured.
                n += c != before.pixelColor(px, py) && c.red() == c.green() &&
                     c.green() == c.blue() && c.red() >= 128 && c.red() < 255;
            }
        return n;
    };
    pop.ShowGraph(1, graphs::BigHistogram);
    EXPECT_FALSE(spread->isVisible());
    pop.ShowGraph(1, graphs::BigDoeEffects);
    EXPECT_TRUE(spread->isVisible());
    EXPECT_FALSE(spread->isChecked());
    const QImage without = pop.Picture().copy();
    spread->setChecked(true);
    // Has to stop the test on failure, because the counter reads the earlier picture at the later
    // one's coordinates.
    ASSERT_EQ(pop.Picture().size(), without.size());
    EXPECT_GT(grayPixelsAdded(without, pop.Picture()), 20);
    pop.hide();
}

TEST(GraphWindow, PictureSizeFollowsTheWindow) {
    Windows w;
    w.pop.resize(700, 500);
    w.pop.ShowGraph(9, graphs::BigHistogram);
    EXPECT_EQ(w.pop.Picture().size(), QSize(488, 488)); // "Square" is ticked at start
    w.pop.findChild<QCheckBox*>("squareCheck")->setChecked(false);
    // The picture takes the width the panel leaves: 600 beside the 96-pixel strip, less where
    // the panel's texts need more in the window's font; every kind's name fits its button.
    EXPECT_EQ(w.pop.Picture().height(), 488);
    EXPECT_LE(w.pop.Picture().width(), 600);
    EXPECT_GE(w.pop.Picture().width(), 560);
    const auto* panel = w.pop.findChild<QWidget*>("controlPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(panel->geometry().left(), 4 + w.pop.Picture().width());
    // QRect::right() is left + width - 1, so the last column inside the window is width - 1.
    EXPECT_LE(panel->geometry().right(), w.pop.width() - 1);
    for (const auto* b : w.pop.findChild<QWidget*>("graphKindRadio")->findChildren<QRadioButton*>())
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    w.pop.ShowDistributionFitting();
    EXPECT_EQ(w.pop.Choice().kind, graphs::BigDistFit);
    // The fitting picture is square again although the "Square" box was unticked above.
    EXPECT_EQ(w.pop.Picture().size(), QSize(488, 488));
    w.pop.hide();
}

TEST(GraphWindow, SummaryReadOutAndHelp) {
    Windows w;
    auto* memo = w.pop.findChild<QPlainTextEdit*>("summaryMemo");
    ASSERT_NE(memo, nullptr);
    w.pop.ShowGraph(9, graphs::BigHistogram);
    const QString text = memo->toPlainText();
    // The interval is 5.5 ± 2.262 · 3.028 / √10, about 5.5 ± 2.17, which gives 3.33 and 7.67.
    EXPECT_TRUE(text.startsWith("95% Confidence interval mean\n3.33\n7.67\n"))
        << text.toStdString();

    // A column without spread leaves the summary as it was.
    w.data.SetColumn(10, std::vector<double>{4, 4, 4});
    w.data.Recalc();
    w.pop.ShowGraph(10, graphs::BigHistogram);
    EXPECT_EQ(memo->toPlainText(), text);

    w.pop.ShowGraph(9, graphs::BigHistogram);
    // The value axis starts at pixel 64 on the tick 0 (the bins of 1..10 reach down to 0.1).
    w.pop.ReadOut(64, 10);
    EXPECT_EQ(w.pop.CurrentValue(), "0.00");
    w.pop.CopyCurrentValue();
    EXPECT_EQ(w.fakes.clipboard.text, "0.00");

    w.pop.findChild<QPushButton*>("helpButton")->click();
    ASSERT_EQ(w.fakes.shell.opened.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(w.fakes.shell.opened[0]).endsWith("Help/Graphs.html"));
    w.pop.hide();
}

// With STATRIX_GRAPH_SHOTS=<folder> the strip (wide and narrow columns) and every big graph
// kind are written there as PNG files for a look by eye.
TEST(GraphScreenshots, WriteWhenAsked) {
    const QByteArray folder = qgetenv("STATRIX_GRAPH_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set STATRIX_GRAPH_SHOTS to a folder to write them";
    Windows w;
    w.data.SetSetting(1, 0, "B");
    w.data.SetSetting(2, 1, "20");
    w.data.SetSetting(2, 2, "22.5");
    w.data.SetSetting(2, 3, "17");
    // Fifteen entries, three of them empty, with 45 standing out from the rest. The time series
    // and control chart below use this column, so gaps and an extreme value can be seen.
    w.data.SetColumn(3, std::vector<std::string>{"30", "31", "", "29", "35", "", "", "30", "28",
                                                 "45", "31", "30", "29", "32", "30"});
    w.data.Recalc();
    // Indexed by the strip's graph kind, so the names must follow the numeric order of the kinds.
    const char* strips[] = {"histogram", "boxplot", "timeserie", "correlation"};
    for (int kind = 0; kind < 4; ++kind) {
        // Set before SetColumns, which draws the strip with the kind current at that time.
        w.data.ws.settings.graphKind = kind;
        w.strip.SetColumns(1, std::vector<int>(9, 80));
        w.strip.Picture().save(QString("%1/strip_%2_80.png").arg(folder.constData(), strips[kind]));
        w.strip.SetColumns(1, std::vector<int>(9, 50));
        w.strip.Picture().save(QString("%1/strip_%2_50.png").arg(folder.constData(), strips[kind]));
    }
    // Needs one name for each value below BigGraphKindCount, in the same order; a new kind without
    // a name here would read past the end.
    const char* kinds[] = {"histogram", "boxplot", "timeserie",    "correlation",
                           "dotplot",   "distfit", "controlchart", "doe"};
    w.pop.resize(700, 500);
    w.pop.findChild<QCheckBox*>("squareCheck")->setChecked(false);
    for (int kind = 0; kind < graphs::BigGraphKindCount; ++kind) {
        w.pop.ShowGraph(kind == graphs::BigTimeSerie || kind == graphs::BigControlChart ? 3 : 2,
                        kind);
        // Replaces the column 2 picture just drawn, so the correlation file shows column 1.
        if (kind == graphs::BigCorrelation) w.pop.ShowGraph(1, kind);
        // grab() renders the whole window with its control panel, whereas Picture() would give the
        // graph alone.
        w.pop.grab().save(QString("%1/big_%2.png").arg(folder.constData(), kinds[kind]));
    }
    w.pop.hide();
}

} // namespace
} // namespace statrix
