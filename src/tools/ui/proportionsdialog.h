// ProportionsDialog, the window "Proportions": one proportion against a given one, or two
// proportions against each other, and the sample sizes needed. Reads nothing from the workspace.
#pragma once

#include "tools/proportions.h"
#include "tools/ui/toolwindow.h"

class QLineEdit;
class QRadioButton;
class QLabel;

namespace statrix {

class ProportionsDialog : public ToolWindow {
    Q_OBJECT

public:
    ProportionsDialog(ToolContext context, QWidget* parent);

    // "Calculate".
    void Calculate();

private:
    void ShowForKind();
    static void Paint(QLineEdit* edit, const QColor& colour);

    QRadioButton* RadioButton1 = nullptr; // "1 portion"
    QRadioButton* RadioButton2 = nullptr; // "2 portions"
    QLineEdit* Edit1 = nullptr;           // samples 1
    QLineEdit* Edit2 = nullptr;           // events 1
    QLineEdit* Edit3 = nullptr;           // samples 2
    QLineEdit* Edit4 = nullptr;           // events 2
    QLineEdit* Edit5 = nullptr;           // percentage 1
    QLineEdit* Edit6 = nullptr;           // percentage 2, or the given proportion
    QLineEdit* Edit7 = nullptr;           // Z
    QLineEdit* Edit8 = nullptr;           // p bigger/smaller
    QLineEdit* Edit9 = nullptr;           // p not equal
    QLineEdit* Edit10 = nullptr;          // min sample size (one-sided)
    QLineEdit* Edit11 = nullptr;          // min sample size (two-sided)
    QWidget* secondSample_ = nullptr;
};

} // namespace statrix
