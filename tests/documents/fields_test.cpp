// Row lines of documents and CSV files: splitting (new and older forms), quoting, separators.
#include "documents/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statrix {
namespace {

using Fields = std::vector<std::string>;

struct SplitCase {
    const char* name;
    const char* line;
    char separator;
    Fields expected;
};

class SplitFieldsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, Splits) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitFields(c.line, c.separator), c.expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitFieldsTest,
    ::testing::Values(
        // Older documents: every name quoted without escaping, data cells bare.
        SplitCase{"OldNames", "\"Length\",\"Width\",", ',', {"Length", "Width", ""}},
        SplitCase{"OldValues", "2.5,,abc,", ',', {"2.5", "", "abc", ""}},
        SplitCase{"OldEmptyRow", ",,,,", ',', {"", "", "", "", ""}},
        SplitCase{"NoTrailingComma", "1,2", ',', {"1", "2"}}, SplitCase{"EmptyLine", "", ',', {""}},
        // A name with a quote written the old way loses it, as it always did.
        SplitCase{"OldQuoteInName", "\"5\" pipe\",\"b\",", ',', {"5 pipe", "b", ""}},
        SplitCase{"OldQuoteBeforeComma", "\"x\",y\",", ',', {"x", "y", ""}},
        SplitCase{"BareFieldQuotesDropped", "ab\"c,d,", ',', {"abc", "d", ""}},
        SplitCase{"UnclosedQuoteReadBare", "\"hello,world,", ',', {"hello", "world", ""}},
        // Standard quoting: separators and doubled quotes inside a quoted field.
        SplitCase{"QuotedComma", "\"a,b\",c,", ',', {"a,b", "c", ""}},
        SplitCase{"DoubledQuotes", "\"say \"\"hi\"\"\",", ',', {"say \"hi\"", ""}},
        SplitCase{"OnlyQuotes", "\"\"\"\"\"\",", ',', {"\"\"", ""}},
        SplitCase{"QuotedAtEnd", "1,\"x,y\"", ',', {"1", "x,y"}},
        // Semicolon and tab files: commas are decimal marks.
        SplitCase{"SemicolonDecimalComma", "1,5;2,25;", ';', {"1,5", "2,25", ""}},
        SplitCase{"TabDecimalComma", "1,5\t3", '\t', {"1,5", "3"}},
        SplitCase{"QuotedSemicolon", "\"a;b\";c", ';', {"a;b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuoteFieldTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(QuoteField("abc", false), "abc");
    EXPECT_EQ(QuoteField("abc", true), "\"abc\"");
    EXPECT_EQ(QuoteField("", true), "\"\"");
    EXPECT_EQ(QuoteField("a,b", false), "\"a,b\"");
    EXPECT_EQ(QuoteField("a\"b", false), "\"a\"\"b\"");
    EXPECT_EQ(QuoteField("a;b", false, ';'), "\"a;b\"");
    EXPECT_EQ(QuoteField("a;b", false, ','), "a;b");
}

TEST(QuoteFieldTest, QuotedFieldsSplitBackToTheSameText) {
    const Fields texts = {"plain", "a,b", "\"", "\"\"x", "x\"", ",", "", "Länge µm", "\"a\",b\""};
    std::string line;
    for (const auto& t : texts) line += QuoteField(t, true) + ",";
    Fields expected = texts;
    expected.push_back("");
    EXPECT_EQ(SplitFields(line), expected);
    line.clear();
    for (const auto& t : texts) line += QuoteField(t, false) + ",";
    EXPECT_EQ(SplitFields(line), expected);
}

TEST(DetectSeparatorTest, TheLinesHoldingDataDecide) {
    EXPECT_EQ(DetectSeparator({"", "a;b,c"}), ';');
    EXPECT_EQ(DetectSeparator({"a\tb;c"}), '\t');
    EXPECT_EQ(DetectSeparator({"a,b", "c,d", "e;f"}), ',');
    // An instrument export: a title line, then semicolon data with decimal commas.
    EXPECT_EQ(DetectSeparator({"Run 17 bore gauge", "", "d1;d2", "1,5;2,25", "1,6;2,5"}), ';');
    EXPECT_EQ(DetectSeparator({"Run 17, bore gauge", "1\t2", "3\t4"}), '\t');
    EXPECT_EQ(DetectSeparator({"\"a;b\",c"}), ','); // a separator inside quotes does not count
    EXPECT_EQ(DetectSeparator({}), ',');
}

} // namespace
} // namespace statrix
