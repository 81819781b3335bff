/*
 * Holds calls in one shared queue, without a lock, until run_deferred runs them in batches.
 */
#include "base/diferido.hpp"

#include <vector>

namespace base {

namespace {
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void defer(std::function<void()> call) { queue().push_back(std::move(call)); }

size_t run_deferred(size_t cap) {
    size_t ran = 0;
    std::vector<std::function<void()>> batch;
    while (!queue().empty() && ran < cap) {
        // Calls that defer more add to the emptied queue, not to the batch being walked, which
        // would invalidate the loop; they run in the next round.
        batch.swap(queue());
        for (auto& call : batch) {
            if (ran >= cap) {
                queue().push_back(std::move(call));  // keep the rest for the next frame
                continue;
            }
            call();
            ++ran;
        }
        batch.clear();
    }
    return ran;
}

size_t deferred_pending() { return queue().size(); }

}  // namespace base
