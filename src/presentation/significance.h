// The significance judgement of a p-value, one for every writer of result cells (the result
// table, the tool grids, the DOE ANOVA and the response surface), and the text a p cell shows.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace statrix {

constexpr double kSignificanceLevel = 0.05;

// p below 0.05, judged on the full-precision value (a NaN is not significant).
inline bool IsSignificant(double p) {
    return p < kSignificanceLevel;
}

// The text of a p cell with `decimals` decimals (0 to 15). A p that would read 0 at that many
// decimals reads "<" and the unit of the last decimal ("<0.01" at 2 decimals, "<1" at 0), so a
// p-value never reads 0.00. Otherwise p with `decimals` decimals, and where that text would lie
// on the other side of 0.05 than p itself, as many more decimals as it takes (0.046 reads
// "0.046", not "0.05", so the text agrees with the cell's significance colour).
std::string PValueText(double p, int decimals = 2);

// A p cell's text judged as shown, for a grid whose full-precision p is not known (one read from
// a document): a number below 0.05, or "<" with a unit of at most 0.05 ("<0.01"), is
// significant; no judgement for other texts.
std::optional<bool> SignificanceOfText(std::string_view text);

// The judgements a writer made from the full-precision p of the cells it wrote, by (column, row).
class SignificanceMarks {
public:
    void Set(int column, int row, double p) { marks_[{column, row}] = IsSignificant(p); }
    std::optional<bool> At(int column, int row) const {
        const auto it = marks_.find({column, row});
        return it == marks_.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    bool operator==(const SignificanceMarks&) const = default;

private:
    std::map<std::pair<int, int>, bool> marks_;
};

} // namespace statrix
