// DoeAnovaWindow, the window "Anova" of the DOE menu entry "Anova / Confirmation run": the ANOVA
// of the experiment with a row per factor and interaction, pooling of rows into the error, and a
// level per row for a confirmation run whose predicted response shows in "Total". The grid is
// the document's ANOVA table; it is calculated on "Calculate", from the menu, on pooling, on a
// chosen level and, while the window is shown, after every recalculation of the main window.
#pragma once

#include "presentation/doeanovagrid.h"
#include "widgets/doedialog.h"

class QMenu;
class QPushButton;

namespace statrix {

class ResultGridView;

class DoeAnovaWindow : public DoeDialog {
    Q_OBJECT

public:
    DoeAnovaWindow(DoeContext context, TextGrid& table, QWidget* parent);

    ResultGridView* Grid() const { return grid_; }
    const DoeAnova& Anova() const { return anova_; }

    // The menu entry: show, calculate and fit the window to the grid.
    void ShowAndCalculate();
    // "Calculate": calculate and fit the window to the grid.
    void CalculateClick();
    // The popup menu of the grid.
    void CopyClick();
    void CopyWithLegendClick();
    void PoolClick();
    void UnPoolClick();

    // The drop-down lists of the pool (grid column 6) and level (7) columns: the items for grid
    // row `row`, and the choice of item `item`.
    QStringList Choices(int row, int column) const;
    void Choose(int row, int column, int item);

    // After a recalculation: a shown window calculates again, a hidden one keeps its table
    // until it is shown.
    void Recalculated() override;
    // After New, Open or Import: the grid shows the table as it was read.
    void TableReplaced();
    // The Array Selector replaced the design: the pool marks, levels and effects of the last one
    // are emptied.
    void DesignReplaced();

private:
    void Calculate();
    void FillGrid();
    void FitWindow();
    // The effect typed into grid row `row`.
    void EffectTyped(int row, const std::string& text);
    void SetPool(bool pooled);
    // A pool mark, confirmation level or effect the user changed: one undoable step.
    void EndEdit();

    TextGrid& table_;
    DoeAnova anova_;
    SignificanceMarks marks_;         // of the p cells the last calculation wrote
    std::uint64_t marksRevision_ = 0; // the grid's revision right after that calculation
    ResultGridView* grid_ = nullptr;
    QMenu* popup_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

} // namespace statrix
