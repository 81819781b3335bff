#pragma once
#include <map>
#include <memory>
#include <string>

#include "base/sinal.hpp"
#include "engine/ui/control.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace eng {
class ImageRect;
class Label;
class Panel;
class Tween;
class VBox;
}  // namespace eng

class BotaoToque;
class Faiscas;
class Reflexo;

// The collection screen: every class a deck may hold, then the summoned
// pieces, each card with its portrait, name, cost and lock, and the cash
// balance on top. A card opens its class sheet with the training button and,
// for a locked class, the unlock panel. The navigator opens it from the main
// menu and frees it on `voltar`; the screen never opens another screen.
class Arsenal : public eng::Control, public Voltavel {
public:
    static constexpr int CAMADA = 12;
    static constexpr float TOQUE_MAX = 14;
    static constexpr std::string_view INVOCADOS = "JW";

    Arsenal();

    void atualizar();
    void abrir_ficha(char k);
    bool tratar_voltar() override;
    bool ficha_aberta() const { return _janela != nullptr; }

    base::Signal<> voltar;
    base::Signal<> pedir_conta;
    base::Signal<const std::string&> ver_peca;

    struct Cartao {
        eng::Control* painel = nullptr;
        eng::ImageRect* ret = nullptr;
        eng::ImageRect* brilho = nullptr;
        eng::ImageRect* cad = nullptr;
        eng::Control* sit = nullptr;
        Reflexo* fx_reflexo = nullptr;
        Faiscas* fx_faiscas = nullptr;
        std::shared_ptr<eng::Tween> fx_pulo;
    };
    const std::map<char, Cartao>& cartoes() const { return _cartoes; }
    BotaoToque* saldo() const { return _saldo; }
    eng::Label* contagem() const { return _contagem; }
    eng::Control* rodape() const { return _rodape; }

    // Press and release on a card (the touch handler; public for tests).
    void _tocar_cartao(char k, bool soltou, eng::Vec2 global);

protected:
    void on_entered_tree() override;

private:
    void montar();
    std::unique_ptr<eng::Control> cartao(char k, int indice, bool invocado);
    void _pintar(char k, int i);
    void _fechar_janela();

    std::map<char, Cartao> _cartoes;
    BotaoToque* _saldo = nullptr;
    std::string saldo_texto_;
    eng::Label* _contagem = nullptr;
    eng::Control* palco_ = nullptr;
    eng::Control* _janela = nullptr;
    eng::Control* _rodape = nullptr;
    eng::Vec2 _toque_ini{};
    bool montado_ = false;
    base::ScopedConnections conexoes_;
};
