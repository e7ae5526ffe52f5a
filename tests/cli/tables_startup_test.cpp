// statrix-cli starts as the window does: it reads the statistical tables "n", "a" and "x" beside
// the program. The normality p-value comes from the formulas of D'Agostino and Stephens, not from
// the Anderson-Darling table; a missing, broken or corrupt file is one warning line on stderr, the
// built-in values are used and the status does not change.
#include "analysis/normality.h"
#include "numeric/tables.h"
#include "support/clirun.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace statrix {
namespace {

namespace fs = std::filesystem;

// Ten values, far enough from normal for a p-value in the body of the table.
constexpr const char* kCsv = "v\n1\n2\n2.5\n3\n7\n8\n8.2\n9\n15\n4\n";
constexpr double kCount = 10;

// A program folder of its own: statrix-cli and the shipped tables, copied.
class CopiedProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("statrix_tables_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* name : {"statrix-cli", "n", "a", "x"})
            fs::copy_file(fs::path(STATRIX_BIN_DIR) / name, folder_ / name);
        std::ofstream(folder_ / "data.csv") << kCsv;
    }
    void TearDown() override { fs::remove_all(folder_); }

    testing::CliRun Report(const fs::path& programFolder) const {
        return testing::RunStatrixCli(
            {"report", "--json", "--header",
             QString::fromStdString((folder_ / "data.csv").string())},
            QString::fromStdString((programFolder / "statrix-cli").string()));
    }

    fs::path folder_;
};

// The number after "name": in the report's JSON (written in shortest round-trip form).
double JsonNumber(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const std::size_t at = json.find(key);
    double value = NAN;
    if (at == std::string::npos) return value;
    const char* begin = json.data() + at + key.size();
    std::from_chars(begin, json.data() + json.size(), value);
    return value;
}

// The normality p of the reported A², as the recalculation computes it.
double CoreP(double a2) {
    return AndersonDarlingP(AndersonDarlingModified(a2, kCount));
}

// The window and statrix-cli read the same tables; a copy of the program beside a corrupt table
// (one digit flipped in a p-value that keeps the table ordered) warns and still gives the
// normality p of the shipped table, with no linger of the corrupt value in the result.
TEST_F(CopiedProgramFolder, CorruptTableIsAWarningAndTheShippedResult) {
    std::string a;
    {
        std::ifstream in(folder_ / "a", std::ios::binary);
        a.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = a.find("0.20871199326901024");
    ASSERT_NE(at, std::string::npos);
    a[at + 3] = '1'; // 0.21871199326901024
    std::ofstream(folder_ / "a", std::ios::binary) << a;

    const testing::CliRun shipped = Report(STATRIX_BIN_DIR);
    const testing::CliRun copy = Report(folder_);
    ASSERT_EQ(shipped.status, 0) << shipped.err;
    ASSERT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(copy.err, "statrix-cli: warning: The table file \"" + (folder_ / "a").string() +
                            "\" holds 0.21871199326901 at number 16 where the table has "
                            "0.20871199326901; built-in values are used.\n");
    const double a2 = JsonNumber(copy.out, "normalityA2");
    EXPECT_EQ(a2, JsonNumber(shipped.out, "normalityA2"));
    EXPECT_EQ(JsonNumber(copy.out, "normalityP"), CoreP(a2));
    EXPECT_EQ(copy.out, shipped.out);
}

TEST_F(CopiedProgramFolder, MissingOrBrokenTableIsAWarningAndTheBuiltInValues) {
    struct Case {
        const char* content; // nullptr: the file is removed
        std::string fault;
    };
    const Case cases[] = {
        {nullptr, "was not found"},
        {"0 1 0.1 abc", "holds \"abc\" at number 4, which is not a number"},
        {"0 1 0.1 0.9", "holds 4 numbers, 38 are needed"},
        {"/dev/zero", "is not a regular file (a device or a pipe)"}, // a link to it
    };
    const double builtInP = [&] {
        const testing::CliRun run = Report(STATRIX_BIN_DIR);
        return CoreP(JsonNumber(run.out, "normalityA2"));
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        fs::remove(folder_ / "a");
        if (c.content && c.content[0] == '/')
            fs::create_symlink(c.content, folder_ / "a");
        else if (c.content)
            std::ofstream(folder_ / "a") << c.content;
        const testing::CliRun run = Report(folder_);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "statrix-cli: warning: The table file \"" + (folder_ / "a").string() +
                               "\" " + c.fault + "; built-in values are used.\n");
        EXPECT_EQ(JsonNumber(run.out, "normalityP"), builtInP);
    }
}

} // namespace
} // namespace statrix
