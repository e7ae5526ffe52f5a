// What a workspace document holds beyond the Workspace: the subsystem models (the DOE and GRR
// state whose interaction list is saved with it, the results of the last GRR analysis), the
// document's path and the grid of the DOE ANOVA window. Whether the document is modified, and its
// undo history, are the workspace's DocumentStatus.
#pragma once

#include "pipeline/subsystemmodels.h"
#include "workspace/textgrid.h"
#include "workspace/workspace.h"

#include <string>

namespace statrix {

constexpr int DoeAnovaColumns = 9; // the DOE ANOVA grid: 0 row name, 1 to 8 DF ... Effect
// 63 factor rows, 99 interaction rows, "e", "Total" and the heading row.
constexpr int MaxDoeAnovaRows = 63 + 99 + 3;

// Its models (`doe`, `grr`) are the ones the main window's recalculations, the DOE windows and
// the document reader and writer work on: the document is handed to the recalculation as them.
struct DocumentState : SubsystemModels {
    DocumentState();

    std::string DocumentName; // full path; empty for a new workspace
    TextGrid DoeAnovaTable;   // the grid of the DOE ANOVA window
};

// ResetWorkspace together with the document's DOE state: the blocked levels always, the
// interaction list outside Basic mode (ResetDoeState), the values behind the GrrTable's cells,
// the ANOVA grid below its headings, then the workspace itself.
void ResetWorkspaceAndDocument(Workspace& ws, DocumentState& doc);

} // namespace statrix
