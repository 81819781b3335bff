#pragma once
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/core/task.hpp"
#include "engine/core/worker.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/geometry.hpp"
#include "game/comum/opcoes_partida.hpp"
#include "game/comum/registros_partida.hpp"
#include "game/comum/skins_lado.hpp"
#include "game/regras/casa.hpp"
#include "game/regras/escolha_carta.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/regras/passo_ia.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"

namespace base {
class Armazem;
}
namespace eng {
struct InputEvent;
}  // namespace eng

class AnimadorEventos;
class Arena3D;
class GuiaPartida;
class HudDuelo;
class OnlinePartida;
class Peca3D;

// The match controller: one per match, made by the navigator with a fresh
// HUD (none for the demo behind the menu) and handed the one arena. It owns
// the duel state of every mode, turns the player's taps into moves, applies
// every move through JogadaOnline::aplicar, drains the rule events through
// the animator, keeps the piece views, the log and the HUD in step with the
// state and decides each next step (_proximo_passo). The computer thinks on
// one worker thread over a copy of the state; everything else runs on the
// main thread.
//
//   auto* p = raiz.add<Partida>("Partida");
//   p->arena = arena;
//   p->hud = hud;
//   p->iniciar(deck, true);
//
// Every chain that waits keeps _geracao and stops once it changed; _ocupado
// keeps input out while a move and its events play.
class Partida : public eng::Node, public OpcoesPartida {
public:
    static constexpr float ARRASTO = 22.0f;   // screen px a finger moves before a tap becomes a drag
    static constexpr float PINCA_MIN = 8.0f;  // fingers closer than this do not zoom
    static constexpr float ZOOM_RODA = 1.12f;
    static constexpr eng::Color COR_INSPECAO = eng::Color::rgba8(0xff, 0x9f, 0x43);
    static constexpr eng::Color COR_CARTA = eng::Color::rgba8(0xc7, 0x9b, 0xff);
    static constexpr double ESPERA_IA = 0.6;    // before the computer thinks, and per shown step
    static constexpr double ESPERA_DEMO = 2.5;  // from the demo's end to its restart
    static constexpr double CASH_ESPERA = 4.0;  // the first and second wait for the server's cash
    static constexpr double CASH_ESPERA_2 = 8.0;
    static constexpr float FAIXA_TOPO = 0.115f;
    static constexpr float FAIXA_BASE = 0.8f;
    static constexpr float FAIXA_INFO = 0.735f;
    static constexpr float FAIXA_MAO = 0.72f;

    // Texts and icons of the three powers, by power name.
    struct BotaoPoder {
        std::string_view poder, texto, icone;
    };
    static constexpr std::array<BotaoPoder, 3> BOTAO_PODER{{
        {"construir", "partida.construir_torre", "hammer"},
        {"barreira", "partida.erguer_barreira", "brick-wall"},
        {"enraizar", "partida.soltar_raizes", "sprout"},
    }};

    Partida();
    ~Partida() override;

    // Set by the creator before the controller enters the scene.
    Arena3D* arena = nullptr;
    HudDuelo* hud = nullptr;  // none for the demo
    bool demo = false;
    int ms_ia = 1500;  // the demo's think budget
    int nivel_ia = IADuelo::NIVEL_PADRAO;
    std::string treino;                                                // class letter of a piece training
    SkinsLado skin_treino;                                             // the trainee side's skins in a piece training
    bool so_verde = false;                                             // green biomes only
    bool teste_ranq = false;                                           // the ranked test match against the computer
    std::optional<std::pair<std::string, std::string>> treino_voltar;  // back button of the training: text key, icon
    // What tests lend the computer (a clock, a noise generator); the game lends none.
    RecursosIA recursos_ia;

    // Start roads. _comecar takes a ready state: every road ends there (and tests start from it).
    void _comecar(std::unique_ptr<EstadoDuelo> estado, bool tutorial, bool resumido = false);
    void iniciar(std::string_view deck, bool contra_ia, bool tutorial = false, std::string_view forma = "");
    void iniciar_online(const base::Json& d);

    // The HUD's notifications.
    void _on_carta(std::string_view id);
    void _on_passar();
    void _on_construir();
    void _mao_medida();
    void alternar_ajuda();
    void pular_tutorial();
    // The connection's notifications in an online match.
    void receber_jogada(int n, const base::Json& j, int64_t h, int srv = -1);
    void relogio(const base::Json& d);
    void oponente(std::string_view estado);
    void conexao(std::string_view estado);
    void erro_rede(std::string_view mensagem);
    void pontos_ranqueada(const DadosRanque& d);
    void _desistir();

    // Every touch, drag and wheel event the HUD did not take; answers
    // whether it was used. The controller of a match with a HUD installs it
    // as the interface's unhandled handler while it is in the scene.
    bool entrada(const eng::InputEvent& ev);
    void _tocar(eng::Vec2 ponto);
    void _tocar(Casa c);
    // What a point of the screen shows: a piece standing on the cell under
    // it (or that cell itself while a piece is selected), else the piece
    // whose model is drawn there (the nearest one), else the ground's cell.
    Casa _casa_sob(eng::Vec2 ponto) const;
    eng::Task<> _tocar_quando_parar(Casa c);

    // The match, read and set by the animator, the lockstep and the guides.
    std::unique_ptr<EstadoDuelo> e;
    std::string deck;
    bool contra_ia = false;
    bool online = false;
    int local = 0;
    std::array<std::string, 2> nicks;
    int _geracao = 0;
    bool _ocupado = false;
    bool _intro = false;
    int _sel = -1;   // id of the selected piece, -1 none
    int _insp = -1;  // id of the inspected piece, -1 none
    int _construindo = -1;
    Casa _barreira_a = SEM_CASA;
    int _log_visto = 0;
    int rodada_reabastecida = -1;
    int _bioma_anterior = -1;
    bool _ajuda = false;
    bool _e_tutorial = false;  // the match was started as the tutorial
    GuiaPartida* _guia = nullptr;
    int _fim_mostrado = -1;
    DadosRanque _pontos = base::Json::object();
    std::string _cash_origem;
    EstadoCash _cash_estado;
    Ganho _cash_ganho = base::Json::object();
    int _n_jogadas = 0;
    int _pronto_rodada = -1;
    base::Json _enfeites = base::Json::array();
    base::Json _skins_online = base::Json::array();
    AnimadorEventos* animador = nullptr;
    OnlinePartida* controle = nullptr;  // the lockstep, when one is built

    // The HUD's message line, kept so the guides and tests can read it.
    void mensagem(std::string_view t);
    const std::string& mensagem_atual() const { return _mensagem; }

    // The selected and inspected pieces of the state, or none.
    PecaDuelo* sel() const;
    PecaDuelo* insp() const;
    // The HUD while it exists.
    HudDuelo* _hud() const;

    // Offered to the companion objects and the guides.
    Peca3D* criar_peca_3d(int id, char t, int o, Casa casa, int hp, int mx);
    eng::Task<> _processar_eventos();
    void _proximo_passo();
    eng::Task<> _esperar(double s);
    void _limpar_destaques();
    std::string _quem() const;
    int _vida_torre(int o) const;
    EstadoTorre _estado_torre(int o) const;
    bool _do_outro(int j) const;
    bool _livre() const;
    void cash_tutorial();
    void cash_mostrar();
    bool _fazer(const Jogada& j);
    void _sincronizar(bool animar);
    void _atualizar_log();
    std::string _nome(int lado) const;

    // The computer's turn.
    eng::Task<> _turno_ia();
    // Touch, selection and highlights.
    void _pintar();
    std::string _poder(const PecaDuelo* p) const;
    std::vector<Casa> _casas_poder(const PecaDuelo* p) const;
    std::vector<Casa> _parceiras(const PecaDuelo* p, Casa c) const;
    // The end.
    void _mostrar_fim();
    eng::Task<> _fim_async();
    void _ensinar_ranqueada();
    // The piece panel and the coach.
    void _mostrar_info(const PecaDuelo* p, Casa c);
    std::string _dica_status(const PecaDuelo& p) const;
    std::string dica_do_momento() const;
    std::string _dica_ranqueada(bool minha) const;
    void _tutorial();

    // The records handed to the HUD.
    std::vector<ItemMao> itens_mao() const;
    EntradaHistorico entrada_historico(const LinhaLog& l) const;
    InfoPeca info_peca(const PecaDuelo& p) const;
    // The biome's favoured and disfavoured classes as texts, and its name with the map's.
    std::pair<std::string, std::string> textos_bioma() const;
    std::string nome_bioma_mapa() const;

    // What was last painted, for the tests: cells and rings by piece id.
    const Tabuleiro3D::Destaques& destaques() const { return _destaques; }
    const std::map<int, eng::Color>& aneis() const { return _aneis; }
    // Whether a search is running on the worker thread right now.
    bool pensando() const { return _thread.busy() && !_thread.finished(); }

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    // What a search answers.
    struct RespostaIA {
        EscolhaCarta carta;
        std::vector<PassoIA> plano;
    };
    using Busca = std::function<RespostaIA(const EstadoDuelo&, const std::atomic<bool>*)>;

    eng::Task<> _abertura(int g, bool tutorial);
    bool _loja_visivel() const;
    bool _sem_skins(bool tutorial) const;
    std::array<SkinsLado, 2> _skins_da_partida(bool tutorial) const;
    void _enfeitar_torres();
    void _criar_guia(std::unique_ptr<GuiaPartida> guia);
    eng::Task<RespostaIA> _na_thread(Busca f);
    // What a move of the player clears around it.
    struct ModoJogada {
        bool desarmar = false;
        bool limpar_msg = false;
        bool limpar_sel = false;
        bool limpar_insp = false;
        bool esconder_info = false;
    };
    eng::Task<> _jogar(Jogada j, ModoJogada modo);
    void _executar(const Jogada& j);
    void _faixa(float topo, float base);
    float _base_cartas() const;
    void _limpar_toques();
    void _cash_fim();
    void _cash_esperar();
    void _cash_vigiar(int g, bool segunda);
    void _cash_chegou(const Ganho& g);
    void _cash_sem_ganho();
    void _relinguar();
    void _ligar_servicos();

    std::shared_ptr<std::atomic<bool>> _cancelar_ia;
    eng::Worker<RespostaIA> _thread;
    std::map<int, eng::Vec2> _toques, _ini;
    std::map<int, Casa> _casa_ini;  // the cell under each finger in the frame it pressed in
    bool _pinca = false;
    bool _arrastou = false;
    Tabuleiro3D::Destaques _destaques;
    std::map<int, eng::Color> _aneis;
    eng::NodeRef<eng::Node> _hud_ref;
    HudDuelo* _hud_de = nullptr;  // the HUD _hud_ref was taken of
    std::string _mensagem;
    base::ScopedConnections _conexoes;
    base::ScopedConnections _conexoes_hud;
};
