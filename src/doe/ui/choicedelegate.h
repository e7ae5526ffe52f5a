// ChoiceDelegate: edits a grid cell with a drop-down list placed exactly over it, as the
// Interactions and Block Level windows do. The window gives the items of a cell and is told which
// item the user chose; it updates its own state and refills the grid.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;
class QComboBox;

namespace statrix {

class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    struct Choices {
        QStringList items;
        int current = 0;     // the item preselected
        QColor background{}; // of the list; invalid for the default
    };
    // No items: the cell takes no choice and opens no list.
    using ItemsFunction = std::function<Choices(int row, int column)>;
    using ChosenFunction = std::function<void(int row, int column, int item)>;

    ChoiceDelegate(ItemsFunction items, ChosenFunction chosen, QObject* parent = nullptr);

    // Sets the delegate on `view` and opens the list on every click into a cell, including the
    // current one again after a choice (the view's own triggers open it only when the current
    // cell changes).
    void Install(QAbstractItemView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    ItemsFunction items_;
    ChosenFunction chosen_;
};

} // namespace statrix
