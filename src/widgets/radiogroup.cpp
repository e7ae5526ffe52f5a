// A titled group of radio buttons with one chosen item.
#include "widgets/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace statrix {

// The column count is raised to at least 1 because the row calculations divide by it.
RadioGroup::RadioGroup(const QString& title, const QStringList& items, int itemIndex, int columns,
                       QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)), layout_(new QGridLayout(this)),
      columns_(columns < 1 ? 1 : columns) {
    layout_->setContentsMargins(6, 0, 2, 2);
    layout_->setHorizontalSpacing(4);
    layout_->setVerticalSpacing(0);
    // The items come first: SetItemIndex looks a button up by its id, which exists only once
    // SetItems has made it.
    SetItems(items);
    SetItemIndex(itemIndex);
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::Clicked);
}

int RadioGroup::ItemIndex() const {
    // This is -1 when no button is checked.
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    const QSignalBlocker block(buttons_);
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = buttons_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one step. This is how an index without a button, such as -1, clears the
        // choice.
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

int RadioGroup::ItemRows() const {
    // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
    return (Count() + columns_ - 1) / columns_;
}

int RadioGroup::Count() const {
    return static_cast<int>(buttons_->buttons().size());
}

QString RadioGroup::Item(int index) const {
    QAbstractButton* button = buttons_->button(index);
    return button ? button->text() : QString();
}

QRadioButton* RadioGroup::Button(int index) const {
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

void RadioGroup::SetItems(const QStringList& items) {
    // Read before the buttons go. The choice is kept by position, not by text, and is dropped when
    // the new list is too short for it.
    const int chosen = ItemIndex();
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    // Five items in 2 columns make 3 rows, so item 4 lands in row 4 % 3 = 1, column 4 / 3 = 1. An
    // empty list gives 0 rows, but then the loop with the divisions does not run.
    const int rows = static_cast<int>((items.size() + columns_ - 1) / columns_);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        layout_->addWidget(button, i % rows, i / rows);
    }
    if (chosen >= 0 && chosen < items.size()) SetItemIndex(chosen);
}

void RadioGroup::SetItemEnabled(int index, bool enabled) {
    if (QAbstractButton* button = buttons_->button(index)) button->setEnabled(enabled);
}

} // namespace statrix
