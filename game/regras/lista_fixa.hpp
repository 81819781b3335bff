#pragma once
#include <array>
#include <cstddef>

// A short list with its room inside the object: copying it never allocates,
// which keeps a copy of the duel state cheap.
template <class T, size_t N>
class ListaFixa {
public:
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    static constexpr size_t capacidade() { return N; }

    const T& operator[](size_t i) const { return itens_[i]; }
    T& operator[](size_t i) { return itens_[i]; }
    const T* begin() const { return itens_.data(); }
    const T* end() const { return itens_.data() + n_; }
    T* begin() { return itens_.data(); }
    T* end() { return itens_.data() + n_; }
    const T& back() const { return itens_[n_ - 1]; }

    // Both answer false and change nothing when the list is full.
    bool push_back(const T& v) {
        if (n_ == N) return false;
        itens_[n_++] = v;
        return true;
    }
    bool push_front(const T& v) {
        if (n_ == N) return false;
        for (size_t i = n_; i > 0; --i) itens_[i] = itens_[i - 1];
        itens_[0] = v;
        ++n_;
        return true;
    }
    void pop_back() {
        if (n_ > 0) --n_;
    }
    void erase(size_t i) {
        if (i >= n_) return;
        for (size_t j = i + 1; j < n_; ++j) itens_[j - 1] = itens_[j];
        --n_;
    }
    void clear() { n_ = 0; }
    bool contem(const T& v) const {
        for (size_t i = 0; i < n_; ++i)
            if (itens_[i] == v) return true;
        return false;
    }

    bool operator==(const ListaFixa& o) const {
        if (n_ != o.n_) return false;
        for (size_t i = 0; i < n_; ++i)
            if (!(itens_[i] == o.itens_[i])) return false;
        return true;
    }

private:
    std::array<T, N> itens_{};
    size_t n_ = 0;
};
