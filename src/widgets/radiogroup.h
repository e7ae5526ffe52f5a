// A titled group of radio buttons with one chosen item, addressed by index.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QGridLayout;

namespace statrix {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // Items fill `columns` columns top to bottom, then left to right.
    RadioGroup(const QString& title, const QStringList& items, int itemIndex, int columns = 1,
               QWidget* parent = nullptr);
    // Rows of items, for sizing the box.
    int ItemRows() const;

    int ItemIndex() const;
    // Chooses an item without emitting Clicked.
    void SetItemIndex(int index);
    int Count() const;
    QString Item(int index) const;
    QRadioButton* Button(int index) const;
    void SetItems(const QStringList& items);
    void SetItemEnabled(int index, bool enabled);

signals:
    // The user chose item `index`.
    void Clicked(int index);

private:
    QButtonGroup* buttons_;
    QGridLayout* layout_;
    int columns_;
};

} // namespace statrix
