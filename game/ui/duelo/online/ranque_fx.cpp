/*
 * Makes the shared decorations of the ranked screens: stages, button halos, a moving reflection,
 * boxes, pills and a bouncing arrow. Some are returned as owned controls for the caller to place,
 * while the reflection and the button halo attach themselves to a control that already exists.
 * Things that live apart from what they decorate have to be kept in step with it: the halo follows
 * its button by itself, but stage lights in a layer move only when seguir_luzes is called. Endless
 * animations start on the first entry into the tree and are guarded against starting twice.
 */
#include "game/ui/duelo/online/ranque_fx.hpp"

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/duelo/online/palco_ranque.hpp"
#include "game/ui/duelo/online/ranque_cores.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace ranque_cores;

namespace {

// The button's halo: the glow picture over the button's area grown by the
// margins, drawn behind it by its parent, following it every frame.
class HaloBotao : public eng::Control {
public:
    HaloBotao(eng::Control& botao, eng::Color cor, eng::Vec2 margem)
        : eng::Control("HaloBotao"), botao_(botao), cor_(cor), margem_(margem) {
        set_mouse_filter(eng::MouseFilter::Ignore);
        eng::Images* im = Estilo::imagens();
        const base::Fonte* p = Estilo::pacote();
        figura_ =
            add<eng::ImageRect>(im && p && p->existe(RanqueFX::BRILHO) ? im->get(RanqueFX::BRILHO) : eng::Texture{});
        figura_->set_mouse_filter(eng::MouseFilter::Ignore);
        figura_->fill_parent();
        figura_->set_self_modulate(cor.with_alpha(0.3f));
    }

protected:
    // Placed at once, so the first frame does not show it at a stale position. The pulse starts
    // only on the first entry, since a second tween would fight over the same alpha.
    void on_entered_tree() override {
        seguir();
        if (animado_) return;
        animado_ = true;
        auto t = figura_->create_tween();
        const auto alfa = [f = figura_, c = cor_](float a) { f->set_self_modulate(c.with_alpha(a)); };
        t->method<float>(alfa, 0.3f, 0.75f, 1.1).trans(eng::Trans::Sine);
        t->method<float>(alfa, 0.75f, 0.3f, 1.1).trans(eng::Trans::Sine);
        t->loops(0);
    }
    void on_process(double) override { seguir(); }

private:
    void seguir() {
        // The halo belongs to the button's parent, so it does not go away with the button and has
        // to free itself.
        if (!botao_) {
            queue_free();
            return;
        }
        const eng::Rect r = botao_->rect();
        // Being a sibling and not a child, the halo does not inherit the button's visibility and
        // copies it instead.
        set_visible(botao_->is_visible());
        // The glow reaches 10 units further below than above. A 300 by 80 button at (100, 200)
        // with margins (20, 10) gives left 80, top 190, right 420 and bottom 300.
        set_offsets(r.x - margem_.x, r.y - margem_.y, r.x + r.w + margem_.x, r.y + r.h + margem_.y + 10);
    }

    eng::NodeRef<eng::Control> botao_;
    eng::ImageRect* figura_ = nullptr;
    eng::Color cor_;
    eng::Vec2 margem_;
    bool animado_ = false;
};

}  // namespace

std::unique_ptr<PalcoRanque> RanqueFX::palco(eng::Texture imagem, float lado, eng::Color cor, eng::Color tinta,
                                             float alfa_raios, float altura, eng::Control* luzes) {
    return std::make_unique<PalcoRanque>(imagem, lado, cor, tinta, alfa_raios, altura, luzes);
}

// Has to be called again whenever stages may have moved, for example while scrolling, because the
// lights keep the last position they were given. Other children of the layer are passed over.
void RanqueFX::seguir_luzes(eng::Control& camada) {
    for (size_t i = 0; i < camada.child_count(); ++i) {
        auto* l = dynamic_cast<LuzesPalco*>(camada.child(i));
        if (!l) continue;
        PalcoRanque* p = l->palco.get();
        if (!p || !p->is_inside_tree() || l->is_queued_for_deletion()) continue;
        // The stage's centre goes through global coordinates because the stage and the layer sit
        // under different parents. Equal offsets make the lights a point there, around which their
        // pictures are centred.
        const eng::Vec2 c = camada.to_local(p->to_global(p->size() * 0.5f));
        l->set_offsets(c.x, c.y, c.x, c.y);
        // The layer knows nothing of the stage's ancestors, so a stage hidden by one of them, or
        // squeezed to no height, must have its lights hidden here.
        l->set_visible(p->is_visible_in_tree() && p->size().y > 0);
    }
}

void RanqueFX::estourar(PalcoRanque& p) {
    p.estourar();
}

void RanqueFX::reflexo(eng::Control& c, float forca, float periodo, float atraso) {
    // One rectangle over the whole control, so the band runs across it
    // whatever its box is drawn from (a nine-patch is nine pieces).
    auto* r = c.add_internal<eng::ColorRect>(eng::Internal::Front, eng::colors::white, "Reflexo");
    r->set_mouse_filter(eng::MouseFilter::Ignore);
    r->fill_parent();
    // The shader gets the size as a uniform, and the control may not have been laid out yet at
    // this point, so the resize handler below keeps it current.
    r->set_shader(Estilo::shader_canvas(RanqueFX::SHADER), {{"forca", {forca}, 1},
                                                            {"periodo", {periodo}, 1},
                                                            {"atraso", {atraso}, 1},
                                                            {"tam", {c.size().x, c.size().y}, 2}});
    r->resized.connect([r] { r->set_shader_uniform("tam", {r->size().x, r->size().y}, 2); });
}

void RanqueFX::halo_botao(eng::Control& botao, eng::Color cor, eng::Vec2 margem) {
    // The halo is inserted into the button's parent, so the button has to be added to one first;
    // without it nothing is made.
    eng::Control* pai = botao.parent_control();
    if (!pai) return;
    pai->add_internal<HaloBotao>(eng::Internal::Back, botao, cor, margem);
}

// The fill goes from FUNDO towards the colour by mistura: with 0.5, a red of 1 gives 0.06 + 0.94 *
// 0.5 = 0.53. A positive brilho gives a glow in the box's own colour, otherwise the box gets a
// dark shadow shifted 4 down.
eng::StyleRef RanqueFX::caixa(eng::Color cor, float mistura, float raio, float borda, float brilho) {
    eng::FlatBox b{.fill = misturar(FUNDO, cor, mistura),
                   .radius = eng::CornerRadii::all(raio),
                   .border = eng::Sides::all(borda),
                   .border_color = escurecer(cor, 0.2f)};
    if (brilho > 0)
        b.shadow = {.color = cor.with_alpha(brilho), .blur = 14};
    else
        b.shadow = {.color = eng::colors::black.with_alpha(0.45f), .blur = 4, .offset = {0, 4}};
    return eng::StyleBox::flat(b, eng::Sides::all(14));
}

std::unique_ptr<eng::PanelContainer> RanqueFX::painel(eng::Color cor, float mistura, float raio, float borda,
                                                      float brilho) {
    auto p = std::make_unique<eng::PanelContainer>("PainelRanque");
    p->add_style_override("panel", caixa(cor, mistura, raio, borda, brilho));
    p->set_mouse_filter(eng::MouseFilter::Ignore);
    return p;
}

std::unique_ptr<eng::Control> RanqueFX::pilula(std::string_view texto, eng::Color cor, int tamanho,
                                               std::string_view icone, eng::Color cor_texto) {
    auto p = std::make_unique<eng::PanelContainer>("Pilula");
    p->add_style_override("panel", eng::StyleBox::flat({.fill = escurecer(cor, 0.45f).with_alpha(0.92f),
                                                        .radius = eng::CornerRadii::all(40),
                                                        .border = eng::Sides::all(3),
                                                        .border_color = cor},
                                                       {16, 4, 18, 6}));
    p->set_h_size_flags(eng::ShrinkCenter);
    p->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* f = p->add<eng::HBox>();
    f->set_spacing(8);
    f->set_alignment(eng::Align::Center);
    f->set_mouse_filter(eng::MouseFilter::Ignore);
    if (!icone.empty()) {
        auto* i = f->add_child(RanqueUI::icone_rect(icone, float(tamanho + 4), clarear(cor, 0.3f)));
        i->set_v_size_flags(eng::ShrinkCenter);
    }
    // The last argument grows with the text but never falls under 3: size 28 gives 4, while size
    // 20 gives 2 and is raised to 3.
    auto* l = f->add_child(Estilo::rotulo(texto, tamanho, cor_texto, true, std::max(3, tamanho / 7)));
    l->set_name("Texto");
    l->set_v_size_flags(eng::ShrinkCenter);
    return p;
}

std::unique_ptr<eng::Control> RanqueFX::seta_pulando(eng::Color cor, float lado) {
    auto c = std::make_unique<eng::Control>("SetaPulando");
    // The 16 extra units leave room for the 14 of the bounce, so the arrow stays inside: with a
    // side of 40 the control is 56 tall and the arrow's lowest edge is at 54.
    c->set_custom_minimum_size({lado, lado + 16});
    c->set_h_size_flags(eng::ShrinkCenter);
    c->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* i = c->add_child(RanqueUI::icone_rect("chevron-down", lado, cor));
    i->set_offsets(0, 0, lado, lado);
    c->tree_entered.connect([i, lado] {
        // The signal fires on each entry into the tree, and this mark on the icon keeps a second
        // bounce from starting over the first.
        if (i->has_meta("pulando")) return;
        i->set_meta("pulando", true);
        const auto y = [i, lado](float dy) { i->set_offsets(0, dy, lado, lado + dy); };
        auto t = i->create_tween();
        t->method<float>(y, 0.0f, 14.0f, 0.55).trans(eng::Trans::Sine);
        t->method<float>(y, 14.0f, 0.0f, 0.55).trans(eng::Trans::Sine);
        t->loops(0);
    });
    return c;
}
