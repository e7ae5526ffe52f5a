// Clipboard text of tables: the bytes written, and the fields read back from texts as
// spreadsheets, text editors and Unix programs put them on the clipboard.
#include "workspace/clipboardtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statrix {
namespace {

TEST(ClipboardTextWriterTest, TabsBetweenCellsAndCrLfAfterEveryLine) {
    ClipboardTextWriter out;
    out.Cell("1.23456");
    out.Cell("abc");
    out.EndLine();
    out.EndLine(); // an empty line
    out.Cell("");
    out.Cell("x y");
    out.EndLine();
    EXPECT_EQ(out.Text(), std::string("1.23456\tabc\r\n\r\n\tx y\r\n"));
}

// Every field of a block as "column,row=text", in the order visited.
std::vector<std::string> Fields(const ClipboardBlock& block, int maxCols = 1000,
                                int maxRows = 1000) {
    std::vector<std::string> out;
    block.ForEachField(maxCols, maxRows, [&](int k, int r, std::string_view field) {
        out.push_back(std::to_string(k) + "," + std::to_string(r) + "=" + std::string(field));
    });
    return out;
}

TEST(ClipboardBlockTest, LineBreaksAndFields) {
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        std::string text;
        int rows;
        int cols;
        V fields;
    } cases[] = {
        {"empty text", "", 0, 0, {}},
        {"one field with CR LF", "7\r\n", 1, 1, {"0,0=7"}},
        // Text editors copy a selection without a line break: the field still counts.
        {"one field without a line break", "7", 1, 1, {"0,0=7"}},
        {"spreadsheet block",
         "1\t2\t3\r\n4\t5\t6\r\n",
         2,
         3,
         {"0,0=1", "0,1=4", "1,0=2", "1,1=5", "2,0=3", "2,1=6"}},
        {"block without the final break",
         "1\t2\r\n3\t4",
         2,
         2,
         {"0,0=1", "0,1=3", "1,0=2", "1,1=4"}},
        {"Unix line ends", "a\tb\nc\td\n", 2, 2, {"0,0=a", "0,1=c", "1,0=b", "1,1=d"}},
        {"old Mac line ends", "a\rb\r", 2, 1, {"0,0=a", "0,1=b"}},
        {"CR LF is one break", "a\r\nb\r\n", 2, 1, {"0,0=a", "0,1=b"}},
        {"empty line is one empty field", "a\r\n\r\nb\r\n", 3, 1, {"0,0=a", "0,1=", "0,2=b"}},
        {"ragged lines", "a\r\nb\tc\td\r\n", 2, 3, {"0,0=a", "0,1=b", "1,1=c", "2,1=d"}},
        {"empty fields around tabs", "\tx\t\r\n", 1, 3, {"0,0=", "1,0=x", "2,0="}},
        {"no quoting", "\"a\tb\"\r\n", 1, 2, {"0,0=\"a", "1,0=b\""}},
    };
    for (const auto& tc : cases) {
        const ClipboardBlock block(tc.text);
        EXPECT_EQ(block.Rows(), tc.rows) << tc.name;
        EXPECT_EQ(block.Columns(), tc.cols) << tc.name;
        EXPECT_EQ(Fields(block), tc.fields) << tc.name;
    }
}

TEST(ClipboardBlockTest, VisitStopsAtTheLimits) {
    const ClipboardBlock block("1\t2\t3\r\n4\t5\t6\r\n7\t8\t9\r\n");
    EXPECT_EQ(Fields(block, 2, 1), (std::vector<std::string>{"0,0=1", "1,0=2"}));
    EXPECT_TRUE(Fields(block, 0, 3).empty());
}

} // namespace
} // namespace statrix
