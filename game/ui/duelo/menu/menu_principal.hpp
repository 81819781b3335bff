#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/sinal.hpp"
#include "engine/gfx/color.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class BoxContainer;
class HBox;
class ImageRect;
class Label;
class VBox;
}  // namespace eng

class BotaoToque;

// The home screen, drawn on layer 10 over the demo match: the logo, the
// account row (seal, cash badge, shop button), the active deck's summary,
// the computer level, and the buttons play, deck, online, how to play,
// arsenal and options. It opens nothing itself: every control emits a
// signal and the navigator opens the next screen or starts the match.
//
//   auto* menu = nav.add<MenuPrincipal>();
//   menu->mostrar_deck(deck);
//   menu->jogar.connect([&](bool ia, bool tutorial) { nav.jogar(ia, tutorial); });
class MenuPrincipal : public eng::Control {
public:
    static constexpr int CAMADA = 10;
    static constexpr std::string_view RETRATOS = "assets/ui/retratos/";
    static constexpr float LARGURA_MAX_DP = 480;  // the column on a wide screen

    MenuPrincipal();
    ~MenuPrincipal() override;

    base::Signal<bool, bool> jogar;  // against the computer, the tutorial
    base::Signal<> montar_deck;
    base::Signal<> online;
    base::Signal<> alternar_som;
    base::Signal<> conta;
    base::Signal<> arsenal;
    base::Signal<> loja;

    void atualizar_conta();
    void mostrar_deck(std::string_view lista);
    void som_icone();

    // For those who look (tests, the seasonal decoration).
    BotaoToque* botao_jogar() const { return jogar_; }
    BotaoToque* botao_deck() const { return deck_; }
    BotaoToque* botao_online() const { return online_; }
    BotaoToque* botao_como_jogar() const { return como_; }
    BotaoToque* botao_arsenal() const { return arsenal_; }
    BotaoToque* botao_opcoes() const { return opcoes_; }
    BotaoToque* botao_loja() const { return loja_; }
    BotaoToque* selo_conta() const { return selo_; }
    BotaoToque* selo_cash() const { return cash_; }
    BotaoToque* botao_nivel(int i) const { return i >= 0 && i < 4 ? niveis_[size_t(i)] : nullptr; }
    eng::Label* ajuda_nivel() const { return ajuda_; }
    eng::Label* versao() const { return versao_; }
    eng::HBox* retratos() const { return retratos_; }
    eng::Control* logo() const { return logo_; }
    int saldo_mostrado() const { return saldo_; }

    void _pintar_niveis(int n);
    void _atualizar_loja();

protected:
    void on_entered_tree() override;
    void on_exiting_tree() override;
    void on_language_changed() override;

private:
    void _montar();
    void _remontar();
    void _entrada();
    void _animar();
    void _preencher_versao();
    void _moldura(int elo);
    void _moldura_cor(eng::Color c);

    eng::Control* conteudo_ = nullptr;  // everything, built again for another screen size
    eng::Vec2 tela_;                     // the screen it was built for
    eng::Sides recortes_;
    std::string deck_mostrado_;
    eng::VBox* coluna_ = nullptr;
    eng::Control* logo_ = nullptr;
    eng::HBox* linha_conta_ = nullptr;
    BotaoToque* selo_ = nullptr;
    BotaoToque* cash_ = nullptr;
    BotaoToque* loja_ = nullptr;
    eng::HBox* retratos_ = nullptr;
    std::array<BotaoToque*, 4> niveis_{};
    eng::Label* ajuda_ = nullptr;
    eng::Label* versao_ = nullptr;
    BotaoToque* jogar_ = nullptr;
    BotaoToque* deck_ = nullptr;
    BotaoToque* online_ = nullptr;
    BotaoToque* como_ = nullptr;
    BotaoToque* arsenal_ = nullptr;
    BotaoToque* opcoes_ = nullptr;
    int saldo_ = -1;  // -1 before the first refresh
    bool montado_ = false;
    base::ScopedConnections conexoes_;
    base::Connection tamanho_;
};
