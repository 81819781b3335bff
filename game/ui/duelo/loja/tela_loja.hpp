#pragma once
#include <ctime>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/control.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace eng {
class Label;
class ScrollArea;
class VBox;
class HBox;
class PanelContainer;
}  // namespace eng
class BotaoToque;
class Loja;

// The shop screen of a team account: the gold and cash balances, the buy
// tab (exchange, skin sets on sale, class packs) and the skins tab (sets
// owned, one card per piece, the skin choice of a piece). Everything that
// spends asks first; one request at a time goes to the shop node "Loja",
// and each answer shows a toast and a coin effect. The navigator opens it
// and closes it on `voltar`; `ver_peca` asks it to show a class in action.
class TelaLoja : public eng::Control, public Voltavel {
public:
    static constexpr double ESPERA = 10.0;  // seconds a request may go unanswered
    static constexpr eng::Color COR_GOLD = eng::Color::rgba8(0x8f, 0xe0, 0xff);
    static constexpr eng::Color COR_TEXTO_FRACO = eng::Color::rgba8(0xb9, 0xc8, 0xd6);
    static constexpr eng::Color COR_CASH = FichaClasse::COR_CASH;
    static constexpr eng::Color COR_LIBERADA = FichaClasse::COR_LIBERADA;
    static constexpr eng::Color COR_FALTA = FichaClasse::COR_FALTA;
    static constexpr eng::Color COR_SKIN = eng::Color::rgba8(0xff, 0x6b, 0x6b);
    static constexpr std::array<std::string_view, 2> ABAS = {"loja.tab_comprar", "loja.tab_skins"};
    static constexpr std::array<std::string_view, 2> ICONES_ABA = {"shopping-bag", "shirt"};
    static constexpr int CAMADA = 12;
    static constexpr float LARGURA_MIN = 720;  // a narrower screen shows the screen scaled down whole

    TelaLoja();
    ~TelaLoja() override;

    // The shop node under the root, or nullptr; whether the shop is shown.
    static Loja* no();
    static bool visivel();

    base::Signal<> voltar;
    base::Signal<std::string, std::string> ver_peca;  // class letter, skin

    bool tratar_voltar() override;  // closes the open window, else asks to close; always true
    void abrir_ficha(std::string_view k);
    void abrir_escolha(std::string_view arquivo, std::string_view ver);

    // The place to come back to after a preview: {"aba", "rolagem", "ficha", "escolha", "ver"}.
    base::Json estado_volta() const;
    void restaurar(const base::Json& est);

    // Shared with the skins tab.
    static std::string nome_skin(std::string_view skin);
    static std::string nome_pack_skin(std::string_view skin);
    static std::string nome_arquivo(std::string_view arquivo);
    static std::string_view icone_skin(std::string_view skin);
    static std::unique_ptr<eng::Control> retrato_skin(std::string_view arquivo, std::string_view skin, float lado);
    static std::vector<std::string> arquivos();
    static int preco_conjunto(const base::Json& s, const Loja& loja);
    static std::string classe_treino(std::string_view arquivo);
    static void soltar_toque(eng::Control& c);
    static std::string milhar(int64_t n) { return FichaClasse::cash(n); }  // with the thousands separator
    // A date and time as the current language writes them ("31 de dez. às 14:05",
    // "31 Dec at 14:05"); data_local takes a unix time in the player's zone.
    static std::string data(const std::tm& quando);
    static std::string data_local(int64_t unix);
    static constexpr int64_t DATA_MAX = 253402300799;  // 9999-12-31 23:59:59 UTC: later times read as this

    // State, for tests and the navigator.
    int aba() const { return _aba; }
    const std::string& pendente() const { return _pendente; }
    int cambio_qtd() const { return _cambio_qtd; }
    eng::Control* janela() const { return _janela.get(); }
    eng::Control* rodape() const { return _rodape.get(); }
    eng::ScrollArea* lista() const { return _rolagem; }
    eng::VBox* conteudo() const { return _conteudo; }
    eng::Control* toast() const { return _toast.get(); }
    BotaoToque* botao_gold() const { return _botao_gold; }
    BotaoToque* selo_cash() const { return _selo_cash; }
    const std::string& ficha() const { return _ficha; }
    const std::string& esc_arquivo() const { return _esc_arquivo; }
    const std::string& esc_ver() const { return _esc_ver; }

    // Operations the buttons run (public so tests can drive them by name too).
    void trocar_aba(int i);
    void pedir(std::string_view tipo, const std::vector<std::string>& args);
    void confirmar(std::string texto, int64_t gastar, std::function<void()> acao, std::string nota = {});
    void comprar(std::string item, std::string nome, int64_t preco, std::string nota = {});
    void fechar_janela();
    void mostrar_toast(std::string texto, eng::Color cor);
    void cambio_menos();
    void cambio_mais();
    void cambio_tudo();
    void cambio_trocar();

protected:
    void on_entered_tree() override;
    void on_exiting_tree() override;
    void on_resized() override;

private:
    FichaClasse::Janela _nova_janela(std::string_view titulo);
    void _construir();
    void _encaixar_raiz();
    void _pintar_saldos();
    void _ao_mudar_loja();
    void _ao_resposta(const std::string& pedido, bool ok, const std::string& motivo, int falta);
    void _reconstruir();
    void _aba_comprar(eng::VBox& lista);
    void _aba_skins(eng::VBox& lista);
    void _secao_cambio(eng::VBox& lista, const base::Json& cambio);
    void _pintar_cambio();
    void _cartao_conjunto(eng::VBox& lista, const base::Json& s);
    void _cartao_pack(eng::Control& grade, const base::Json& p);
    void _aplicar_todos(eng::Control& pai, const base::Json& s, float altura);
    void _faixa_conjunto(eng::VBox& lista, const base::Json& s);
    void _cartao_peca(eng::Control& grade, const std::string& arquivo);
    void _pintar_escolha();
    void _tocavel(eng::Control& c, std::function<void()> acao);
    eng::Control* _titulo_secao(eng::VBox& lista, std::string_view texto, std::string_view icone);
    int _cambio_taxa() const;
    int _cambio_minimo() const;

    int _aba = 0;
    std::string _pendente;
    int _pedido_n = 0;
    int _cambio_qtd = 10;
    int64_t _cambio_feito = 0;
    std::string _todos_skin;
    int64_t _cash_visto = -1;
    std::string _gold_visto;
    std::string _ficha;
    std::string _esc_arquivo, _esc_ver;
    bool _saindo = false;  // the shop went away and voltar was emitted

    eng::Control* _raiz = nullptr;
    eng::ScrollArea* _rolagem = nullptr;
    eng::VBox* _conteudo = nullptr;
    BotaoToque* _botao_gold = nullptr;
    BotaoToque* _selo_cash = nullptr;
    std::array<BotaoToque*, 2> _abas{};
    eng::NodeRef<eng::Control> _janela;
    eng::NodeRef<eng::Control> _rodape;
    eng::NodeRef<eng::Control> _toast;
    eng::NodeRef<eng::Control> _esc_previa;
    eng::NodeRef<eng::Control> _esc_opcoes;
    // The exchange row's live parts.
    eng::NodeRef<eng::Label> _cambio_valor;
    eng::NodeRef<eng::Label> _cambio_resumo;
    eng::NodeRef<eng::Label> _cambio_falta;
    base::ScopedConnections _conexoes;
};
