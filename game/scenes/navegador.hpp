#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/control.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/menu/menu_principal.hpp"

namespace base {
class Relogio;
}
namespace eng {
class Renderer3D;
}  // namespace eng

class Arena3D;

// The game's main scene object and its loop of screens: made once by the
// start-up screen, it owns the one arena, at most one screen of each kind,
// at most one match (the demo behind the menu or a real one), the back
// chain, the start-up warm-up, pause and resume, and the frozen picture of
// the arena behind the lobby. Screens never open each other: they report by
// signals and the navigator opens the next one.
//
//   auto* nav = raiz.add<Navegador>();   // opens the menu (or the tutorial)
//   nav->pronto.connect([] { ... });     // after the warm-up when `capa` was set
//
// What a screen's signal leads to, for those who wire one (TelasNavegador):
//   deck builder  voltar, pronto: fechar_montador   ver_peca(k): treinar_peca(k, reabrir the builder)
//                 pedir_conta: abrir_conta("")
//   collection    voltar: fechar_arsenal   ver_peca(k): treinar_peca(k, reabrir the collection,
//                 {"regras.guia_voltar_arsenal", "moeda"})   pedir_conta: abrir_conta("")
//   shop          voltar: fechar_loja   ver_peca(k, skin): ver_peca_loja(k, skin)
//   lobby         voltar: fechar_lobby   fundo_coberto(c): _fundo_coberto(c)   pedir_conta: abrir_conta("lobby")
//                 trocar_deck(aviso): lobby_trocar_deck(aviso)   treino: lobby_treino
//   account panel fechou(pronto): conta_fechou(pronto)
//   nick notice   fechado: aviso_nick_fechado
//   connection    inicio(d): _on_inicio_online(d)   aviso_nick: _mostrar_aviso_nick   balanco(v): _balanco_novo(v)
//
// Every field that may be none is tested for being present and not queued
// for freeing before use (the getters below do that).
class Navegador : public eng::Node {
public:
    static constexpr int MS_DEMO = 350;
    static constexpr int MS_DEMO_LOBBY = 80;
    static constexpr int MS_CALMO = 800;
    static constexpr int MS_FRAME_LENTO = 50;
    static constexpr int MS_LIMITE_AQUECER = 8000;
    static constexpr std::string_view GRUPO_VOLTAR = "voltar";
    static constexpr double ESPERA_PARTIDAS = 8.0;  // start to the sending of match counts
    static constexpr double ESPERA_AQUECER = 1.0;   // menu opening to the effect warm-up
    static constexpr double ESPERA_FOTO = 0.3;      // lobby opening to the frozen picture

    // Drawing levels.
    static constexpr int CAMADA_MENU = 10;
    static constexpr int CAMADA_TELA = 12;  // deck builder, collection, shop
    static constexpr int CAMADA_FOTO = 14;
    static constexpr int CAMADA_LOBBY = 15;
    static constexpr int CAMADA_CONTA = 20;
    static constexpr int CAMADA_OPCOES = 40;
    static constexpr int CAMADA_AVISO_NICK = 45;
    static constexpr int CAMADA_CAPA = 100;

    Navegador();
    ~Navegador() override;

    // The program's 3D renderer, switched off while the arena is covered or
    // frozen (none in tests and headless runs).
    static void definir_renderer(eng::Renderer3D* r);
    // The millisecond clock of the warm-up (the real one by default).
    static void definir_relogio(const base::Relogio* r);

    bool capa = false;  // set by the start-up screen: warm up before pronto
    base::Signal<> pronto;

    // The screens and the match (none when absent or being freed).
    Arena3D* arena = nullptr;
    Partida* partida_atual() const;
    HudDuelo* hud_atual() const;
    MenuPrincipal* menu_atual() const;
    eng::Control* montador_atual() const;
    eng::Control* lobby_atual() const;
    eng::Control* arsenal_atual() const;
    eng::Control* loja_atual() const;
    eng::Control* aviso_nick_atual() const;
    // The fields, by the names other tools use (empty once freed).
    eng::NodeRef<Partida> partida;
    eng::NodeRef<HudDuelo> hud;
    eng::NodeRef<MenuPrincipal> menu;
    eng::NodeRef<eng::Control> montador;
    eng::NodeRef<eng::Control> lobby;
    eng::NodeRef<eng::Control> aviso_nick;
    eng::NodeRef<eng::Control> arsenal_tela;
    eng::NodeRef<eng::Control> loja;
    bool _pos_tutorial = false;
    bool _fundo_tapado = false;
    eng::NodeRef<eng::Control> _foto;

    // Screens.
    void abrir_menu();
    void abrir_montador(std::string_view aviso = {}, std::function<void()> depois = {});
    void abrir_arsenal();
    void abrir_loja();
    void abrir_lobby();
    eng::Control* abrir_conta(std::string_view motivo);
    void voltar();           // the back chain; quits on the bare menu
    void instalar_voltar();  // the interface's back request goes to voltar
    void _online();
    void _abrir_som(std::function<void()> atualizar);
    void _mostrar_aviso_nick();
    void _balanco_novo(int versao);
    void _limpar();
    void _iniciar_demo();
    void _cobrir_arena(bool coberta);
    void _passe_3d(bool ligado);
    eng::Task<> _congelar_fundo();
    void _soltar_foto();
    void _fundo_coberto(bool coberto);
    eng::Task<> _aquecer();

    // What the screens' signals lead to.
    void fechar_montador();
    void fechar_arsenal();
    void fechar_loja();
    void ver_peca_loja(char k, std::string_view skin);
    void fechar_lobby();
    void lobby_trocar_deck(std::string_view aviso);
    void lobby_treino();
    void conta_fechou(bool pronto_online);
    void aviso_nick_fechado();

    // Matches.
    void _montar_partida();
    void jogar(bool contra_ia, bool tutorial);
    void _on_inicio_online(const base::Json& d);
    void jogar_online(const base::Json& d);
    void treinar_peca(char k, std::function<void()> reabrir,
                      std::pair<std::string, std::string> voltar = {"regras.guia_voltar_deck", "layers"},
                      std::string_view skin = {});
    void _reabrir_montador(char k);
    void _reabrir_arsenal(char k);
    void _reabrir_loja(const base::Json& est);

    // The stored active deck as class letters (the balanced default without a deck store).
    static std::string deck_ativo();

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    eng::Task<> _iniciar();
    eng::Task<> _inicio_online(base::Json d);
    static bool loja_visivel();
    void _sonda_abrir();
    void _usar_balanco();
    void _de_novo_online(HudDuelo* h);
    void _ligar_online(Partida& p);
    void _sair_fora_de_sala();
    void _pausa(bool pausado);
    std::function<void()> _depois_montador;
    std::string _motivo_conta;
    std::function<void()> _depois_conta;
    int _geracao_foto = 0;
    base::ScopedConnections _conexoes;
    base::ScopedConnections _conexoes_partida;  // the connection to the online match's controller
};
