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

    QComboBox* inputCombo = nullptr;  // input column
    QComboBox* outputCombo = nullptr; // output column
    RadioGroup* filterRadio = nullptr;
    QLabel* minLabel = nullptr;
    QLineEdit* minEdit = nullptr; // min
    QLabel* maxLabel = nullptr;
    QLineEdit* maxEdit = nullptr;         // max
    QRadioButton* excludeRadio = nullptr; // "Exclude"
    QRadioButton* copyRadio = nullptr;    // "Copy"
};

} // namespace statrix
