#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace base {
using Json = nlohmann::ordered_json;
}

// The category of a match-log entry.
enum class TipoLog : uint8_t { mover, ataque, cura, construir, carta, passar, torre, reabastecer, fim };
std::string_view nome_log(TipoLog t);

// One sentence of the log kept as its key and values, so it can be written
// again in another language.
struct TextoLog {
    struct Valor {
        std::string nome;
        std::string texto;   // a number or other literal, or a text key
        bool chave = false;  // texto is a key, translated when written
        bool operator==(const Valor&) const = default;
    };
    std::string chave;
    std::vector<Valor> vars;
    char classe = 0;  // the class whose name's gender picks the key's feminine form; 0 for none

    // The sentence in the current language.
    std::string traduzir() const;
    bool operator==(const TextoLog&) const = default;
};

// Placeholder values: a class's name, a card's name, a number.
TextoLog::Valor valor_classe(std::string nome, char letra);
TextoLog::Valor valor_carta(std::string nome, std::string_view id);
TextoLog::Valor valor_numero(std::string nome, int n);

// The sentences of one entry, written one after the other with a space.
using FrasesLog = std::vector<TextoLog>;
std::string traduzir(const FrasesLog& frases);

// One entry of the match log: a sentence of one side, translated when it was
// written, with its keys to write it again.
struct LinhaLog {
    int n = 0;  // running number from 1 for the whole duel
    std::string texto;
    FrasesLog frases;  // empty for an entry written as plain text
    int jogador = 0;
    TipoLog tipo = TipoLog::mover;
    int rodada = 0;  // the half-turn it was written in

    // The text in the current language: texto when there are no keys.
    std::string traduzido() const;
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
