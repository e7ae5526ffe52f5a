// GenerateDistributionDialog, the window "Generate dist": fills an input column with normally or
// uniformly distributed random numbers, reproducible from an optional seed.
#pragma once

#include "tools/ui/toolwindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace statrix {

class GenerateDistributionDialog : public ToolWindow {
    Q_OBJECT

public:
    GenerateDistributionDialog(ToolContext context, QWidget* parent);

    // "OK": generates and writes the values.
    void Generate();

private:
    void ShowLabels();

    QCheckBox* CheckBox1 = nullptr; // "Normal"
    QCheckBox* CheckBox2 = nullptr; // "Uniform"
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // mean, or max
    QLabel* Label2 = nullptr;
    QLineEdit* Edit3 = nullptr; // standard deviation, or min
    QLineEdit* Edit2 = nullptr; // rows
    QLineEdit* seedEdit_ = nullptr;
    QComboBox* ComboBox1 = nullptr; // target column
};

} // namespace statrix
