// DoeWindows: the secondary windows of the DOE menu (and the GRR menu's "Rename GRR array"),
// created once with the main window and only shown and hidden afterwards.
#pragma once

#include "widgets/doedialog.h"

#include <QObject>

namespace statrix {

class ArraySelectorDialog;
class BlockLevelDialog;
class DoeAnovaWindow;
class ModelGraphWindow;
class ResponseSurfaceWindow;
class EditFactorialArrayDialog;
class InteractionsDialog;
class RenameLevelsDialog;

class DoeWindows : public QObject {
    Q_OBJECT

public:
    // `context.recalculate` is the main window's recalculation; `refresh` brings its tables up
    // to date without one. `anovaTable` is the document's DOE ANOVA table.
    DoeWindows(DoeContext context, TextGrid& anovaTable, std::function<void()> refresh,
               QWidget* parent);

    ArraySelectorDialog* ArraySelector() const { return arraySelector_; }
    EditFactorialArrayDialog* EditArray() const { return editArray_; }
    RenameLevelsDialog* RenameLevels() const { return renameLevels_; }
    BlockLevelDialog* BlockLevel() const { return blockLevel_; }
    InteractionsDialog* Interactions() const { return interactions_; }
    DoeAnovaWindow* Anova() const { return anova_; }
    ResponseSurfaceWindow* ResponseSurface() const { return surface_; }
    // The graph window of the fitted models (response-surface maps, regression graph).
    ModelGraphWindow* ModelGraphs() const { return modelGraphs_; }

    // The menu entries.
    void ShowArraySelector();
    void ShowEditArray();
    void ShowRenameLevels();
    void ShowBlockLevel();
    void ShowInteractions();
    void ShowAnova();
    void ShowResponseSurface();

    // After every recalculation: the open windows show the new marks, and the open ANOVA and
    // response-surface windows analyse the data again.
    void Recalculated();
    // After New, Open or Import: the open windows show the new workspace (the ANOVA grid as it
    // was read, the response-surface terms of the new design).
    void DocumentReplaced();

private:
    static void Present(QWidget* window);

    ArraySelectorDialog* arraySelector_;
    EditFactorialArrayDialog* editArray_;
    RenameLevelsDialog* renameLevels_;
    BlockLevelDialog* blockLevel_;
    InteractionsDialog* interactions_;
    ModelGraphWindow* modelGraphs_;
    DoeAnovaWindow* anova_;
    ResponseSurfaceWindow* surface_;
};

} // namespace statrix
