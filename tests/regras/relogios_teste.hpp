#pragma once
#include <atomic>
#include <cstdint>

#include "base/relogio.hpp"

// Clocks that drive a search exactly: each counts its reads, and what it
// answers depends only on that count.
class RelogioContado : public base::Relogio {
public:
    int64_t ms() const override { return em(leituras_++); }
    int64_t unix_s() const override { return 0; }
    int64_t leituras() const { return leituras_; }

protected:
    virtual int64_t em(int64_t leitura) const = 0;

private:
    mutable int64_t leituras_ = 0;
};

// Stands still until read `ate` times, then jumps far ahead.
class RelogioSalto final : public RelogioContado {
public:
    explicit RelogioSalto(int64_t ate = INT64_MAX) : ate_(ate) {}

private:
    int64_t em(int64_t leitura) const override { return leitura < ate_ ? 0 : 1000000; }
    int64_t ate_;
};

// Moves on by a step at every read.
class RelogioQueAnda final : public RelogioContado {
public:
    explicit RelogioQueAnda(int64_t passo) : passo_(passo) {}

private:
    int64_t em(int64_t leitura) const override { return leitura * passo_; }
    int64_t passo_;
};

// Stands still; from its read number na_leitura on it sets a cancel flag, as the main
// thread would when the match is left.
class RelogioQueCancela final : public RelogioContado {
public:
    RelogioQueCancela(std::atomic<bool>& flag, int64_t na_leitura) : flag_(flag), em_(na_leitura) {}

private:
    int64_t em(int64_t leitura) const override {
        if (leitura >= em_) flag_.store(true);
        return 0;
    }
    std::atomic<bool>& flag_;
    int64_t em_;
};
