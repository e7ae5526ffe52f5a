/*
 * Lets the user block factor levels by picking from a drop-down list over a grid cell. The
 * delegate gets a cell's items from the first lambda in the constructor and passes the pick to
 * BlockChosen, which stores it in ctx_.doe.blocked, redraws that cell and queues a recalculation.
 * The lists read the coding and the blocked levels afresh at each opening, while the cell texts
 * change just in FillGrid and BlockChosen, so FillGrid has to run again after the coding changes.
 */
#include "doe/ui/blockleveldialog.h"

#include "doe/factorialediting.h"
#include "doe/ui/choicedelegate.h"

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
    levelGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    (new ChoiceDelegate(
         [this](int row, int column) {
             ChoiceDelegate::Choices choices;
             const int factor = column + 1;
             const int level = row + 1;
             const FactorCoding& coding = ctx_.doe.coding;
             // An empty choice keeps the list from opening. Count is asked last, once the factor
             // is known to lie within tableColumns. If factor 1 has 2 levels, grid row 2 means
             // level 3 and gets no list.
             if (level > LevelGridLevels || factor > coding.tableColumns ||
                 level > coding.Count(factor))
                 return choices;
             const QString name = QString::fromStdString(coding.LevelName(factor, level));
             choices.items << name << name + kBlockSuffix;
             const bool blocked = ctx_.doe.blocked.IsBlocked(factor, level);
             choices.current = blocked ? 1 : 0;
             choices.background = blocked ? kBlockedColour : QColor(Qt::white);
             return choices;
         },
         [this](int row, int column, int item) { BlockChosen(row, column, item); }, levelGrid_))
        ->Install(levelGrid_);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    connect(okButton_, &QPushButton::clicked, this, &BlockLevelDialog::OkClick);
    helpButton_ = new QPushButton(QStringLiteral("Help"), this);
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { OpenHelpPage(HelpPage::BlockLevels); });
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
    const LevelGrid grid = LevelGridOf(ctx_.doe.coding);
    ShowLevelGrid(levelGrid_, grid);
    // Both indexes start at 1, as factors and levels do; factor 2, level 3 is table item (2, 1).
    // ShowLevelGrid has to run first, because the suffix is appended to the text the item already
    // holds.
    for (int j = 1; j < static_cast<int>(grid.size()); ++j)
        for (int l = 1; l < static_cast<int>(grid[static_cast<std::size_t>(j)].size()); ++l) {
            if (!ctx_.doe.blocked.IsBlocked(j, l)) continue;
            QTableWidgetItem* item = levelGrid_->item(l - 1, j - 1);
            item->setText(item->text() + kBlockSuffix);
            item->setBackground(kBlockedColour);
        }
}

void BlockLevelDialog::BlockChosen(int row, int column, int item) {
    const int factor = column + 1;
    const int level = row + 1;
    const bool blocked = item == 1;
    // A list without a selection gives a negative item. That, or picking the state already stored,
    // ends here without a recalculation.
    if (item < 0 || ctx_.doe.blocked.IsBlocked(factor, level) == blocked) return;
    ctx_.doe.blocked.SetBlocked(factor, level, blocked);
    if (QTableWidgetItem* cell = levelGrid_->item(row, column)) {
        // The text is rebuilt from the coding, not from the cell, so switching back and forth
        // cannot pile up suffixes.
        const QString name = QString::fromStdString(ctx_.doe.coding.LevelName(factor, level));
        const QSignalBlocker block(levelGrid_);
        cell->setText(blocked ? name + kBlockSuffix : name);
        cell->setBackground(blocked ? kBlockedColour : QColor(Qt::white));
    }
    // This runs inside the delegate's commitData, before the list is closed; queuing lets the list
    // close before the recalculation starts.
    QMetaObject::invokeMethod(
        this, [this] { ctx_.recalculate(); }, Qt::QueuedConnection);
}

void BlockLevelDialog::OkClick() {
    ctx_.doe.blocked.CountBlocked();
    hide();
}

} // namespace statrix
