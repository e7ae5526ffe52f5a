// The preferences file: save and load, missing parts, bad values.
#include "documents/preferences.h"

#include "documents_fixture.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace statrix {
namespace {

class PreferencesTest : public WorkspaceFixture {
protected:
    std::string Folder() const { return PathOf("appdata/statrix"); }
    // Loads into the fixture's own ws, so the checks after a call look at ws.settings.
    PreferencesResult LoadText(const std::string& text) {
        QDir().mkpath(QString::fromStdString(Folder()));
        WriteRaw("appdata/statrix/statrix.ini", text);
        return LoadPreferences(ws, doc, Folder(), font);
    }
};

TEST_F(PreferencesTest, SaveCreatesTheFolderAndLoadRestores) {
    SetDecimals(ws, "4", font);
    // Twelve different values, so a selector saved or loaded in the wrong place shows up in the
    // comparison.
    ws.settings.resultSelectors = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ws.settings.showGraph = false;
    ws.settings.showResult = false;
    ws.settings.graphKind = 2;
    const PreferencesResult saved = SavePreferences(ws, Folder());
    ASSERT_TRUE(saved.ok) << saved.message;
    const std::string text = ReadFileBytes(Folder() + "/statrix.ini").bytes;
    // Decimals, twelve selectors, Graph, Result and Graphs with their values, then "<%End%>".
    EXPECT_EQ(SplitLines(text, 100).lines.size(), 33u);
    // rfind() with position 0 tests only the start of the text. Sixteen names with their values
    // make 32 lines and the end mark makes 33. Calc9 holds the first selector, so selector index i
    // is stored under Calc(i + 9).
    EXPECT_EQ(text.rfind("<%Decimals%>\r\n4\r\n<%Calc9%>\r\n1\r\n", 0), 0u);

    // Loading into a second workspace shows that the values come from the file and not from what
    // ws already holds.
    auto other = FreshWorkspace();
    const PreferencesResult loaded = LoadPreferences(*other, doc, Folder(), font);
    EXPECT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(other->settings.decimals, 4);
    EXPECT_EQ(other->settings.resultSelectors, ws.settings.resultSelectors);
    EXPECT_FALSE(other->settings.showGraph);
    EXPECT_FALSE(other->settings.showResult);
    EXPECT_EQ(other->settings.graphKind, 2);
}

TEST_F(PreferencesTest, MissingFileOrPartsKeepTheDefaults) {
    const WorkspaceSettings defaults = ws.settings;
    // A missing file is no error: the load reports ok and the defaults stay.
    EXPECT_TRUE(LoadPreferences(ws, doc, PathOf("nowhere/statrix"), font).ok);
    EXPECT_EQ(ws.settings.decimals, defaults.decimals);

    EXPECT_TRUE(LoadText("<%Decimals%>\r\n3\r\n").ok);
    EXPECT_EQ(ws.settings.decimals, 3);
    EXPECT_EQ(ws.settings.resultSelectors, defaults.resultSelectors);
    EXPECT_TRUE(ws.settings.showGraph);

    // Lines ending in "\n" alone are read as well as "\r\n". Calc10 sets index 1, and parts may be
    // left out between the ones present.
    EXPECT_TRUE(LoadText("<%Calc10%>\n5\n<%Graph%>\n0\n<%Graphs%>\n3\n").ok);
    EXPECT_EQ(ws.settings.resultSelectors[1], 5);
    EXPECT_FALSE(ws.settings.showGraph);
    EXPECT_EQ(ws.settings.graphKind, 3);
}

TEST_F(PreferencesTest, TheResultTableFollowsTheLoadedSelectors) {
    // Loading resets the workspace, so the result table is written again from the settings read:
    // with no file the default groups, with a file its groups (the decimals read first must not
    // leave the default groups behind).
    std::string calcs = "<%Decimals%>\r\n3\r\n";
    for (int i = 9; i <= 20; ++i)
        calcs += "<%Calc" + std::to_string(i) + "%>\r\n" + (i == 9 ? "11" : "13") + "\r\n";
    const std::vector<std::string> defaults{
        "Mean",        "n",          "Median",      "STDEV",     "% out of tol", "Cp",
        "Cpk",         "Difference", "t-test t",    "t-test DF", "t-test p",     "Normality A²",
        "Normality p", "F test F",   "Min Samples", "F test p",  "Correl r",     "Correl pairs",
        "Correl p",    "Regression", "Max",         "Min"};
    const struct {
        const char* name;
        const char* file; // nullptr: no file
        std::vector<std::string> labels;
    } cases[] = {
        {"no file", nullptr, defaults},
        {"correlation only", calcs.c_str(), {"Correl r", "Correl pairs", "Correl p", "Regression"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto fresh = FreshWorkspace();
        if (tc.file) {
            QDir().mkpath(QString::fromStdString(Folder()));
            WriteRaw("appdata/statrix/statrix.ini", tc.file);
        } else {
            QFile::remove(QString::fromStdString(Folder() + "/statrix.ini"));
        }
        ASSERT_TRUE(LoadPreferences(*fresh, doc, Folder(), font).ok);
        const TextGrid& table = fresh->tables.ResultTable;
        ASSERT_EQ(table.RowCount(), 4 + static_cast<int>(tc.labels.size()));
        for (size_t k = 0; k < tc.labels.size(); ++k)
            EXPECT_EQ(table.Cell(0, 4 + static_cast<int>(k)), tc.labels[k]) << k;
        EXPECT_EQ(table.Cell(0, 0), "Compare with");
    }
}

TEST_F(PreferencesTest, BadValueStopsWithTheLine) {
    PreferencesResult r = LoadText("<%Decimals%>\r\n1\r\n<%Calc9%>\r\n7\r\n<%Calc10%>\r\nx\r\n"
                                   "<%Graph%>\r\n0\r\n");
    EXPECT_EQ(r.message,
              "Line 6 of \"statrix.ini\": \"x\" is not a whole number (result group 2).");
    EXPECT_EQ(ws.settings.decimals, 1);
    EXPECT_EQ(ws.settings.resultSelectors[0], 7); // read before the bad line
    EXPECT_TRUE(ws.settings.showGraph);           // not reached

    // "-1" is a whole number, so it passes the check that "x" fails and is refused for its range,
    // with a different message.
    r = LoadText("<%Graphs%>\r\n-1\r\n");
    EXPECT_EQ(r.message, "Line 2 of \"statrix.ini\": \"-1\" is not a valid choice (Graphs).");
    EXPECT_FALSE(LoadText("<%Graphs%>\r\n").ok); // the value is missing
}

// The start-up read of the preferences neither waits nor fills the memory: a FIFO in place of
// the file is refused before it is opened (it would wait for a writer), a link to /dev/zero
// too, and a large file gives a message after its first line's cap, with the defaults kept.
TEST_F(PreferencesTest, EndlessOrBlockingFilesKeepTheDefaultsWithAMessage) {
    QDir().mkpath(QString::fromStdString(Folder()));
    const std::string ini = Folder() + "/statrix.ini";
    const WorkspaceSettings defaults = ws.settings;
    const std::string device = "Cannot open \"statrix.ini\": it is not a regular file (a device "
                               "or a pipe).";
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    PreferencesResult loaded = LoadPreferences(ws, doc, Folder(), font);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.message, device);
    QFile::remove(QString::fromStdString(ini));
    ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(ini)));
    loaded = LoadPreferences(ws, doc, Folder(), font);
    EXPECT_EQ(loaded.message, device);
    QFile::remove(QString::fromStdString(ini));
    {
        QFile big(QString::fromStdString(ini)); // 300 MB of NUL bytes, sparse
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.write("<%Decimals%>\r\n3\r\n") > 0);
        ASSERT_TRUE(big.resize(qint64{300} << 20));
    }
    loaded = LoadPreferences(ws, doc, Folder(), font);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.message,
              "Line 3 of \"statrix.ini\" is longer than 4 KB; the file was not read.");
    EXPECT_EQ(ws.settings.decimals, defaults.decimals);
}

} // namespace
} // namespace statrix
