// CSV import and export of the input table.
#include "documents/csv.h"

#include "documents_fixture.h"

#include <string>
#include <vector>

namespace statrix {
namespace {

// Feeds CSV bytes through ParseCsv and ImportCsv into a workspace's input table, then reads back
// the shown cells, the full values and the column statistics. Row 1 of the table is kept for
// names: a file imported without names leaves it blank and starts at row 2, which shifts the
// expected rows. ImportCsv returns a message, empty when nothing was left out. The export test
// goes the other way and reads its own file into a second workspace.
class CsvTest : public WorkspaceFixture {
protected:
    std::string Import(const std::string& bytes, bool firstRowIsNames) {
        return ImportCsv(ws, doc, ParseCsv(bytes), firstRowIsNames, font);
    }
};

struct ImportCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    const char* file;
    bool names;
    std::vector<std::vector<std::string>> cells; // expected input table rows 1 to 3, columns 1-3
    double firstValue;                           // value of cell (1, 2) or (1, 3)
};

class CsvImportTest : public CsvTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(CsvImportTest, FillsTheInputTable) {
    const ImportCase& c = GetParam();
    EXPECT_EQ(Import(c.file, c.names), "");
    for (int r = 1; r <= 3; ++r)
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(ws.data.InputTable.Cell(col, r),
                      c.cells[static_cast<size_t>(r - 1)][static_cast<size_t>(col - 1)])
                << col << "," << r;
    const int valueRow = c.names ? 2 : 3;
    EXPECT_EQ(ws.data.CellValuesBackup(1, valueRow), c.firstValue);
    EXPECT_TRUE(ws.status.DocumentModified);
}

// The cases cover CRLF, LF and lone CR line ends. In semicolon and tab files 1,5 is one number, in
// comma files the comma separates; an empty cell has the value 0.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvImportTest,
    ::testing::Values(
        ImportCase{"SemicolonDecimalCommaWithNames",
                   "Length;Width;\"a;b\"\r\n1,5;2;3\r\n4;5;6\r\n",
                   true,
                   {{"Length", "Width", "a;b"}, {"1.50", "2.00", "3.00"}, {"4.00", "5.00", "6.00"}},
                   1.5},
        ImportCase{"SemicolonNamesAsData",
                   "Length;Width;x\n1,5;2;3\n",
                   false,
                   {{"", "", ""}, {"Length", "Width", "x"}, {"1.50", "2.00", "3.00"}},
                   1.5},
        ImportCase{"TabDecimalComma",
                   "A\tB\tC\r2,25\t1\t\r",
                   true,
                   {{"A", "B", "C"}, {"2.25", "1.00", ""}, {"", "", ""}},
                   2.25},
        ImportCase{"CommaQuotedFieldKeepsItsComma",
                   "\"x, mm\",\"y\",z\n1.5,2,3\n",
                   true,
                   {{"x, mm", "y", "z"}, {"1.50", "2.00", "3.00"}, {"", "", ""}},
                   1.5},
        ImportCase{"CommaEmptyFields",
                   "a,,c\n,7,\n",
                   true,
                   {{"a", "", "c"}, {"", "7.00", ""}, {"", "", ""}},
                   0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// E4 and B5 are ä and µ in Windows-1252. The bytes cannot be UTF-8, where E4 would need
// continuation bytes after it and gets the letter n.
TEST_F(CsvTest, Windows1252File) {
    Import("L\xE4nge \xB5m;x\r\n1;2\r\n", true);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 1), "Länge µm");
}

TEST_F(CsvTest, TenThousandDataRowsAreTheLimit) {
    // A name line and 10000 data rows import whole, without a message.
    std::string file = "Bore\r\n";
    for (int i = 1; i <= 10000; ++i) file += std::to_string(i) + "\r\n";
    EXPECT_EQ(Import(file, true), "");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 1), "Bore");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 10001), "10000.00");
    EXPECT_EQ(ws.analysis.ColumnStats[1].summary.n, 10000.0);

    // The same file without names: the name line becomes the first data row (a text cell), so
    // the last value does not fit and the message says so.
    EXPECT_EQ(Import(file, false), "The import data file is too big: the first 10000 data rows "
                                   "were imported and 1 row was left out.");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "Bore");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 10001), "9999.00");

    // Rows far beyond the limit are counted, not kept.
    for (int i = 10001; i <= 10500; ++i) file += std::to_string(i) + "\r\n";
    const CsvImport csv = ParseCsv(file);
    EXPECT_EQ(csv.RowCount(), MaxImportLines);
    // The file now has 10501 lines: less the name line and the 10000 rows that fit, 500 are left
    // over, although RowCount stops at the limit.
    EXPECT_EQ(ImportCsv(ws, doc, csv, true, font),
              "The import data file is too big: the first 10000 data rows were imported and 500 "
              "rows were left out.");
    EXPECT_EQ(ws.analysis.ColumnStats[1].summary.n, 10000.0);
}

// Split at commas, 25,0145;25,02 would give the fields 25, 0145;25 and 02. Column 2 counts two
// values because the title line leaves it empty and d2 is text.
TEST_F(CsvTest, InstrumentExportWithATitleLine) {
    // Title line, names, semicolon data with decimal commas: the data decide the separator.
    EXPECT_EQ(Import("Run 17 bore gauge\r\nd1;d2\r\n25,0145;25,02\r\n25,0151;25,03\r\n", false),
              "");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "Run 17 bore gauge");
    EXPECT_EQ(ws.data.InputTable.Cell(2, 3), "d2");
    EXPECT_EQ(ws.data.CellValuesBackup(1, 4), 25.0145);
    EXPECT_EQ(ws.analysis.ColumnStats[2].summary.n, 2.0);
}

TEST_F(CsvTest, FieldsBeyondTheLastColumnAreReported) {
    std::string line;
    for (int c = 1; c <= 255; ++c) line += std::to_string(c) + ";";
    const std::string message = Import("a;b\r\n" + line + "\r\n", true);
    EXPECT_EQ(message, "The input table holds 250 columns; the fields beyond it were left out "
                       "(first on line 2).");
    EXPECT_EQ(ws.data.InputTable.Cell(250, 2), "250.00");
}

TEST_F(CsvTest, ExportKeepsEveryCellAtFullPrecision) {
    Put(1, 1, "Length");
    Put(2, 1, "a,\"b\"");
    Put(1, 2, "25.0145");
    Put(2, 2, "x,y");
    Put(1, 12, "9");
    Put(3, 1, "Empty so far");        // a named column without values
    Put(1, 14, "gauge recalibrated"); // a remark below the data
    Recalc();
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "25.01"); // shown with 2 decimals
    // Table row r is lines[r − 1]. The checked lines all have four fields, one more than the
    // columns filled here, and the blank rows above the remark are kept so that it returns to row
    // 14.
    const std::string text = CsvText(ws);
    const TextLines lines = SplitLines(text, 100);
    ASSERT_EQ(lines.lines.size(), 14u); // the names and 13 data rows
    EXPECT_EQ(lines.lines[0], "\"Length\",\"a,\"\"b\"\"\",\"Empty so far\",");
    EXPECT_EQ(lines.lines[1], "25.0145,\"x,y\",,");
    EXPECT_EQ(lines.lines[2], ",,,");
    EXPECT_EQ(lines.lines[11], "9,,,");
    EXPECT_EQ(lines.lines[13], "gauge recalibrated,,,");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    // The exported file imports back to the same cells.
    ASSERT_TRUE(ExportCsv(ws, PathOf("out.csv")).ok);
    const CsvImport back = ReadCsvFile(PathOf("out.csv"));
    ASSERT_TRUE(back.ok);
    // A fresh workspace, so that matching cells can come only from the file. They match as shown
    // text, 25.01, which is why the full value is checked separately.
    auto other = FreshWorkspace();
    DocumentState otherDoc;
    ImportCsv(*other, otherDoc, back, true, font);
    for (int r = 1; r <= 14; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(other->data.InputTable.Cell(c, r), ws.data.InputTable.Cell(c, r));
    EXPECT_EQ(other->data.CellValuesBackup(1, 2), 25.0145);
}

TEST_F(CsvTest, UnreadableFile) {
    const CsvImport csv = ReadCsvFile(PathOf("none.csv"));
    EXPECT_FALSE(csv.ok);
    // The quotes stand directly around the name, so a message quoting the whole path would not
    // match.
    EXPECT_NE(csv.message.find("\"none.csv\""), std::string::npos) << csv.message;
}

} // namespace
} // namespace statrix
