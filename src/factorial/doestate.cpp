#include "factorial/doestate.h"

#include "factorial/doelimits.h"
#include "factorial/levellayout.h"
#include "workspace/modes.h"

#include <algorithm>

namespace statrix {

std::vector<std::string> CodeFactorialArray(Workspace& ws, DoeState& doe) {
    FactorCoding before = std::move(doe.coding);
    doe.coding = FactorCoding{};
    CodeFactorLevels(ws, doe.coding);
    doe.blocked.FollowLevelTexts(before, doe.coding);
    std::vector<std::string> messages = CodeInteractions(doe.coding, doe.interactions);
    if (ws.settings.checkArray)
        CheckArray(ws, doe.coding, doe.interactions, doe.combinePreview, doe.marks);
    else
        doe.marks.Clear();
    ws.analysis.Levels = LevelLayoutOf(doe.coding, doe.interactions);
    // The level strip and the result table show "All factors" and then one column per slot: a
    // slot beyond them would vanish without a word, so it counts as too many as well.
    const int shownSlots = std::min(MaxLevelSlots, ws.tables.LevelStrip.ColCount() - 1);
    if (doe.coding.levelTotal > shownSlots || doe.coding.tooManyLevels)
        messages.emplace_back(kTooManyLevelsMessage);
    return messages;
}

void SetCheckArray(Workspace& ws, DoeState& doe, bool checked) {
    ws.settings.checkArray = checked;
    doe.marks.Clear();
}

void ResetDoeState(DoeState& doe, StatMode modeBefore) {
    doe.blocked.Clear();
    if (Modes(modeBefore).clearsInteractionsOnReset) doe.interactions.rows.clear();
}

} // namespace statrix
