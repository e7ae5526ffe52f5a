// The gauge study of the workspace and the part-by-operator row of the interaction list.
#include "grr/grrstudy.h"

#include "factorial/doelimits.h"

#include <algorithm>

namespace statrix {

// Collects the usable run rows of the workspace into a study, and keeps the first interaction row
// in step with factor columns 1 and 2. SetGrrInteraction writes that row, and GrrStudyOf reads it
// back to decide whether the interaction is analysed.
GrrStudy GrrStudyOf(const Workspace& ws, const FactorCoding& coding, const InteractionList& list) {
    GrrStudy study;
    for (int s = 0; s < 2; ++s) {
        study.names[static_cast<size_t>(s)] = coding.Name(s + 1);
        study.levels[static_cast<size_t>(s)] = coding.Count(s + 1);
    }
    if (IsInteraction(list, 0)) {
        const InteractionRow& row = list.rows.front();
        const int a = row.column1;
        const int b = row.column2;
        // Either column order counts: (2, 1) passes, while (1, 1) fails on the maximum.
        study.interaction = std::min(a, b) == 1 && std::max(a, b) == 2;
    }
    // The smallest bound keeps k inside both the cell cache and ExcludedRows; casting before
    // subtracting makes an empty ExcludedRows give -1 instead of wrapping.
    const int lastRow = std::min({LastRunRow, ws.data.CellTextCache.Rows() - 1,
                                  static_cast<int>(ws.analysis.ExcludedRows.size()) - 1});
    for (int k = FirstRunRow; k <= lastRow; ++k) {
        if (!ws.data.CellTextCache.HasNumber(1, k) ||
            ws.analysis.ExcludedRows[static_cast<size_t>(k)])
            continue;
        study.measurements.push_back(
            {coding.LevelOf(1, k), coding.LevelOf(2, k), ws.data.CellValuesBackup(1, k)});
    }
    return study;
}

void SetGrrInteraction(const FactorCoding& coding, InteractionList& list) {
    const bool crossed = coding.Count(1) >= 2 && coding.Count(2) >= 2;
    // An empty list stays empty unless crossed; an existing first row is blanked, not removed.
    if (list.rows.empty()) {
        if (!crossed) return;
        list.rows.emplace_back();
    }
    InteractionRow& row = list.rows.front();
    row.name1 = crossed ? coding.Name(1) : std::string();
    row.name2 = crossed ? coding.Name(2) : std::string();
    row.column1 = crossed ? 1 : 0;
    row.column2 = crossed ? 2 : 0;
}

} // namespace statrix
