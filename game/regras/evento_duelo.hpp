#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/regras/casa.hpp"

namespace base {
using Json = nlohmann::ordered_json;
}

struct PecaDuelo;

// The 40 kinds of rule event, named as their "tipo".
enum class TipoEvento : uint8_t {
    mover,
    teleporte,
    empurrar,
    pode_atacar,
    contra_ataque,
    ataque,
    dano,
    morte,
    cura,
    converter,
    buff,
    congelar,
    descongelar,
    prender,
    soltar,
    proteger,
    desproteger,
    amaldicoar,
    maldicao,
    quebrar,
    construir,
    barreira,
    surgir,
    invocar,
    enraizar,
    obra,
    barreira_pronta,
    flecha_pronta,
    torre_acorda,
    torre_danificada,
    torre_sozinha,
    desmorona,
    morte_subita,
    carta,
    msg,
    retroceder,
    reabastecer,
    turno,
    tempo,
    fim,
};
inline constexpr int N_TIPOS_EVENTO = 40;
std::string_view nome_evento(TipoEvento t);

// A piece as the undo card's event sums it up.
struct ResumoPeca {
    int id = 0;
    char t = 0;
    int o = 0;
    Casa casa;
    int hp = 0, mx = 0, sh = 0, ab = 0, congelada = 0, obra = 0, presa = 0, protegida = 0, maldicao = 0, recarga = 0;

    static ResumoPeca de(const PecaDuelo& p);
};

// One rule event: what an operation did, in order, for the animator. Only
// the fields of its kind mean anything (see para_json); the rest keep their
// defaults. Made through the functions of namespace evento below.
struct EventoDuelo {
    TipoEvento tipo = TipoEvento::msg;
    int id = -1;
    int alvo_id = -1;
    char classe = 0;  // ataque: the source's class ("T", "F", "L", "K")
    Casa de, para, casa;
    int valor = 0;                        // dano: life lost; cura: life regained
    int escudo = 0;                       // dano: shield spent
    int vida = 0;                         // dano: life afterwards
    int templo = -1;                      // cura: the temple that healed the tower, -1 for none
    bool torre = false;                   // morte: a main tower died
    bool primeira = false;                // morte_subita: in its first two half-turns
    int dono = -1;                        // converter, torre_acorda, torre_danificada, torre_sozinha
    int jogador = -1;                     // carta, turno, reabastecer, tempo, retroceder
    int turnos = 0;                       // prender, amaldicoar: the count now
    int restam = 0;                       // maldicao
    int obra = 0;                         // obra: turns left
    int terreno = 0;                      // invocar: the cell's terrain before
    int vencedor = -1;                    // fim
    std::string_view carta;               // carta: the card id
    std::string texto;                    // buff, msg: ready to show
    std::vector<Casa> casas;              // barreira, enraizar
    std::vector<Casa> pedras, florestas;  // retroceder
    std::vector<ResumoPeca> pecas;        // retroceder

    // {"tipo": ..., and the fields of the kind}; cells as [x, y].
    base::Json para_json() const;
};

// One constructor per kind, with the fields of that kind.
namespace evento {
EventoDuelo mover(int id, Casa de, Casa para);
EventoDuelo teleporte(int id, Casa de, Casa para);
EventoDuelo empurrar(int id, Casa de, Casa para);
EventoDuelo pode_atacar(int id);
EventoDuelo contra_ataque(int id, int alvo_id);
EventoDuelo ataque(int id, int alvo_id, char classe, Casa de, Casa para);
EventoDuelo dano(int id, int valor, int escudo, int vida);
EventoDuelo morte(int id, bool torre);
EventoDuelo cura(int id, int valor, int templo = -1);
EventoDuelo converter(int id, int dono);
EventoDuelo buff(int id, std::string texto);
EventoDuelo congelar(int id);
EventoDuelo descongelar(int id);
EventoDuelo prender(int id, int turnos);
EventoDuelo soltar(int id);
EventoDuelo proteger(int id);
EventoDuelo desproteger(int id);
EventoDuelo amaldicoar(int id, int turnos);
EventoDuelo maldicao(int id, int restam);
EventoDuelo quebrar(int id, Casa casa);
EventoDuelo construir(int id, Casa casa);
EventoDuelo barreira(int id, std::vector<Casa> casas);
EventoDuelo surgir(int id);
EventoDuelo invocar(int id, Casa casa, int terreno);
EventoDuelo enraizar(int id, std::vector<Casa> casas);
EventoDuelo obra(int id, int obra);
EventoDuelo barreira_pronta(int id);
EventoDuelo flecha_pronta(int id);
EventoDuelo torre_acorda(int id, int dono);
EventoDuelo torre_danificada(int id, int dono);
EventoDuelo torre_sozinha(int dono);
EventoDuelo desmorona(int id);
EventoDuelo morte_subita(int id, bool primeira);
EventoDuelo carta(int jogador, std::string_view carta, int alvo_id, Casa casa);
EventoDuelo msg(std::string texto);
EventoDuelo retroceder(int jogador, std::vector<ResumoPeca> pecas, std::vector<Casa> pedras,
                       std::vector<Casa> florestas);
EventoDuelo reabastecer(int jogador);
EventoDuelo turno(int jogador);
EventoDuelo tempo(int jogador);
EventoDuelo fim(int vencedor);
}  // namespace evento

// The queue of events not yet consumed, oldest first. A copy of the queue
// starts empty: copying a duel state copies everything but its events.
class FilaEventos {
public:
    FilaEventos() = default;
    FilaEventos(const FilaEventos&) {}
    FilaEventos& operator=(const FilaEventos&) {
        clear();
        return *this;
    }
    FilaEventos(FilaEventos&& o) noexcept : v_(std::move(o.v_)), cabeca_(o.cabeca_) { o.clear(); }
    FilaEventos& operator=(FilaEventos&& o) noexcept {
        v_ = std::move(o.v_);
        cabeca_ = o.cabeca_;
        o.clear();
        return *this;
    }

    void push_back(EventoDuelo e) { v_.push_back(std::move(e)); }
    size_t size() const { return v_.size() - cabeca_; }
    bool empty() const { return size() == 0; }
    const EventoDuelo& front() const { return v_[cabeca_]; }
    const EventoDuelo& back() const { return v_.back(); }
    const EventoDuelo& operator[](size_t i) const { return v_[cabeca_ + i]; }
    const EventoDuelo* begin() const { return v_.data() + cabeca_; }
    const EventoDuelo* end() const { return v_.data() + v_.size(); }
    // Takes the oldest event out.
    EventoDuelo pop_front();
    void clear() {
        v_.clear();
        cabeca_ = 0;
    }

private:
    std::vector<EventoDuelo> v_;
    size_t cabeca_ = 0;
};
