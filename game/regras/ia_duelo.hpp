#pragma once
#include <array>
#include <cassert>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/pcg32.hpp"
#include "base/relogio.hpp"
#include "game/regras/ajustes.hpp"
#include "game/regras/casa.hpp"
#include "game/regras/escolha_carta.hpp"
#include "game/regras/info_plano.hpp"
#include "game/regras/lista_fixa.hpp"
#include "game/regras/nivel_ia.hpp"
#include "game/regras/passo_ia.hpp"

struct EstadoDuelo;
struct PecaDuelo;

// What the caller lends the computer: the clock of its deadlines and the
// generator of its noise. The game passes neither (the real clock, and a
// generator seeded from entropy for each call); tests pass a virtual clock
// and a seeded generator, so a search runs exactly alike every time.
struct RecursosIA {
    const base::Relogio* relogio = nullptr;
    base::Pcg32* ruido = nullptr;
};

// The computer opponent. Its operations are static and run on the match
// driver's worker thread over a copy of the duel state: the card choice
// first, then the plan of the turn's actions. Each plan creates one instance,
// a compact model of the duel (flat arrays per slot, a terrain copy, an
// occupancy grid) that makes and unmakes moves with records on fixed stacks
// allocated once, so a search allocates nothing per node. Nothing is kept
// from one call to the next.
//
// The model reproduces the piece actions and the start of a turn as far as
// the search needs them; cards, the choice of declining an attack below the
// root, sudden death, barriers under works and the guardian's and golem's
// powers stay outside it (the powers are weighed on the state after the
// search).
class IADuelo {
public:
    // Class indices of the model, in this order.
    static constexpr std::string_view CLASSES = "TGLACMSBXPDVERNZYQOFJWU";
    static constexpr int NC = 23;
    static constexpr int CT = 0, CL = 2, CM = 5, CS = 6, CP = 9, CV = 11, CE = 12, CR = 13, CN = 14, CY = 16,
                         CQ = 17, CCO = 18, CF = 19, CJ = 20, CW = 21, CU = 22;

    // Attack kinds.
    static constexpr int K_NADA = 0, K_ADJ = 1, K_LANCA = 2, K_ARCO = 3, K_MAGO = 4, K_DRAGAO = 5, K_BALAO = 6,
                         K_MONGE = 7, K_CURA = 8;

    // Move codes: target in bits 0-5, acting slot in bits 6-11, bit 12 set
    // for an action. A line code may add a follow-up attack on the slot in
    // bits 14-19, or the declined attack.
    static constexpr int BITS_JOGADA = 13;
    static constexpr int MASCARA_JOGADA = 8191;
    static constexpr int ACAO = 4096;
    static constexpr int QUEBRA = 52;    // + the ORT direction
    static constexpr int CONSTROI = 56;  // + the VIZ8 direction
    static constexpr int MAX_SLOTS = QUEBRA - 1;
    static constexpr int SEGUE_ATAQUE = 8192;
    static constexpr int SEGUE_RECUSA = 1048576;
    static constexpr std::array<Casa, 4> ORT{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    static constexpr std::array<Casa, 8> VIZ8{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

    // Search
    static constexpr double INF = 1000000000.0;
    static constexpr double VITORIA = 100000.0;
    static constexpr int PROF_MAX = 5;
    static constexpr int FEIXE_RAIZ = 12;
    static constexpr int FEIXE_RAIZ_2 = 5;
    static constexpr double SOZINHA = 150.0;
    static constexpr double VALOR_TORRE = 40.0;
    static constexpr double VALOR_BONUS = 3.0;
    static constexpr double PESO_DISTANCIA = 0.4;
    static constexpr int64_t NOTA_BASE = 50000;
    static constexpr int NOTA_DESLOCA = 26;
    static constexpr double NOTA_RAIZ = 4.0;
    static constexpr double NOTA_BARREIRA = 2;
    static constexpr bool mover_atacar = true;  // a move is followed by its attack
    static constexpr int UNDO_MAX = 8192;
    static constexpr int PILHA_MAX = 4096;
    // Actions of one turn the root plans; a turn never holds more than two
    // (one card per turn grants one more), and the bound keeps the stacks in room.
    static constexpr int ACOES_MAX = 4;

    // Card choice
    static constexpr int CARTAS_BUSCA = 4;
    static constexpr double BONUS_DERRUBAR = 3.0;
    static constexpr double BONUS_RAIZ = 3.0;
    static constexpr double DERRUBA_TORRE = 1000000.0;  // a play that destroys the enemy tower
    static constexpr int MS_MIN_CARTA = 50;             // least budget of a searched candidate

    // Levels, weakest first.
    static const std::array<NivelIA, 4> NIVEIS;
    static constexpr int NIVEL_PADRAO = 1;
    static const NivelIA& nivel(int i);  // the default level for an index out of range
    // The demo match behind the main menu: its budget, and the one while the
    // online lobby covers it.
    static constexpr int DEMO_MS = 350;
    static constexpr int DEMO_MS_COBERTA = 80;

    // The plan of the side to move for the rest of its action phase, within
    // limite_ms (iteration 1 always completes). cancelar, when given, is read
    // with the clock; once it holds true the search winds down and answers
    // what it has. A negative feixe counts as 0.
    static std::vector<PassoIA> planejar(const EstadoDuelo& e, int limite_ms, int prof_max = PROF_MAX,
                                         double folga = 0.0, const std::atomic<bool>* cancelar = nullptr,
                                         int feixe = 0, const RecursosIA& r = {});
    static InfoPlano planejar_info(const EstadoDuelo& e, int limite_ms, int prof_max = PROF_MAX, double folga = 0.0,
                                   const std::atomic<bool>* cancelar = nullptr, int feixe = 0,
                                   const RecursosIA& r = {});

    // The card of the side to move (phase "carta"): the best play by a
    // one-ply evaluation with noise of +-folga, or by searching the action
    // phase after the best CARTAS_BUSCA plays within limite_ms in all.
    static EscolhaCarta escolher_carta(const EstadoDuelo& e, double folga = 0.0, const RecursosIA& r = {});
    static EscolhaCarta escolher_carta_busca(const EstadoDuelo& e, int limite_ms, int prof_max = PROF_MAX,
                                             int feixe = 0, const std::atomic<bool>* cancelar = nullptr,
                                             const RecursosIA& r = {});
    // The worth of a duel state for side s.
    static double avaliar(const EstadoDuelo& e, int s);

    // The model. One instance serves one search, on one thread.
    explicit IADuelo(std::shared_ptr<const Ajustes> aj);

    bool _carregar(const EstadoDuelo& e);
    void _aplicar(int code);
    void _desfazer(int marca);
    void _turno_torre(int s);
    bool _pode_alvo(int i, int j) const;
    int _dano(int i, int j) const;
    int _red(int r, int d) const;
    void _hd(int r, int d);
    bool _wp(int s) const;
    int _cheb(int a, int b) const;
    PassoIA _jogada(int code) const;

    // The search over the model.
    int _gerar(int s, int bw, int base);
    int _inserir(int base, int n, int bw, int64_t chave);
    int _nota_ataque(int i, int j, int dmg) const;
    int _melhor_alvo(int i) const;
    void _seguir_ataque(int code);
    double _ev(int s) const;
    bool _terminal(int s, int d, double& valor) const;
    double _nm(int s, int d, double alfa, double beta);
    double _nm_corpo(int s, int d, double alfa, double beta);
    void _raiz(int n, int acts, int s, int prof);
    void _ramo_raiz(int code, int n, int acts, int s, int prof);
    void _valorar_linha(int s, int prof);
    bool _relogio_vencido() const;
    static int _feixe_seguro(int feixe, int acts, int prof_max);

    // Special powers, weighed on the state itself.
    static bool _poder(const EstadoDuelo& e, int s, PassoIA& passo);

    // The card choice.
    static double _valor_personagem(double vida, double valor, int ab, int sh);
    static double _valor_status(const EstadoDuelo& e, const PecaDuelo& p);
    static double _ganho_ataque(const EstadoDuelo& e, const PecaDuelo& p);
    static std::vector<CartaCandidata> _cartas_candidatas(const EstadoDuelo& e, double folga, base::Pcg32* ruido);
    static bool _carta_de_casa(const EstadoDuelo& e, int carta, int s, CartaCandidata& c);
    static bool _carta_invocar(const EstadoDuelo& e, int carta, int s, CartaCandidata& c);
    static EscolhaCarta _carta_ou_reserva(const EstadoDuelo& e, const CartaCandidata* c);

    // One undo record: kind, slot and three values.
    struct Registro {
        int32_t tipo, slot, a, b, c;
    };
    struct Passo {
        int8_t dx, dy;
    };
    using Passos = ListaFixa<Passo, 24>;
    using Slots = std::array<int32_t, MAX_SLOTS>;
    using Linha = ListaFixa<int32_t, ACOES_MAX>;

    // Class tables, from the rule tables the instance was made with.
    std::shared_ptr<const Ajustes> _aj;
    std::array<int, NC> _base{};
    std::array<int, NC> _tb{};
    std::array<std::array<int, NC>, NC> _cb{};
    std::array<double, NC> _val{};
    std::array<int, NC> _kind{};
    std::array<bool, NC> _pers{};  // characters: every class but T, Q, F and U
    std::array<Passos, NC> _mv{};
    std::array<Passos, NC> _agua{};

    // Slots: the living pieces of the state in list order, then one spare
    // arrow tower per builder that may still build.
    int _n = 0;
    Slots _t{}, _o{}, _x{}, _y{}, _hp{}, _mx{}, _ab{}, _sh{}, _hv{}, _mvd{}, _id{}, _fl{}, _cg{}, _pr{}, _pt{},
        _md{}, _ob{}, _fe{}, _vaga{};
    Mapa _mapa{};
    std::array<int8_t, 55> _occ{};  // slot + 1 of the living piece on the cell, 0 when empty
    int _tw0 = -1, _tw1 = -1;

    std::vector<Registro> _und;
    int _und_top = 0;
    std::vector<int64_t> _pilha;
    int _pilha_top = 0;
    std::array<int8_t, MAX_SLOTS> _cand{};

    // Search state of one call.
    const base::Relogio* _relogio = nullptr;
    int64_t _prazo = 0;
    int64_t _nos = 0;
    bool _estourou = false;
    double _best = -INF;
    double _best_real = -INF;  // the best line's value without its noise
    Linha _seq, _cur;
    int _primeira_ant = -1;
    double _folga = 0.0;
    int _feixe = 0;
    const std::atomic<bool>* _cancelar = nullptr;
    base::Pcg32* _ruido = nullptr;
    base::Pcg32 _rng;

    int _torre_de(int s) const { return s == 0 ? _tw0 : _tw1; }
    int _casa(int i) const { return _y[static_cast<size_t>(i)] * 5 + _x[static_cast<size_t>(i)]; }
    // The deepest line of a search fits UNDO_MAX; checked in debug builds
    // only, so the search pays nothing for it in release.
    void _empilhar(int tipo, int slot, int a, int b = 0, int c = 0) {
        assert(_und_top < UNDO_MAX);
        _und[static_cast<size_t>(_und_top++)] = {tipo, slot, a, b, c};
    }
    int _mais_perto(int atirador, int alcance) const;
};
