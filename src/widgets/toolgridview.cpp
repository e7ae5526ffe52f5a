// ToolGridView: a result grid with colours and its copy popup menu.
#include "widgets/toolgridview.h"

#include "workspace/clipboardtext.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>
#include <climits>

namespace statrix {

// Fills a table widget from a ToolGrid and turns the selected block into clipboard text. Show
// keeps its own copy of the grid, and SelectedText reads that copy, not the items, so table
// positions must keep matching grid positions: item (r, c) is grid cell (c, r). Both copy commands
// go through SelectedText and differ only in its legend flag.
QColor CellBackground(tools::CellColour colour) {
    switch (colour) {
    case tools::CellColour::Significant:
        return {255, 255, 0};
    case tools::CellColour::NotSignificant:
        return {0, 128, 128};
    case tools::CellColour::SmallSample:
        return {255, 128, 0};
    case tools::CellColour::None:
        break;
    }
    return Qt::white;
}

QColor CellForeground(tools::CellColour colour) {
    return colour == tools::CellColour::NotSignificant ? QColor(Qt::white) : QColor(Qt::black);
}

ToolGridView::ToolGridView(Platform& platform, QWidget* parent)
    : QTableWidget(parent), platform_(platform) {
    // Row 0 and column 0 of the grid are shown as ordinary items, so Qt's own headers would only
    // add a second set.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setDefaultSectionSize(64);
    setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: #c0c0c0; }"
                       "QTableWidget::item:selected { background: navy; color: white; }"));

    auto* menu = new QMenu(this);
    QAction* copy = menu->addAction(QStringLiteral("&Copy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The shortcut fires only while this view has the focus; for that the action must belong to
    // the view as well as to the menu, hence addAction(copy).
    copy->setShortcutContext(Qt::WidgetShortcut);
    addAction(copy);
    connect(copy, &QAction::triggered, this, &ToolGridView::Copy);
    QAction* legend = menu->addAction(QStringLiteral("Copy &inc legend"));
    legend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    legend->setShortcutContext(Qt::WidgetShortcut);
    addAction(legend);
    connect(legend, &QAction::triggered, this, &ToolGridView::CopyIncLegend);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport does the
    // mapping.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(viewport()->mapToGlobal(pos)); });
}

void ToolGridView::Show(const tools::ToolGrid& grid) {
    grid_ = grid;
    clearContents();
    setColumnCount(grid.ColCount());
    setRowCount(grid.RowCount());
    QFont bold = font();
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(std::string(grid.Cell(c, r))));
            const bool fixed = r == 0 || c == 0 || grid.IsHeadingRow(r);
            const tools::CellColour colour = grid.Colour(c, r);
            // Grey is only for fixed cells without a colour of their own; a coloured heading keeps
            // its colour.
            if (fixed && colour == tools::CellColour::None) {
                item->setBackground(QColor(240, 240, 240));
            } else {
                item->setBackground(CellBackground(colour));
                item->setForeground(CellForeground(colour));
            }
            if (c >= 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            setItem(r, c, item);
        }
    // Every column as wide as its widest text, so no label or number is cut.
    resizeColumnsToContents();
    // Adds 6 pixels, then applies a minimum: a fitted width of 40 becomes 48 in a number column
    // but 90 in column 0.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, std::max(columnWidth(c) + 6, c == 0 ? 90 : 48));
}

// Takes the rectangle around all selected ranges; the result is empty when nothing is selected.
std::string ToolGridView::SelectedText(bool legend) const {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        left = std::min(left, range.leftColumn());
        top = std::min(top, range.topRow());
        right = std::max(right, range.rightColumn());
        bottom = std::max(bottom, range.bottomRow());
    }
    if (right < 0) return {};
    ClipboardTextWriter out;
    // With the legend, column 0 already leads each line as the label, so a selection of columns 0
    // to 2 writes the label, then columns 1 and 2.
    const int first = legend ? std::max(left, 1) : left;
    if (legend) {
        // The heading line: a tab and the heading over each selected column, taken from the
        // nearest heading row above the block (the regression's ANOVA rows have their own).
        out.Cell("");
        for (int c = first; c <= right; ++c)
            out.Cell(top == 0 ? grid_.Cell(c, 0) : grid_.HeadingOver(c, top));
        out.EndLine();
    }
    for (int r = top; r <= bottom; ++r) {
        if (legend) out.Cell(grid_.Cell(0, r));
        for (int c = first; c <= right; ++c) out.Cell(grid_.Cell(c, r));
        out.EndLine();
    }
    return out.Take();
}

void ToolGridView::Copy() {
    const std::string text = SelectedText(false);
    // Even one blank selected cell gives a CR LF, so empty text means no selection, and the
    // clipboard keeps its content.
    if (!text.empty()) platform_.clipboard.SetText(text);
}

void ToolGridView::CopyIncLegend() {
    const std::string text = SelectedText(true);
    if (!text.empty()) platform_.clipboard.SetText(text);
}

} // namespace statrix
