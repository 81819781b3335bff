#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "base/pcg32.hpp"
#include "base/relogio.hpp"
#include "base/sinal.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/ui.hpp"
#include "game/regras/escolha_carta.hpp"

class HudDuelo;
class Partida;
class Rede;
namespace eng {
class Control;
}

// A search clock that jumps a second at every read: the computer at its
// weakest level does its first iteration only and answers at once.
class RelogioDeSaltos final : public base::Relogio {
public:
    int64_t ms() const override { return leituras_++ * 1000; }
    int64_t unix_s() const override { return 0; }

private:
    mutable int64_t leituras_ = 0;
};

// One in-process player of the soak, as the game runs it: a scene tree of
// its own with an interface, the connection node "Rede" on a real loopback
// WebSocket, and for each start record a fresh HUD and match controller
// with its lockstep, wired as the navigator wires them. The computer picks
// its moves, one per frame, through the controller's own road.
class JogadorCarga {
public:
    JogadorCarga(const std::string& servidor, const std::string& pasta, eng::Fonts& fontes, eng::Images& imagens,
                 uint64_t semente);
    ~JogadorCarga();

    // The player that is stepping or calling its node right now: its sockets count for it.
    static inline JogadorCarga* atual = nullptr;

    void criar_sala(const base::Json& deck);
    void entrar_sala(const std::string& codigo, const base::Json& deck);
    void sair();

    // One frame of dt seconds: the tree steps, a start record that arrived
    // builds its match, and the computer moves when it is the local turn.
    void passo(double dt);

    Rede& rede() { return *rede_; }
    Partida* partida() const { return partida_; }
    bool em_passo() const;        // a match that is neither resyncing nor without network
    bool sem_tabuleiro() const;   // the match ended without a board (network lost, void)
    uint32_t hash() const;

    // What the soak counts.
    int inicios = 0;
    int64_t semente = -1;            // of the last start record
    int jogadas_enviadas = 0;        // "jogada" frames sent
    int voltas_pedidas = 0;          // "voltar" frames sent (resends and reconnections)
    int dessincronias = 0;           // resends the lockstep asked for
    int dessincronias_curadas = 0;   // ... answered by a fresh match
    int quedas = 0;                  // connection drops seen in a match
    int quedas_curadas = 0;          // ... ended by the match coming back
    std::vector<int64_t> curas_ms;   // from each desync or drop to its fresh match
    std::string codigo_sala;

private:
    void _montar(const base::Json& d);
    void _jogar();
    std::optional<base::Json> _escolher();
    int64_t _agora_ms() const;

    eng::SceneTree arvore_;
    eng::Ui ui_;
    base::PastaArmazem arquivos_;
    eng::Control* tela_ = nullptr;
    Rede* rede_ = nullptr;
    HudDuelo* hud_ = nullptr;
    Partida* partida_ = nullptr;
    std::optional<base::Json> inicio_novo_;
    base::ScopedConnections conexoes_;
    base::Pcg32 ruido_;
    RelogioDeSaltos relogio_ia_;
    std::optional<EscolhaCarta> carta_;
    bool era_sincronia_ = false;
    bool era_queda_ = false;
    int64_t pendente_desde_ = -1;
    bool jogando_ = false;
};
