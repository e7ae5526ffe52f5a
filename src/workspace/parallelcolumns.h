// ForEachColumnInParallel: runs a per-column step of the recalculation over the machine's cores.
//
// The column statistics are independent of each other: reading a column's cells, its mean and
// deviations, sorting it and its normality test touch only that column's arrays and record. A
// full table (250 columns x 10000 rows) therefore splits over the cores, and a one-cell edit,
// which reads a single column, stays on the calling thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace statrix {

// Below this many values a step runs on the calling thread: starting a thread costs about as
// much as analysing a few thousand values, and small work gains nothing.
inline constexpr long long kParallelMinimumValues = 100000;

// The cores this process may run on: the CPUs of its affinity mask where the system has one
// (taskset, a container's CPU set or cgroup CPU list), which hardware_concurrency ignores, so
// that a process limited to 2 of 15 cores starts 2 threads rather than 15 sharing 2. At least 1.
inline int UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
#endif
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

// The threads a step over `values` values (an estimate) runs on: one a usable core, at most 16,
// once the values reach kParallelMinimumValues; else 1, the calling thread.
inline int ParallelThreads(long long values) {
    if (values < kParallelMinimumValues) return 1;
    return std::clamp(UsableCores(), 1, 16);
}

namespace detail {
// Runs work() on `helpers` threads besides the calling one and returns once every call has
// returned; work() must not throw. The helpers are kept from one step to the next, waiting for
// the next step: starting 14 threads took about 0.7 ms at every step of a recalculation, several
// times the work of a small step on 15 cores. A step started while another runs (a step within
// a step, or on another thread at once) runs on threads of its own, joined before it returns;
// where fewer threads can be had, those and the calling one do the work.
void RunOnKeptThreads(int helpers, void (*work)(void*), void* context);
} // namespace detail

// Calls step(c) once for every c in [first, last]. With more than one thread for `values`
// (ParallelThreads), up to that many threads share the columns, each taking the next column when
// it is done with one, so that long and short columns balance. A step must change nothing but
// its own column's data. The first exception a step throws is rethrown here once every thread
// has stopped; where no thread can be started, the calling thread does all the columns.
template <typename Step>
void ForEachColumnInParallel(int first, int last, long long values, Step&& step) {
    if (last < first) return;
    const int threads = std::min(ParallelThreads(values), last - first + 1);
    if (threads < 2) {
        for (int c = first; c <= last; ++c) step(c);
        return;
    }
    std::atomic<int> next{first};
    std::atomic<bool> failed{false};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            while (!failed.load(std::memory_order_relaxed)) {
                const int c = next.fetch_add(1, std::memory_order_relaxed);
                if (c > last) break;
                step(c);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
            failed = true;
        }
    };
    const auto run = [](void* context) { (*static_cast<decltype(work)*>(context))(); };
    detail::RunOnKeptThreads(threads - 1, run, const_cast<void*>(static_cast<const void*>(&work)));
    if (failure) std::rethrow_exception(failure);
}

} // namespace statrix
