// The DOE analyses as JSON for statrix-cli: the ANOVA of the document's experiment.
#pragma once

#include "factorial/doestate.h"
#include "workspace/textgrid.h"
#include "workspace/workspace.h"

#include <string>

namespace statrix::cli {

// {"rows": [...]}: the DOE ANOVA as the window calculates it from the level groups and the pool
// marks, chosen levels and effects stored in `anovaTable`, one object per grid row in grid order;
// numbers at full precision, null where the grid leaves the cell empty.
std::string DoeAnovaJson(const Workspace& ws, const DoeState& doe, const TextGrid& anovaTable);

} // namespace statrix::cli
