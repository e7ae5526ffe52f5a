// InteractionList: the two-factor interactions chosen in the Interactions window, their cells
// and slots (`CodeInteractions`), and their derived factors in FactorCoding.
#pragma once

#include "factorial/factorcoding.h"

#include <array>
#include <string>
#include <vector>

namespace statrix {

// One row of the interaction list. A document stores its ten numbers in the order column1,
// column2, unused3, unused4, startSlot1, startSlot2, count1, count2, cellCount, startSlot (the
// reader keeps whatever whole numbers it finds there); the Interactions window shows them as its
// grid columns 3 to 10, the two factor columns in place of the unused ones.
struct InteractionRow {
    std::string name1;  // "Interaction 1", as chosen from the factor list
    std::string name2;  // "Interaction 2"
    int column1 = 0;    // "Col int1": factor column of the first factor
    int column2 = 0;    // "Col int2"
    int unused3 = 0;    // numbers 3 and 4 of a stored row carry no meaning; they are kept so a
    int unused4 = 0;    // document is written back as it was read
    int startSlot1 = 0; // "Start col1": firstSlot of the first factor
    int startSlot2 = 0; // "Start col2"
    int count1 = 0;     // "Amount col1": N1
    int count2 = 0;     // "Amount col2": N2
    int cellCount = 0;  // "Amount int": N1 * N2
    int startSlot = 0;  // "Start int": slot of cell (1, 1)
    friend bool operator==(const InteractionRow&, const InteractionRow&) = default;
};

// Row r of the window's grid (r from 1) is rows[r - 1]. Stored documents may hold any number of
// rows; only rows 1 to 99 can be interactions.
struct InteractionList {
    std::vector<InteractionRow> rows;
    friend bool operator==(const InteractionList&, const InteractionList&) = default;
};

// Whether row `index` (0-based) is an interaction: within the first 99 rows, both names filled
// and different, and two different factor columns of the table stored with it.
bool IsInteraction(const InteractionList& list, int index);

// Slot of cell (l1, l2) of a coded interaction row: "Start int" + (l1 - 1) + (l2 - 1) N1, in
// 64 bits since a stored record may hold any numbers.
long long InteractionSlot(const InteractionRow& row, int l1, int l2);

// The factor list of the window's drop-down: an empty item, then every table factor column
// with levels, in column order.
struct FactorChoice {
    std::string name;
    int column = 0; // 0 for the empty item
};
std::vector<FactorChoice> FactorChoices(const FactorCoding& coding);

// `CodeInteractions`: recomputes the slots and counts (startSlot1 to startSlot) of every row (0
// for a row that is no interaction), the first interaction starting at the slot after the last
// factor level; adds each interaction to `coding` as a derived factor after the table's last used
// column and its cells to `levelTotal`. Returns a message when rows beyond the 99th name an
// interaction (they are kept but not used).
std::vector<std::string> CodeInteractions(FactorCoding& coding, InteractionList& list);

// A stored list (a document) names its factors twice: by name and by factor column. Where the
// two disagree, the name decides when exactly one coded factor column carries it (a record written
// by hand or by another program, or with its columns swapped); a name no column carries keeps its
// column when that column holds levels (the factor was renamed in the table since). A row whose
// factor is found neither way is no interaction: its columns are set to 0, its names stay, and a
// message names it. Only rows 1 to 99 with two different names are looked at.
std::vector<std::string> MatchInteractionNames(const FactorCoding& coding, InteractionList& list);

// The texts of grid row r (columns 0 to 10): the row number and the numbers of columns 3 to 10
// for an interaction, else empty texts; the two names in columns 1 and 2.
constexpr int InteractionGridColumns = 11;
std::array<std::string, InteractionGridColumns> InteractionGridTexts(const InteractionList& list,
                                                                     int index);
// Row count of the grid: the last interaction row + 2, so one empty row stays open.
int InteractionGridRowCount(const InteractionList& list);

} // namespace statrix
