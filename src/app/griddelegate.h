// Draws the cells of a grid view: background and text colours from a style function, the text
// left- or right-aligned with 2 pixels of margin, selected cells blue when marked and navy
// otherwise with white text. An optional text function replaces what is drawn (for numbers
// fitted to the column width); a right-aligned text wider than its cell is drawn smaller, and one
// too wide even so from its start, so that a number never loses its leading digits.
#pragma once

#include "presentation/resulttable.h"

#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QTableView;

namespace statrix {

class TextGridModel;

// `font`, or a smaller size of it, down to 70 %, in which `text` fits `width` pixels: a cell
// draws a text too wide for it smaller rather than cut it.
QFont FontThatFits(const QFont& font, const QString& text, int width);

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

    // The view repaints a cell in view when its text or its colours change, and no other: the
    // model tells of the columns whose texts changed (TextGridModel::SetRefreshByColumns), and
    // at each refresh of the model the delegate compares the colours and alignment of the cells
    // in view with those it saw last.
    void FollowChanges(QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // An editor the user has typed into keeps its text when the table refreshes under it (a
    // recalculation that ends while the next value is being typed must not wipe it).
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    // The colours and alignment of a cell, packed.
    std::uint64_t LookKey(int col, int row) const;
    // Updates the cells in view whose look differs from the one seen at the last call.
    void UpdateChangedLooks(QTableView* view);

    const TextGridModel* model_;
    // The looks of the cells in view at the last UpdateChangedLooks: model rows top.. and
    // columns left.., `lookCols` a row.
    std::vector<std::uint64_t> looks_;
    int lookTop_ = 0;
    int lookLeft_ = 0;
    int lookRows_ = 0;
    int lookCols_ = 0;
    StyleFunction style_;
    TextFunction text_;
    bool rightAligned_ = false;
    std::function<bool(int col, int row)> rightAlignedCells_;
};

} // namespace statrix
