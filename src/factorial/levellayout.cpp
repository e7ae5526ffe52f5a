#include "factorial/levellayout.h"

#include <algorithm>

namespace statrix {

LevelLayout LevelLayoutOf(const FactorCoding& coding, const InteractionList& list) {
    LevelLayout layout;
    layout.mainColumns = 1 + coding.FactorLevelTotal();
    for (int b = 0; b < static_cast<int>(list.rows.size()); ++b) {
        if (!IsInteraction(list, b)) continue;
        const InteractionRow& row = list.rows[static_cast<std::size_t>(b)];
        const int c2 = row.column2;
        LevelInteraction it;
        it.startSlot = row.startSlot;
        it.count1 = row.count1;
        it.count2 = row.count2;
        if (it.count1 < 1 || it.count2 < 1) continue; // a factor without levels: no cells
        for (int l = 1; l <= it.count2; ++l) it.seriesNames.push_back(coding.LevelName(c2, l));
        layout.interactions.push_back(std::move(it));
    }
    return layout;
}

} // namespace statrix
