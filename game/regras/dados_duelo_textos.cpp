/*
 * Turns classes, cards, abilities and biomes into display text by finding the table record and
 * passing its key to Textos. Descriptions also receive Balanco::vars() so that their placeholders
 * can be filled. An unknown letter or id gives an empty string.
 */
#include "game/regras/ajustes.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/textos.hpp"

std::string DadosDuelo::nome_classe(char letra) {
    const Classe* c = classe(letra);
    return c ? Textos::t(c->nome) : std::string();
}

std::string DadosDuelo::chave_com_genero(std::string_view chave, char letra) {
    const Classe* c = classe(letra);
    std::string feminina = std::string(chave) + "_f";
    if (c && Textos::tem(std::string(c->nome) + "_genero") && Textos::t(std::string(c->nome) + "_genero") == "f" &&
        Textos::tem(feminina))
        return feminina;
    return std::string(chave);
}

// These four ids are answered from the snapshot before the ability table is consulted, so their
// shown numbers follow the tables in force. "barreira" ignores the letter and reads the life of
// class U.
std::string DadosDuelo::valor_especial(char letra, std::string_view id) {
    auto a = Ajustes::atual();
    if (id == "torre") return "+" + std::to_string(a->tb(letra));
    if (id == "cavalaria") return "+" + std::to_string(a->cb(letra, 'C'));
    if (id == "ariete") return "+" + std::to_string(a->cb(letra, 'R'));
    if (id == "barreira") return std::to_string(a->vida_de(BARREIRA));
    const Especial* e = especial(id);
    if (!e || e->valor.empty()) return {};
    // A stored value is either a text key, recognised by its "regras." prefix and translated, or a
    // literal shown unchanged.
    if (e->valor.starts_with("regras.")) return Textos::t(e->valor);
    return std::string(e->valor);
}

std::string DadosDuelo::desc_classe(char letra) {
    const Classe* c = classe(letra);
    return c ? Textos::t(c->descricao, Balanco::vars()) : std::string();
}

std::string DadosDuelo::desc_carta(std::string_view id) {
    const Carta* c = carta(id);
    return c ? Textos::t(c->descricao, Balanco::vars()) : std::string();
}

std::string DadosDuelo::texto_especial(std::string_view id) {
    const Especial* e = especial(id);
    return e ? Textos::t(e->texto, Balanco::vars()) : std::string();
}

std::string DadosDuelo::nome_carta(std::string_view id) {
    const Carta* c = carta(id);
    return c ? Textos::t(c->nome) : std::string();
}

// A biome without a text key shows its raw name.
std::string DadosDuelo::nome_bioma(const Bioma& b) {
    if (!b.chave.empty()) return Textos::t(b.chave);
    return std::string(b.nome);
}
