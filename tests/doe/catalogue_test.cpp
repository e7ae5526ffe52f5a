// The shipped design catalogue: what the generator writes, loadable by the program, with the
// rows, factors and level counts of the selector's tables; the orthogonal and Plackett-Burman
// arrays have strength 2 and the response surface designs their centre and axial points.
#include "doe/arrayfile.h"
#include "doe/catalogue.h"
#include "doefixture.h"
#include "factorial/factorcoding.h"
#include "numeric/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>

namespace statrix {
namespace {

using testing::DoeWorkspace;
using testing::TempFolder;

// Binary mode keeps the line ends as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as an empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the four lists into one. The loop copies each list object, so the pointers stay valid only
// because such an object is a view of entries stored elsewhere.
std::vector<const CatalogueEntry*> AllEntries() {
    std::vector<const CatalogueEntry*> all;
    for (auto list : {OrthogonalArrays(), PlackettBurmanDesigns(), BoxBehnkenDesigns(),
                      CentralCompositeDesigns()})
        for (const CatalogueEntry& e : list) all.push_back(&e);
    return all;
}

TEST(DesignCatalogue, ShippedFilesEqualWhatTheGeneratorWrites) {
    TempFolder folder;
    // The program and the folder are each quoted, so that blanks in a path do not split the
    // command. STATRIX_BIN_DIR has to end in a separator, as the program name is appended
    // directly.
    const std::string command = std::string("\"") + STATRIX_BIN_DIR + "statrix-gen-designs\" \"" +
                                folder.path().string() + "\"";
    // Stops here on a failed run, because the comparisons below would only report missing files.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::set<std::string> generated;
    for (const auto& f : std::filesystem::directory_iterator(folder.path()))
        generated.insert(f.path().filename().string());
    std::set<std::string> listed;
    for (const CatalogueEntry* e : AllEntries()) listed.insert(std::string(e->file));
    // Comparing the sets works both ways: a generated file that no entry lists fails, and so does
    // an entry the generator does not write.
    EXPECT_EQ(generated, listed);
    for (const std::string& name : listed) {
        // Three copies have to agree: the one in the source tree, the one just generated and the
        // one beside the program. A change to the generator therefore needs the files in the data
        // folder written again.
        const std::string shipped =
            Contents(std::filesystem::path(STATRIX_SOURCE_DIR) / "data" / name);
        EXPECT_EQ(shipped, Contents(folder.path() / name)) << name;
        EXPECT_EQ(shipped, Contents(std::filesystem::path(STATRIX_BIN_DIR) / name))
            << name << " in the program folder";
    }
}

// The selector's tables as the catalogue states them: rows, factors, and factors with 2, 3 and
// 5 levels.
struct Expected {
    const char* caption;
    // The three level columns add up to the factors: for L36, 11 + 12 = 23.
    int rows, factors, two, three, five;
};
// Has to keep the order of OrthogonalArrays(), since entries are paired by index.
const Expected kOrthogonal[] = {
    {"L2", 2, 1, 1, 0, 0},     {"L4", 4, 3, 3, 0, 0},      {"L8", 8, 7, 7, 0, 0},
    {"L9", 9, 4, 0, 4, 0},     {"L12", 12, 11, 11, 0, 0},  {"L16", 16, 15, 15, 0, 0},
    {"L18", 18, 8, 1, 7, 0},   {"L25", 25, 6, 0, 0, 6},    {"L27", 27, 13, 0, 13, 0},
    {"L32", 32, 31, 31, 0, 0}, {"L36", 36, 23, 11, 12, 0}, {"L50", 50, 12, 1, 0, 11},
    {"L54", 54, 26, 1, 25, 0},
};

// A design in a workspace of its own together with its coding. The unique_ptr makes it movable but
// not copyable.
struct Loaded {
    std::unique_ptr<Workspace> ws = DoeWorkspace();
    FactorCoding coding;
    int rows = 0;
    std::map<int, int> factorsWithLevels; // level count -> factors
};

// Loads one replicate and counts the factors by their number of levels. L18 gives {2: 1, 3: 7}.
Loaded Load(const CatalogueEntry& e) {
    Loaded l;
    const ArrayLoad load =
        LoadArrayFile(*l.ws, std::string(STATRIX_BIN_DIR) + std::string(e.file), 1);
    // EXPECT, because the ASSERT macros of GoogleTest return without a value and so cannot be used
    // in a function that returns one.
    EXPECT_TRUE(load.loaded) << e.file << ": " << load.message;
    // Sets the extent that the next statement reads, so it must come first. The extent includes
    // the row of names, hence the - 1.
    CodeFactorLevels(*l.ws, l.coding);
    l.rows = l.ws->tables.FactorialExtent.rows - 1;
    // Columns without levels are skipped, so the map has no entry for 0 and compares equal to the
    // maps built in the tests.
    for (int c = 1; c <= MaxFactorColumns; ++c)
        if (l.coding.Count(c) > 0) ++l.factorsWithLevels[l.coding.Count(c)];
    return l;
}

int FactorCount(const Loaded& l) {
    int n = 0;
    for (const auto& [levels, factors] : l.factorsWithLevels) n += factors;
    return n;
}

// Every pair of columns shows every pair of levels equally often.
void ExpectStrengthTwo(const Loaded& l, std::string_view name) {
    // The count serves as the last column number below, which relies on the factors filling
    // columns 1 to n without a gap.
    const int factors = FactorCount(l);
    for (int p = 1; p <= factors; ++p)
        for (int q = p + 1; q <= factors; ++q) {
            const int np = l.coding.Count(p), nq = l.coding.Count(q);
            // One counter for each pair of levels, at (level of p - 1) * nq + (level of q - 1).
            // With 2 and 3 levels, the pair 2, 1 has index 3. Both cells of a run need a level of
            // at least 1, since an empty cell has level 0.
            std::vector<int> count(static_cast<std::size_t>(np * nq), 0);
            for (int k = 2; k <= l.rows + 1; ++k)
                ++count[static_cast<std::size_t>((l.coding.LevelOf(p, k) - 1) * nq +
                                                 l.coding.LevelOf(q, k) - 1)];
            // Multiplying avoids a division that would round. In L18, a factor with 2 levels and
            // one with 3 need 18 / 6 = 3 runs for each pair. A pair that does not occur keeps a
            // count of 0 and fails as well.
            for (int n : count)
                ASSERT_EQ(n * np * nq, l.rows) << name << " columns " << p << " and " << q;
        }
}

TEST(DesignCatalogue, OrthogonalArraysMatchTheSelectorTableAndHaveStrengthTwo) {
    // ASSERT, because the loop indexes the catalogue by the size of the expected table.
    ASSERT_EQ(OrthogonalArrays().size(), std::size(kOrthogonal));
    for (std::size_t i = 0; i < std::size(kOrthogonal); ++i) {
        const Expected& x = kOrthogonal[i];
        const CatalogueEntry& e = OrthogonalArrays()[i];
        EXPECT_EQ(e.caption, x.caption);
        EXPECT_EQ(std::tie(e.rows, e.factors, e.twoLevel, e.threeLevel, e.fiveLevel),
                  std::tie(x.rows, x.factors, x.two, x.three, x.five))
            << x.caption;
        const Loaded l = Load(e);
        EXPECT_EQ(l.rows, x.rows) << x.caption;
        EXPECT_EQ(FactorCount(l), x.factors) << x.caption;
        // Only level counts that occur are entered; a zero entry for L9, say, would make the map
        // differ from the loaded one.
        const std::map<int, int> levels = [&] {
            std::map<int, int> m;
            if (x.two) m[2] = x.two;
            if (x.three) m[3] = x.three;
            if (x.five) m[5] = x.five;
            return m;
        }();
        EXPECT_EQ(l.factorsWithLevels, levels) << x.caption;
        ExpectStrengthTwo(l, x.caption);
    }
}

TEST(DesignCatalogue, PlackettBurmanDesignsHaveNMinusOneBalancedFactors) {
    // Run numbers go up in steps of 4, so 12 designs cover PB4 to PB48.
    ASSERT_EQ(PlackettBurmanDesigns().size(), 12u);
    int n = 4;
    for (const CatalogueEntry& e : PlackettBurmanDesigns()) {
        EXPECT_EQ(e.caption, "PB" + std::to_string(n));
        EXPECT_EQ(e.file, "PB" + std::to_string(n) + ".mtx");
        const Loaded l = Load(e);
        EXPECT_EQ(l.rows, n) << e.caption;
        // A single map entry says that the n - 1 factors have two levels each and that no other
        // factor exists.
        EXPECT_EQ(l.factorsWithLevels, (std::map<int, int>{{2, n - 1}})) << e.caption;
        ExpectStrengthTwo(l, e.caption);
        n += 4;
    }
}

// Response surface designs: numeric levels, the caption's row count, the centre points and, for
// the central composite designs, the rotatable axial distance alpha = F^(1/4).
struct SurfaceExpected {
    const char* caption;
    // `centre` is the number of runs with every factor at 0.
    int rows, factors, centre;
};
const SurfaceExpected kBoxBehnken[] = {
    {"BB3 (16 Rows 3 Center points)", 16, 3, 4}, // 12 edge runs: the row count is followed
    {"BB4 (26 Rows 3 Center points)", 26, 4, 2}, // 24 edge runs: the row count is followed
    {"BB5 (45 Rows 5 Center points)", 45, 5, 5},
    {"BB6 (54 Rows 6 Center points)", 54, 6, 6},
};
// The rows are 2^k factorial runs, 2k axial runs and the centre runs: for CCD5, 32 + 10 + 10 = 52.
const SurfaceExpected kCentralComposite[] = {
    {"CCD2 (13 Rows 5 Center points)", 13, 2, 5},   {"CCD3 (20 Rows 6 Center points)", 20, 3, 6},
    {"CCD4 (30 Rows 6 Center points)", 30, 4, 6},   {"CCD5 (52 Rows 10 Center points)", 52, 5, 10},
    {"CCD6 (91 Rows 15 Center points)", 91, 6, 15},
};

// Checks the level counts first, then sorts each run into centre, axial or factorial by the sizes
// of its values, and compares the totals.
void CheckSurface(const CatalogueEntry& e, const SurfaceExpected& x, bool composite) {
    EXPECT_EQ(e.caption, x.caption);
    EXPECT_EQ(e.centralComposite, composite);
    const Loaded l = Load(e);
    EXPECT_EQ(l.rows, x.rows) << x.caption;
    // A composite factor has the five levels -alpha, -1, 0, 1 and alpha; a Box-Behnken factor has
    // -1, 0 and 1. Levels are told apart by their text, so one value written in two ways would
    // raise the count.
    EXPECT_EQ(l.factorsWithLevels, (std::map<int, int>{{composite ? 5 : 3, x.factors}}))
        << x.caption;
    // ldexp gives 2^k, the number of factorial runs, and the power takes its fourth root: 2 for
    // four factors, about 1.41421 for two.
    const double alpha = std::pow(std::ldexp(1.0, x.factors), 0.25);
    int centre = 0, axial = 0, factorial = 0;
    for (int k = 2; k <= x.rows + 1; ++k) {
        int zeros = 0, ones = 0, alphas = 0;
        for (int c = 1; c <= x.factors; ++c) {
            const ParsedNumber v = ParseNumber(l.ws->tables.FactorialTable.Cell(c, k));
            ASSERT_TRUE(v.valid) << x.caption << " row " << k;
            const double a = std::fabs(v.value);
            // Each comparison adds 0 or 1. The values 0 and 1 can be compared exactly, but alpha
            // is in general irrational and its decimal text is rounded, so it needs a tolerance.
            zeros += a == 0;
            ones += a == 1;
            alphas += std::fabs(a - alpha) < 1e-6;
        }
        centre += zeros == x.factors;
        if (composite) {
            // An axial run has one factor at alpha and the others at 0, and a factorial run has
            // every factor at -1 or 1.
            axial += alphas == 1 && zeros == x.factors - 1;
            factorial += ones == x.factors;
        } else {
            // Every other run sets a pair (or block of three) of factors at +-1, the rest at 0.
            EXPECT_TRUE(zeros == x.factors || (ones >= 2 && ones + zeros == x.factors))
                << x.caption << " row " << k;
        }
    }
    EXPECT_EQ(centre, x.centre) << x.caption;
    if (composite) {
        // Two axial runs for each factor, one per side, and 2^k factorial runs; for CCD3 that is 6
        // and 8, which with 6 centre runs makes 20.
        EXPECT_EQ(axial, 2 * x.factors) << x.caption;
        EXPECT_EQ(factorial, 1 << x.factors) << x.caption;
    }
}

TEST(DesignCatalogue, ResponseSurfaceDesignsFollowTheirCaptions) {
    ASSERT_EQ(BoxBehnkenDesigns().size(), std::size(kBoxBehnken));
    for (std::size_t i = 0; i < std::size(kBoxBehnken); ++i)
        CheckSurface(BoxBehnkenDesigns()[i], kBoxBehnken[i], false);
    ASSERT_EQ(CentralCompositeDesigns().size(), std::size(kCentralComposite));
    for (std::size_t i = 0; i < std::size(kCentralComposite); ++i)
        CheckSurface(CentralCompositeDesigns()[i], kCentralComposite[i], true);
}

} // namespace
} // namespace statrix
