// A zip archive opened for reading its parts (libzip), with the limits of workbook.h on what
// the parts decompress to.
#pragma once

#include "documents/xmlscanner.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct zip;

namespace statrix {

class ZipArchive {
public:
    ZipArchive() = default;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    // Opens the archive; false with the reason in `message` ("not a zip archive", damaged).
    bool Open(const std::string& path, std::string& message);
    bool Has(const std::string& name) const;
    // True when any part of the archive is encrypted.
    bool AnyEncrypted() const;

    // The whole part `name`; nullopt with `message` when it is missing, too large or damaged.
    std::optional<std::string> Read(const std::string& name, std::string& message);

    // A scanner over part `name`, pulling its bytes as the scanner asks for them; null with
    // `message` when the part is missing or declares more than the limits allow. A part that
    // turns out larger, or damaged, while it is read makes the scanner fail with the reason in
    // StreamError().
    std::unique_ptr<XmlScanner> Scan(const std::string& name, std::string& message);
    const std::string& StreamError() const { return streamError_; }

private:
    struct Stream;
    bool Admit(const std::string& name, std::int64_t& index, std::string& message);

    zip* archive_ = nullptr;
    std::uint64_t total_ = 0; // bytes decompressed so far, all parts together
    std::string streamError_;
    std::shared_ptr<Stream> stream_;
};

} // namespace statrix
