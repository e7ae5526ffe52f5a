/*
 * Prepares the context that the DOE windows act on and draws a grid of level names. The grid's
 * data counts factors and levels from 1, the table widget from 0.
 */
#include "doe/ui/doedialog.h"

namespace statrix {

DoeDialog::DoeDialog(DoeContext context, const QString& caption, QWidget* parent)
    : SecondaryWindow(context.platform, caption, parent), ctx_(std::move(context)) {
    // Derived windows must recalculate through ctx_, since the context they were given does not
    // have the NamingEdits wrapper.
    ctx_.recalculate = NamingEdits(ctx_.ws, std::move(ctx_.recalculate));
}

} // namespace statrix

#include <QHeaderView>
#include <QTableWidget>

namespace statrix {

// Entry 0 of `grid` is no factor, and entry 0 of each column is the factor's name. Four columns of
// three entries thus show 3 factors with 2 levels each.
void ShowLevelGrid(QTableWidget* table, const std::vector<std::vector<std::string>>& grid) {
    const QSignalBlocker block(table);
    const int factors = std::max(0, static_cast<int>(grid.size()) - 1);
    int levels = 0;
    for (const auto& column : grid) levels = std::max(levels, static_cast<int>(column.size()) - 1);
    table->clear();
    // At least two columns and two rows stay, so an empty grid still shows cells.
    table->setColumnCount(std::max(2, factors));
    table->setRowCount(std::max(2, levels));
    QStringList names;
    for (int j = 1; j <= table->columnCount(); ++j)
        names << (j <= factors && !grid[static_cast<std::size_t>(j)].empty()
                      ? QString::fromStdString(grid[static_cast<std::size_t>(j)][0])
                      : QString());
    table->setHorizontalHeaderLabels(names);
    for (int j = 1; j <= factors; ++j) {
        const auto& column = grid[static_cast<std::size_t>(j)];
        for (int l = 1; l < static_cast<int>(column.size()); ++l) {
            auto* item =
                new QTableWidgetItem(QString::fromStdString(column[static_cast<std::size_t>(l)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(l - 1, j - 1, item);
        }
    }
    table->horizontalHeader()->setDefaultSectionSize(80);
    table->verticalHeader()->setDefaultSectionSize(20);
}

} // namespace statrix
