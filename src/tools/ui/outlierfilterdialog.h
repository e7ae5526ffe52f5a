// OutlierFilterDialog, the window "Filter Outliers": copies an input column into another keeping
// the values inside a range ("Exclude") or only those outside it ("Copy"), or leaving out zeros.
#pragma once

#include "tools/ui/toolwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace statrix {

class RadioGroup;

class OutlierFilterDialog : public ToolWindow {
    Q_OBJECT

public:
    OutlierFilterDialog(ToolContext context, QWidget* parent);

    // "OK": filters.
    void Filter();

private:
    void ShowBounds();

    QComboBox* ComboBox1 = nullptr; // input column
    QComboBox* ComboBox2 = nullptr; // output column
    RadioGroup* RadioGroup1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr; // min
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr;           // max
    QRadioButton* RadioButton1 = nullptr; // "Exclude"
    QRadioButton* RadioButton2 = nullptr; // "Copy"
};

} // namespace statrix
