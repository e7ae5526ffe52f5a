// A table that follows its changes repaints the cells in view whose text or colours changed, and
// no other: a colour that changes while every text stays must still reach the screen.
#include "app/griddelegate.h"

#include "widgets/gridview.h"
#include "widgets/textgridmodel.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace statrix {
namespace {

// The region of every paint of a widget.
class PaintLog : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST(GridDelegate, RepaintsTheCellsWhoseTextOrColoursChanged) {
    TextGrid grid(6, 12, 60);
    grid.SetFixed(1, 1);
    for (int c = 1; c < 6; ++c)
        for (int r = 1; r < 12; ++r) grid.SetCell(c, r, std::to_string(c * 100 + r));
    TextGridModel model(grid);
    GridView view(&model);
    Rgb red{255, 0, 0};
    auto* delegate = new GridDelegate(&model, &view);
    delegate->SetStyle([&red](int col, int row) {
        CellStyle style;
        if (col == 4 && row == 6) style.background = red;
        return style;
    });
    view.setItemDelegate(delegate);
    delegate->FollowChanges(&view);
    view.resize(500, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    model.Refresh();
    QTest::qWait(50); // the first paints

    PaintLog log;
    view.viewport()->installEventFilter(&log);
    const QRect textCell = view.visualRect(model.IndexOfCell(2, 3));
    const QRect colourCell = view.visualRect(model.IndexOfCell(4, 6));
    const QRect still = view.visualRect(model.IndexOfCell(5, 9));
    auto paintedAfter = [&](auto change) -> QRegion {
        log.painted = QRegion();
        change();
        model.Refresh();
        for (int k = 0; k < 100 && log.painted.isEmpty(); ++k) QTest::qWait(10);
        QApplication::processEvents();
        return log.painted;
    };

    // A text: its column.
    QRegion painted = paintedAfter([&] { grid.SetCell(2, 3, "x"); });
    EXPECT_TRUE(painted.contains(textCell));
    EXPECT_FALSE(painted.intersects(colourCell));
    EXPECT_FALSE(painted.intersects(still));
    // A colour alone: that cell.
    painted = paintedAfter([&] { red = Rgb{0, 0, 255}; });
    EXPECT_TRUE(painted.contains(colourCell));
    EXPECT_FALSE(painted.intersects(textCell));
    EXPECT_FALSE(painted.intersects(still));
}

// A text too wide for its cell is drawn smaller, down to 70 %, rather than lose its leading digits.
TEST(GridDelegate, FontThatFitsShrinksATooWideText) {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    const QString text = QStringLiteral("18135 (24742)");
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    EXPECT_EQ(FontThatFits(font, text, natural).pixelSize(), 12) << "a text that fits";
    const QFont smaller = FontThatFits(font, text, natural * 9 / 10);
    EXPECT_LT(smaller.pixelSize(), 12);
    EXPECT_LE(QFontMetrics(smaller).horizontalAdvance(text), natural * 9 / 10);
    EXPECT_EQ(FontThatFits(font, text, natural / 3).pixelSize(), 8) << "no smaller than 70 %";
}

} // namespace
} // namespace statrix
