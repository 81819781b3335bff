#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/sinal.hpp"
#include "engine/gfx/image.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace eng {
class ImageRect;
}  // namespace eng
class BotaoToque;

// A sheen that sweeps over its parent control, masked to the parent's
// rounded frame (or to the alpha of its picture). Made by VisualCash::reflexo;
// free it to stop the effect.
class Reflexo : public eng::Control {
public:
    static constexpr std::string_view SHADER = "assets/shaders/ui/duelo/brilho_cash.glsl";

    Reflexo(eng::Control& alvo, float periodo, float atraso, float forca, std::string nome = "Reflexo");

    // What the mask is cut from, and the shader's values (for tests).
    eng::StyleRef caixa() const { return caixa_; }
    eng::Texture figura() const { return figura_; }
    float valor(std::string_view parametro, int i = 0) const;  // component i; 0 when unset
    // A single sweep: the band follows `progresso` instead of the clock.
    void uma_vez(float progresso);

protected:
    void draw(eng::Canvas& canvas) override;
    void on_entered_tree() override;
    void on_theme_changed() override;

private:
    void ler_caixa();
    void medir();
    void definir(std::string_view parametro, std::array<float, 4> v, int n = 1);

    eng::Control& alvo_;
    base::ScopedConnections conexoes_;
    eng::CanvasShader shader_{};
    std::vector<std::pair<std::string, std::array<float, 4>>> valores_;
    eng::StyleRef caixa_;
    eng::Texture figura_{};
    bool forma_conhecida_ = false;
};

// Sparkles that twinkle at random points of its parent's edge, `por_seg` a
// second. Made by VisualCash::faiscas; free it to stop the effect.
class Faiscas : public eng::Control {
public:
    Faiscas(eng::Control& alvo, float por_seg, std::string nome = "Faiscas");

    float por_seg;
    double falta() const { return falta_; }  // seconds to the next sparkle
    int vivas() const;                       // sparkles on screen

protected:
    void on_process(double dt) override;

private:
    void acender();

    eng::Control& alvo_;
    double falta_ = 0.3;
};

// The look of the soft currency wherever it is shown: the balance badge,
// the coin with its idle spin, sheens and sparkles, a rain of coins, a
// sparkle burst, a bump and a count marker. Static; no effect ever changes
// the game, and every one belongs to the control it is attached to.
//
//   auto* saldo = topo->add_child(VisualCash::selo(64, 30));
//   saldo->set_text("1.250");
//   double t = VisualCash::chuva(*camada, de, saldo->global_rect().center(), 10,
//                                [=](int) { VisualCash::pulo(saldo); });
class VisualCash {
public:
    static constexpr std::string_view MOEDA = "assets/ui/pele/moeda.png";
    static constexpr std::string_view FAISCA = "assets/ui/pele/faisca.png";

    // A frame's shape: corner radius and frame width, pixels; (0, 0) when unknown.
    struct Forma {
        float raio = 0, borda = 0;
        bool vazia() const { return raio == 0 && borda == 0; }
        bool operator==(const Forma&) const = default;
    };

    // The coin picture, at least `lado` square, letting touches through; with
    // `girar`, an idle spin from when it enters the scene.
    static std::unique_ptr<eng::ImageRect> moeda(float lado, bool girar = true);
    // The balance badge: a gold button with a live coin in its icon room, a
    // sheen and sparkles. The caller sets the text.
    static std::unique_ptr<BotaoToque> selo(int alto, int fonte);
    // Another picture in the badge's icon room; an empty one brings the coin back.
    static void selo_icone(BotaoToque& b, eng::Texture tex);

    static Reflexo* reflexo(eng::Control& alvo, float periodo = 3.0f, float atraso = 0.0f, float forca = 0.55f);
    static Reflexo* reflexo_uma_vez(eng::Control& alvo, float forca = 0.4f, double duracao = 0.7);
    static Faiscas* faiscas(eng::Control& alvo, float por_seg = 1.2f);

    // Flies n coins over `camada` between two screen points; ao_chegar(i) as
    // coin i lands. Answers the seconds until the last one lands.
    static double chuva(eng::Control& camada, eng::Vec2 de, eng::Vec2 para, int n = 10,
                        std::function<void(int)> ao_chegar = {}, float lado = 44.0f);
    static void estouro(eng::Control& camada, eng::Vec2 centro, int qtd = 26, float forca = 1.0f);
    static void pulo(eng::Control* c, float quanto = 1.18f);  // nothing for a gone control
    // A green count at the control's top-right; n <= 0 hides it.
    static void marcador(eng::Control& alvo, int n);

    // Frame shapes: of a box style, the table key of a skin picture ("" for a
    // picture outside the skin folder) and a picture measured by its pixels.
    static Forma forma(const eng::StyleRef& caixa);
    static std::string chave_forma(std::string_view figura);
    static Forma medir_forma(std::string_view figura);  // decoded from the packaged files, cached
    static Forma medir_forma(const eng::Image& imagem);

    // The effects' random draws, seedable for tests.
    static void semear(uint64_t semente);
    static float sorteio();  // in [0, 1)
};
