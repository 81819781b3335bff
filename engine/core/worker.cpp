#include "engine/core/worker.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "base/log.hpp"

namespace eng::detail {

std::thread low_priority_thread(std::function<void()> body) {
    return std::thread([body = std::move(body)] {
#ifdef __linux__
        // On Linux a nice value applies to the calling thread alone.
        if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10) != 0)
            base::aviso("Worker", "não baixou a prioridade da linha");
#endif
        body();
    });
}

void report_job_error(std::string_view what) {
    base::erro("Worker", "tarefa terminou com exceção: " + std::string(what));
}

}  // namespace eng::detail
