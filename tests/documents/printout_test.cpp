// The printouts on a recording page: number text, which text lands in which slot of which page,
// page breaks across and down, and that the page estimate counts the pages the printout prints.
#include "documents/document.h"
#include "documents/printout.h"
#include "documents/recordingprintcanvas.h"

#include "documents/printtable.h"
#include "documents_fixture.h"
#include "support/commalocale.h"

#include <optional>

#include <string>
#include <vector>

namespace statrix {
namespace {

using Page = RecordingPrintCanvas::Page;
constexpr int kChar = RecordingPrintCanvas::CharWidth;
constexpr int kLine = RecordingPrintCanvas::LineHeight;
constexpr int kNW = 11 * kChar; // "12345678910"
constexpr int kCW = 14 * kChar; // "Compare With  "
constexpr int kRW = 6 * kChar;  // "Name" with a character of space on either side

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

TEST_F(PrintoutTest, ResultColumnsWithValuesTakeTheSlotsRightAligned) {
    Column(1, "Bore", 12);
    Column(2, "Shaft", 12);
    Put(3, 1, "empty"); // a name but no values: no slot
    Column(4, "Gap", 12);
    Recalc();
    const std::vector<Page> pages = Print({PrintWhat::Result});
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_EQ(Line(page, "Name"), (std::vector<std::string>{"Name", "Bore", "Shaft", "Gap"}));
    EXPECT_EQ(page.Find("empty"), nullptr);
    // Row labels at hW, cells ending at CW + p NW.
    const auto* mean = page.Find("Mean");
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->x, kChar);
    const std::string gapMean(ws.tables.ResultTable.Cell(4, 4));
    ASSERT_FALSE(gapMean.empty());
    for (const auto& t : page.texts)
        if (t.y == mean->y && t.text == gapMean) {
            EXPECT_EQ(t.x + static_cast<int>(t.text.size()) * kChar, kCW + 3 * kNW);
        }
    // Every row of the result table is printed, each under a rule; the rules end at the table's
    // right edge.
    for (int k = 0; k < ws.tables.ResultTable.RowCount(); ++k)
        if (!ws.tables.ResultTable.Cell(0, k).empty()) {
            EXPECT_NE(page.Find(std::string(ws.tables.ResultTable.Cell(0, k))), nullptr) << k;
        }
    for (const auto& rule : page.rules)
        if (rule.y1 > 2 * kLine) {
            EXPECT_EQ(rule.x2, kCW + 3 * kNW);
        }
}

TEST_F(PrintoutTest, ColumnsBeyondThePageWidthGoToTheNextPageFromSlotOne) {
    for (int c = 1; c <= 8; ++c) Column(c, "C" + std::to_string(c), 5);
    Recalc();
    // Seven slots fit: CW + 7 NW <= PW < CW + 8 NW.
    const std::vector<Page> pages = Print({PrintWhat::Result}, kCW + 7 * kNW + kChar);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Line(pages[0], "Name").size(), 8u); // label and seven columns
    EXPECT_EQ(Line(pages[1], "Name"), (std::vector<std::string>{"Name", "C8"}));
    const auto* c8 = pages[1].Find("C8");
    EXPECT_EQ(c8->x + 2 * kChar, kCW + kNW) << "right-aligned in slot 1";
    // A range prints only its columns, in either order of the selectors.
    EXPECT_EQ(Print({PrintWhat::Result, true, 8, 7}, kCW + 7 * kNW + kChar).size(), 1u);
}

TEST_F(PrintoutTest, InputRowsFallIntoBlocksOfPagesWithTheirNumbers) {
    Column(1, "A", 130);
    Column(2, "B", 20);
    Put(2, 30, "n/a"); // text below the last number is printed too
    Put(1, 5, "1234.5678");
    Recalc();
    // Rows per page: (PH - 10 hH) / hH = 50.
    const std::vector<Page> pages = Print({PrintWhat::Input}, 4560, 60 * kLine);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].Find("1"), nullptr);
    EXPECT_NE(pages[1].Find("51"), nullptr);
    EXPECT_NE(pages[2].Find("130"), nullptr);
    EXPECT_NE(pages[0].Find("1234.57"), nullptr); // from the full-precision value
    EXPECT_NE(pages[0].Find("n/a"), nullptr);
    // Headings centred on their column.
    const auto* b = pages[0].Find("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, kRW + 2 * kNW - kNW / 2 - kChar / 2);
    // The range's own rows decide how far down it goes.
    EXPECT_EQ(Print({PrintWhat::Input, true, 2, 2}, 4560, 60 * kLine).size(), 1u);
}

// A number too wide for its slot (10.5 characters here) keeps its exponent: it drops decimals,
// then significant digits, each time rounded from the full-precision value.
TEST_F(PrintoutTest, WideNumbersDropDigitsNotTheirExponent) {
    const struct {
        const char* cell;
        int decimals;
        const char* printed;
    } cases[] = {
        {"1234567.891", 2, "1.2346E+06"}, // "1.23457E+06" is 11 characters
        {"-123456.7", 2, "-1.235E+05"},   // "-1.2346E+05"
        {"9999996", 2, "1.0000E+07"},     // rounding carries into the exponent
        {"0.125", 15, "0.12500000"},      // fixed: fewer decimals
        {"1e-12", 15, "1.0000E-12"},      // never "0.00000000" for a number that is not 0
        {"12.5", 2, "12.50"},             // fits as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        Put(1, 1, "A");
        Put(1, 2, c.cell);
        ws.settings.decimals = c.decimals;
        Recalc();
        const std::vector<Page> pages = Print({PrintWhat::Input});
        EXPECT_NE(pages.at(0).Find(c.printed), nullptr) << Line(pages.at(0), "1").at(1);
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

TEST_F(PrintoutTest, LongHeadingsWrapOverThreeLinesAndLongCellsAreShortened) {
    Column(1, "A name far wider than any column of a page", 4);
    Put(1, 3, "not measured at all");
    Recalc();
    const std::vector<Page> pages = Print({PrintWhat::Input});
    const Page& page = pages.at(0);
    EXPECT_EQ(Line(page, "Name").at(1), "A name far");
    const auto* name = page.Find("Name");
    ASSERT_NE(name, nullptr);
    const auto* second = page.Find("wider than");
    const auto* third = page.Find("any colum\u2026");
    ASSERT_TRUE(second != nullptr && third != nullptr);
    EXPECT_EQ(second->y, name->y + kLine);
    EXPECT_EQ(third->y, name->y + 2 * kLine);
    const auto* first = page.Find("1");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->y, third->y + kLine / 4) << "the body starts below the heading's lines";
    EXPECT_NE(page.Find("not measu\u2026"), nullptr);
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
    for (const auto& t : pages[0].texts)
        if (t.y == run8->y && t.text == "water") {
            EXPECT_EQ((t.x - kRW - kChar) % kNW, 0) << "at the left of its slot";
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
