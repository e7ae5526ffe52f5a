/*
 * Works out the order in which the levels of factors and interactions are plotted, without moving
 * the slots themselves. LevelLayoutOf goes through the factors and then the coded interactions,
 * and asks NaturalLevelOrder to order each set of level names. The resulting level and column
 * numbers count from 1.
 */
#include "factorial/levellayout.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <numeric>

namespace statrix {

std::vector<int> NaturalLevelOrder(const std::vector<std::string>& names) {
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 1);
    std::vector<double> values;
    for (const std::string& name : names) {
        const ParsedNumber parsed = ParseNumber(name);
        // A text level keeps the whole factor in the order of the design.
        if (!parsed.valid) return order;
        values.push_back(parsed.value);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return values[static_cast<std::size_t>(a - 1)] < values[static_cast<std::size_t>(b - 1)];
    });
    return order;
}

LevelLayout LevelLayoutOf(const FactorCoding& coding, const InteractionList& list) {
    LevelLayout layout;
    layout.mainColumns = 1 + coding.FactorLevelTotal();
    // One entry more than there are columns, so that the column number is the index. The entry of
    // column 1, "All factors", stays 0.
    layout.plotColumn.assign(static_cast<std::size_t>(layout.mainColumns) + 1, 0);
    for (int c = 1; c <= coding.tableColumns; ++c) {
        const int first = coding.FirstSlot(c);
        const std::vector<int> order =
            NaturalLevelOrder(coding.factors[static_cast<std::size_t>(c)].levelNames);
        for (std::size_t k = 0; k < order.size(); ++k) {
            // With a first slot of 3 and levels named 10 and 5, the order is 2, 1: plotColumn[5]
            // becomes 6 and plotColumn[6] becomes 5.
            const std::size_t column = static_cast<std::size_t>(first) + k + 2;
            if (column < layout.plotColumn.size()) layout.plotColumn[column] = first + order[k] + 1;
        }
    }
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
        for (int l = 1; l <= it.count1; ++l)
            it.levelNames1.push_back(coding.LevelName(row.column1, l));
        it.order1 = NaturalLevelOrder(it.levelNames1);
        it.order2 = NaturalLevelOrder(it.seriesNames);
        // The index in list.rows, which runs ahead of the position in layout.interactions once a
        // row was skipped.
        it.listRow = b;
        it.name1 = row.name1;
        it.name2 = row.name2;
        layout.interactions.push_back(std::move(it));
    }
    return layout;
}

} // namespace statrix
