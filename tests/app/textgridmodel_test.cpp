// TextGridModel: headers from the fixed cells, one signal per refresh, edits reported once.
#include "widgets/textgridmodel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statrix {
namespace {

TEST(TextGridModel, FixedCellsBecomeHeadersAndRefreshSignalsOnce) {
    TextGrid grid(251, 10002, 80);
    grid.SetFixed(1, 1);
    grid.SetCell(2, 0, "B");
    grid.SetCell(0, 1, "Name");
    grid.SetCell(2, 4, "12.50");
    TextGridModel model(grid);

    EXPECT_EQ(model.columnCount(), 250);
    EXPECT_EQ(model.rowCount(), 10001);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "B");
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "Name");
    EXPECT_EQ(model.data(model.IndexOfCell(2, 4), Qt::DisplayRole).toString(), "12.50");
    // Tooltips by grid coordinates, for the cells and for the row header (column 0).
    EXPECT_FALSE(model.data(model.IndexOfCell(2, 4), Qt::ToolTipRole).isValid());
    model.SetToolTip([](int col, int row) {
        return row == 4 ? "row 4, column " + std::to_string(col) : std::string();
    });
    EXPECT_EQ(model.data(model.IndexOfCell(2, 4), Qt::ToolTipRole).toString(), "row 4, column 2");
    EXPECT_EQ(model.headerData(3, Qt::Vertical, Qt::ToolTipRole).toString(), "row 4, column 0");
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Many cells changed by a recalculation: one dataChanged, no reset.
    for (int r = 2; r < 2000; ++r) grid.SetCell(3, r, "1.00");
    model.Refresh();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    // Nothing changed: no signal at all.
    model.Refresh();
    EXPECT_EQ(changed.count(), 1);
    // A new shape (another mode): one reset, and the model reports the new shape only then.
    grid.SetColCount(11);
    grid.SetRowCount(1002);
    EXPECT_EQ(model.columnCount(), 250);
    model.Refresh();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.columnCount(), 10);
    EXPECT_EQ(model.rowCount(), 1001);
}

// Refreshed by columns, the model names the runs of columns whose texts changed (a view then
// repaints those alone) and the captions that changed; a width or an unchanged text names none.
TEST(TextGridModel, RefreshByColumnsNamesTheChangedColumnsAlone) {
    TextGrid grid(8, 20, 60);
    grid.SetFixed(1, 1);
    TextGridModel model(grid);
    model.SetRefreshByColumns(true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    auto columns = [&changed] {
        std::vector<std::pair<int, int>> runs;
        for (const QList<QVariant>& signal : changed)
            runs.emplace_back(signal[0].toModelIndex().column(), signal[1].toModelIndex().column());
        changed.clear();
        return runs;
    };
    using Runs = std::vector<std::pair<int, int>>;

    grid.SetCell(3, 5, "1.5");  // model column 2
    grid.SetCell(4, 0, "Name"); // model column 3's header
    grid.SetCell(6, 9, "x");    // model column 5
    model.Refresh();
    EXPECT_EQ(columns(), (Runs{{2, 3}, {5, 5}}));
    // Only the caption that changed: a view lays itself out again for each.
    ASSERT_EQ(headers.count(), 1);
    EXPECT_EQ(headers[0][0].value<Qt::Orientation>(), Qt::Horizontal);
    EXPECT_EQ(headers[0][1].toInt(), 3);
    EXPECT_EQ(headers[0][2].toInt(), 3);
    headers.clear();

    grid.SetCell(3, 5, "1.5"); // the same text
    grid.SetColWidth(2, 90);
    model.Refresh();
    EXPECT_EQ(columns(), Runs{});
    EXPECT_EQ(headers.count(), 0);

    grid.SetCell(0, 7, "6"); // a row header
    model.Refresh();
    EXPECT_EQ(columns(), Runs{});
    ASSERT_EQ(headers.count(), 1);
    EXPECT_EQ(headers[0][0].value<Qt::Orientation>(), Qt::Vertical);
}

TEST(TextGridModel, EditsReachTheGridAndAreReportedOnlyWhenTheTextChanges) {
    TextGrid grid(4, 6);
    grid.SetFixed(1, 0); // a label column and no header row, as the result table
    grid.SetCell(1, 1, "12.50");
    TextGridModel model(grid);
    // Editing starts from the full-precision value while the cell shows it rounded.
    model.SetEditText([&grid](int col, int row) {
        return col == 1 && row == 1 ? std::string("12.4999") : std::string(grid.Cell(col, row));
    });
    std::vector<std::pair<int, int>> edited;
    model.SetEditedHandler([&edited](int col, int row) { edited.emplace_back(col, row); });

    const QModelIndex cell = model.IndexOfCell(1, 1);
    EXPECT_EQ(model.data(cell, Qt::EditRole).toString(), "12.4999");
    EXPECT_TRUE(model.setData(cell, QStringLiteral("12.4999"), Qt::EditRole)); // unchanged
    EXPECT_TRUE(model.setData(cell, QStringLiteral("12.50"), Qt::EditRole));   // unchanged
    EXPECT_TRUE(edited.empty());
    EXPECT_TRUE(model.setData(cell, QStringLiteral("7,5"), Qt::EditRole));
    EXPECT_EQ(grid.Cell(1, 1), "7,5");
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], std::make_pair(1, 1));

    model.SetEditable(false);
    EXPECT_FALSE(model.flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(cell, QStringLiteral("1"), Qt::EditRole));
    EXPECT_EQ(grid.Cell(1, 1), "7,5");
}

} // namespace
} // namespace statrix
