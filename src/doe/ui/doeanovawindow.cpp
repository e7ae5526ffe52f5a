/*
 * Shows the ANOVA text table as an editable grid and takes edits back into it. A calculation
 * writes table_, the grid is redrawn from it, and edits in three columns return through Choose and
 * EffectTyped. anova_ holds the rows last calculated and decides which grid rows accept a choice,
 * while table_ keeps the texts, pool marks and typed effects. Edits are queued until their editor
 * has closed, because FillGrid does nothing while one is open. An accepted edit marks the document
 * modified, runs the main recalculation and then redraws.
 */
#include "doe/ui/doeanovawindow.h"

#include "doe/ui/choicedelegate.h"
#include "doe/ui/resultgridview.h"
#include "workspace/modes.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace statrix {

namespace {

// The lists of the pool and level columns, and a line editor for the typed effect.
class AnovaDelegate : public ChoiceDelegate {
public:
    using TypedFunction = std::function<void(int row, const std::string& text)>;
    AnovaDelegate(ItemsFunction items, ChosenFunction chosen, TypedFunction typed, QObject* parent)
        : ChoiceDelegate(std::move(items), std::move(chosen), parent), typed_(std::move(typed)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Choices gives no items for the effect column, so the list delegate would open no editor
        // there; the standard line editor is asked for instead.
        if (index.column() == anova::Effect)
            return QStyledItemDelegate::createEditor(parent, option, index);
        return ChoiceDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The kind of editor decides, because ChoiceDelegate casts it to a QComboBox unchecked and
        // a line editor must never reach it.
        if (qobject_cast<QComboBox*>(editor) != nullptr)
            ChoiceDelegate::setEditorData(editor, index);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Neither branch writes to the grid's own model: the choice or text goes to the window,
        // and the cell shows it once FillGrid has copied it from table_.
        if (qobject_cast<QComboBox*>(editor) != nullptr)
            ChoiceDelegate::setModelData(editor, model, index);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            typed_(index.row(), line->text().toStdString());
    }

private:
    TypedFunction typed_;
};

} // namespace

// The window keeps a reference to `table`, which must outlive it. Construction calculates nothing:
// the closing FillGrid shows the table as it stands.
DoeAnovaWindow::DoeAnovaWindow(DoeContext context, TextGrid& table, QWidget* parent)
    : DoeDialog(std::move(context), QStringLiteral("Anova"), parent), table_(table) {
    setObjectName(QStringLiteral("doeAnovaWindow"));
    grid_ = new ResultGridView(this);
    grid_->setObjectName(QStringLiteral("anovaGrid"));
    grid_->SetEditableColumns(
        [](int c) { return c == anova::Pool || c == anova::Level || c == anova::Effect; });
    // CurrentChanged is left out on purpose: the currentCellChanged handler below opens the lists
    // for the pool and level columns alone, so moving onto an effect cell does not start an edit.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::SelectedClicked);
    grid_->setItemDelegate(new AnovaDelegate(
        [this](int row, int column) {
            ChoiceDelegate::Choices choices;
            // View rows count from 0 and the ANOVA rows of the table from 1, so view row 0 asks
            // for table row 1; columns are the same in both.
            choices.items = Choices(row + 1, column);
            const QString current =
                QString::fromStdString(std::string(table_.Cell(column, row + 1))).trimmed();
            // A text that matches no item gives -1, which becomes 0, the empty item. A pool cell
            // holding "p" gives 1.
            choices.current = std::max(0, static_cast<int>(choices.items.indexOf(current)));
            return choices;
        },
        [this](int row, int column, int item) {
            // The grid is refilled once the list has closed.
            QMetaObject::invokeMethod(
                this, [this, row, column, item] { Choose(row + 1, column, item); },
                Qt::QueuedConnection);
        },
        [this](int row, const std::string& text) {
            // Queued for the same reason as a choice. The text is captured by value, since the
            // call runs after the editor's line is gone.
            QMetaObject::invokeMethod(
                this, [this, row, text] { EffectTyped(row + 1, text); }, Qt::QueuedConnection);
        },
        grid_));
    // Selecting a pool or level cell opens its list over the cell.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if ((column == anova::Pool || column == anova::Level) &&
            !Choices(row + 1, column).isEmpty())
            grid_->edit(grid_->model()->index(row, column));
    });

    popup_ = new QMenu(this);
    popup_->addAction(QStringLiteral("&Copy"), this, &DoeAnovaWindow::CopyClick);
    popup_->addAction(QStringLiteral("Copy &inc legend"), this,
                      &DoeAnovaWindow::CopyWithLegendClick);
    popup_->addAction(QStringLiteral("&Pool"), this, &DoeAnovaWindow::PoolClick);
    popup_->addAction(QStringLiteral("&un Pool"), this, &DoeAnovaWindow::UnPoolClick);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->exec(grid_->viewport()->mapToGlobal(at)); });

    calculateButton_ = new QPushButton(QStringLiteral("Calculate"), this);
    calculateButton_->setObjectName(QStringLiteral("calculateButton"));
    connect(calculateButton_, &QPushButton::clicked, this, &DoeAnovaWindow::CalculateClick);
    helpButton_ = new QPushButton(QStringLiteral("Help"), this);
    helpButton_->setObjectName(QStringLiteral("helpButton"));
    connect(helpButton_, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::AnovaDoe); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(calculateButton_);
    buttons->addStretch();
    buttons->addWidget(helpButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    FillGrid();
    resize(760, 300);
}

void DoeAnovaWindow::Calculate() {
    // The order matters: the calculation reads the table before WriteDoeAnova writes to it, and
    // the revision is taken after the write. Taken earlier, it could differ from the one FillGrid
    // compares, and the p cells would lose their colours.
    anova_ = CalculateDoeAnovaOfTable(ReadDoeModel(ctx_.ws, ctx_.doe), ReadLevelGroups(ctx_.ws),
                                      table_, ctx_.ws.settings.decimals);
    marks_ = WriteDoeAnova(table_, anova_, ctx_.ws.settings.decimals);
    marksRevision_ = table_.Revision();
    FillGrid();
}

void DoeAnovaWindow::ShowAndCalculate() {
    Present();
    CalculateClick();
}

void DoeAnovaWindow::CalculateClick() {
    Calculate();
    FitWindow();
}

void DoeAnovaWindow::FillGrid() {
    // A list or editor open over a cell is left alone; its choice refills the grid.
    if (grid_->Editing()) return;
    // Remembered before ShowGrid refills the view, so that the user's place can be restored below.
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    // The colours of the p cells as written; a grid changed since (read from a document) is
    // judged on its texts.
    grid_->ShowGrid(table_, table_.Revision() == marksRevision_ ? marks_ : SignificanceMarks{});
    if (row >= 0 && row < grid_->rowCount()) {
        // Without the block, restoring a pool or level cell could emit currentCellChanged and open
        // its list again right after a choice.
        const QSignalBlocker block(grid_);
        grid_->setCurrentCell(row, column);
    }
}

// Adds up the layout: the grid, one spacing, the button row and the margins. With a content height
// of 240, margins of 9 and 9, a spacing of 6 and a button of 24, the window becomes 288 high.
void DoeAnovaWindow::FitWindow() {
    const QSize content = grid_->ContentSize();
    const QMargins margins = layout()->contentsMargins();
    resize(content.width() + margins.left() + margins.right(),
           content.height() + margins.top() + margins.bottom() + layout()->spacing() +
               calculateButton_->sizeHint().height());
}

// Callers set DocumentModified before calling this, so the recalculation already sees the document
// as changed.
void DoeAnovaWindow::EndEdit() {
    // The main window's recalculation ends the undo step of the changed mark or choice.
    if (ctx_.recalculate) ctx_.recalculate();
}

void DoeAnovaWindow::Recalculated() {
    // In a mode without DOE analysis the calculated rows are dropped, while the table's texts stay
    // and the grid is not redrawn.
    if (!ModeOf(ctx_.ws).runsDoeAnalysis) {
        anova_ = DoeAnova{};
        return;
    }
    // An open window follows the data it shows: every recalculation calculates it again, so a
    // shown Total or F is never one of data edited since.
    if (isVisible()) return Calculate();
    // A hidden window keeps what was last calculated until it is shown.
    TableReplaced();
}

// Unlike Calculate, this updates anova_ without writing it to table_, so results read from a
// document are kept as they were.
void DoeAnovaWindow::TableReplaced() {
    // The level lists and the rows that can be pooled follow the new level groups; the grid
    // shows the table as it stands.
    anova_ =
        ModeOf(ctx_.ws).runsDoeAnalysis
            ? CalculateDoeAnovaOfTable(ReadDoeModel(ctx_.ws, ctx_.doe), ReadLevelGroups(ctx_.ws),
                                       table_, ctx_.ws.settings.decimals)
            : DoeAnova{};
    if (isVisible()) FillGrid();
}

// Empties the entries in the table only; anova_ still describes the last design until the
// recalculation that follows.
void DoeAnovaWindow::DesignReplaced() {
    ClearAnovaEntries(table_);
    if (isVisible()) FillGrid();
}

QStringList DoeAnovaWindow::Choices(int row, int column) const {
    if (!IsModelRow(anova_, row)) return {};
    // The order is fixed: Choose takes item 1 as pooled and item 0 as not pooled.
    if (column == anova::Pool) return {QString(), QStringLiteral("p")};
    if (column != anova::Level) return {};
    QStringList items{QString()};
    const DoeAnovaRow& r = anova_.rows[static_cast<std::size_t>(row - 1)];
    // A row without hasSs or with df 0 keeps just the empty item. Its list still opens, as it is
    // not empty. Otherwise item 1 is r.levels[0], item 2 is r.levels[1] and so on.
    if (r.hasSs && r.df > 0)
        for (const AnovaLevel& level : r.levels)
            items << QString::fromStdString(AnovaLevelItem(level, ctx_.ws.settings.decimals));
    return items;
}

void DoeAnovaWindow::Choose(int row, int column, int item) {
    if (!IsModelRow(anova_, row)) return;
    if (column == anova::Pool) {
        // When SetPoolMark reports false, no undo step is made and the document is not marked
        // modified; the grid is just redrawn.
        if (!SetPoolMark(table_, row, item == 1)) return FillGrid();
        ctx_.ws.status.DocumentModified = true;
        EndEdit();
        CalculateClick();
    } else if (column == anova::Level) {
        if (ChooseAnovaLevel(table_, anova_, row, item, ctx_.ws.settings.decimals)) {
            ctx_.ws.status.DocumentModified = true;
            EndEdit();
        }
        // Runs even when the choice was not taken, so that the cell shows the table's text again.
        // Unlike pooling, it leaves the window's size alone.
        Calculate();
    }
}

void DoeAnovaWindow::EffectTyped(int row, const std::string& text) {
    // Only factor and interaction rows take an effect; "Total" shows the prediction.
    if (EnterEffect(table_, anova_, row, text)) {
        ctx_.ws.status.DocumentModified = true;
        EndEdit();
    }
    // Also runs after a refused entry, so the cell goes on showing what the table holds.
    FillGrid();
}

void DoeAnovaWindow::CopyClick() {
    ctx_.platform.clipboard.SetText(CopyGridRange(table_, grid_->SelectedRange()));
}

void DoeAnovaWindow::CopyWithLegendClick() {
    ctx_.platform.clipboard.SetText(CopyGridRangeWithLegend(table_, grid_->SelectedRange()));
}

void DoeAnovaWindow::SetPool(bool pooled) {
    // The selected range is already in table rows, so no 1 is added as in the delegate's
    // callbacks. Only the top row counts: with rows 3 to 5 selected, row 3 is pooled.
    const int row = grid_->SelectedRange().top;
    if (!IsModelRow(anova_, row)) return;
    SetPoolMark(table_, row, pooled);
    ctx_.ws.status.DocumentModified = true;
    EndEdit();
    CalculateClick();
}

void DoeAnovaWindow::PoolClick() {
    SetPool(true);
}

void DoeAnovaWindow::UnPoolClick() {
    SetPool(false);
}

} // namespace statrix
