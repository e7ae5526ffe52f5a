/*
 * Edits the interaction list in ctx_.doe.interactions through a grid with a drop-down list for its
 * cells. The delegate fetches a cell's choices and reports the pick to FactorChosen, which changes
 * the list, marks the document modified and queues a recalculation. The grid is then refilled from
 * the list, so it is a view and the list is the state. An item travels as an index into
 * FactorChoices(ctx_.doe.coding), so the lookup in FactorChosen has to see the same order as the
 * delegate did.
 */
#include "doe/ui/interactionsdialog.h"

#include "doe/ui/choicedelegate.h"
#include "factorial/doelimits.h"
#include "factorial/interactions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace statrix {

namespace {

// Grid column c shows the name of factor c + 1 of a row; choosing one sets its factor column too.
struct ChoiceColumn {
    // Pointers to members, so that one index selects a matching pair of fields: with index 1,
    // row.*name is name2 and row.*column is column2.
    std::string InteractionRow::*name;
    int InteractionRow::*column;
};
constexpr ChoiceColumn kChoiceColumns[] = {
    {&InteractionRow::name1, &InteractionRow::column1},
    {&InteractionRow::name2, &InteractionRow::column2},
};

} // namespace

InteractionsDialog::InteractionsDialog(DoeContext context, QWidget* parent)
    : DoeDialog(std::move(context), QStringLiteral("Interactions"), parent) {
    setObjectName(QStringLiteral("Interactions"));
    interactionGrid_ = new QTableWidget(2, 2, this);
    interactionGrid_->setObjectName(QStringLiteral("InteractionGrid"));
    interactionGrid_->setHorizontalHeaderLabels(
        {QStringLiteral("Interaction 1"), QStringLiteral("Interaction 2")});
    interactionGrid_->horizontalHeader()->setDefaultSectionSize(120);
    interactionGrid_->verticalHeader()->setDefaultSectionSize(20);
    interactionGrid_->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    interactionGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    (new ChoiceDelegate(
         [this](int row, int column) {
             ChoiceDelegate::Choices choices;
             if (row >= MaxInteractionRows) return choices;
             const QTableWidgetItem* item = interactionGrid_->item(row, column);
             const QString current = item != nullptr ? item->text() : QString();
             for (const FactorChoice& choice : FactorChoices(ctx_.doe.coding)) {
                 const QString name = QString::fromStdString(choice.name);
                 // The size is taken before the name is appended, so it is the index this name is
                 // about to get. The choice with column 0 stands for no factor and is not matched,
                 // which leaves current at its initial value for an empty cell.
                 if (choice.column > 0 && name == current) choices.current = choices.items.size();
                 choices.items << name;
             }
             return choices;
         },
         [this](int row, int column, int item) { FactorChosen(row, column, item); },
         interactionGrid_))
        ->Install(interactionGrid_);

    helpButton_ = new QPushButton(QStringLiteral("Help"), this);
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { OpenHelpPage(HelpPage::Interactions); });
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OK"));
    connect(okButton_, &QPushButton::clicked, this, &InteractionsDialog::OkClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(helpButton_);
    buttons->addWidget(okButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(interactionGrid_);
    layout->addLayout(buttons);
    resize(320, 360);
}

void InteractionsDialog::showEvent(QShowEvent* event) {
    DoeDialog::showEvent(event);
    FillGrid();
}

void InteractionsDialog::Recalculated() {
    // A hidden window is not refilled; showEvent brings the grid up to date when it opens.
    if (isVisible()) FillGrid();
}

void InteractionsDialog::FillGrid() {
    // A list open over a cell is left alone; the choice refills the grid when it closes.
    if (interactionGrid_->indexWidget(interactionGrid_->currentIndex()) != nullptr) return;
    const InteractionList& list = ctx_.doe.interactions;
    // The row count includes one row that is not shown here, so 1 is taken off after capping,
    // which leaves at most MaxInteractionRows. A count of 1 gives 0 and is raised to 1 below, so
    // there is a cell to choose in even when the list is empty.
    const int rows = std::min(InteractionGridRowCount(list), MaxInteractionRows + 1) - 1;
    interactionGrid_->setRowCount(std::max(1, rows));
    QStringList numbers;
    for (int r = 0; r < interactionGrid_->rowCount(); ++r) {
        // The grid may have more rows than the list. The flag guards the access to list.rows below
        // and leaves such rows blank and uncoloured.
        const bool stored = r < static_cast<int>(list.rows.size());
        const auto texts = InteractionGridTexts(list, r);
        numbers << (texts[0].empty() ? QString() : QString::fromStdString(texts[0]));
        const bool aliased = stored && ctx_.doe.marks.Interaction(r);
        for (int c = 0; c < 2; ++c) {
            const std::string name = stored ? list.rows[static_cast<std::size_t>(r)].*
                                                  kChoiceColumns[static_cast<std::size_t>(c)].name
                                            : std::string();
            // A new item for each cell also drops the old background, so a row that is no longer
            // aliased loses its colour. The table owns the item and deletes the one it replaces.
            auto* item = new QTableWidgetItem(QString::fromStdString(name));
            if (aliased) item->setBackground(QColor(255, 0, 255));
            interactionGrid_->setItem(r, c, item);
        }
    }
    interactionGrid_->setVerticalHeaderLabels(numbers);
}

void InteractionsDialog::FactorChosen(int row, int column, int item) {
    const std::vector<FactorChoice> choices = FactorChoices(ctx_.doe.coding);
    // The choices are built anew here, so the index from the editor is checked against their
    // present number before it is used.
    if (row < 0 || row >= MaxInteractionRows || item < 0 ||
        item >= static_cast<int>(choices.size()))
        return;
    InteractionList& list = ctx_.doe.interactions;
    const FactorChoice& choice = choices[static_cast<std::size_t>(item)];
    const ChoiceColumn& chosen = kChoiceColumns[column == 0 ? 0 : 1];
    if (row < static_cast<int>(list.rows.size())) {
        const InteractionRow& old = list.rows[static_cast<std::size_t>(row)];
        // Name and column must both agree. The same name at a different column is a real change
        // and is stored.
        if (old.*chosen.name == choice.name && old.*chosen.column == choice.column)
            return; // the edit ended without a new choice
    } else if (choice.column == 0) {
        // Choosing no factor in a row the list does not have yet would only add a blank row, so
        // nothing is stored.
        return;
    }
    // The list grows as far as the chosen row: with one stored row, a choice in row 3 resizes it
    // to four and leaves rows 1 and 2 blank. Only blank rows at the end are removed below, so such
    // gaps keep their place.
    if (static_cast<int>(list.rows.size()) <= row)
        list.rows.resize(static_cast<std::size_t>(row) + 1);
    // This reference is taken after the resize, which may move the rows in memory.
    InteractionRow& changed = list.rows[static_cast<std::size_t>(row)];
    changed.*chosen.name = choice.name;
    changed.*chosen.column = choice.column;
    // Trailing rows without a name are no part of the list.
    while (!list.rows.empty() && list.rows.back().name1.empty() && list.rows.back().name2.empty())
        list.rows.pop_back();
    // Reached only past the early returns, so opening a list and closing it without a new choice
    // leaves the document unmodified.
    ctx_.ws.status.DocumentModified = true;
    // The grid is refilled once the editor has closed.
    QMetaObject::invokeMethod(
        this, [this] { ctx_.recalculate(); }, Qt::QueuedConnection);
}

void InteractionsDialog::OkClick() {
    // Hiding first makes Recalculated skip the grid, which would otherwise be refilled just before
    // it disappears.
    hide();
    ctx_.recalculate();
}

} // namespace statrix
