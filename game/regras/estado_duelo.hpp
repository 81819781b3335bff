#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/pcg32.hpp"
#include "game/regras/ajustes.hpp"
#include "game/regras/bioma.hpp"
#include "game/regras/casa.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/evento_duelo.hpp"
#include "game/regras/linha_log.hpp"
#include "game/regras/lista_fixa.hpp"
#include "game/regras/passo_ia.hpp"
#include "game/regras/peca_duelo.hpp"

// The phase of a turn.
enum class Fase : uint8_t { carta, alvo, casa, acao };
std::string_view nome_fase(Fase f);

// A hand: card indices (DadosDuelo::CARTAS), distinct, in hand order.
using Mao = ListaFixa<int8_t, DadosDuelo::NCARTAS>;

// One side's card stock: copies left per card. A card may also have no entry
// at all, which differs from an entry of 0 only in the state hash.
class Estoque {
public:
    Estoque() { n_.fill(-1); }
    int copias(int carta) const { return valida(carta) && n_[idx(carta)] > 0 ? n_[idx(carta)] : 0; }
    bool tem(int carta) const { return valida(carta) && n_[idx(carta)] >= 0; }
    void definir(int carta, int n) {
        if (valida(carta)) n_[idx(carta)] = n < 0 ? 0 : n;
    }
    void remover(int carta) {
        if (valida(carta)) n_[idx(carta)] = -1;
    }
    void zerar() {
        for (int& v : n_)
            if (v > 0) v = 0;
    }
    void limpar() { n_.fill(-1); }
    // Every card of QTY with its copies in those tables.
    static Estoque de_qty(const Ajustes& aj);
    bool operator==(const Estoque&) const = default;

private:
    static bool valida(int c) { return c >= 0 && c < DadosDuelo::NCARTAS; }
    static size_t idx(int c) { return static_cast<size_t>(c); }
    std::array<int, DadosDuelo::NCARTAS> n_;
};

// Where setup places one piece.
struct Colocacao {
    char t;
    int o, x, y;
    bool operator==(const Colocacao&) const = default;
};

// The board of one side before its latest action or card, for the undo card.
struct Antes {
    std::vector<PecaDuelo> pecas;
    Mapa mapa{};
    std::array<bool, 2> emergencia{};
    std::array<bool, 2> sozinha{};
};

// Two cells of a barrier, in the order they are raised.
using ParCasas = std::array<Casa, 2>;

// A log entry held back until the entry of the step that caused it is written.
struct LinhaPendente {
    std::string texto;  // plain text, for an entry without keys
    int jogador = 0;
    TipoLog tipo = TipoLog::torre;
    FrasesLog frases;   // the entry's sentences with their keys
};

// The whole duel as one value: terrain, pieces, the side to act and its
// phase, hands and stocks, undo snapshots, the result, the log, the event
// queue and the one seeded generator. Every rule is an operation on it; a
// refused operation answers false and leaves it untouched. Copying it (see
// clonar) copies everything but the event queue and allocates once, for the
// pieces: the biome, the log entries, the undo snapshots and the rule
// tables are shared, never changed.
//
// Rule operations keep pointers to pieces only while no piece is added:
// adicionar_peca may move the piece list.
struct EstadoDuelo {
    static constexpr int NCASAS = DadosDuelo::W * DadosDuelo::H;
    static constexpr std::array<int, 5> ORDEM_X{2, 1, 3, 0, 4};

    std::vector<PecaDuelo> pecas;  // creation order, the dead included: the order of every scan
    Mapa mapa{};
    std::shared_ptr<const Bioma> bioma;  // none on an empty board
    std::string_view nome_mapa;          // a text key of static storage
    int turno = 0;
    int acoes = DadosDuelo::ACOES;
    int pendente = -1;  // the piece that moved and may still attack
    int fim = -1;       // -1 running, 0 or 1 the winner, 2 a draw
    Fase fase = Fase::carta;
    Mao mao;
    std::array<Estoque, 2> estoque;
    int carta_alvo = -1;  // card index waiting for its target or cell
    int carta_peca = -1;  // piece chosen for a card that still needs a cell
    bool contra_ia = false;
    ListaLog log;
    int rodada = 0;
    std::array<bool, 2> emergencia{};
    std::array<int, 2> cartas_extra{};
    bool sem_cartas = false;
    int morte_subita = 0;
    std::array<int, 2> estouros{};
    std::string fim_por;  // "", "tempo" or "desistiu"
    FilaEventos eventos;
    base::Pcg32 rng;
    int _prox_id = 1;
    bool _fim_emitido = false;
    int _log_n = 0;
    std::vector<LinhaPendente> _log_pend;
    std::array<bool, 2> _sozinha{};
    Mapa _cand{};
    std::array<std::shared_ptr<const Antes>, 2> _antes;
    // The rule tables this duel is played under, taken when it was made.
    std::shared_ptr<const Ajustes> ajustes = Ajustes::atual();

    // Making and copying
    static EstadoDuelo novo(std::string_view deck0, std::string_view deck1, bool contra_ia_, int64_t semente = -1,
                            int bioma_anterior = -1, std::span<const int> biomas = {},
                            std::array<std::string_view, 2> formas = {"", ""},
                            std::shared_ptr<const Ajustes> ajustes_ = nullptr);  // none: the tables in force
    static EstadoDuelo vazio(int64_t semente = 1);
    EstadoDuelo clonar() const { return *this; }
    void dar_vantagem(int o, int vida, int cartas);
    // The deck a duel is set up with: deck classes only, at most NP pieces.
    static std::string deck_de_partida(std::string_view deck);
    static std::vector<Colocacao> posicionar(std::string_view deck, int o, std::string_view forma = "");
    static bool mapa_ok(const Mapa& m);
    static double nota_mapa(const Mapa& m);
    void _gerar_mapa();
    std::string_view _candidato(int k);  // builds into _cand, answers its name

    // Pieces
    PecaDuelo& adicionar_peca(char t, int o, int x, int y);
    PecaDuelo* peca_em(int x, int y);
    const PecaDuelo* peca_em(int x, int y) const;
    PecaDuelo* peca_por_id(int id);
    const PecaDuelo* peca_por_id(int id) const;
    PecaDuelo* torre(int o);
    const PecaDuelo* torre(int o) const;
    PecaDuelo* peca_pendente() { return peca_por_id(pendente); }
    // The terrain code of a cell; -1 off the board.
    int terreno(int x, int y) const;
    static bool dentro(int x, int y) { return x >= 0 && x < DadosDuelo::W && y >= 0 && y < DadosDuelo::H; }
    static int cheb(const PecaDuelo& a, const PecaDuelo& b) { return ::cheb(a.casa(), b.casa()); }
    std::vector<PecaDuelo*> personagens(int o);
    bool tem_personagens(int o) const;

    // Events and the log
    void _emitir(EventoDuelo e) { eventos.push_back(std::move(e)); }
    // An entry as plain text, or as sentences kept with their keys.
    void _registrar(std::string texto, int jogador, TipoLog tipo);
    void _registrar(FrasesLog frases, int jogador, TipoLog tipo);
    void _adiar(std::string texto, int jogador, TipoLog tipo);
    void _adiar(FrasesLog frases, int jogador, TipoLog tipo);
    void _registrar_pendente(LinhaPendente l);
    void _soltar_pendentes();
    // The sentence f, followed by the fall sentence of q when it died.
    static FrasesLog _caiu(TextoLog f, const PecaDuelo& q);

    // Hits, undo snapshots and the end
    int reducao(const PecaDuelo& q, int d) const;
    void _golpe(PecaDuelo* q, int d);
    void _perder_vida(PecaDuelo* k, int n);
    void prender(PecaDuelo* q, int turnos);
    std::vector<PecaDuelo*> _inimigos_ao_lado(Casa centro, int o, const PecaDuelo* excluir);
    void _guardar_antes();
    bool tem_o_que_desfazer(int o) const;
    void _checar();
    void _encerrar(int vencedor, std::string_view por);

    // Hands
    void comprar_cartas(int o);
    bool carta_disponivel(int carta, int o) const;
    bool carta_disponivel(std::string_view id, int o) const {
        return carta_disponivel(DadosDuelo::indice_carta(id), o);
    }
    std::vector<Casa> casas_carta(int carta, int o) const;
    std::vector<Casa> casas_carta(std::string_view id, int o) const {
        return casas_carta(DadosDuelo::indice_carta(id), o);
    }
    std::vector<int> _sorteaveis(int o) const;
    void _reabastecer(int o);

    // Turn cycle
    void _iniciar_turno();
    bool passar_turno();
    bool tempo_esgotado();
    bool desistir(int o);
    PecaDuelo* alvo_da_torre(const PecaDuelo& k);
    PecaDuelo* alvo_da_flecha(const PecaDuelo& f);
    // Ends an action: its log entry for the side to act, then its
    // counter-attack entries, then the held ones; then _consumir.
    void _gastar(FrasesLog frases, TipoLog tipo, std::vector<LinhaPendente> contra = {});
    void _consumir();
    void _preparar_pecas();
    void _efeitos_do_comeco();
    void _turno_da_torre();
    void _flechas_do_comeco();
    void _templos_curam();
    void _morte_subita();
    bool em_morte_subita() const { return morte_subita > 0 && rodada >= morte_subita; }

    // Reach. The queries change nothing; a missing (null) or dead piece has
    // no moves, targets or cells.
    std::vector<Casa> deslocamentos(const PecaDuelo& p) const;  // offsets, unbounded by the board
    std::vector<Casa> movimentos(const PecaDuelo* p) const;
    static bool anda_neste_turno(const PecaDuelo& p);
    // q need not belong to the state (the reach diagram passes a probe).
    bool alcanca(const PecaDuelo& p, const PecaDuelo& q) const;
    std::vector<PecaDuelo*> alvos(const PecaDuelo* p);
    std::vector<const PecaDuelo*> alvos(const PecaDuelo* p) const;
    int dano_de(const PecaDuelo& p, const PecaDuelo& q) const;
    std::vector<Casa> pedras_quebraveis(const PecaDuelo* p) const;
    int torres_do_construtor(const PecaDuelo* p) const;
    std::vector<Casa> casas_construir(const PecaDuelo* p) const;
    int barreira_do_golem(const PecaDuelo* p) const;
    std::vector<ParCasas> pares_barreira(const PecaDuelo* p) const;
    std::vector<Casa> casas_barreira(const PecaDuelo* p) const;
    std::vector<PecaDuelo*> pecas_enraizar(const PecaDuelo* p);
    std::vector<const PecaDuelo*> pecas_enraizar(const PecaDuelo* p) const;
    bool pode_enraizar(const PecaDuelo* p) const;

    // Piece actions: true when applied, false when refused with the state
    // untouched. A piece must be one of this state's own (else it counts as
    // missing).
    bool mover(PecaDuelo* p, Casa casa);
    bool agir(PecaDuelo* p, PecaDuelo* q);
    bool nao_atacar();
    bool quebrar(PecaDuelo* p, Casa casa);
    bool construir(PecaDuelo* p, Casa casa);
    bool erguer_barreira(PecaDuelo* p, Casa a, Casa b);
    bool enraizar(PecaDuelo* p);
    // One step of the computer's plan.
    bool aplicar_jogada(const PassoIA& j);

    // Cards. Cards go by their index in DadosDuelo::CARTAS; every operation
    // also takes the card id, and an unknown id is refused like a card not in
    // the hand.
    static bool alvo_valido_tipo(char g, const PecaDuelo& p, int o);
    bool alvo_valido_carta(int carta, const PecaDuelo* p) const;
    bool alvo_valido_carta(std::string_view id, const PecaDuelo* p) const {
        return alvo_valido_carta(DadosDuelo::indice_carta(id), p);
    }
    Casa casa_vendaval(const PecaDuelo* p) const;
    bool carta_tem_alvo(int carta) const;
    bool carta_tem_alvo(std::string_view id) const { return carta_tem_alvo(DadosDuelo::indice_carta(id)); }
    static bool alvo_e_casa(char g);
    static bool carta_pede_casa(int carta);
    static bool carta_pede_casa(std::string_view id) { return carta_pede_casa(DadosDuelo::indice_carta(id)); }
    // The interactive play, one step each.
    void escolher_carta(int carta);
    void escolher_carta(std::string_view id) { escolher_carta(DadosDuelo::indice_carta(id)); }
    bool jogar_carta_em(PecaDuelo* p);
    bool jogar_carta_na_casa(Casa casa);
    // The play in one call.
    bool jogar_carta(int carta, PecaDuelo* alvo = nullptr, Casa casa = SEM_CASA);
    bool jogar_carta(std::string_view id, PecaDuelo* alvo = nullptr, Casa casa = SEM_CASA) {
        return jogar_carta(DadosDuelo::indice_carta(id), alvo, casa);
    }
    // Only the effect of a card for side o: no stock, hand, phase, snapshot,
    // card event, log entry or end check. The computer weighs cards this way.
    void aplicar_efeito_carta(int carta, int o, PecaDuelo* t, Casa casa = SEM_CASA);
    void aplicar_efeito_carta(std::string_view id, int o, PecaDuelo* t, Casa casa = SEM_CASA) {
        aplicar_efeito_carta(DadosDuelo::indice_carta(id), o, t, casa);
    }
    static int dano_sacrificio(const PecaDuelo& p, const Ajustes& aj);
    static int dano_sacrificio(const PecaDuelo& p) { return dano_sacrificio(p, *Ajustes::atual()); }

    using EfeitoCarta = void (EstadoDuelo::*)(int o, PecaDuelo* t, Casa casa);
    // The effect of every card, by card index.
    static const std::array<EfeitoCarta, DadosDuelo::NCARTAS> EFEITOS_CARTA;
    void _jogar(int carta, PecaDuelo* t, Casa casa);
    void _retroceder(int o);
    void _carta_furia(int o, PecaDuelo* t, Casa casa);
    void _carta_sacrificio(int o, PecaDuelo* t, Casa casa);
    void _carta_escudo(int o, PecaDuelo* t, Casa casa);
    void _carta_cura(int o, PecaDuelo* t, Casa casa);
    void _carta_raio(int o, PecaDuelo* t, Casa casa);
    void _carta_extra(int o, PecaDuelo* t, Casa casa);
    void _carta_grito(int o, PecaDuelo* t, Casa casa);
    void _carta_muro(int o, PecaDuelo* t, Casa casa);
    void _carta_convocar(int o, PecaDuelo* t, Casa casa);
    void _carta_catapulta(int o, PecaDuelo* t, Casa casa);
    void _carta_chuva(int o, PecaDuelo* t, Casa casa);
    void _carta_armadura(int o, PecaDuelo* t, Casa casa);
    void _carta_fraqueza(int o, PecaDuelo* t, Casa casa);
    void _carta_cerco(int o, PecaDuelo* t, Casa casa);
    void _carta_reforco(int o, PecaDuelo* t, Casa casa);
    void _carta_formacao(int o, PecaDuelo* t, Casa casa);
    void _carta_dreno(int o, PecaDuelo* t, Casa casa);
    void _carta_executar(int o, PecaDuelo* t, Casa casa);
    void _carta_ressuscitar(int o, PecaDuelo* t, Casa casa);
    void _carta_gelo(int o, PecaDuelo* t, Casa casa);
    void _carta_teleporte(int o, PecaDuelo* t, Casa casa);
    void _carta_templo(int o, PecaDuelo* t, Casa casa);
    void _carta_retroceder(int o, PecaDuelo* t, Casa casa);
    void _carta_vendaval(int o, PecaDuelo* t, Casa casa);
    void _carta_protecao(int o, PecaDuelo* t, Casa casa);
    void _carta_raizes(int o, PecaDuelo* t, Casa casa);
    void _carta_maldicao(int o, PecaDuelo* t, Casa casa);
    void _carta_golem(int o, PecaDuelo* t, Casa casa);
    void _carta_kayma(int o, PecaDuelo* t, Casa casa);
    void _carta_emergencia(int o, PecaDuelo* t, Casa casa);

private:
    PecaDuelo* _mais_perto(const PecaDuelo& atirador, int alcance);
    // The state's own piece behind a pointer, or null for a piece of another state.
    PecaDuelo* _propria(const PecaDuelo* p);
    bool _pode_agir(const PecaDuelo* p) const;  // the refusals common to the actions
};
