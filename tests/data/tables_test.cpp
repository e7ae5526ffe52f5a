// The shipped statistical table files: they are what the generator writes, the program reads
// them without a message, and they agree with the values the program computes in code (two
// independent computations: long double in the generator, double in the library).
#include "numeric/tables.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace statrix {
namespace {

std::vector<double> Numbers(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<double> numbers;
    std::string token;
    while (in >> token) {
        double v = 0;
        const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
        EXPECT_TRUE(r.ec == std::errc() && r.ptr == token.data() + token.size()) << token;
        numbers.push_back(v);
    }
    return numbers;
}

TEST(ShippedTables, EqualWhatTheGeneratorWrites) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("statrix_gen_" + std::to_string(::getpid()));
    const std::string command =
        std::string("\"") + STATRIX_BIN_DIR + "statrix-gen-tables\" \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"n", "a", "x"}) {
        const std::vector<double> shipped =
            Numbers(std::filesystem::path(STATRIX_SOURCE_DIR) / "data" / name);
        const std::vector<double> generated = Numbers(folder / name);
        ASSERT_EQ(shipped.size(), generated.size()) << name;
        // Same program, same machine: equal up to long double rounding differences.
        for (std::size_t i = 0; i < shipped.size(); ++i)
            ASSERT_NEAR(shipped[i], generated[i], 4e-16 * std::fabs(generated[i]))
                << name << " number " << i + 1;
    }
    std::filesystem::remove_all(folder);
}

// Relative tolerances: normal tail and Anderson-Darling are closed forms (erfc, exp) good to a
// few ulp in either precision; the variance ratios carry the double-precision cancellation in
// log B(a, b) of the built-in computation, about 2e-12 at df = 1e6.
void ExpectNear(double built, double read, double relative, const char* what, int row, int i) {
    EXPECT_NEAR(built, read, relative * std::fabs(read)) << what << " [" << row << "][" << i << "]";
}

TEST(ShippedTables, LoadWithoutMessageAndMatchTheBuiltInValues) {
    const StatisticalTableSet builtIn = BuiltInStatisticalTables();
    for (const std::string& folder :
         {std::string(STATRIX_BIN_DIR), std::string(STATRIX_SOURCE_DIR) + "data"}) {
        StatisticalTableSet loaded{};
        const std::vector<std::string> messages = LoadStatisticalTables(folder, loaded);
        EXPECT_TRUE(messages.empty()) << folder << ": " << (messages.empty() ? "" : messages[0]);
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < kNormalTailColumns; ++i)
                ExpectNear(builtIn.normalTail[row][i], loaded.normalTail[row][i], 1e-14, "n", row,
                           i);
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < kAndersonDarlingColumns; ++i)
                ExpectNear(builtIn.andersonDarling[row][i], loaded.andersonDarling[row][i], 1e-14,
                           "a", row, i);
        for (int row = 0; row < kVarianceRatioRows; ++row)
            for (int i = 0; i < kVarianceRatioColumns; ++i)
                ExpectNear(builtIn.varianceRatio[row][i], loaded.varianceRatio[row][i], 1e-11, "x",
                           row, i);
    }
}

} // namespace
} // namespace statrix
