// What a workspace document holds beyond the Workspace: the document's path and the tables of
// the DOE windows that are saved with it (the interaction table with its InteractionList
// records, and the DOE ANOVA grid of TManova).
#pragma once

#include "doe/doestate.h"
#include "workspace/textgrid.h"
#include "workspace/workspace.h"

#include <array>
#include <string>
#include <vector>

namespace statrix {

constexpr int InteractionRows = 100;   // TInteractions grid: row 0 headings, rows 1 to 99
constexpr int InteractionColumns = 11; // 0 row number, 1-2 names, 3-10 the numbers as text
constexpr int InteractionFields = 10;  // fields 1 to 10 of an InteractionList record
constexpr int ManovaColumns = 9;       // TManova grid: 0 row name, 1 to 8 DF ... Effect
// 63 factor rows, 99 interaction rows, "e", "Total" and the heading row.
constexpr int MaxManovaRows = 63 + 99 + 3;

// Fields 1 to 10 of one interaction row (index 0 unused): 1-2 factor columns, 3-4 unused,
// 5 and 6 first slots, 7 and 8 level counts, 9 number of cells, 10 first cell slot.
using InteractionRecord = std::array<int, InteractionFields + 1>;

struct DocumentState {
    DocumentState();

    std::string DocumentName;                       // full path; empty for a new workspace
    TextGrid InteractionTable;                      // TInteractions StringGrid1
    std::vector<InteractionRecord> InteractionList; // one record per interaction table row
    TextGrid ManovaTable;                           // TManova StringGrid1
    // The DOE and GRR state beside the workspace (interactions, blocked levels, coding, check
    // marks); the main window's recalculations and the DOE windows work on this one.
    DoeState doe;
};

// Empties the interaction table's names and numbers and every InteractionList record.
void ClearInteractions(DocumentState& doc);

// ResetWorkspace together with the document's own tables: outside Basic mode the interaction
// list is emptied as well, as the workspace reset has always done.
void ResetWorkspaceAndDocument(Workspace& ws, DocumentState& doc);

} // namespace statrix
