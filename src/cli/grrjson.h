// The GRR analysis as JSON for statrix-cli: the analysis behind the GRR table of a GRR-mode
// document.
#pragma once

#include "grr/grranova.h"
#include "workspace/workspace.h"

#include <string>

namespace statrix::cli {

// {"nested": ..., "interactionRetained": ..., "anova": [...], "anovaNoInteraction": [...] or null,
// "variance": [...] or null, "table": [[...], ...]}: the tables at full precision, null where the
// grid leaves a cell empty, and the GRR table as shown (rows 0 to the last that holds a text).
// `analysis` is the one the last recalculation kept in the document's models, the one behind
// the GRR table.
std::string GrrJson(const Workspace& ws, const GrrAnalysis& analysis);

} // namespace statrix::cli
