#include "workspace/parallelcolumns.h"

#include <condition_variable>
#include <cstdint>

namespace statrix::detail {

namespace {

// The kept helper threads. Each waits for the next step (a new generation), runs the step's
// work when its index is below the step's helper count, and reports back. They live as long as
// the process: the object is never destroyed, so that no helper outlives what it waits on.
class KeptThreads {
public:
    // Runs one step; false when another step holds the helpers.
    bool TryRun(int helpers, void (*work)(void*), void* context) {
        const std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        // Starts the helpers not yet running; as many as could be had take part.
        while (static_cast<int>(threads_.size()) < helpers) {
            try {
                const int index = static_cast<int>(threads_.size());
                threads_.emplace_back([this, index] { Serve(index); });
            } catch (const std::system_error&) {
                break;
            }
        }
        const int taking = std::min(helpers, static_cast<int>(threads_.size()));
        {
            const std::lock_guard<std::mutex> lock(lock_);
            work_ = work;
            context_ = context;
            taking_ = taking;
            pending_ = taking;
            ++generation_;
        }
        start_.notify_all();
        work(context);
        std::unique_lock<std::mutex> lock(lock_);
        done_.wait(lock, [this] { return pending_ == 0; });
        return true;
    }

private:
    void Serve(int index) {
        std::uint64_t seen = 0;
        while (true) {
            void (*work)(void*) = nullptr;
            void* context = nullptr;
            {
                std::unique_lock<std::mutex> lock(lock_);
                start_.wait(lock, [this, seen] { return generation_ != seen; });
                seen = generation_;
                if (index >= taking_) continue;
                work = work_;
                context = context_;
            }
            work(context);
            const std::lock_guard<std::mutex> lock(lock_);
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::mutex busy_; // held by the step running on the helpers
    std::mutex lock_;
    std::condition_variable start_, done_;
    std::vector<std::thread> threads_;
    std::uint64_t generation_ = 0;
    void (*work_)(void*) = nullptr;
    void* context_ = nullptr;
    int taking_ = 0;
    int pending_ = 0;
};

} // namespace

void RunOnKeptThreads(int helpers, void (*work)(void*), void* context) {
    static KeptThreads* const kept = new KeptThreads; // never destroyed, see KeptThreads
    // The helpers are held by the step that runs on them (the caller holds the lock while its
    // own steps' helpers run a step within a step, which therefore comes here too).
    if (kept->TryRun(helpers, work, context)) return;
    // Threads of this step's own, joined before returning.
    std::vector<std::jthread> own;
    own.reserve(static_cast<size_t>(helpers));
    try {
        for (int t = 0; t < helpers; ++t) own.emplace_back([work, context] { work(context); });
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one share the columns.
    }
    work(context);
}

} // namespace statrix::detail
