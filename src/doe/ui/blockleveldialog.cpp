#include "doe/ui/blockleveldialog.h"

#include "doe/factorialediting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace statrix {

namespace {
const QColor kBlockedColour(255, 0, 0);
const QString kBlockSuffix = QStringLiteral(" Block");
} // namespace

BlockLevelDialog::BlockLevelDialog(DoeContext context, QWidget* parent)
    : DoeDialog(std::move(context), QStringLiteral("Block Level"), parent) {
    setObjectName(QStringLiteral("BlockLevel"));
    levelGrid_ = new QTableWidget(2, 2, this);
    levelGrid_->setObjectName(QStringLiteral("LevelGrid"));
    levelGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    levelGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(levelGrid_, &QTableWidget::cellClicked, this, &BlockLevelDialog::EditCell);
    blockChoice_ = new QComboBox(levelGrid_->viewport());
    blockChoice_->setObjectName(QStringLiteral("BlockChoice"));
    blockChoice_->setAutoFillBackground(true);
    blockChoice_->hide();
    connect(blockChoice_, &QComboBox::activated, this, &BlockLevelDialog::BlockChosen);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    connect(okButton_, &QPushButton::clicked, this, &BlockLevelDialog::OkClick);
    helpButton_ = new QPushButton(QStringLiteral("Help"), this);
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { OpenHelpPage("Block Levels.html"); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(helpButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levelGrid_);
    layout->addLayout(buttons);
    resize(480, 320);
}

void BlockLevelDialog::FillGrid() {
    blockChoice_->hide();
    const LevelGrid grid = LevelGridOf(ctx_.doe.coding);
    ShowLevelGrid(levelGrid_, grid);
    for (int j = 1; j < static_cast<int>(grid.size()); ++j)
        for (int l = 1; l < static_cast<int>(grid[static_cast<std::size_t>(j)].size()); ++l) {
            if (!ctx_.doe.blocked.IsBlocked(j, l)) continue;
            QTableWidgetItem* item = levelGrid_->item(l - 1, j - 1);
            item->setText(item->text() + kBlockSuffix);
            item->setBackground(kBlockedColour);
        }
}

void BlockLevelDialog::ColourChoice(bool blocked) {
    QPalette palette = blockChoice_->palette();
    palette.setColor(QPalette::Button, blocked ? kBlockedColour : QColor(Qt::white));
    palette.setColor(QPalette::Base, blocked ? kBlockedColour : QColor(Qt::white));
    blockChoice_->setPalette(palette);
}

void BlockLevelDialog::EditCell(int row, int column) {
    const int factor = column + 1;
    const int level = row + 1;
    const std::string& name = ctx_.doe.coding.LevelName(factor, level);
    if (level > LevelGridLevels || factor > ctx_.doe.coding.tableColumns ||
        level > ctx_.doe.coding.Count(factor)) {
        blockChoice_->hide();
        return;
    }
    editFactor_ = factor;
    editLevel_ = level;
    const bool blocked = ctx_.doe.blocked.IsBlocked(factor, level);
    blockChoice_->clear();
    blockChoice_->addItem(QString::fromStdString(name));
    blockChoice_->addItem(QString::fromStdString(name) + kBlockSuffix);
    blockChoice_->setCurrentIndex(blocked ? 1 : 0);
    ColourChoice(blocked);
    blockChoice_->setGeometry(
        levelGrid_->visualRect(levelGrid_->model()->index(row, column)).adjusted(0, -2, 0, 2));
    blockChoice_->show();
    blockChoice_->setFocus();
}

void BlockLevelDialog::BlockChosen(int index) {
    if (editFactor_ < 1 || editLevel_ < 1 || index < 0) return;
    const bool blocked = index == 1;
    ctx_.doe.blocked.SetBlocked(editFactor_, editLevel_, blocked);
    if (QTableWidgetItem* item = levelGrid_->item(editLevel_ - 1, editFactor_ - 1)) {
        item->setText(blockChoice_->itemText(index));
        item->setBackground(blocked ? kBlockedColour : QColor(Qt::white));
    }
    ColourChoice(blocked);
    ctx_.recalculate();
}

void BlockLevelDialog::OkClick() {
    blockChoice_->hide();
    ctx_.doe.blocked.CountBlocked();
    hide();
}

} // namespace statrix
