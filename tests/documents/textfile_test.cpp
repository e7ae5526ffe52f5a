// Text files: UTF-8 or Windows-1252, line ends, the line cap, atomic saves.
#include "documents/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace statrix {
namespace {

TEST(TextFileTest, Utf8IsKeptAndSingleByteTextIsWindows1252) {
    EXPECT_EQ(DecodeFileText("L\xC3\xA4nge \xC2\xB5m"), "Länge µm");
    EXPECT_EQ(DecodeFileText("\xEF\xBB\xBFName"), "Name"); // byte-order mark dropped
    // The same words from an older single-byte file.
    EXPECT_EQ(DecodeFileText("L\xE4nge \xB5m"), "Länge µm");
    EXPECT_EQ(DecodeFileText("\x80 \x96 \x9F \x81"), "€ – Ÿ \xC2\x81");
}

TEST(TextFileTest, Utf8Validation) {
    EXPECT_TRUE(IsValidUtf8("abc \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));         // cut short
    EXPECT_FALSE(IsValidUtf8("\xFF"));
}

TEST(TextFileTest, LineEndsAndCap) {
    const TextLines lines = SplitLines("a\r\nb\nc\rd\r\n\r\ne", 100);
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    EXPECT_FALSE(lines.truncated);
    EXPECT_EQ(SplitLines("a\r\n", 100).lines, std::vector<std::string>{"a"});
    EXPECT_TRUE(SplitLines("", 100).lines.empty());
    const TextLines capped = SplitLines("1\n2\n3\n4", 3);
    EXPECT_EQ(capped.lines.size(), 3u);
    EXPECT_TRUE(capped.truncated);
    EXPECT_FALSE(SplitLines("1\n2\n3\n", 3).truncated);
}

std::vector<std::string> LinesOf(const KeptLines& kept) {
    std::vector<std::string> out;
    for (size_t i = 0; i < kept.Count(); ++i) out.emplace_back(kept.Line(i));
    return out;
}

TEST(TextFileTest, KeptLinesSplitAsSplitLinesAndStopAtTheLimit) {
    for (const char* text : {"a\r\nb\nc\rd\r\n\r\ne", "a\r\n", "", "\n", "x\r"})
        for (const bool countRest : {false, true})
            EXPECT_EQ(LinesOf(KeptLines::FromBytes(text, 100, countRest)),
                      SplitLines(text, 100).lines)
                << text;

    // Beyond the limit the lines are counted when asked, else the reading stops at the first.
    const KeptLines counted = KeptLines::FromBytes("1\n2\n3\n4\r\n5\r6", 3, true);
    EXPECT_EQ(LinesOf(counted), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(counted.Truncated());
    EXPECT_EQ(counted.LinesLeftOut(), 3u);
    EXPECT_EQ(KeptLines::FromBytes("1\n2\n3\n4\n5\n", 3, false).LinesLeftOut(), 1u);
    EXPECT_FALSE(KeptLines::FromBytes("1\n2\n3\n", 3, true).Truncated());
}

TEST(TextFileTest, KeptLinesFromAFileReadInBlocks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("long.csv").toStdString();
    // The CR LF after the first line falls on the boundary of the 1 MB blocks the file is read
    // in; the lines beyond the limit are not UTF-8, which does not decide for the kept ones.
    const std::string first(1048575, 'a');
    ASSERT_TRUE(WriteFileAtomically(path, first + "\r\nL\xC3\xA4nge\r\n\xE4\r\n\xB5\r\n").ok);
    const KeptLines kept = KeptLines::FromFile(path, 2, true);
    ASSERT_TRUE(kept.ok);
    EXPECT_EQ(LinesOf(kept), (std::vector<std::string>{first, "Länge"}));
    EXPECT_EQ(kept.LinesLeftOut(), 2u);

    const KeptLines missing =
        KeptLines::FromFile(QDir(dir.path()).filePath("none").toStdString(), 2, true);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("\"none\""), std::string::npos) << missing.message;
}

TEST(TextFileTest, AtomicSaveReplacesAndFailureKeepsTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("study.statrix").toStdString();
    ASSERT_TRUE(WriteFileAtomically(path, "old\r\n").ok);
    ASSERT_TRUE(WriteFileAtomically(path, "new\r\n").ok);
    FileBytes read = ReadFileBytes(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, "new\r\n");

    // A save that fails half way (here: the file size limit, as on a full disk) names the file and
    // leaves the previous content whole. Runs in a child process, which the limit applies to.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        const WriteResult failed = WriteFileAtomically(path, std::string(100000, 'x'));
        if (failed.ok) _exit(1);
        _exit(failed.message.find("\"study.statrix\"") != std::string::npos ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot limit the file size here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save succeeded, 2: the message lacks the name";
    read = ReadFileBytes(path);
    EXPECT_EQ(read.bytes, "new\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left
}

TEST(TextFileTest, MissingFileIsReportedWithItsName) {
    const FileBytes read = ReadFileBytes("/nonexistent-folder/x.statrix");
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.message.find("\"x.statrix\""), std::string::npos) << read.message;
}

} // namespace
} // namespace statrix
