// Tests for special causes on a control chart: Nelson's eight tests (L. S. Nelson, "The Shewhart
// control chart — tests for special causes", Journal of Quality Technology 16(4), 1984, 237-239),
// each with its adjustable K, and the Western Electric zone rules as a preset (Western Electric,
// "Statistical Quality Control Handbook", 1956). The zones are the centre line ± 1, 2 and 3
// sigma of the plotted statistic.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace statrix::spc {

constexpr int kTestCount = 8;

struct SpecialCauseTests {
    // enabled[t - 1] and k[t - 1] for test t. The defaults of K are those of the AIAG SPC manual
    // (2nd ed., 2005) and of Nelson:
    //   1  one point more than K (3) sigma from the centre line
    //   2  K (9) points in a row on one side of the centre line
    //   3  K (6) points in a row all increasing or all decreasing
    //   4  K (14) points in a row alternating up and down
    //   5  K (2) out of K + 1 points more than 2 sigma from the centre line, on one side
    //   6  K (4) out of K + 1 points more than 1 sigma from the centre line, on one side
    //   7  K (15) points in a row within 1 sigma of the centre line, either side
    //   8  K (8) points in a row more than 1 sigma from the centre line, either side
    std::array<bool, kTestCount> enabled{};
    std::array<int, kTestCount> k{3, 9, 6, 14, 2, 4, 15, 8};

    static SpecialCauseTests None() { return {}; }
    static SpecialCauseTests All();
    // The four Western Electric rules: tests 1, 5 and 6 and test 2 with 8 points in a row.
    static SpecialCauseTests WesternElectric();
    bool Any() const;
};

// The smallest and largest K each test accepts (test 1: a number of sigmas, 1 to 6; tests 5
// and 6: K out of K + 1, 1 to 10; the runs: 2 to 50, test 4 at least 3).
int MinimumK(int test);
int MaximumK(int test);

// Applies the enabled tests to one stretch of points (a stage). `values` are the plotted values
// (tests 3 and 4 look at their ups and downs), `z` their distances from the centre line in sigmas
// of the statistic (the zone tests). A point is flagged when it completes a pattern and itself
// lies in the zone the test names: the point that makes "2 of 3 beyond 2 sigma" true must be one
// beyond 2 sigma on that side, the last of a run of 9 on one side must be on it; every further
// point that keeps the pattern going is flagged as well. Points with `usable[i]` 0 (no sigma)
// break every run and are never flagged. Returns for each point the bit set of the tests failed
// (bit t − 1 for test t).
std::vector<std::uint8_t> ApplyTests(const SpecialCauseTests& tests,
                                     const std::vector<double>& values,
                                     const std::vector<double>& z,
                                     const std::vector<std::uint8_t>& usable);

// "1,2,5,6" (tests 1 to 8, in any order, each once), "all", "none" or "we" (the Western
// Electric preset) into `tests`, each K at its default (test 2 at 8 for "we"); false for
// anything else, `tests` then unchanged.
bool ParseTestList(const std::string& text, SpecialCauseTests& tests);

} // namespace statrix::spc
