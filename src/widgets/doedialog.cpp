/*
 * Provides the common base of the DOE windows and a helper that fills a table with factor levels.
 * The constructor wraps the recalculation callback, so a change made in a window is named after
 * its title before the main window recalculates. Help pages and messages go out through the
 * platform held in the same context. ShowLevelGrid stands apart from the class and rebuilds the
 * whole table from a grid of strings on each call.
 */
#include "widgets/doedialog.h"

#include "platform/folders.h"
#include "workspace/edithistory.h"

namespace statrix {

DoeDialog::DoeDialog(DoeContext context, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Tool), ctx_(std::move(context)) {
    setWindowTitle(caption);
    setModal(false);
    // The main window's recalculation after a change made here ends an undo step named after
    // this window (its title at the time, which some windows change with their test).
    if (ctx_.recalculate)
        ctx_.recalculate = [this, recalculate = std::move(ctx_.recalculate)] {
            NameEdit(ctx_.ws, windowTitle().toStdString());
            // This is the callback passed in, moved into the lambda before ctx_.recalculate is
            // replaced; calling the member here instead would recurse without end.
            recalculate();
        };
}

void DoeDialog::OpenHelpPage(HelpPage page) {
    statrix::OpenHelpPage(ctx_.platform, ProgramFolder(), page);
}

void DoeDialog::ShowMessage(const std::string& text) {
    ctx_.platform.messages.Information("Statrix", text);
}

} // namespace statrix

#include <QHeaderView>
#include <QTableWidget>

namespace statrix {

void ShowLevelGrid(QTableWidget* table, const std::vector<std::vector<std::string>>& grid) {
    // Keeps the table's own change signals quiet until the function returns, so handlers do not
    // take the filling for edits.
    const QSignalBlocker block(table);
    const int factors = std::max(0, static_cast<int>(grid.size()) - 1);
    int levels = 0;
    // Entry 0 of a column is its heading, so a longest column of 4 entries gives 3 rows. Column 0
    // counts towards the height although it is not shown.
    for (const auto& column : grid) levels = std::max(levels, static_cast<int>(column.size()) - 1);
    table->clear();
    // The table never shrinks below 2 by 2; with one factor the second column stays blank.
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
