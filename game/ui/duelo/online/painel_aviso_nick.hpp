#pragma once
#include <string>
#include <string_view>

#include "base/sinal.hpp"
#include "engine/ui/control.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace eng {
class ColorRect;
class ImageRect;
class PanelContainer;
}  // namespace eng

// The notice that the server replaced the player's nickname: the old one
// struck through, the new one below it, and one button that acknowledges
// (which clears the notice and tells the server). An online match starting
// while it is open acknowledges it too.
class PainelAvisoNick : public eng::Control, public Voltavel {
public:
    static constexpr int CAMADA = 45;
    static constexpr eng::Color OURO = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr eng::Color VERMELHO = eng::Color::rgba8(0xff, 0x6b, 0x6b);

    PainelAvisoNick(std::string antigo, std::string novo);
    static PainelAvisoNick* abrir(eng::Control& pai, std::string_view antigo, std::string_view novo);

    const std::string antigo, novo;
    base::Signal<> fechado;

    void entendi();
    bool tratar_voltar() override;
    bool fechando() const { return _fechando; }

protected:
    void on_entered_tree() override;
    void on_resized() override;

private:
    void _montar();
    void _posicionar();
    void _entrar();

    base::ScopedConnections conexoes_;
    bool _fechando = false;
    eng::ColorRect* _veu = nullptr;
    eng::Control* _raiz = nullptr;
    eng::PanelContainer* _cartao = nullptr;
    eng::ImageRect* _halo = nullptr;
};
