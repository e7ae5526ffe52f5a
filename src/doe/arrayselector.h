// "Ok" of the Array Selector: fills the FactorialTable with the chosen catalogue design or the
// full factorial of the level list, with replicates, and sets "Check" for the design.
#pragma once

#include "doe/catalogue.h"
#include "doe/fullfactorial.h"
#include "workspace/workspace.h"

#include <filesystem>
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
};

// What "Ok" says when no design is chosen and the level list is empty.
inline constexpr const char* kNoDesignMessage =
    "Choose a design or type the level counts of a full factorial; the factorial table is "
    "unchanged.";

// Empties the FactorialTable outside row 0 and column 0, then loads the entry's file from
// `programFolder` ("Check" ticked first, unticked again for a central composite design) or
// generates the full factorial, and chooses the DOE effects graph for the strip. With no entry
// and an empty level list nothing changes and `kNoDesignMessage` is given. A file or level
// list that does not fit the table (see `LoadArrayFile` and `GenerateFullFactorial`) changes
// nothing. A missing file leaves the table emptied and asks for no recalculation.
SelectorOutcome ApplyArraySelection(Workspace& ws, const std::filesystem::path& programFolder,
                                    const ArraySelection& selection, int replicates);

} // namespace statrix
