/*
 * Draws the animated stage of a ranked emblem: a halo and turning rays behind a picture that
 * floats up and down. PalcoRanque builds everything in its constructor but starts moving only when
 * it first enters the tree, so estourar has to be called before that to have an effect. The lights
 * either hang from the stage's centre or live in a separate layer, and in that case the stage
 * keeps a reference to them, fades them itself and frees them when it leaves.
 */
#include "game/ui/duelo/online/palco_ranque.hpp"

#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/ui/duelo/online/ranque_cores.hpp"
#include "game/ui/duelo/online/ranque_fx.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

constexpr float PI = 3.14159265f;

// Without the image cache, the pack or the file itself this gives an empty texture, so the stage
// is still built, just without that picture.
eng::Texture figura(std::string_view caminho) {
    eng::Images* im = Estilo::imagens();
    const base::Fonte* p = Estilo::pacote();
    return im && p && p->existe(caminho) ? im->get(caminho) : eng::Texture{};
}

// A picture `lado` square centred on its parent's origin.
eng::ImageRect* quadrado(eng::Control& pai, eng::Texture tex, float lado, std::string nome) {
    auto* i = pai.add<eng::ImageRect>(tex, std::move(nome));
    i->set_stretch(eng::Stretch::KeepAspectCentered);
    i->set_mouse_filter(eng::MouseFilter::Ignore);
    i->set_offsets(-lado / 2, -lado / 2, lado / 2, lado / 2);
    i->set_pivot({lado / 2, lado / 2});
    return i;
}

}  // namespace

LuzesPalco::LuzesPalco(float lado, eng::Color cor, float alfa_raios) : eng::Control("LuzesPalco") {
    set_mouse_filter(eng::MouseFilter::Ignore);
    halo = quadrado(*this, figura(RanqueFX::BRILHO), 2.1f * lado, "Halo");
    halo->set_self_modulate(cor.with_alpha(0.55f));
    raios = quadrado(*this, figura(RanqueFX::RAIOS), 2.6f * lado, "Raios");
    raios->set_self_modulate(ranque_cores::clarear(cor, 0.25f).with_alpha(alfa_raios));
}

void LuzesPalco::animar() {
    if (animadas_) return;
    animadas_ = true;
    auto giro = raios->create_tween();
    // One full turn takes 36 seconds, or 10 degrees a second, and ends at the angle where it
    // began, so the loop shows no jump.
    giro->method<float>([r = raios](float a) { r->set_rotation(a); }, 0.0f, 2 * PI, 36.0);
    giro->loops(0);
    const eng::Color c = halo->self_modulate();
    auto pulso = halo->create_tween();
    const auto alfa = [h = halo, c](float a) { h->set_self_modulate(c.with_alpha(a)); };
    // From the resting 0.55 down once, then between 0.35 and 0.6 for good.
    pulso->method<float>(alfa, 0.55f, 0.35f, 1.7).trans(eng::Trans::Sine);
    pulso->callback([h = halo, alfa] {
        auto laco = h->create_tween();
        laco->method<float>(alfa, 0.35f, 0.6f, 1.7).trans(eng::Trans::Sine);
        laco->method<float>(alfa, 0.6f, 0.35f, 1.7).trans(eng::Trans::Sine);
        laco->loops(0);
    });
}

PalcoRanque::PalcoRanque(eng::Texture imagem, float lado, eng::Color cor, eng::Color tinta, float alfa_raios,
                         float altura, eng::Control* camada_luzes)
    : eng::Control("Palco"), lado_(lado) {
    set_mouse_filter(eng::MouseFilter::Ignore);
    // With no height given the stage is a tenth taller than the picture: a side of 200 gives 220.
    set_custom_minimum_size({0, altura > 0 ? altura : 1.1f * lado});
    centro_ = add<eng::Control>("Centro");
    centro_->set_mouse_filter(eng::MouseFilter::Ignore);
    auto luzes = std::make_unique<LuzesPalco>(lado, cor, alfa_raios);
    // The reference is taken before the unique_ptr is moved into its parent, after which luzes is
    // null.
    luzes_ = *luzes;
    if (camada_luzes) {
        camada_ = *camada_luzes;
        // This link lets RanqueFX::seguir_luzes find the stage. The lights stay hidden until that
        // function has placed them, or they would show at the layer's origin.
        luzes->palco = *this;
        luzes->hide();
        camada_luzes->add_child(std::move(luzes));
    } else {
        centro_->add_child(std::move(luzes));
    }
    imagem_ = quadrado(*centro_, imagem, lado, "Imagem");
    imagem_->set_modulate(tinta);
}

// Gives centro_ no size and puts it at the middle, so (150, 110) on a 300 by 220 stage. The
// pictures are laid out around that point, so scaling it grows them from the centre.
void PalcoRanque::centrar() {
    const eng::Vec2 m = size() * 0.5f;
    centro_->set_offsets(m.x, m.y, m.x, m.y);
}

void PalcoRanque::on_resized() {
    centrar();
}

void PalcoRanque::estourar() {
    if (colocado_) return;
    estourar_ = true;
    centro_->set_scale({0.4f, 0.4f});
    centro_->set_modulate(eng::colors::white.with_alpha(0));
    if (LuzesPalco* l = luzes()) l->set_modulate(eng::colors::white.with_alpha(0));
}

void PalcoRanque::on_entered_tree() {
    centrar();
    if (colocado_) return;
    colocado_ = true;
    if (LuzesPalco* l = luzes()) l->animar();
    // The drift is 4% of the side, 8 units for a side of 200. The three legs go from 0 up to -a,
    // down to a and back to 0, so each loop starts where the last one ended.
    const float a = 0.04f * lado_;
    auto flutuar = imagem_->create_tween();
    const auto altura = [i = imagem_, s = lado_](float dy) { i->set_offsets(-s / 2, -s / 2 + dy, s / 2, s / 2 + dy); };
    flutuar->method<float>(altura, 0.0f, -a, 1.7).trans(eng::Trans::Sine);
    flutuar->method<float>(altura, -a, a, 1.7).trans(eng::Trans::Sine);
    flutuar->method<float>(altura, a, 0.0f, 1.7).trans(eng::Trans::Sine);
    flutuar->loops(0);
    if (!estourar_) return;
    auto t = centro_->create_tween();
    // The Back curve carries the scale a little past 1 before it settles, which gives the pop.
    t->method<float>(
         [c = centro_](float s) {
             c->set_scale({s, s});
         },
         0.4f, 1.0f, 0.55)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
    t->parallel().method<float>([c = centro_](float v) { c->set_modulate(eng::colors::white.with_alpha(v)); }, 0.0f,
                                1.0f, 0.25);
    // Lights in a layer are not under centro_ and do not inherit its fade, so they get their own.
    if (LuzesPalco* l = luzes()) {
        t->parallel().method<float>([l](float v) { l->set_modulate(eng::colors::white.with_alpha(v)); }, 0.0f, 1.0f,
                                    0.6);
    }
}

void PalcoRanque::on_exiting_tree() {
    // Lights in a layer leave with their stage.
    if (camada_ && luzes_) luzes_->queue_free();
}
