/*
 * Labels the columns of a strip in two passes, main effects first and interaction cells second. A
 * column index is a slot number, which the coding supplies for factor levels and InteractionSlot
 * for interaction cells. Both passes write through one bounds-checked lambda, and an interaction
 * that lands on a slot already labelled replaces its text.
 */
#include "presentation/levelstrip.h"

#include <algorithm>

namespace statrix {

void WriteLevelStrip(TextGrid& strip, const FactorCoding& coding, const InteractionList& list) {
    for (int c = 0; c < strip.ColCount(); ++c) {
        strip.SetCell(c, 1, std::string());
        strip.SetCell(c, 2, std::string());
    }
    strip.SetCell(0, 1, "All factors");
    auto write = [&strip](int slot, const std::string& factor, const std::string& level) {
        // Refusing slot 0 keeps the "All factors" heading from being overwritten.
        if (slot < 1 || slot >= strip.ColCount()) return;
        strip.SetCell(slot, 1, factor);
        strip.SetCell(slot, 2, level);
    };
    for (int f = 1; f <= coding.tableColumns; ++f) {
        const int n = std::min(coding.Count(f), strip.ColCount());
        for (int l = 1; l <= n; ++l)
            write(coding.FirstSlot(f) + l, coding.Name(f), coding.LevelName(f, l));
    }
    for (int b = 0; b < static_cast<int>(list.rows.size()); ++b) {
        if (!IsInteraction(list, b)) continue;
        const InteractionRow& row = list.rows[static_cast<std::size_t>(b)];
        const int c1 = row.column1;
        const int c2 = row.column2;
        if (c1 > coding.tableColumns || c2 > coding.tableColumns) continue; // no levels, no cells
        const std::string name = "int " + row.name1 + " - " + row.name2;
        const int n1 = std::min(row.count1, coding.Count(c1));
        const int n2 = std::min(row.count2, coding.Count(c2));
        for (int l2 = 1; l2 <= n2; ++l2)
            for (int l1 = 1; l1 <= n1; ++l1) {
                // The slot stays a long long until it is known to fit the strip, so the cast to
                // int cannot truncate it.
                const long long slot = InteractionSlot(row, l1, l2);
                if (slot >= 1 && slot < strip.ColCount())
                    write(static_cast<int>(slot), name,
                          coding.LevelName(c1, l1) + " - " + coding.LevelName(c2, l2));
            }
    }
}

} // namespace statrix
