#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "base/sinal.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class ImageRect;
class Label;
class PanelContainer;
class Tween;
}  // namespace eng

// One card of the hand: a tappable card with a gem medallion, the name, the
// copies left, the description and the target line, and its own deal,
// choose and discard animations. The HUD makes one per card, lays the hand
// out, gives every card the tallest natural height and deals them; the card
// knows nothing of the rules and only says it was tapped.
//
//   auto* c = mao->add<CartaUI>();
//   c->montar("raio", nome, desc, "zap", 2, alvo);
//   c->escolhida.connect([this](CartaUI* carta) { escolher(carta->id); });
//   c->distribuir(0.08 * i);
//
// It takes taps only while active: from its creation, and again once a deal
// has landed; escolher and descartar end that for good. The animations move
// the card by its position, so its parent places it (a plain control, not a
// container that would lay it out again).
class CartaUI : public eng::Control {
public:
    static constexpr eng::Vec2 TAM{206, 296};
    static constexpr float TAMANHO_DESC = 18;
    static constexpr float LARGURA_DESC = TAM.x - 28;  // inside the card's side margins
    static constexpr float FOLGA_TOQUE = 16;           // a release this close outside still counts

    CartaUI();

    std::string id;  // the card id given to montar

    // restam < 0 marks the emergency card, which shows no count.
    void montar(std::string_view p_id, std::string_view nome, std::string_view desc, std::string_view icone, int restam,
                std::string_view alvo);
    // The texts again, in place (a change of language).
    void textos(std::string_view desc, int restam, std::string_view alvo);
    float altura_natural() const;  // at least TAM.y: what the content needs
    void igualar_altura(float h);  // TAM.x x h; the description area takes the difference

    void distribuir(double atraso);  // the deal, from below, after `atraso` seconds
    void escolher();                 // the chosen flight upwards
    void descartar();                // drops and fades

    bool ativa() const { return ativa_; }

    base::Signal<CartaUI*> escolhida;

    // Parts, for the HUD's layout and for tests.
    eng::ImageRect* brilho() const { return brilho_; }
    eng::PanelContainer* painel() const { return painel_; }
    eng::ImageRect* medalhao() const { return icone_; }

protected:
    bool on_input(const eng::InputEvent& e) override;

private:
    void ajustar_partes(float h);
    void apertar(float escala, float brilho, double duracao);

    eng::ImageRect* brilho_ = nullptr;
    eng::PanelContainer* painel_ = nullptr;
    eng::ImageRect* gema_ = nullptr;
    eng::ImageRect* icone_ = nullptr;
    eng::Label* nome_ = nullptr;
    eng::Label* restam_ = nullptr;
    eng::Label* desc_ = nullptr;
    eng::Label* alvo_ = nullptr;
    std::weak_ptr<eng::Tween> movimento_;  // deal, choice or discard: one at a time
    std::weak_ptr<eng::Tween> aperto_;
    bool ativa_ = true;
    bool encerrada_ = false;  // chosen or discarded
    bool dedo_dentro_ = false;
    bool balanco_ = false;  // the medallion's sway runs
};
