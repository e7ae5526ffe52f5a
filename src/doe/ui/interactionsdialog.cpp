#include "doe/ui/interactionsdialog.h"

#include "doe/doelimits.h"
#include "doe/interactions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace statrix {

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
    interactionGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    interactionGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(interactionGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (!filling_) EditCell(row, column);
    });
    connect(interactionGrid_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { EditCell(row, column); });

    factorChoice_ = new QComboBox(interactionGrid_->viewport());
    factorChoice_->setObjectName(QStringLiteral("FactorChoice"));
    factorChoice_->hide();
    connect(factorChoice_, &QComboBox::activated, this, &InteractionsDialog::FactorChosen);

    helpButton_ = new QPushButton(QStringLiteral("Help"), this);
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { OpenHelpPage("Interactions.html"); });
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
    if (isVisible()) FillGrid();
}

void InteractionsDialog::FillGrid() {
    filling_ = true;
    const InteractionList& list = ctx_.doe.interactions;
    const int rows = std::min(InteractionGridRowCount(list), MaxInteractionRows + 1) - 1;
    interactionGrid_->setRowCount(std::max(1, rows));
    QStringList numbers;
    for (int r = 0; r < interactionGrid_->rowCount(); ++r) {
        const bool stored = r < static_cast<int>(list.rows.size());
        const auto texts = InteractionGridTexts(list, r);
        numbers << (texts[0].empty() ? QString() : QString::fromStdString(texts[0]));
        const bool aliased = stored && ctx_.doe.marks.Interaction(r);
        for (int c = 0; c < 2; ++c) {
            const std::string name = stored
                                         ? (c == 0 ? list.rows[static_cast<std::size_t>(r)].name1
                                                   : list.rows[static_cast<std::size_t>(r)].name2)
                                         : std::string();
            auto* item = new QTableWidgetItem(QString::fromStdString(name));
            if (aliased) item->setBackground(QColor(255, 0, 255));
            interactionGrid_->setItem(r, c, item);
        }
    }
    interactionGrid_->setVerticalHeaderLabels(numbers);
    filling_ = false;
}

void InteractionsDialog::EditCell(int row, int column) {
    if (row < 0 || column < 0 || column > 1 || row >= MaxInteractionRows) {
        factorChoice_->hide();
        return;
    }
    editRow_ = row;
    editColumn_ = column;
    const std::vector<FactorChoice> choices = FactorChoices(ctx_.doe.coding);
    const QTableWidgetItem* item = interactionGrid_->item(row, column);
    const QString current = item != nullptr ? item->text() : QString();
    factorChoice_->clear();
    int chosen = 0;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const QString name = QString::fromStdString(choices[i].name);
        factorChoice_->addItem(name, choices[i].column);
        if (i > 0 && name == current) chosen = static_cast<int>(i);
    }
    factorChoice_->setCurrentIndex(chosen);
    const QRect cell = interactionGrid_->visualRect(interactionGrid_->model()->index(row, column));
    factorChoice_->setGeometry(cell.adjusted(0, -2, 0, 2));
    factorChoice_->show();
    factorChoice_->setFocus();
}

void InteractionsDialog::FactorChosen(int index) {
    factorChoice_->hide();
    if (editRow_ < 0 || editRow_ >= MaxInteractionRows || index < 0) return;
    InteractionList& list = ctx_.doe.interactions;
    if (static_cast<int>(list.rows.size()) <= editRow_)
        list.rows.resize(static_cast<std::size_t>(editRow_) + 1);
    InteractionRow& row = list.rows[static_cast<std::size_t>(editRow_)];
    const std::string name =
        index == 0 ? std::string() : factorChoice_->itemText(index).toStdString();
    const int column = factorChoice_->itemData(index).toInt();
    if (editColumn_ == 0) {
        row.name1 = name;
        row.fields[interaction::Column1] = column;
    } else {
        row.name2 = name;
        row.fields[interaction::Column2] = column;
    }
    // Trailing rows without a name are no part of the list.
    while (!list.rows.empty() && list.rows.back().name1.empty() && list.rows.back().name2.empty())
        list.rows.pop_back();
    ctx_.ws.DocumentModified = true;
    ctx_.recalculate();
    FillGrid();
}

void InteractionsDialog::OkClick() {
    factorChoice_->hide();
    hide();
    ctx_.recalculate();
}

} // namespace statrix
