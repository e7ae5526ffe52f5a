// Memory straight from the system for the big blocks of the program: the workspace arrays, the
// input table's cells and the text of a document being read (tens of MB each).
//
// Written for the first time, such a block costs one page fault per 4 KB page; 20 MB are 5000
// trips into the kernel, which on a virtual machine weigh as much as the reading itself. Blocks
// are therefore mapped with large (2 MB) pages where the system offers them.
#pragma once

#include <cstddef>
#include <new>

namespace statrix {

// Zero-filled memory that costs nothing until it is written: large blocks come straight from
// the system as untouched pages, and Zero returns written pages to it instead of overwriting
// them. A workspace's arrays are sized for 250 x 10050 values (about 70 MB); a document with a
// few columns or rows touches only the pages of those, and File "New" clears in no time.
class ZeroedMemory {
public:
    // Pages of the block: large (2 MB) from the start, or the system's small pages until
    // UseLargePages is called.
    enum class Pages { Large, SmallFirst };
    explicit ZeroedMemory(std::size_t bytes, Pages pages = Pages::Large);
    ~ZeroedMemory();
    ZeroedMemory(ZeroedMemory&& other) noexcept;
    ZeroedMemory& operator=(ZeroedMemory&& other) noexcept;
    ZeroedMemory(const ZeroedMemory&) = delete;
    ZeroedMemory& operator=(const ZeroedMemory&) = delete;

    void* Data() const { return data_; }
    // Sets bytes [offset, offset + bytes) to zero; whole pages go back to the system.
    void Zero(std::size_t offset, std::size_t bytes);
    void ZeroAll() { Zero(0, bytes_); }
    // From now on the block's pages not yet written come as large pages: for a block about to
    // be written densely, where large pages save most of the page faults, while one written
    // sparsely (a few rows of each column) keeps small pages and takes memory for those only.
    void UseLargePages();

private:
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
    bool mapped_ = false;
    bool large_ = false;
};

namespace detail {
// Blocks of at least this size are mapped from the system.
inline constexpr std::size_t kLargePageMinimumBytes = std::size_t{1} << 20;
void* AllocateLargePages(std::size_t bytes);
void FreeLargePages(void* p, std::size_t bytes);
} // namespace detail

// An allocator for the few big growing buffers (a document's text): blocks of 1 MB and more come
// mapped in large pages, smaller ones from the heap as usual.
template <typename T> struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U> LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(detail::AllocateLargePages(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { detail::FreeLargePages(p, n * sizeof(T)); }

    template <typename U> bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace statrix
