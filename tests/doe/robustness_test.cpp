// Odd tables and stored lists that a user or a document can produce: the coding, check and
// grouping give defined results and stay inside their tables (run under the sanitizer build to
// see any stray access).
#include "doefixture.h"
#include "factorial/doestate.h"
#include "factorial/levelgroups.h"
#include "presentation/doeanovagrid.h"
#include "presentation/levelstrip.h"
#include "presentation/surfacereport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace statrix {
namespace {

using testing::DoeWorkspace;
using testing::SetResponse;

// Twelve rounds of random input drive the factorial analysis end to end: coding of the table,
// grouping by levels, the ANOVA and the response surface. Each round builds a fresh workspace,
// then passes the same DoeState through every stage, so the coding made early is what the later
// stages read. The checks are bounds and consistency rules rather than known results, since the
// input is arbitrary. Midway the interaction records are overwritten and the grouping runs again
// on numbers that no longer match the table.
TEST(DoeRobustness, RandomTablesAndListsStayInsideTheirTables) {
    // The fixed seed repeats the same rounds on each run with one standard library;
    // std::uniform_int_distribution may map the same engine output differently in another.
    std::mt19937 random(20261215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 12; ++round) {
        auto ws = DoeWorkspace();
        ws->settings.checkArray = pick(0, 1) == 1;
        // Reaches beyond both ends of the response columns 1 to 10 filled below.
        ws->settings.useResultColumn = pick(-2, 12);
        const int columns = pick(1, 63);
        const int rows = pick(1, 1000);
        const int spread = pick(1, 150); // distinct texts per column, up to beyond the limit
        for (int c = 1; c <= columns; ++c) {
            if (pick(0, 5) == 0) continue; // some columns stay empty
            // Row 1 holds headings, so runs start at row 2; about one cell in ten stays blank.
            for (int k = 2; k <= rows + 1; ++k)
                if (pick(0, 9) > 0)
                    ws->tables.FactorialTable.SetCell(c, k, std::to_string(pick(1, spread)));
        }
        // The step is drawn anew each time, so gaps of up to three runs have no response.
        for (int j = 1; j <= 10; ++j)
            for (int k = 2; k <= rows + 1; k += pick(1, 4)) SetResponse(*ws, j, k, pick(0, 100));

        DoeState doe;
        doe.interactions.rows.resize(static_cast<std::size_t>(pick(0, 130)));
        for (InteractionRow& row : doe.interactions.rows) {
            row.name1 = pick(0, 3) ? "F" + std::to_string(pick(1, 5)) : "";
            row.name2 = pick(0, 3) ? "F" + std::to_string(pick(1, 5)) : "";
            for (int* number :
                 {&row.column1, &row.column2, &row.unused3, &row.unused4, &row.startSlot1,
                  &row.startSlot2, &row.count1, &row.count2, &row.cellCount, &row.startSlot})
                *number = pick(-5, 200);
            // Half the records get a column inside the table, so that some pass a range check and
            // reach the code behind it.
            if (pick(0, 1)) row.column1 = pick(1, columns);
            if (pick(0, 1)) row.column2 = pick(1, columns);
        }
        for (int i = 0; i < 20; ++i) doe.blocked.SetBlocked(pick(-1, 70), pick(-1, 120), true);
        doe.combinePreview = {pick(-1, 70), pick(-1, 70)};

        const auto messages = CodeFactorialArray(*ws, doe);
        // Checked in one direction only: too many levels must produce the message.
        if (doe.coding.levelTotal > MaxLevelSlots) {
            EXPECT_NE(std::find(messages.begin(), messages.end(), kTooManyLevelsMessage),
                      messages.end());
        }
        GroupByLevels(*ws, ReadDoeModel(*ws, doe));

        EXPECT_GE(ws->tables.FactorialExtent.columns, 2);
        EXPECT_LE(ws->tables.FactorialExtent.columns, MaxFactorColumns);
        EXPECT_LE(ws->tables.FactorialExtent.rows, LastRunRow);
        EXPECT_LE(ws->analysis.AnalysisExtent.columns, MaxGroupColumn);
        // Strictly less, because ArrayRows is a size and the last valid row index is one below it.
        EXPECT_LT(ws->analysis.AnalysisExtent.rows, ArrayRows);
        EXPECT_EQ(ws->tables.LevelStrip.ColCount(), 99);
        EXPECT_EQ(ws->tables.LevelStrip.RowCount(), 3);
        for (int c = 1; c <= doe.coding.tableColumns; ++c)
            EXPECT_LE(doe.coding.Count(c), MaxLevelsPerFactor);
        // Columns past the last group column must stay unmarked; ASSERT stops at the first stray
        // cell.
        for (int c = MaxGroupColumn + 1; c <= MaxAnalysisColumns; ++c)
            for (int i = 0; i < ArrayRows; ++i)
                ASSERT_EQ(ws->analysis.CellValid(c, i), 0) << c << " " << i;

        // A record not coded against this table (numbers as a document may hold them).
        for (InteractionRow& row : doe.interactions.rows)
            for (int* number : {&row.startSlot1, &row.startSlot2, &row.count1, &row.count2,
                                &row.cellCount, &row.startSlot})
                *number = pick(0, 2) ? pick(-5, 200) : std::numeric_limits<int>::max() - pick(0, 5);
        // CodeFactorialArray is deliberately not called again, as it could replace the numbers
        // just written. About a third lie near the int maximum, where a sum such as start plus
        // count would overflow: maximum - 2 plus 5 does not fit.
        GroupByLevels(*ws, ReadDoeModel(*ws, doe));
        WriteLevelStrip(ws->tables.LevelStrip, doe.coding, doe.interactions);
        EXPECT_LE(ws->analysis.AnalysisExtent.columns, MaxGroupColumn);

        // The ANOVA over level-group statistics left by another table, with a stored ANOVA table
        // of any shape and text, and the response surface of the table with random ticks.
        for (int c = 1; c <= MaxAnalysisColumns; ++c) {
            ws->analysis.ColumnStats[static_cast<std::size_t>(c)].summary.n = pick(-1, 5);
            ws->analysis.ColumnStats[static_cast<std::size_t>(c)].summary.mean = pick(-100, 100);
        }
        TextGrid table(anova::ColumnCount, pick(1, 300));
        const char* texts[] = {"p", "P", " p ", "x", "", "1e308", "-2.5", "nan", "12 (3.00)"};
        // Row 0 is the heading; a table of one row gets no entries.
        for (int r = 1; r < table.RowCount(); ++r)
            for (int c = anova::Pool; c <= anova::Effect; ++c)
                table.SetCell(c, r, texts[pick(0, 8)]);
        const DoeAnova anova = CalculateDoeAnovaOfTable(
            ReadDoeModel(*ws, doe), ReadLevelGroups(*ws), table, ws->settings.decimals);
        // The row count must follow from the result, whatever size the table had. For example, 4
        // result rows, out of range with runs left out and no prediction note, give 4 + 1 + 1 + 1
        // = 7.
        WriteDoeAnova(table, anova, pick(0, 15));
        // One note row names the runs left out, one explains a fitted prediction.
        EXPECT_EQ(
            table.RowCount(),
            static_cast<int>(anova.rows.size()) + 1 +
                ((anova.calculated || anova.outOfRange) && !anova.runsLeftOut.empty() ? 1 : 0) +
                (anova.outOfRange ? 1 : 0) + (HasPredictionNote(anova) ? 1 : 0));
        for (std::size_t i = 0; i < anova.rows.size(); ++i) {
            // Result row i sits at grid row i + 1, below the heading; the level choice may be
            // negative or too large.
            ChooseAnovaLevel(table, anova, static_cast<int>(i) + 1, pick(-1, 5), 2);
            // Both comparisons are false for NaN, so they reject that as well.
            if (anova.rows[i].hasF) {
                EXPECT_GE(anova.rows[i].p, 0.0);
                EXPECT_LE(anova.rows[i].p, 1.0);
            }
        }
        const std::vector<SurfaceTerm> terms = BuildSurfaceTerms(ReadDoeModel(*ws, doe));
        std::vector<bool> ticked;
        // One flag per term in the same order; about one in 21 is set, so a round may tick none.
        for (std::size_t i = 0; i < terms.size(); ++i) ticked.push_back(pick(0, 20) == 0);
        const SurfaceFit fit = FitSurface(ReadDoeModel(*ws, doe), terms, ticked);
        TextGrid report(7, 2);
        WriteSurfaceReport(report, fit, 2);
        // Coefficients are checked only when a model was really solved.
        if (fit.status == SurfaceFit::Fitted && !fit.fit.singular) {
            EXPECT_EQ(fit.model.Terms(), static_cast<int>(fit.termNames.size()));
            for (double b : fit.model.coefficients) EXPECT_TRUE(std::isfinite(b));
        }
    }
}

} // namespace
} // namespace statrix
