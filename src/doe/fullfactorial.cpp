/*
 * Checks a list of level counts and writes the full factorial it describes into the factorial
 * table. Generation runs the check first and writes only when its message is empty, so a refused
 * list leaves the table untouched. The check of typed texts is separate: it goes through all
 * cells, collects messages and empties bad entries, where the other stops at the first error. Both
 * multiply the counts in a decimal number that cannot overflow.
 */
#include "doe/fullfactorial.h"

#include "doe/arrayfile.h"
#include "factorial/doelimits.h"

#include <algorithm>
#include <charconv>

namespace statrix {

const char* const kWrongLevelCountMessage = "Wrong Input! It must be an integer 2...10";

namespace {

// The message above spells out these two limits as text, so they have to change together.
constexpr int kMinLevels = 2;
constexpr int kMaxLevels = 10;

// The product of the counts, exact in decimal digits (least significant first): a long list of
// tens overflows every integer type, and the warning shows the number.
class Decimal {
public:
    explicit Decimal(long long v) {
        // The loop body runs at least once, so that 0 still gets a digit.
        do {
            digits_.push_back(static_cast<int>(v % 10));
            v /= 10;
        } while (v > 0);
    }
    void Multiply(long long m) {
        long long carry = 0;
        for (int& d : digits_) {
            const long long x = static_cast<long long>(d) * m + carry;
            d = static_cast<int>(x % 10);
            carry = x / 10;
        }
        // What is left of the carry becomes new leading digits: 12 times 10 turns the stored 2, 1
        // into 0, 2 with carry 1, which is appended to give 120.
        for (; carry > 0; carry /= 10) digits_.push_back(static_cast<int>(carry % 10));
    }
    // Any number of up to 18 digits fits a long long, so the text is parsed only then.
    bool Above(long long limit) const { return digits_.size() > 18 || std::stoll(Text()) > limit; }
    std::string Text() const {
        std::string s;
        for (auto it = digits_.rbegin(); it != digits_.rend(); ++it)
            s += static_cast<char>('0' + *it);
        return s;
    }

private:
    std::vector<int> digits_;
};

} // namespace

std::string CheckFullFactorial(const LevelList& levels, int replicates) {
    Decimal product(1);
    int last = 0;
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const int c = levels[n];
        if (c == 0) continue;
        if (c < kMinLevels || c > kMaxLevels) return kWrongLevelCountMessage;
        product.Multiply(c);
        last = static_cast<int>(n) + 1;
    }
    // Tested before the multiplication, so the product is only ever multiplied by positive
    // numbers.
    if (replicates < 1) return CheckTableFits(0, replicates, 0);
    if (last > MaxFactorColumns) return CheckTableFits(0, 1, last);
    product.Multiply(replicates);
    if (product.Above(MaxRuns))
        return "Amount of Rows is above the maximum of 1000 now: " + product.Text();
    return {};
}

std::string GenerateFullFactorial(Workspace& ws, const LevelList& levels, int replicates) {
    std::string message = CheckFullFactorial(levels, replicates);
    if (!message.empty()) return message;
    int last = 0;
    for (std::size_t n = 0; n < levels.size(); ++n)
        if (levels[n] != 0) last = static_cast<int>(n) + 1;

    TextGrid& table = ws.tables.FactorialTable;
    int runs = 0;
    for (int n = 1; n <= last; ++n) {
        const int c = levels[static_cast<std::size_t>(n - 1)];
        if (c == 0) continue;
        if (runs == 0) {
            for (int v = 1; v <= c; ++v) table.SetCell(n, FirstRunRow + v - 1, std::to_string(v));
            runs = c;
            continue;
        }
        // Block v takes the rows from (v - 1) * runs on and copies the columns to the left from
        // the block above, already complete. Counts 2 and 3 give 1, 2, 1, 2, 1, 2 in the first
        // column and 1, 1, 2, 2, 3, 3 in the second, and runs becomes 6.
        for (int v = 1; v <= c; ++v) {
            const std::string text = std::to_string(v);
            for (int row = FirstRunRow + (v - 1) * runs; row < FirstRunRow + v * runs; ++row) {
                table.SetCell(n, row, text);
                if (v > 1)
                    for (int col = 1; col < n; ++col)
                        table.SetCell(col, row, table.Cell(col, row - runs));
            }
        }
        runs *= c;
    }
    // Each row copies the one `runs` rows above it, so a third replicate is read from the second.
    // With an empty list runs is 0 and nothing is written.
    for (int i = runs; i < replicates * runs; ++i)
        for (int col = 1; col <= last; ++col)
            table.SetCell(col, i + FirstRunRow, table.Cell(col, i - runs + FirstRunRow));
    return {};
}

LevelListCheck CheckLevelList(std::vector<std::string>& cells, int replicates) {
    LevelListCheck check;
    check.levels.assign(cells.size(), 0);
    Decimal product(1);
    int lastFilled = 0;
    for (std::size_t n = 0; n < cells.size(); ++n) {
        std::string& text = cells[n];
        if (text.empty()) continue;
        int value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be consumed: "2.5" stops at the point and "+3" does not parse, so
        // both are rejected.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || value < kMinLevels ||
            value > kMaxLevels) {
            check.messages.emplace_back(kWrongLevelCountMessage);
            text.clear();
            continue;
        }
        check.levels[n] = value;
        product.Multiply(value);
        lastFilled = static_cast<int>(n) + 1;
    }
    // A negative count would produce negative digits, so it is taken as 0; replicates below 1 get
    // no message of their own here.
    product.Multiply(std::max(replicates, 0));
    if (product.Above(MaxRuns))
        check.messages.push_back("Amount of Rows is above the maximum of 1000 now: " +
                                 product.Text());
    // Rejected cells do not count as filled: "3", "x", "2" gives 3 + 2 = 5 rows, and a list
    // without accepted entries gives 2.
    check.rowCount = lastFilled + 2;
    return check;
}

} // namespace statrix
