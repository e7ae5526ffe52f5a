// Array files into the factorial table: replicates, hand-edited files (ragged, quoted, too wide,
// too long, missing) and the Array Selector's "Ok" with its "Check" rule.
#include "doe/arrayfile.h"
#include "doe/arrayselector.h"
#include "doefixture.h"
#include "factorial/doestate.h"

#include <gtest/gtest.h>

namespace statrix {
namespace {

using testing::DoeWorkspace;
using testing::SetResponse;
using testing::SetRuns;
using testing::TempFolder;

// The header names two columns whatever the width of the runs, so cases with one, three or 63
// fields also show that the number of names does not decide the number of factors.
// ArrayText({"1,1", "2,2"}) gives five lines: the marker, the names, two runs and the end marker.
// Another `end` leaves that last marker out or puts other text in its place.
std::string ArrayText(const std::vector<std::string>& runs, const std::string& end = "<%End%>\n") {
    std::string text = "<%Input%>\n\"A\",\"B\"\n";
    for (const std::string& run : runs) text += run + "\n";
    return text + end;
}

// Builds "1,2,...,63" without a comma at the end, which is one run as wide as the table allows.
// The caller adds the comma that makes an empty 64th field.
std::string SixtyThreeLevels() {
    std::string run = "1";
    for (int c = 2; c <= 63; ++c) run += "," + std::to_string(c);
    return run;
}

// Both row bounds are inclusive. Row 1 of the table holds the factor names, so run n stands in row
// n + 1.
std::vector<std::string> Column(const Workspace& ws, int c, int fromRow, int toRow) {
    std::vector<std::string> cells;
    for (int r = fromRow; r <= toRow; ++r) cells.emplace_back(ws.tables.FactorialTable.Cell(c, r));
    return cells;
}

// The L8 has 8 runs of 7 factors, so two replicates fill rows 2 to 17 of columns 1 to 7.
TEST(LoadArrayFile, ReplicatesRepeatTheBaseRunsBelowEachOther) {
    auto ws = DoeWorkspace();
    const ArrayLoad load = LoadArrayFile(*ws, std::string(STATRIX_BIN_DIR) + "l8.mtx", 2);
    ASSERT_TRUE(load.loaded) << load.message;
    // Rows 2 to 9 are the first copy and rows 10 to 17 the second. Comparing whole columns also
    // shows that the second copy keeps the order of the runs.
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(Column(*ws, c, 2, 9), Column(*ws, c, 10, 17)) << c;
    // The first column and the first row past the array must stay empty: column 8 after 7 factors,
    // and row 18 = 1 + 2 * 8 + 1.
    EXPECT_EQ(ws->tables.FactorialTable.Cell(8, 2), "");
    EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 18), "");
    // Column 0 numbers the runs across the replicates instead of starting again: row 10 is run 9,
    // and row 17 is run 16.
    EXPECT_EQ(ws->tables.FactorialTable.Cell(0, 10), "9");
    EXPECT_EQ(ws->tables.FactorialTable.Cell(0, 17), "16");
}

TEST(LoadArrayFile, HandEditedFilesLoadAsFarAsTheyAreRuns) {
    // In the first case the quotes go and the comma between them still separates fields, so "a,b"
    // in quotes fills two cells, and the comma after "hi" adds no third level. In the second case
    // the replicate has to start in row 4, right after the two runs; counting the blank lines
    // behind the end marker as runs would push it down.
    const struct {
        const char* what;
        std::string content;
        int replicates;
        std::vector<std::vector<std::string>> table; // rows 2 and below, columns 1 to 3
    } cases[] = {
        {"quotes removed, trailing comma, CR LF",
         "<%Input%>\r\nx\r\n\"lo\",\"hi\",\r\n\"a,b\"\r\n<%End%>\r\n",
         1,
         {{"lo", "hi", ""}, {"a", "b", ""}}},
        {"lines after <%End%> do not shift the replicates",
         ArrayText({"1,1", "2,2"}) + "\n\n",
         2,
         {{"1", "1", ""}, {"2", "2", ""}, {"1", "1", ""}, {"2", "2", ""}, {"", "", ""}}},
        {"without <%End%> the runs go to the end of the file, empty last lines left out",
         ArrayText({"1", "2"}, "\n\n"),
         1,
         {{"1", "", ""}, {"2", "", ""}, {"", "", ""}}},
        {"a byte order mark before <%Input%>", "\xEF\xBB\xBF" + ArrayText({"7"}), 1, {{"7"}}},
        {"63 factors and an empty 64th field",
         ArrayText({SixtyThreeLevels() + ","}),
         1,
         {{"1", "2", "3"}}},
    };
    TempFolder folder;
    for (const auto& tc : cases) {
        // A new workspace for each case, so that cells filled by the case before cannot pass for
        // loaded ones. The file name is the same each time, and the folder lives as long as the
        // loop.
        auto ws = DoeWorkspace();
        const ArrayLoad load =
            LoadArrayFile(*ws, folder.Write("hand.mtx", tc.content), tc.replicates);
        // EXPECT instead of ASSERT lets the remaining cases run after one fails; `what` then names
        // the case in the output.
        EXPECT_TRUE(load.loaded) << tc.what << ": " << load.message;
        EXPECT_EQ(load.message, "") << tc.what;
        // Index r = 0 is table row 2 and c = 0 is column 1. An empty text in the expected table is
        // a check too: it says that nothing was written beyond the runs or beyond their last
        // level.
        for (std::size_t r = 0; r < tc.table.size(); ++r)
            for (std::size_t c = 0; c < tc.table[r].size(); ++c)
                EXPECT_EQ(ws->tables.FactorialTable.Cell(static_cast<int>(c) + 1,
                                                         static_cast<int>(r) + 2),
                          tc.table[r][c])
                    << tc.what << " row " << r + 2 << " column " << c + 1;
    }
}

TEST(LoadArrayFile, FilesThatDoNotFitChangeNothingAndSaySo) {
    // One run more than the 1000 the table takes.
    std::vector<std::string> many(1001, "1,2");
    // 500 runs would fit on their own; it is the product with the replicates, 500 * 3 = 1500, that
    // goes over the limit.
    std::vector<std::string> half(500, "1,2");
    // The 64 factor case has 63 commas and then "x", so its last field is filled and counts,
    // unlike the empty 64th field that loads above. In the short run case "1,2," ends in an empty
    // field that is dropped, which leaves 2 levels against the 3 of the first run. An empty field
    // between two levels is reported with its factor instead, and an empty line is refused when
    // another run follows it.
    const struct {
        const char* what;
        std::string content;
        int replicates;
        // A part of the message rather than the whole, because the full text can quote the path of
        // the file, and that depends on the temporary folder.
        std::string message;
    } cases[] = {
        {"64 factors", ArrayText({std::string(63, ',') + "x"}), 1,
         "holds 64 factors; the factorial table has room for 63 (A to BK)."},
        {"1001 runs", ArrayText(many), 1, "holds more than 1000 runs"},
        {"500 runs, 3 replicates", ArrayText(half), 3,
         "Amount of Rows is above the maximum of 1000 now: 1500"},
        {"no replicate", ArrayText({"1,2"}), 0, "The amount of replicates must be 1 or more."},
        {"a short run", ArrayText({"1,2,3", "1,2,", "2,1,1"}), 1,
         "\" gives 2 levels for the 3 factors of the array; the array was not loaded."},
        {"an empty level inside a run", ArrayText({"1,2,3", "1,,2"}), 1,
         "\" leaves the level of factor B empty (the array has 3 factors); the array was not "
         "loaded."},
        {"an empty line between runs", ArrayText({"1,2", "", "2,1"}), 1, "Run 2 of the file \""},
    };
    TempFolder folder;
    for (const auto& tc : cases) {
        auto ws = DoeWorkspace();
        // Puts "keep" in column 1 and "this" in column 2 of row 2, so that a refused load has
        // something to spoil.
        SetRuns(*ws, {{"keep", "this"}});
        const ArrayLoad load =
            LoadArrayFile(*ws, folder.Write("big.mtx", tc.content), tc.replicates);
        EXPECT_FALSE(load.loaded) << tc.what;
        EXPECT_NE(load.message.find(tc.message), std::string::npos)
            << tc.what << ": " << load.message;
        // Row 2 would be the first to be overwritten. Column 2 of row 3 would be filled by the
        // second run, so it shows an array written in part before it was refused.
        EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 2), "keep") << tc.what;
        EXPECT_EQ(ws->tables.FactorialTable.Cell(2, 3), "") << tc.what;
    }
}

TEST(LoadArrayFile, MissingFilesFoldersAndOtherFilesLoadNoRun) {
    TempFolder folder;
    auto ws = DoeWorkspace();
    // `load` and the workspace are used again for the three failures, so the check of the table at
    // the end covers them together.
    ArrayLoad load = LoadArrayFile(*ws, folder.path() / "none.mtx", 1);
    EXPECT_FALSE(load.loaded);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the message begins with this text.
    EXPECT_EQ(load.message.rfind("Cannot open file \"", 0), 0u) << load.message;
    // The path of the folder itself is given as the file. It exists, so the message has to tell
    // this apart from a missing file.
    load = LoadArrayFile(*ws, folder.path(), 1);
    EXPECT_FALSE(load.loaded);
    EXPECT_NE(load.message.find("It is a folder."), std::string::npos) << load.message;
    // A readable file without the input marker is not loaded, yet the message stays empty. A
    // caller must therefore look at `loaded` and cannot take an empty message as success.
    load = LoadArrayFile(*ws, folder.Write("doc.txt", "<%Results%>\n1,2\n<%End%>\n"), 1);
    EXPECT_FALSE(load.loaded);
    EXPECT_EQ(load.message, "");
    EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 2), "");
}

TEST(LoadArrayFile, AColumnOfOneHundredAndOneLevelsEndsWithTheLevelMessage) {
    std::vector<std::string> runs;
    // The first column gets 101 different texts and the second the same one throughout. Text t1
    // goes to row 2, so t101 goes to row 102.
    for (int i = 1; i <= 101; ++i) runs.push_back("t" + std::to_string(i) + ",1");
    TempFolder folder;
    auto ws = DoeWorkspace();
    // Loading has no objection to the number of levels, since 101 runs of two factors fit the
    // table. The limit shows up only when the table is coded.
    ASSERT_TRUE(LoadArrayFile(*ws, folder.Write("wide.mtx", ArrayText(runs)), 1).loaded);
    DoeState doe;
    EXPECT_EQ(CodeFactorialArray(*ws, doe), std::vector<std::string>{kTooManyLevelsMessage});
    // Counting stops at 100 levels, and a cell with a further text gets level 0, the same as an
    // empty cell. The other column of that run is still coded.
    EXPECT_EQ(doe.coding.Count(1), 100);
    EXPECT_EQ(doe.coding.LevelOf(1, 102), 0); // the 101st text has no level
    EXPECT_EQ(doe.coding.LevelOf(2, 102), 1);
}

TEST(ArraySelector, ParsesTheReplicateCount) {
    std::string message;
    EXPECT_EQ(ParseReplicates("2", message), 2);
    EXPECT_EQ(ParseReplicates(" 3 ", message), 3);
    // Checked before the loop because a successful parse leaves the message as it was, while each
    // failure below writes one.
    EXPECT_EQ(message, "");
    // The whole text has to be a number: "1.5" and "2a" are refused, not cut to 1 and 2. The
    // message quotes the text as typed, also when it is empty.
    for (const char* text : {"x", "", "1.5", "2a"}) {
        EXPECT_EQ(ParseReplicates(text, message), std::nullopt) << text;
        EXPECT_EQ(message, std::string("'") + text + "' is not a valid integer value");
    }
}

TEST(ArraySelector, TicksCheckForEveryDesignButTheCentralCompositeAndShowsTheEffects) {
    const struct {
        // Refers to an element of a catalogue list, so the lists have to outlive this table of
        // cases.
        const CatalogueEntry& entry;
        bool checked;
        // Number of runs in the design. The last run is in table row rows + 1.
        int rows;
    } cases[] = {
        {CentralCompositeDesigns()[2], false, 30}, // CCD4
        {BoxBehnkenDesigns()[1], true, 26},        // BB4
        {OrthogonalArrays()[2], true, 8},          // L8
    };
    for (const auto& tc : cases) {
        auto ws = DoeWorkspace();
        // Starts from the opposite of the expected value, so the check passes only if the call
        // really sets it.
        ws->settings.checkArray = !tc.checked;
        ws->tables.FactorialTable.SetCell(1, 1, "old name");
        // Column 9 and row 500 lie outside the three designs, so the cell becomes empty only if
        // the whole table is cleared, not just the area the new runs cover.
        ws->tables.FactorialTable.SetCell(9, 500, "old level");
        // A selection is either a catalogue entry or a list of level counts for a full factorial.
        // Here the entry is set and the list is empty.
        const SelectorOutcome out = ApplyArraySelection(*ws, STATRIX_BIN_DIR, {&tc.entry, {}}, 1);
        EXPECT_TRUE(out.messages.empty()) << tc.entry.caption;
        EXPECT_TRUE(out.recalculate);
        EXPECT_EQ(ws->settings.checkArray, tc.checked) << tc.entry.caption;
        EXPECT_EQ(ws->settings.graphKind, 4) << "the DOE effects graph";
        EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 1), "") << "names are emptied";
        EXPECT_EQ(ws->tables.FactorialTable.Cell(9, 500), "");
        // The last run must be there and the row after it must be empty. For L8 these are rows 9
        // and 10.
        EXPECT_NE(ws->tables.FactorialTable.Cell(1, tc.rows + 1), "") << tc.entry.caption;
        EXPECT_EQ(ws->tables.FactorialTable.Cell(1, tc.rows + 2), "") << tc.entry.caption;
        EXPECT_EQ(ws->tables.FactorialTable.Cell(0, 1), "Name");
    }
}

TEST(ArraySelector, RefusedChoicesKeepTheTableAndAMissingFileEmptiesIt) {
    auto ws = DoeWorkspace();
    SetRuns(*ws, {{"1", "2"}});
    const CatalogueEntry& l54 = OrthogonalArrays()[12];
    // 54 runs * 19 replicates = 1026, just over the limit; 18 replicates would give 972.
    SelectorOutcome out = ApplyArraySelection(*ws, STATRIX_BIN_DIR, {&l54, {}}, 19);
    EXPECT_EQ(out.messages, std::vector<std::string>{
                                "Amount of Rows is above the maximum of 1000 now: 1026\nThe array "
                                "was not loaded; the factorial table is unchanged."});
    EXPECT_FALSE(out.recalculate);
    // Without an entry the level counts are used: 10 * 10 = 100 runs, times 11 replicates = 1100.
    out = ApplyArraySelection(*ws, STATRIX_BIN_DIR, {nullptr, {10, 10}}, 11);
    EXPECT_EQ(out.messages, std::vector<std::string>{
                                "Amount of Rows is above the maximum of 1000 now: 1100\nThe design "
                                "was not generated; the factorial table is unchanged."});
    EXPECT_FALSE(out.recalculate);
    EXPECT_FALSE(out.designReplaced);
    // 10 * 10 * 11 is 1100 runs as well, but the only message concerns the 11, which is outside 2
    // to 10.
    out = ApplyArraySelection(*ws, STATRIX_BIN_DIR, {nullptr, {10, 10, 11}}, 1);
    EXPECT_EQ(out.messages, std::vector<std::string>{"Wrong Input! It must be an integer 2...10\n"
                                                     "The design was not generated; the "
                                                     "factorial table is unchanged."});
    EXPECT_EQ(ws->tables.FactorialTable.Cell(2, 2), "2");
    EXPECT_EQ(ws->settings.graphKind, 0) << "a refused choice keeps the graph";
    // Level counts of 0 mean that no design was chosen. They get their own message, not the one
    // about wrong input.
    out = ApplyArraySelection(*ws, STATRIX_BIN_DIR, {nullptr, {0, 0}}, 1);
    EXPECT_EQ(out.messages, std::vector<std::string>{kNoDesignMessage});
    EXPECT_FALSE(out.recalculate);
    EXPECT_EQ(ws->tables.FactorialTable.Cell(2, 2), "2");

    TempFolder empty;
    // The entry is valid but its file is not in this folder. By the time the load fails the old
    // design is already gone, so designReplaced is true while recalculate stays false, and a
    // caller has to look at both.
    out = ApplyArraySelection(*ws, empty.path(), {&l54, {}}, 1);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].rfind("Cannot open file", 0), 0u);
    EXPECT_FALSE(out.recalculate);
    EXPECT_TRUE(out.designReplaced) << "the table was emptied";
    EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 2), "");

    // A full factorial is generated and needs no file, so the empty folder does no harm. 2 * 3 = 6
    // runs in 2 replicates fill rows 2 to 13, and the last run has the second factor at its level
    // 3.
    out = ApplyArraySelection(*ws, empty.path(), {nullptr, {2, 3}}, 2);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(out.recalculate);
    EXPECT_TRUE(out.designReplaced);
    EXPECT_EQ(ws->tables.FactorialTable.Cell(2, 13), "3");
}

// "Ok" over a study: the 3 x 3 battery life study of D. C. Montgomery, Design and Analysis of
// Experiments, example 5.1 (36 runs, one response each, the interaction of its two factors),
// replaced by the 4-run L4.
TEST(ArraySelector, AsksBeforeReplacingAStudyAndSaysWhatNoLongerFits) {
    auto ws = DoeWorkspace();
    std::vector<std::vector<std::string>> runs;
    // The first factor changes fastest, 1 to 3, and the second takes 15, 70 and 125. The 9
    // combinations come 4 times. The last run, k = 35, gives 3 and 11 % 3 * 55 + 15 = 125, the
    // value looked for in row 37 below.
    for (int k = 0; k < 36; ++k) {
        runs.push_back({std::to_string(k % 3 + 1), std::to_string((k / 3) % 3 * 55 + 15)});
        // Response and run share the row k + 2; this shared row is what ties them together.
        SetResponse(*ws, 1, k + 2, 100 + k);
    }
    SetRuns(*ws, runs);
    ws->tables.FactorialTable.SetCell(1, 1, "Material");
    ws->tables.FactorialTable.SetCell(2, 1, "Temperature");
    InteractionList list;
    list.rows = {testing::Interaction("Material", 1, "Temperature", 2),
                 testing::Interaction("A", 1, "B", 2)};
    std::vector<std::string> asked;
    bool answer = false;
    // The callback holds `asked` and `answer` by reference, so changing `answer` later changes the
    // reply without building the object again. The list is passed by pointer and edited in place,
    // so these variables must outlive the replacement.
    DesignReplacement replacement{[&](const std::string& question) {
                                      asked.push_back(question);
                                      return answer;
                                  },
                                  &list};
    const CatalogueEntry& l4 = OrthogonalArrays()[1];
    ASSERT_EQ(std::string(l4.caption), "L4");

    // No: the study stays as it was.
    SelectorOutcome out = ApplyArraySelection(*ws, STATRIX_BIN_DIR, {&l4, {}}, 1, replacement);
    EXPECT_EQ(asked, std::vector<std::string>{
                         "The factorial table holds 36 runs and the input table 36 responses. "
                         "The new design replaces the runs; the responses stay in their rows and "
                         "belong to the new runs. Replace the design?"});
    // A refusal by the user is reported through its own flag and adds no message, unlike a design
    // that cannot be loaded.
    EXPECT_TRUE(out.declined);
    EXPECT_FALSE(out.recalculate || out.designReplaced);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 1), "Material");
    EXPECT_EQ(ws->tables.FactorialTable.Cell(2, 37), "125");
    EXPECT_EQ(list.rows.size(), 2u);

    // Yes: the names of the old study leave the interaction list; the L4's columns A and B stay.
    answer = true;
    out = ApplyArraySelection(*ws, STATRIX_BIN_DIR, {&l4, {}}, 1, replacement);
    EXPECT_TRUE(out.recalculate && out.designReplaced);
    // The L4 fills 4 of the 36 rows, which leaves 36 - 4 = 32 responses. The message counts rows
    // by run number, so its rows 5 to 36 are the table rows 6 to 37.
    EXPECT_EQ(out.messages,
              (std::vector<std::string>{
                  "The new design has no factor of the interaction Material - Temperature; it "
                  "was taken off the interaction list.",
                  "32 responses of the input table (rows 5 to 36) now have no levels: the new "
                  "design has no run in their rows, so they count only in \"All factors\"."}));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].name1, "A");
    EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 5), "2");
    EXPECT_EQ(ws->tables.FactorialTable.Cell(1, 6), "");

    // Nothing to lose: no question.
    auto empty = DoeWorkspace();
    // Still holds the questions of the two calls above. `answer` is still true, and the list now
    // holds only A - B, which fits the L4, so no message is due either.
    asked.clear();
    out = ApplyArraySelection(*empty, STATRIX_BIN_DIR, {&l4, {}}, 1, replacement);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(out.designReplaced);
}

} // namespace
} // namespace statrix
