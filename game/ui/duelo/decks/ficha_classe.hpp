#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/sinal.hpp"
#include "engine/gfx/color.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/style_box.hpp"

namespace eng {
class ImageRect;
class Label;
class ScrollArea;
class TreeTimer;
}  // namespace eng

class BotaoToque;

// The panel kit every menu shares, and the class sheet. Stateless builders:
// the cash number format, the screen background with its turning rays, flat
// boxes, seals, titled blocks, a class's price seal and the modal window in
// which sheets and confirmations open. The sheet describes one piece class
// (portrait, figures, reach diagram, abilities, lock situation); its unlock
// panel Desbloqueio lets a signed-in player spend cash on a locked class.
//
//   auto j = FichaClasse::nova_janela(*raiz, Textos::t("regras.x"), true, [this] { fechar(); });
//   auto partes = FichaClasse::preencher(*j.conteudo, 'D');
class FichaClasse {
public:
    static constexpr eng::Color COR_CASH = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr eng::Color COR_LIBERADA = eng::Color::rgba8(0x6d, 0xff, 0xa0);
    static constexpr eng::Color COR_FALTA = eng::Color::rgba8(0xff, 0x8a, 0x8a);
    static constexpr double ESPERA_DESBLOQUEIO = 10.0;
    static constexpr std::string_view RAIOS = "assets/ui/pele/raios.png";
    static constexpr std::string_view BRILHO = "assets/ui/pele/brilho.png";

    // The number with the thousands separator of "regras.milhar".
    static std::string cash(int64_t n);
    // The separator given, for tests and for callers that hold it already.
    static std::string cash(int64_t n, std::string_view separador);

    // The screen background: a dark veil (the first child it adds, so the
    // caller can make it opaque) and the slowly turning rays.
    static void fundo(eng::Control& raiz);
    // A flat box; `cantos` top-left, top-right, bottom-right, bottom-left
    // when all four are 0 or more, else `raio` everywhere.
    static eng::StyleRef caixa_lisa(eng::Color cor, float raio, std::array<float, 4> cantos = {-1, -1, -1, -1});
    static std::unique_ptr<eng::PanelContainer> selo(std::unique_ptr<eng::Control> conteudo);
    static std::unique_ptr<eng::PanelContainer> selo_grande(std::unique_ptr<eng::Control> conteudo);
    // A titled dark block: the panel for the caller to place, and its
    // content column (two levels down) to fill.
    struct Bloco {
        std::unique_ptr<eng::PanelContainer> painel;
        eng::VBox* coluna = nullptr;
    };
    static Bloco bloco(std::string_view titulo, std::string_view icone);
    static std::unique_ptr<eng::PanelContainer> selo_preco(char k, int lado = 22, int fonte = 20);

    // A class card of the collection and the deck builder: a "Carta" panel
    // whose column starts with the stage (glow, the portrait given, lock and
    // the strip with the class name). The caller places portrait and lock
    // and adds the rest.
    struct MedidasCartao {
        float raio = 12;          // the stage's corners
        float altura = 150;       // the stage's height
        float sobra_brilho = 14;  // how far the glow reaches above and below
    };
    struct Cartao {
        std::unique_ptr<eng::PanelContainer> painel;
        eng::VBox* coluna = nullptr;
        eng::Panel* palco = nullptr;
        eng::ImageRect* brilho = nullptr;
        eng::ImageRect* retrato = nullptr;
        eng::ImageRect* cadeado = nullptr;
    };
    static Cartao cartao(char k, std::unique_ptr<eng::ImageRect> retrato, MedidasCartao m);

    // The modal window: a veil over `raiz` that closes on a release, a panel
    // (centred and fitted to its content when `justa`, else filling the safe
    // area), a title row with the close button, a scrolling content column
    // and a footer hidden until the caller shows it. The window never closes
    // itself: `fechar` does, by freeing `janela`.
    struct Janela {
        eng::Control* janela = nullptr;
        eng::VBox* conteudo = nullptr;
        eng::VBox* rodape = nullptr;
        eng::ScrollArea* rolagem = nullptr;
        eng::Control* painel = nullptr;
    };
    static Janela nova_janela(eng::Control& raiz, std::string_view titulo, bool justa, std::function<void()> fechar);

    // The parts of a sheet the unlock celebration animates.
    struct Partes {
        eng::ImageRect* retrato = nullptr;
        eng::ImageRect* brilho = nullptr;
        eng::ImageRect* cadeado = nullptr;
        eng::PanelContainer* situacao = nullptr;
    };
    static Partes preencher(eng::VBox& c, char k);
    // The situation row: the summoning card, unlocked, or the price.
    static std::unique_ptr<eng::Control> situacao(char k);
    static bool livre(char k);  // summoned, or unlocked
    // The training button, or nullptr when the class has no training scenario.
    static std::unique_ptr<BotaoToque> botao_ver_em_acao(char k);
    // Whether a class has a training scenario: the piece training's own
    // answer (GuiaPeca::tem_roteiro) unless a test sets another.
    static inline std::function<bool(char)> tem_roteiro;

    class Desbloqueio;
};

// The unlock panel under a class sheet: offer, confirmation, the request
// through Cash with its time-out, and the celebration once the server
// unlocks the class. The caller connects pedir_conta and liberou and places
// it in the window's footer.
class FichaClasse::Desbloqueio : public eng::VBox {
public:
    enum class Fase { Oferta, Confirmacao, Esperando, Festa };

    Desbloqueio(char k, FichaClasse::Partes partes);

    char k;
    FichaClasse::Partes partes;
    base::Signal<> pedir_conta;
    base::Signal<const std::string&> liberou;

    Fase fase() const { return fase_; }
    bool esperando() const { return _esperando; }

    void montar();     // the offer
    void confirmar();  // the confirmation
    void pedir();      // the request

protected:
    void on_entered_tree() override;

private:
    void resposta(const std::string& classe, bool ok, const std::string& msg);
    void festa();
    void limpar();

    bool _esperando = false;
    std::shared_ptr<eng::TreeTimer> _prazo;
    Fase fase_ = Fase::Oferta;
    base::ScopedConnections conexoes_;
};
