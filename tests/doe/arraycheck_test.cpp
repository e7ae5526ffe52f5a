// The array check: confounded ("Error") and unbalanced columns, aliased interactions and the
// preview of "Combine Columns".
#include "doe/fullfactorial.h"
#include "doefixture.h"
#include "factorial/arraycheck.h"
#include "factorial/doestate.h"

#include <gtest/gtest.h>

namespace statrix {
namespace {

using testing::DoeWorkspace;
using testing::Interaction;
using testing::SetRuns;

class ArrayCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = DoeWorkspace();
        ws->settings.checkArray = true;
    }
    void Check() { CodeFactorialArray(*ws, doe); }
    std::vector<int> FactorMarks(int columns) const {
        std::vector<int> m;
        for (int c = 1; c <= columns; ++c) m.push_back(doe.marks.Factor(c));
        return m;
    }
    std::unique_ptr<Workspace> ws;
    DoeState doe;
};

const std::vector<std::vector<std::string>> kL4 = {
    {"1", "1", "1"}, {"1", "2", "2"}, {"2", "1", "2"}, {"2", "2", "1"}};

TEST_F(ArrayCheckTest, AnInteractionConfoundedWithAColumnMarksItAsError) {
    SetRuns(*ws, kL4);
    Check();
    EXPECT_EQ(FactorMarks(3), (std::vector<int>{0, 0, 0}));

    doe.interactions.rows = {Interaction("A", 1, "B", 2)};
    Check();
    EXPECT_EQ(FactorMarks(3), (std::vector<int>{0, 0, MarkError}));
    EXPECT_TRUE(doe.marks.Alias(3, 0));
    EXPECT_FALSE(doe.marks.Alias(1, 0));
    EXPECT_FALSE(doe.marks.Interaction(0));

    // Unticking "Check" clears the marks.
    SetCheckArray(*ws, doe, false);
    EXPECT_EQ(FactorMarks(3), (std::vector<int>{0, 0, 0}));
    Check();
    EXPECT_EQ(FactorMarks(3), (std::vector<int>{0, 0, 0}));
}

TEST_F(ArrayCheckTest, InteractionsConfoundedWithTheSameColumnAreBothMarked) {
    // L8 columns A, B, C = A x B, D, and the interactions A x B (with C) and C x D (with nothing
    // of A, B, D: all eight combinations with each occur once).
    ASSERT_EQ(GenerateFullFactorial(*ws, {2, 2, 2}, 1), "");
    // Column D becomes A x B (XOR of A and B).
    for (int k = 2; k <= 9; ++k)
        ws->tables.FactorialTable.SetCell(
            4, k,
            ws->tables.FactorialTable.Cell(1, k) == ws->tables.FactorialTable.Cell(2, k) ? "1"
                                                                                         : "2");
    doe.interactions.rows = {Interaction("A", 1, "B", 2), Interaction("B", 2, "A", 1),
                             Interaction("A", 1, "C", 3)};
    Check();
    EXPECT_EQ(FactorMarks(4), (std::vector<int>{0, 0, 0, MarkError}));
    EXPECT_TRUE(doe.marks.Interaction(0));
    EXPECT_TRUE(doe.marks.Interaction(1));
    EXPECT_FALSE(doe.marks.Interaction(2));
}

TEST_F(ArrayCheckTest, UnequalCountsMarkBothColumnsUnbalanced) {
    // Every combination of A, B and C occurs, (1, 1, x) twice; D copies A, so A x D misses
    // combinations, and "Error" wins over "Unbal.".
    SetRuns(*ws, {{"1", "1", "x", "1"},
                  {"1", "2", "y", "1"},
                  {"2", "1", "y", "2"},
                  {"2", "2", "x", "2"},
                  {"1", "1", "x", "1"}});
    Check();
    EXPECT_EQ(FactorMarks(4),
              (std::vector<int>{MarkError, MarkUnbalanced, MarkUnbalanced, MarkError}));
}

TEST_F(ArrayCheckTest, ManyLevelsAgainstFewRunsAreMarkedWithoutCountingEveryCell) {
    // 100 x 100 x 100 combination cells over 100 runs: some combination is missing.
    for (int k = 2; k <= 101; ++k)
        for (int c = 1; c <= 3; ++c) ws->tables.FactorialTable.SetCell(c, k, std::to_string(k));
    doe.interactions.rows = {Interaction("A", 1, "B", 2)};
    Check();
    EXPECT_EQ(FactorMarks(3), (std::vector<int>{MarkError, MarkError, MarkError}));
    EXPECT_TRUE(doe.marks.Alias(3, 0));
}

TEST_F(ArrayCheckTest, CombinePreviewMarksTheColumnsThatWouldGo) {
    ASSERT_EQ(GenerateFullFactorial(*ws, {2, 2, 2}, 1), "");
    for (int k = 2; k <= 9; ++k) {
        const bool same =
            ws->tables.FactorialTable.Cell(1, k) == ws->tables.FactorialTable.Cell(2, k);
        ws->tables.FactorialTable.SetCell(4, k, same ? "1" : "2");
    }
    doe.combinePreview = {1, 2};
    Check();
    EXPECT_EQ(FactorMarks(4), (std::vector<int>{0, MarkError, 0, MarkError}));
    EXPECT_EQ(doe.marks.combineMarks[2], MarkError);
    EXPECT_EQ(doe.marks.combineMarks[3], MarkNone);
    EXPECT_EQ(doe.marks.combineMarks[4], MarkError);

    // No preview without two different columns of the table.
    for (const CombinePreview bad : {CombinePreview{1, 1}, CombinePreview{0, 2},
                                     CombinePreview{1, 99}, CombinePreview{-3, 2}}) {
        doe.combinePreview = bad;
        Check();
        EXPECT_EQ(FactorMarks(4), (std::vector<int>{0, 0, 0, 0})) << bad.first << " " << bad.second;
        EXPECT_EQ(doe.marks.combineMarks, std::vector<int>(64, MarkNone));
    }
}

} // namespace
} // namespace statrix
