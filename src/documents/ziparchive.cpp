/*
 * Unpacks the parts of a workbook from its zip archive through libzip, either whole into a string
 * (Read) or piece by piece as a scanner asks for bytes (Scan). Open has to succeed before the
 * other calls, which use archive_ without checking it. Read and Scan both go through Admit, which
 * tests the size the archive declares, and then count the bytes really unpacked. total_ adds up
 * over the parts, so a part read twice counts twice.
 */
#include "documents/ziparchive.h"

#include "documents/workbook.h"

#include <zip.h>

namespace statrix {

namespace {

std::string LimitText(std::uint64_t bytes) {
    // Whole units of 2^20 bytes, rounded down: 5242880 gives "5 MB".
    return std::to_string(bytes >> 20) + " MB";
}

std::string TooLarge(const std::string& name) {
    return "The part \"" + name + "\" of the workbook unpacks to more than " +
           LimitText(MaxArchivePartBytes) +
           " (the file may be a decompression bomb); nothing was imported.";
}
std::string TotalTooLarge() {
    return "The workbook unpacks to more than " + LimitText(MaxArchiveTotalBytes) +
           " (the file may be a decompression bomb); nothing was imported.";
}
// Call it before zip_fclose, since the error it reads belongs to file.
std::string Damaged(const std::string& name, zip_file_t* file) {
    const zip_error_t* error = zip_file_get_error(file);
    return "The workbook is damaged: its part \"" + name + "\" cannot be unpacked (" +
           zip_error_strerror(const_cast<zip_error_t*>(error)) + ").";
}

} // namespace

// Closes its entry on destruction. The callback made in Scan shares ownership of it, so the entry
// stays open as long as the scanner can pull.
struct ZipArchive::Stream {
    zip_file_t* file = nullptr;
    std::uint64_t read = 0;
    ~Stream() {
        if (file) zip_fclose(file);
    }
};

ZipArchive::~ZipArchive() {
    // Done while the archive is still open, so an entry released here is closed before the
    // archive. zip_discard then closes it without writing anything.
    stream_.reset();
    if (archive_) zip_discard(archive_);
}

bool ZipArchive::Open(const std::string& path, std::string& message) {
    int error = 0;
    // ZIP_CHECKCONS adds stricter consistency checks, so that some damage shows here and not
    // halfway through a part.
    archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive_) return true;
    switch (error) {
    case ZIP_ER_NOZIP:
        message = "The file is not a workbook: it is no zip archive (it may be truncated).";
        break;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_NOENT: {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        // The text belongs to e, so it is copied into message before zip_error_fini.
        message = "The file \"" + path + "\" cannot be read: " + zip_error_strerror(&e) + ".";
        zip_error_fini(&e);
        break;
    }
    default: {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        message = std::string("The workbook is damaged: ") + zip_error_strerror(&e) + ".";
        zip_error_fini(&e);
    }
    }
    return false;
}

bool ZipArchive::Has(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

bool ZipArchive::AnyEncrypted() const {
    const zip_int64_t n = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        // A field of st means something only when its bit in valid is set. An entry that cannot be
        // queried is passed over.
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) == 0 &&
            (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return true;
    }
    return false;
}

// Refuses a part before any of it is unpacked. A part whose size is not declared is let through,
// and the counting during the read has to stop it. total_ is only compared here, not raised.
bool ZipArchive::Admit(const std::string& name, std::int64_t& index, std::string& message) {
    index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0) {
        message = "The workbook is damaged: its part \"" + name + "\" is missing.";
        return false;
    }
    zip_stat_t st;
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
        (st.valid & ZIP_STAT_SIZE)) {
        if (st.size > MaxArchivePartBytes) {
            message = TooLarge(name);
            return false;
        }
        // The part limit is tested first, which keeps a huge declared size out of this sum.
        if (total_ + st.size > MaxArchiveTotalBytes) {
            message = TotalTooLarge();
            return false;
        }
    }
    return true;
}

std::optional<std::string> ZipArchive::Read(const std::string& name, std::string& message) {
    std::unique_ptr<XmlScanner> unused;
    std::int64_t index = 0;
    if (!Admit(name, index, message)) return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        message = "The workbook is damaged: its part \"" + name + "\" cannot be opened (" +
                  zip_strerror(archive_) + ").";
        return std::nullopt;
    }
    std::string out;
    char block[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(file, block, sizeof block);
        if (got < 0) {
            message = Damaged(name, file);
            zip_fclose(file);
            return std::nullopt;
        }
        if (got == 0) break;
        // Counted before the tests, so the block that crosses a limit is never appended to out.
        // The declared size alone would not do, as it may be absent or wrong.
        total_ += static_cast<std::uint64_t>(got);
        if (out.size() + static_cast<size_t>(got) > MaxArchivePartBytes ||
            total_ > MaxArchiveTotalBytes) {
            // When a block passes both limits, the message names the part's.
            message = out.size() + static_cast<size_t>(got) > MaxArchivePartBytes ? TooLarge(name)
                                                                                  : TotalTooLarge();
            zip_fclose(file);
            return std::nullopt;
        }
        out.append(block, static_cast<size_t>(got));
    }
    zip_fclose(file);
    return out;
}

std::unique_ptr<XmlScanner> ZipArchive::Scan(const std::string& name, std::string& message) {
    std::int64_t index = 0;
    if (!Admit(name, index, message)) return nullptr;
    auto stream = std::make_shared<Stream>();
    stream->file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!stream->file) {
        message = "The workbook is damaged: its part \"" + name + "\" cannot be opened (" +
                  zip_strerror(archive_) + ").";
        return nullptr;
    }
    stream_ = stream;
    streamError_.clear();
    // The callback uses this for total_ and streamError_, so the scanner must not be used after
    // the ZipArchive is gone. Returning -1 makes the scanner fail for good with its own general
    // message; the precise reason is left in streamError_, which the next Scan clears.
    return std::make_unique<XmlScanner>(
        [this, stream, name](char* buffer, size_t capacity) -> std::ptrdiff_t {
            const zip_int64_t got = zip_fread(stream->file, buffer, capacity);
            if (got < 0) {
                streamError_ = Damaged(name, stream->file);
                return -1;
            }
            // Both counters include the new block before the tests, so a block that crosses a
            // limit is not passed on to the scanner.
            stream->read += static_cast<std::uint64_t>(got);
            total_ += static_cast<std::uint64_t>(got);
            if (stream->read > MaxArchivePartBytes) {
                streamError_ = TooLarge(name);
                return -1;
            }
            if (total_ > MaxArchiveTotalBytes) {
                streamError_ = TotalTooLarge();
                return -1;
            }
            return static_cast<std::ptrdiff_t>(got);
        });
}

} // namespace statrix
