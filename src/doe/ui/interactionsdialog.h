// InteractionsDialog, the window "Interactions" of the DOE menu: the list of two-factor
// interactions, each row naming two factors chosen from a drop-down list placed over the cell.
// Rows whose interaction is confounded with the same factor column as another are drawn fuchsia.
#pragma once

#include "doe/ui/doedialog.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace statrix {

class InteractionsDialog : public DoeDialog {
    Q_OBJECT

public:
    InteractionsDialog(DoeContext context, QWidget* parent);

    QTableWidget* InteractionGrid() const { return interactionGrid_; }
    QComboBox* FactorList() const { return factorChoice_; }

    // Places the factor list over cell (row, column) of the grid (column 0 or 1 is the first or
    // second factor of list row `row`).
    void EditCell(int row, int column);
    // The factor list's item `index` chosen for the cell being edited.
    void FactorChosen(int index);
    void OkClick();
    void Recalculated() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillGrid();

    QTableWidget* interactionGrid_ = nullptr;
    QComboBox* factorChoice_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    int editRow_ = -1;
    int editColumn_ = -1;
    bool filling_ = false;
};

} // namespace statrix
