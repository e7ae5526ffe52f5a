/*
 * Builds a four-tab dialog for choosing an experimental design and applies the choice when Ok is
 * pressed. The catalogue tabs offer radio buttons whose index is the position of an entry in the
 * matching catalogue span, while the Full Factorial tab takes the number of levels of each factor
 * from an editable list. CheckLevels keeps that list in step with its own contents and the
 * replicate count, after edits and once during construction. OkClick turns the current tab's state
 * into an ArraySelection, hands it to ApplyArraySelection and then acts on the outcome: messages,
 * blocked levels, the replacement signal, and a recalculation or refresh.
 */
#include "doe/ui/arrayselectordialog.h"

#include "doe/arrayselector.h"
#include "doe/catalogue.h"
#include "platform/folders.h"
#include "widgets/radiogroup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace statrix {

namespace {

// The view need not end in a null character, so its length is passed along.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QStringList Captions(std::span<const CatalogueEntry> entries) {
    QStringList items;
    for (const CatalogueEntry& entry : entries) items << Text(entry.caption);
    return items;
}

// With ItemIsEnabled as the only flag the cell can be neither selected nor edited. The table that
// receives the item through setItem owns it.
QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// Zero and negative counts give an empty cell, so a catalogue row shows only the counts that apply
// to it.
QString CountText(int n) {
    return n > 0 ? QString::number(n) : QString();
}

// The entry chosen in `group`, or none.
const CatalogueEntry* Chosen(const RadioGroup* group, std::span<const CatalogueEntry> entries) {
    // The index is a position in `entries`, so the caller must pass the same catalogue the group's
    // captions came from. An index of -1, no button chosen, gives a null pointer.
    const int index = group->ItemIndex();
    return index >= 0 && index < static_cast<int>(entries.size())
               ? &entries[static_cast<std::size_t>(index)]
               : nullptr;
}

} // namespace

ArraySelectorDialog::ArraySelectorDialog(DoeContext context, std::function<void()> refresh,
                                         QWidget* parent)
    : DoeDialog(std::move(context), QStringLiteral("Array Selector"), parent),
      refresh_(std::move(refresh)) {
    setObjectName(QStringLiteral("ArraySelector"));
    tabs_ = new QTabWidget(this);
    // The tab positions are compared with Orthogonal, FullFactorial, PlackettBurman and
    // ResponseSurface elsewhere, so the order of these addTab calls must match those values.
    tabs_->addTab(MakeCataloguePage(orthogonalGroup_, orthogonalInfo_, Orthogonal),
                  QStringLiteral("Orthogonal"));
    tabs_->addTab(MakeFullFactorialPage(), QStringLiteral("Full Factorial"));
    tabs_->addTab(MakeCataloguePage(plackettBurmanGroup_, plackettBurmanInfo_, PlackettBurman),
                  QStringLiteral("Plackett Burman"));
    tabs_->addTab(MakeResponseSurfacePage(), QStringLiteral("Response Surface"));

    replicates_ = new QLineEdit(QStringLiteral("1"), this);
    replicates_->setObjectName(QStringLiteral("Replicates"));
    replicates_->setMaximumWidth(60);
    // textEdited fires for typing only, not for setText, so the reset at the end of OkClick starts
    // no check. The replicate count is an input of the level check, hence the new check while that
    // tab is in front.
    connect(replicates_, &QLineEdit::textEdited, this, [this] {
        if (tabs_->currentIndex() == FullFactorial) CheckLevels();
    });
    helpButton_ = new QPushButton(QStringLiteral("Help"), this);
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { OpenHelpPage(HelpPage::FactorialArray); });
    okButton_ = new QPushButton(QStringLiteral("Ok"), this);
    okButton_->setObjectName(QStringLiteral("Ok"));
    connect(okButton_, &QPushButton::clicked, this, &ArraySelectorDialog::OkClick);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Amount of replicates"), this));
    bottom->addWidget(replicates_);
    bottom->addStretch();
    bottom->addWidget(helpButton_);
    bottom->addWidget(okButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(bottom);
    resize(600, 470);
}

// `group` and `info` are references to the caller's member pointers and are set here, for OkClick
// to read the choice later. Any `which` other than Orthogonal builds the Plackett Burman page.
QWidget* ArraySelectorDialog::MakeCataloguePage(RadioGroup*& group, QTableWidget*& info,
                                                int which) {
    auto* page = new QWidget(this);
    const bool orthogonal = which == Orthogonal;
    const std::span<const CatalogueEntry> entries =
        orthogonal ? OrthogonalArrays() : PlackettBurmanDesigns();
    const std::span<const std::string_view> headings =
        orthogonal ? OrthogonalHeadings() : PlackettBurmanHeadings();
    group = new RadioGroup(orthogonal ? QStringLiteral("Orthogonal arrays")
                                      : QStringLiteral("Plackett Burman designs"),
                           Captions(entries), -1, 1, page);
    info =
        new QTableWidget(static_cast<int>(entries.size()), static_cast<int>(headings.size()), page);
    QStringList labels;
    for (std::string_view heading : headings) labels << Text(heading);
    info->setHorizontalHeaderLabels(labels);
    QStringList rowLabels;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const CatalogueEntry& entry = entries[static_cast<std::size_t>(i)];
        rowLabels << Text(entry.caption);
        // The order must follow the catalogue's headings, since column c shows values[c]. The
        // bound of 5 in the loop below keeps the index inside this array if there are more
        // headings.
        const int values[] = {entry.rows, entry.factors, entry.twoLevel, entry.threeLevel,
                              entry.fiveLevel};
        for (int c = 0; c < info->columnCount() && c < 5; ++c)
            info->setItem(i, c, ReadOnlyItem(CountText(values[c])));
    }
    info->setVerticalHeaderLabels(rowLabels);
    info->horizontalHeader()->setDefaultSectionSize(64);
    info->verticalHeader()->setDefaultSectionSize(20);
    info->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(info, 1);
    return page;
}

QWidget* ArraySelectorDialog::MakeFullFactorialPage() {
    auto* page = new QWidget(this);
    levelList_ = new QTableWidget(2, 2, page);
    levelList_->setObjectName(QStringLiteral("LevelList"));
    levelList_->setHorizontalHeaderLabels(
        {QStringLiteral("Factor"), QStringLiteral("Amount of Levels")});
    levelList_->verticalHeader()->hide();
    levelList_->horizontalHeader()->setDefaultSectionSize(110);
    levelList_->verticalHeader()->setDefaultSectionSize(20);
    levelList_->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    // Fills the first rows before cellChanged is connected. The constructor creates the replicates
    // field only after this page, which is why CheckLevels tests that pointer for null.
    CheckLevels();
    connect(levelList_, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (column == 1) CheckLevels();
    });
    // Enter ends the edit and moves on to the next factor.
    connect(levelList_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Enter closes the editor with SubmitModelCache; Escape and Tab give other hints
                // and keep their usual behaviour. The text is committed before this signal, so
                // CheckLevels has already resized the list when rowCount is read below.
                if (hint != QAbstractItemDelegate::SubmitModelCache) return;
                const int row = levelList_->currentRow() + 1;
                if (row < levelList_->rowCount()) levelList_->setCurrentCell(row, 1);
            });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Factor n is column n of the factorial table; "
                                                "an empty row leaves its column empty."),
                                 page));
    layout->addWidget(levelList_);
    return page;
}

QWidget* ArraySelectorDialog::MakeResponseSurfacePage() {
    auto* page = new QWidget(this);
    boxBehnkenGroup_ = new RadioGroup(QStringLiteral("Box-Behnken designs"),
                                      Captions(BoxBehnkenDesigns()), -1, 1, page);
    centralCompositeGroup_ = new RadioGroup(QStringLiteral("Central Composite designs"),
                                            Captions(CentralCompositeDesigns()), -1, 1, page);
    // At most one response surface design is chosen.
    connect(boxBehnkenGroup_, &RadioGroup::Clicked, this,
            [this] { centralCompositeGroup_->SetItemIndex(-1); });
    connect(centralCompositeGroup_, &RadioGroup::Clicked, this,
            [this] { boxBehnkenGroup_->SetItemIndex(-1); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boxBehnkenGroup_);
    layout->addWidget(centralCompositeGroup_);
    layout->addStretch();
    return page;
}

// Returns one trimmed text per row, with an empty string for a missing item, so index r stays
// factor r + 1 even when rows between are blank.
std::vector<std::string> ArraySelectorDialog::LevelTexts() const {
    std::vector<std::string> cells;
    for (int r = 0; r < levelList_->rowCount(); ++r) {
        const QTableWidgetItem* item = levelList_->item(r, 1);
        cells.push_back(item != nullptr ? item->text().trimmed().toStdString() : std::string());
    }
    return cells;
}

// Reads the level cells, has them checked against the replicate count, and rewrites the list from
// the result. A call that arrives while this is running returns at once.
void ArraySelectorDialog::CheckLevels() {
    if (checkingLevels_) return;
    checkingLevels_ = true;
    // A replicate count that cannot be parsed, such as a half-typed one, counts as 1 here without
    // a message; OkClick is where it is reported.
    std::string ignored;
    const int replicates =
        ParseReplicates(
            replicates_ != nullptr ? replicates_->text().toStdString() : std::string("1"), ignored)
            .value_or(1);
    std::vector<std::string> cells = LevelTexts();
    const LevelListCheck check = CheckLevelList(cells, replicates);
    {
        // Without the block, every setItem and setText below would emit cellChanged and call this
        // method again. The table's model is a separate object and is not blocked, so the view
        // still repaints.
        const QSignalBlocker block(levelList_);
        // The check counts the heading row, which the list shows as its header.
        levelList_->setRowCount(std::max(1, check.rowCount - 1));
        // With check.rowCount 4 the list has 3 rows, numbered 1 to 3. Rows beyond the end of
        // `cells` get an empty level cell.
        for (int r = 0; r < levelList_->rowCount(); ++r) {
            levelList_->setItem(r, 0, ReadOnlyItem(QString::number(r + 1)));
            const QString text = r < static_cast<int>(cells.size())
                                     ? QString::fromStdString(cells[static_cast<std::size_t>(r)])
                                     : QString();
            // An existing item is kept and changed only when its text differs, for instance when
            // trimming turned " 3 " into "3".
            QTableWidgetItem* item = levelList_->item(r, 1);
            if (item == nullptr)
                levelList_->setItem(r, 1, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    }
    checkingLevels_ = false;
    // Shown last, when the list has its final contents and its signals are active again.
    for (const std::string& message : check.messages) ShowMessage(message);
}

void ArraySelectorDialog::OkClick() {
    hide();
    std::string message;
    const std::optional<int> replicates =
        ParseReplicates(replicates_->text().toStdString(), message);
    // An unusable count ends the action before anything is applied, and the typed text stays in
    // the field.
    if (!replicates) {
        ShowMessage(message);
        return;
    }
    ArraySelection selection;
    switch (tabs_->currentIndex()) {
    case Orthogonal:
        selection.entry = Chosen(orthogonalGroup_, OrthogonalArrays());
        break;
    case PlackettBurman:
        selection.entry = Chosen(plackettBurmanGroup_, PlackettBurmanDesigns());
        break;
    case ResponseSurface:
        selection.entry = Chosen(boxBehnkenGroup_, BoxBehnkenDesigns());
        // The two groups clear each other, so at most one of these lookups finds an entry.
        if (selection.entry == nullptr)
            selection.entry = Chosen(centralCompositeGroup_, CentralCompositeDesigns());
        break;
    default:
        break;
    }
    // No entry means a full factorial, described by its levels. `cells` is a local copy here: only
    // the levels of the check are used, and the list on screen is not rewritten.
    if (selection.entry == nullptr) {
        std::vector<std::string> cells = LevelTexts();
        selection.levels = CheckLevelList(cells, *replicates).levels;
    }
    DesignReplacement replacement;
    replacement.confirm = [this](const std::string& question) {
        return ctx_.platform.messages.AskYesNo("Statrix", question);
    };
    // Passed by address, so ApplyArraySelection works on the context's own interactions rather
    // than a copy.
    replacement.interactions = &ctx_.doe.interactions;
    const SelectorOutcome outcome =
        ApplyArraySelection(ctx_.ws, arrayFolder_.empty() ? ProgramFolder() : arrayFolder_,
                            selection, *replicates, replacement);
    for (const std::string& text : outcome.messages) ShowMessage(text);
    // A new design's levels are not the ones that were blocked.
    if (outcome.recalculate) ctx_.doe.blocked.Clear();
    // Emitted after the old blocked levels are cleared but before the recalculation, so directly
    // connected receivers run ahead of the new results.
    if (outcome.designReplaced) emit DesignReplaced();
    // Either the recalculation or the refresh runs, not both. The refresh callback may be empty
    // and is tested; `recalculate` is called without a test, so the context must supply it.
    if (outcome.recalculate)
        ctx_.recalculate();
    else if (refresh_)
        refresh_();
    replicates_->setText(QStringLiteral("1"));
}

} // namespace statrix
