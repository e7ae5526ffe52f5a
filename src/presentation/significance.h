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

// The text of a p cell: `fewestDecimals` decimals where they show a non-zero digit on the same
// side of 0.05 as p itself; below 0.001 "<0.001"; otherwise as many more decimals as that takes
// (0.0460 is "0.046", not "0.05"; 0.004 is "0.004", not "0.00").
std::string PValueText(double p, int fewestDecimals = 2);

// A p cell's text judged as shown, for a grid whose full-precision p is not known (one read from
// a document): a number below 0.05 or "<0.001" is significant; no judgement for other texts.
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
