// ChiSquareDialog, the window "Chi Square Test": a chi-square test on one or two count columns
// of the input table.
#pragma once

#include "tools/chisquare.h"
#include "tools/ui/toolwindow.h"

class QComboBox;
class QLabel;

namespace statrix {

class RadioGroup;
class ToolGridView;

class ChiSquareDialog : public ToolWindow {
    Q_OBJECT

public:
    ChiSquareDialog(ToolContext context, QWidget* parent);

    // "OK": runs the test.
    void Run();

private:
    void ShowForMode();

    QLabel* firstCountLabel = nullptr;
    QComboBox* firstCountCombo = nullptr;
    QLabel* secondCountLabel = nullptr;
    QComboBox* secondCountCombo = nullptr;
    RadioGroup* testKindRadio = nullptr;
    ToolGridView* resultGrid = nullptr;
};

} // namespace statrix
