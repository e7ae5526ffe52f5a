// `GenerateGrrArray`: the run plan of a gauge study in the factorial table, part-major: every
// part measured by every operator, each measurement repeated `replications` times in a row.
#pragma once

#include "workspace/workspace.h"

#include <optional>
#include <string>

namespace statrix {

extern const char* const kGrrCountsTooSmallMessage; // a count below 2

// The counts of a plan: every part measured by every operator `replications` times.
struct GrrPlan {
    int parts = 0;
    int operators = 0;
    int replications = 0;
};

// The three counts as typed into the Generate GRR window, read as whole numbers (blanks around
// them allowed): the plan, or why there is none (a text that is not a whole number, a count
// below 2, more runs than the table's 1000 rows).
struct GrrPlanEntry {
    std::optional<GrrPlan> plan;
    std::string message; // for an information box when there is no plan
};
GrrPlanEntry ReadGrrPlan(const std::string& parts, const std::string& operators,
                         const std::string& replications);

struct GrrPlanResult {
    bool written = false; // the run rows were written
    std::string message;  // why not, for an information box
};

// Writes "Parts" and "Operators" into row 1 of factor columns 1 and 2 (always, before any
// check), then the part and operator label of every run from row 2 down: for part p, operator o
// and replication k, row 2 + ((p - 1) O + (o - 1)) R + (k - 1) holds p and o. Counts that give
// no plan (`ReadGrrPlan`) write no run rows and say why. A written plan replaces the
// whole plan: the part and operator cells of the rows below it are emptied, so that runs of an
// earlier, larger plan take no part in the analysis (their measurements stay).
GrrPlanResult GenerateGrrArray(Workspace& ws, const std::string& parts,
                               const std::string& operators, const std::string& replications);

} // namespace statrix
