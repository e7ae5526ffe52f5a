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
