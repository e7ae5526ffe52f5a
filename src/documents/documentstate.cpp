#include "documents/documentstate.h"

#include "pipeline/recalculate.h"

namespace statrix {

namespace {

constexpr const char* kInteractionHeadings[InteractionColumns] = {
    "",           "Interaction 1", "Interaction 2", "Col int1",   "Col int2", "Start col1",
    "Start col2", "Amount col1",   "Amount col2",   "Amount int", "Start int"};
constexpr const char* kManovaHeadings[ManovaColumns] = {
    "", "DF", "SS", "MS", "F", "p", "pool", "Level confirmation run", "Effect"};

} // namespace

DocumentState::DocumentState()
    : InteractionTable(InteractionColumns, InteractionRows),
      InteractionList(InteractionRows, InteractionRecord{}), ManovaTable(ManovaColumns, 2, 90) {
    for (int c = 0; c < InteractionColumns; ++c)
        InteractionTable.SetCell(c, 0, kInteractionHeadings[c]);
    for (int r = 1; r < InteractionRows; ++r) InteractionTable.SetCell(0, r, std::to_string(r));
    for (int c = 0; c < ManovaColumns; ++c) ManovaTable.SetCell(c, 0, kManovaHeadings[c]);
    for (int c : {1, 5, 6}) ManovaTable.SetColWidth(c, 32);
    ManovaTable.SetColWidth(7, 120);
}

void ClearInteractions(DocumentState& doc) {
    for (int c = 1; c < doc.InteractionTable.ColCount(); ++c)
        doc.InteractionTable.ClearColumn(c, 1);
    for (auto& record : doc.InteractionList) record.fill(0);
}

void ResetWorkspaceAndDocument(Workspace& ws, DocumentState& doc) {
    if (ws.settings.mode != ModeBasic) ClearInteractions(doc);
    ResetWorkspace(ws);
}

} // namespace statrix
