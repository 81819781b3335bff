#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// A reference to a GPU resource: a slot number and the generation the slot
// had when the resource was made. Destroying the resource bumps the slot's
// generation, so an old handle is simply invalid (never another resource).
// The zero handle is "none".
template <class Tag>
struct Handle {
    uint32_t slot = 0;  // 1-based; 0 is none
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(Handle, Handle) = default;
};

// Slots with generations and a free list. T is the CPU object behind a handle.
template <class T, class Tag>
class HandlePool {
public:
    using H = Handle<Tag>;

    H add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.alive = true;
        ++live_;
        return {index + 1, s.generation};
    }
    T* get(H h) {
        if (h.slot == 0 || h.slot > slots_.size()) return nullptr;
        Slot& s = slots_[h.slot - 1];
        return s.alive && s.generation == h.generation ? &s.value : nullptr;
    }
    const T* get(H h) const { return const_cast<HandlePool*>(this)->get(h); }
    // Gives the object back so the caller can free what it holds.
    bool remove(H h, T* out = nullptr) {
        T* v = get(h);
        if (!v) return false;
        Slot& s = slots_[h.slot - 1];
        if (out) *out = std::move(*v);
        s.value = T{};
        s.alive = false;
        ++s.generation;
        free_.push_back(h.slot - 1);
        --live_;
        return true;
    }
    template <class F>
    void for_each(F&& f) {
        for (auto& s : slots_)
            if (s.alive) f(s.value);
    }
    template <class F>
    void for_each(F&& f) const {
        for (const auto& s : slots_)
            if (s.alive) f(s.value);
    }
    size_t size() const { return live_; }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool alive = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace eng
