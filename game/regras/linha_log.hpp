#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace base {
using Json = nlohmann::ordered_json;
}

// The category of a match-log entry.
enum class TipoLog : uint8_t { mover, ataque, cura, construir, carta, passar, torre, reabastecer, fim };
std::string_view nome_log(TipoLog t);

// One entry of the match log: a translated sentence of one side.
struct LinhaLog {
    int n = 0;  // running number from 1 for the whole duel
    std::string texto;
    int jogador = 0;
    TipoLog tipo = TipoLog::mover;
    int rodada = 0;  // the half-turn it was written in

    base::Json para_json() const;  // {"n", "texto", "jogador", "tipo", "rodada"}
};

// The latest entries of the log, oldest first, at most MAX. Entries are
// shared and never changed, so copying the log copies pointers only and
// never allocates.
class ListaLog {
public:
    static constexpr size_t MAX = 40;

    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const LinhaLog& operator[](size_t i) const { return *itens_[(inicio_ + i) % MAX]; }
    const LinhaLog& back() const { return (*this)[n_ - 1]; }
    // Adds an entry, dropping the oldest beyond MAX.
    void push_back(std::shared_ptr<const LinhaLog> linha);
    void clear();

private:
    std::array<std::shared_ptr<const LinhaLog>, MAX> itens_;
    size_t inicio_ = 0;
    size_t n_ = 0;
};
