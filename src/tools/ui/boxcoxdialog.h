// BoxCoxDialog, the window "Box-Cox transformation": finds the λ that makes a column most nearly
// normal and writes the transformed column into the input table.
#pragma once

#include "tools/boxcox.h"
#include "tools/ui/toolwindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace statrix {

class BoxCoxDialog : public ToolWindow {
    Q_OBJECT

public:
    BoxCoxDialog(ToolContext context, QWidget* parent);

    // The Tools menu entry: shows the window with the offset reset to "0".
    void Open();
    // "Calculate": searches λ.
    void Calculate();
    // "Transform": writes the transformed values.
    void Transform();

private:
    QComboBox* sourceCombo = nullptr;           // source column
    QLineEdit* offsetEdit = nullptr;            // offset
    QLineEdit* optimumLambdaEdit = nullptr;     // optimum λ
    QLabel* summaryLabel = nullptr;             // 95 % interval, suggested λ, edge note
    QLineEdit* lambdaEdit = nullptr;            // transformation λ
    QComboBox* outputCombo = nullptr;           // output column
    QCheckBox* transformBordersCheck = nullptr; // "Transform nominal and borders"
};

} // namespace statrix
