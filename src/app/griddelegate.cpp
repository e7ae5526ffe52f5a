// Draws the cells of a grid view.
#include "app/griddelegate.h"

#include "widgets/textgridmodel.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

#include <algorithm>

namespace statrix {

namespace {

QColor ToQColor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

QFont FontThatFits(const QFont& font, const QString& text, int width) {
    const QFontMetrics metrics(font);
    // Measuring is the costly part of drawing: a text that fits even in the widest characters
    // is not measured.
    if (text.size() * metrics.maxWidth() <= width) return font;
    const int natural = metrics.horizontalAdvance(text);
    if (natural <= width || natural <= 0) return font;
    // Down to 70 % of the size, where digits still read; a smaller face would be no gain.
    QFont smaller = font;
    const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    const qreal least = 0.7 * size;
    for (qreal step = size * width / natural; step >= least; step -= 0.5) {
        if (font.pixelSize() > 0)
            smaller.setPixelSize(std::max(1, static_cast<int>(step)));
        else
            smaller.setPointSizeF(step);
        if (QFontMetrics(smaller).horizontalAdvance(text) <= width) return smaller;
    }
    if (font.pixelSize() > 0)
        smaller.setPixelSize(std::max(1, static_cast<int>(least)));
    else
        smaller.setPointSizeF(least);
    return smaller;
}

GridDelegate::GridDelegate(const TextGridModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const int col = model_->GridCol(index.column());
    const int row = model_->GridRow(index.row());
    const CellStyle style = style_ ? style_(col, row) : CellStyle{};
    const bool selected = (option.state & QStyle::State_Selected) != 0;

    QColor background = ToQColor(style.background);
    QColor foreground = ToQColor(style.text);
    if (selected) {
        background = style.marked ? QColor(0, 0, 255) : QColor(0, 0, 128);
        foreground = Qt::white;
    }
    painter->fillRect(option.rect, background);

    const std::string cell(model_->Grid().Cell(col, row));
    if (cell.empty()) return;
    const QString text =
        QString::fromStdString(text_ ? text_(col, row, cell, option.rect.width()) : cell);
    painter->save();
    painter->setPen(foreground);
    const QRect area = option.rect.adjusted(2, 0, -2, 0);
    bool right = rightAlignedCells_ ? rightAlignedCells_(col, row) : rightAligned_;
    // A right-aligned text too wide for its cell would lose its start, a number its leading
    // digits: it is drawn smaller, and if even that does not fit, from its start. A left-aligned
    // text keeps its start and is cut at the end, as before.
    const QFont font = right ? FontThatFits(option.font, text, area.width()) : option.font;
    painter->setFont(font);
    if (right && QFontMetrics(font).horizontalAdvance(text) > area.width()) right = false;
    const Qt::Alignment align = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    painter->drawText(area, align, text);
    painter->restore();
}

void GridDelegate::FollowChanges(QTableView* view) {
    auto* model = const_cast<TextGridModel*>(model_);
    model->SetRefreshByColumns(true);
    connect(model, &TextGridModel::Refreshed, view, [this, view] { UpdateChangedLooks(view); });
}

std::uint64_t GridDelegate::LookKey(int col, int row) const {
    const CellStyle style = style_ ? style_(col, row) : CellStyle{};
    const bool right = rightAlignedCells_ ? rightAlignedCells_(col, row) : rightAligned_;
    auto rgb = [](const Rgb& c) {
        return static_cast<std::uint64_t>(c.r & 0xFF) << 16 |
               static_cast<std::uint64_t>(c.g & 0xFF) << 8 | static_cast<std::uint64_t>(c.b & 0xFF);
    };
    return rgb(style.background) | rgb(style.text) << 24 |
           static_cast<std::uint64_t>(style.marked) << 48 | static_cast<std::uint64_t>(right) << 49;
}

void GridDelegate::UpdateChangedLooks(QTableView* view) {
    const QWidget* viewport = view->viewport();
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    int top = view->rowAt(0);
    int left = view->columnAt(0);
    if (!view->isVisible() || top < 0 || left < 0) {
        // Nothing in view: every cell is new when it shows.
        lookRows_ = lookCols_ = 0;
        return;
    }
    int bottom = view->rowAt(viewport->height() - 1);
    int right = view->columnAt(viewport->width() - 1);
    if (bottom < 0) bottom = rows - 1;
    if (right < 0) right = cols - 1;
    const int newRows = bottom - top + 1;
    const int newCols = right - left + 1;
    std::vector<std::uint64_t> looks(static_cast<size_t>(newRows) * newCols);
    std::vector<QModelIndex> changed;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const std::uint64_t key = LookKey(model_->GridCol(c), model_->GridRow(r));
            looks[static_cast<size_t>(r - top) * newCols + (c - left)] = key;
            const bool seen = r >= lookTop_ && r < lookTop_ + lookRows_ && c >= lookLeft_ &&
                              c < lookLeft_ + lookCols_;
            if (!seen ||
                looks_[static_cast<size_t>(r - lookTop_) * lookCols_ + (c - lookLeft_)] != key)
                changed.push_back(model_->index(r, c));
        }
    looks_ = std::move(looks);
    lookTop_ = top;
    lookLeft_ = left;
    lookRows_ = newRows;
    lookCols_ = newCols;
    // Many small rectangles cost the region more than one repaint of the view.
    if (changed.size() * 4 > looks_.size()) {
        view->viewport()->update();
        return;
    }
    for (const QModelIndex& index : changed) view->update(index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (const auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && line->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

} // namespace statrix
