// Workspace documents: round trips, older documents, and every kind of bad file.
#include "bench/benchdata.h"
#include "documents/document.h"
#include "documents/fields.h"

#include "documents_fixture.h"
#include "support/clirun.h"
#include "support/interactionrow.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace statrix {
namespace {

class DocumentTest : public WorkspaceFixture {
protected:
    // Saves the workspace and reads it back into a fresh one.
    std::unique_ptr<Workspace> RoundTrip(DocumentState& readDoc, DocumentResult* result = nullptr) {
        doc.DocumentName = PathOf("study.statrix");
        const DocumentResult written = WriteDocument(ws, doc);
        EXPECT_TRUE(written.ok) << written.message;
        auto other = FreshWorkspace();
        readDoc.DocumentName = doc.DocumentName;
        const DocumentResult read = ReadDocument(*other, readDoc, font);
        EXPECT_TRUE(read.ok) << read.message;
        if (result) *result = read;
        return other;
    }

    DocumentResult ReadText(const std::string& text, const std::string& name = "study.statrix") {
        doc.DocumentName = WriteRaw(name, text);
        return ReadDocument(ws, doc, font);
    }
};

// Joins lines with CR LF, as the program writes them.
std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string out;
    for (const auto& l : lines) out += l + end;
    return out;
}

// The lines of a Basic document after the input section, in the current form.
std::vector<std::string> TailOfBasicDocument() {
    std::vector<std::string> l = {"<%Results%>",
                                  "\"\",\"A\",",
                                  ",,",
                                  ",,",
                                  ",,",
                                  "<%End%>",
                                  "<%Decimals%>",
                                  "2",
                                  "<%Factors%>",
                                  ",,",
                                  ",,",
                                  "<%End%>",
                                  "<%DOE%>",
                                  "0",
                                  "<%Interactions%>",
                                  ",,",
                                  "<%End%>",
                                  "<%Interactions2%>",
                                  "0,0,0,0,0,0,0,0,0,0,",
                                  "<%End%>",
                                  "<%MAnova%>",
                                  ",,,,,,,,",
                                  "<%End%>",
                                  "<%Graph%>",
                                  "1",
                                  "<%CalcColumn%>",
                                  "0",
                                  "<%GRR%>",
                                  ",,,",
                                  ",,,",
                                  "<%End%>",
                                  "<%Normality%>",
                                  "0"};
    for (int i = 9; i <= 20; ++i) {
        l.push_back("<%Calc" + std::to_string(i) + "%>");
        l.push_back(std::to_string(i == 9 ? 3 : 0));
    }
    for (const char* s : {"<%Graph%>", "0", "<%Result%>", "1", "<%Graphs%>", "1", "<%End%>",
                          "<%GaugeR&RDestructive%>", "1", "<%Suspensions%>", ",,,,", "<%End%>"})
        l.push_back(s);
    return l;
}

// The Basic document tail with the line after `tag` replaced by `value`.
std::vector<std::string> TailWith(const std::string& tag, const std::string& value) {
    std::vector<std::string> tail = TailOfBasicDocument();
    for (size_t i = 0; i + 1 < tail.size(); ++i)
        if (tail[i] == tag) {
            tail[i + 1] = value;
            break;
        }
    return tail;
}

TEST_F(DocumentTest, RoundTripKeepsEveryCellAndSetting) {
    const std::vector<std::string> names = {"Length", "a,b", "say \"hi\"", "Länge µm"};
    for (int c = 1; c <= 4; ++c) Put(c, 1, names[static_cast<size_t>(c - 1)]);
    Put(1, 2, "3.14159");
    Put(1, 3, "1,5");
    Put(1, 4, "2.5e-7");
    Put(2, 2, "abc");
    Put(2, 3, "x,y \"q\"");
    Put(3, 5, "12345678.123456");
    Put(4, 2, "-0.001");
    // Text outside the numbers: a named column without values, a remark below the data.
    Put(6, 1, "Not measured yet");
    Put(1, 9, "gauge recalibrated");
    ws.tables.ResultTable.SetCell(2, 0, "A");
    ws.tables.ResultTable.SetCell(1, 1, "3");
    ws.tables.ResultTable.SetCell(1, 2, "3.5");
    ws.tables.ResultTable.SetCell(1, 3, "2.5");
    ws.settings.notNormal = true;
    ws.settings.showGraph = false;
    ws.settings.graphKind = 2;
    ws.settings.destructive = true;
    ws.settings.useResultColumn = 0;
    ws.settings.resultSelectors = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    SetDecimals(ws, "2", font);
    Recalc();
    ASSERT_EQ(ws.data.InputTable.Cell(1, 2), "3.14");

    DocumentState readDoc;
    auto other = RoundTrip(readDoc);
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c <= 7; ++c)
            EXPECT_EQ(other->data.InputTable.Cell(c, r), ws.data.InputTable.Cell(c, r))
                << c << "," << r;
    EXPECT_EQ(other->data.InputTable.Cell(6, 1), "Not measured yet");
    EXPECT_EQ(other->data.InputTable.Cell(1, 9), "gauge recalibrated");
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c <= 5; ++c)
            EXPECT_EQ(other->tables.ResultTable.Cell(c, r), ws.tables.ResultTable.Cell(c, r))
                << c << "," << r;
    EXPECT_EQ(other->data.InputTable.Cell(2, 1), "a,b");
    EXPECT_EQ(other->data.InputTable.Cell(3, 1), "say \"hi\"");
    EXPECT_EQ(other->data.InputTable.Cell(2, 3), "x,y \"q\"");
    // Shown with two decimals, calculated at full precision.
    EXPECT_EQ(other->data.InputTable.Cell(1, 2), "3.14");
    EXPECT_EQ(other->data.CellValuesBackup(1, 2), 3.14159);
    EXPECT_EQ(other->data.CellValuesBackup(1, 3), 1.5);
    EXPECT_EQ(other->data.CellValuesBackup(1, 4), 2.5e-7);
    EXPECT_EQ(other->data.CellValuesBackup(3, 5), 12345678.123456);
    EXPECT_EQ(other->analysis.ColumnStats[1].summary.mean.value(),
              ws.analysis.ColumnStats[1].summary.mean.value());

    const WorkspaceSettings& s = other->settings;
    EXPECT_EQ(s.decimals, 2);
    EXPECT_EQ(s.mode, ModeBasic);
    EXPECT_TRUE(s.notNormal);
    EXPECT_FALSE(s.showGraph);
    EXPECT_TRUE(s.showResult);
    EXPECT_EQ(s.graphKind, 2);
    EXPECT_TRUE(s.destructive);
    EXPECT_EQ(s.resultSelectors, ws.settings.resultSelectors);
    // Writing the read workspace again gives the same document, byte for byte.
    EXPECT_EQ(DocumentText(*other, readDoc), DocumentText(ws, doc));
}

TEST_F(DocumentTest, WrittenFormIsUtf8WithCrLfAndTheSectionsInOrder) {
    Put(1, 1, "Länge");
    Put(1, 2, "1");
    Put(2, 2, "2");
    Recalc();
    const std::string text = DocumentText(ws, doc);
    EXPECT_EQ(text.rfind("<%Input%>\r\n\"L\xC3\xA4nge\",\"\",\r\n1,2,\r\n<%End%>\r\n", 0), 0u);
    const TextLines lines = SplitLines(text, 1000);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    std::vector<std::string> tags;
    for (const auto& l : lines.lines)
        if (l.size() > 4 && l.rfind("<%", 0) == 0 && l != "<%End%>") tags.push_back(l);
    std::vector<std::string> expected = {"<%Input%>",         "<%Results%>", "<%Decimals%>",
                                         "<%Factors%>",       "<%DOE%>",     "<%Interactions%>",
                                         "<%Interactions2%>", "<%MAnova%>",  "<%Graph%>",
                                         "<%CalcColumn%>",    "<%GRR%>",     "<%Normality%>"};
    for (int i = 9; i <= 20; ++i) expected.push_back("<%Calc" + std::to_string(i) + "%>");
    for (const char* t :
         {"<%Graph%>", "<%Result%>", "<%Graphs%>", "<%GaugeR&RDestructive%>", "<%Suspensions%>"})
        expected.push_back(t);
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(lines.lines[lines.lines.size() - 2], ",,,,"); // no suspensions outside Weibull mode
    EXPECT_EQ(lines.lines.back(), "<%End%>");
}

TEST_F(DocumentTest, DoeTablesAndWeibullMarksSurvive) {
    Put(1, 1, "Yield");
    Put(1, 2, "10");
    Put(1, 3, "12");
    ws.tables.FactorialTable.SetCell(1, 1, "Temp");
    ws.tables.FactorialTable.SetCell(1, 2, "low");
    ws.tables.FactorialTable.SetCell(1, 3, "high");
    ws.tables.FactorialTable.SetCell(2, 1, "Time, s");
    ws.tables.FactorialTable.SetCell(2, 2, "1");
    ws.tables.FactorialTable.SetCell(2, 3, "2");
    doc.doe.interactions.rows.resize(2);
    doc.doe.interactions.rows[0] = {.name1 = "Temp",
                                    .name2 = "Time, s",
                                    .column1 = 1,
                                    .column2 = 2,
                                    .startSlot1 = 1,
                                    .startSlot2 = 3,
                                    .count1 = 2,
                                    .count2 = 2,
                                    .cellCount = 4,
                                    .startSlot = 5};
    doc.doe.interactions.rows[1].name1 = "Temp"; // the open row
    doc.doe.interactions.rows[1].column1 = 1;
    doc.DoeAnovaTable.SetRowCount(6);
    doc.DoeAnovaTable.SetCell(6, 1, "p");
    doc.DoeAnovaTable.SetCell(7, 2, "high");
    doc.DoeAnovaTable.SetCell(8, 3, "11.5");
    doc.DoeAnovaTable.SetCell(7, 4, "2  (1.69)"); // left on "e" by a larger design
    doc.DoeAnovaTable.SetCell(2, 5, "2.00");      // a calculated grid: the SS of "Total"
    ws.settings.mode = ModeDoe;
    ApplyModeShape(ws);
    Recalc();
    ws.tables.FactorialExtent = {2, 3};

    DocumentState readDoc;
    auto other = RoundTrip(readDoc);
    EXPECT_EQ(other->settings.mode, ModeDoe);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(other->tables.FactorialTable.Cell(c, r), ws.tables.FactorialTable.Cell(c, r));
    // The recalculation coded the interaction: its slots follow the four factor levels.
    ASSERT_EQ(readDoc.doe.interactions.rows.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(readDoc.doe.interactions.rows[i], doc.doe.interactions.rows[i]) << i;
    EXPECT_EQ(readDoc.doe.interactions.rows[0].startSlot, 5);
    EXPECT_EQ(other->tables.LevelStrip.Cell(5, 1), "int Temp - Time, s");
    EXPECT_EQ(readDoc.DoeAnovaTable.Cell(6, 1), "p");
    EXPECT_EQ(readDoc.DoeAnovaTable.Cell(7, 2), "high");
    EXPECT_EQ(readDoc.DoeAnovaTable.Cell(8, 3), "11.5"); // the grid grows to the rows stored
    // Rows 1 to 3 are the two factors and the interaction; "e" holds no confirmation level.
    EXPECT_EQ(readDoc.DoeAnovaTable.Cell(7, 4), "");
    EXPECT_EQ(readDoc.DoeAnovaTable.Cell(0, 3), "int Temp - Time, s");

    // Weibull mode: the suspension marks of the used cells.
    auto weibull = FreshWorkspace();
    DocumentState weibullDoc;
    Workspace& w = *weibull;
    w.settings.mode = ModeWeibull;
    ApplyModeShape(w);
    for (int r = 2; r <= 6; ++r) w.data.InputTable.SetCell(1, r, std::to_string(100 * r));
    w.life.SuspensionMarks(1, 3) = 1;
    w.life.SuspensionMarks(1, 5) = 1;
    InvalidateAllColumns(w);
    Recalculate(w, font);
    weibullDoc.DocumentName = PathOf("life.statrix");
    ASSERT_TRUE(WriteDocument(w, weibullDoc).ok);
    auto back = FreshWorkspace();
    DocumentState backDoc;
    backDoc.DocumentName = weibullDoc.DocumentName;
    ASSERT_TRUE(ReadDocument(*back, backDoc, font).ok);
    EXPECT_EQ(back->settings.mode, ModeWeibull);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(back->life.SuspensionMarks(1, r), w.life.SuspensionMarks(1, r)) << r;
}

// The lines between a section's tag and its "<%End%>".
std::vector<std::string> SectionLines(const std::string& text, const std::string& tag) {
    const std::vector<std::string> lines = SplitLines(text, 100000).lines;
    auto at = std::find(lines.begin(), lines.end(), tag);
    if (at == lines.end()) return {};
    return {at + 1, std::find(at, lines.end(), std::string("<%End%>"))};
}

TEST_F(DocumentTest, InteractionSectionsKeepTheGridForm) {
    // Rows 1 to 99 of the window's grid and the row after it: names, then ten numbers, of which
    // the last line's are empty. An empty list writes the same 100 rows.
    // Every number differs from the others, so each is seen in its own place.
    doc.doe.interactions.rows = {{.name1 = "A",
                                  .name2 = "B, C",
                                  .column1 = 1,
                                  .column2 = 2,
                                  .unused3 = -4,
                                  .unused4 = 9,
                                  .startSlot1 = 10,
                                  .startSlot2 = 3,
                                  .count1 = 2,
                                  .count2 = 3,
                                  .cellCount = 6,
                                  .startSlot = 5}};
    const std::string text = DocumentText(ws, doc);
    const std::vector<std::string> names = SectionLines(text, "<%Interactions%>");
    const std::vector<std::string> numbers = SectionLines(text, "<%Interactions2%>");
    ASSERT_EQ(names.size(), 100u);
    ASSERT_EQ(numbers.size(), 100u);
    EXPECT_EQ(names[0], "A,\"B, C\",");
    EXPECT_EQ(numbers[0], "1,2,-4,9,10,3,2,3,6,5,");
    EXPECT_EQ(names[98], ",,");
    EXPECT_EQ(numbers[98], "0,0,0,0,0,0,0,0,0,0,");
    EXPECT_EQ(numbers[99], ",,,,,,,,,,");

    // Read back: the list ends with its last row that holds something.
    DocumentState readDoc;
    RoundTrip(readDoc);
    ASSERT_EQ(readDoc.doe.interactions.rows.size(), 1u);
    EXPECT_EQ(readDoc.doe.interactions.rows[0], doc.doe.interactions.rows[0]);
}

TEST_F(DocumentTest, AFactorNamedBeforeItsLevelsIsKept) {
    // Runs in columns A and B, and the name of a third factor in column H only.
    SwitchMode(ws, doc, ModeDoe, font);
    for (int r = 2; r <= 5; ++r) {
        ws.tables.FactorialTable.SetCell(1, r, std::to_string(r % 2));
        ws.tables.FactorialTable.SetCell(2, r, std::to_string(r / 4));
    }
    ws.tables.FactorialTable.SetCell(8, 1, "Humidity");
    ws.tables.FactorialTable.SetCell(3, 9, "late");
    Recalc();
    DocumentState readDoc;
    auto other = RoundTrip(readDoc);
    EXPECT_EQ(other->tables.FactorialTable.Cell(8, 1), "Humidity");
    EXPECT_EQ(other->tables.FactorialTable.Cell(3, 9), "late");
    EXPECT_EQ(other->tables.FactorialTable.Cell(2, 5), "1");
}

TEST_F(DocumentTest, StoredInteractionColumnsFollowTheirFactorNames) {
    // Factors T and P; the record of "P - T" holds the columns the other way round, and "T - Speed"
    // names a factor the table does not hold.
    std::vector<std::string> tail = TailWith("<%DOE%>", "1");
    auto at = [&](const char* tag) { return std::find(tail.begin(), tail.end(), tag) + 1; };
    auto factors = tail.erase(at("<%Factors%>"), at("<%Factors%>") + 2);
    tail.insert(factors, {"T,P,", "lo,a,", "hi,a,", "lo,b,", "hi,b,"});
    auto names = tail.erase(at("<%Interactions%>"));
    tail.insert(names, {"P,T,", "T,Speed,"});
    auto numbers = tail.erase(at("<%Interactions2%>"));
    tail.insert(numbers, {"1,2,0,0,0,0,0,0,0,0,", "1,5,0,0,0,0,0,0,0,0,"});
    std::vector<std::string> lines = {"<%Input%>", "\"Y\",", "1,", "2,", "3,", "4,", "<%End%>"};
    lines.insert(lines.end(), tail.begin(), tail.end());
    const DocumentResult read = ReadText(Lines(lines));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.message, "\"study.statrix\": The interaction \"T - Speed\" in row 2 of the "
                            "interaction list names a factor the factorial table does not hold; "
                            "it is not used.");
    const auto& rows = doc.doe.interactions.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].column1, 2);
    EXPECT_EQ(rows[0].column2, 1);
    EXPECT_FALSE(IsInteraction(doc.doe.interactions, 1));
    // P varies fastest in the cells of "int P - T" (slots 5 to 8): "b - lo" is slot 6, run 3.
    EXPECT_EQ(ws.tables.LevelStrip.Cell(6, 1), "int P - T");
    EXPECT_EQ(ws.tables.LevelStrip.Cell(6, 2), "b - lo");
    EXPECT_EQ(ws.analysis.ColumnStats[7].summary.mean.value(), 3.0);
    EXPECT_EQ(ws.analysis.ColumnStats[7].summary.n, 1.0);
}

TEST_F(DocumentTest, InteractionListsOfAnyLengthAndNonsenseNumbersAreKept) {
    // 150 rows, an interaction in row 120 (beyond the 99 the window uses) and numbers no table
    // has; a DOE document, so the reading recalculates with them.
    std::vector<std::string> lines = {"<%Input%>", "\"Y\",", "1,", "2,", "<%End%>"};
    std::vector<std::string> tail = TailWith("<%DOE%>", "1");
    auto names = std::find(tail.begin(), tail.end(), "<%Interactions%>") + 1;
    names = tail.erase(names);
    std::vector<std::string> nameRows(150, ",,");
    nameRows[0] = "A,A,"; // the same factor twice: no interaction
    nameRows[119] = "Temp,Time,";
    names = tail.insert(names, nameRows.begin(), nameRows.end());
    auto numbers = std::find(tail.begin(), tail.end(), "<%Interactions2%>") + 1;
    numbers = tail.erase(numbers);
    std::vector<std::string> numberRows(150, "0,0,0,0,0,0,0,0,0,0,");
    numberRows[0] = "70,-3,9,9,2147483647,-2147483648,100000,100000,7,-1,";
    numberRows[119] = "1,2,0,0,999,999,999,999,999,999,";
    tail.insert(numbers, numberRows.begin(), numberRows.end());
    lines.insert(lines.end(), tail.begin(), tail.end());
    const DocumentResult read = ReadText(Lines(lines));
    EXPECT_TRUE(read.ok) << read.message;
    EXPECT_EQ(ws.settings.mode, ModeDoe);
    const auto& rows = doc.doe.interactions.rows;
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_EQ(rows[119].name1, "Temp");
    EXPECT_EQ(rows[119].column2, 2);
    EXPECT_EQ(rows[0].column1, 70);
    // No row is an interaction: none takes a slot, whatever it stored.
    EXPECT_EQ(doc.doe.coding.levelTotal, 0);
    EXPECT_EQ(ws.analysis.ColumnStats[1].summary.n, 2.0);

    // Written again: every row and the row after them, and the same document once more.
    const std::string text = DocumentText(ws, doc);
    EXPECT_EQ(SectionLines(text, "<%Interactions%>").size(), 121u);
    EXPECT_EQ(SectionLines(text, "<%Interactions2%>")[119], "1,2,0,0,0,0,0,0,0,0,");
    DocumentState readDoc;
    auto other = RoundTrip(readDoc);
    EXPECT_EQ(DocumentText(*other, readDoc), text);

    // A numbers row longer than ten fields: the rest is reported, the ten are kept.
    std::vector<std::string> longRowLines = {"<%Input%>", "\"A\",", "7,", "<%End%>"};
    for (const auto& l : TailWith("<%Interactions2%>", "1,2,0,0,0,0,0,0,0,0,5,"))
        longRowLines.push_back(l);
    const DocumentResult longRow = ReadText(Lines(longRowLines));
    EXPECT_NE(longRow.message.find("values beyond the Interactions were left out."),
              std::string::npos)
        << longRow.message;
    ASSERT_EQ(doc.doe.interactions.rows.size(), 1u);
    EXPECT_EQ(doc.doe.interactions.rows[0].column2, 2);
}

TEST_F(DocumentTest, OlderDocumentsReadAsTheyAlwaysDid) {
    // Single-byte text, quotes without escaping, no "<%Calc15%>", LF line ends.
    std::vector<std::string> withoutCalc15 = {"<%Input%>", "\"L\xE4nge\",\"5\" pipe\",", "1.5,abc,",
                                              "2.5,,", "<%End%>"};
    std::vector<std::string> tail = TailOfBasicDocument();
    const auto calc15 = std::find(tail.begin(), tail.end(), "<%Calc15%>");
    tail.erase(calc15, calc15 + 2);
    withoutCalc15.insert(withoutCalc15.end(), tail.begin(), tail.end());
    ws.settings.resultSelectors[6] = 6;
    const DocumentResult read = ReadText(Lines(withoutCalc15, "\n"), "old.stx");
    EXPECT_TRUE(read.ok) << read.message;
    EXPECT_EQ(ws.data.InputTable.Cell(1, 1), "Länge");
    EXPECT_EQ(ws.data.InputTable.Cell(2, 1), "5 pipe");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "1.50");
    EXPECT_EQ(ws.data.InputTable.Cell(2, 2), "abc");
    EXPECT_EQ(ws.tables.ResultTable.Cell(2, 0), "A");
    EXPECT_EQ(ws.settings.resultSelectors[0], 3); // Calc9
    EXPECT_EQ(ws.settings.resultSelectors[6], 6); // Calc15 missing: default stays
    EXPECT_EQ(ws.settings.resultSelectors[7], 0); // Calc16 still read
    EXPECT_FALSE(ws.settings.showGraph);
    EXPECT_EQ(ws.settings.graphKind, 1);
    EXPECT_TRUE(ws.settings.destructive);

    // A document that stops after the settings block: no "Destructive", no marks, no message.
    std::vector<std::string> shortDoc = {"<%Input%>", "\"A\",", "1,", "<%End%>"};
    for (const auto& l : TailOfBasicDocument()) {
        if (l == "<%GaugeR&RDestructive%>") break;
        shortDoc.push_back(l);
    }
    // Missing settings keep what the workspace had; from start-up the box is unticked.
    ws.settings.destructive = false;
    const DocumentResult shortRead = ReadText(Lines(shortDoc), "short.statrix");
    EXPECT_TRUE(shortRead.ok) << shortRead.message;
    EXPECT_FALSE(ws.settings.destructive);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "1.00");
}

struct BadCase {
    const char* name;
    std::string text;
    std::string message; // expected message, or a part of it
};

class BadDocumentTest : public DocumentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDocumentTest, ReportsTheLineAndKeepsWhatWasRead) {
    const BadCase& c = GetParam();
    const DocumentResult read = ReadText(c.text, "bad.statrix");
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.message.find(c.message), std::string::npos) << read.message;
    EXPECT_EQ(ws.settings.mode, ModeBasic);
}

std::string Document(std::vector<std::string> head, const std::vector<std::string>& tail = {}) {
    for (const auto& l : tail) head.push_back(l);
    return Lines(head);
}

const std::vector<std::string> kInput = {"<%Input%>", "\"A\",", "7,", "<%End%>"};

INSTANTIATE_TEST_SUITE_P(
    Files, BadDocumentTest,
    ::testing::Values(
        BadCase{"Empty", "", "\"bad.statrix\": the file is empty."},
        BadCase{"Binary", std::string("\x00\xFF\x13\x80<%\r\x01", 9),
                "Line 1 of \"bad.statrix\": this is not a Statrix document"},
        BadCase{"InputWithoutEnd", Lines({"<%Input%>", "\"A\",", "7,"}),
                "the file ends inside the <%Input%> section (no <%End%> line)."},
        BadCase{"GraphNotANumber", Document(kInput, TailWith("<%CalcColumn%>", "x")),
                "Line 31 of \"bad.statrix\": \"x\" is not a whole number (Use result Column)."},
        BadCase{"GraphOutOfRange", Document(kInput, TailWith("<%Graph%>", "9")),
                "Line 29 of \"bad.statrix\": \"9\" is not a valid choice (Graph selection)."},
        BadCase{"SelectorOutOfRange", Document(kInput, TailWith("<%Calc12%>", "14")),
                "\"14\" is not a valid choice (result group 4)."},
        BadCase{"InteractionNotANumber", Document(kInput, TailWith("<%Interactions2%>", "1,2,x,")),
                "Line 23 of \"bad.statrix\": \"x\" is not a whole number (Interactions)."},
        BadCase{"SuspensionNotANumber", Document(kInput, TailWith("<%Suspensions%>", "0,1.5,")),
                "\"1.5\" is not a whole number (suspension marks)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, SectionWithoutEndStopsAtTheNextTag) {
    std::vector<std::string> lines = {"<%Input%>", "\"A\",", "7,", "8,"};
    for (const auto& l : TailOfBasicDocument()) lines.push_back(l);
    const DocumentResult read = ReadText(Lines(lines), "bad.statrix");
    EXPECT_EQ(read.message, "Line 5 of \"bad.statrix\": the <%Input%> section has no <%End%> "
                            "line before <%Results%>.");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 3), "8.00");
    EXPECT_EQ(ws.tables.ResultTable.Cell(2, 0), "A"); // the following sections are read
    EXPECT_TRUE(ws.settings.destructive);
}

TEST_F(DocumentTest, NonIntegerStopsButKeepsTheTablesRead) {
    const DocumentResult read = ReadText(Document(kInput, TailWith("<%Graph%>", "x")));
    EXPECT_EQ(read.message, "Line 29 of \"study.statrix\": \"x\" is not a whole number (Graph "
                            "selection).");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "7.00");
    EXPECT_EQ(ws.analysis.ColumnStats[1].summary.mean.value(), 7.0);
    EXPECT_FALSE(ws.settings.destructive); // not reached
}

// A full-width table is stored on several threads, each taking a range of lines, short texts
// straight into the cells and long ones kept aside for one thread: every cell lands where one
// thread would put it, quoted and long fields included, and the message names the first line
// that did not fit, whichever thread met it.
TEST_F(DocumentTest, BigTableIsReadIntoEveryColumnAsOnOneThread) {
    const auto text = [](int c, int r) {
        if (c == 130 && r == 3) return std::string("bore 1, left");
        if (c == 200 && r == 4) return std::string("say \"hi\"");
        return "c" + std::to_string(c) + "r" + std::to_string(r);
    };
    std::vector<std::string> lines = {"<%Input%>"};
    for (int r = 1; r <= 600; ++r) {
        std::string line;
        for (int c = 1; c <= 250; ++c) line += QuoteField(text(c, r), false) + ",";
        lines.push_back(line);
    }
    for (int r = 601; r <= 10001; ++r) lines.push_back(",");
    lines.push_back(std::string(250, ',') + "9,"); // line 10003: beyond the last column
    lines.push_back("7,");                         // line 10004: beyond the last row
    lines.push_back("<%End%>");
    const DocumentResult read = ReadText(Lines(lines));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.message,
              "Line 10003 of \"study.statrix\": cells beyond the input table were left out.");
    int wrong = 0;
    for (int r = 1; r <= 600; ++r)
        for (int c = 1; c <= 250; ++c)
            if (ws.data.InputTable.Cell(c, r) != text(c, r) && ++wrong <= 5)
                ADD_FAILURE() << "cell " << c << "," << r << ": " << ws.data.InputTable.Cell(c, r);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 601), "");
}

TEST_F(DocumentTest, WhatDoesNotFitIsLeftOutAndTheDocumentOpens) {
    DocumentResult read =
        ReadText(Lines({"<%Input%>", "4," + std::string(260 * 2, ',') + "9,", "<%End%>"}));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.message,
              "Line 2 of \"study.statrix\": cells beyond the input table were left out.");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 1), "4");

    // 10001 data rows fill the input table; the rows after them are dropped with a message.
    std::vector<std::string> lines = {"<%Input%>", "\"A\","};
    for (int r = 2; r <= 10005; ++r) lines.push_back(std::to_string(r) + ",");
    lines.push_back("<%End%>");
    read = ReadText(Lines(lines));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.message,
              "Line 10003 of \"study.statrix\": cells beyond the input table were left out.");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 10001), "10001.00");

    // More than 30049 lines: only the first ones are read.
    lines.resize(2);
    for (int r = 0; r < 40000; ++r) lines.push_back(",");
    read = ReadText(Lines(lines));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, "\"study.statrix\": the file has more than 30049 lines; only the "
                            "first 30049 were read.");
}

TEST_F(DocumentTest, UnreadableFileLeavesTheWorkspaceAlone) {
    Put(1, 2, "5");
    Recalc();
    doc.DocumentName = PathOf("missing.statrix");
    const DocumentResult read = ReadDocument(ws, doc, font);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.message.find("\"missing.statrix\""), std::string::npos) << read.message;
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "5.00");

    DocumentState unnamed;
    EXPECT_FALSE(WriteDocument(ws, unnamed).ok);
}

} // namespace
} // namespace statrix

namespace statrix {
namespace {

TEST_F(DocumentTest, ExampleStudyIsInTheCurrentForm) {
    doc.DocumentName = std::string(STATRIX_SOURCE_DIR) + "examples/basic-study.statrix";
    const DocumentResult read = ReadDocument(ws, doc, font);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(ws.analysis.ColumnStats[1].summary.n, 25.0);
    EXPECT_EQ(ws.analysis.ColumnStats[3].summary.n, 25.0);
    EXPECT_EQ(ws.tables.ResultTable.Cell(2, 0), "A");
    EXPECT_EQ(DocumentText(ws, doc), ReadFileBytes(doc.DocumentName).bytes);
}

} // namespace
} // namespace statrix

namespace statrix {
namespace {

TEST_F(DocumentTest, CellsOutsideTheModesShapeAreReported) {
    std::vector<std::string> lines = {"<%Input%>", ",,,,,,,,,,,\"L\",",
                                      "1,2,3,4,5,6,7,8,9,10,11,12,", "<%End%>"};
    for (const auto& l : TailWith("<%DOE%>", "3")) lines.push_back(l);
    const DocumentResult read = ReadText(Lines(lines));
    EXPECT_EQ(read.message,
              "Line 18 of \"study.statrix\": the input table holds more than this "
              "mode's 10 columns and 1000 rows; the cells beyond them were left out.");
    EXPECT_EQ(ws.settings.mode, ModeWeibull);
    EXPECT_EQ(ws.data.InputTable.Cell(10, 2), "10.00");

    // GRR mode's one column is named in the singular.
    lines.resize(4);
    for (const auto& l : TailWith("<%DOE%>", "2")) lines.push_back(l);
    const std::string message = ReadText(Lines(lines)).message;
    EXPECT_EQ(message.rfind("Line 18 of \"study.statrix\": the input table holds more than this "
                            "mode's 1 column and ",
                            0),
              0u)
        << message;
}

// The benchmarks' document (bench/benchdata.h) is a well-formed document: the speed measured on
// it is that of an ordinary file, read to its end without a skipped section.
TEST_F(DocumentTest, BenchmarkDocumentOpensWithoutAWord) {
    const DocumentResult read = ReadText(bench::DocumentText(3, 20));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.message, "");
    EXPECT_EQ(ws.data.InputTable.Cell(3, 1), "Bore 3");
    EXPECT_TRUE(ws.data.CellTextCache.HasNumber(3, 21));
    EXPECT_TRUE(ws.settings.showGraph);
    EXPECT_TRUE(ws.settings.showResult);
}

} // namespace
} // namespace statrix

namespace statrix {
namespace {

// The reader's cursor passes a section that is repeated or out of order without reading it, as
// it always did; the message names what was passed, so the loss is seen (the document opens).
TEST_F(DocumentTest, SkippedSectionsAreNamed) {
    const std::string example =
        ReadFileBytes(std::string(STATRIX_SOURCE_DIR) + "examples/weibull-life-test.statrix").bytes;
    ASSERT_FALSE(example.empty());
    const std::string destructive = "<%GaugeR&RDestructive%>\r\n0\r\n";
    const std::string input = example.substr(0, example.find("<%Results%>"));
    const auto lineOf = [](const std::string& text, size_t at) {
        return std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1);
    };
    struct Case {
        std::string text;
        std::string message;
    };
    std::string twice = example;
    twice.insert(twice.find(destructive), destructive);
    const size_t second = twice.find(destructive) + destructive.size();
    std::string inputTwice = example;
    inputTwice.insert(inputTwice.find("<%Results%>"), input);
    const Case cases[] = {
        {example, ""},
        // The second pair stands where the suspension marks are looked for: all marks are lost.
        {twice, "\"study.statrix\": sections were skipped, repeated or out of order "
                "(<%GaugeR&RDestructive%> on line " +
                    lineOf(twice, second) + ", <%Suspensions%> on line " +
                    lineOf(twice, second + destructive.size()) + "); their content was not read."},
        // A second input section hides the mode: the document opens in Basic mode.
        {inputTwice,
         "\"study.statrix\": sections were skipped, repeated or out of order "
         "(<%Input%> on line " +
             lineOf(inputTwice, input.size()) + ", <%Results%> on line " +
             lineOf(inputTwice, inputTwice.find("<%Results%>")) + ", <%Decimals%> on line " +
             lineOf(inputTwice, inputTwice.find("<%Decimals%>")) + ", <%Factors%> on line " +
             lineOf(inputTwice, inputTwice.find("<%Factors%>")) + ", <%DOE%> on line " +
             lineOf(inputTwice, inputTwice.find("<%DOE%>")) +
             " and 24 more); their content was not read."},
    };
    for (const Case& c : cases) {
        const DocumentResult read = ReadText(c.text);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.message, c.message);
    }
}

// statrix-cli on files that never end or never start: a FIFO without a writer, links to
// /dev/zero, a gigabyte without a line end (sparse). Each is refused at once with exit 1.
TEST_F(DocumentTest, CliRefusesEndlessAndBlockingFiles) {
    const std::string fifo = PathOf("fifo.statrix");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(PathOf("zero.statrix"))));
    ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(PathOf("zero.csv"))));
    {
        QFile big(QString::fromStdString(PathOf("big.csv")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(qint64{1} << 30));
    }
    const std::string device = "\": it is not a regular file (a device or a pipe).\n";
    const struct {
        const char* file;
        std::string err;
    } cases[] = {
        {"fifo.statrix", "statrix-cli report: Cannot open \"fifo.statrix" + device},
        {"zero.statrix", "statrix-cli report: Cannot open \"zero.statrix" + device},
        {"zero.csv", "statrix-cli report: Cannot open \"zero.csv" + device},
        {"big.csv", "statrix-cli report: Line 1 of \"big.csv\" is longer than 16 MB; the file "
                    "was not read.\n"},
    };
    for (const auto& c : cases) {
        const testing::CliRun run =
            testing::RunStatrixCli({"report", QString::fromStdString(PathOf(c.file))});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
} // namespace statrix
