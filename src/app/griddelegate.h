// Draws the cells of a grid view: background and text colours from a style function, the text
// left- or right-aligned with 2 pixels of margin, selected cells blue when marked and navy
// otherwise with white text. An optional text function replaces what is drawn (for numbers
// fitted to the column width).
#pragma once

#include "presentation/resulttable.h"

#include <QStyledItemDelegate>

#include <functional>
#include <string>

namespace statrix {

class TextGridModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using StyleFunction = std::function<CellStyle(int col, int row)>;
    using TextFunction =
        std::function<std::string(int col, int row, const std::string& text, int width)>;

    GridDelegate(const TextGridModel* model, QObject* parent = nullptr);

    void SetStyle(StyleFunction style) { style_ = std::move(style); }
    void SetDisplayText(TextFunction text) { text_ = std::move(text); }
    void SetRightAligned(bool right) { rightAligned_ = right; }
    // Right alignment cell by cell; replaces SetRightAligned when given.
    void SetRightAlignedCells(std::function<bool(int col, int row)> right) {
        rightAlignedCells_ = std::move(right);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // An editor the user has typed into keeps its text when the table refreshes under it (a
    // recalculation that ends while the next value is being typed must not wipe it).
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    const TextGridModel* model_;
    StyleFunction style_;
    TextFunction text_;
    bool rightAligned_ = false;
    std::function<bool(int col, int row)> rightAlignedCells_;
};

} // namespace statrix
