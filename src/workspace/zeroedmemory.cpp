#include "workspace/zeroedmemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace statrix {

namespace {
// madvise's synchronous collapse into large pages (Linux 6.1; older systems refuse it, which
// leaves the block as it is). The C library's headers may predate it.
constexpr int kCollapse = 25; // MADV_COLLAPSE

// Below this size a block comes from the heap and is cleared by writing zeros.
constexpr size_t kMappedBytes = 256 * 1024;

size_t PageSize() {
    static const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// Anonymous pages straight from the system, in large (2 MB) pages where the system offers them:
// they read as zero, take no memory until written, and a block is written in 2 MB steps instead
// of 4 KB page faults, each of which costs a trip into the kernel. nullptr when none are had.
void* MapPages(size_t bytes, bool large = true) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    if (large) madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}
} // namespace

namespace detail {

void* AllocateLargePages(std::size_t bytes) {
    if (bytes < kLargePageMinimumBytes) return ::operator new(bytes);
    void* p = MapPages(bytes);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void FreeLargePages(void* p, std::size_t bytes) {
    if (p == nullptr) return;
    if (bytes >= kLargePageMinimumBytes)
        munmap(p, bytes);
    else
        ::operator delete(p);
}

} // namespace detail

ZeroedMemory::ZeroedMemory(size_t bytes, Pages pages) : bytes_(bytes) {
    if (bytes == 0) return;
    large_ = pages == Pages::Large;
    if (bytes >= kMappedBytes && (data_ = MapPages(bytes, large_)) != nullptr) {
        mapped_ = true;
        return;
    }
    data_ = std::calloc(bytes, 1);
    if (!data_) throw std::bad_alloc();
}

ZeroedMemory::~ZeroedMemory() {
    if (mapped_)
        munmap(data_, bytes_);
    else
        std::free(data_);
}

ZeroedMemory::ZeroedMemory(ZeroedMemory&& other) noexcept
    : data_(other.data_), bytes_(other.bytes_), mapped_(other.mapped_), large_(other.large_) {
    other.data_ = nullptr;
    other.bytes_ = 0;
    other.mapped_ = false;
    other.large_ = false;
}

ZeroedMemory& ZeroedMemory::operator=(ZeroedMemory&& other) noexcept {
    if (this != &other) {
        std::swap(data_, other.data_);
        std::swap(bytes_, other.bytes_);
        std::swap(mapped_, other.mapped_);
        std::swap(large_, other.large_);
    }
    return *this;
}

void ZeroedMemory::UseLargePages() {
    if (large_) return;
    large_ = true;
    if (!mapped_) return;
    madvise(data_, bytes_, MADV_HUGEPAGE);
    // A 2 MB range that already holds small pages (the header rows, a first recalculation)
    // would stay in small pages; collapsing it now makes the whole block large at once.
    madvise(data_, bytes_, kCollapse);
}

void ZeroedMemory::Zero(size_t offset, size_t bytes) {
    if (offset >= bytes_) return;
    bytes = std::min(bytes, bytes_ - offset);
    char* const begin = static_cast<char*>(data_) + offset;
    char* const end = begin + bytes;
    if (!mapped_) {
        std::memset(begin, 0, bytes);
        return;
    }
    // Whole pages are given back (they read as zero again, on Linux); the partial pages at
    // either end are written.
    const size_t page = PageSize();
    const auto up = [page](char* p) {
        return reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(p) + page - 1) &
                                       ~(static_cast<std::uintptr_t>(page) - 1));
    };
    char* const first = std::min(up(begin), end);
    char* const last =
        std::max(first, end == static_cast<char*>(data_) + bytes_
                            ? end
                            : reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(end) &
                                                      ~(static_cast<std::uintptr_t>(page) - 1)));
    std::memset(begin, 0, static_cast<size_t>(first - begin));
    if (last > first && madvise(first, static_cast<size_t>(last - first), MADV_DONTNEED) != 0)
        std::memset(first, 0, static_cast<size_t>(last - first));
    std::memset(last, 0, static_cast<size_t>(end - last));
}

} // namespace statrix
