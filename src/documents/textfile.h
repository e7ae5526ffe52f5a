// Text files of the program (documents, CSV files, preferences): bytes to lines and back.
//
// Files are written as UTF-8 with CR LF line ends. A file read back is taken as UTF-16 when it
// starts with a UTF-16 byte-order mark or its first bytes interleave NULs with text (the
// "Unicode text" of spreadsheets), else as UTF-8 when it is valid UTF-8 (a leading byte-order
// mark is dropped) and otherwise as Windows-1252, the code page older single-byte files were
// written in, so that "Länge" and "µm" survive either way.
//
// Only regular files are read (a folder, a device such as /dev/zero or a FIFO is refused before
// it is opened, so nothing waits for a writer or reads forever), and a reader keeps at most a
// bounded text: a longer line or a larger file stops the reading with a message.
#pragma once

#include "workspace/zeroedmemory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace statrix {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same number, as Latin-1 does.
std::string Windows1252ToUtf8(std::string_view bytes);

// File content as UTF-8 text by the rule above.
std::string DecodeFileText(std::string_view bytes);

enum class Utf16Order { None, LittleEndian, BigEndian };
// UTF-16 by its byte-order mark, or without one when the first bytes (up to 4096) are text
// whose every other byte is NUL: in at least three pairs out of eight the high byte is NUL while
// the low byte is in fewer than one in sixteen.
Utf16Order DetectUtf16(std::string_view firstBytes);

// UTF-16 bytes as UTF-8, fed block by block (a character or a surrogate pair may be split
// between two blocks). A byte-order mark at the start is dropped; unpaired surrogates and an odd
// last byte become U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(Utf16Order order) : order_(order) {}
    void Feed(std::string_view bytes, std::string& out);
    void Finish(std::string& out);

private:
    Utf16Order order_;
    bool started_ = false;
    int pendingByte_ = -1;            // the first byte of a unit split between two blocks
    std::uint32_t highSurrogate_ = 0; // a lead surrogate waiting for its trail
};

// The most a reader keeps of a file. The defaults bound documents and CSV files: the longest row
// line of a full input table (250 cells of long texts) stays far below a line's cap, and the
// file's cap holds MaxDocumentLines such lines of ordinary length many times over.
struct ReadCaps {
    size_t maxLineBytes = size_t{16} << 20;  // 16 MB
    size_t maxTextBytes = size_t{256} << 20; // 256 MB of kept text
};
struct TextLines {
    std::vector<std::string> lines;
    bool truncated = false;  // the text held more than the requested number of lines
    size_t linesLeftOut = 0; // how many lines beyond the kept ones the text held
};

// Splits text into lines ended by CR LF, LF or CR; a line end at the very end starts no further
// line. At most `maxLines` lines are kept; the others are only counted.
TextLines SplitLines(std::string_view text, size_t maxLines);

// The first lines of a text, read as they come: the readers keep at most a line limit's worth,
// and only count (or only notice) the lines beyond it, so a file far beyond the limit costs no
// more memory than the lines kept. The kept lines are decoded by the rule above, taken on the
// kept lines alone, and split as SplitLines splits them.
class KeptLines {
public:
    bool ok = false;
    std::string message; // when !ok: names the file and the system's reason

    size_t Count() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // Line i (from 0); empty beyond the last.
    std::string_view Line(size_t i) const {
        if (i + 1 >= starts_.size()) return {};
        return std::string_view(text_).substr(starts_[i], starts_[i + 1] - starts_[i] - 1);
    }
    bool Truncated() const { return truncated_; }
    // Lines beyond the kept ones: counted when the reader was asked to count them, else 0 or 1.
    size_t LinesLeftOut() const { return linesLeftOut_; }

    // Keeps at most `maxLines` lines of `bytes`. With `countRest` the lines beyond are counted;
    // without, reading stops at the first of them. A kept line or the kept text beyond `caps`
    // makes the result !ok with a message naming the line; `name` is the file name it uses.
    static KeptLines FromBytes(std::string_view bytes, size_t maxLines, bool countRest,
                               const ReadCaps& caps = {}, const std::string& name = "text");
    // The same read from a file in blocks; !ok with a message when it is no regular file or
    // cannot be read.
    static KeptLines FromFile(const std::string& path, size_t maxLines, bool countRest,
                              const ReadCaps& caps = {});

private:
    friend class LineKeeper;
    // The kept lines, decoded, each followed by '\n'.
    std::basic_string<char, std::char_traits<char>, LargePageAllocator<char>> text_;
    std::vector<size_t> starts_; // where each line starts, then the end of the text
    bool truncated_ = false;
    size_t linesLeftOut_ = 0;
};

struct FileBytes {
    bool ok = false;
    std::string bytes;
    std::string message; // when !ok: names the file and the system's reason
};
// The whole of a regular file of at most `maxBytes` bytes.
FileBytes ReadFileBytes(const std::string& path, size_t maxBytes = ReadCaps{}.maxTextBytes);

// Why `path` cannot be read as a file, before it is opened: it is a folder, a device or a FIFO
// (opening a FIFO would wait for a writer). Empty when it is a regular file or does not exist
// (opening it then reports that).
std::string NotARegularFile(const std::string& path);

struct WriteResult {
    bool ok = true;
    std::string message; // when !ok: names the file and the system's reason
};
// Writes the file through a temporary file beside it that is renamed over the target once
// complete, so a failed or interrupted save leaves the previous file as it was. A target that,
// its links followed, is a folder, a device or a FIFO is refused with a message and left as it
// is; a link to a regular file stays a link and the file it points to is replaced. The bytes are
// written unbuffered and every write is checked before the rename: a full disk or the process's
// file size limit (whose signal SIGXFSZ is ignored, so the write fails instead of ending the
// program) is reported with the system's reason.
WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// The file name part of a path (no folder), for captions and messages.
std::string FileNamePart(const std::string& path);

} // namespace statrix
