#include "documents/documentstate.h"

#include "pipeline/recalculate.h"

namespace statrix {

namespace {

constexpr const char* kDoeAnovaHeadings[DoeAnovaColumns] = {
    "", "DF", "SS", "MS", "F", "p", "pool", "Level confirmation run", "Effect"};

} // namespace

DocumentState::DocumentState() : DoeAnovaTable(DoeAnovaColumns, 2, 90) {
    for (int c = 0; c < DoeAnovaColumns; ++c) DoeAnovaTable.SetCell(c, 0, kDoeAnovaHeadings[c]);
    for (int c : {1, 5, 6}) DoeAnovaTable.SetColWidth(c, 32);
    DoeAnovaTable.SetColWidth(7, 120);
}

void ResetWorkspaceAndDocument(Workspace& ws, DocumentState& doc) {
    // The mode before the reset decides whether the interaction list goes.
    ResetDoeState(doc.doe, ws.settings.mode);
    doc.grr.cellValues.clear();
    // The ANOVA grid of the last document, with its pool marks and confirmation levels, does not
    // belong to the next one.
    doc.DoeAnovaTable.Clear(1);
    doc.DoeAnovaTable.SetRowCount(2);
    ResetWorkspace(ws);
}

} // namespace statrix
