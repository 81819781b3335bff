#pragma once
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/diferido.hpp"

namespace base {

namespace detail {
struct SlotState {
    bool alive = true;       // still called by later emissions
    bool cancelled = false;  // disconnected by hand: queued deferred calls are dropped too
};
}  // namespace detail

// A handle on one connection; disconnecting twice, or after the signal died,
// is harmless.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> slot) : slot_(std::move(slot)) {}
    void disconnect() {
        if (auto s = slot_.lock()) {
            s->alive = false;
            s->cancelled = true;
        }
        slot_.reset();
    }
    bool connected() const {
        auto s = slot_.lock();
        return s && s->alive;
    }

private:
    std::weak_ptr<detail::SlotState> slot_;
};

// Connections that end with their owner: a member of the receiver, so a
// freed screen is never called again.
class ScopedConnections {
public:
    ScopedConnections() = default;
    ScopedConnections(const ScopedConnections&) = delete;
    ScopedConnections& operator=(const ScopedConnections&) = delete;
    ~ScopedConnections() { clear(); }

    ScopedConnections& operator+=(Connection c) {
        connections_.push_back(std::move(c));
        return *this;
    }
    void clear() {
        for (auto& c : connections_) c.disconnect();
        connections_.clear();
    }
    size_t size() const { return connections_.size(); }

private:
    std::vector<Connection> connections_;
};

struct ConnectFlags {
    bool one_shot = false;  // disconnect after the first call
    bool deferred = false;  // call at the end of the frame instead of at once
};

// A typed observer signal. Receivers connected during an emission are first
// called by the next emission; receivers disconnected during one are skipped.
template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { disconnect_all(); }

    Connection connect(Fn fn, ConnectFlags flags = {}) {
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        slot->flags = flags;
        slots_.push_back(slot);
        return Connection(slot);
    }

    void emit(const std::decay_t<Args>&... args) {
        ++emitting_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            Slot* s = slots_[i].get();
            if (!s->alive) continue;
            if (s->flags.one_shot) s->alive = false;
            if (s->flags.deferred) {
                std::weak_ptr<Slot> weak = slots_[i];
                defer([weak, tuple = std::make_tuple(std::decay_t<Args>(args)...)]() mutable {
                    if (auto live = weak.lock(); live && !live->cancelled)
                        std::apply(live->fn, tuple);
                });
            } else {
                // Keep the slot alive even if the call disconnects everything.
                std::shared_ptr<Slot> hold = slots_[i];
                hold->fn(args...);
            }
        }
        if (--emitting_ == 0) compact();
    }

    void operator()(const std::decay_t<Args>&... args) { emit(args...); }

    size_t receivers() const {
        size_t n = 0;
        for (auto& s : slots_) n += s->alive ? 1 : 0;
        return n;
    }

    void disconnect_all() {
        for (auto& s : slots_) {
            s->alive = false;
            s->cancelled = true;
        }
        if (emitting_ == 0) slots_.clear();
    }

private:
    struct Slot : detail::SlotState {
        Fn fn;
        ConnectFlags flags;
    };

    void compact() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int emitting_ = 0;
};

}  // namespace base
