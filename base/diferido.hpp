#pragma once
#include <cstddef>
#include <functional>

namespace base {

// Calls queued for the end of the current frame, on the main thread. The
// scene tree runs them after every frame; tests without a tree call
// run_deferred themselves.
void defer(std::function<void()> call);

// Runs the queued calls, and those they queue, up to a cap that stops a call
// that keeps queuing itself. Answers how many ran.
size_t run_deferred(size_t cap = 100000);

size_t deferred_pending();

}  // namespace base
