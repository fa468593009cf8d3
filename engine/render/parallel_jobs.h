#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Runs job(0) ... job(count - 1), each once, on up to `threads` threads (0: one per core the
// machine has), and returns when all are done. With one thread, or where no thread can be
// made, they run in order on the caller's thread. Jobs must not depend on one another.
void RunParallel(size_t count, int threads, const std::function<void(size_t)>& job);

}  // namespace engine
