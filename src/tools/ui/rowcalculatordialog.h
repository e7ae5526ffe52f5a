// RowCalculatorDialog, the window "Row Calculator": one input column computed row by row from one
// or two others.
#pragma once

#include "tools/ui/toolwindow.h"

class QComboBox;

namespace statrix {

class RowCalculatorDialog : public ToolWindow {
    Q_OBJECT

public:
    RowCalculatorDialog(ToolContext context, QWidget* parent);

    // "OK": computes and writes the output column.
    void Calculate();

private:
    QComboBox* firstOperandCombo = nullptr;  // first operand
    QComboBox* operationCombo = nullptr;     // operation
    QComboBox* secondOperandCombo = nullptr; // second operand
    QComboBox* outputCombo = nullptr;        // output column
};

} // namespace statrix
