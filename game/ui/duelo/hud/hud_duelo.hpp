#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/color.hpp"
#include "engine/ui/control.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace eng {
class BoxContainer;
class Button;
class ColorRect;
class HBox;
class ImageRect;
class Label;
class PanelContainer;
class RichText;
class Tween;
class VBox;
}  // namespace eng

class BotaoToque;
class CartaUI;
class MargemSegura;
class MiniTabuleiro;
struct EntradaHistorico;
struct InfoPeca;
struct ItemMao;

// The in-match interface, one per match, drawn over the arena on layer 10:
// the top bar with the tower lives and the turn pill, the icon buttons, the
// hand of cards, the pass and power buttons, the message pill, the piece
// panel, the biome button and notice, the action log with its history
// sheet, banners, toasts, the coach and guide panels, the online clock, the
// confirmations and the end-of-match overlay.
//
// It decides nothing about the rules: the match controller, the event
// playback and the guides call its operations to show the state, and it
// answers with signals only.
//
//   auto* hud = tela->add<HudDuelo>();
//   hud->carta_escolhida.connect([p](const std::string& id) { p->_on_carta(id); });
//   hud->vez("partida.vez_sua", 0);
//   hud->mostrar_mao(itens);
//
// Texts may be text keys (the labels translate them) or texts already
// translated. Asynchronous steps (frame waits, timers, animations) are owned
// by the HUD and stop when it is freed; the hand and the biome notice carry
// generation counters so a replaced hand or notice never acts late.
class HudDuelo : public eng::Control, public Voltavel {
public:
    static constexpr int CAMADA = 10;
    static constexpr float LARGURA_MIN = 720;  // below these the HUD is shown scaled down
    static constexpr float ALTURA_MIN = 960;
    static constexpr float ALTURA_CARTA = 296;  // the standard card height
    static constexpr float LARGURA_CARTA = 206;
    static constexpr float VAO_CARTAS = 12;       // widest gap between two cards of the hand
    static constexpr double ESPERA_CARTA = 0.45;  // from the tap to carta_escolhida
    static constexpr double AVISO_BIOMA_SEG = 6.0;
    static constexpr size_t HISTORICO_MAX = 60;
    static constexpr std::string_view OPCOES = "opcoes.cfg";
    static constexpr eng::Color OURO = eng::Color::rgba8(0xFF, 0xD2, 0x3F);
    static constexpr eng::Color CASH_OURO = OURO;
    static constexpr int CASH_SALDO_MAX = 99999;
    static constexpr size_t CASH_LINHAS_MAX = 12;  // reason lines shown of the server's list
    static constexpr std::string_view CASH_LIMITE = " (limite diário: 25%)";

    // One class the biome changes: [class letter, attack change, life change].
    struct ModBioma {
        char classe = 0;
        int ataque = 0;
        int vida = 0;
    };

    HudDuelo();
    ~HudDuelo() override;

    // Where the options file lives (the log switch) and whether the account
    // is a team account when no connection node answers. Set at start-up;
    // forgets the cached log switch.
    static void configurar(base::Armazem* usuario);

    // Fields set by others.
    float mao_extra = 0;                      // px the tallest card of the last hand is above 296
    bool pede_desistir = false;               // online: home and back ask to resign
    std::function<void()> sair_tutorial;      // the guides: home and back call it instead of leaving
    std::vector<std::string> cartas_guiadas;  // the tutorial: the cards the next hand lets be chosen

    // Signals, connected by the navigator per mode.
    base::Signal<std::string> carta_escolhida;  // 0.45 s after a card was tapped
    base::Signal<> mao_medida;                  // a new hand was measured, mao_extra set
    base::Signal<> passar_turno;
    base::Signal<> construir_torre;
    base::Signal<> alternar_som;  // the settings button
    base::Signal<> abrir_ajuda;
    base::Signal<> voltar_menu;
    base::Signal<> pular_tutorial;
    base::Signal<> jogar_de_novo;
    base::Signal<> abrir_pecas;
    base::Signal<> pedir_conta;
    base::Signal<> desistir;

    // Frame: towers, turn, hand and buttons.
    void vida_torres(int hp0, int hp1);
    void vez(std::string_view texto, int time);
    void pensando(bool sim, std::string_view texto = "partida.ia_pensando", std::string_view icone = "bot",
                  int time = 1);
    void mostrar_mao(const std::vector<ItemMao>& cartas);  // deals over the next frames
    void relinguar_mao(const std::vector<ItemMao>& cartas);  // the dealt cards' texts again, by id
    // The log lines, the history sheet and the cash rows written again in the
    // current language.
    void relinguar_textos();
    void esconder_mao(bool animar = true);
    void chamar_mao();
    void pode_passar(bool sim, std::string_view texto = "partida.passar_turno",
                     std::string_view icone = "skip-forward");
    // 0 hidden, 1 the given power, 2 armed (the undo label).
    void botao_construir(int estado, std::string_view texto = "partida.construir_torre",
                         std::string_view icone = "hammer");
    void mensagem(std::string_view t);
    void som_icone();

    // Piece panel, biome and tower states.
    void info_peca(const InfoPeca& d);
    void esconder_info();
    void bioma(std::string_view nome, std::string_view icone, std::string_view fortes, std::string_view fracos);
    // Resumes once the notice has closed, however it closed.
    eng::Task<> aviso_bioma(std::string nome, std::string icone, std::vector<ModBioma> fortes,
                            std::vector<ModBioma> fracos, double seg = AVISO_BIOMA_SEG);
    void fechar_aviso_bioma(bool animar);
    bool aviso_bioma_aberto() const;
    void estado_torres(const std::array<std::string, 2>& estados);

    // Log, history, banners, toasts and coach.
    void registrar(const EntradaHistorico& h);
    void atualizar_log();
    static bool log_ligado();
    static void _salvar_log_ligado(bool on);
    void banner(std::string_view texto, std::string_view estilo = "ouro", std::string_view icone = "");
    void aviso(std::string_view texto, std::string_view icone = "", double seg = 2.6);
    void coach(std::string_view texto, std::string_view botao = "partida.pular_tutorial");
    void abrir_historico();
    void fechar_historico();

    // End of the match.
    void fim(std::string_view titulo, std::string_view sub, bool venceu,
             std::string_view botao = "partida.jogar_de_novo");
    void festa_vitoria(int elo);
    void fim_ranque(const base::Json& d);
    void fim_cash(std::string_view estado, const base::Json& g = base::Json::object(), int saldo = 0);
    void fim_sub(std::string_view texto);
    void fim_botao(std::string_view texto, bool ativo = true);
    void fim_menu(std::string_view texto, std::string_view icone);
    bool tem_fim() const;
    void limpar_fim();
    void aviso_tutorial(int valor, bool logado);
    void conta_atualizada();
    bool tratar_voltar() override;  // the back key; always handled
    static std::string cash_linha(std::string_view texto);
    static std::string cash_porque(std::string_view texto, int valor);
    static std::string cash_txt(int n);

    // Online clock, confirmations and the guides' aids.
    void relogio(const base::Json& d, int local);
    void fechar_modais();
    void guia(std::string_view texto, std::string_view icone = "hand", bool pular = false);
    void guia_chamar();
    void confirmar_pular_tutorial(int cash, std::function<void()> pular);
    eng::Task<> aprendeu(std::string texto);  // resumes once the toast has gone

    // For tests and the guides: what is showing.
    const std::vector<EntradaHistorico>& historico() const;
    int geracao_mao() const { return _geracao_mao; }
    const std::vector<eng::NodeRef<CartaUI>>& cartas_mao() const { return _mao; }
    eng::Control* raiz() const { return _raiz; }

protected:
    void on_entered_tree() override;
    void on_exiting_tree() override;
    void on_process(double dt) override;
    void on_resized() override;

private:
    struct Partes;
    std::unique_ptr<Partes> _p;  // the controls, built when the HUD opens
    eng::Control* _raiz = nullptr;
    bool _construido = false;

    // The hand.
    int _geracao_mao = 0;
    std::vector<eng::NodeRef<CartaUI>> _mao;
    bool _mao_travada = false;  // a card was chosen: no other takes a tap
    std::vector<std::shared_ptr<eng::Tween>> _pulsos;

    // The turn pill.
    std::string _vez_texto = "partida.vez_sua";
    int _vez_time = 0;
    bool _pensando = false;
    std::vector<std::shared_ptr<eng::Tween>> _anim_pensando;

    // Towers and the biome.
    std::array<std::string, 2> _estado_torre{};
    int _bioma_aberturas = 0;
    int _geracao_aviso = 0;
    base::Signal<> _aviso_fechou;

    // Log.
    bool _ticker_velho = false;

    // The clock.
    base::Json _rel = base::Json::object();
    double _rel_em = 0;
    int _rel_local = 0;
    int _rel_tique = -1;
    eng::Color _rel_cor{};
    bool _rel_ativo = false;

    // Modals and the end.
    eng::NodeRef<eng::Button> _modal_voltar;
    std::vector<eng::NodeRef<eng::Control>> _tut_google;

    void construir();
    void encaixar_raiz();
    void construir_topo(eng::VBox& coluna);
    void construir_base(eng::VBox& base);
    void construir_info(eng::VBox& base);
    void construir_detalhe_bioma(eng::VBox& topo);
    void construir_log(eng::VBox& base);
    void construir_coach();
    BotaoToque* botao_icone(eng::BoxContainer& fila, std::string_view icone, std::string_view estilo);

    eng::Task<> _mostrar_mao(std::vector<ItemMao> cartas);
    eng::Task<> _escolher_carta(CartaUI* carta);
    eng::Task<> _esconder_mao(bool animar);
    void aplicar_guia_cartas();
    void parar_pulsos();

    void alternar_detalhe_bioma();
    void montar_aviso_bioma(const std::string& nome, const std::string& icone, const std::vector<ModBioma>& fortes,
                            const std::vector<ModBioma>& fracos);
    void secao_bioma(eng::VBox& col, std::string_view titulo, std::string_view icone, eng::Color cor,
                     const std::vector<ModBioma>& lista);
    eng::Task<> _animar_aviso_bioma(int g, double seg);
    void realcar_bioma();

    std::unique_ptr<eng::Control> linha_log(const EntradaHistorico& h, float fonte, float selo, bool folha);
    void aplicar_log();
    void refazer_ticker();
    void encher_historico(eng::VBox& lista);
    void pintar_resumo();
    eng::Task<> _coach_entrar(bool novo);

    void desenhar_relogio();
    eng::Control* confirmacao(std::string_view nome, std::string_view titulo, std::string_view sub);
    BotaoToque* botao_modal(eng::Control* modal, std::string_view texto, std::string_view icone,
                            std::string_view estilo, std::function<void()> depois);
    void abrir_desistir();
    void abrir_sair();
    void fechar_tutorial_modal(eng::Control* modal);
    eng::Task<> _cash_animar(eng::NodeRef<eng::Control> painel, std::vector<eng::Control*> surgem,
                             eng::NodeRef<eng::Label> figura, eng::NodeRef<eng::Label> saldo,
                             eng::NodeRef<eng::ImageRect> moeda, int total, int saldo_final);
};
