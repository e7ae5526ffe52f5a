#include "documents/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace statrix {

bool IsValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: documents are mostly digits and separators.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            // The mask tests the top bit of all eight bytes at once, so byte order does not
            // matter. On a hit the code below handles one character and the outer loop tries the
            // fast path again.
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t cp = 0;
        // The smallest code point that needs this sequence length. It exposes overlong forms: C0
        // 80 decodes to 0, below 0x80, and is refused.
        std::uint32_t minCp = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, minCp = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, minCp = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, minCp = 0x10000;
        } else {
            // A continuation byte without a lead byte, or a byte from 0xF8 up, cannot start a
            // character.
            return false;
        }
        // n - i includes the lead byte, so it must exceed extra. E2 82 at the end of the text has
        // 2 bytes left for extra = 2 and fails before s is read past its end.
        if (n - i <= static_cast<size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = s[i + static_cast<size_t>(k)];
            if ((c & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A4 gives 0x03, then (0x03 << 6) | 0x24 =
            // 0xE4, the letter ä.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < minCp || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

namespace {

// Windows-1252 code points of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the longest form written, which suffices because the callers pass nothing above
// 0x2122. For example, 0x20AC becomes E2 82 AC. A code point from 0x10000 up would need a fourth
// branch.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    // An estimate that leaves room for some characters to grow; the string still enlarges itself
    // when many do.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xA0) {
            AppendUtf8(out, kCp1252High[b - 0x80]);
        } else {
            AppendUtf8(out, b); // 0xA0 to 0xFF equal Latin-1
        }
    }
    return out;
}

std::string DecodeFileText(std::string_view bytes) {
    if (const Utf16Order order = DetectUtf16(bytes); order != Utf16Order::None) {
        std::string out;
        Utf16Decoder decoder(order);
        decoder.Feed(bytes, out);
        decoder.Finish(out);
        return out;
    }
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return std::string(bytes);
    }
    return Windows1252ToUtf8(bytes);
}

Utf16Order DetectUtf16(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16Order::LittleEndian;
    if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16Order::BigEndian;
    const size_t pairs = std::min<size_t>(bytes.size(), 4096) / 2;
    if (pairs == 0) return Utf16Order::None;
    size_t evenNul = 0, oddNul = 0;
    for (size_t i = 0; i < pairs; ++i) {
        evenNul += bytes[2 * i] == '\0';
        oddNul += bytes[2 * i + 1] == '\0';
    }
    // Characters U+xx00 and some surrogate halves put a NUL on the other side too: a few there
    // (under one pair in sixteen) still leave the order clear.
    if (oddNul * 8 >= pairs * 3 && evenNul * 16 < pairs) return Utf16Order::LittleEndian;
    if (evenNul * 8 >= pairs * 3 && oddNul * 16 < pairs) return Utf16Order::BigEndian;
    return Utf16Order::None;
}

void Utf16Decoder::Feed(std::string_view bytes, std::string& out) {
    const auto unit = [this](unsigned char a, unsigned char b) -> std::uint32_t {
        return order_ == Utf16Order::LittleEndian ? a | (b << 8) : (a << 8) | b;
    };
    size_t i = 0;
    out.reserve(out.size() + bytes.size());
    while (i < bytes.size()) {
        std::uint32_t u = 0;
        if (pendingByte_ >= 0) {
            u = unit(static_cast<unsigned char>(pendingByte_),
                     static_cast<unsigned char>(bytes[i]));
            pendingByte_ = -1;
            i += 1;
        } else if (i + 1 < bytes.size()) {
            u = unit(static_cast<unsigned char>(bytes[i]),
                     static_cast<unsigned char>(bytes[i + 1]));
            i += 2;
        } else {
            pendingByte_ = static_cast<unsigned char>(bytes[i]);
            break;
        }
        const bool first = !started_;
        started_ = true;
        if (first && u == 0xFEFF) continue; // the byte-order mark
        if (highSurrogate_ != 0) {
            const std::uint32_t high = highSurrogate_;
            highSurrogate_ = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                const std::uint32_t cp = 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00);
                out += static_cast<char>(0xF0 | (cp >> 18));
                out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
                continue;
            }
            AppendUtf8(out, 0xFFFD);
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            highSurrogate_ = u;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
}

void Utf16Decoder::Finish(std::string& out) {
    if (highSurrogate_ != 0 || pendingByte_ >= 0) AppendUtf8(out, 0xFFFD);
    highSurrogate_ = 0;
    pendingByte_ = -1;
}

TextLines SplitLines(std::string_view text, size_t maxLines) {
    TextLines out;
    size_t start = 0;
    const size_t n = text.size();
    while (start < n) {
        size_t end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        // Lines past the limit are still scanned to their end so that they can be counted:
        // "a\nb\n\nc" with maxLines 2 keeps "a" and "b" and leaves out 2, the empty line among
        // them.
        if (out.lines.size() < maxLines) {
            out.lines.emplace_back(text.substr(start, end - start));
        } else {
            out.truncated = true;
            ++out.linesLeftOut;
        }
        // Steps onto the LF of a CR LF so that the pair ends one line; otherwise the LF would
        // produce an extra empty line.
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return out;
}

namespace {

// A size in the unit that shows it whole: "16 MB", "4 KB", "100 bytes".
std::string SizeText(size_t bytes) {
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

// Splits blocks of bytes into lines as they come, keeping the raw bytes of the first lines.
class LineKeeper {
public:
    LineKeeper(KeptLines& out, size_t maxLines, bool countRest, size_t sizeHint,
               const ReadCaps& caps, std::string name)
        : out_(out), maxLines_(maxLines), countRest_(countRest), caps_(caps),
          name_(std::move(name)) {
        // The kept text is at most the file; a reservation only takes pages once written.
        out_.text_.reserve(std::min({sizeHint, caps.maxTextBytes, size_t{1} << 28}));
    }

    bool Failed() const { return failed_; }

    // Takes the next block; false once nothing further can change the result.
    bool Feed(std::string_view block) {
        const char* const b = block.data();
        const size_t n = block.size();
        nextCr_ = nextLf_ = kUnknown;
        size_t i = 0;
        if (skipLf_ && n > 0) {
            skipLf_ = false;
            if (b[0] == '\n') i = 1; // the LF of a CR LF split between two blocks
        }
        while (i < n) {
            if (!lineOpen_) {
                // A byte after a line end (or at the start) begins a line.
                if (kept_ == maxLines_) {
                    out_.truncated_ = true;
                    ++out_.linesLeftOut_;
                    if (!countRest_) return false;
                }
                lineOpen_ = true;
            }
            size_t j = LineEnd(b, i, n);
            const bool keeping = kept_ < maxLines_;
            if (keeping) {
                lineBytes_ += j - i;
                if (lineBytes_ > caps_.maxLineBytes) return Fail(LineTooLong());
                if (out_.text_.size() + (j - i) + 1 > caps_.maxTextBytes) return Fail(TooLarge());
                out_.text_.append(b + i, j - i);
            }
            if (j == n) return true; // the line goes on in the next block
            lineOpen_ = false;
            if (keeping) {
                out_.text_ += '\n';
                ++kept_;
                lineBytes_ = 0;
            }
            if (b[j] == '\r') {
                if (j + 1 < n) {
                    if (b[j + 1] == '\n') ++j;
                } else {
                    skipLf_ = true;
                }
            }
            i = j + 1;
        }
        return true;
    }

    void Finish() {
        if (failed_) return;
        if (lineOpen_ && kept_ < maxLines_) {
            out_.text_ += '\n'; // a last line without a line end
            ++kept_;
        }
        auto& text = out_.text_;
        if (IsValidUtf8(text)) {
            if (std::string_view(text).substr(0, 3) == "\xEF\xBB\xBF") text.erase(0, 3);
        } else {
            const std::string decoded = Windows1252ToUtf8(text);
            text.assign(decoded.data(), decoded.size());
        }
        if (text.capacity() - text.size() > text.size() / 4) text.shrink_to_fit();
        out_.starts_.reserve(kept_ + 1);
        out_.starts_.push_back(0);
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            out_.starts_.push_back(end + 1);
            at = end + 1;
        }
        out_.ok = true;
    }

private:
    std::string LineTooLong() const {
        return "Line " + std::to_string(kept_ + 1) + " of \"" + name_ + "\" is longer than " +
               SizeText(caps_.maxLineBytes) + "; the file was not read.";
    }
    std::string TooLarge() const {
        return "\"" + name_ + "\" is larger than " + SizeText(caps_.maxTextBytes) +
               "; the file was not read.";
    }
    bool Fail(std::string message) {
        failed_ = true;
        out_ = KeptLines();
        out_.message = std::move(message);
        return false;
    }

    // The first CR or LF at or after i, or n. The next of each is remembered (until Feed takes
    // the next block), so that memchr looks at every byte once rather than a loop at each.
    size_t LineEnd(const char* b, size_t i, size_t n) {
        const auto next = [&](char ch, size_t& at) {
            // Searches again only when the remembered hit lies behind i. A value of n means that
            // this character does not occur in the rest of the block, so a file with LF ends is
            // not rescanned for CR at each line.
            if (at == kUnknown || (at < i && at != n)) {
                const void* hit = std::memchr(b + i, ch, n - i);
                at = hit ? static_cast<size_t>(static_cast<const char*>(hit) - b) : n;
            }
            return at;
        };
        return std::min(next('\r', nextCr_), next('\n', nextLf_));
    }

    static constexpr size_t kUnknown = static_cast<size_t>(-1);
    size_t nextCr_ = kUnknown;
    size_t nextLf_ = kUnknown;
    KeptLines& out_;
    size_t maxLines_;
    bool countRest_;
    ReadCaps caps_;
    std::string name_;
    bool failed_ = false;
    size_t lineBytes_ = 0; // of the kept line being read
    size_t kept_ = 0;
    bool lineOpen_ = false;
    bool skipLf_ = false;
};

namespace {

// Feeds a text's blocks to a keeper, through a UTF-16 decoder when the first block shows UTF-16.
class BlockFeeder {
public:
    explicit BlockFeeder(LineKeeper& keeper) : keeper_(keeper) {}
    bool Feed(std::string_view block) {
        if (!decided_) {
            decided_ = true;
            const Utf16Order order = DetectUtf16(block);
            if (order != Utf16Order::None) decoder_.emplace(order);
        }
        if (!decoder_) return keeper_.Feed(block);
        decoded_.clear();
        decoder_->Feed(block, decoded_);
        return keeper_.Feed(decoded_);
    }
    void Finish() {
        if (decoder_ && !keeper_.Failed()) {
            decoded_.clear();
            decoder_->Finish(decoded_);
            keeper_.Feed(decoded_);
        }
        keeper_.Finish();
    }

private:
    LineKeeper& keeper_;
    bool decided_ = false;
    std::optional<Utf16Decoder> decoder_;
    std::string decoded_;
};

} // namespace

KeptLines KeptLines::FromBytes(std::string_view bytes, size_t maxLines, bool countRest,
                               const ReadCaps& caps, const std::string& name) {
    KeptLines out;
    LineKeeper keeper(out, maxLines, countRest, bytes.size(), caps, name);
    BlockFeeder feeder(keeper);
    feeder.Feed(bytes);
    feeder.Finish();
    return out;
}

namespace {

// "<verb> "name": it is a folder." or "... it is not a regular file (...)." when `path`, its
// links followed, exists and is no regular file; empty otherwise.
std::string NoRegularFileMessage(const std::string& path, const char* verb) {
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists() || info.isFile()) return {};
    return std::string(verb) + " \"" + FileNamePart(path) + "\": " +
           (info.isDir() ? "it is a folder." : "it is not a regular file (a device or a pipe).");
}

} // namespace

std::string NotARegularFile(const std::string& path) {
    return NoRegularFileMessage(path, "Cannot open");
}

KeptLines KeptLines::FromFile(const std::string& path, size_t maxLines, bool countRest,
                              const ReadCaps& caps) {
    KeptLines out;
    if (std::string refused = NotARegularFile(path); !refused.empty()) {
        out.message = std::move(refused);
        return out;
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        out.message =
            "Cannot open \"" + FileNamePart(path) + "\": " + file.errorString().toStdString() + ".";
        return out;
    }
    const auto size = static_cast<size_t>(std::max<qint64>(file.size(), 0));
    LineKeeper keeper(out, maxLines, countRest, size, caps, FileNamePart(path));
    BlockFeeder feeder(keeper);
    // Blocks of 1 MB, or of the file's size and a byte (at least 64 KB) for a smaller file, left
    // unwritten until read into: a small file touches a few pages of memory, not 256. A file
    // that grows while it is read is read on to its end in blocks of that size.
    const size_t blockBytes = std::clamp(size + 1, size_t{1} << 16, size_t{1} << 20);
    const auto block = std::make_unique_for_overwrite<char[]>(blockBytes);
    while (true) {
        const qint64 got = file.read(block.get(), static_cast<qint64>(blockBytes));
        if (got < 0) {
            out = KeptLines();
            out.message = "Cannot read \"" + FileNamePart(path) +
                          "\": " + file.errorString().toStdString() + ".";
            return out;
        }
        if (got == 0 || !feeder.Feed({block.get(), static_cast<size_t>(got)})) break;
    }
    feeder.Finish();
    return out;
}

FileBytes ReadFileBytes(const std::string& path, size_t maxBytes) {
    FileBytes out;
    if (std::string refused = NotARegularFile(path); !refused.empty()) {
        out.message = std::move(refused);
        return out;
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        out.message =
            "Cannot open \"" + FileNamePart(path) + "\": " + file.errorString().toStdString() + ".";
        return out;
    }
    // Read to one byte past the cap, so that a file grown beyond it is noticed.
    const QByteArray data = file.read(static_cast<qint64>(maxBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        out.message =
            "Cannot read \"" + FileNamePart(path) + "\": " + file.errorString().toStdString() + ".";
        return out;
    }
    if (static_cast<size_t>(data.size()) > maxBytes) {
        out.message = "\"" + FileNamePart(path) + "\" is larger than " + SizeText(maxBytes) +
                      "; the file was not read.";
        return out;
    }
    out.bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    out.ok = true;
    return out;
}

namespace {

// A write beyond the process's file size limit (ulimit -f) raises SIGXFSZ, whose default action
// ends the program and loses the user's edits. Ignored, the write fails with EFBIG instead and
// the save reports it.
void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
#endif
}

} // namespace

WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    WriteResult out;
    // QSaveFile follows a link to its final target, writes a temporary file beside that and
    // renames it over the target: over a device or a FIFO that would replace the node itself by a
    // regular file (as root even /dev/zero). Only a regular file (or none) is replaced; a link to
    // one stays a link, the file it points to replaced atomically.
    if (std::string refused = NoRegularFileMessage(path, "Cannot save"); !refused.empty()) {
        out.ok = false;
        out.message = std::move(refused);
        return out;
    }
    QSaveFile file(QString::fromStdString(path));
    // The reason is read before cancelWriting(), which replaces it by its own text.
    auto fail = [&](const char* what) {
        out.ok = false;
        out.message = std::string(what) + " \"" + FileNamePart(path) +
                      "\": " + file.errorString().toStdString() + ".";
        file.cancelWriting();
        return out;
    };
    // Unbuffered, each write reaches the system at once and its failure is seen here; a buffered
    // QSaveFile flushes inside commit() without checking, and a full disk would then replace the
    // document by an empty file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail("Cannot write");
    size_t done = 0;
    while (done < bytes.size()) {
        const qint64 got =
            file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        if (got <= 0) return fail("Cannot write");
        done += static_cast<size_t>(got);
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail("Cannot write");
    if (!file.commit()) {
        out.ok = false;
        out.message =
            "Cannot save \"" + FileNamePart(path) + "\": " + file.errorString().toStdString() + ".";
    }
    return out;
}

std::string FileNamePart(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

} // namespace statrix
