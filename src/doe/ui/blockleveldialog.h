// BlockLevelDialog, the window "Block Level" of the DOE menu: the level names of every factor in
// a grid; a level chosen as "<name> Block" takes its runs out of every level group. Blocked
// levels are drawn on red; "OK" counts them per factor for the ANOVA's degrees of freedom.
#pragma once

#include "doe/ui/doedialog.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace statrix {

class BlockLevelDialog : public DoeDialog {
    Q_OBJECT

public:
    BlockLevelDialog(DoeContext context, QWidget* parent);

    QTableWidget* LevelTable() const { return levelGrid_; }
    QComboBox* BlockChoice() const { return blockChoice_; }

    // Fills the grid from the coding of the last recalculation and the blocked levels.
    void FillGrid();
    // Places the choice over level cell (row, column) of the grid: level row + 1 of factor
    // column column + 1.
    void EditCell(int row, int column);
    // Item 0 (the level) or 1 (the level blocked) chosen for the cell being edited.
    void BlockChosen(int index);
    void OkClick();

private:
    void ColourChoice(bool blocked);

    QTableWidget* levelGrid_ = nullptr;
    QComboBox* blockChoice_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    int editLevel_ = 0;
    int editFactor_ = 0;
};

} // namespace statrix
