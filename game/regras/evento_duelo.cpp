/*
 * Builds the duel's events and turns them into JSON. The evento factories fill one shared
 * EventoDuelo record, setting the fields their kind needs through de_tipo or trajeto and leaving
 * the rest at their defaults. para_json then switches on tipo and writes that kind's fields, so a
 * factory and its case have to agree on which fields count. FilaEventos hands events out in the
 * order they sit in its vector. A new kind needs an enumerator, a name at the same place in NOMES,
 * a factory and a case in para_json.
 */
#include "game/regras/evento_duelo.hpp"

#include <array>

#include "base/json.hpp"
#include "game/regras/peca_duelo.hpp"

namespace {

// Indexed by the value of TipoEvento, so the order must match the enum exactly. A name too many
// fails to compile, but a forgotten one compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, N_TIPOS_EVENTO> NOMES{
    "mover",         "teleporte",     "empurrar",
    "pode_atacar",   "contra_ataque", "ataque",
    "dano",          "morte",         "cura",
    "converter",     "buff",          "congelar",
    "descongelar",   "prender",       "soltar",
    "proteger",      "desproteger",   "amaldicoar",
    "maldicao",      "quebrar",       "construir",
    "barreira",      "surgir",        "invocar",
    "enraizar",      "obra",          "barreira_pronta",
    "flecha_pronta", "torre_acorda",  "torre_danificada",
    "torre_sozinha", "desmorona",     "morte_subita",
    "carta",         "msg",           "retroceder",
    "reabastecer",   "turno",         "tempo",
    "fim",
};

base::Json celula(Casa c) {
    return base::Json::array({c.x, c.y});
}

base::Json celulas(const std::vector<Casa>& cs) {
    base::Json j = base::Json::array();
    for (Casa c : cs) j.push_back(celula(c));
    return j;
}

// An id of -1 marks an event that belongs to no single piece.
EventoDuelo de_tipo(TipoEvento t, int id = -1) {
    EventoDuelo e;
    e.tipo = t;
    e.id = id;
    return e;
}

EventoDuelo trajeto(TipoEvento t, int id, Casa de, Casa para) {
    EventoDuelo e = de_tipo(t, id);
    e.de = de;
    e.para = para;
    return e;
}

}  // namespace

// The view points at string literals, so it stays valid for the whole run. The value is not range
// checked.
std::string_view nome_evento(TipoEvento t) {
    return NOMES[static_cast<size_t>(t)];
}

// Filled by position, so the order here must follow the members of ResumoPeca; two swapped numbers
// would still compile. The copy keeps the event unchanged when the piece changes later.
ResumoPeca ResumoPeca::de(const PecaDuelo& p) {
    return {p.id, p.t,         p.o,    p.casa(), p.hp,        p.mx,       p.sh,
            p.ab, p.congelada, p.obra, p.presa,  p.protegida, p.maldicao, p.recarga};
}

// Writes the name and then the keys of this kind alone, so readers must look at tipo before asking
// for other keys. Without a default branch, compilers can warn when a new kind has no case.
base::Json EventoDuelo::para_json() const {
    using T = TipoEvento;
    base::Json j{{"tipo", nome_evento(tipo)}};
    switch (tipo) {
        case T::mover:
        case T::teleporte:
        case T::empurrar:
            j["id"] = id;
            j["de"] = celula(de);
            j["para"] = celula(para);
            break;
        case T::ataque:
            j["id"] = id;
            j["alvo_id"] = alvo_id;
            // A class of 0 becomes an empty string rather than a string holding a null character;
            // 'N' becomes "N".
            j["classe"] = std::string(classe ? 1 : 0, classe);
            j["de"] = celula(de);
            j["para"] = celula(para);
            break;
        case T::contra_ataque:
            j["id"] = id;
            j["alvo_id"] = alvo_id;
            break;
        case T::dano:
            j["id"] = id;
            j["valor"] = valor;
            j["escudo"] = escudo;
            j["vida"] = vida;
            break;
        case T::morte:
            j["id"] = id;
            j["torre"] = torre;
            break;
        case T::cura:
            j["id"] = id;
            j["valor"] = valor;
            // The key is left out when no temple did the healing, so its absence carries meaning.
            if (templo >= 0) j["templo"] = templo;
            break;
        case T::converter:
        case T::torre_acorda:
        case T::torre_danificada:
            j["id"] = id;
            j["dono"] = dono;
            break;
        case T::buff:
            j["id"] = id;
            j["texto"] = texto;
            break;
        case T::prender:
        case T::amaldicoar:
            j["id"] = id;
            // turnos is the length set when the effect lands, while restam below is what is left
            // after a countdown step.
            j["turnos"] = turnos;
            break;
        case T::maldicao:
            j["id"] = id;
            j["restam"] = restam;
            break;
        case T::quebrar:
        case T::construir:
            j["id"] = id;
            j["casa"] = celula(casa);
            break;
        case T::barreira:
        case T::enraizar:
            j["id"] = id;
            j["casas"] = celulas(casas);
            break;
        case T::invocar:
            j["id"] = id;
            j["casa"] = celula(casa);
            j["terreno"] = terreno;
            break;
        case T::obra:
            j["id"] = id;
            j["obra"] = obra;
            break;
        case T::morte_subita:
            j["id"] = id;
            j["primeira"] = primeira;
            break;
        case T::torre_sozinha:
            // Speaks of a side rather than a piece, so no id is written.
            j["dono"] = dono;
            break;
        case T::carta:
            j["jogador"] = jogador;
            j["carta"] = carta;
            // Target and cell are written for every card, whatever the factory was given, so both
            // keys are there even for cards that use neither.
            j["alvo_id"] = alvo_id;
            j["casa"] = celula(casa);
            break;
        case T::msg:
            j["texto"] = texto;
            break;
        // The braces give ps its own scope; without them, the later cases would jump over its
        // initialisation, which C++ does not allow.
        case T::retroceder: {
            j["jogador"] = jogador;
            base::Json ps = base::Json::array();
            for (const auto& p : pecas)
                ps.push_back({{"id", p.id},
                              {"t", std::string(p.t ? 1 : 0, p.t)},
                              {"o", p.o},
                              {"casa", celula(p.casa)},
                              {"hp", p.hp},
                              {"mx", p.mx},
                              {"sh", p.sh},
                              {"ab", p.ab},
                              {"congelada", p.congelada},
                              {"obra", p.obra},
                              {"presa", p.presa},
                              {"protegida", p.protegida},
                              {"maldicao", p.maldicao},
                              {"recarga", p.recarga}});
            j["pecas"] = std::move(ps);
            // Rock and forest travel as lists of cells, and other terrain has no key here.
            j["pedras"] = celulas(pedras);
            j["florestas"] = celulas(florestas);
            break;
        }
        case T::reabastecer:
        case T::turno:
        case T::tempo:
            j["jogador"] = jogador;
            break;
        case T::fim:
            j["vencedor"] = vencedor;
            break;
        // For these kinds the id says everything, so no further key is needed.
        case T::pode_atacar:
        case T::congelar:
        case T::descongelar:
        case T::soltar:
        case T::proteger:
        case T::desproteger:
        case T::surgir:
        case T::barreira_pronta:
        case T::flecha_pronta:
        case T::desmorona:
            j["id"] = id;
            break;
    }
    return j;
}

// The queue must not be empty, as the head is read without a check. Taking an event moves the head
// forward instead of shifting the vector, so it costs constant time. The vector is cleared once
// the last event is out: with three events, that is when the head reaches 3.
EventoDuelo FilaEventos::pop_front() {
    EventoDuelo e = std::move(v_[cabeca_++]);
    if (cabeca_ == v_.size()) clear();
    return e;
}

namespace evento {

using T = TipoEvento;

// Cells are stored by value, so the event keeps both ends of the path even after the piece moves
// on.
EventoDuelo mover(int id, Casa de, Casa para) {
    return trajeto(T::mover, id, de, para);
}
EventoDuelo teleporte(int id, Casa de, Casa para) {
    return trajeto(T::teleporte, id, de, para);
}
EventoDuelo empurrar(int id, Casa de, Casa para) {
    return trajeto(T::empurrar, id, de, para);
}
EventoDuelo pode_atacar(int id) {
    return de_tipo(T::pode_atacar, id);
}

EventoDuelo contra_ataque(int id, int alvo_id) {
    EventoDuelo e = de_tipo(T::contra_ataque, id);
    e.alvo_id = alvo_id;
    return e;
}

// The attacker comes first and the target second. The turn code builds this before dealing the
// blow, so para is the target's cell at the moment of the shot.
EventoDuelo ataque(int id, int alvo_id, char classe, Casa de, Casa para) {
    EventoDuelo e = trajeto(T::ataque, id, de, para);
    e.alvo_id = alvo_id;
    e.classe = classe;
    return e;
}

// Three plain numbers in a row: the compiler will not notice if the amount, the shield and the
// life are swapped.
EventoDuelo dano(int id, int valor, int escudo, int vida) {
    EventoDuelo e = de_tipo(T::dano, id);
    e.valor = valor;
    e.escudo = escudo;
    e.vida = vida;
    return e;
}

EventoDuelo morte(int id, bool torre) {
    EventoDuelo e = de_tipo(T::morte, id);
    e.torre = torre;
    return e;
}

// _templos_curam passes the amount really restored, after the cap, not the configured cure. A
// negative templo drops that key from the JSON.
EventoDuelo cura(int id, int valor, int templo) {
    EventoDuelo e = de_tipo(T::cura, id);
    e.valor = valor;
    e.templo = templo;
    return e;
}

EventoDuelo converter(int id, int dono) {
    EventoDuelo e = de_tipo(T::converter, id);
    e.dono = dono;
    return e;
}

// The text is taken by value and moved in, so a caller passing a temporary pays for no copy.
EventoDuelo buff(int id, std::string texto) {
    EventoDuelo e = de_tipo(T::buff, id);
    e.texto = std::move(texto);
    return e;
}

EventoDuelo congelar(int id) {
    return de_tipo(T::congelar, id);
}
// At the start of a turn this goes out only for living pieces; on a fallen one the freeze ends
// silently.
EventoDuelo descongelar(int id) {
    return de_tipo(T::descongelar, id);
}

EventoDuelo prender(int id, int turnos) {
    EventoDuelo e = de_tipo(T::prender, id);
    e.turnos = turnos;
    return e;
}

EventoDuelo soltar(int id) {
    return de_tipo(T::soltar, id);
}
EventoDuelo proteger(int id) {
    return de_tipo(T::proteger, id);
}
EventoDuelo desproteger(int id) {
    return de_tipo(T::desproteger, id);
}

EventoDuelo amaldicoar(int id, int turnos) {
    EventoDuelo e = de_tipo(T::amaldicoar, id);
    e.turnos = turnos;
    return e;
}

// The countdown in _preparar_pecas passes the value after the decrement, so the last event of a
// curse says 0.
EventoDuelo maldicao(int id, int restam) {
    EventoDuelo e = de_tipo(T::maldicao, id);
    e.restam = restam;
    return e;
}

EventoDuelo quebrar(int id, Casa casa) {
    EventoDuelo e = de_tipo(T::quebrar, id);
    e.casa = casa;
    return e;
}

EventoDuelo construir(int id, Casa casa) {
    EventoDuelo e = de_tipo(T::construir, id);
    e.casa = casa;
    return e;
}

// The list is moved into the event, which then owns it.
EventoDuelo barreira(int id, std::vector<Casa> casas) {
    EventoDuelo e = de_tipo(T::barreira, id);
    e.casas = std::move(casas);
    return e;
}

EventoDuelo surgir(int id) {
    return de_tipo(T::surgir, id);
}

EventoDuelo invocar(int id, Casa casa, int terreno) {
    EventoDuelo e = de_tipo(T::invocar, id);
    e.casa = casa;
    e.terreno = terreno;
    return e;
}

EventoDuelo enraizar(int id, std::vector<Casa> casas) {
    EventoDuelo e = de_tipo(T::enraizar, id);
    e.casas = std::move(casas);
    return e;
}

// Inside the body, obra means the parameter, not this function. A value of 0 is followed by
// barreira_pronta or flecha_pronta for the same piece.
EventoDuelo obra(int id, int obra) {
    EventoDuelo e = de_tipo(T::obra, id);
    e.obra = obra;
    return e;
}

EventoDuelo barreira_pronta(int id) {
    return de_tipo(T::barreira_pronta, id);
}
EventoDuelo flecha_pronta(int id) {
    return de_tipo(T::flecha_pronta, id);
}

EventoDuelo torre_acorda(int id, int dono) {
    EventoDuelo e = de_tipo(T::torre_acorda, id);
    e.dono = dono;
    return e;
}

EventoDuelo torre_danificada(int id, int dono) {
    EventoDuelo e = de_tipo(T::torre_danificada, id);
    e.dono = dono;
    return e;
}

// Built without an id, so that field stays at -1; dono names the side concerned.
EventoDuelo torre_sozinha(int dono) {
    EventoDuelo e = de_tipo(T::torre_sozinha);
    e.dono = dono;
    return e;
}

// Sent before the tower takes the damage, so it comes ahead of whatever the blow itself emits.
EventoDuelo desmorona(int id) {
    return de_tipo(T::desmorona, id);
}

EventoDuelo morte_subita(int id, bool primeira) {
    EventoDuelo e = de_tipo(T::morte_subita, id);
    e.primeira = primeira;
    return e;
}

// Carries no acting piece: the player and the card identify the play, and alvo_id names the piece
// aimed at.
EventoDuelo carta(int jogador, std::string_view carta, int alvo_id, Casa casa) {
    EventoDuelo e = de_tipo(T::carta);
    e.jogador = jogador;
    e.carta = carta;
    e.alvo_id = alvo_id;
    e.casa = casa;
    return e;
}

EventoDuelo msg(std::string texto) {
    EventoDuelo e = de_tipo(T::msg);
    e.texto = std::move(texto);
    return e;
}

// pedras and florestas have the same type, so swapping them compiles and would exchange the two
// terrains in the JSON.
EventoDuelo retroceder(int jogador, std::vector<ResumoPeca> pecas, std::vector<Casa> pedras,
                       std::vector<Casa> florestas) {
    EventoDuelo e = de_tipo(T::retroceder);
    e.jogador = jogador;
    e.pecas = std::move(pecas);
    e.pedras = std::move(pedras);
    e.florestas = std::move(florestas);
    return e;
}

EventoDuelo reabastecer(int jogador) {
    EventoDuelo e = de_tipo(T::reabastecer);
    e.jogador = jogador;
    return e;
}

EventoDuelo turno(int jogador) {
    EventoDuelo e = de_tipo(T::turno);
    e.jogador = jogador;
    return e;
}

// Sent for every accepted time-out, before it is known whether the side merely loses its turn or
// the whole duel.
EventoDuelo tempo(int jogador) {
    EventoDuelo e = de_tipo(T::tempo);
    e.jogador = jogador;
    return e;
}

EventoDuelo fim(int vencedor) {
    EventoDuelo e = de_tipo(T::fim);
    e.vencedor = vencedor;
    return e;
}

}  // namespace evento
