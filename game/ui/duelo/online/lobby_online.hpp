#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/canvas_frame.hpp"
#include "engine/ui/control.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace base {
class Pcg32;
}
namespace eng {
class Button;
class HBox;
class ImageRect;
class Label;
class PanelContainer;
class TextField;
class VBox;
}  // namespace eng
class BotaoToque;
class Rede;
class TelaRanqueada;

// The screen from which every online match is reached: the casual queue,
// the ranked queue (through the ranked screen), public and private rooms,
// the resumption of an interrupted search, and the versus presentation of a
// found match. Seven states drive what it shows; the connection node's
// notifications and the player's taps move between them. It tells its owner
// what the player chose (signals) and never opens another screen itself.
// Also holds what other screens take from the lobby: the avatar names and
// portraits, the button factory and the text-field factory.
class LobbyOnline : public eng::Control, public Voltavel {
public:
    static constexpr int CAMADA = 15;
    static constexpr double LISTA_A_CADA = 4.0;
    static constexpr double LISTA_MAX = 60.0;
    // Rooms shown of one list: a phone's list, not all a server may send.
    static constexpr size_t SALAS_MAX = 50;
    static constexpr double RANQ_SOZINHO = 180.0;
    static constexpr eng::Color DOURADO = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr eng::Color COR_ERRO = eng::Color::rgba8(0xff, 0x8a, 0x8a);
    static constexpr eng::Color COR_AVISO = eng::Color::rgba8(0xff, 0x9a, 0x9a);
    static constexpr std::string_view IP_EXEMPLO = "192.168.0.10";
    static constexpr std::array<std::string_view, 14> AVATARES = {
        "guerreiro", "arqueiro", "cavaleiro", "mago",      "lanceiro", "clerigo", "barbaro",
        "assassino", "paladino", "monge",     "valquiria", "principe", "dragao",  "ariete"};

    // States.
    static constexpr std::string_view PRONTO = "pronto", CONECTANDO = "conectando", FILA = "fila", SALA = "sala",
                                      ERRO = "erro", VERSAO = "versao", ACHOU = "achou";

    LobbyOnline();
    ~LobbyOnline() override;

    // Factories other screens use.
    static eng::Texture textura_avatar(std::string_view nome);
    static std::unique_ptr<BotaoToque> botao(std::string_view texto, std::string_view icone, std::string_view variacao,
                                             float alto, int fonte);
    static std::unique_ptr<eng::TextField> campo(std::string_view texto, std::string_view dica);
    static std::string codigo_do_texto(std::string_view texto);  // a room code in a pasted text, "" for none
    static bool e_avatar(std::string_view nome);
    static base::Pcg32& sorteio();  // the avatar draws; tests seed it

    // Operations of the navigator and the tester panel.
    void retomar_busca();
    void procurar_ranqueada();
    void abrir_ranqueada();
    bool tratar_voltar() override;
    eng::Task<> mostrar_vs(base::Json d);  // completes 2.1 s after it begins
    static constexpr double DURACAO_VS = 2.1;

    // What the owner does with the player's choices.
    base::Signal<> voltar;
    base::Signal<> pedir_conta;
    base::Signal<> treino;
    base::Signal<const std::string&> trocar_deck;
    base::Signal<bool> fundo_coberto;

    // For tests and the tester panel.
    const std::string& estado() const { return _estado; }
    bool erro_deck() const { return _erro_deck; }
    TelaRanqueada* tela_ranqueada() const;
    eng::Control* dialogo() const { return _dialogo.get(); }
    double prox_lista() const { return _prox_lista; }
    int tentativas_lista() const { return _tentativas_lista; }
    bool app_velho() const { return _app_velho; }

protected:
    void on_entered_tree() override;
    void on_process(double dt) override;
    void on_language_changed() override;

private:
    Rede* _rede() const;
    double _agora() const;
    base::Json _deck() const;  // the active deck as a list of letters

    // Frame and states (lobby_online.cpp).
    void _montar();
    void _mudar(std::string_view estado);
    void _buscando();
    void _botao_acao(std::string_view texto, std::string_view icone, std::string_view estilo);
    void _acao();
    void _cancelar();
    void _sair_para(base::Signal<>& sinal);
    void _titulo(std::string_view texto, const Textos::Vars& vars = {});
    void _subtitulo(std::string_view texto, const Textos::Vars& vars = {});
    void _compor(eng::Label& l, std::string_view chave, const Textos::Vars& vars);
    void _emblema_icone(std::string_view icone, eng::Color cor);
    void _atualizar_processo();
    void _pedir_lista();
    void _relogio_busca();
    void _fechar_ranqueada();
    void _mostrar_salas(const base::Json& lista);

    // Reactions to the connection node (lobby_online_rede.cpp).
    void _ligar_rede();
    void _on_fila(int online);
    void _on_conexao(const std::string& estado);
    void _on_erro(const std::string& msg);
    void _on_versao(int v);
    void _on_sala_aberta();
    void _on_recusado(const std::string& codigo, const std::string& msg);

    // Player card (lobby_online_cartao.cpp).
    void _montar_cartao(eng::VBox& coluna);
    void _trocar_avatar(int passo);  // -1 previous, +1 next, 0 random
    void _mostrar_recompensa();
    void _mostrar_deck();
    void _decks_conta(const base::Json& recusados);
    void _atualizar_servidor();

    // Dialogs (lobby_online_dialogos.cpp).
    eng::VBox* _abrir_dialogo(std::string_view icone, std::string_view titulo);
    void _fechar_dialogo();
    eng::Label* _aviso_dialogo();
    void _dialogo_criar();
    void _dialogo_entrar();
    void _dialogo_servidor();
    void _usar_servidor(std::string_view endereco);
    void _erguer_teclado();

    // Versus presentation (lobby_online_vs.cpp).
    std::unique_ptr<eng::Control> _cartao_vs(const base::Json& d, int lado, bool meu);

    base::ScopedConnections conexoes_;
    std::string _estado;
    bool _erro_deck = false;
    int _online = 0;
    bool _app_velho = false;
    double _prox_lista = 0;
    int _tentativas_lista = 0;
    base::Json _ultima_lista = base::Json::array();
    bool _lista_mostrada = false;
    std::map<eng::Label*, std::pair<std::string, Textos::Vars>> _compostos;
    eng::NodeRef<TelaRanqueada> _tela_ranq;
    uint64_t _geracao = 0;

    // Controls.
    eng::Control* _conteudo = nullptr;  // everything but the ranked screen and the veil
    eng::VBox* _coluna = nullptr;
    eng::Control* _caixa_salas = nullptr;
    eng::VBox* _lista_salas = nullptr;
    eng::Label* _nenhuma_sala = nullptr;
    eng::Control* _palco = nullptr;
    eng::ImageRect* _raios = nullptr;
    eng::ImageRect* _anel = nullptr;
    eng::ImageRect* _emblema = nullptr;
    eng::Label* _relogio = nullptr;
    eng::Label* _codigo = nullptr;
    BotaoToque* _copiar = nullptr;
    eng::Label* _titulo_l = nullptr;
    eng::Label* _subtitulo_l = nullptr;
    eng::HBox* _vs = nullptr;
    eng::Control* _acoes = nullptr;
    BotaoToque* _botao = nullptr;
    BotaoToque* _jogar_ia = nullptr;
    BotaoToque* _voltar_bt = nullptr;
    std::string _acao_atual;
    std::vector<std::shared_ptr<eng::Tween>> _animacoes;  // the searching look

    eng::ImageRect* _retrato = nullptr;
    eng::PanelContainer* _moldura = nullptr;
    std::array<BotaoToque*, 3> _trocas{};
    eng::Label* _nick = nullptr;
    eng::Control* _titulo_conta = nullptr;
    eng::ImageRect* _emblema_conta = nullptr;
    eng::Control* _participacao = nullptr;
    eng::HBox* _deck_cartao = nullptr;
    eng::Label* _aviso_deck = nullptr;
    eng::NodeRef<eng::Control> _dialogo;
    eng::Control* _dialogo_centro = nullptr;
    BotaoToque* _servidor_botao = nullptr;
    float _teclado = 0;
    bool _publica = true;
};
