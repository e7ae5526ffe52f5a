// BlockLevelDialog, the window "Block Level" of the DOE menu: the level names of every factor in
// a grid; a level chosen as "<name> Block" takes its runs out of every level group. Blocked
// levels are drawn on red; "OK" counts them per factor for the ANOVA's degrees of freedom.
#pragma once

#include "widgets/doedialog.h"

class QPushButton;
class QTableWidget;

namespace statrix {

class BlockLevelDialog : public DoeDialog {
    Q_OBJECT

public:
    BlockLevelDialog(DoeContext context, QWidget* parent);

    // Selecting a level cell places a list over it with the level and the level blocked.
    QTableWidget* LevelTable() const { return levelGrid_; }

    // Fills the grid from the coding of the last recalculation and the blocked levels.
    void FillGrid();
    void OkClick();

private:
    // Item 0 (the level) or 1 (the level blocked) chosen for level row + 1 of factor column
    // column + 1.
    void BlockChosen(int row, int column, int item);

    QTableWidget* levelGrid_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

} // namespace statrix
