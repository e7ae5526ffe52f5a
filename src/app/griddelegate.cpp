// Draws the cells of a grid view.
#include "app/griddelegate.h"

#include "widgets/textgridmodel.h"

#include <QLineEdit>
#include <QPainter>

namespace statrix {

namespace {

QColor ToQColor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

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
    painter->setFont(option.font);
    const bool right = rightAlignedCells_ ? rightAlignedCells_(col, row) : rightAligned_;
    const Qt::Alignment align = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), align, text);
    painter->restore();
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (const auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && line->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

} // namespace statrix
