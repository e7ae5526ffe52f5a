// Reading a control chart's data from the input table: the subgroups each layout forms (a
// subgroup size, subgroup IDs, one subgroup per row), the rows they come from, the sizes of the
// attributes charts, stages, the notes on cells left out and the refused layouts.
#include "spc/chartdata.h"

#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace statrix::spc {
namespace {

// Data rows 1 to 7 (table rows 2 to 8); column A is named "x".
//   row  A    B   C  D  E  F  G    H
//   1    1    s1  1  2  3  2  10   I
//   2    2    s1  4  x  6  3  10
//   3    abc  s2  7  8  9  1
//   4    4    s2           0  ten  II
//   5         s2  5        4  20
//   6    3    s3
//   7    5
const std::vector<std::vector<std::string>> kColumns = {{"1", "2", "abc", "4", "", "3", "5"},
                                                        {"s1", "s1", "s2", "s2", "s2", "s3"},
                                                        {"1", "4", "7", "", "5"},
                                                        {"2", "x", "8"},
                                                        {"3", "6", "9"},
                                                        {"2", "3", "1", "0", "4"},
                                                        {"10", "10", "", "ten", "20"},
                                                        {"I", "", "", "II"}};

// GoogleTest builds a new fixture object for each test, so a test that changed the workspace could
// not disturb the next one.
class ChartDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        // Columns B to H get no name here, which the last check of LayoutsFormTheirSubgroups
        // relies on.
        ws->data.InputTable.SetCell(1, 1, "x");
        // The outer index is the column and the inner one the data row, so the cell goes to column
        // c + 1, table row k + 2: kColumns[0][2], "abc", lands in column A, table row 4. A shorter
        // list leaves the rest of its column unset; B has six entries, so the 5 in data row 7 has
        // no subgroup ID.
        for (size_t c = 0; c < kColumns.size(); ++c)
            for (size_t k = 0; k < kColumns[c].size(); ++k)
                ws->data.InputTable.SetCell(static_cast<int>(c) + 1, static_cast<int>(k) + 2,
                                            kColumns[c][k]);
        // Has to follow the last SetCell, since the tests read ws->data straight after SetUp.
        Recalculate(*ws, FixedWidthMeasure());
    }
    std::unique_ptr<Workspace> ws;
};

// The per-subgroup lists run in parallel, so `rows` needs as many entries as `values`. An empty
// `sizes` or `stages` means the case does not check them, but an empty `notes` means that no note
// may appear.
struct Case {
    const char* what;
    ChartKind kind;
    ChartLayout layout;
    std::vector<std::vector<double>> values; // per subgroup
    std::vector<std::vector<int>> rows;      // per subgroup
    std::vector<double> sizes;               // attributes: per subgroup
    std::vector<std::string> stages;         // with a stage column: per subgroup
    std::vector<std::string> notes;          // a piece of each note, in order
};

// The cases share one workspace and differ in layout and chart kind alone.
TEST_F(ChartDataTest, LayoutsFormTheirSubgroups) {
    // Two to trace. With a subgroup size of 2, column A gives 1, 2, 4, 3, 5: the second subgroup
    // takes 4 and 3 from rows 4 and 6, passing over the empty row 5, and the 5 stays alone, which
    // gives the note. With a size of 3 and stages, "I" holds from row 1 until "II" in row 4, so
    // the first subgroup closes with two values and 4, 3, 5 fill the next.
    const Case cases[] = {
        {"single values skip the empty cell and the text",
         ChartKind::IMR,
         {.column = 1},
         {{1}, {2}, {4}, {3}, {5}},
         {{1}, {2}, {4}, {6}, {7}},
         {},
         {},
         {"row 3: the data holds text"}},
        {"subgroup IDs: consecutive equal IDs, a value without an ID left out",
         ChartKind::XbarR,
         {.column = 1, .subgroupColumn = 2},
         {{1, 2}, {4}, {3}},
         {{1, 2}, {4}, {6}},
         {},
         {},
         {"row 3: the data holds text", "row 7: a value without a subgroup ID"}},
        {"a subgroup size counts values, not rows",
         ChartKind::XbarS,
         {.column = 1, .subgroupSize = 2},
         {{1, 2}, {4, 3}, {5}},
         {{1, 2}, {4, 6}, {7}},
         {},
         {},
         {"row 3", "1 subgroup holds fewer than 2 values"}},
        {"a stage closes the subgroup before it",
         ChartKind::XbarR,
         {.column = 1, .subgroupSize = 3, .stageColumn = 8},
         {{1, 2}, {4, 3, 5}},
         {{1, 2}, {4, 6, 7}},
         {},
         {"I", "II"},
         {"row 3", "1 subgroup holds fewer than 3 values"}},
        {"one subgroup per row across C to E",
         ChartKind::XbarR,
         {.column = 3, .lastColumn = 5},
         {{1, 2, 3}, {4, 6}, {7, 8, 9}, {5}},
         {{1, 1, 1}, {2, 2}, {3, 3, 3}, {5}},
         {},
         {},
         {"row 2: the data holds text"}},
        {"sizes from a column: an empty or text cell gives 0",
         ChartKind::P,
         {.column = 6, .sizesColumn = 7},
         {{2}, {3}, {1}, {0}, {4}},
         {{1}, {2}, {3}, {4}, {5}},
         {10, 10, 0, 0, 20},
         {},
         {}},
        {"a C chart counts one unit a row without sizes",
         ChartKind::C,
         {.column = 6, .stageColumn = 8},
         {{2}, {3}, {1}, {0}, {4}},
         {{1}, {2}, {3}, {4}, {5}},
         {1, 1, 1, 1, 1},
         {"I", "I", "I", "II", "II"},
         {}},
        {"a constant size",
         ChartKind::U,
         {.column = 6, .size = 2.5},
         {{2}, {3}, {1}, {0}, {4}},
         {{1}, {2}, {3}, {4}, {5}},
         {2.5, 2.5, 2.5, 2.5, 2.5},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartData data = ReadChartData(ws->data, c.layout, c.kind);
        // An empty message means the layout was accepted. This and the count below are fatal
        // because the loop indexes data.subgroups by the expected count.
        ASSERT_EQ(data.message, "");
        ASSERT_EQ(data.subgroups.size(), c.values.size());
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(data.subgroups[i].values, c.values[i]) << "subgroup " << i;
            EXPECT_EQ(data.subgroups[i].rows, c.rows[i]) << "subgroup " << i;
            // For the sizes column this pins two different cells to the same 0: the empty one in
            // row 3 and "ten" in row 4.
            if (!c.sizes.empty()) EXPECT_EQ(data.subgroups[i].size, c.sizes[i]) << i;
            if (!c.stages.empty()) EXPECT_EQ(data.subgroups[i].stage, c.stages[i]) << i;
        }
        // The count comes first, so an extra note fails the case even if the expected pieces are
        // all found. The P case relies on this: "ten" in its sizes column must give no note.
        ASSERT_EQ(data.notes.size(), c.notes.size());
        for (size_t i = 0; i < c.notes.size(); ++i)
            EXPECT_NE(data.notes[i].find(c.notes[i]), std::string::npos) << data.notes[i];
    }
    // The name of the value column, or its letters without one.
    EXPECT_EQ(ReadChartData(ws->data, {.column = 1}, ChartKind::IMR).column, "x");
    // Across C to E the name comes from the first column of the range.
    EXPECT_EQ(ReadChartData(ws->data, {.column = 3, .lastColumn = 5}, ChartKind::XbarR).column,
              "C");
}

// A layout should break just the rule whose message it expects. The P row carries a constant size
// of 10 for that reason: without it the complaint about missing sample sizes, which the NP row
// expects, would apply too.
TEST_F(ChartDataTest, RefusedLayouts) {
    const struct {
        ChartKind kind;
        ChartLayout layout;
        const char* message;
    } cases[] = {
        {ChartKind::IMR, {.column = 0}, "no data column chosen"},
        {ChartKind::IMR, {.column = 1, .stageColumn = 300}, "a chosen column lies outside"},
        {ChartKind::XbarR,
         {.column = 1, .subgroupSize = 2, .subgroupColumn = 2},
         "choose one way of forming subgroups"},
        {ChartKind::P, {.column = 6, .subgroupSize = 2, .size = 10}, "an attributes chart takes"},
        {ChartKind::IMR, {.column = 1, .subgroupColumn = 2}, "the I-MR chart plots single"},
        {ChartKind::XbarS, {.column = 1}, "the Xbar charts need subgroups"},
        {ChartKind::EWMA, {.column = 1, .sizesColumn = 7}, "sample sizes belong"},
        {ChartKind::U, {.column = 6}, "the U chart needs the units"},
        {ChartKind::NP, {.column = 6}, "the P and NP charts need the sample sizes"},
    };
    for (const auto& c : cases) {
        const ChartData data = ReadChartData(ws->data, c.layout, c.kind);
        // Looks for a piece of the message. A layout that was wrongly accepted fails here as well,
        // because its empty message contains none of these texts.
        EXPECT_NE(data.message.find(c.message), std::string::npos)
            << c.message << " / " << data.message;
        // A refused layout gives no partial data, so there is nothing to plot beside the message.
        EXPECT_TRUE(data.subgroups.empty());
    }
}

} // namespace
} // namespace statrix::spc
