// MultiColumnTestsWindow, the window "Anova one-way": one-way ANOVA or Kruskal-Wallis, the
// multiple Levene test, the correlation matrix and the multiple linear regression over the
// ticked analysis columns. It reads the workspace at every calculation and never writes to it.
#pragma once

#include "tools/analysiscolumns.h"
#include "tools/multicolumn.h"
#include "tools/ui/toolwindow.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace statrix {

class RadioGroup;
class ToolGridView;

class MultiColumnTestsWindow : public ToolWindow {
    Q_OBJECT

public:
    // The items of "Test selection".
    enum Test { OneWayAnova = 0, MultiLevene = 1, MultiCorrelation = 2, MultiRegression = 3 };

    MultiColumnTestsWindow(ToolContext context, QWidget* parent);

    // A Tools menu entry: shows the window, rebuilds the list, selects the test (with "Not
    // normal distributed" for the Kruskal-Wallis entry) and empties the results.
    void ShowTest(Test test, bool notNormal = false);

    // "Calculate": rebuilds the list and runs the chosen test.
    void Calculate();
    // "Check all" / "Un check all".
    void CheckAll(bool ticked);
    // The regression of the last calculation (the graph window draws it).
    const tools::MultipleRegressionResult& LastRegression() const { return lastRegression_; }
    // The columns and ticks of the last calculation.
    const std::vector<tools::ListedColumn>& Listed() const { return listed_; }

private:
    void RebuildList();
    void RunTest();
    void ShowControlsForTest();
    void ClearResults();
    std::vector<int> TickedPositions() const;
    void HelpClick();
    // "Graph": the scatter-plot matrix of the ticked columns, or the regression graph of the last
    // fit, in the model graph window.
    void GraphClick();

    std::vector<tools::ListedColumn> listed_;
    std::vector<bool> ticks_; // tick states by list position
    tools::MultipleRegressionResult lastRegression_;

    QListWidget* columnList = nullptr;
    RadioGroup* testRadio = nullptr;
    QCheckBox* notNormalCheck = nullptr;
    QCheckBox* noConstantCheck = nullptr; // the regression through the origin
    QLabel* responseLabel = nullptr;
    QComboBox* responseCombo = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* graphButton = nullptr; // "Graph"
    ToolGridView* anovaGrid = nullptr;
    ToolGridView* resultGrid = nullptr;
    bool rebuilding_ = false;
};

} // namespace statrix
