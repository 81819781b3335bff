#include "engine/os/threads.hpp"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#else
#include <SDL2/SDL.h>
#endif

namespace eng {

bool lower_thread_priority() {
#ifdef __linux__
    // On Linux (and Android) a nice value belongs to the one thread.
    const auto tid = static_cast<id_t>(::gettid());
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, tid);
    if (errno != 0) return false;
    return ::setpriority(PRIO_PROCESS, tid, std::min(now + 10, 19)) == 0;
#else
    return SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW) == 0;
#endif
}

}  // namespace eng
