// Statistical tables: the normal tail lookup, the built-in values against independent sources,
// and the table file reader's handling of bad files.
#include "numeric/numbertext.h"
#include "numeric/tables.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

namespace statrix {
namespace {

// Exact reference value for the table tests, computed without the table. Going through erfc
// instead of 1 minus the distribution function keeps the relative precision far out, where the
// subtraction would cancel nearly every digit. At z = 0 it gives 0.5 * erfc(0) = 0.5.
double UpperTail(double z) {
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

// Row 0 is counted from 1 in steps of 0.01, so entry k belongs to z = 0.01 (k - 1). The sign of z
// is dropped: both tails give the same probability, never one above 0.5.
TEST(NormalTailLookup, FixedPointsAndSymmetry) {
    const NormalTailRows& t = NormalTailTable();
    EXPECT_EQ(NormalTailLookup(0.0), t[0][1]);
    EXPECT_EQ(NormalTailLookup(0.0), 0.5);
    EXPECT_EQ(NormalTailLookup(-1.5), NormalTailLookup(1.5));
    // 1.5 is 150 steps of 0.01, and the count from 1 makes that entry 151.
    EXPECT_EQ(NormalTailLookup(-1.5), t[0][151]);
    // From 5.99 outwards the lookup returns the constant 1e-9 instead of an entry. The huge and
    // infinite values matter because converting them to an int index is undefined behaviour, so
    // the range must be tested before any conversion.
    const double beyond[] = {6.0,
                             -6.0,
                             5.99,
                             1e300,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double z : beyond) EXPECT_EQ(NormalTailLookup(z), 1e-9) << z;
    // NaN compares false with every bound, so a range test can let it through. The expected result
    // is the one for z = 0.
    EXPECT_EQ(NormalTailLookup(std::numeric_limits<double>::quiet_NaN()), 0.5);
    // The last z inside the table reads entries 599 and 600 only.
    EXPECT_NEAR(NormalTailLookup(5.98), UpperTail(5.98), 1e-12);
}

// Linear interpolation on a 0.01 grid, with the nearest grid point as the base (so up to half a
// step of extrapolation): error <= 0.375 h^2 max|phi'| = 0.375e-4 * 0.242 = 9.1e-6.
TEST(NormalTailLookup, FollowsTheNormalDistribution) {
    double worst = 0.0;
    // The step is not a multiple of the 0.01 grid, so the samples land at ever different places
    // between grid points, including near the middle, where the base entry changes and the error
    // is largest.
    for (double z = -5.98; z <= 5.98; z += 0.00137) {
        // The lookup ignores the sign, so the reference has to be the tail beyond |z|.
        const double expected = z >= 0 ? UpperTail(z) : UpperTail(-z);
        worst = std::max(worst, std::fabs(NormalTailLookup(z) - expected));
    }
    EXPECT_LT(worst, 9.1e-6);
}

TEST(BuiltInTables, NormalCurveHeights) {
    const NormalTailRows& t = NormalTailTable();
    // Entry k is the density at z = -4.0 + 0.1 (k - 1): -4.0 at k = 1, the peak 0 at k = 41.
    EXPECT_NEAR(t[1][1], 1.3383022576488537e-4, 1e-19);
    EXPECT_NEAR(t[1][21], 0.05399096651318806, 1e-17); // z = -2
    EXPECT_NEAR(t[1][41], 0.3989422804014327, 1e-16);  // 1 / sqrt(2 pi)
    // Only the rising half of the curve is stored: the heights climb strictly up to the peak, and
    // the entry after the peak is 0. A reader of this row has to use the symmetry for positive z.
    for (int k = 2; k <= kNormalCurvePoints; ++k) EXPECT_GT(t[1][k], t[1][k - 1]);
    EXPECT_EQ(t[1][42], 0.0);
}

// Published critical values of A*^2 for case 3 (D'Agostino and Stephens 1986, table 4.7):
// 0.631 at 10 %, 0.752 at 5 %, 0.873 at 2.5 %, 1.035 at 1 %. The table interpolated as the
// normality test reads it must give them back within 3 % (the formulas' own fit plus the
// interpolation).
TEST(BuiltInTables, AndersonDarlingMatchesPublishedCriticalValues) {
    const AndersonDarlingRows& t = AndersonDarlingTable();
    // The start at statistic 0 with p = 1 ensures that a positive statistic passes entry 0, so the
    // search below ends at k >= 1 and entry k - 1 exists.
    EXPECT_EQ(t[0][0], 0.0);
    EXPECT_EQ(t[1][0], 1.0);
    // The search below has no bound of its own. It stops only because the last statistic is at
    // least as large as the largest one looked up, 1.035.
    EXPECT_GE(t[0][kAndersonDarlingPoints - 1], 1.035);
    const struct {
        double statistic, p;
    } published[] = {{0.631, 0.10}, {0.752, 0.05}, {0.873, 0.025}, {1.035, 0.01}};
    for (const auto& c : published) {
        // Finds the first entry not below the statistic; entries k - 1 and k then enclose it for
        // the interpolation. The tolerance is relative: at p = 0.05 the result may be off by
        // 0.0015.
        int k = 0;
        while (c.statistic > t[0][k]) ++k;
        ASSERT_GE(k, 1);
        const double p = Interpolate(t[0][k - 1], t[0][k], c.statistic, t[1][k - 1], t[1][k]);
        EXPECT_NEAR(p, c.p, 0.03 * c.p) << c.statistic;
    }
}

TEST(BuiltInTables, VarianceRatios) {
    const VarianceRatioRows& t = VarianceRatioTable();
    EXPECT_EQ(t[0][0], 1.0);
    // With (2, 2) degrees of freedom the F quantile is q / (1 - q): 19 * 4 and 39 * 4.
    EXPECT_NEAR(t[kOneSidedRatioRow][1], 76.0, 76.0 * 1e-13);
    EXPECT_NEAR(t[kTwoSidedRatioRow][1], 156.0, 156.0 * 1e-13);
    // With (1, 1) the F distribution is that of tan^2 of a uniform angle: the q quantile is
    // tan^2(pi q / 2).
    const double pi = std::acos(-1.0);
    auto f11 = [&](double q) { return std::pow(std::tan(pi * q / 2), 2); };
    // f11(0.95) is about 161.45 and f11(0.8) about 9.472, product 1529.25. The tolerance is scaled
    // by that size because a double cannot hold such a value to a fixed 1e-12.
    EXPECT_NEAR(t[kOneSidedRatioRow][0], f11(0.95) * f11(0.8), 1529.25 * 1e-12);
    EXPECT_NEAR(t[kTwoSidedRatioRow][0], f11(0.975) * f11(0.8), 6135.95 * 1e-12);
    // Large df: log F(df, df) is close to normal with variance 4 / df (error of order 1 / df).
    int large = 0;
    while (t[0][large] != 100000.0) ++large;
    // The logarithm turns the product of quantiles into a sum of normal quantiles, 0.8416212 being
    // the one for 0.8. Here sd is about 0.00632, so the one-sided entry is near exp(2.4865 *
    // 0.00632) = 1.0158.
    const double sd = std::sqrt(4.0 / 100000.0);
    EXPECT_NEAR(t[kOneSidedRatioRow][large], std::exp((1.6448536 + 0.8416212) * sd), 1e-4);
    EXPECT_NEAR(t[kTwoSidedRatioRow][large], std::exp((1.9599640 + 0.8416212) * sd), 1e-4);
    // Every F >= 1 finds an entry: both rows descend and end at exactly 1.
    for (int row : {kOneSidedRatioRow, kTwoSidedRatioRow}) {
        for (int i = 1; i < kVarianceRatioPoints; ++i) EXPECT_LT(t[row][i], t[row][i - 1]);
        EXPECT_EQ(t[row][kVarianceRatioPoints - 1], 1.0);
    }
    // The rows between the degrees of freedom and the first ratio row are unused and stay 0.
    // ASSERT ends the test at the first wrong entry instead of reporting each one.
    for (int row = 1; row < kOneSidedRatioRow; ++row)
        for (int i = 0; i < kVarianceRatioColumns; ++i) ASSERT_EQ(t[row][i], 0.0);
}

// The constants the build wrote are the computed tables bit for bit (a literal written or read
// back inexactly, or the writer built differently from the library, would show here), and they
// are the values the program starts with.
TEST(BuiltInTables, CompiledConstantsAreTheComputedValues) {
    const StatisticalTableSet computed = BuiltInStatisticalTables();
    const StatisticalTableSet& compiled = CompiledStatisticalTables();
    EXPECT_EQ(std::memcmp(&computed, &compiled, sizeof computed), 0);
    EXPECT_EQ(
        std::memcmp(&VarianceRatioTable(), &computed.varianceRatio, sizeof computed.varianceRatio),
        0);
}

// A scratch folder with table files written from a table set.
class TableFiles : public ::testing::Test {
protected:
    // Process id and test name keep tests that run at the same time out of each other's folder.
    // Removing the folder first clears what an aborted run with the same id may have left behind.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("statrix_tables_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        builtIn_ = BuiltInStatisticalTables();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string Exact(double x) {
        char buffer[64];
        return std::string(buffer, std::to_chars(buffer, buffer + 64, x).ptr);
    }
    void Write(const char* name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    void WriteAll(const StatisticalTableSet& t, const std::string& after = "\n") {
        std::string n, a, x;
        for (int i = 1; i <= 601; ++i)
            n += Exact(t.normalTail[0][i]) + " " + Exact(t.normalTail[1][i]) + "\n";
        for (int i = 0; i < kAndersonDarlingPoints; ++i)
            a += Exact(t.andersonDarling[0][i]) + "\t" + Exact(t.andersonDarling[1][i]) + "\r\n";
        for (int i = 0; i < kVarianceRatioPoints; ++i)
            for (int row = 0; row < kVarianceRatioRows; ++row)
                x += Exact(t.varianceRatio[row][i]) + (row == 19 ? "\n" : " ");
        n.pop_back(), a.pop_back(), a.pop_back(), x.pop_back();
        Write("n", n + after);
        Write("a", a + after);
        Write("x", x + after);
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    std::string Read(const char* name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Line `line` (from 1) of a text, and the text with that line replaced.
    static std::string Line(const std::string& text, int line) {
        size_t at = 0;
        for (int k = 1; k < line; ++k) at = text.find('\n', at) + 1;
        return text.substr(at, text.find('\n', at) - at);
    }
    static std::string Line(std::string text, int line, const std::string& with) {
        size_t at = 0;
        for (int k = 1; k < line; ++k) at = text.find('\n', at) + 1;
        return text.replace(at, text.find('\n', at) - at, with);
    }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    }

    std::filesystem::path folder_;
    StatisticalTableSet builtIn_;
};

TEST_F(TableFiles, ReadsCompleteFilesWithOrWithoutAFurtherNumber) {
    for (const char* after : {"", "\n", " 12345\n", "\n1 2 3 not-read"}) {
        WriteAll(builtIn_, after);
        StatisticalTableSet loaded{}; // all zero: whatever is filled comes from the files
        EXPECT_TRUE(LoadStatisticalTables(folder_, loaded).empty()) << '"' << after << '"';
        EXPECT_EQ(loaded.normalTail, builtIn_.normalTail);
        EXPECT_EQ(loaded.andersonDarling, builtIn_.andersonDarling);
        EXPECT_EQ(loaded.varianceRatio, builtIn_.varianceRatio);
    }
}

// A file is the table only where it equals the built-in values within the digits it prints:
// a rounded value passes, a changed digit (ordered or not) is refused with one message.
TEST_F(TableFiles, ValuesMustEqualTheBuiltInTableWithinTheirDigits) {
    struct Case {
        const char* file;
        std::string (*edit)(std::string); // the file's text, changed
        const char* fault;                // nullptr: the file loads
    };
    const Case cases[] = {
        // z = 1.00: 0.158655... printed to five places, rounded and one unit off.
        {"n", [](std::string t) { return Line(t, 101, "0.15866 0"); }, nullptr},
        {"n", [](std::string t) { return Line(t, 101, "0.15867 0"); },
         "holds 0.15867 at number 201 where the table has 0.158655253931457"},
        // One flipped digit: 0.15865 -> 0.05865 leaves the tail rising from z = 1.00 to 1.01,
        // 0.25865 rising from z = 0.99 to 1.00; either way the value named is the altered one.
        {"n", [](std::string t) { return Line(t, 101, "0.05865525393145707 0"); },
         "holds tail probabilities that do not descend (0.0586552539314571 at z = 1.00 where the "
         "table has 0.158655253931457)"},
        {"n", [](std::string t) { return Line(t, 101, "0.25865525393145707 0"); },
         "holds tail probabilities that do not descend (0.258655253931457 at z = 1.00 where the "
         "table has 0.158655253931457)"},
        {"n", [](std::string t) { return Line(t, 20, "0.4247 0.0001"); },
         "holds normal curve heights that do not rise from z = -4 to 0"},
        // A p flipped between its neighbours keeps the order and changes the test's p-values.
        {"a", [](std::string t) { return Line(t, 8, "0.5 0.21871199326901024"); },
         "holds 0.21871199326901 at number 16 where the table has 0.20871199326901"},
        {"a", [](std::string t) { return Line(t, 8, "0.5 0.3"); },
         "holds p-values that do not descend"},
        {"x", [](std::string t) { return Line(t, 3, Replaced(Line(t, 3), "27.2", "27.3")); },
         "holds 27.3355992341401 at number 59 where the table has 27.2355992341401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + (c.fault ? c.fault : "loads"));
        WriteAll(builtIn_);
        Write(c.file, c.edit(Read(c.file)));
        StatisticalTableSet loaded{};
        const std::vector<std::string> messages = LoadStatisticalTables(folder_, loaded);
        if (c.fault == nullptr) {
            EXPECT_TRUE(messages.empty()) << messages.front();
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "The table file \"" + Path(c.file) + "\" " + c.fault +
                                   "; built-in values are used.");
    }
}

// A device or a FIFO in place of a table file is refused before it is read: /dev/zero would be
// read for ever, a FIFO without a writer would keep the program from starting.
TEST_F(TableFiles, OnlyRegularFilesAreRead) {
    WriteAll(builtIn_);
    std::filesystem::remove(folder_ / "n");
    std::filesystem::create_symlink("/dev/zero", folder_ / "n");
    std::filesystem::remove(folder_ / "a");
    ASSERT_EQ(::mkfifo((folder_ / "a").c_str(), 0600), 0);
    StatisticalTableSet loaded = builtIn_;
    const std::vector<std::string> messages = LoadStatisticalTables(folder_, loaded);
    ASSERT_EQ(messages.size(), 2u);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(messages[static_cast<size_t>(k)],
                  "The table file \"" + Path(k == 0 ? "n" : "a") +
                      "\" is not a regular file (a device or a pipe); built-in values are used.");
}

TEST_F(TableFiles, BadFilesKeepTheBuiltInValuesAndSayWhy) {
    WriteAll(builtIn_);
    StatisticalTableSet reference = builtIn_;
    reference.normalTail[0][2] = 0.49; // marks the values that come from the files
    std::filesystem::remove(folder_ / "n");
    Write("a", "0 1\n0.1 0.99\n0.2 0.88\n");
    {
        std::string x;
        // Index 45 counts from 0, so the message names number 46. A decimal comma is refused in a
        // table file, although ParseNumber reads "1,5" as 1.5 in a cell.
        for (int i = 0; i < kVarianceRatioPoints * kVarianceRatioRows; ++i)
            x += (i == 45 ? std::string("1,5") : std::string("2")) + " ";
        Write("x", x);
    }
    StatisticalTableSet loaded = reference;
    const std::vector<std::string> messages = LoadStatisticalTables(folder_, loaded);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0],
              "The table file \"" + Path("n") + "\" was not found; built-in values are used.");
    EXPECT_EQ(messages[1], "The table file \"" + Path("a") +
                               "\" holds 6 numbers, 38 are needed; built-in values are used.");
    EXPECT_EQ(messages[2], "The table file \"" + Path("x") +
                               "\" holds \"1,5\" at number 46, which is not a number; built-in "
                               "values are used.");
    // A table whose file fails keeps what the caller passed in: entry 2 is still 0.49, which a
    // reset to the built-in set would have lost.
    EXPECT_EQ(loaded.normalTail, reference.normalTail);
    EXPECT_EQ(loaded.andersonDarling, reference.andersonDarling);
    EXPECT_EQ(loaded.varianceRatio, reference.varianceRatio);
}

// Complete files whose tables would let a lookup run off an end are refused; the others load.
TEST_F(TableFiles, RefusesTablesTheLookupsCannotUse) {
    struct Case {
        const char* file;
        void (*spoil)(StatisticalTableSet&);
        const char* fault;
    };
    // Each case changes one number and so breaks one rule. A last ratio of 1.01, for example,
    // would leave a ratio of 1.005 without an entry, and a first statistic of 0.05 would let a
    // smaller one stop at entry 0, which has no predecessor.
    const Case cases[] = {
        {"x", [](StatisticalTableSet& t) { t.varianceRatio[19][136] = 1.01; },
         "holds variance ratios in row 19 that end above 1"},
        {"x", [](StatisticalTableSet& t) { t.varianceRatio[18][70] = 100.0; },
         "holds variance ratios in row 18 that do not descend"},
        {"x", [](StatisticalTableSet& t) { t.varianceRatio[0][3] = 2.0; },
         "holds degrees of freedom that do not ascend"},
        {"a", [](StatisticalTableSet& t) { t.andersonDarling[0][0] = 0.05; },
         "does not start at a statistic of 0 or below (it starts at 0.05)"},
        {"a", [](StatisticalTableSet& t) { t.andersonDarling[0][18] = 1.0; },
         "holds statistics that do not ascend"},
        {"a", [](StatisticalTableSet& t) { t.andersonDarling[1][4] = 1.5; },
         "holds a p-value outside 0 to 1"},
        {"n", [](StatisticalTableSet& t) { t.normalTail[0][600] = -1e-9; },
         "holds a tail probability outside 0 to 1"},
    };
    for (const Case& c : cases) {
        StatisticalTableSet spoilt = builtIn_;
        c.spoil(spoilt);
        WriteAll(spoilt);
        StatisticalTableSet loaded = builtIn_;
        // Puts 0.4 into all three tables as a mark. A file that loads overwrites its mark with the
        // built-in value; the refused one must leave it in place, which shows that each table is
        // accepted or refused on its own.
        loaded.normalTail[0][2] = loaded.andersonDarling[1][2] = loaded.varianceRatio[18][2] = 0.4;
        const StatisticalTableSet before = loaded;
        const std::vector<std::string> messages = LoadStatisticalTables(folder_, loaded);
        ASSERT_EQ(messages.size(), 1u) << c.fault;
        EXPECT_EQ(messages[0], "The table file \"" + Path(c.file) + "\" " + c.fault +
                                   "; built-in values are used.");
        const std::string file = c.file;
        EXPECT_EQ(loaded.normalTail, file == "n" ? before.normalTail : builtIn_.normalTail);
        EXPECT_EQ(loaded.andersonDarling,
                  file == "a" ? before.andersonDarling : builtIn_.andersonDarling);
        EXPECT_EQ(loaded.varianceRatio,
                  file == "x" ? before.varianceRatio : builtIn_.varianceRatio);
    }
}

TEST_F(TableFiles, OverflowAndOverlongTextsAreNotNumbers) {
    WriteAll(builtIn_);
    // Reading stops at the first bad text, so only "1e999" is reported and the 5000 digits after
    // it are not.
    Write("n", "0.5 1e999 " + std::string(5000, '7'));
    // One unbroken text of 100000 digits. The message gives the limit of 64 characters instead of
    // quoting the text.
    Write("a", std::string(100000, '1'));
    StatisticalTableSet loaded = builtIn_;
    const std::vector<std::string> messages = LoadStatisticalTables(folder_, loaded);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "The table file \"" + Path("n") +
                               "\" holds \"1e999\" at number 2, which is not a number; built-in "
                               "values are used.");
    EXPECT_EQ(messages[1], "The table file \"" + Path("a") +
                               "\" holds a text of more than 64 characters at number 1, which is "
                               "not a number; built-in values are used.");
}

// Loading without a table set argument addresses the process-wide tables behind NormalTailLookup.
// A missing folder gives one message per file and must leave those tables as they were.
TEST_F(TableFiles, ProcessWideTablesStayUsableWithoutFiles) {
    const double before = NormalTailLookup(1.0);
    const std::vector<std::string> messages = LoadStatisticalTables(folder_ / "missing");
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(NormalTailLookup(1.0), before);
    // z = 1.0 falls on a grid point, so there is no interpolation error and the tolerance can be
    // far tighter than the 9.1e-6 allowed between points.
    EXPECT_NEAR(before, UpperTail(1.0), 1e-15);
    EXPECT_EQ(VarianceRatioTable()[kOneSidedRatioRow][kVarianceRatioPoints - 1], 1.0);
}

} // namespace
} // namespace statrix
