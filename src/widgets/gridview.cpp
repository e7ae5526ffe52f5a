// The view of one TextGrid.
#include "widgets/gridview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace statrix {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    painter->save();
    painter->fillRect(rect, QColor(240, 240, 240));
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(Qt::black);
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // A caption wider than its narrow label column (the factorial table's "Name" in 32 pixels)
    // is drawn a little smaller rather than cut off.
    const QRect area = rect.adjusted(2, 0, -2, 0);
    QFont font = painter->font();
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    while (size > 8 && QFontMetrics(font).horizontalAdvance(text) > area.width())
        font.setPixelSize(--size);
    painter->setFont(font);
    painter->drawText(area, (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text);
    painter->restore();
}

GridView::GridView(TextGridModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(model);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(model->Editable()
                        ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::DoubleClicked
                        : QAbstractItemView::NoEditTriggers);
    setGridStyle(Qt::SolidLine);
    // Every row has the same height, so scrolling through 10000 rows never measures contents.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int newSize) {
                if (applyingWidths_) return;
                const int width = std::max(newSize, minimumWidth_);
                model_->Grid().SetColWidth(model_->GridCol(section), width);
                emit ColumnResized(model_->GridCol(section), width);
            });
    // The corner cell shows the grid's cell (0, 0) where both a header row and column exist.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(this);
    connect(model, &TextGridModel::Refreshed, this, &GridView::SyncFromGrid);
    connect(model, &QAbstractItemModel::modelReset, this, &GridView::SyncFromGrid);
    SyncFromGrid();
}

void GridView::SetUserResizable(bool resizable, int minimum) {
    minimumWidth_ = minimum;
    horizontalHeader()->setSectionResizeMode(resizable ? QHeaderView::Interactive
                                                       : QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(std::max(1, minimum));
}

void GridView::SyncFromGrid() {
    const TextGrid& grid = model_->Grid();
    applyingWidths_ = true;
    const int rowHeight = std::max(1, grid.DefaultRowHeight());
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setVisible(model_->FixedRows() > 0);
    horizontalHeader()->setFixedHeight(rowHeight + 1);
    verticalHeader()->setVisible(model_->FixedCols() > 0);
    if (model_->FixedCols() > 0) verticalHeader()->setFixedWidth(grid.ColWidth(0));
    for (int section = 0; section < model_->columnCount(); ++section) {
        const int width = grid.ColWidth(model_->GridCol(section));
        if (horizontalHeader()->sectionSize(section) != width)
            horizontalHeader()->resizeSection(section, width);
    }
    applyingWidths_ = false;
}

int GridView::LeftCol() const {
    return model_->GridCol(horizontalScrollBar()->value());
}

GridView::ColumnInView GridView::FirstColumnInView() const {
    const int section = columnAt(0);
    if (section < 0) return {LeftCol(), 0};
    return {model_->GridCol(section), std::max(0, -columnViewportPosition(section))};
}

void GridView::SetLeftCol(int gridCol) {
    horizontalScrollBar()->setValue(std::max(0, gridCol - model_->FixedCols()));
}

int GridView::TopRow() const {
    return model_->GridRow(verticalScrollBar()->value());
}

void GridView::SetTopRow(int gridRow) {
    verticalScrollBar()->setValue(std::max(0, gridRow - model_->FixedRows()));
}

int GridView::CurrentCol() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? model_->GridCol(current.column()) : -1;
}

int GridView::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? model_->GridRow(current.row()) : -1;
}

void GridView::SetCurrentCell(int gridCol, int gridRow) {
    const QModelIndex index = model_->IndexOfCell(gridCol, gridRow);
    if (index.isValid()) setCurrentIndex(index);
}

void GridView::CommitEdit() {
    if (editor_ == nullptr) return;
    QWidget* editor = editor_;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::SelectCells(int left, int top, int right, int bottom) {
    const QModelIndex first = model_->IndexOfCell(left, top);
    const QModelIndex last = model_->IndexOfCell(right, bottom);
    if (!first.isValid() || !last.isValid() || selectionModel() == nullptr) return;
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void GridView::MoveDown() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const int row = std::min(current.row() + 1, model_->rowCount() - 1);
    setCurrentIndex(model_->index(row, current.column()));
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState) {
        MoveDown();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// A view repaints itself whole, frame, headers and scroll bars, when it gains or loses the
// focus. Its cells, frame and headers look the same either way (the delegates draw selected cells
// in their own colours), so the focus going to one of its cell editors and coming back from it,
// at every cell typed, repaints nothing but what the editor itself changes.
void GridView::focusOutEvent(QFocusEvent* event) {
    const QWidget* next = QApplication::focusWidget();
    if (next != nullptr && next != this && isAncestorOf(next)) {
        focusInEditor_ = true;
        event->accept();
        return;
    }
    focusInEditor_ = false;
    QTableView::focusOutEvent(event);
}

void GridView::focusInEvent(QFocusEvent* event) {
    if (focusInEditor_) {
        focusInEditor_ = false;
        // What the item view does on gaining the focus with a current cell, but the repaint.
        const QModelIndex current = currentIndex();
        setAttribute(Qt::WA_InputMethodEnabled,
                     current.isValid() && (current.flags() & Qt::ItemIsEditable));
        event->accept();
        return;
    }
    QTableView::focusInEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    emit Pressed();
    QTableView::mousePressEvent(event);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    if (state() == QAbstractItemView::EditingState) {
        QWidget* editor = indexWidget(index);
        if (editor != nullptr && editor != editor_) {
            editor_ = editor;
            editStartedByTyping_ = trigger == QAbstractItemView::AnyKeyPressed;
            editor->installEventFilter(this);
        }
    }
    return true;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && qobject_cast<QAbstractButton*>(watched) != nullptr &&
        watched->parent() == this) {
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        const QRect rect = corner->rect();
        painter.fillRect(rect, QColor(240, 240, 240));
        painter.setPen(QColor(160, 160, 160));
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.setPen(Qt::black);
        painter.setFont(font());
        painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(std::string(model_->Grid().Cell(0, 0))));
        return true;
    }
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool vertical = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        const bool sideways = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Enter ends the edit here and now. The item delegate would end it through a queued
            // call, which runs only after every key already waiting: keys typed quickly, or
            // while a recalculation ran, would then all go into this cell.
            QWidget* editor = editor_;
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
        if (key->modifiers() == Qt::NoModifier &&
            (vertical || (sideways && editStartedByTyping_))) {
            // The arrow keys end typing into a cell and move the current cell, as in a sheet.
            QWidget* editor = editor_;
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            QKeyEvent move(QEvent::KeyPress, key->key(), Qt::NoModifier);
            QTableView::keyPressEvent(&move);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor == editor_) editor_ = nullptr;
    // The keys that follow go to the window's focus widget as each is handled. The view gives
    // the focus back to itself only when the editor has the application's focus, which an
    // inactive window's editor has not; a key would then reach the closed editor and be lost.
    QWidget* focus = window()->focusWidget();
    const bool editorHadFocus =
        focus != nullptr && (focus == editor || editor->isAncestorOf(focus));
    QTableView::closeEditor(editor, hint);
    if (editorHadFocus && window()->focusWidget() != this) setFocus();
    if (hint != QAbstractItemDelegate::RevertModelCache) emit EditCommitted();
    // The delegate ends an edit with SubmitModelCache when Enter was pressed.
    if (hint == QAbstractItemDelegate::SubmitModelCache) MoveDown();
}

CellRect SelectedCells(const QTableView& view, const TextGridModel& model) {
    const QItemSelectionModel* selection = view.selectionModel();
    if (selection != nullptr && selection->hasSelection()) {
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        for (const QItemSelectionRange& range : selection->selection()) {
            left = std::min(left, range.left());
            top = std::min(top, range.top());
            right = std::max(right, range.right());
            bottom = std::max(bottom, range.bottom());
        }
        return {model.GridCol(left), model.GridRow(top), model.GridCol(right),
                model.GridRow(bottom)};
    }
    const QModelIndex current = view.currentIndex();
    if (!current.isValid()) return {};
    const int col = model.GridCol(current.column());
    const int row = model.GridRow(current.row());
    return {col, row, col, row};
}

} // namespace statrix
