// InteractionsDialog, the window "Interactions" of the DOE menu: the list of two-factor
// interactions, each row naming two factors chosen from a drop-down list placed over the cell.
// Rows whose interaction is confounded with the same factor column as another are drawn fuchsia.
#pragma once

#include "widgets/doedialog.h"

class QPushButton;
class QTableWidget;

namespace statrix {

class InteractionsDialog : public DoeDialog {
    Q_OBJECT

public:
    InteractionsDialog(DoeContext context, QWidget* parent);

    // Selecting a cell places the factor list over it; choosing a factor ends the edit.
    QTableWidget* InteractionGrid() const { return interactionGrid_; }

    void OkClick();
    void Recalculated() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillGrid();
    // Factor `item` of the list (0: none) chosen for the first (column 0) or second factor of
    // list row `row`.
    void FactorChosen(int row, int column, int item);

    QTableWidget* interactionGrid_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace statrix
