// ResponseSurfaceWindow, the window "Response Surface" of the DOE menu: the candidate terms of
// the factorial table's design with a tick box each, the regression report of the ticked terms
// fitted to the responses, and the button that maps the fitted model in the graph window.
#pragma once

#include "doe/responsesurface.h"
#include "widgets/doedialog.h"

class QListWidget;
class QMenu;
class QPushButton;

namespace statrix {

class ModelGraphWindow;
class ResultGridView;

class ResponseSurfaceWindow : public DoeDialog {
    Q_OBJECT

public:
    ResponseSurfaceWindow(DoeContext context, ModelGraphWindow* graphs, QWidget* parent);

    QListWidget* TermList() const { return termList_; }
    ResultGridView* Grid() const { return grid_; }
    const TextGrid& Report() const { return report_; }
    const SurfaceFit& LastFit() const { return fit_; }

    // The menu entry: show the window with the candidate terms of the design, none ticked.
    void ShowFromMenu();
    // "Calculate" and a click on the term list: fit the ticked terms.
    void CalculateClick();
    // "Check all" / "Un check all": rebuild the list with every term ticked or none, and fit.
    void CheckAllClick();
    void UncheckAllClick();
    // "Graph": the response-surface maps of the last fit.
    void GraphClick();
    // The popup menu of the grid.
    void CopyClick();
    void CopyWithLegendClick();
    // New, Open or Import replaced the workspace: the list offers the new design's terms, none
    // ticked, and the grid and the model of the last fit are emptied.
    void DocumentReplaced();
    // After a recalculation: a shown window offers the terms of the design as it stands (ticks
    // kept by term name) and fits them again, so the report and the maps never show a fit of
    // data edited since. Messages wait for "Calculate".
    void Recalculated() override;

private:
    void BuildTerms(bool ticked);
    void Fit(bool withMessages);
    std::vector<std::string> FactorNames() const;

    ModelGraphWindow* graphs_;
    std::vector<SurfaceTerm> terms_;
    SurfaceFit fit_;
    TextGrid report_;
    QListWidget* termList_ = nullptr;
    ResultGridView* grid_ = nullptr;
    QMenu* popup_ = nullptr;
    bool building_ = false;
};

} // namespace statrix
