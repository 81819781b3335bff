#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/regras/dados_duelo.hpp"

// Balance values as item id to whole number, in the order of the item list.
using ValoresBalanco = std::vector<std::pair<std::string, int>>;

// The tunable rule tables as one immutable snapshot: class life, damage,
// bonuses, deck costs and limits, card stock and the tunable scalars, with the
// balance table they came from. Balanco builds a new snapshot and swaps the
// current one whole; a duel state and a search keep the snapshot they started
// with, so nothing ever reads a table while it is written.
struct Ajustes {
    static constexpr int NC = DadosDuelo::NC;

    // By class index (DadosDuelo::indice); 0 where the class has no entry.
    std::array<int, NC> vida{};
    std::array<int, NC> DMG{};
    std::array<int, NC> TB{};
    std::array<int, NC> CO{};
    std::array<int, NC> LIM{};                 // 0: no limit below NP
    std::array<std::array<int, NC>, NC> CB{};  // attacker by target
    std::array<int, DadosDuelo::NQTY> QTY{};   // by card index

    int ORCAMENTO = 36;
    int TELE_CUSTO = 1;
    int TELE_MIN_TORRE = 3;
    int TEMPLO_CURA = 1;
    int TEMPLO_ALCANCE = 3;
    int MURO_VIDA = 2;
    int RAIZES_TURNOS = 1;
    int MALDICAO_TURNOS = 3;
    int MALDICAO_DANO = 1;
    int TORRE_ALCANCE = 2;
    int TORRE_TIRO = 1;
    int TORRE_DESMORONA = 2;
    int FLECHA_MAX = 3;
    int FLECHA_OBRA = 3;
    int FLECHA_ALCANCE = 3;
    int FLECHA_TIRO = 1;
    int KAYMA_RAIZES = 1;
    int KAYMA_RECARGA = 1;
    int BARREIRA_OBRA = 3;

    // The balance in force: its version and its filtered values.
    int64_t versao = 0;
    ValoresBalanco valores;

    // Lookups by letter or id; unknown ones give 0.
    int vida_de(char letra) const { return por_classe(vida, letra); }
    int dano_base(char letra) const { return por_classe(DMG, letra); }
    int tb(char letra) const { return por_classe(TB, letra); }
    int co(char letra) const { return por_classe(CO, letra); }
    int lim(char letra) const { return por_classe(LIM, letra); }
    bool tem_lim(char letra) const { return lim(letra) > 0; }
    int limite(char letra) const {
        int l = lim(letra);
        return l > 0 ? l : DadosDuelo::NP;
    }
    int cb(char atacante, char alvo) const {
        int a = DadosDuelo::indice(atacante), b = DadosDuelo::indice(alvo);
        return a < 0 || b < 0 ? 0 : CB[static_cast<size_t>(a)][static_cast<size_t>(b)];
    }
    int qty(int carta) const { return carta < 0 || carta >= DadosDuelo::NQTY ? 0 : QTY[static_cast<size_t>(carta)]; }
    int qty(std::string_view id) const { return qty(DadosDuelo::indice_carta(id)); }

    // The built-in tables (version 0, no values).
    static const std::shared_ptr<const Ajustes>& embutido();
    // The tables in force now; safe from any thread.
    static std::shared_ptr<const Ajustes> atual();

private:
    static int por_classe(const std::array<int, NC>& t, char letra) {
        int i = DadosDuelo::indice(letra);
        return i < 0 ? 0 : t[static_cast<size_t>(i)];
    }
    friend class Balanco;
    static void _publicar(std::shared_ptr<const Ajustes> novo);
};
