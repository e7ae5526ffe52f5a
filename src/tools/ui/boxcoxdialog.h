// BoxCoxDialog, the window "Box-Cox transformation": finds the λ that makes a column most nearly
// normal and writes the transformed column into the input table.
#pragma once

#include "tools/boxcox.h"
#include "tools/ui/toolwindow.h"

class QCheckBox;
class QComboBox;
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
    QComboBox* ComboBox1 = nullptr; // source column
    QLineEdit* Edit3 = nullptr;     // offset
    QLineEdit* Edit1 = nullptr;     // optimum λ
    QLineEdit* Edit2 = nullptr;     // transformation λ
    QComboBox* ComboBox2 = nullptr; // output column
    QCheckBox* CheckBox1 = nullptr; // "Transform nominal and borders"
};

} // namespace statrix
