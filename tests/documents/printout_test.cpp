// The printouts on a recording page: number text, column widths fitted to their texts, wrapped
// texts, the window's colours, which text lands on which page, page breaks across and down, and
// that the page estimate counts the pages the printout prints.
#include "documents/document.h"
#include "documents/printout.h"
#include "documents/recordingprintcanvas.h"

#include "documents/printtable.h"
#include "documents_fixture.h"
#include "numeric/numbertext.h"
#include "presentation/resulttable.h"
#include "support/commalocale.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace statrix {
namespace {

using Page = RecordingPrintCanvas::Page;
constexpr int kChar = RecordingPrintCanvas::CharWidth;
constexpr int kLine = RecordingPrintCanvas::LineHeight;
constexpr int kNW = 11 * kChar;     // "12345678910"
constexpr int kGap = 3 * kChar / 2; // the space around a column's texts

TEST(PrintedNumberTextTest, FitsElevenCharacterColumns) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.5678, 2, "1234.57"},      // 6 integer digits allowed
        {-0.5, 2, "-0.50"},             // negative: 5
        {123456.78, 2, "123456.78"},    // exactly 6 integer digits stay fixed
        {1234567.8, 2, "1.23457E+06"},  // 7 do not
        {-123456.7, 2, "-1.2346E+05"},  // a negative number has one digit less
        {999999.996, 2, "1.00000E+06"}, // rounding that adds an integer digit
        {3.14159, 4, "3.1416"},         // every decimal shown, as in the input table
        {12345678.4, 0, "12345678"},    // 8 integer digits at 0 decimals
        {0, 3, "0.000"},                //
        {-0.001, 2, "0.00"},            // no "-0.00"
        {12.5, 9, "1E+01"},             // at least one significant digit
    };
    for (const bool comma : {false, true}) {
        // The same texts under a locale whose decimal point is a comma.
        std::optional<testing::CommaLocale> locale;
        if (comma) locale.emplace();
        for (const auto& c : cases)
            EXPECT_EQ(PrintedNumberText(c.value, c.decimals), c.text)
                << c.value << " with " << c.decimals << (comma ? " (comma locale)" : "");
    }
}

// A cell too wide for its column is cut to the longest start that fits with an ellipsis after
// it, at a character; a 100,000-character cell costs a few short measurements, not one of the
// whole text per character dropped.
TEST(FitPrintTextTest, CutsAtTheLongestFittingStartWithFewMeasurements) {
    class CountingPage : public PageMeasure {
    public:
        int PageWidth() const override { return 1000; }
        int PageHeight() const override { return 1000; }
        int TextWidth(std::string_view text) const override {
            ++calls;
            measured += text.size();
            int chars = 0;
            for (const char ch : text) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
            return 10 * chars;
        }
        int TextHeight(std::string_view) const override { return 10; }
        mutable int calls = 0;
        mutable size_t measured = 0;
    };
    const std::string ellipsis = "\u2026";
    const struct {
        std::string text;
        int width;
        std::string fitted;
    } cases[] = {
        {"abcdef", 60, "abcdef"},
        {"abcdefg", 60, "abcde" + ellipsis},
        {"\u00e4\u00f6\u00fc\u00df\u00e4\u00f6\u00fc", 45, "\u00e4\u00f6\u00fc" + ellipsis},
        {"abc", 5, ellipsis},
        {std::string(100000, 'x'), 500, std::string(49, 'x') + ellipsis},
    };
    for (const auto& c : cases) {
        CountingPage page;
        EXPECT_EQ(FitPrintText(page, c.text, c.width), c.fitted) << c.width;
        EXPECT_LE(page.calls, 2 + 2 * 17) << c.width;
        EXPECT_LE(page.measured, c.text.size() + 40 * 200) << c.width;
    }
}

PrintTable::Column TextColumn(std::vector<std::string> heading, std::vector<std::string> cells) {
    PrintTable::Column column;
    column.heading = std::move(heading);
    column.cells = std::move(cells);
    return column;
}

// A small table drawn directly: each column is as wide as its widest text (heading or cell)
// plus the gap, cells end half a gap before the column's right edge, and the next column starts
// at that edge; the label column holds its widest label.
TEST(PrintTableTest, ColumnsFitTheirWidestTextsRightAligned) {
    PrintTable table;
    table.title = "Result table";
    table.headingLabels = {"Name"};
    table.rowLabels = {"Mean", "Normality p"};
    table.columns = {TextColumn({"Bore"}, {"1.5", "123456.789"}), TextColumn({"B"}, {"2", "3"})};
    RecordingPrintCanvas canvas;
    DrawTablePages(table, "study.statrix", canvas);
    ASSERT_EQ(canvas.Pages().size(), 1u);
    const Page& page = canvas.Pages()[0];
    const int label = 11 * kChar + kGap; // "Normality p"
    const int first = 10 * kChar + kGap; // "123456.789"
    const int second = kGap + kGap;      // one character is narrower than the gap
    const auto right = [&](const std::string& text) {
        const auto* t = page.Find(text);
        EXPECT_NE(t, nullptr) << text;
        return t == nullptr ? 0 : t->x + static_cast<int>(text.size()) * kChar;
    };
    EXPECT_EQ(page.Find("Mean")->x, kGap / 2);
    EXPECT_EQ(right("123456.789"), label + first - kGap / 2);
    EXPECT_EQ(right("1.5"), label + first - kGap / 2);
    EXPECT_EQ(right("Bore"), label + first - kGap / 2);
    EXPECT_EQ(right("3"), label + first + second - kGap / 2);
    for (const auto& rule : page.rules)
        if (rule.y1 > 2 * kLine) {
            EXPECT_EQ(rule.x2, label + first + second) << "rules end at the table's right edge";
        }
    EXPECT_EQ(LayOutTable(table, canvas).columnWidths, (std::vector<int>{first, second}));
}

// Texts wider than a column's two NW wrap over lines within it, at spaces, a word longer than a
// line between its characters; nothing of them is cut, and the rows below move down by the lines
// taken. A long label wraps the same way within the third of the page the labels may take.
TEST(PrintTableTest, LongTextsWrapWithinTheirColumnAndNothingIsCut) {
    const std::string regression = "Y = 12.345 + 0.678 X1 - 9.1011 X2 + 0.0012 X1*X2 (R2 0.987)";
    const std::string word(60, 'w');
    const std::string label = "A row label far too long for a third of a narrow page";
    PrintTable table;
    table.title = "Result table";
    table.headingLabels = {"Name"};
    table.rowLabels = {"Regression", "Word", label, "n"};
    table.columns = {TextColumn({"A"}, {regression, word, "", "12"})};
    const int pageWidth = 3000;
    RecordingPrintCanvas canvas(pageWidth);
    DrawTablePages(table, "study.statrix", canvas);
    ASSERT_EQ(canvas.Pages().size(), 1u);
    const Page& page = canvas.Pages()[0];
    const TableLayout layout = LayOutTable(table, canvas);
    EXPECT_EQ(layout.labelWidth, pageWidth / 3);
    ASSERT_EQ(layout.columnWidths.size(), 1u);
    const int columnRight = layout.labelWidth + layout.columnWidths[0];
    EXPECT_EQ(layout.columnWidths[0], 2 * kNW) << "a text widens its column to two NW";
    ASSERT_EQ(layout.rowLines.size(), 4u);
    EXPECT_GT(layout.rowLines[0], 1);
    EXPECT_EQ(layout.rowLines[1], 3) << "60 characters, 20 a line";
    EXPECT_GT(layout.rowLines[2], 1);
    EXPECT_EQ(layout.rowLines[3], 1);

    // The lines of a cell: the texts right-aligned in the column, top to bottom.
    const auto linesIn = [&](int left, int right) {
        std::vector<std::pair<int, std::string>> lines;
        for (const auto& t : page.texts)
            if (t.y > 2 * kLine && t.x >= left && t.x + canvas.TextWidth(t.text) <= right)
                lines.emplace_back(t.y, t.text);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const auto cells = linesIn(layout.labelWidth, columnRight);
    std::string joined;
    for (const auto& [y, text] : cells) {
        EXPECT_LE(canvas.TextWidth(text), layout.columnWidths[0] - kGap) << text;
        if (text == "12") break;
        joined += text == cells.front().second || text.front() == 'w' ? text : " " + text;
    }
    EXPECT_EQ(joined, regression + word) << "every character printed, in order";
    std::string labelJoined;
    for (const auto& [y, text] : linesIn(0, layout.labelWidth))
        if (text != "Name" && text != "Regression" && text != "Word" && text != "n")
            labelJoined += labelJoined.empty() ? text : " " + text;
    EXPECT_EQ(labelJoined, label);
    // "n" stands below the lines of the three rows above it.
    const int above = layout.rowLines[0] + layout.rowLines[1] + layout.rowLines[2];
    EXPECT_GE(page.Find("n")->y, page.Find("Regression")->y + above * kLine);
    EXPECT_EQ(page.Find("n")->y, page.Find("12")->y);
}

// In a proportional font a failure's two spaces are narrower than a suspension's " S": the
// numbers still end at one x, each "S" after its number.
TEST(PrintTableTest, SuspendedNumbersLineUpWithTheFailures) {
    class Proportional : public RecordingPrintCanvas {
    public:
        int TextWidth(std::string_view text) const override {
            int width = 0;
            for (const char ch : text) width += ch == ' ' ? 20 : ch == 'S' ? 60 : 50;
            return width;
        }
    };
    PrintTable table;
    table.title = "Input table";
    table.headingLabels = {"Name"};
    table.rowLabels = {"1", "2"};
    PrintTable::Column column = TextColumn({"B"}, {"5100.00  ", "9500.00 S"});
    column.values = {5100, 9500};
    table.columns = {column};
    Proportional canvas;
    DrawTablePages(table, "life.statrix", canvas);
    const Page& page = canvas.Pages().at(0);
    const auto* failure = page.Find("5100.00");
    const auto* suspension = page.Find("9500.00");
    const auto* mark = page.Find(" S");
    ASSERT_TRUE(failure != nullptr && suspension != nullptr && mark != nullptr);
    EXPECT_EQ(failure->x, suspension->x);
    EXPECT_EQ(mark->x, suspension->x + canvas.TextWidth("9500.00"));
    EXPECT_EQ(mark->y, suspension->y);
}

// A text that would take more than a page is cut after the lines a page holds, with "…"; the
// page estimate still counts the pages printed.
TEST(PrintTableTest, ATextLongerThanAPageEndsWithAnEllipsis) {
    std::string huge;
    for (int k = 0; k < 20000; ++k) huge += "word ";
    PrintTable table;
    table.title = "Input table";
    table.headingLabels = {"Name"};
    table.rowLabels = {"1", "2"};
    table.columns = {TextColumn({"A"}, {huge, "5"})};
    RecordingPrintCanvas canvas;
    const TableLayout layout = LayOutTable(table, canvas);
    DrawTablePages(table, "study.statrix", canvas);
    EXPECT_EQ(layout.Pages(), static_cast<int>(canvas.Pages().size()));
    EXPECT_EQ(layout.rowLines[0], layout.maxCellLines);
    int ellipses = 0;
    for (const Page& page : canvas.Pages())
        for (const auto& t : page.texts) {
            EXPECT_LE(t.y + kLine, canvas.PageHeight()) << t.text;
            ellipses += t.text.ends_with("\u2026");
        }
    EXPECT_EQ(ellipses, 1);
}

class PrintoutTest : public WorkspaceFixture {
protected:
    // Fills input column c with `count` values c*10 + row.
    void Column(int c, const std::string& name, int count) {
        Put(c, 1, name);
        for (int r = 0; r < count; ++r) Put(c, r + 2, std::to_string(c * 10 + r % 7));
    }
    std::vector<Page> Print(const PrintChoice& choice, int pageWidth = 4560,
                            int pageHeight = 6660) {
        RecordingPrintCanvas canvas(pageWidth, pageHeight);
        PrintWorkspace(ws, choice, "study.statrix", canvas);
        const int estimate = EstimatePages(ws, choice, canvas);
        if (estimate == 0)
            EXPECT_EQ(canvas.Pages().size(), 1u) << "nothing to print: the heading page";
        else
            EXPECT_EQ(estimate, static_cast<int>(canvas.Pages().size())) << "the estimate";
        // Nothing runs off a page.
        for (const Page& page : canvas.Pages())
            for (const auto& t : page.texts) {
                EXPECT_LE(t.y + kLine, pageHeight) << t.text;
                EXPECT_LE(t.x + canvas.TextWidth(t.text), pageWidth) << t.text;
            }
        return canvas.Pages();
    }
    // The texts of a page at the y of `label`, by x.
    static std::vector<std::string> Line(const Page& page, const std::string& label) {
        const auto* at = page.Find(label);
        EXPECT_NE(at, nullptr) << label;
        std::vector<std::pair<int, std::string>> line;
        for (const auto& t : page.texts)
            if (at != nullptr && t.y == at->y) line.emplace_back(t.x, t.text);
        std::sort(line.begin(), line.end());
        std::vector<std::string> texts;
        for (auto& [x, text] : line) texts.push_back(text);
        return texts;
    }
};

TEST_F(PrintoutTest, ResultColumnsWithValuesAndEveryRowArePrinted) {
    Column(1, "Bore", 12);
    Column(2, "Shaft", 12);
    Put(3, 1, "empty"); // a name but no values: no column
    Column(4, "Gap", 12);
    Recalc();
    const std::vector<Page> pages = Print({PrintWhat::Result});
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_EQ(Line(page, "Name"), (std::vector<std::string>{"Name", "Bore", "Shaft", "Gap"}));
    EXPECT_EQ(page.Find("empty"), nullptr);
    for (int k = 0; k < ws.tables.ResultTable.RowCount(); ++k)
        if (!ws.tables.ResultTable.Cell(0, k).empty()) {
            EXPECT_NE(page.Find(std::string(ws.tables.ResultTable.Cell(0, k))), nullptr) << k;
        }
    EXPECT_EQ(Line(page, "Mean").at(3), ws.tables.ResultTable.Cell(4, 4));
}

// The cells keep the window's colours: every printed cell with a background of its own lies on
// a fill of that colour and is written in its text colour; a significant t-test p is yellow, the
// settings rows light yellow, an outlier of the input table silver.
TEST_F(PrintoutTest, CellsKeepTheColoursOfTheWindow) {
    // B compared with A: near-normal samples a unit apart; C holds an outlier.
    const double a[] = {9.2, 9.6, 9.8, 9.9, 10.0, 10.0, 10.1, 10.2, 10.4, 10.8};
    Put(1, 1, "A");
    Put(2, 1, "B");
    for (int r = 0; r < 10; ++r) {
        Put(1, r + 2, FormatNumber(a[r], 1));
        Put(2, r + 2, FormatNumber(a[r] + 1, 1));
    }
    ws.tables.ResultTable.SetCell(2, 0, "A");
    Column(3, "C", 12);
    Put(3, 14, "90");
    Recalc();
    int pRow = -1;
    for (int k = 0; k < ws.tables.ResultTable.RowCount(); ++k)
        if (ws.tables.ResultTable.Cell(0, k) == "t-test p") pRow = k;
    ASSERT_GE(pRow, 0);
    ASSERT_EQ(ResultCellStyle(ws, 2, pRow).background, (Rgb{255, 255, 0})) << "significant";

    const auto fillUnder = [](const Page& page, const RecordingPrintCanvas::PlacedText& t) {
        for (const auto& f : page.fills)
            if (t.x >= f.x && t.x < f.x + f.width && t.y >= f.y && t.y < f.y + f.height)
                return std::optional<Rgb>(f.colour);
        return std::optional<Rgb>();
    };
    const std::vector<Page> result = Print({PrintWhat::Result});
    ASSERT_EQ(result.size(), 1u);
    const auto p = Line(result[0], "t-test p");
    ASSERT_EQ(p.size(), 2u);
    const auto* pText = result[0].Find(p[1]);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(fillUnder(result[0], *pText), (Rgb{255, 255, 0}));
    const auto* compare = result[0].Find("A");
    for (const auto& t : result[0].texts)
        if (t.text == "A" && t.y > compare->y) compare = &t; // the cell, not the heading
    EXPECT_EQ(fillUnder(result[0], *compare), (Rgb{255, 250, 205})) << "a settings row";
    int coloured = 0;
    for (const auto& f : result[0].fills) coloured += f.colour != Rgb{255, 255, 255};
    EXPECT_GT(coloured, 4);

    const std::vector<Page> input = Print({PrintWhat::Input});
    const auto* outlier = input.at(0).Find("90.00");
    ASSERT_NE(outlier, nullptr);
    const std::optional<Rgb> silver = fillUnder(input[0], *outlier);
    ASSERT_TRUE(silver.has_value());
    EXPECT_EQ(*silver, InputCellStyle(ws, 3, 14).background);
    EXPECT_NE(*silver, (Rgb{255, 255, 255}));

    // Red letters outside a tolerance.
    ws.tables.ResultTable.SetCell(3, 2, "50");
    Recalc();
    const std::vector<Page> marked = Print({PrintWhat::Input});
    const auto* above = marked.at(0).Find("90.00");
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(above->colour, (Rgb{255, 0, 0}));
}

TEST_F(PrintoutTest, ColumnsBeyondThePageWidthGoOnTheNextPageWithTheLabels) {
    for (int c = 1; c <= 8; ++c) Column(c, "C" + std::to_string(c), 5);
    Recalc();
    const int pageWidth = 2500;
    const std::vector<Page> pages = Print({PrintWhat::Result}, pageWidth);
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> headings;
    for (const Page& page : pages) {
        const std::vector<std::string> line = Line(page, "Name");
        ASSERT_GE(line.size(), 2u);
        headings.insert(headings.end(), line.begin() + 1, line.end());
        EXPECT_NE(page.Find("Mean"), nullptr) << "every page repeats the labels";
        for (const auto& rule : page.rules) EXPECT_LE(rule.x2, pageWidth);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"}));
    // A range prints only its columns, in either order of the selectors.
    EXPECT_EQ(Print({PrintWhat::Result, true, 8, 7}, pageWidth).size(), 1u);
}

TEST_F(PrintoutTest, InputRowsFallIntoBlocksOfPagesWithTheirNumbers) {
    Column(1, "A", 130);
    Column(2, "B", 20);
    Put(2, 30, "n/a"); // text below the last number is printed too
    Put(1, 5, "1234.5678");
    Recalc();
    const std::vector<Page> pages = Print({PrintWhat::Input}, 4560, 60 * kLine);
    ASSERT_EQ(pages.size(), 3u);
    // Every row number once, in order, over the pages.
    int expected = 1;
    for (const Page& page : pages)
        for (const auto& t : page.texts)
            if (t.x == kGap / 2 && t.text == std::to_string(expected)) ++expected;
    EXPECT_EQ(expected, 131);
    EXPECT_NE(pages[0].Find("1234.57"), nullptr); // from the full-precision value
    EXPECT_NE(pages[0].Find("n/a"), nullptr);
    // The range's own rows decide how far down it goes.
    EXPECT_EQ(Print({PrintWhat::Input, true, 2, 2}, 4560, 60 * kLine).size(), 1u);
}

// A number is printed whole, its column widened to it; only on a page too narrow for it (10.5
// characters beside the row numbers here) it keeps its exponent and drops decimals, then
// significant digits, each time rounded from the full-precision value.
TEST_F(PrintoutTest, WideNumbersDropDigitsNotTheirExponent) {
    const struct {
        const char* cell;
        int decimals;
        const char* whole;
        const char* narrow;
    } cases[] = {
        {"1234567.891", 2, "1.23457E+06", "1.2346E+06"},
        {"-123456.7", 2, "-1.2346E+05", "-1.235E+05"},
        {"9999996", 2, "1.00000E+07", "1.0000E+07"},      // rounding carries into the exponent
        {"0.125", 15, "0.125000000000000", "0.12500000"}, // fixed: fewer decimals
        {"1e-12", 15, "0.000000000001000", "1.0000E-12"}, // never "0.00000000" when not 0
        {"12.5", 2, "12.50", "12.50"},                    // fits as it is
    };
    const int narrow = 4 * kChar + kGap + 21 * kChar / 2 + kGap; // "Name", 10.5 characters
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        Put(1, 1, "A");
        Put(1, 2, c.cell);
        ws.settings.decimals = c.decimals;
        Recalc();
        EXPECT_EQ(Line(Print({PrintWhat::Input}).at(0), "1").at(1), c.whole);
        EXPECT_EQ(Line(Print({PrintWhat::Input}, narrow).at(0), "1").at(1), c.narrow);
    }
}

TEST_F(PrintoutTest, NothingFilledEstimatesNoPagesAndPrintsTheHeadingOnly) {
    Recalc();
    RecordingPrintCanvas canvas;
    EXPECT_EQ(EstimatePages(ws, {PrintWhat::Result}, canvas), 0);
    EXPECT_EQ(PagesToPrintText(0), "Pages to print 0");
    PrintWorkspace(ws, {PrintWhat::Result}, "Untitled", canvas);
    ASSERT_EQ(canvas.Pages().size(), 1u);
    EXPECT_EQ(canvas.Pages()[0].rules.size(), 1u);
    EXPECT_NE(canvas.Pages()[0].Find("Untitled"), nullptr);
}

TEST_F(PrintoutTest, LongHeadingsWrapOverTheirLinesAndLongCellsAreKeptWhole) {
    Column(1, "A name far wider than any column of a page would be", 4);
    Put(1, 3, "not measured at all");
    Recalc();
    const std::vector<Page> pages = Print({PrintWhat::Input});
    const Page& page = pages.at(0);
    const auto* name = page.Find("Name");
    ASSERT_NE(name, nullptr);
    std::vector<std::string> heading;
    for (const auto& t : page.texts)
        if (t.bold && t.y >= name->y && t.text != "Name") heading.push_back(t.text);
    ASSERT_GE(heading.size(), 2u);
    std::string joined;
    for (const std::string& line : heading) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, "A name far wider than any column of a page would be");
    const auto* first = page.Find("1");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->y, name->y + static_cast<int>(heading.size() - 1) * kLine)
        << "the body starts below the heading's lines";
    EXPECT_NE(page.Find("not measured at all"), nullptr);
}

class ExamplePrintoutTest : public PrintoutTest {
protected:
    void Open(const std::string& file) {
        doc.DocumentName = std::string(STATRIX_SOURCE_DIR) + "examples/" + file;
        ASSERT_TRUE(ReadDocument(ws, doc, font).ok);
    }
};

TEST_F(ExamplePrintoutTest, LevelStripHeadsTheResultOfADoeStudy) {
    Open("doe-3x2-replicated.statrix");
    const std::vector<Page> pages = Print({PrintWhat::Result});
    ASSERT_FALSE(pages.empty());
    const std::vector<std::string> factors = Line(pages[0], "Factor");
    ASSERT_GE(factors.size(), 3u);
    EXPECT_EQ(factors[1], "All factors");
    EXPECT_EQ(factors[2], ws.tables.LevelStrip.Cell(1, 1));
    EXPECT_NE(pages[0].Find("Level"), nullptr);
}

TEST_F(ExamplePrintoutTest, DoeArrayPrintsEveryRunLeftAligned) {
    Open("doe-l8-screening.statrix");
    EXPECT_TRUE(DoeArrayPrintable(ws.settings.mode));
    EXPECT_FALSE(DoeArrayPrintable(ModeBasic));
    EXPECT_FALSE(DoeArrayPrintable(ModeWeibull));
    const std::vector<Page> pages = Print({PrintWhat::DoeArray});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Line(pages[0], "Name"), (std::vector<std::string>{"Name", "Temp", "Time", "Press",
                                                                "Cat", "Speed", "Mix", "Cool"}));
    const auto* run8 = pages[0].Find("8");
    ASSERT_NE(run8, nullptr);
    EXPECT_EQ(pages[0].Find("9"), nullptr);
    // Left-aligned: every cell of run 8 starts where a heading starts.
    std::set<int> headingLefts;
    for (const auto& t : pages[0].texts)
        if (t.y == pages[0].Find("Name")->y) headingLefts.insert(t.x);
    for (const auto& t : pages[0].texts)
        if (t.y == run8->y && t.text != "8") {
            EXPECT_EQ(headingLefts.count(t.x), 1u) << t.text;
        }
}

TEST_F(ExamplePrintoutTest, GraphsArePicturesUnderTheirCaptions) {
    Open("basic-study.statrix");
    const std::vector<Page> pages = Print({PrintWhat::Graphs});
    int pictures = 0;
    for (const Page& page : pages) {
        for (const auto& p : page.pictures) {
            ++pictures;
            EXPECT_GT(p.primitives, 0);
            EXPECT_LE(p.x + p.width, 4560);
            EXPECT_LE(p.y + p.height, 6660);
        }
    }
    int filled = 0;
    for (int c = 1; c < ws.tables.ResultTable.ColCount(); ++c)
        filled += ws.analysis.ColumnStats[c].summary.n > 1;
    EXPECT_EQ(pictures, filled);
}

TEST_F(ExamplePrintoutTest, WeibullInputMarksTheSuspensions) {
    Open("weibull-life-test.statrix");
    const std::vector<Page> pages = Print({PrintWhat::Input});
    int suspensions = 0, marked = 0;
    for (int c = 1; c <= 10; ++c)
        for (int r = 2; r < 1002; ++r)
            suspensions +=
                ws.data.CellTextCache.HasNumber(c, r) && ws.life.SuspensionMarks(c, r) == 1;
    for (const Page& page : pages)
        for (const auto& t : page.texts) marked += t.text.ends_with(" S");
    EXPECT_GT(suspensions, 0);
    EXPECT_EQ(marked, suspensions);
}

TEST_F(ExamplePrintoutTest, WeibullModePrintsTheWeibullPlot) {
    Open("weibull-life-test.statrix");
    const std::vector<Page> pages = Print({PrintWhat::Graphs});
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].pictures.size(), 1u);
    EXPECT_EQ(pages[0].pictures[0].width, 4560);
    EXPECT_NE(pages[0].Find("Weibull plot"), nullptr);
}

} // namespace
} // namespace statrix
