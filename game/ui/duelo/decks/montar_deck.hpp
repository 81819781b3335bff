#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/sinal.hpp"
#include "engine/ui/control.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace eng {
class Button;
class GridContainer;
class ImageRect;
class Label;
class ProgressTrack;
class ScrollArea;
class TreeTimer;
class VBox;
}  // namespace eng

class BotaoToque;
class Faiscas;
class Reflexo;
class TabuleiroFormacao;

// The deck builder: the hand of 9 places showing the current slot's deck,
// the grid of the 17 deck classes, the point budget and two ways of
// editing (auto-fill from pinned pieces, or every piece by hand). Nothing
// reaches the store until ready (or naming). Its static operations are the
// deck store (ArquivoDecks). The navigator makes it on demand and frees it
// on `pronto` or `voltar`.
class MontarDeck : public eng::Control, public ArquivoDecks, public Voltavel {
public:
    static constexpr int CAMADA = 12;
    static constexpr float TOQUE_MAX = 14;
    static constexpr std::string_view COR_SECAO = "#9fd8ff";

    MontarDeck();
    ~MontarDeck() override;

    // Back: closes the open window, else leaves. Always true.
    bool tratar_voltar() override;
    void abrir_posicoes();
    void abrir_ficha(char k);
    void avisar(std::string_view texto);

    base::Signal<const std::string&> pronto;  // the deck's 9 letters
    base::Signal<> voltar;
    base::Signal<const std::string&> ver_peca;
    base::Signal<> pedir_conta;

    // What the screen shows (for the navigator and tests).
    const Contagem& cnt() const { return cnt_; }
    int slot() const { return _slot; }
    bool modo_auto() const { return _auto; }
    const Contagem& escolhidas() const { return _esc; }
    int variante() const { return _var; }
    const std::string& forma() const { return _forma; }
    const ResultadoCompletar& resultado() const { return _res; }
    bool janela_aberta() const { return _janela != nullptr; }
    eng::Control* janela() const { return _janela; }
    eng::Control* rodape() const { return _rodape; }
    TabuleiroFormacao* tab_forma() const { return _tab_forma; }
    const std::string& mao_lista() const { return _mao_lista; }

    // Actions behind the buttons and taps (public for tests).
    void _somar(char k, int delta);
    void _trocar_slot(int i);
    void _alternar_auto();
    void _limpar_escolhidas();
    void _outra_variante();
    void _equilibrado();
    void _aleatorio();
    void _pronto();
    void _tocar_mao(int lugar);
    void _abrir_nome();
    void _salvar_nome(std::string_view texto);
    void _nome_recusado(const base::Json& recusados);
    void _conferir_balanco();
    void _recompletar();
    void _abrir_ajuda();
    void _fechar_janela();
    bool _pode_somar(char k, int delta) const;
    // Press and release on a class card (the touch handler; public for tests).
    void _tocar_cartao(char k, bool soltou, eng::Vec2 global);

    struct Linha {
        eng::Control* painel = nullptr;
        eng::Control* pilula = nullptr;
        eng::Label* qtd = nullptr;
        eng::Control* pino = nullptr;
        eng::ImageRect* brilho = nullptr;
        eng::ImageRect* retrato = nullptr;
        eng::Control* gema = nullptr;
        eng::Control* mais = nullptr;
        eng::ImageRect* cadeado = nullptr;
        eng::Control* preco = nullptr;
        eng::Control* selo_auto = nullptr;
        std::string chave_auto;
        BotaoToque* rodape = nullptr;
        Reflexo* fx_reflexo = nullptr;
        Faiscas* fx_faiscas = nullptr;
    };
    const std::map<char, Linha>& linhas() const { return _linhas; }

protected:
    void on_entered_tree() override;
    void on_exiting_tree() override;
    void on_process(double dt) override;

private:
    void montar();
    void montar_topo(eng::VBox& raiz);
    void montar_mao(eng::VBox& raiz);
    void montar_lista(eng::VBox& raiz);
    void montar_rodape(eng::VBox& raiz);
    void montar_cartao(char k, int indice);
    void _abas();
    void _atualizar(bool animar);
    void _pintar_cartao(char k, int i);
    void _pintar_mao(bool animar);
    void _aviso_auto();
    void _voar(char k, int lugar);
    void _brilho_info();
    eng::VBox* _nova_janela(std::string_view titulo, bool justa = false);
    Contagem deck_de(int slot) const;

    Contagem cnt_;
    int _slot = 0;
    bool _auto = true;
    Contagem _esc;
    int _var = 0;
    ResultadoCompletar _res;
    std::string _forma;
    std::map<int, Contagem> _trab;
    std::map<int, std::pair<Contagem, int>> _trab_auto;
    std::map<int, std::string> _trab_forma;
    std::string _mao_lista;
    bool _mao_voando = false;
    int _mao_chega = -1;
    eng::Control* _janela = nullptr;
    eng::Control* _rodape = nullptr;
    TabuleiroFormacao* _tab_forma = nullptr;
    std::map<char, Linha> _linhas;

    // Widgets.
    eng::Control* palco_ = nullptr;
    eng::Control* raiz_ = nullptr;
    eng::Label* titulo_ = nullptr;
    BotaoToque* lapis_ = nullptr;
    std::array<BotaoToque*, SLOTS> abas_{};
    std::array<eng::Control*, 9> lugares_{};
    eng::Label* pontos_ = nullptr;
    eng::ProgressTrack* barra_ = nullptr;
    BotaoToque* modo_ = nullptr;
    eng::Label* aviso_bloq_ = nullptr;
    eng::Label* aviso_auto_ = nullptr;
    eng::ScrollArea* rolagem_ = nullptr;
    eng::GridContainer* grade_livre_ = nullptr;
    eng::GridContainer* grade_bloq_ = nullptr;
    eng::Control* secao_bloq_ = nullptr;
    BotaoToque* b_equil_ = nullptr;
    BotaoToque* b_aleat_ = nullptr;
    BotaoToque* b_limpar_ = nullptr;
    BotaoToque* b_var_ = nullptr;
    BotaoToque* b_forma_ = nullptr;
    BotaoToque* b_pronto_ = nullptr;
    char toque_k_ = 0;
    eng::Vec2 toque_ini_{};
    std::shared_ptr<eng::TreeTimer> brilho_;
    bool montado_ = false;
    bool conferido_ = false;
    base::ScopedConnections conexoes_;
};
