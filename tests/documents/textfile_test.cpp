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
#include <sys/stat.h>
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

    // A save that fails (here: the file size limit, which fails a write as a full disk does)
    // names the file and the system's reason and leaves the previous content whole: a document
    // smaller than a write buffer, whose only write would be the last flush, as well as a larger
    // one. The child process, which the limit applies to, leaves SIGXFSZ as it is: the writer
    // must keep it from ending the program.
    for (const size_t size : {size_t{4706}, size_t{100000}}) {
        SCOPED_TRACE(size);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            const rlimit limit{1024, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
            const WriteResult failed = WriteFileAtomically(path, std::string(size, 'x'));
            if (failed.ok) _exit(1);
            const ssize_t sent = write(pipeEnds[1], failed.message.data(), failed.message.size());
            _exit(sent > 0 ? 0 : 2);
        }
        close(pipeEnds[1]);
        std::string message;
        char buffer[512];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, static_cast<size_t>(got));
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot limit the file size here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save succeeded";
        EXPECT_EQ(message, "Cannot write \"study.statrix\": File too large.");
        read = ReadFileBytes(path);
        EXPECT_EQ(read.bytes, "new\r\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left
    }
}

// Only regular files are read: a link to /dev/zero would be read for ever and a FIFO without a
// writer would block the open. Both are refused at once with the reason.
TEST(TextFileTest, DevicesAndFifosAreRefusedBeforeTheyAreOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string zero = QDir(dir.path()).filePath("zero.statrix").toStdString();
    const std::string fifo = QDir(dir.path()).filePath("fifo.csv").toStdString();
    ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(zero)));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& [path, name] :
         {std::pair{zero, "zero.statrix"}, std::pair{fifo, "fifo.csv"}}) {
        const std::string expected = std::string("Cannot open \"") + name +
                                     "\": it is not a regular file (a device or a pipe).";
        const KeptLines kept = KeptLines::FromFile(path, 10, true);
        EXPECT_FALSE(kept.ok);
        EXPECT_EQ(kept.message, expected);
        const FileBytes bytes = ReadFileBytes(path);
        EXPECT_FALSE(bytes.ok);
        EXPECT_EQ(bytes.message, expected);
    }
    EXPECT_EQ(KeptLines::FromFile(dir.path().toStdString(), 10, true).message,
              "Cannot open \"" + FileNamePart(dir.path().toStdString()) + "\": it is a folder.");
}

// A save replaces a regular file only. Through a link QSaveFile would rename its temporary file
// over whatever the link points to, turning a FIFO (or, as root, a device) into a regular file.
TEST(TextFileTest, SavesRefuseFifosAndFoldersAndKeepLinksToFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    const auto path = [&](const char* name) { return folder.filePath(name).toStdString(); };
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_TRUE(folder.mkdir("sub"));
    ASSERT_TRUE(QFile::link(folder.filePath("pipe"), folder.filePath("statrix.ini")));
    ASSERT_TRUE(QFile::link(folder.filePath("sub"), folder.filePath("sub.statrix")));
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {
        {"statrix.ini", "it is not a regular file (a device or a pipe)."},
        {"pipe", "it is not a regular file (a device or a pipe)."},
        {"sub.statrix", "it is a folder."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const WriteResult written = WriteFileAtomically(path(c.name), "[General]\r\n");
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.message, std::string("Cannot save \"") + c.name + "\": " + c.reason);
    }
    struct stat info {};
    ASSERT_EQ(lstat(path("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(lstat(path("statrix.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_TRUE(folder.entryList({"*.tmp", ".*"}, QDir::Files | QDir::Hidden).isEmpty());

    // A link to a regular file stays a link; the file it points to takes the new content.
    ASSERT_TRUE(WriteFileAtomically(path("real.statrix"), "old\r\n").ok);
    ASSERT_TRUE(QFile::link(folder.filePath("real.statrix"), folder.filePath("link.statrix")));
    ASSERT_TRUE(WriteFileAtomically(path("link.statrix"), "new\r\n").ok);
    ASSERT_EQ(lstat(path("link.statrix").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFileBytes(path("real.statrix")).bytes, "new\r\n");
}

// A kept line or the kept text beyond its cap stops the reading with a message that names the
// line; the lines beyond the kept ones cost nothing however long they are.
TEST(TextFileTest, LinesAndTextBeyondTheirCapsAreRefused) {
    const ReadCaps caps{8, 20};
    struct Case {
        std::string text;
        size_t maxLines;
        const char* message; // nullptr: read
    };
    const Case cases[] = {
        {"12345678\nabc\n", 5, nullptr},
        {"12345678\n123456789\n", 5,
         "Line 2 of \"t.csv\" is longer than 8 bytes; the file was not read."},
        {"1234567\n1234567\n1234567\n", 5,
         "\"t.csv\" is larger than 20 bytes; the file was not read."},
        {"1\n2\n" + std::string(1000, 'x'), 2, nullptr}, // the long line is only counted
    };
    for (const Case& c : cases) {
        const KeptLines kept = KeptLines::FromBytes(c.text, c.maxLines, true, caps, "t.csv");
        EXPECT_EQ(kept.ok, c.message == nullptr) << c.text.substr(0, 30);
        if (c.message) {
            EXPECT_EQ(kept.message, c.message);
        }
    }

    // A file of 64 MB without a line end (as a gigabyte one would be) stops at the 16 MB cap.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("endless.statrix");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64{64} << 20)); // sparse: NUL bytes
    file.close();
    const KeptLines kept = KeptLines::FromFile(path.toStdString(), 30049, false);
    EXPECT_FALSE(kept.ok);
    EXPECT_EQ(kept.message,
              "Line 1 of \"endless.statrix\" is longer than 16 MB; the file was not read.");
}

// "Unicode text" from a spreadsheet: UTF-16 with or without its byte-order mark, in either byte
// order, read into the same lines as the UTF-8 text.
TEST(TextFileTest, Utf16IsReadInEitherByteOrder) {
    const std::u16string text = u"L\u00e4nge;\u00b5m;\U0001F600\r\n1,5;2\r\n";
    const auto encode = [&text](bool little, bool mark) {
        std::string bytes;
        const auto unit = [&](char16_t u) {
            const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            bytes += little ? lo : hi;
            bytes += little ? hi : lo;
        };
        if (mark) unit(0xFEFF);
        for (const char16_t u : text) unit(u);
        return bytes;
    };
    const std::vector<std::string> expected = {"Länge;µm;\U0001F600", "1,5;2"};
    for (const bool little : {true, false})
        for (const bool mark : {true, false}) {
            SCOPED_TRACE(std::string(little ? "LE" : "BE") + (mark ? " with mark" : ""));
            const std::string bytes = encode(little, mark);
            EXPECT_EQ(LinesOf(KeptLines::FromBytes(bytes, 10, true)), expected);
            EXPECT_EQ(SplitLines(DecodeFileText(bytes), 10).lines, expected);
            // Fed a byte at a time, split inside units and inside the surrogate pair.
            Utf16Decoder decoder(little ? Utf16Order::LittleEndian : Utf16Order::BigEndian);
            std::string decoded;
            for (const char b : bytes) decoder.Feed(std::string_view(&b, 1), decoded);
            decoder.Finish(decoded);
            EXPECT_EQ(SplitLines(decoded, 10).lines, expected);
        }
    // A lone surrogate and an odd last byte are replaced, not dropped silently.
    const std::string lone("\xFF\xFE"
                           "a\0"
                           "\x00\xD8"
                           "b\0"
                           "c",
                           9);
    EXPECT_EQ(DecodeFileText(lone), "a\uFFFDb\uFFFD");
    // Text with a few NULs that do not interleave stays single-byte text.
    EXPECT_EQ(DetectUtf16(std::string("1,2\n3,4\n\0", 9)), Utf16Order::None);
}

TEST(TextFileTest, MissingFileIsReportedWithItsName) {
    const FileBytes read = ReadFileBytes("/nonexistent-folder/x.statrix");
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.message.find("\"x.statrix\""), std::string::npos) << read.message;
}

} // namespace
} // namespace statrix
