// RenameLevelsDialog, the window "Rename Factors" of the DOE menu ("Rename Levels Factors") and of
// the GRR menu ("Rename GRR array"): the level names of every factor in a grid; "Apply" and "OK"
// write the new names into the factorial table, "Reset" shows the table's names again.
#pragma once

#include "widgets/doedialog.h"

class QPushButton;
class QTableWidget;

namespace statrix {

class RenameLevelsDialog : public DoeDialog {
    Q_OBJECT

public:
    RenameLevelsDialog(DoeContext context, QWidget* parent);

    QTableWidget* LevelTable() const { return levelGrid_; }

    // Fills the grid from the coding of the last recalculation.
    void ResetClick();
    void ApplyClick();
    void OkClick();

private:
    QTableWidget* levelGrid_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

} // namespace statrix
