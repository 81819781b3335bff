#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>

namespace eng {

namespace detail {
// A thread that lowers its own priority before it runs `body`.
std::thread low_priority_thread(std::function<void()> body);
void report_job_error(std::string_view what);
}  // namespace detail

// One background job at a time (the computer's search). The main thread
// starts it, polls each frame and gets the result once; the job reads the
// cancel flag and should return soon after it is set. A job that throws hands
// over an empty result. The destructor cancels and joins, so a worker that is
// a member of a node is joined when that node is freed.
//
//   if (!busca_.busy()) busca_.start([estado](const std::atomic<bool>& parar) { return pensar(estado, parar); });
//   std::optional<Plano> plano;
//   if (busca_.poll(plano) && plano) aplicar(*plano);
//
// Inline mode runs the job inside start(), for tests.
template <class T>
class Worker {
public:
    enum class Mode { Thread, Inline };
    using Job = std::function<T(const std::atomic<bool>& cancelled)>;

    explicit Worker(Mode mode = Mode::Thread) : mode_(mode) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        cancel();
        join();
    }

    // Refused (false) while a job runs or its result waits to be polled.
    bool start(Job job) {
        if (busy_) return false;
        join();
        cancelled_.store(false);
        done_.store(false);
        result_.reset();
        busy_ = true;
        if (mode_ == Mode::Inline) {
            run(job);
        } else {
            try {
                thread_ = detail::low_priority_thread([this, job = std::move(job)] { run(job); });
            } catch (const std::exception& e) {
                detail::report_job_error(e.what());
                done_.store(true, std::memory_order_release);
            }
        }
        return true;
    }

    bool busy() const { return busy_; }
    bool finished() const { return busy_ && done_.load(std::memory_order_acquire); }

    // True once, when the job has ended: `result` then holds its value, or
    // nothing if it threw. The worker is free for the next job afterwards.
    bool poll(std::optional<T>& result) {
        if (!finished()) return false;
        join();
        result = std::move(result_);
        result_.reset();
        busy_ = false;
        return true;
    }

    void cancel() { cancelled_.store(true); }
    bool cancelled() const { return cancelled_.load(); }
    void join() {  // safe to call again, and with no job
        if (thread_.joinable()) thread_.join();
    }

private:
    void run(const Job& job) {
        try {
            result_.emplace(job(cancelled_));
        } catch (const std::exception& e) {
            result_.reset();
            detail::report_job_error(e.what());
        } catch (...) {
            result_.reset();
            detail::report_job_error("?");
        }
        done_.store(true, std::memory_order_release);
    }

    Mode mode_;
    std::thread thread_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    std::optional<T> result_;
    bool busy_ = false;
};

}  // namespace eng
