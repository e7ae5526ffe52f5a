// The three statistical tables the program reads at start-up from the files "n", "a" and "x"
// in its own folder, and the normal tail lookup that reads the first of them.
//
// The tables live in one process-wide object that starts filled with built-in values computed
// in code (the same values the shipped files hold), so the program works without the files;
// LoadStatisticalTables replaces them by the files' content where a file is sound. The window and
// statrix-cli both do that at start-up, through LoadProgramStatisticalTables (platform/folders.h):
// the files are the tables the program runs with.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace statrix {

// NormalTailTable, 2 x 602, indexed [row][i]:
//  row 0, i = 1..601: upper-tail probability 1 - Phi(z) of the standard normal, z = (i - 1) / 100;
//  row 1, k = 1..41: standard normal density phi(z) at z = -4.0 + 0.1 (k - 1), i.e. -4.0 to 0.0
//  (the normal curve over histograms mirrors it for the right half); other entries 0.
inline constexpr int kNormalTailColumns = 602;
inline constexpr int kNormalCurvePoints = 41;
using NormalTailRows = std::array<std::array<double, kNormalTailColumns>, 2>;

// AndersonDarlingTable, 2 x 20, i = 0..18 used: row 0 the modified statistic A*^2 ascending,
// from 0 (below every statistic that occurs) to at least 1.035; row 1 its p-value for the test
// of normality with estimated mean and variance.
inline constexpr int kAndersonDarlingColumns = 20;
inline constexpr int kAndersonDarlingPoints = 19;
using AndersonDarlingRows = std::array<std::array<double, kAndersonDarlingColumns>, 2>;

// VarianceRatioTable, 20 x 140, i = 0..136 used: row 0 degrees of freedom ascending; rows 18
// (one-sided F test) and 19 (two-sided) the variance ratio an F test with (df, df) degrees of
// freedom detects with power 0.8 at alpha 0.05, descending; the last column has ratio exactly 1,
// so every F >= 1 finds an entry. Rows 1 to 17 are 0.
inline constexpr int kVarianceRatioRows = 20;
inline constexpr int kVarianceRatioColumns = 140;
inline constexpr int kVarianceRatioPoints = 137;
inline constexpr int kOneSidedRatioRow = 18;
inline constexpr int kTwoSidedRatioRow = 19;
using VarianceRatioRows = std::array<std::array<double, kVarianceRatioColumns>, kVarianceRatioRows>;

struct StatisticalTableSet {
    NormalTailRows normalTail{};
    AndersonDarlingRows andersonDarling{};
    VarianceRatioRows varianceRatio{};
};

// The tables computed in code (normal tail by erfc, Anderson-Darling p by the formulas of
// D'Agostino and Stephens, variance ratios from F quantiles).
StatisticalTableSet BuiltInStatisticalTables();
// The same values as constants, computed by BuiltInStatisticalTables when the program was built
// (numeric/builtintablewriter.cpp), so that starting up computes no table.
const StatisticalTableSet& CompiledStatisticalTables();

// The process-wide tables, filled with the built-in values until LoadStatisticalTables runs.
const NormalTailRows& NormalTailTable();
const AndersonDarlingRows& AndersonDarlingTable();
const VarianceRatioRows& VarianceRatioTable();

// Reads "n", "a" and "x" from `folder` into the process-wide tables. Each file holds decimal
// numbers ("." as the point) separated by blanks or line breaks, in the order the tables fill;
// numbers after the last one needed are ignored. A file that is missing, unreadable, short,
// holds a text that is not a number or a table the lookups cannot use leaves that table at its
// built-in values and adds one message naming the file and the fault; the other files still
// load. Returns the messages, empty when all three files were read.
std::vector<std::string> LoadStatisticalTables(const std::filesystem::path& folder);
// The same into a given set (tests, tools).
std::vector<std::string> LoadStatisticalTables(const std::filesystem::path& folder,
                                               StatisticalTableSet& tables);

// Upper-tail normal probability of |z| by linear interpolation in NormalTailTable row 0;
// 1e-9 when |round(100 z)| >= 599 (also for infinite z), 0.5 for a z that is not a number.
double NormalTailLookup(double z);
double NormalTailLookup(double z, const NormalTailRows& table);

} // namespace statrix
