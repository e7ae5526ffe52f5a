// The array check ("Check"): marks factor columns that are confounded with another factor or an
// interaction ("Error") or not balanced against it ("Unbal."), and the interactions that are
// confounded with the same factor column.
#pragma once

#include "factorial/factorcoding.h"
#include "factorial/interactions.h"

#include <cstdint>
#include <vector>

namespace statrix {

enum FactorMark : int { MarkNone = 0, MarkError = 1, MarkUnbalanced = 2 };

struct ArrayMarks {
    std::vector<int> factorMarks;  // FactorMarks, per factor column 0 to 63
    std::vector<int> combineMarks; // CombineMarks, the "Combine Columns" preview
    // AliasMarks[factor column][interaction row index]: the column misses a combination with
    // the interaction's cells.
    std::vector<std::vector<std::uint8_t>> aliasMarks;
    std::vector<std::uint8_t> interactionMarks; // per interaction row index

    void Clear();
    int Factor(int column) const;
    bool Alias(int column, int row) const;
    bool Interaction(int row) const;
};

// The two columns chosen for "Combine Columns" while the Edit Factorial Array window shows that
// choice; otherwise both 0.
struct CombinePreview {
    int first = 0;
    int second = 0;
};

// `CheckArray`: rebuilds every mark over run rows 2 to FactorialExtent's row and factor columns 1
// to its column.
void CheckArray(const Workspace& ws, const FactorCoding& coding, const InteractionList& list,
                const CombinePreview& preview, ArrayMarks& marks);

} // namespace statrix
