#include "doe/ui/choicedelegate.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace statrix {

ChoiceDelegate::ChoiceDelegate(ItemsFunction items, ChosenFunction chosen, QObject* parent)
    : QStyledItemDelegate(parent), items_(std::move(items)), chosen_(std::move(chosen)) {}

void ChoiceDelegate::Install(QAbstractItemView* view) {
    view->setItemDelegate(this);
    // A click on the current cell opens the list at once through `clicked`, not after the
    // double-click wait of the view's own "selected clicked" trigger.
    view->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked);
    connect(view, &QAbstractItemView::clicked, view, [view](const QModelIndex& index) {
        if (view->indexWidget(index) == nullptr) view->edit(index);
    });
}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    const Choices choices = items_(index.row(), index.column());
    if (choices.items.isEmpty()) return nullptr;
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("ChoiceList"));
    list->addItems(choices.items);
    if (choices.background.isValid()) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Button, choices.background);
        palette.setColor(QPalette::Base, choices.background);
        list->setPalette(palette);
        list->setAutoFillBackground(true);
    }
    // Choosing an item ends the edit at once.
    connect(list, &QComboBox::activated, this, [this, list] {
        auto* self = const_cast<ChoiceDelegate*>(this);
        emit self->commitData(list);
        emit self->closeEditor(list);
    });
    return list;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = static_cast<QComboBox*>(editor);
    const Choices choices = items_(index.row(), index.column());
    list->setCurrentIndex(std::clamp(choices.current, 0, list->count() - 1));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                  const QModelIndex& index) const {
    // The window writes the choice into its state and refills the grid after the editor closed.
    const auto* list = static_cast<QComboBox*>(editor);
    chosen_(index.row(), index.column(), list->currentIndex());
}

void ChoiceDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

} // namespace statrix
