/*
 * Shows the factors' level names in an editable grid and writes them back on request. Typed names
 * live only in the table widget until ApplyClick collects them into a level grid and passes it to
 * RenameLevels. The recalculation that follows brings the coding up to date, and ResetClick then
 * shows the names as they now stand.
 */
#include "doe/ui/renamelevelsdialog.h"

#include "doe/factorialediting.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace statrix {

RenameLevelsDialog::RenameLevelsDialog(DoeContext context, QWidget* parent)
    : DoeDialog(std::move(context), QStringLiteral("Rename Factors"), parent) {
    setObjectName(QStringLiteral("RenameLevels"));
    levelGrid_ = new QTableWidget(2, 2, this);
    levelGrid_->setObjectName(QStringLiteral("LevelGrid"));
    levelGrid_->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    connect(okButton_, &QPushButton::clicked, this, &RenameLevelsDialog::OkClick);
    applyButton_ = new QPushButton(QStringLiteral("Apply"), this);
    connect(applyButton_, &QPushButton::clicked, this, &RenameLevelsDialog::ApplyClick);
    resetButton_ = new QPushButton(QStringLiteral("Reset"), this);
    connect(resetButton_, &QPushButton::clicked, this, &RenameLevelsDialog::ResetClick);
    helpButton_ = new QPushButton(QStringLiteral("Help"), this);
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { OpenHelpPage(HelpPage::RenameLevels); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {okButton_, applyButton_, resetButton_, helpButton_})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levelGrid_);
    layout->addLayout(buttons);
    resize(480, 320);
}

void RenameLevelsDialog::ResetClick() {
    // Whatever was typed and not applied is lost here.
    ShowLevelGrid(levelGrid_, LevelGridOf(ctx_.doe.coding));
}

void RenameLevelsDialog::ApplyClick() {
    // The grid as typed; a cell outside the factors' levels is not applied.
    LevelGrid grid = LevelGridOf(ctx_.doe.coding);
    for (std::size_t j = 1; j < grid.size(); ++j)
        for (std::size_t l = 1; l < grid[j].size(); ++l) {
            // The widget counts from 0 and the level grid from 1: the name for grid[2][3] is read
            // from row 2, column 1. A cell without an item yields an empty name.
            const QTableWidgetItem* item =
                levelGrid_->item(static_cast<int>(l) - 1, static_cast<int>(j) - 1);
            grid[j][l] = item != nullptr ? item->text().toStdString() : std::string();
        }
    RenameLevels(ctx_.ws, ctx_.doe.coding, grid);
    // Must run before ResetClick, which reads the coding and would otherwise show the names from
    // before the change.
    ctx_.recalculate();
    ResetClick();
}

void RenameLevelsDialog::OkClick() {
    ApplyClick();
    hide();
}

} // namespace statrix
