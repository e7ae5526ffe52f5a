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

    QRadioButton* onePortionRadio = nullptr;     // "1 portion"
    QRadioButton* twoPortionsRadio = nullptr;    // "2 portions"
    QLineEdit* samples1Edit = nullptr;           // samples 1
    QLineEdit* events1Edit = nullptr;            // events 1
    QLineEdit* samples2Edit = nullptr;           // samples 2
    QLineEdit* events2Edit = nullptr;            // events 2
    QLineEdit* percentage1Edit = nullptr;        // percentage 1
    QLineEdit* percentage2Edit = nullptr;        // percentage 2, or the given proportion
    QLineEdit* zEdit = nullptr;                  // Z
    QLineEdit* pOneSidedEdit = nullptr;          // p bigger/smaller
    QLineEdit* pTwoSidedEdit = nullptr;          // p not equal
    QLineEdit* sampleSizeOneSidedEdit = nullptr; // min sample size (one-sided)
    QLineEdit* sampleSizeTwoSidedEdit = nullptr; // min sample size (two-sided)
    QWidget* secondSample_ = nullptr;
};

} // namespace statrix
