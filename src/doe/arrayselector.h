// "Ok" of the Array Selector: fills the FactorialTable with the chosen catalogue design or the
// full factorial of the level list, with replicates, and sets "Check" for the design.
#pragma once

#include "doe/catalogue.h"
#include "doe/fullfactorial.h"
#include "factorial/interactions.h"
#include "workspace/workspace.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace statrix {

// The replicate count typed into "Amount of replicates": an integer, or the standard conversion
// message ("'x' is not a valid integer value") in `message`.
std::optional<int> ParseReplicates(const std::string& text, std::string& message);

struct ArraySelection {
    const CatalogueEntry* entry = nullptr; // the chosen entry of the active tab, if any
    LevelList levels;                      // the level list, used when no entry is chosen
};

struct SelectorOutcome {
    std::vector<std::string> messages;
    bool recalculate = false; // the table changed (or was emptied): recalculate
    // The factorial table was emptied for a new design: what belonged to the rows of the last
    // one (the ANOVA's pool marks and confirmation levels) no longer applies.
    bool designReplaced = false;
    bool declined = false; // the user kept the runs and responses that were there
};

// What goes with a new design beside the factorial table.
struct DesignReplacement {
    // Asked, with the question of `ReplaceDesignQuestion`, before runs or responses that are
    // there are given up; false keeps everything. None: no question.
    std::function<bool(const std::string& question)> confirm;
    // The interaction list: its rows naming a factor the new design does not have are removed.
    InteractionList* interactions = nullptr;
};

// The question asked before a new design replaces the factorial table's runs: how many runs the
// table holds and how many responses the input table, which stay in their rows and would then
// belong to the new design's runs. Empty when both tables are empty.
std::string ReplaceDesignQuestion(const Workspace& ws);

// The message after a new design was written when responses stand in input rows the design has
// no run for (a 4-run array over a 36-run study): they have no levels and count only in "All
// factors". Empty when every response has a run.
std::string ResponsesWithoutLevelsMessage(const Workspace& ws);

// What "Ok" says when no design is chosen and the level list is empty.
inline constexpr const char* kNoDesignMessage =
    "Choose a design or type the level counts of a full factorial; the factorial table is "
    "unchanged.";

// Empties the FactorialTable outside row 0 and column 0, then loads the entry's file from
// `programFolder` ("Check" ticked first, unticked again for a central composite design) or
// generates the full factorial, and chooses the DOE effects graph for the strip. With no entry
// and an empty level list nothing changes and `kNoDesignMessage` is given. A file or level
// list that does not fit the table (see `LoadArrayFile` and `GenerateFullFactorial`) changes
// nothing. A missing file leaves the table emptied and asks for no recalculation. Before the table
// is emptied, `replacement.confirm` is asked when there are runs or responses; after the new runs
// are written, interactions of factors the design lacks leave the list and responses without a
// run are reported.
SelectorOutcome ApplyArraySelection(Workspace& ws, const std::filesystem::path& programFolder,
                                    const ArraySelection& selection, int replicates,
                                    const DesignReplacement& replacement = {});

} // namespace statrix
