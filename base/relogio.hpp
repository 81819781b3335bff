#pragma once
#include <atomic>
#include <cstdint>

namespace base {

// Time behind an interface, so tests and the computer search can run on a
// virtual clock. Reading is safe from any thread.
class Relogio {
public:
    virtual ~Relogio() = default;
    virtual int64_t ms() const = 0;      // monotonic milliseconds
    virtual int64_t unix_s() const = 0;  // seconds since the Unix epoch
};

class RelogioReal final : public Relogio {
public:
    int64_t ms() const override;
    int64_t unix_s() const override;
};

// The process's real clock.
const Relogio& relogio_real();

class RelogioVirtual final : public Relogio {
public:
    explicit RelogioVirtual(int64_t ms = 0, int64_t unix_s = 1767225600) : ms_(ms), unix_(unix_s) {}
    int64_t ms() const override { return ms_.load(std::memory_order_relaxed); }
    int64_t unix_s() const override { return unix_.load(std::memory_order_relaxed); }
    void avancar(int64_t ms);  // moves both clocks on; unix by whole seconds passed
    void definir_unix(int64_t s) { unix_.store(s, std::memory_order_relaxed); }

private:
    std::atomic<int64_t> ms_;
    std::atomic<int64_t> unix_;
    std::atomic<int64_t> resto_{0};
};

}  // namespace base
