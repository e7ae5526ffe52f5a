// Reading workbooks (.xlsx, .ods, .xls) and importing a sheet into the input table. The fixtures
// are in tests/data/workbooks (make_workbooks.py writes them; values.xls and lo-values.ods are
// LibreOffice's saving of values.xlsx).
#include "documents/sheetimport.h"
#include "documents/workbook.h"
#include "documents/xmlscanner.h"

#include "documents_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace statrix {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(STATRIX_TEST_DATA_DIR) + "workbooks/" + name;
}

class WorkbookTest : public WorkspaceFixture {
protected:
    // Imports sheet `sheet` (or its range); the import's message, or the reading's with "!".
    std::string Import(const std::string& file, size_t sheet, bool names,
                       const char* range = nullptr) {
        CellRange r;
        if (range) EXPECT_TRUE(ParseCellRange(range, r));
        const SheetGrid grid = ReadSheetForImport(Fixture(file), sheet, range ? &r : nullptr);
        if (!grid.ok) return "!" + grid.message;
        return ImportSheet(ws, doc, grid, names, font);
    }
    std::vector<std::string> Row(int r, int columns) const {
        std::vector<std::string> out;
        for (int c = 1; c <= columns; ++c) out.emplace_back(ws.data.InputTable.Cell(c, r));
        return out;
    }
    double Value(int c, int r) const { return ws.data.CellValuesBackup(c, r); }
};

using Texts = std::vector<std::string>;

// Every value kind, in parts written by hand (values.xlsx).
TEST_F(WorkbookTest, EveryValueKindOfAnXlsxSheet) {
    ASSERT_EQ(Import("values.xlsx", 0, true), "");
    // The used range starts at B1: column B is the table's first column. Rich text is its runs'
    // plain text (the phonetic run left out), entities decoded, formulas their cached results.
    EXPECT_EQ(Row(1, 6), (Texts{"Length", "Width mm", "Inline", "Date", "a&b <\u03bcm>", "Mixed"}));
    // Booleans 1 and 0, an error as its text; the date column holds no plain number, so its
    // dates and times are ISO texts, while column 6 is numeric and keeps serial numbers.
    EXPECT_EQ(ws.data.InputTable.Cell(3, 2), "1.00");
    EXPECT_EQ(ws.data.InputTable.Cell(3, 3), "0.00");
    EXPECT_EQ(ws.data.InputTable.Cell(4, 2), "2024-03-15");
    EXPECT_EQ(ws.data.InputTable.Cell(4, 3), "2024-03-15 14:30:00");
    EXPECT_EQ(ws.data.InputTable.Cell(4, 4), "12:00:00");
    EXPECT_EQ(ws.data.InputTable.Cell(5, 2), "#DIV/0!");
    EXPECT_EQ(Value(6, 3), 60.0);
    EXPECT_EQ(Value(6, 4), 1.0);
    // Numbers bit for bit, the smallest subnormal and the largest double among them.
    EXPECT_EQ(Value(1, 2), 0.1);
    EXPECT_EQ(Value(1, 3), -2.5e20);
    EXPECT_EQ(Value(1, 4), 1.0000000000000002);
    EXPECT_EQ(Value(1, 5), 5e-324);
    EXPECT_EQ(Value(1, 7), 1.7976931348623157e308);
    EXPECT_EQ(Value(2, 2), 1.0 / 3.0);
    EXPECT_EQ(Value(2, 3), 0.1 * 3);
    EXPECT_EQ(Value(2, 4), 2.5); // a number format with quoted letters is no date
    // B5:C6 is merged: C5's value is covered, the empty cell B6 inside the range stays empty.
    EXPECT_EQ(ws.data.InputTable.Cell(2, 5), "");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 6), "");
    EXPECT_TRUE(ws.status.DocumentModified);
}

// The same workbook saved by LibreOffice 7.4 as .ods and .xls. Its .ods keeps 15 significant
// digits of a number and its .xls the binary double; FreeXL reads neither the cached results of
// formulas nor booleans, errors or merged areas of an .xls, so those cells stay out here.
TEST_F(WorkbookTest, TheSameWorkbookSavedByLibreOffice) {
    for (const char* file : {"values.xls", "lo-values.ods"}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(Import(file, 0, true), "");
        EXPECT_EQ(Row(1, 5), (Texts{"Length", "Width mm", "Inline", "Date", "a&b <\u03bcm>"}));
        EXPECT_EQ(ws.data.InputTable.Cell(4, 2), "2024-03-15");
        EXPECT_EQ(ws.data.InputTable.Cell(4, 3), "2024-03-15 14:30:00");
        EXPECT_EQ(Value(1, 2), 0.1);
        EXPECT_EQ(Value(1, 3), -2.5e20);
        EXPECT_EQ(Value(1, 5), 5e-324);
    }
    EXPECT_EQ(Value(2, 2), 0.333333333333333); // the .ods: 15 digits
    ASSERT_EQ(Import("values.xls", 0, true), "");
    EXPECT_EQ(Value(2, 2), 1.0 / 3.0);
    EXPECT_EQ(Value(1, 4), 1.0000000000000002);
    EXPECT_EQ(Value(1, 7), 1.7976931348623157e308);
}

TEST_F(WorkbookTest, ListsTheSheetsWithTheirUsedSizes) {
    const WorkbookContents xlsx = ListWorkbookSheets(Fixture("values.xlsx"));
    ASSERT_TRUE(xlsx.ok) << xlsx.message;
    ASSERT_EQ(xlsx.sheets.size(), 2u);
    EXPECT_EQ(SheetChoiceText(xlsx.sheets[0]), "Values (7 rows x 6 columns)");
    EXPECT_EQ(SheetChoiceText(xlsx.sheets[1]), "Second (2 rows x 2 columns)");
    const WorkbookContents ods = ListWorkbookSheets(Fixture("values.ods"));
    ASSERT_TRUE(ods.ok) << ods.message;
    ASSERT_EQ(ods.sheets.size(), 3u);
    EXPECT_EQ(SheetChoiceText(ods.sheets[0]), "Measures (5 rows x 5 columns)");
    EXPECT_EQ(SheetChoiceText(ods.sheets[2]), "Empty (empty)");

    size_t sheet = 9;
    std::string message;
    EXPECT_TRUE(FindSheet(xlsx, "Second", sheet, message));
    EXPECT_EQ(sheet, 1u);
    EXPECT_TRUE(FindSheet(xlsx, "1", sheet, message));
    EXPECT_EQ(sheet, 0u);
    EXPECT_FALSE(FindSheet(xlsx, "3", sheet, message));
    EXPECT_EQ(message, "The workbook has no sheet \"3\"; its sheets are \"Values\", \"Second\".");
}

TEST_F(WorkbookTest, ATypedRangeIsImportedFromItsTopLeftCell) {
    ASSERT_EQ(Import("values.xlsx", 0, false, "c2:$D$3"), "");
    EXPECT_EQ(Value(1, 2), 1.0 / 3.0);
    EXPECT_EQ(Value(2, 2), 1.0);
    EXPECT_EQ(Value(1, 3), 0.1 * 3);
    EXPECT_EQ(Value(2, 3), 0.0);
    EXPECT_EQ(ws.data.InputTable.Cell(3, 2), "");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 4), "");
    // A range from A1 keeps the empty column A.
    ASSERT_EQ(Import("values.xlsx", 1, false, "B3:D3"), "");
    EXPECT_EQ(Row(2, 3), (Texts{"", "1.00", "2.00"}));
}

TEST_F(WorkbookTest, OpenDocumentRepeatsCoveredCellsAndParagraphs) {
    ASSERT_EQ(Import("values.ods", 0, true), "");
    EXPECT_EQ(Row(1, 5), (Texts{"Length", "Two  spaces", "When", "Flag", "Err"}));
    EXPECT_EQ(Value(1, 2), 0.1);
    EXPECT_EQ(Value(2, 2), 3.14159265358979);
    // Columns 3 and 4 hold plain numbers below (2.5, a boolean): their date and time are serial
    // numbers.
    EXPECT_EQ(Value(3, 2), 45366.0);
    EXPECT_EQ(Value(4, 2), 1.0);
    EXPECT_EQ(ws.data.InputTable.Cell(5, 2), "#DIV/0!");
    // A row repeated twice, a cell repeated over three columns; a time; a percentage.
    for (int r : {3, 4}) {
        for (int c : {1, 2, 3}) EXPECT_EQ(Value(c, r), 2.5) << c << "," << r;
        EXPECT_EQ(Value(4, r), 14.5 / 24);
        EXPECT_EQ(Value(5, r), 0.125);
    }
    // The merged cell keeps its value, the covered one does not; the note is left out, the
    // paragraphs are lines; a date with a time of day.
    EXPECT_EQ(Value(1, 5), 7.0);
    EXPECT_EQ(ws.data.InputTable.Cell(2, 5), "");
    EXPECT_EQ(ws.data.InputTable.Cell(3, 5), "line one\nline two");
    EXPECT_EQ(Value(4, 5), 45366.25);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 6), "");
}

TEST_F(WorkbookTest, DatesOfThe1904System) {
    ASSERT_EQ(Import("dates1904.xlsx", 0, false), "");
    EXPECT_EQ(Row(2, 2), (Texts{"1904-01-01", "2024-03-15"}));
}

TEST_F(WorkbookTest, SerialNumbersAsDateTexts) {
    struct Case {
        double serial;
        bool system1904;
        DateShape shape;
        const char* text;
    };
    const Case cases[] = {
        {1, false, DateShape::Date, "1900-01-01"},
        {59, false, DateShape::Date, "1900-02-28"},
        {60, false, DateShape::Date, "1900-02-29"}, // the 1900 system's leap day
        {61, false, DateShape::Date, "1900-03-01"},
        {45366.75, false, DateShape::DateTime, "2024-03-15 18:00:00"},
        {0.99999999999, false, DateShape::Time, "00:00:00"}, // rounds up to the next day
        {1.5 / 86400, false, DateShape::Time, "00:00:01.500"},
        {2958465, false, DateShape::Date, "9999-12-31"},
        {2958466, false, DateShape::Date, ""},
        {-1, false, DateShape::Date, ""},
        {0, true, DateShape::Date, "1904-01-01"},
        {59, true, DateShape::Date, "1904-02-29"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerialDateText(c.serial, c.system1904, c.shape), c.text) << c.serial;
}

TEST_F(WorkbookTest, TheRowAndColumnLimitsOfTheCsvImportHold) {
    // 1,048,576 rows: the first 10000 data rows under the names, the rest counted (its time is
    // a benchmark's, not this test's).
    EXPECT_EQ(Import("allrows.xlsx", 0, true),
              "The import data file is too big: the first 10000 data rows were imported and "
              "1038575 rows were left out.");
    EXPECT_EQ(ws.data.InputTable.Cell(2, 1), "x");
    EXPECT_EQ(Value(1, 10001), 1.5);
    // A value repeated over 300 columns: the table's columns are filled, the rest named.
    EXPECT_EQ(Import("values.ods", 1, false),
              "The input table holds 250 columns; the fields beyond it were left out (first in "
              "row 2 of the sheet).");
    EXPECT_EQ(Value(250, 3), 2.0);
}

TEST_F(WorkbookTest, BadFilesSayWhyAndLeaveTheWorkspaceAlone) {
    Put(1, 2, "5");
    Recalc();
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"notzip.xlsx", "The file is not a workbook: it is no zip archive (it may be truncated)."},
        {"truncated.xlsx",
         "The file is not a workbook: it is no zip archive (it may be truncated)."},
        {"encrypted.xlsx", "The workbook is protected by a password."},
        {"encrypted.ods", "The workbook is protected by a password."},
        {"malformed.xlsx",
         "The workbook is damaged: its part \"xl/worksheets/sheet1.xml\" is not "
         "well-formed XML (the end tag </row> does not match <c> (at byte 233))."},
        {"bomb.xlsx", "The part \"xl/worksheets/sheet1.xml\" of the workbook unpacks to more than "
                      "200 MB (the file may be a decompression bomb); nothing was imported."},
        {"liar.xlsx", "The workbook unpacks to more than 200 MB (the file may be a decompression "
                      "bomb); nothing was imported."},
        {"missing.xlsx", "The file \"" /* the path follows */},
        {"notzip.xls", "The file is not a workbook that can be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string got = Import(c.file, 0, true);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.substr(0, std::strlen(c.message) + 1), "!" + std::string(c.message));
        EXPECT_FALSE(ListWorkbookSheets(Fixture(c.file)).ok);
    }
    EXPECT_EQ(Value(1, 2), 5.0);
}

// The scanner reads a document pulled one byte at a time as it reads it whole.
TEST(XmlScannerTest, ReadsADocumentInPiecesOfAnySize) {
    const std::string doc =
        "<?xml version=\"1.0\"?><!-- c --><a x='1>2' y=\"&amp;&#x3bc;\"><b/>t&lt;"
        "<![CDATA[<raw>]]><c>z</c></a>\n";
    for (size_t piece : {size_t{1}, size_t{7}, doc.size()}) {
        size_t at = 0;
        XmlScanner x([&](char* buffer, size_t capacity) -> std::ptrdiff_t {
            const size_t n = std::min({piece, capacity, doc.size() - at});
            std::memcpy(buffer, doc.data() + at, n);
            at += n;
            return static_cast<std::ptrdiff_t>(n);
        });
        std::string trace, value;
        for (XmlScanner::Event e; (e = x.Next()) != XmlScanner::Event::Done;) {
            ASSERT_NE(e, XmlScanner::Event::Error) << x.Error();
            if (e == XmlScanner::Event::Start) {
                trace += "<" + std::string(x.Name());
                if (x.Attribute("x", value)) trace += " x=" + value;
                if (x.Attribute("y", value)) trace += " y=" + value;
                trace += ">";
            } else if (e == XmlScanner::Event::End) {
                trace += "</" + std::string(x.Name()) + ">";
            } else {
                trace += std::string(x.Text());
            }
        }
        EXPECT_EQ(trace, "<a x=1>2 y=&\u03bc><b></b>t<<raw><c>z</c></a>") << piece;
    }
}

TEST(XmlScannerTest, RefusesWhatIsNotWellFormed) {
    for (const char* doc :
         {"<a><b></a>", "<a>", "<a x=1/>", "<a>&bogus;</a>", "<a/><b/>", "text<a/>",
          "<!DOCTYPE a [<!ENTITY e \"e\">]><a/>", "<a><!-- </a>", "", "<a b='1' c></a>"}) {
        const std::string text = doc;
        bool given = false;
        XmlScanner x([&](char* buffer, size_t) -> std::ptrdiff_t {
            if (given) return 0;
            given = true;
            std::memcpy(buffer, text.data(), text.size());
            return static_cast<std::ptrdiff_t>(text.size());
        });
        XmlScanner::Event e;
        while ((e = x.Next()) != XmlScanner::Event::Done && e != XmlScanner::Event::Error) {
        }
        EXPECT_EQ(e, XmlScanner::Event::Error) << doc;
    }
}

} // namespace
} // namespace statrix
