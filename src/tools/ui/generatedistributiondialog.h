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

    QCheckBox* normalCheck = nullptr;  // "Normal"
    QCheckBox* uniformCheck = nullptr; // "Uniform"
    QLabel* firstParameterLabel = nullptr;
    QLineEdit* firstParameterEdit = nullptr; // mean, or max
    QLabel* secondParameterLabel = nullptr;
    QLineEdit* secondParameterEdit = nullptr; // standard deviation, or min
    QLineEdit* rowsEdit = nullptr;            // rows
    QLineEdit* seedEdit_ = nullptr;
    QComboBox* targetCombo = nullptr; // target column
};

} // namespace statrix
