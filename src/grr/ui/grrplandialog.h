// GrrPlanDialog, the window "Generate GRR" of the GRR menu: the numbers of parts, operators and
// replications of a crossed gauge study; "Ok" writes its run plan into the factorial table.
#pragma once

#include "doe/ui/doedialog.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace statrix {

class GrrPlanDialog : public DoeDialog {
    Q_OBJECT

public:
    // `planned` runs after "Ok" changed the factorial table (the main window marks the edit and
    // shows the table; the analysis follows at the next recalculation).
    GrrPlanDialog(DoeContext context, std::function<void()> planned, QWidget* parent);

    QLineEdit* Parts() const { return partsEdit; }
    QLineEdit* Operators() const { return operatorsEdit; }
    QLineEdit* Replications() const { return replicationsEdit; }

    // "Ok": writes the plan and hides the window, or shows why not and stays open.
    void OkClick();

private:
    std::function<void()> planned_;
    QLineEdit* partsEdit = nullptr;
    QLineEdit* operatorsEdit = nullptr;
    QLineEdit* replicationsEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* helpButton = nullptr;
};

} // namespace statrix
